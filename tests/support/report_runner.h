#pragma once
// Reports made in the test's own process, the way the front ends make them:
// an environment of the test's choosing (clock, zone, search path, working
// directory) and a request or a kld command line go in, the result comes
// out. No global is set or reset.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "db/diagnostics.h"
#include "db/event_reader.h"
#include "db/parser.h"
#include "platform/timezone.h"
#include "report/report.h"

namespace daybrim::testing {

// A clock reading: noon of a Gregorian day.
inline std::tm clock_at(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  return t;
}

struct report_setup {
  std::tm now = clock_at(2026, 12, 12);
  std::string tz = "EST5EDT";
  std::optional<std::string> search_path;  // KLDDIR; none: unset
  std::string working_dir;                 // empty: the process's current directory
};

inline report_environment environment_of(const report_setup& setup) {
  report_environment env;
  env.now = setup.now;
  env.zone = tz::choose_zone(setup.tz.c_str()).zone;
  env.search_path = setup.search_path;
  env.working_dir = setup.working_dir;
  return env;
}

// Runs a kld command line (without the program's name).
inline report_result run_kld(const std::vector<std::string>& args, const report_setup& setup = {}) {
  std::vector<const char*> argv{"kld"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return run_command_line(static_cast<int>(argv.size()), argv.data(), environment_of(setup));
}

inline report_result run_request(const report_request& request, const report_setup& setup = {}) {
  return make_report(request, environment_of(setup));
}

// The texts of a result's diagnostics, in order.
inline std::vector<std::string> texts(const report_result& result) {
  std::vector<std::string> out;
  for (const diagnostic& d : result.diagnostics) out.push_back(d.text);
  return out;
}

inline std::vector<std::string> texts(const std::vector<diagnostic>& diagnostics) {
  std::vector<std::string> out;
  for (const diagnostic& d : diagnostics) out.push_back(d.text);
  return out;
}

// ---------------------------------------------------------------------------
// One event file read outside a report, for the tests of the reader and of
// the data: the entries it hands on, its result and its diagnostics.

// The evaluation base of a report made on a fixed day, the clock standing on
// that same day; month-alone entries fall on the monthly day.
inline evaluation_base base_on(int32_t today, int16_t monthly_day = 1) {
  const date_record date = gregorian_from_fixed(today).value();
  return evaluation_base{today, date.month, date.day, monthly_day};
}

// An entry as the reader hands it on, its text copied (from after the colon,
// its LF included).
struct read_entry {
  bool continuation = false;
  int16_t year = 0;
  std::string text;
  friend bool operator==(const read_entry&, const read_entry&) = default;
};

struct file_reading {
  event_file_result result;
  std::vector<read_entry> entries;
  std::vector<diagnostic> diagnostics;
  int16_t error_count = 0;
  bool abandoned = false;  // the tenth error ended the reading
};

inline file_reading read_entries(const std::string& path, const evaluation_base& base) {
  file_reading reading;
  diagnostics_log log;
  date_parser parser(base, log);
  try {
    reading.result = read_event_file(path.c_str(), parser, [&](const event_entry& e) {
      reading.entries.push_back({e.continuation, e.year, e.text});
    });
  } catch (const report_abandoned&) {
    reading.abandoned = true;
  }
  reading.error_count = log.count();
  reading.diagnostics = log.take_all();
  return reading;
}

// The entries as a report lists them under a section heading.
inline std::string listed(const std::vector<read_entry>& entries) {
  std::string out;
  for (const read_entry& e : entries) {
    if (e.continuation) {
      out += "\t\t\t" + e.text;
    } else if (e.year == 0) {
      out += "\t\t" + e.text;
    } else if (e.year > 0) {
      out += "\tIn " + std::to_string(e.year) + ",\t" + e.text;
    } else {
      out += "\tIn " + std::to_string(-e.year) + " BC,\t" + e.text;
    }
  }
  return out;
}

}  // namespace daybrim::testing
