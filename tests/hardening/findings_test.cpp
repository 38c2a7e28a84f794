// Regression tests for faults that bad input found, each built from the
// input that showed it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/compressed_writer.h"
#include "hardening/hardening_support.h"
#include "platform/messages.h"
#include "report/output_sink.h"

namespace daybrim::hardening {
namespace {

// A console message quoting an event line used to reach the terminal raw: an
// empty line's LF broke the message in two, and an escape byte from a file
// could drive the terminal. Every such byte is now shown as an escape, while
// printable text, UTF-8 included, stays as it is.
TEST(ConsoleMessages, BytesOutsidePrintableTextAreEscapedOnOneLine) {
  struct message_case {
    std::string text;
    std::string shown;
  };
  const message_case cases[] = {
      {"Unknown character = '\n'; parsing '\n'", "Unknown character = '\\n'; parsing '\\n'"},
      {"tab\there, CR\r", "tab\\there, CR\\r"},
      {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
      {"NUL\x01 DEL\x7f", "NUL\\x01 DEL\\x7f"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x95", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8c\x95"},
      {"C1 \xc2\x9b"
       "31m",
       "C1 \\xc2\\x9b"
       "31m"},                                            // U+009B, a control
      {"lone \xff \x9b \xc3", "lone \\xff \\x9b \\xc3"},  // no UTF-8 at all
      {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
  };
  console_message_port port("kld");
  for (const message_case& c : cases) {
    SCOPED_TRACE(c.shown);
    ::testing::internal::CaptureStderr();
    port.show_message(c.text, "Error on line 3", message_icon::exclamation);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "kld: Error on line 3: " + c.shown + "\n");
  }
}

// The output sink looked for the end of its text from the block's start at
// every message, so a report of a million lines took minutes. Appending now
// costs the message alone.
TEST(OutputSink, ReportOfManyLinesIsWrittenInLinearTime) {
  output_sink out;
  for (int i = 0; i < 500000; ++i) out.print("\t\t\t%s", "x\n");
  auto block = out.take_block();
  ASSERT_TRUE(block.has_value());
  const std::string text(block->data());
  EXPECT_EQ(text.size(), 500000u * 6);
  EXPECT_EQ(text.substr(0, 12), "\t\t\tx\r\n\t\t\tx\r\n");
}

// The option scanner counts words in 16 bits. A vector of more than 65535
// words wrapped the count round to 0, and the driver reported the program
// name itself as "Extra input on command line: 'kld'" (or took it as the -d
// date). The options now end at word 65535, which is reported as extra input.
TEST_F(BadInput, MoreWordsThanTheScannerCanCount) {
  struct words_case {
    const char* name;
    std::vector<std::string> words;  // after "kld", at index 1 on
    std::vector<std::string> messages;
  };
  std::vector<std::string> all_b(70000, "-b");
  std::vector<std::string> date_at_end(65533, "-b");
  date_at_end.push_back("-d");        // index 65534
  date_at_end.push_back("3/1/1992");  // index 65535, which the scanner cannot reach
  const words_case cases[] = {
      {"seventy thousand -b", all_b, {"Extra input on command line: '-b'"}},
      {"-d at the last index",
       date_at_end,
       {"Extra input on command line: '3/1/1992'", "in argument list, see above ..."}},
  };
  for (const words_case& c : cases) {
    SCOPED_TRACE(c.name);
    report_result out = report(c.words);
    EXPECT_EQ(out.error_count, static_cast<int>(c.messages.size()));
    EXPECT_EQ(testing::texts(out), c.messages);
    // The clock's date, and only the calendar lines.
    EXPECT_EQ(out.text.rfind("Gregorian:\tSaturday, February 29, 1992", 0), 0u);
    EXPECT_EQ(out.text.find("Born today"), std::string::npos);
  }
}

// A compressed file whose header claims more symbols than its stream holds
// used to read the zero bits that pad its last byte as more text. Here the
// line end is the most frequent symbol, so its code is the all-zero one and
// the padding came out as blank lines, each a faulty line with two messages,
// until the tenth error ended the report. The stream now ends at its last
// byte: the entry prints, and the damage is reported once.
TEST_F(BadInput, CompressedFileWithAWrongSymbolCountEndsAtItsLastByte) {
  std::vector<std::string> lines{"1/1: one\n"};
  for (int i = 1; i <= 8; ++i) lines.push_back("#\n");
  std::vector<unsigned char> image = pack_lines(lines);
  ASSERT_GT(image.size(), static_cast<size_t>(COMPRESSED_HEADER_SIZE));
  ASSERT_EQ(image[10 + 2 * '\n'] | image[11 + 2 * '\n'], 0) << "the line end's code is all zeros";
  for (int i = 6; i < 10; ++i) image[i] = 0xFF;  // the symbol count
  const std::string path = write_file("religion", std::string(image.begin(), image.end()));

  report_result out = report({"-r", "-d", "1/1/1994"});
  EXPECT_FALSE(out.abandoned);
  EXPECT_EQ(out.error_count, 1);
  EXPECT_EQ(testing::texts(out),
            std::vector<std::string>{"Event file '" + path +
                                     "': damaged compressed data: stream ends before its "
                                     "symbol count"});
  EXPECT_NE(out.text.find("\nReligious events today ...\n\n\t\t one\n\n"), std::string::npos)
      << out.text;
}

}  // namespace
}  // namespace daybrim::hardening
