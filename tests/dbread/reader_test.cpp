#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "db/dbread.h"
#include "report/errors.h"
#include "report/kld.h"
#include "report/wo_util.h"
#include "support/recording_port.h"
#include "support_files.h"

namespace daybrim {
namespace {

using testing::recording_port;
using namespace std::string_literals;

struct read_case {
  const char* name;
  std::string content;
  date_record date;
  bool test_mode;
  std::string expected_output;  // LF line ends
  int expected_result;
  size_t expected_messages;
};

// Every case reads one small file; the output, the return value and the
// number of user messages are checked together.
TEST(ReadEventFile, LineKindsAndFormats) {
  const std::vector<read_case> cases = {
      {"an entry and two continuation lines",
       "12/25: Christmas\n: second\n: third\n",
       {12, 25, 1994},
       false,
       "\t\t Christmas\n\t\t\t second\n\t\t\t third\n",
       0,
       0},
      {"continuation at the top and after another day's entry print nothing",
       ": orphan\n12/24: Eve\n: eve goes on\n",
       {12, 25, 1994},
       false,
       "",
       1,
       0},
      {"a comment between entry and continuation keeps the run",
       "12/25: X\n# a note\n: more\n",
       {12, 25, 1994},
       false,
       "\t\t X\n\t\t\t more\n",
       0,
       0},
      {"a skipped 2/29 between entry and continuation keeps the run",
       "3/1: a\n2/29: leap\n: cont\n",
       {3, 1, 1993},
       false,
       "\t\t a\n\t\t\t cont\n",
       0,
       0},
      {"a faulty line breaks the run",
       "12/25: X\n(: bad\n: more\n",
       {12, 25, 1994},
       false,
       "\t\t X\n",
       0,
       1},
      {"year, year 0 and BC year formats",
       "7/4/1992: A\n7/4/0: B\n7/4/-44: C\n",
       {7, 4, 1994},
       false,
       "\tIn 1992,\t A\n\t\t B\n\tIn 44 BC,\t C\n",
       0,
       0},
      {"2/29 in a common year is skipped quietly",
       "2/29: Leap day\n",
       {3, 1, 1993},
       false,
       "",
       1,
       0},
      {"2/29 in a leap year prints",
       "2/29: Leap day\n",
       {2, 29, 1992},
       false,
       "\t\t Leap day\n",
       0,
       0},
      {"only comments: normal mode", "# one\n# two\n", {1, 1, 1994}, false, "", 1, 0},
      {"only comments: test mode", "# one\n# two\n", {1, 1, 1994}, true, "", 0, 0},
      {"test mode counts valid and faulty dated lines",
       "1/1: a\n: c1\n(: bad\n: c2\n# x\n5/5: b\n",
       {6, 1, 1994},
       true,
       "",
       3,
       1},
      {"test mode prints matching entries as well",
       "1/1: a\n: c1\n5/5: b\n",
       {1, 1, 1994},
       true,
       "\t\t a\n\t\t\t c1\n",
       2,
       0},
      {"a last line without LF prints without a line end",
       "12/24: x\n12/25: last",
       {12, 25, 1994},
       false,
       "\t\t last",
       0,
       0},
      {"only the first colon separates", "1/1: a: b\n", {1, 1, 1994}, false, "\t\t a: b\n", 0, 0},
      {"CR LF line ends read as LF",
       "12/25: X\r\n: y\r\n",
       {12, 25, 1994},
       false,
       "\t\t X\n\t\t\t y\n",
       0,
       0},
      {"Ctrl-Z ends a plain file",
       "12/25: X\n\x1a"
       "12/25: Y\n",
       {12, 25, 1994},
       false,
       "\t\t X\n",
       0,
       0},
      {"a Hebrew date shows its Hebrew year",
       "H7/1/5755: New Year\n",
       {9, 6, 1994},
       false,
       "\tIn 5755,\t New Year\n",
       0,
       0},
      {"a line without a colon holding a date prints an empty text",
       "12/25\n",
       {12, 25, 1994},
       false,
       "\t\t",
       0,
       2},
      {"a blank line is faulty and breaks the run",
       "12/25: X\n\n: more\n",
       {12, 25, 1994},
       false,
       "\t\t X\n",
       0,
       2},
      {"an empty file", "", {12, 25, 1994}, false, "", 1, 0},
      {"a file shorter than the signature", "#\n", {12, 25, 1994}, true, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    temp_dir dir;
    std::string path = dir.write("events.dec", c.content);
    recording_port port;
    reader_run run = read_file(path, c.date, c.test_mode);
    EXPECT_EQ(run.output, c.expected_output);
    EXPECT_EQ(run.result, c.expected_result);
    EXPECT_EQ(port.shown.size(), c.expected_messages);
  }
}

TEST(ReadEventFile, LineCounterNamesTheLineAndOutlivesTheFile) {
  temp_dir dir;
  std::string faulty = dir.write("events.oth", "1/1: a\n# x\n(: bad\n: c\n");
  std::string clean = dir.write("religion", "1/1: a\n");
  recording_port port;
  read_file(faulty, {1, 1, 1994}, false);
  ASSERT_EQ(port.shown.size(), 1u);
  EXPECT_EQ(port.shown[0].caption, "Error on line 3");
  EXPECT_EQ(event_line_counter(), 4u);  // kept after the file is closed
  read_file(clean, {1, 1, 1994}, false);
  EXPECT_EQ(event_line_counter(), 1u);  // started again with the next file
}

// Lines whose expression or text part is longer than a fixed 82-byte area
// would hold are read whole: nothing is cut, nothing written past a buffer.
TEST(ReadEventFile, LongExpressionAndTextPartsAreReadWhole) {
  temp_dir dir;
  const std::string long_text(110, 'x');
  const std::string padded_expression = "12/25" + std::string(100, ' ');
  std::string path = dir.write("events.dec", padded_expression + ": padded\n12/25:" + long_text +
                                                 "\n: " + std::string(120, 'c') + "\n");
  recording_port port;
  reader_run run = read_file(path, {12, 25, 1994}, false);
  EXPECT_EQ(run.output,
            "\t\t padded\n\t\t" + long_text + "\n\t\t\t " + std::string(120, 'c') + "\n");
  EXPECT_TRUE(port.shown.empty());
}

TEST(ReadEventFile, NulBytesInAPlainFileBreakNothing) {
  temp_dir dir;
  const std::string content = "12/25: a\0hidden\n12/25: b\n\0\n12/25: c\0"s;
  std::string path = dir.write("events.dec", content);
  recording_port port;
  reader_run run = read_file(path, {12, 25, 1994}, false);
  // The NUL ends its line's text; the line of a lone NUL reads as a blank
  // line (faulty, with its messages); the last line ends at its NUL.
  EXPECT_EQ(run.output, "\t\t a\n\t\t b\n\t\t c");
  EXPECT_EQ(run.result, 0);
  EXPECT_FALSE(port.shown.empty());
}

TEST(ReadEventFile, AFileGoneSinceTheLookupIsReportedAndReadingGoesOn) {
  temp_dir dir;
  std::string gone = dir.path() + "/birthday.jan";
  std::string there = dir.write("events.jan", "1/1: still here\n");
  recording_port port;
  reader_run run = read_file(gone, {1, 1, 1994}, false);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.output, "");
  ASSERT_EQ(port.shown.size(), 1u);
  EXPECT_NE(port.shown[0].text.find(gone), std::string::npos) << port.shown[0].text;
  EXPECT_EQ(read_file(gone, {1, 1, 1994}, true).result, 0);  // test mode: no entries

  reader_run next = read_file(there, {1, 1, 1994}, false);
  EXPECT_EQ(next.output, "\t\t still here\n");
}

TEST(ReadEventFile, AnUnreadableFileIsReported) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read any file, so it cannot be made unreadable";
  temp_dir dir;
  std::string path = dir.write("religion", "1/1: secret\n");
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  recording_port port;
  reader_run run = read_file(path, {1, 1, 1994}, false);
  EXPECT_EQ(run.output, "");
  ASSERT_EQ(port.shown.size(), 1u);
  EXPECT_NE(port.shown[0].text.find(path), std::string::npos);
}

}  // namespace
}  // namespace daybrim
