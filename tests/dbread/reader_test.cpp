#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "db/diagnostics.h"
#include "db/event_reader.h"
#include "db/parser.h"
#include "support_files.h"

namespace daybrim {
namespace {

using namespace std::string_literals;

struct read_case {
  const char* name;
  std::string content;
  date_record date;
  std::string expected_output;  // the entries as listed, LF line ends
  bool expected_matched;        // a dated line fell on the day
  int32_t expected_entries;     // dated lines, valid or faulty
  size_t expected_messages;
};

// Every case reads one small file; the entries handed on, the result and the
// number of user messages are checked together.
TEST(ReadEventFile, LineKindsAndFormats) {
  const std::vector<read_case> cases = {
      {"an entry and two continuation lines",
       "12/25: Christmas\n: second\n: third\n",
       {12, 25, 1994},
       "\t\t Christmas\n\t\t\t second\n\t\t\t third\n",
       true,
       1,
       0},
      {"continuation at the top and after another day's entry print nothing",
       ": orphan\n12/24: Eve\n: eve goes on\n",
       {12, 25, 1994},
       "",
       false,
       1,
       0},
      {"a comment between entry and continuation keeps the run",
       "12/25: X\n# a note\n: more\n",
       {12, 25, 1994},
       "\t\t X\n\t\t\t more\n",
       true,
       1,
       0},
      {"a skipped 2/29 between entry and continuation keeps the run",
       "3/1: a\n2/29: leap\n: cont\n",
       {3, 1, 1993},
       "\t\t a\n\t\t\t cont\n",
       true,
       1,
       0},
      {"a faulty line breaks the run",
       "12/25: X\n(: bad\n: more\n",
       {12, 25, 1994},
       "\t\t X\n",
       true,
       2,
       1},
      {"year, year 0 and BC year formats",
       "7/4/1992: A\n7/4/0: B\n7/4/-44: C\n",
       {7, 4, 1994},
       "\tIn 1992,\t A\n\t\t B\n\tIn 44 BC,\t C\n",
       true,
       3,
       0},
      {"2/29 in a common year is skipped quietly and not counted",
       "2/29: Leap day\n",
       {3, 1, 1993},
       "",
       false,
       0,
       0},
      {"2/29 in a leap year prints",
       "2/29: Leap day\n",
       {2, 29, 1992},
       "\t\t Leap day\n",
       true,
       1,
       0},
      {"only comments", "# one\n# two\n", {1, 1, 1994}, "", false, 0, 0},
      {"valid and faulty dated lines are counted",
       "1/1: a\n: c1\n(: bad\n: c2\n# x\n5/5: b\n",
       {6, 1, 1994},
       "",
       false,
       3,
       1},
      {"matching entries are handed on and every dated line counted",
       "1/1: a\n: c1\n5/5: b\n",
       {1, 1, 1994},
       "\t\t a\n\t\t\t c1\n",
       true,
       2,
       0},
      {"a last line without LF prints without a line end",
       "12/24: x\n12/25: last",
       {12, 25, 1994},
       "\t\t last",
       true,
       2,
       0},
      {"only the first colon separates", "1/1: a: b\n", {1, 1, 1994}, "\t\t a: b\n", true, 1, 0},
      {"CR LF line ends read as LF",
       "12/25: X\r\n: y\r\n",
       {12, 25, 1994},
       "\t\t X\n\t\t\t y\n",
       true,
       1,
       0},
      {"Ctrl-Z ends a plain file",
       "12/25: X\n\x1a"
       "12/25: Y\n",
       {12, 25, 1994},
       "\t\t X\n",
       true,
       1,
       0},
      {"a Hebrew date shows its Hebrew year",
       "H7/1/5755: New Year\n",
       {9, 6, 1994},
       "\tIn 5755,\t New Year\n",
       true,
       1,
       0},
      {"a line without a colon holding a date prints an empty text",
       "12/25\n",
       {12, 25, 1994},
       "\t\t",
       true,
       1,
       2},
      {"a blank line is faulty and breaks the run",
       "12/25: X\n\n: more\n",
       {12, 25, 1994},
       "\t\t X\n",
       true,
       2,
       2},
      // The reader remembers how a date that fell on another day was spelt;
      // the same spelling with a year must not carry that over where the
      // year decides (February 29), nor where the day is the report date.
      {"a date's spelling met again, with and without a year",
       "2/29: leap day without a year\n2/29: again without a year\n"
       "2/29/1900: a common year's\n"
       "2/29/2000: a leap year's\n2/28: the day before, no year\n"
       "2/28/1900: the day before, a year\n3/1/1900: printed, with its year\n"
       "3/1: printed without a year\n",
       {3, 1, 1992},
       "\tIn 1900,\t printed, with its year\n\t\t printed without a year\n",
       true,
       7,
       0},
      {"an empty file", "", {12, 25, 1994}, "", false, 0, 0},
      {"a file shorter than the signature", "#\n", {12, 25, 1994}, "", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    temp_dir dir;
    std::string path = dir.write("events.dec", c.content);
    reader_run run = read_file(path, c.date);
    EXPECT_EQ(run.output, c.expected_output);
    EXPECT_EQ(run.matched_any, c.expected_matched);
    EXPECT_EQ(run.entries, c.expected_entries);
    EXPECT_EQ(run.messages.size(), c.expected_messages);
  }
}

// The log's position names the line being read, and it stays after the file
// is done, so that a later message still names the last line read; the next
// file starts its lines again from 1.
TEST(ReadEventFile, TheLogNamesTheLineAndKeepsItAfterTheFile) {
  temp_dir dir;
  std::string faulty = dir.write("events.oth", "1/1: a\n# x\n(: bad\n: c\n");
  std::string clean = dir.write("religion", "1/1: a\n");
  diagnostics_log log;
  date_parser parser(testing::base_on(fixed_from_gregorian_counting_on({1, 1, 1994})), log);

  read_event_file(faulty.c_str(), parser, entry_handler{});
  ASSERT_EQ(log.all().size(), 1u);
  EXPECT_EQ(log.all()[0].caption, "Error on line 3 of " + faulty);
  EXPECT_EQ(log.all()[0].file, faulty);
  EXPECT_EQ(log.all()[0].line, 3u);
  log.error("after the file");
  EXPECT_EQ(log.all().back().caption, "Error on line 4 of " + faulty);  // kept after the file
  EXPECT_EQ(log.all().back().file, faulty);

  read_event_file(clean.c_str(), parser, entry_handler{});
  log.error("after the next file");
  EXPECT_EQ(log.all().back().caption, "Error on line 1 of " + clean);  // started again
  EXPECT_EQ(log.all().back().file, clean);
  EXPECT_EQ(log.count(), 3);
}

// Lines whose expression or text part is longer than a fixed 82-byte area
// would hold are read whole: nothing is cut, nothing written past a buffer.
TEST(ReadEventFile, LongExpressionAndTextPartsAreReadWhole) {
  temp_dir dir;
  const std::string long_text(110, 'x');
  const std::string padded_expression = "12/25" + std::string(100, ' ');
  std::string path = dir.write("events.dec", padded_expression + ": padded\n12/25:" + long_text +
                                                 "\n: " + std::string(120, 'c') + "\n");
  reader_run run = read_file(path, {12, 25, 1994});
  EXPECT_EQ(run.output,
            "\t\t padded\n\t\t" + long_text + "\n\t\t\t " + std::string(120, 'c') + "\n");
  EXPECT_TRUE(run.messages.empty());
}

TEST(ReadEventFile, NulBytesInAPlainFileBreakNothing) {
  temp_dir dir;
  const std::string content = "12/25: a\0hidden\n12/25: b\n\0\n12/25: c\0"s;
  std::string path = dir.write("events.dec", content);
  reader_run run = read_file(path, {12, 25, 1994});
  // The NUL ends its line's text; the line of a lone NUL reads as a blank
  // line (faulty, with its messages); the last line ends at its NUL.
  EXPECT_EQ(run.output, "\t\t a\n\t\t b\n\t\t c");
  EXPECT_TRUE(run.matched_any);
  EXPECT_FALSE(run.messages.empty());
}

TEST(ReadEventFile, AFileGoneSinceTheLookupIsReportedAndReadingGoesOn) {
  temp_dir dir;
  std::string gone = dir.path() + "/birthday.jan";
  std::string there = dir.write("events.jan", "1/1: still here\n");
  reader_run run = read_file(gone, {1, 1, 1994});
  EXPECT_FALSE(run.matched_any);
  EXPECT_EQ(run.entries, 0);  // counts as empty
  EXPECT_EQ(run.output, "");
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find(gone), std::string::npos) << run.messages[0];

  reader_run next = read_file(there, {1, 1, 1994});
  EXPECT_EQ(next.output, "\t\t still here\n");
  EXPECT_TRUE(next.messages.empty());
}

TEST(ReadEventFile, AnUnreadableFileIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read any file, so it cannot be made unreadable";
  temp_dir dir;
  std::string path = dir.write("religion", "1/1: secret\n");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  reader_run run = read_file(path, {1, 1, 1994});
  EXPECT_EQ(run.output, "");
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_NE(run.messages[0].find(path), std::string::npos);
}

}  // namespace
}  // namespace daybrim
