// kld: prints the report of a day on standard output. A thin front end: it
// builds the report's environment (the clock, TZ, the event-file search
// path, console messages), hands its arguments to the engine and delivers
// the text.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "daybrim_version.h"
#include "platform/default_data.h"
#include "platform/messages.h"
#include "report/range_writers.h"
#include "report/report.h"
#include "report/report_range.h"
#include "platform/clock.h"

namespace {

constexpr const char* usage_text =
    "Usage: kld [options]\n"
    "Prints the report of a day: the date in the Gregorian, Hebrew, Islamic and\n"
    "Julian calendars, the equinox or solstice and moon phases of the day, and the\n"
    "entries of the event files that fall on it.\n"
    "\n"
    "Options (\"/\" may stand for \"-\", upper case equals lower case):\n"
    "  -b          birthdays\n"
    "  -e          events, with the season and moon lines\n"
    "  -r          religious events\n"
    "  -p          personal events\n"
    "              (without any of -b, -e, -r, -p all four sections are printed)\n"
    "  -d DATE     the report of DATE instead of today\n"
    "  -m N|all    month-only entries fall on day N of their month (default 1),\n"
    "              or with \"all\" on every day of it\n"
    "  -t          count the entries of the event files instead of a report\n"
    "  --days N    the reports of N days from the -d day (or today), 1 to 36600\n"
    "  --format F  text (the reports), agenda (one line per entry), json or ics\n"
    "  --help      this text\n"
    "  --version   the version of kld\n"
    "\n"
    "Some dates:\n"
    "  12/25/2026  December 25, 2026 (month/day/year)\n"
    "  25.12.2026  the same, day first\n"
    "  7/4         July 4 of the current year\n"
    "  U(5/14)     the Sunday on or before May 14 (M T W R F S: Monday to Saturday)\n"
    "  E+49        Easter Sunday plus 49 days (Pentecost)\n"
    "  H7/1        1 Tishri of the current Hebrew year (Hebrew month/day)\n"
    "  I9/1        1 Ramadan of the current Islamic year\n"
    "  J12/25      December 25 of the Julian calendar\n"
    "  12/31/2025+1  the day after December 31, 2025\n"
    "\n"
    "Event files are looked up in the current directory, then in each directory\n"
    "of KLDDIR (separated by \";\"). Times are shown in the zone of TZ: a zone name\n"
    "such as Europe/Berlin, a POSIX rule, or the form EST5EDT; without TZ, the\n"
    "machine's own zone.\n";

}  // namespace

struct range_options {
  int32_t days = 1;
  daybrim::output_format format = daybrim::output_format::text;
};

void write_out(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

// Takes "--days N" and "--format F" (also "--days=N", "--format=F") out of
// the words before the one-letter options end, leaving those to the option
// scanner; a word that is an option's argument ("-d --days") stays.
std::vector<const char*> take_range_options(int argc, char** argv, range_options* range,
                                            std::string* usage_error) {
  std::vector<const char*> args{"kld"};
  bool options_over = false;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    std::string name, value;
    bool has_value = false;
    if (!options_over && word.rfind("--", 0) == 0) {
      const size_t equals = word.find('=');
      name = word.substr(0, equals);
      if (equals != std::string::npos) {
        value = word.substr(equals + 1);
        has_value = true;
      }
    }
    if (name == "--days" || name == "--format") {
      if (!has_value) {
        if (i + 1 >= argc) {
          *usage_error = name + " needs a value";
          return args;
        }
        value = argv[++i];
      }
      if (name == "--days") {
        char* end = nullptr;
        errno = 0;
        const long days = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || errno != 0 || days < 1 ||
            days > daybrim::MAX_RANGE_DAYS) {
          *usage_error = "--days takes a number of days from 1 to " +
                         std::to_string(daybrim::MAX_RANGE_DAYS) + ": '" + value + "'";
          return args;
        }
        range->days = static_cast<int32_t>(days);
      } else {
        std::optional<daybrim::output_format> format = daybrim::output_format_from(value);
        if (!format) {
          *usage_error = "--format takes text, agenda, json or ics: '" + value + "'";
          return args;
        }
        range->format = *format;
      }
      continue;
    }
    args.push_back(argv[i]);
    if (options_over) continue;
    // A word that is no option ends the options; an option letter that
    // takes an argument at the end of its word takes the next word too.
    if ((word[0] != '-' && word[0] != '/') || word.size() < 2) {
      options_over = true;
      continue;
    }
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(word.back())));
    const bool takes_next = (last == 'd' || last == 'm') && word.find_first_of("dDmM") == word.size() - 1;
    if (takes_next && i + 1 < argc) args.push_back(argv[++i]);
  }
  return args;
}

// The reports of a range of days in the chosen form, written as they are
// made. Errors are reported once per range; the status is their number.
int print_range(const std::vector<const char*>& args, const range_options& range,
                const daybrim::report_environment& env, daybrim::console_message_port& port) {
  const daybrim::scanned_command_line scanned = daybrim::scan_command_line(
      static_cast<int>(args.size()), args.data(), env.on_diagnostic);
  if (scanned.abandoned) port.abort_program();
  if (scanned.request.census) {
    const daybrim::report_result census = daybrim::make_report(scanned.request, env);
    if (census.abandoned) port.abort_program();
    write_out(census.text);
    return 0;
  }

  daybrim::writer_options options;
  options.generated_at = static_cast<int64_t>(std::time(nullptr));
  options.generator = std::string("Daybrim ") + daybrim::version;
  std::string writer_error;
  std::unique_ptr<daybrim::range_writer> writer =
      daybrim::make_range_writer(range.format, options, &writer_error);
  if (!writer) {  // libical, which the iCalendar form needs, is not there
    port.show_message(writer_error, "Error", daybrim::message_icon::exclamation);
    return 1;
  }
  write_out(writer->begin());
  const daybrim::range_result result = daybrim::make_range(
      scanned.request, range.days, env,
      [&writer](const daybrim::report_result& day) { write_out(writer->day(day)); });
  if (result.abandoned) {
    std::fflush(stdout);
    port.abort_program();
  }
  write_out(writer->end());
  std::fflush(stdout);
  return scanned.error_count + result.error_count;
}

int main(int argc, char** argv) {
  // --help and --version are answered only as the first word: anywhere else
  // they are what the option rules make of them (a -d date, extra input).
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage_text, stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("kld %s\n", daybrim::version);
    return 0;
  }

  daybrim::console_message_port port("kld");
  daybrim::install_message_port(&port);  // for failed internal checks only

  daybrim::report_environment env;
  env.now = daybrim::local_now();
  daybrim::tz::zone_choice zone = daybrim::tz::choose_zone(std::getenv("TZ"));
  env.zone = zone.zone;
  // A zone that is not there is said once; it is no error of the report.
  if (!zone.warning.empty()) {
    port.show_message(zone.warning, "Warning", daybrim::message_icon::information);
  }
  env.search_path = daybrim::default_search_path();
  env.on_diagnostic = [&port](const daybrim::diagnostic& d) {
    port.show_message(d.text, d.caption, daybrim::message_icon::exclamation);
  };

  range_options range;
  std::string usage_error;
  std::vector<const char*> args = take_range_options(argc, argv, &range, &usage_error);
  if (!usage_error.empty()) {
    port.show_message(usage_error, "Error", daybrim::message_icon::exclamation);
    return 1;
  }

  if (range.days == 1 && range.format == daybrim::output_format::text) {
    const daybrim::report_result result =
        daybrim::run_command_line(static_cast<int>(args.size()), args.data(), env);
    if (result.abandoned) port.abort_program();
    write_out(result.text);
    return result.census ? 0 : result.error_count;
  }
  return print_range(args, range, env, port);
}
