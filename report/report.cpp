// The report driver: one call makes the report of one day, step by step, and
// returns its text with the errors reported on the way.
#include "report/report.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "calendar/gregorian.h"
#include "db/parser.h"
#include "platform/check.h"
#include "report/calendar_lines.h"
#include "report/moon_lines.h"
#include "report/options.h"
#include "report/report_context.h"
#include "report/sections.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "report";

constexpr const char* OPTION_STRING = "bBd:D:eEm:M:pPrRtT";

// The monthly day of "-m": "all" (exactly) or a decimal number cut to 16
// bits. strtol reads like atol but stays defined for numbers too long for a
// long; a word that is not a number gives 0.
int16_t monthly_day_from(const char* argument) {
  if (std::strcmp(argument, "all") == 0) return MONTHLY_ALL;
  return static_cast<int16_t>(std::strtol(argument, nullptr, 10));
}

// A -d date must lie in the common era and within the years the calendars
// can show; anything else is refused before a line is printed.
bool is_reportable(int32_t fixed, int16_t written_year) {
  return written_year >= 0 && fixed > 0 &&
         fixed <= fixed_from_gregorian_counting_on({12, 31, LAST_REPORT_YEAR});
}

evaluation_base base_of(const report_environment& env, int16_t monthly_day) {
  evaluation_base base;
  base.today = fixed_from_gregorian_counting_on({static_cast<int16_t>(env.now.tm_mon + 1),
                                                 static_cast<int16_t>(env.now.tm_mday),
                                                 static_cast<int16_t>(env.now.tm_year + 1900)});
  base.now_month = static_cast<int16_t>(env.now.tm_mon + 1);
  base.now_day = static_cast<int16_t>(env.now.tm_mday);
  base.monthly_day = monthly_day;
  return base;
}

report_result finish(report_context& ctx, bool abandoned) {
  report_result result;
  result.error_count = ctx.log.count();
  result.abandoned = abandoned;
  result.census = ctx.test_mode && !abandoned;
  if (!abandoned) result.text = ctx.out.text();
  if (!abandoned && ctx.has_day) result.day = std::move(ctx.day);
  result.diagnostics = ctx.log.take_all();
  return result;
}

// The steps of a report after its request is known: the census, or the
// report date, the calendar lines, the daylight period and the sections.
// Returns when the report is complete or cut short by an error.
void make(report_context& ctx, const report_request& request) {
  if (request.census) {
    ctx.test_mode = true;
    make_entry_census(ctx);
    return;
  }

  section_switches sections = request.sections;
  if (!sections.any()) {
    sections.want_birthdays = sections.want_events = true;
    sections.want_religion = sections.want_personal = true;
  }

  if (request.day) {
    if (!is_reportable(*request.day, 0)) {
      ctx.log.error("The report date must lie in the years 1 to %d of the common era",
                    LAST_REPORT_YEAR);
      return;
    }
    ctx.parser.set_today(*request.day);
  } else if (request.date_expression) {
    const char* date_text = request.date_expression->c_str();
    int32_t fixed = 0;
    int16_t written_year = 0;
    // The written year chooses the year (use-given-year), so the day found
    // is the report date as it stands: taking its month and day again in
    // the written year would move a day that lies in another year (a weekday
    // rule or an offset across the year's end) by a whole year.
    if (ctx.parser.parse(date_text, &fixed, &written_year, false, true) != PARSE_DATE) return;
    if (!is_reportable(fixed, written_year)) {
      ctx.log.error("The report date must lie in the years 1 to %d of the common era: '%s'",
                    LAST_REPORT_YEAR, date_text);
      return;
    }
    ctx.parser.set_today(fixed);
  }

  print_calendar_lines(ctx.out, ctx.today());
  ctx.day = calendar_record_of(ctx.today());
  ctx.has_day = true;

  if (ctx.parser.base().monthly_day == MONTHLY_ALL)
    ctx.parser.set_monthly_day(gregorian_from_fixed(ctx.today()).value_or(date_record{}).day);

  compute_daylight_period(ctx);

  if (ctx.log.count() != 0) return;

  DAYBRIM_ASSERT(ctx.today() > 0);
  print_event_sections(ctx, sections);

  ctx.out.print("\n");
}

}  // namespace

int32_t last_reportable_day() {
  return fixed_from_gregorian_counting_on({12, 31, LAST_REPORT_YEAR});
}

report_result make_report(const report_request& request, const report_environment& env) {
  report_context ctx(env, base_of(env, request.monthly_day));
  try {
    make(ctx, request);
  } catch (const report_abandoned&) {
    return finish(ctx, true);
  }
  return finish(ctx, false);
}

namespace {
// Scans kld's one-letter options into the request, reporting faulty ones
// into the log. False when the log abandoned the run.
bool scan_into(int argc, const char* const* argv, report_request& request, diagnostics_log& log) {
  if (argv == nullptr || argc < 0) argc = 0;
  option_scanner scanner(&log);
  bool bad_option = false;
  try {
    for (;;) {
      int16_t letter = scanner.scan(argc, argv, OPTION_STRING);
      if (letter == OPTION_END) break;
      switch (std::tolower(letter)) {
        case 'b':
          request.sections.want_birthdays = true;
          break;
        case 'e':
          request.sections.want_events = true;
          break;
        case 'r':
          request.sections.want_religion = true;
          break;
        case 'p':
          request.sections.want_personal = true;
          break;
        case 'd':
          request.date_expression = scanner.state.opt_argument;
          break;
        case 'm':
          request.monthly_day = monthly_day_from(scanner.state.opt_argument);
          break;
        case 't':
          request.census = true;
          break;
        default:  // '?': a faulty option
          bad_option = true;
          break;
      }
    }

    uint16_t first_unread = scanner.state.opt_index;
    if (static_cast<int>(first_unread) < argc) {
      log.error("Extra input on command line: '%s'", argv[first_unread]);
    }
    if (bad_option) log.error("in argument list, see above ...");
  } catch (const report_abandoned&) {
    return false;
  }
  return true;
}
}  // namespace

scanned_command_line scan_command_line(int argc, const char* const* argv,
                                       const diagnostic_listener& listener) {
  scanned_command_line scanned;
  diagnostics_log log(listener);
  scanned.abandoned = !scan_into(argc, argv, scanned.request, log);
  scanned.error_count = log.count();
  scanned.diagnostics = log.take_all();
  return scanned;
}

report_result run_command_line(int argc, const char* const* argv, const report_environment& env) {
  report_request request;
  // The scanner reports into a log of its own, whose errors the report's log
  // takes over, so that they count with the rest.
  diagnostics_log scan_log(env.on_diagnostic);
  if (!scan_into(argc, argv, request, scan_log)) {
    report_result result;
    result.error_count = scan_log.count();
    result.abandoned = true;
    result.diagnostics = scan_log.take_all();
    return result;
  }

  report_context ctx(env, base_of(env, request.monthly_day));
  ctx.log.adopt(std::move(scan_log));
  try {
    make(ctx, request);
  } catch (const report_abandoned&) {
    return finish(ctx, true);
  }
  return finish(ctx, false);
}

}  // namespace daybrim
