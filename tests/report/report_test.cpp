// The report engine run in-process, as the desktop program runs it: many
// reports in one process, each from its own request and environment.
#include "report/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "report/calendar_lines.h"
#include "report/output_sink.h"
#include "support/report_runner.h"
#include "support/scratch.h"

namespace daybrim {
namespace {

using testing::clock_at;
using testing::report_setup;
using testing::texts;

using strings = std::vector<std::string>;

// The calendar lines of a day (LF line ends), as every report opens.
std::string calendar_lines_of(date_record day) {
  output_sink out;
  print_calendar_lines(out, fixed_from_gregorian_counting_on(day));
  return out.text();
}

class ReportDriver : public ::testing::Test {
 protected:
  ReportDriver() {
    // Sunday, March 27, 1994 by the clock; the scratch folder is both the
    // working directory and the search path.
    setup_.now = clock_at(1994, 3, 27);
    setup_.search_path = dir_.path();
    setup_.working_dir = dir_.path();
  }

  void write_file(const char* name, const std::string& text) { dir_.write(name, text); }

  report_result run(const std::vector<std::string>& words) {
    return testing::run_kld(words, setup_);
  }

  testing::scratch_dir dir_;
  report_setup setup_;
};

const std::string calendar_lines_1994 = calendar_lines_of({1, 1, 1994});

TEST_F(ReportDriver, ReferenceCalendarLines) {
  EXPECT_EQ(calendar_lines_1994,
            "Gregorian:\tSaturday, January 1, 1994 (day 1, 364 remaining)\n"
            "Hebrew:\tTeveth 18, 5754\n"
            "Islamic:\tRajab 18, 1414\n"
            "Julian:\tDecember 19, 1993\n");
}

TEST_F(ReportDriver, ClockDateWhenNoDateIsGiven) {
  // "*" is the clock's month and day.
  write_file("personal", "*: Entry of the clock's day\n3/28: Entry of the next day\n");
  report_result r = run({});
  EXPECT_EQ(r.error_count, 0);
  EXPECT_FALSE(r.abandoned);
  EXPECT_FALSE(r.census);
  EXPECT_EQ(r.text.rfind("Gregorian:\tSunday, March 27, 1994 (day 86, 279 remaining)\n", 0), 0u);
  EXPECT_NE(r.text.find("\t\t Entry of the clock's day\n"), std::string::npos) << r.text;
  EXPECT_EQ(r.text.find("next day"), std::string::npos);
  // The clock's day of another environment moves both.
  setup_.now = clock_at(1994, 3, 28);
  r = run({"-p"});
  EXPECT_EQ(r.text.rfind("Gregorian:\tMonday, March 28, 1994", 0), 0u);
  EXPECT_NE(r.text.find("Entry of the clock's day"), std::string::npos);
  EXPECT_NE(r.text.find("Entry of the next day"), std::string::npos);
}

TEST_F(ReportDriver, DateForms) {
  struct test_case {
    std::vector<std::string> words;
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
    report_result r = run(tc.words);
    EXPECT_EQ(r.error_count, 0);
    EXPECT_TRUE(r.diagnostics.empty());
    EXPECT_EQ(r.text.rfind(calendar_lines_of(tc.date), 0), 0u) << r.text;
    ASSERT_GE(r.text.size(), 2u);
    EXPECT_EQ(r.text.substr(r.text.size() - 2), "\n\n") << "the closing empty line";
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
    report_result r = run({"-d", tc.date});
    EXPECT_EQ(r.error_count, 1);
    EXPECT_FALSE(r.abandoned);
    EXPECT_EQ(r.text, "");
    ASSERT_EQ(r.diagnostics.size(), 1u);
    EXPECT_EQ(r.diagnostics[0].text, tc.message);
    EXPECT_EQ(r.diagnostics[0].caption, "Error");
  }
  // An empty expression is no error, but nothing is printed either.
  report_result r = run({"-d", "  "});
  EXPECT_EQ(r.error_count, 0);
  EXPECT_EQ(r.text, "");
  EXPECT_TRUE(r.diagnostics.empty());
}

// A request may name its day directly; a day outside the years the calendars
// show is refused the same way.
TEST_F(ReportDriver, RequestsWithAFixedDay) {
  report_request request;
  request.day = fixed_from_gregorian_counting_on({1, 1, 1994});
  request.date_expression = "5/5/1995";  // the fixed day wins
  report_result r = testing::run_request(request, setup_);
  EXPECT_EQ(r.error_count, 0);
  EXPECT_EQ(r.text.rfind(calendar_lines_1994, 0), 0u);

  for (int32_t day : {0, -5, fixed_from_gregorian_counting_on({1, 1, 29001})}) {
    SCOPED_TRACE(day);
    request.day = day;
    r = testing::run_request(request, setup_);
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(texts(r),
              strings{"The report date must lie in the years 1 to 29000 of the common era"});
  }
}

TEST_F(ReportDriver, FaultyCommandLinesStopAfterTheCalendarLines) {
  write_file("personal", "1/1: New Year entry\n");
  struct test_case {
    std::vector<std::string> words;
    strings messages;
  };
  const std::vector<test_case> cases = {
      {{"-d", "1/1/1994", "-bx"}, {"in argument list, see above ..."}},
      {{"-d", "1/1/1994", "-p", "extra", "-x"}, {"Extra input on command line: 'extra'"}},
      {{"-d", "1/1/1994", "-x", "extra"},
       {"Extra input on command line: 'extra'", "in argument list, see above ..."}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.words.back());
    report_result r = run(tc.words);
    EXPECT_EQ(r.error_count, static_cast<int16_t>(tc.messages.size()));
    EXPECT_EQ(r.text, calendar_lines_1994);
    EXPECT_EQ(texts(r), tc.messages);
  }
  // -d as the last word: a faulty option; the clock's date stays.
  report_result r = run({"-d"});
  EXPECT_EQ(r.error_count, 1);
  EXPECT_EQ(r.text, calendar_lines_of({3, 27, 1994}));
}

// The environment's listener hears every diagnostic as it happens, the
// scanner's included, in the order the result lists them.
TEST_F(ReportDriver, ListenerHearsWhatTheResultLists) {
  write_file("personal", "1/1: fine\n1/1/X: faulty\n: its continuation\n5/14): faulty too\n");
  std::vector<diagnostic> heard;
  report_environment env = testing::environment_of(setup_);
  env.on_diagnostic = [&heard](const diagnostic& d) { heard.push_back(d); };
  auto same = [&heard](const report_result& r) {
    ASSERT_EQ(heard.size(), r.diagnostics.size());
    for (size_t i = 0; i < heard.size(); ++i) {
      EXPECT_EQ(heard[i].text, r.diagnostics[i].text);
      EXPECT_EQ(heard[i].caption, r.diagnostics[i].caption);
      EXPECT_EQ(heard[i].line, r.diagnostics[i].line);
    }
  };

  const char* report_argv[] = {"kld", "-p", "-d", "1/1/1994"};
  report_result r = run_command_line(4, report_argv, env);
  EXPECT_EQ(texts(r), (strings{"Year number expected, encountered 'X'", "Invalid occurance of )"}));
  same(r);
  ASSERT_EQ(r.diagnostics.size(), 2u);
  EXPECT_EQ(r.diagnostics[0].caption, "Error on line 2 of " + dir_.path() + "/personal");
  EXPECT_EQ(r.diagnostics[0].file, dir_.path() + "/personal");
  EXPECT_EQ(r.diagnostics[0].line, 2u);
  EXPECT_EQ(r.diagnostics[1].caption, "Error on line 4 of " + dir_.path() + "/personal");

  heard.clear();
  const char* faulty_argv[] = {"kld", "-x", "-d", "1/1/1994", "extra"};
  r = run_command_line(5, faulty_argv, env);
  EXPECT_EQ(texts(r),
            (strings{"Extra input on command line: 'extra'", "in argument list, see above ..."}));
  same(r);
}

TEST_F(ReportDriver, SectionSwitches) {
  write_file("personal", "1/1: New Year entry\n");
  write_file("religion", "1/1: Feast entry\n");
  report_result r = run({"-d", "1/1/1994"});  // none chosen: all four
  EXPECT_EQ(r.error_count, 0);
  EXPECT_NE(r.text.find("Personal events today"), std::string::npos);
  EXPECT_NE(r.text.find("Religious events today"), std::string::npos);
  r = run({"-R", "-d", "1/1/1994"});
  EXPECT_EQ(r.text.find("Personal events today"), std::string::npos);
  EXPECT_NE(r.text.find("Feast entry"), std::string::npos);
  r = run({"-bep", "-d", "1/1/1994"});
  EXPECT_NE(r.text.find("New Year entry"), std::string::npos);
  EXPECT_EQ(r.text.find("Feast entry"), std::string::npos);
}

// Bare file names are looked for in the environment's working directory
// first, then along its search path; the process's own directory is not
// involved.
TEST_F(ReportDriver, WorkingDirectoryBeforeSearchPath) {
  testing::scratch_dir other;
  other.write("personal", "1/1: Entry of the search path\n");
  write_file("personal", "1/1: Entry of the working directory\n");
  setup_.search_path = other.path();
  report_result r = run({"-p", "-d", "1/1/1994"});
  EXPECT_NE(r.text.find("Entry of the working directory"), std::string::npos);
  EXPECT_EQ(r.text.find("Entry of the search path"), std::string::npos);

  setup_.working_dir = other.mkdir("empty");
  setup_.search_path = "/nonexistent;" + other.path();
  r = run({"-p", "-d", "1/1/1994"});
  EXPECT_NE(r.text.find("Entry of the search path"), std::string::npos);

  setup_.search_path.reset();
  r = run({"-p", "-d", "1/1/1994"});
  EXPECT_EQ(r.text, calendar_lines_1994 + "\n");
}

TEST_F(ReportDriver, MonthlyDay) {
  // A month-alone entry for March in a file read every day.
  write_file("personal", "3: March entry\n");
  struct test_case {
    std::vector<std::string> words;
    bool listed;
  };
  const std::vector<test_case> cases = {
      {{"-p", "-d", "3/1/1994"}, true},
      {{"-p", "-d", "3/15/1994", "-m", "15"}, true},
      {{"-p", "-d", "3/15/1994", "-m", "all"}, true},
      {{"-p", "-d", "3/15/1994", "-M99"}, true},
      {{"-p", "-d", "3/31/1994", "-m", "all"}, true},
      {{"-p", "-d", "3/1/1994", "-m", "32"}, false},    // 32: no monthly entries
      {{"-p", "-d", "4/1/1994", "-m", "32"}, false},    // not even as April 1
      {{"-p", "-d", "3/1/1994", "-m", "All"}, false},   // not "all": no number, day 0
      {{"-p", "-d", "2/28/1994", "-m", "All"}, true},   // March 0 is February 28
      {{"-p", "-d", "3/1/1994", "-m", "65537"}, true},  // cut to 16 bits
      {{"-p", "-d", "3/1/1994", "-m", "99999999999999999999999"}, false},
      {{"-p", "-d", "3/1/1994"}, true},  // nothing carried over from -m
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.words.back());
    report_result r = run(tc.words);
    EXPECT_EQ(r.error_count, 0);
    EXPECT_TRUE(r.diagnostics.empty());
    EXPECT_EQ(r.text.find("March entry") != std::string::npos, tc.listed);
  }
}

TEST_F(ReportDriver, NoStateLeaksBetweenRuns) {
  // A run with errors and a half-read command line...
  report_result r = run({"-b", "-b", "-bx", "extra", "-d", "5/5/1995"});
  EXPECT_EQ(r.error_count, 2);

  // ...and the next run starts afresh: the count at 0, the scanner at the
  // first word, monthly day 1, a text holding this report alone.
  write_file("personal", "1: January entry\n");
  r = run({"-d", "1/1/1994", "-p"});
  EXPECT_EQ(r.error_count, 0);
  EXPECT_TRUE(r.diagnostics.empty());
  EXPECT_EQ(r.text.rfind(calendar_lines_1994, 0), 0u);
  EXPECT_NE(r.text.find("January entry"), std::string::npos);

  // Nine errors in a run and one in the next: the next still reports.
  std::string faulty;
  for (int i = 0; i < 9; ++i) faulty += "1/1/X: faulty\n";
  write_file("personal", faulty);
  r = run({"-p", "-d", "1/1/1994"});
  EXPECT_EQ(r.error_count, 9);
  EXPECT_FALSE(r.abandoned);
  write_file("personal", "1/1/X: faulty\n1/1: fine entry\n");
  r = run({"-p", "-d", "1/1/1994"});
  EXPECT_EQ(r.error_count, 1);
  EXPECT_NE(r.text.find("fine entry"), std::string::npos);
  EXPECT_EQ(r.text.substr(r.text.size() - 2), "\n\n");
}

// The tenth error abandons its report, which the caller drops; the process
// goes on, and the next report is whole.
TEST_F(ReportDriver, TheTenthErrorAbandonsOnlyItsReport) {
  std::string faulty;
  for (int i = 0; i < 12; ++i) faulty += "1/1/X: faulty\n";
  write_file("personal", faulty);
  report_result r = run({"-p", "-d", "1/1/1994"});
  EXPECT_TRUE(r.abandoned);
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(r.error_count, MAX_ERRORS);
  ASSERT_EQ(r.diagnostics.size(), 10u);
  EXPECT_EQ(r.diagnostics[8].caption.rfind("Error on line 9 of ", 0), 0u);
  EXPECT_EQ(r.diagnostics[8].file, r.diagnostics[8].caption.substr(19));
  EXPECT_EQ(r.diagnostics.back().text, "Too Many Errors!");
  EXPECT_EQ(r.diagnostics.back().caption, "Abort");
  EXPECT_EQ(r.diagnostics.back().icon, diagnostic_icon::hand);
  EXPECT_FALSE(r.census);

  write_file("personal", "1/1: fine entry\n");
  r = run({"-p", "-d", "1/1/1994"});
  EXPECT_FALSE(r.abandoned);
  EXPECT_EQ(r.error_count, 0);
  EXPECT_EQ(r.text, calendar_lines_1994 + "\nPersonal events today ...\n\n\t\t fine entry\n\n");
}

TEST_F(ReportDriver, CensusIsAResultAndTheNextRunAReport) {
  write_file("birthday.jan", "1/1/1900: someone\n1/2/1900: someone else\n");
  report_result r = run({"-b", "-t", "-d", "1/1/1994"});
  EXPECT_TRUE(r.census);
  EXPECT_FALSE(r.abandoned);
  EXPECT_EQ(r.error_count, 0);
  EXPECT_EQ(r.text.rfind("Testing ...\n", 0), 0u);
  EXPECT_NE(r.text.find("  " + dir_.path() + "/birthday.jan ... \t2 entries.\n"), std::string::npos)
      << r.text;
  // The next run is a normal report again.
  r = run({"-d", "1/1/1994"});
  EXPECT_FALSE(r.census);
  EXPECT_EQ(r.text.rfind(calendar_lines_1994, 0), 0u);
}

TEST_F(ReportDriver, EmptyOrShortVectors) {
  const report_environment env = testing::environment_of(setup_);
  const char* only_name[] = {"kld"};
  const std::string clock_report = calendar_lines_of({3, 27, 1994}) + "\n";
  for (int argc : {1, 0}) {
    report_result r = run_command_line(argc, only_name, env);
    EXPECT_EQ(r.error_count, 0);
    EXPECT_EQ(r.text, clock_report);
  }
  report_result r = run_command_line(0, nullptr, env);
  EXPECT_EQ(r.error_count, 0);
  EXPECT_EQ(r.text, clock_report);
}

}  // namespace
}  // namespace daybrim
