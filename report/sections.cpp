#include "report/sections.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/gregorian.h"
#include "db/event_reader.h"
#include "platform/check.h"
#include "report/lookup.h"
#include "report/moon_lines.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "sections";

// The suffixes of the monthly event files, indexed 1 (January) to 12.
constexpr const char* month_suffixes[13] = {"",    "jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};

constexpr const char* NONE_MARKER = "\t<none>\n";

// The path of a data file, or an empty string when it cannot be read.
std::string find(const report_context& ctx, const std::string& name) {
  std::string path = find_data_file(name.c_str(), ctx.env.search_path, ctx.env.working_dir);
  if (!path.empty() && !is_readable_file(path.c_str())) path.clear();
  return path;
}

// An entry's text as data: without the blanks around it and its line end.
std::string trimmed(const char* text) {
  std::string s(text);
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Keeps an entry in the report's data: a dated entry as a new record, a
// continuation line added to the record above it.
void record_entry(report_context& ctx, const event_entry& entry) {
  std::vector<entry_record>& entries = ctx.day.entries;
  if (entry.continuation) {
    if (entries.empty()) return;
    std::string more = trimmed(entry.text);
    if (more.empty()) return;
    if (!entries.back().text.empty()) entries.back().text += ' ';
    entries.back().text += more;
    return;
  }
  const auto position = static_cast<int32_t>(entries.size() + ctx.day.astro.size());
  entries.push_back({position, ctx.section, entry.year, trimmed(entry.text)});
}

// Reads a file into the report; true when it printed no entry.
bool read_printed_nothing(report_context& ctx, const std::string& path) {
  return !read_event_file(path.c_str(), ctx.parser, [&ctx](const event_entry& entry) {
            print_entry(ctx.out, entry);
            record_entry(ctx, entry);
          }).matched_any;
}

// A section fed by one file: left out when the file is missing; otherwise the
// heading, the file's entries, and the marker when it had none for the day.
void print_single_file_section(report_context& ctx, const std::string& name, const char* heading) {
  std::string path = find(ctx, name);
  if (path.empty()) return;
  ctx.out.print("%s", heading);
  if (read_printed_nothing(ctx, path)) ctx.out.print("%s", NONE_MARKER);
}

// What the general events file gave, before the monthly one is read.
enum class general_events : uint8_t { missing = 0, printed = 1, printed_none = 2 };

void print_events_section(report_context& ctx, const char* suffix) {
  constexpr const char* heading = "\nEvents today ...\n\n";
  general_events general = general_events::missing;
  std::string general_path = find(ctx, "events.oth");
  if (!general_path.empty()) {
    general = general_events::printed;
    ctx.out.print("%s", heading);
    if (read_printed_nothing(ctx, general_path)) general = general_events::printed_none;
  }

  // Without the monthly file the section ends here: the season and moon
  // lines belong with it, and so does the marker.
  std::string monthly_path = find(ctx, std::string("events.") + suffix);
  if (monthly_path.empty()) return;
  if (general == general_events::missing) ctx.out.print("%s", heading);
  print_season_and_moon_lines(ctx);
  if (read_printed_nothing(ctx, monthly_path) && general == general_events::printed_none) {
    ctx.out.print("%s", NONE_MARKER);
  }
}

// Counts one file of the census, when it is found; returns its entries.
// The census lists counts only: the entries that fall on its dates are not
// printed.
int32_t count_file(report_context& ctx, const std::string& name, const char* format) {
  std::string path = find(ctx, name);
  if (path.empty()) return 0;
  int32_t count = read_event_file(path.c_str(), ctx.parser, entry_handler{}).entries;
  ctx.out.print(format, path.c_str(), static_cast<long>(count));
  return count;
}

}  // namespace

void print_entry(output_sink& out, const event_entry& entry) {
  if (entry.continuation) {
    out.print("\t\t\t%s", entry.text);
  } else if (entry.year == 0) {
    out.print("\t\t%s", entry.text);
  } else if (entry.year > 0) {
    out.print("\tIn %d,\t%s", entry.year, entry.text);
  } else {
    out.print("\tIn %d BC,\t%s", -entry.year, entry.text);
  }
}

void print_event_sections(report_context& ctx, const section_switches& switches) {
  const int32_t today = ctx.today();
  DAYBRIM_ASSERT(today > 0);
  const std::optional<date_record> date = gregorian_from_fixed(today);
  DAYBRIM_ASSERT(date.has_value());
  const char* suffix = month_suffixes[date->month];

  if (switches.want_birthdays) {
    ctx.section = section_kind::birthdays;
    print_single_file_section(ctx, std::string("birthday.") + suffix, "\nBorn today ...\n\n");
  }
  if (switches.want_events) {
    ctx.section = section_kind::events;
    print_events_section(ctx, suffix);
  }
  if (switches.want_religion) {
    ctx.section = section_kind::religion;
    print_single_file_section(ctx, "religion", "\nReligious events today ...\n\n");
  }
  if (switches.want_personal) {
    ctx.section = section_kind::personal;
    print_single_file_section(ctx, "personal", "\nPersonal events today ...\n\n");
  }
}

void make_entry_census(report_context& ctx) {
  ctx.test_mode = true;
  const int16_t clock_year = static_cast<int16_t>(ctx.env.now.tm_year + 1900);
  const int32_t november_first = fixed_from_gregorian_counting_on({11, 1, clock_year});
  const int32_t leap_day_1992 = fixed_from_gregorian_counting_on({2, 29, 1992});
  constexpr const char* count_line = "  %s ... \t%ld entries.\n";
  constexpr const char* dashes = "  ------------------------------------------------\n";

  // The totals are counted in 32 bits: a large file must not wrap them.
  ctx.out.print("Testing ...\n");
  int32_t birthdays = 0;
  int32_t events = 0;
  for (int i = 0; i < 12; ++i) {
    // Entries are evaluated against a fixed date so that the census does not
    // depend on the day it is made, except in the February slot.
    ctx.parser.set_today(i == 1 ? november_first : leap_day_1992);
    const char* suffix = month_suffixes[i + 1];
    birthdays += count_file(ctx, std::string("birthday.") + suffix, count_line);
    events += count_file(ctx, std::string("events.") + suffix, count_line);
  }
  events += count_file(ctx, "events.oth", count_line);
  events += count_file(ctx, "religion", "  %s ...  \t%ld entries.\n");

  const int32_t total = birthdays + events;
  ctx.out.print("%s", dashes);
  ctx.out.print(
      "  Birthdays ... \t%ld entries (%.2f/day).\n  Events ...    \t%ld entries (%.2f/day).\n",
      static_cast<long>(birthdays), birthdays / 365.0, static_cast<long>(events), events / 365.0);
  ctx.out.print("%s", dashes);
  ctx.out.print("  Total ...     \t%ld entries (%.2f/day).\n", static_cast<long>(total),
                total / 365.0);
}

}  // namespace daybrim
