#include "report/sections.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "calendar/calendar.h"
#include "calendar/gregoria.h"
#include "db/dbread.h"
#include "platform/check.h"
#include "platform/messages.h"
#include "report/kld.h"
#include "report/lookup.h"
#include "report/moon_lines.h"
#include "report/wo_util.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "kld";

// The suffixes of the monthly event files, indexed 1 (January) to 12.
constexpr const char* month_suffixes[13] = {"",    "jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};

constexpr const char* DATA_PATH_ENV = "KLDDIR";
constexpr const char* NONE_MARKER = "\t<none>\n";

// The path of a data file, or an empty string when it cannot be read.
std::string find(const std::string& name) {
  std::string path = find_data_file(name.c_str(), DATA_PATH_ENV);
  if (!path.empty() && !is_readable_file(path.c_str())) path.clear();
  return path;
}

// read_event_file outside test mode: 1 when it printed no entry.
bool read_printed_nothing(const std::string& path) {
  return read_event_file(path.c_str()) == 1;
}

// A section fed by one file: left out when the file is missing; otherwise the
// heading, the file's entries, and the marker when it had none for the day.
void print_single_file_section(const std::string& name, const char* heading) {
  std::string path = find(name);
  if (path.empty()) return;
  wo_printf("%s", heading);
  if (read_printed_nothing(path)) wo_printf("%s", NONE_MARKER);
}

// What the general events file gave, before the monthly one is read.
enum class general_events : uint8_t { missing = 0, printed = 1, printed_none = 2 };

void print_events_section(const char* suffix) {
  constexpr const char* heading = "\nEvents today ...\n\n";
  general_events general = general_events::missing;
  std::string general_path = find("events.oth");
  if (!general_path.empty()) {
    general = general_events::printed;
    wo_printf("%s", heading);
    if (read_printed_nothing(general_path)) general = general_events::printed_none;
  }

  // Without the monthly file the section ends here: the season and moon
  // lines belong with it, and so does the marker.
  std::string monthly_path = find(std::string("events.") + suffix);
  if (monthly_path.empty()) return;
  if (general == general_events::missing) wo_printf("%s", heading);
  print_season_and_moon_lines();
  if (read_printed_nothing(monthly_path) && general == general_events::printed_none) {
    wo_printf("%s", NONE_MARKER);
  }
}

// Counts one file of the census, when it is found; returns its entries.
int16_t count_file(const std::string& name, const char* format) {
  std::string path = find(name);
  if (path.empty()) return 0;
  int16_t count = read_event_file(path.c_str());
  wo_printf(format, path.c_str(), count);
  return count;
}

}  // namespace

void print_event_sections(const section_switches& switches) {
  const int32_t today = run_state().today;
  DAYBRIM_ASSERT(today > 0);
  const char* suffix = month_suffixes[gregorian_from_fixed(today).month];

  if (switches.want_birthdays) {
    print_single_file_section(std::string("birthday.") + suffix, "\nBorn today ...\n\n");
  }
  if (switches.want_events) print_events_section(suffix);
  if (switches.want_religion) {
    print_single_file_section("religion", "\nReligious events today ...\n\n");
  }
  if (switches.want_personal) {
    print_single_file_section("personal", "\nPersonal events today ...\n\n");
  }
}

void make_entry_census() {
  run_values& run = run_state();
  run.test_mode = true;
  const int16_t clock_year = static_cast<int16_t>(run.now.tm_year + 1900);
  const int32_t november_first = fixed_from_gregorian({11, 1, clock_year});
  const int32_t leap_day_1992 = fixed_from_gregorian({2, 29, 1992});
  constexpr const char* count_line = "  %s ... \t%d entries.\n";
  constexpr const char* dashes = "  ------------------------------------------------\n";

  wo_printf("Testing ...\n");
  int16_t birthdays = 0;
  int16_t events = 0;
  for (int i = 0; i < 12; ++i) {
    // Entries are evaluated against a fixed date so that the census does not
    // depend on the day it is made, except in the February slot.
    run.today = i == 1 ? november_first : leap_day_1992;
    const char* suffix = month_suffixes[i + 1];
    birthdays =
        static_cast<int16_t>(birthdays + count_file(std::string("birthday.") + suffix, count_line));
    events = static_cast<int16_t>(events + count_file(std::string("events.") + suffix, count_line));
  }
  events = static_cast<int16_t>(events + count_file("events.oth", count_line));
  events = static_cast<int16_t>(events + count_file("religion", "  %s ...  \t%d entries.\n"));

  const int16_t total = static_cast<int16_t>(birthdays + events);
  wo_printf("%s", dashes);
  wo_printf("  Birthdays ... \t%d entries (%.2f/day).\n  Events ...    \t%d entries (%.2f/day).\n",
            birthdays, birthdays / 365.0, events, events / 365.0);
  wo_printf("%s", dashes);
  wo_printf("  Total ...     \t%d entries (%.2f/day).\n", total, total / 365.0);
  messages().end_program(0);
  std::abort();  // a port that returns from end_program is a programming error
}

}  // namespace daybrim
