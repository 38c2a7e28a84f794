// The report driver run in-process, as the desktop program runs it: many
// runs in one process, each from the same starting state.
#include "report/kld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "platform/clock.h"
#include "report/errors.h"
#include "report/options.h"
#include "report/wo_util.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

namespace fs = std::filesystem;

// Noon UTC, Sunday, March 27, 1994: the same date in every zone from 11
// hours east to 11 hours west.
std::time_t fixed_clock() {
  return 764769600;
}

class ReportDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("kld_driver_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);
    const char* klddir = std::getenv("KLDDIR");
    if (klddir != nullptr) saved_klddir_ = klddir;
    setenv("KLDDIR", dir_.c_str(), 1);
    set_clock_source(fixed_clock);
    take_output_block();
  }
  void TearDown() override {
    take_output_block();
    set_clock_source(nullptr);
    if (saved_klddir_) {
      setenv("KLDDIR", saved_klddir_->c_str(), 1);
    } else {
      unsetenv("KLDDIR");
    }
    fs::current_path(old_cwd_);
    fs::remove_all(dir_);
    reset_error_count();
  }

  void write_file(const char* name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  // One run; returns the error count and leaves the report (LF line ends)
  // in report_.
  int run(std::vector<const char*> words) {
    words.insert(words.begin(), "kld");
    int errors = report_main(static_cast<int>(words.size()), words.data());
    auto block = take_output_block();
    report_.clear();
    if (block) {
      for (const char* p = block->data(); *p != '\0'; ++p) {
        if (*p != '\r') report_ += *p;
      }
    }
    return errors;
  }

  testing::recording_port port_;
  std::string report_;
  fs::path dir_;
  fs::path old_cwd_;
  std::optional<std::string> saved_klddir_;
};

const char* const calendar_lines_1994 =
    "Gregorian:\tSaturday, January 1, 1994 (day 1, 364 remaining)\n"
    "Hebrew:\tTeveth 18, 5754\n"
    "Islamic:\tRajab 18, 1414\n"
    "Julian:\tDecember 19, 1993\n";

TEST_F(ReportDriver, ClockDateWhenNoDateIsGiven) {
  EXPECT_EQ(run({}), 0);
  EXPECT_EQ(report_.rfind("Gregorian:\tSunday, March 27, 1994 (day 86, 279 remaining)\n", 0), 0u);
  EXPECT_EQ(run_state().today, fixed_from_gregorian({3, 27, 1994}));
  EXPECT_EQ(run_state().now.tm_mon, 2);
  EXPECT_EQ(run_state().now.tm_mday, 27);
}

TEST_F(ReportDriver, DateForms) {
  struct test_case {
    std::vector<const char*> words;
    date_record date;
  };
  const std::vector<test_case> cases = {
      {{"-d", "2/29/1992"}, {2, 29, 1992}},
      {{"-D2/29/1992"}, {2, 29, 1992}},
      {{"/d", "2/29/1992"}, {2, 29, 1992}},
      {{"-d", "1/1/1994", "-d", "5/5/1995"}, {5, 5, 1995}},  // a later -d wins
      {{"-d", "7/4"}, {7, 4, 1994}},                         // the clock's year
      {{"-d", "U(1/1/1994)"}, {12, 26, 1993}},               // the written year chose the year
      {{"-d", "12/31/1993+1"}, {1, 1, 1994}},
      {{"-d", "H7/1"}, {9, 16, 1993}},  // 1 Tishri of the clock's Hebrew year
      {{"-d", "12/31/29000"}, {12, 31, 29000}},
      {{"-d", "1/1/1"}, {1, 1, 1}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.words.back());
    EXPECT_EQ(run(tc.words), 0);
    EXPECT_EQ(run_state().today, fixed_from_gregorian(tc.date));
    EXPECT_TRUE(port_.shown.empty());
    ASSERT_GE(report_.size(), 2u);
    EXPECT_EQ(report_.substr(report_.size() - 2), "\n\n") << "the closing empty line";
  }
}

TEST_F(ReportDriver, RefusedDatesPrintNothing) {
  struct test_case {
    const char* date;
    const char* message;
  };
  const std::vector<test_case> cases = {
      {"2/29/1993", "2/29 specified, but 1993 is not a leap year"},
      {"7/4/-44", "The report date must lie in the years 1 to 29000 of the common era: '7/4/-44'"},
      {"1/1/1-5", "The report date must lie in the years 1 to 29000 of the common era: '1/1/1-5'"},
      {"1/1/29001",
       "The report date must lie in the years 1 to 29000 of the common era: '1/1/29001'"},
      {"12/31/29000+1",
       "The report date must lie in the years 1 to 29000 of the common era: '12/31/29000+1'"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.date);
    port_.shown.clear();
    EXPECT_EQ(run({"-d", tc.date}), 1);
    EXPECT_EQ(report_, "");
    ASSERT_EQ(port_.shown.size(), 1u);
    EXPECT_EQ(port_.shown[0].text, tc.message);
  }
  // An empty expression is no error, but nothing is printed either.
  port_.shown.clear();
  EXPECT_EQ(run({"-d", "  "}), 0);
  EXPECT_EQ(report_, "");
  EXPECT_TRUE(port_.shown.empty());
}

TEST_F(ReportDriver, FaultyCommandLinesStopAfterTheCalendarLines) {
  write_file("personal", "1/1: New Year entry\n");
  struct test_case {
    std::vector<const char*> words;
    std::vector<std::string> messages;
  };
  const std::vector<test_case> cases = {
      {{"-d", "1/1/1994", "-bx"}, {"in argument list, see above ..."}},
      {{"-d", "1/1/1994", "-p", "extra", "-x"}, {"Extra input on command line: 'extra'"}},
      {{"-d", "1/1/1994", "-x", "extra"},
       {"Extra input on command line: 'extra'", "in argument list, see above ..."}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.words.back());
    port_.shown.clear();
    EXPECT_EQ(run(tc.words), static_cast<int>(tc.messages.size()));
    EXPECT_EQ(report_, calendar_lines_1994);
    EXPECT_EQ(port_.texts(), tc.messages);
  }
  // -d as the last word: a faulty option; the clock's date stays.
  port_.shown.clear();
  EXPECT_EQ(run({"-d"}), 1);
  EXPECT_EQ(run_state().today, fixed_from_gregorian({3, 27, 1994}));
  EXPECT_EQ(report_.find("Gregorian:\tSunday, March 27, 1994"), 0u);
  EXPECT_EQ(std::count(report_.begin(), report_.end(), '\n'), 4);
}

TEST_F(ReportDriver, SectionSwitches) {
  write_file("personal", "1/1: New Year entry\n");
  write_file("religion", "1/1: Feast entry\n");
  EXPECT_EQ(run({"-d", "1/1/1994"}), 0);  // none chosen: all four
  EXPECT_NE(report_.find("Personal events today"), std::string::npos);
  EXPECT_NE(report_.find("Religious events today"), std::string::npos);
  EXPECT_EQ(run({"-R", "-d", "1/1/1994"}), 0);
  EXPECT_EQ(report_.find("Personal events today"), std::string::npos);
  EXPECT_NE(report_.find("Feast entry"), std::string::npos);
  EXPECT_EQ(run({"-bep", "-d", "1/1/1994"}), 0);
  EXPECT_NE(report_.find("New Year entry"), std::string::npos);
  EXPECT_EQ(report_.find("Feast entry"), std::string::npos);
}

TEST_F(ReportDriver, MonthlyDay) {
  // A month-alone entry for March in a file read every day.
  write_file("personal", "3: March entry\n");
  struct test_case {
    std::vector<const char*> words;
    bool listed;
    int16_t monthly_day_after;
  };
  const std::vector<test_case> cases = {
      {{"-p", "-d", "3/1/1994"}, true, 1},
      {{"-p", "-d", "3/15/1994", "-m", "15"}, true, 15},
      {{"-p", "-d", "3/15/1994", "-m", "all"}, true, 15},
      {{"-p", "-d", "3/15/1994", "-M99"}, true, 15},
      {{"-p", "-d", "3/1/1994", "-m", "32"}, false, 32},
      {{"-p", "-d", "4/1/1994", "-m", "32"}, true, 32},    // March 32 is April 1
      {{"-p", "-d", "3/1/1994", "-m", "All"}, false, 0},   // not "all": no number, day 0
      {{"-p", "-d", "3/1/1994", "-m", "65537"}, true, 1},  // cut to 16 bits
      {{"-p", "-d", "3/1/1994", "-m", "99999999999999999999999"}, false, -1},
      {{"-p", "-d", "3/1/1994"}, true, 1},  // nothing carried over from -m
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.words.back());
    EXPECT_EQ(run(tc.words), 0);
    EXPECT_EQ(report_.find("March entry") != std::string::npos, tc.listed);
    EXPECT_EQ(run_state().monthly_day, tc.monthly_day_after);
  }
}

TEST_F(ReportDriver, NoStateLeaksBetweenRuns) {
  // A run with errors, a half-read command line and text left in the sink...
  EXPECT_EQ(run({"-b", "-b", "-bx", "extra", "-d", "5/5/1995"}), 2);
  EXPECT_EQ(option_scanner().opt_index, 4);
  port_.shown.clear();
  wo_printf("left over from another report\n");
  take_output_block();

  // ...and the next run starts afresh: the count at 0, the scanner at the
  // first word, monthly day 1, a new block holding this report alone.
  write_file("personal", "1: January entry\n");
  EXPECT_EQ(run({"-d", "1/1/1994", "-p"}), 0);
  EXPECT_TRUE(port_.shown.empty());
  EXPECT_EQ(error_count(), 0);
  EXPECT_EQ(run_state().today, fixed_from_gregorian({1, 1, 1994}));
  EXPECT_EQ(report_.rfind(calendar_lines_1994, 0), 0u);
  EXPECT_NE(report_.find("January entry"), std::string::npos);
  EXPECT_EQ(report_.find("left over"), std::string::npos);

  // Nine errors in a run and one in the next: the next still reports.
  std::string faulty;
  for (int i = 0; i < 9; ++i) faulty += "1/1/X: faulty\n";
  write_file("personal", faulty);
  EXPECT_EQ(run({"-p", "-d", "1/1/1994"}), 9);
  write_file("personal", "1/1/X: faulty\n1/1: fine entry\n");
  EXPECT_EQ(run({"-p", "-d", "1/1/1994"}), 1);
  EXPECT_NE(report_.find("fine entry"), std::string::npos);
  EXPECT_EQ(report_.substr(report_.size() - 2), "\n\n");
}

TEST_F(ReportDriver, TestModeMakesTheCensusAndEnds) {
  write_file("birthday.jan", "1/1/1900: someone\n1/2/1900: someone else\n");
  try {
    run({"-b", "-t", "-d", "1/1/1994"});
    FAIL() << "the census ends the program";
  } catch (const testing::program_ended& end) {
    EXPECT_EQ(end.status, 0);
  }
  auto block = take_output_block();
  ASSERT_TRUE(block.has_value());
  std::string text(block->data());
  EXPECT_EQ(text.rfind("Testing ...\r\n", 0), 0u);
  EXPECT_NE(text.find("birthday.jan"), std::string::npos);
  // The next run is a normal report again.
  EXPECT_EQ(run({"-d", "1/1/1994"}), 0);
  EXPECT_FALSE(run_state().test_mode);
  EXPECT_EQ(report_.rfind(calendar_lines_1994, 0), 0u);
}

TEST_F(ReportDriver, EmptyOrShortVectors) {
  const char* only_name[] = {"kld"};
  EXPECT_EQ(report_main(1, only_name), 0);
  EXPECT_EQ(report_main(0, only_name), 0);
  EXPECT_EQ(report_main(0, nullptr), 0);
  take_output_block();
}

}  // namespace
}  // namespace daybrim
