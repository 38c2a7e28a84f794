// The report driver: one run makes the report of one day, step by step, and
// returns the number of errors reported on the way.
#include "report/kld.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "calendar/gregoria.h"
#include "db/parser.h"
#include "platform/check.h"
#include "platform/clock.h"
#include "platform/timezone.h"
#include "report/calendar_lines.h"
#include "report/errors.h"
#include "report/moon_lines.h"
#include "report/options.h"
#include "report/sections.h"
#include "report/wo_util.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "kld";

constexpr const char* OPTION_STRING = "bBd:D:eEm:M:pPrRtT";
constexpr const char* DEFAULT_TZ = "EST5EDT";

// The last year a report can be made for: every calendar of the report,
// the Hebrew one included (3760 years ahead of the Gregorian), must still
// number its year in 16 bits.
constexpr int16_t LAST_REPORT_YEAR = 29000;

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
         fixed <= fixed_from_gregorian({12, 31, LAST_REPORT_YEAR});
}
}  // namespace

int16_t report_main(int argc, const char* const* argv) {
  if (argv == nullptr || argc < 0) argc = 0;
  run_values& run = run_state();

  // Every run starts from the same state.
  run.test_mode = false;
  reset_error_count();
  run.monthly_day = 1;

  run.now = local_now();

  if (std::getenv("TZ") == nullptr) setenv("TZ", DEFAULT_TZ, 1);
  tz::apply_tz(std::getenv("TZ"));

  reset_option_scanner();

  section_switches sections;
  bool none_chosen = true;
  bool date_given = false;
  const char* date_text = nullptr;
  bool bad_option = false;

  for (;;) {
    int16_t letter = scan_option(argc, argv, OPTION_STRING);
    if (letter == OPTION_END) break;
    switch (std::tolower(letter)) {
      case 'b':
        sections.want_birthdays = true;
        none_chosen = false;
        break;
      case 'e':
        sections.want_events = true;
        none_chosen = false;
        break;
      case 'r':
        sections.want_religion = true;
        none_chosen = false;
        break;
      case 'p':
        sections.want_personal = true;
        none_chosen = false;
        break;
      case 'd':
        date_given = true;
        date_text = option_scanner().opt_argument;
        break;
      case 'm':
        run.monthly_day = monthly_day_from(option_scanner().opt_argument);
        break;
      case 't':
        run.test_mode = true;
        break;
      default:  // '?': a faulty option
        bad_option = true;
        break;
    }
  }

  uint16_t first_unread = option_scanner().opt_index;
  if (static_cast<int>(first_unread) < argc) {
    show_error("Extra input on command line: '%s'", argv[first_unread]);
  }
  if (bad_option) show_error("in argument list, see above ...");

  if (run.test_mode) make_entry_census();

  if (none_chosen) {
    sections.want_birthdays = sections.want_events = true;
    sections.want_religion = sections.want_personal = true;
  }

  run.today = fixed_from_gregorian({static_cast<int16_t>(run.now.tm_mon + 1),
                                    static_cast<int16_t>(run.now.tm_mday),
                                    static_cast<int16_t>(run.now.tm_year + 1900)});

  if (date_given) {
    int32_t fixed = 0;
    int16_t written_year = 0;
    // The written year chooses the year (use-given-year), so the day found
    // is the report date as it stands: taking its month and day again in
    // the written year would move a day that lies in another year (a weekday
    // rule or an offset across the year's end) by a whole year.
    if (parse_date_expression(date_text, &fixed, &written_year, false, true) != PARSE_DATE) {
      return error_count();
    }
    if (!is_reportable(fixed, written_year)) {
      show_error("The report date must lie in the years 1 to %d of the common era: '%s'",
                 LAST_REPORT_YEAR, date_text);
      return error_count();
    }
    run.today = fixed;
  }

  print_calendar_lines(run.today);

  if (run.monthly_day == MONTHLY_ALL) run.monthly_day = gregorian_from_fixed(run.today).day;

  compute_daylight_period();

  if (error_count() != 0) return error_count();

  int32_t today = run.today;
  DAYBRIM_ASSERT(today > 0);
  print_event_sections(sections);

  wo_printf("\n");
  return error_count();
}

}  // namespace daybrim
