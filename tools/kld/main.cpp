// kld: prints the report of a day on standard output. A thin front end: it
// builds the report's environment (the clock, TZ, the event-file search
// path, console messages), hands its arguments to the engine and delivers
// the text.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "daybrim_version.h"
#include "platform/default_data.h"
#include "platform/messages.h"
#include "report/report.h"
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

  std::vector<const char*> args;
  args.push_back("kld");
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  const daybrim::report_result result =
      daybrim::run_command_line(static_cast<int>(args.size()), args.data(), env);

  if (result.abandoned) port.abort_program();
  std::fwrite(result.text.data(), 1, result.text.size(), stdout);
  std::fflush(stdout);
  return result.census ? 0 : result.error_count;
}
