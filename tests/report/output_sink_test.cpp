/*
 * Tests output_sink, which formats messages into one growing character block and stores each LF as
 * CR LF. A new block is 128 bytes and grows in whole steps of OUTPUT_STEP. free_bytes always
 * equals block size minus stored text length. take_block hands the block to the caller and leaves
 * the sink empty, and the next print starts a new block. text() gives the LF form, and with_crlf
 * turns it back into the stored form.
 */
#include "report/output_sink.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace daybrim {
namespace {

// The sink's stored text: the block up to its first NUL.
std::string block_text(const output_sink& out) {
  // A sink that has printed nothing has no block, so its text is empty.
  const auto& block = out.block();
  if (!block) return {};
  // strnlen stops at the block size, so a block with no NUL is not read past its end.
  return std::string(block->data(), strnlen(block->data(), block->size()));
}

TEST(OutputSink, GrowthAndCrLfFromAFreshBlock) {
  struct test_case {
    const char* name;
    std::vector<std::string> messages;
    std::string text;
    size_t block_size;
    size_t free_bytes;
  };
  const std::string fits(123, 'a');  // 123 + 5 = 128 = free bytes of a new block
  const std::string long_line(3000, 'x');
  const std::string many_lines(100, '\n');
  // 100 'a' leaves 28 free. The 30 'b' plus the 5-byte reserve need 35, so the block grows to 256
  // and 256 - 130 = 126 are free. The heading's 17 characters plus 3 CRs take 20 bytes, leaving
  // 108. 100 LFs become 200 bytes: under the 128 reserve check but over the block, so it still
  // grows to 256. 3000 bytes need 24 steps of 128, leaving 72 free.
  const std::vector<test_case> cases = {
      {"empty message still makes the block", {""}, "", 128, 128},
      {"length plus 5 equals free bytes: no growth", {fits}, fits, 128, 5},
      {"one byte longer: one step of growth", {fits + "b"}, fits + "b", 256, 132},
      {"heading with three line feeds",
       {"\nBorn today ...\n\n"},
       "\r\nBorn today ...\r\n\r\n",
       128,
       108},
      {"a CR already before a LF gets a second one", {"a\r\n"}, "a\r\r\n", 128, 124},
      {"growth when the next message does not fit",
       {std::string(100, 'a'), std::string(30, 'b')},
       std::string(100, 'a') + std::string(30, 'b'),
       256,
       126},
      {"a message past the 1024-byte work area is kept whole", {long_line}, long_line, 3072, 72},
      {"more line feeds than the reserve covers",
       {many_lines},
       [] {
         std::string s;
         for (int i = 0; i < 100; ++i) s += "\r\n";
         return s;
       }(),
       256,
       56},
  };
  // Each case gets a new sink, so sizes start from no block.
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    output_sink out;
    for (const auto& m : tc.messages) out.print("%s", m.c_str());
    ASSERT_TRUE(out.block().has_value());
    EXPECT_EQ(block_text(out), tc.text);
    EXPECT_EQ(out.block_size(), tc.block_size);
    EXPECT_EQ(out.block()->size(), tc.block_size);
    EXPECT_EQ(out.free_bytes(), tc.free_bytes);
    // The invariant: size minus text length is the free space.
    EXPECT_EQ(out.block_size() - block_text(out).size(), out.free_bytes());
  }
}

// The extra byte beyond the line's length is the CR stored before its LF.
TEST(OutputSink, FirstCalendarLineLeavesTheFirstBlock) {
  output_sink out;
  out.print("Gregorian:\t%s, %s %d, %d (day %ld, %ld remaining)\n", "Saturday", "January", 1, 1994,
            1L, 364L);
  const std::string line = "Gregorian:\tSaturday, January 1, 1994 (day 1, 364 remaining)\n";
  EXPECT_EQ(out.block_size(), 128u);
  EXPECT_EQ(out.free_bytes(), 128 - line.size() - 1);
}

// After take_block the sink has no block and both counters are 0, and a second take returns
// nothing. The next print opens a new 128-byte block, and "second\r\n" leaves 120 free.
TEST(OutputSink, TakingTheBlockStartsANewOne) {
  output_sink out;
  EXPECT_FALSE(out.block().has_value());
  EXPECT_EQ(out.text(), "");
  out.print("first %d\n", 1);
  out.print("%s", std::string(200, 'z').c_str());
  auto taken = out.take_block();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(std::string(taken->data()), "first 1\r\n" + std::string(200, 'z'));
  EXPECT_FALSE(out.block().has_value());
  EXPECT_EQ(out.block_size(), 0u);
  EXPECT_EQ(out.free_bytes(), 0u);
  EXPECT_FALSE(out.take_block().has_value());

  out.print("second\n");
  EXPECT_EQ(block_text(out), "second\r\n");
  EXPECT_EQ(out.block_size(), 128u);
  EXPECT_EQ(out.free_bytes(), 128u - 8u);
}

// Two reports side by side: each sink holds its own text alone.
TEST(OutputSink, SinksAreIndependent) {
  output_sink first;
  output_sink second;
  first.print("one\n");
  second.print("%s", std::string(300, 'y').c_str());
  first.print("two\n");
  EXPECT_EQ(first.text(), "one\ntwo\n");
  EXPECT_EQ(first.block_size(), 128u);
  EXPECT_EQ(second.text(), std::string(300, 'y'));
  EXPECT_EQ(second.block_size(), 384u);
}

// write stores its text unformatted, so "100%" stays. "a\r\n" is stored as "a\r\r\n", and text()
// shows it as "a\r\n", so with_crlf of the text matches the block.
TEST(OutputSink, TextHasLfLineEndsAndWithCrLfRestoresThem) {
  output_sink out;
  out.print("Gregorian:\tline\n");
  out.write("\tIn 1994,\t100% entry\n");  // written as it stands: no formatting
  out.print("a\r\nb");                    // a CR before a LF of its own stays
  EXPECT_EQ(out.text(), "Gregorian:\tline\n\tIn 1994,\t100% entry\na\r\nb");
  EXPECT_EQ(with_crlf(out.text()), block_text(out));
  EXPECT_EQ(with_crlf(""), "");
  EXPECT_EQ(with_crlf("\n\n"), "\r\n\r\n");
}

// 3000 lines of about 30 bytes exceed 65535, which checks that the counters are wide enough.
TEST(OutputSink, ManyMessagesKeepTheCounters) {
  output_sink out;
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    out.print("\t\tline %d of a long report\n", i);
    expected += "\t\tline " + std::to_string(i) + " of a long report\r\n";
  }
  EXPECT_EQ(block_text(out), expected);
  EXPECT_GT(out.block_size(), 65535u);  // no 64 KB ceiling
  EXPECT_EQ(out.block_size() % OUTPUT_STEP, 0u);
  EXPECT_EQ(out.block_size() - expected.size(), out.free_bytes());
  EXPECT_GT(out.free_bytes(), 0u);
}

}  // namespace
}  // namespace daybrim
