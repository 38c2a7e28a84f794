#pragma once
// Helpers of the bundled-data tests: the entries of one data file, read as the
// report reads them, for one day or a whole year; the lines of a data file as
// written; and the bundled event files by name.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "support/report_runner.h"
#include "support/scratch.h"

namespace daybrim::data_testing {

using daybrim::testing::program_run;
using daybrim::testing::read_whole_file;
using daybrim::testing::run_command;
using daybrim::testing::scratch_dir;
using daybrim::testing::shell_quoted;

inline std::string data_file(const std::string& name) {
  return std::string(DATA_DIR) + "/" + name;
}

// One printed entry: the text as written after the colon (its leading blank
// and the LF removed), and the year shown before it (0 for none; negative
// for a year before the common era).
struct printed_entry {
  std::string text;
  int year = 0;
  friend bool operator==(const printed_entry&, const printed_entry&) = default;
};

// The entries of one file printed for one report date (month-alone entries on
// the 1st), with the number of user errors the reading reported.
struct day_reading {
  std::vector<printed_entry> entries;
  int errors = 0;
};

inline day_reading read_for_day(const std::string& path, int32_t fixed) {
  const testing::file_reading reading = testing::read_entries(path, testing::base_on(fixed));
  day_reading out;
  out.errors = reading.error_count;
  for (const testing::read_entry& e : reading.entries) {
    printed_entry entry{e.text, e.year};
    if (!entry.text.empty() && entry.text.back() == '\n') entry.text.pop_back();
    if (!entry.text.empty() && entry.text[0] == ' ') entry.text.erase(0, 1);
    out.entries.push_back(entry);
  }
  return out;
}

// For one Gregorian year: every entry text of the file with the fixed days on
// which it was printed, and the errors reported over the whole year.
struct year_reading {
  std::map<std::string, std::vector<int32_t>> days_of;
  int errors = 0;
};

inline year_reading read_for_year(const std::string& path, int16_t year) {
  year_reading reading;
  int32_t first = fixed_from_gregorian_counting_on({1, 1, year});
  int32_t last = fixed_from_gregorian_counting_on({12, 31, year});
  for (int32_t day = first; day <= last; ++day) {
    day_reading one = read_for_day(path, day);
    reading.errors += one.errors;
    for (const auto& entry : one.entries) reading.days_of[entry.text].push_back(day);
  }
  return reading;
}

// A data line as written: the expression before the first colon and the text
// after it (without its leading blank). Comment lines are not returned.
struct written_line {
  int number = 0;
  std::string expression;
  std::string text;
};

inline std::vector<written_line> written_lines(const std::string& path) {
  std::vector<written_line> out;
  std::istringstream in(read_whole_file(path));
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line[0] == '#') continue;
    size_t colon = line.find(':');
    written_line w;
    w.number = number;
    w.expression = line.substr(0, colon);
    if (colon != std::string::npos) {
      w.text = line.substr(colon + 1);
      if (!w.text.empty() && w.text[0] == ' ') w.text.erase(0, 1);
    }
    out.push_back(w);
  }
  return out;
}

// The event files of the bundled data that the report reads, by name.
inline std::vector<std::string> bundled_event_files() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(DATA_DIR)) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace daybrim::data_testing
