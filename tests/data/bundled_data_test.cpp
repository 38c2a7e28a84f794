// The bundled data as a whole: every file keeps the line format, every entry
// of a monthly file is reachable in its month, reports over the data run
// without a single user error, the entry census counts every file, and the
// compressed form of the data gives the same reports as the plain one.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "data_support.h"
#include "support/report_runner.h"

namespace daybrim {
namespace {

namespace fs = std::filesystem;
using namespace data_testing;

constexpr std::array<const char*, 12> month_suffixes = {"jan", "feb", "mar", "apr", "may", "jun",
                                                        "jul", "aug", "sep", "oct", "nov", "dec"};

bool is_monthly_file(const std::string& name, int* month) {
  for (int m = 0; m < 12; ++m) {
    if (name == std::string("events.") + month_suffixes[m] ||
        name == std::string("birthday.") + month_suffixes[m]) {
      *month = m + 1;
      return true;
    }
  }
  return false;
}

// The report of one day as the shell asks for it: all four sections, the
// event files found through the search path alone.
testing::report_setup data_setup(const std::string& search_path, const std::string& working_dir) {
  testing::report_setup setup;
  setup.tz = "UTC0";
  setup.search_path = search_path;
  setup.working_dir = working_dir;
  return setup;
}

report_result report_of(int16_t month, int16_t day, int16_t year,
                        const testing::report_setup& setup) {
  std::string date = std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
  return testing::run_kld({"-d", date}, setup);
}

// Each line: printable 7-bit ASCII, no tab or CR, not blank; the file ends
// with a line feed and opens with a comment. The parts must fit the reader's
// buffers: at most 81 characters before the colon, at most 79 after it (the
// line feed included), 127 for the whole line.
TEST(BundledData, FilesKeepTheLineFormat) {
  std::vector<std::string> names = bundled_event_files();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    std::string content = read_whole_file(data_file(name));
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(content.back(), '\n');
    EXPECT_EQ(content[0], '#');
    size_t start = 0;
    int number = 0;
    while (start < content.size()) {
      size_t end = content.find('\n', start);
      if (end == std::string::npos) end = content.size();
      std::string line = content.substr(start, end - start);
      start = end + 1;
      ++number;
      SCOPED_TRACE("line " + std::to_string(number) + ": " + line);
      bool printable = true;
      for (unsigned char c : line) printable = printable && c >= 0x20 && c <= 0x7E;
      EXPECT_TRUE(printable);
      EXPECT_NE(line.find_first_not_of(' '), std::string::npos) << "blank line";
      EXPECT_LE(line.size(), 120u);
      if (line.empty() || line[0] == '#') {
        EXPECT_LE(line.size(), 80u);
        continue;
      }
      size_t colon = line.find(':');
      ASSERT_NE(colon, std::string::npos);
      EXPECT_LE(colon, 81u);
      EXPECT_LE(line.size() - colon - 1, 78u);
      EXPECT_EQ(line.compare(colon, 2, ": "), 0) << "the text begins with one blank";
    }
  }
}

// The example file of personal dates holds comments only.
TEST(BundledData, PersonalExampleHoldsNoEntries) {
  const testing::file_reading reading = testing::read_entries(
      data_file("personal"), testing::base_on(fixed_from_gregorian_counting_on({1, 1, 2024})));
  EXPECT_EQ(reading.result.entries, 0);
  EXPECT_TRUE(reading.diagnostics.empty());
}

// A monthly file is read only in its own month: each of its entries must be
// printed on some day of that month (in a leap year, for February 29), with
// the year it is written with.
TEST(BundledData, EveryMonthlyEntryPrintsInItsMonth) {
  const int16_t year = 2024;
  for (const auto& name : bundled_event_files()) {
    int month = 0;
    if (!is_monthly_file(name, &month)) continue;
    SCOPED_TRACE(name);
    std::multiset<std::string> printed;
    int16_t last = last_day_of_gregorian_month(static_cast<int16_t>(month), year);
    for (int16_t day = 1; day <= last; ++day) {
      day_reading reading =
          read_for_day(data_file(name),
                       fixed_from_gregorian_counting_on({static_cast<int16_t>(month), day, year}));
      EXPECT_EQ(reading.errors, 0) << "day " << day;
      for (const auto& e : reading.entries) {
        printed.insert(e.year == 0 ? e.text : std::to_string(e.year) + " " + e.text);
      }
    }
    std::multiset<std::string> written;
    for (const auto& line : written_lines(data_file(name))) {
      std::string year_text;
      size_t second_slash = line.expression.find('/', line.expression.find('/') + 1);
      if (second_slash != std::string::npos) {
        year_text = std::to_string(std::stoi(line.expression.substr(second_slash + 1))) + " ";
      }
      if (year_text == "0 ") year_text.clear();
      written.insert(line.expression.empty() ? line.text : year_text + line.text);
    }
    EXPECT_EQ(printed, written);
  }
}

// A report for every day of a common year and of a leap year over the
// bundled data reports no error.
TEST(BundledData, ReportsForEveryDayOfTwoYearsHaveNoErrors) {
  scratch_dir empty;
  const testing::report_setup setup = data_setup(DATA_DIR, empty.path());
  for (int16_t year : {2023, 2024}) {
    for (int32_t f = fixed_from_gregorian_counting_on({1, 1, year});
         f <= fixed_from_gregorian_counting_on({12, 31, year}); ++f) {
      date_record d = gregorian_from_fixed(f).value();
      report_result report = report_of(d.month, d.day, d.year, setup);
      SCOPED_TRACE(std::to_string(d.month) + "/" + std::to_string(d.day) + "/" +
                   std::to_string(d.year));
      ASSERT_EQ(report.error_count, 0);
      ASSERT_TRUE(report.diagnostics.empty()) << report.diagnostics.front().text;
      ASSERT_NE(report.text.find("\nReligious events today ...\n\n"), std::string::npos);
      ASSERT_NE(report.text.find("\nEvents today ...\n\n"), std::string::npos);
    }
  }
}

// The entry census over the bundled data: one line per counted file, each
// with the number of dated lines the file holds, and no message at all.
TEST(BundledData, CensusCountsEveryFileWithoutErrors) {
  ASSERT_TRUE(fs::exists(KLD_BINARY)) << KLD_BINARY;
  scratch_dir empty;
  program_run run = run_command(empty.path(), "TZ=UTC0 KLDDIR=" + shell_quoted(DATA_DIR) + " " +
                                                  shell_quoted(KLD_BINARY) + " -t");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  int counted_files = 0;
  for (const auto& name : bundled_event_files()) {
    if (name == "personal") continue;
    SCOPED_TRACE(name);
    int dated = 0;
    for (const auto& line : written_lines(data_file(name)))
      dated += line.expression.empty() ? 0 : 1;
    std::string path = std::string(DATA_DIR) + "/" + name;
    std::string dots = name == "religion" ? " ...  \t" : " ... \t";
    EXPECT_NE(run.out.find("  " + path + dots + std::to_string(dated) + " entries.\n"),
              std::string::npos)
        << run.out;
    ++counted_files;
  }
  EXPECT_GE(counted_files, 2);
}

// Packing every file with kldpack and reading the packed copies gives the
// same report, day for day, as the plain files.
TEST(BundledData, PackedDataGivesTheSameReports) {
  ASSERT_TRUE(fs::exists(KLDPACK_BINARY)) << KLDPACK_BINARY;
  scratch_dir packed;
  for (const auto& name : bundled_event_files()) {
    program_run run = run_command(packed.path(), shell_quoted(KLDPACK_BINARY) + " " +
                                                     shell_quoted(data_file(name)) + " -o " +
                                                     shell_quoted(packed.path() + "/" + name));
    ASSERT_EQ(run.status, 0) << name << ": " << run.err;
    std::string bytes = read_whole_file(packed.path() + "/" + name);
    ASSERT_EQ(bytes.substr(0, 4), std::string("\x06\x09\x19\x58")) << name;
  }
  scratch_dir empty;
  const testing::report_setup plain_setup = data_setup(DATA_DIR, empty.path());
  const testing::report_setup packed_setup = data_setup(packed.path(), empty.path());
  const int16_t year = 2024;
  for (int32_t f = fixed_from_gregorian_counting_on({1, 1, year});
       f <= fixed_from_gregorian_counting_on({12, 31, year}); ++f) {
    date_record d = gregorian_from_fixed(f).value();
    SCOPED_TRACE(std::to_string(d.month) + "/" + std::to_string(d.day));
    report_result plain_report = report_of(d.month, d.day, d.year, plain_setup);
    report_result packed_report = report_of(d.month, d.day, d.year, packed_setup);
    ASSERT_EQ(plain_report.error_count, 0);
    ASSERT_TRUE(plain_report.diagnostics.empty());
    ASSERT_EQ(packed_report.error_count, 0);
    ASSERT_TRUE(packed_report.diagnostics.empty());
    ASSERT_EQ(packed_report.text, plain_report.text);
  }
}

}  // namespace
}  // namespace daybrim
