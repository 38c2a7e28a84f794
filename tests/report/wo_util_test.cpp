/*
 * Runs the same growth and CR LF checks as the output_sink tests, here through a single shared
 * sink. The tests reach it with sink(), write to it with wo_printf and empty it with
 * take_output_block. Because every test uses the same sink, the fixture takes the block before and
 * after each test. Each table case also takes it first, so counts begin from no block. The
 * expected sizes match the other sink: a 128-byte first block, growth by OUTPUT_STEP, and free
 * bytes equal to size minus text length.
 */
#include "report/wo_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace daybrim {
namespace {

// The sink's text: the block up to its first NUL.
std::string block_text() {
  // Reads the shared sink, so it shows whatever the last wo_printf calls left.
  const auto& block = sink().output_block;
  if (!block) return {};
  return std::string(block->data(), strnlen(block->data(), block->size()));
}

class OutputSink : public ::testing::Test {
 protected:
  // Taking the block in both SetUp and TearDown keeps one test's text out of the next.
  void SetUp() override { take_output_block(); }
  void TearDown() override { take_output_block(); }
};

TEST_F(OutputSink, GrowthAndCrLfFromAFreshBlock) {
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
  // Growth happens when the text would not fit after CR LF expansion. For example, 124 bytes
  // against 128 free grows the block to 256 and leaves 132 free.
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
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    // Without this take, a case would add to the previous case's block and its sizes would be
    // wrong.
    take_output_block();
    for (const auto& m : tc.messages) wo_printf("%s", m.c_str());
    ASSERT_TRUE(sink().output_block.has_value());
    EXPECT_EQ(block_text(), tc.text);
    EXPECT_EQ(sink().block_size, tc.block_size);
    EXPECT_EQ(sink().output_block->size(), tc.block_size);
    EXPECT_EQ(sink().free_bytes, tc.free_bytes);
    // The invariant: size minus text length is the free space.
    EXPECT_EQ(sink().block_size - block_text().size(), sink().free_bytes);
  }
}

TEST_F(OutputSink, FirstCalendarLineLeavesTheFirstBlock) {
  wo_printf("Gregorian:\t%s, %s %d, %d (day %ld, %ld remaining)\n", "Saturday", "January", 1, 1994,
            1L, 364L);
  const std::string line = "Gregorian:\tSaturday, January 1, 1994 (day 1, 364 remaining)\n";
  EXPECT_EQ(sink().block_size, 128u);
  // The one byte beyond the line is the CR stored before its LF.
  EXPECT_EQ(sink().free_bytes, 128 - line.size() - 1);
}

TEST_F(OutputSink, TakingTheBlockStartsANewOne) {
  wo_printf("first %d\n", 1);
  wo_printf("%s", std::string(200, 'z').c_str());
  auto taken = take_output_block();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(std::string(taken->data()), "first 1\r\n" + std::string(200, 'z'));
  EXPECT_FALSE(sink().output_block.has_value());
  // After a take the shared sink holds nothing, so a second take finds nothing.
  EXPECT_FALSE(take_output_block().has_value());

  wo_printf("second\n");
  EXPECT_EQ(block_text(), "second\r\n");
  EXPECT_EQ(sink().block_size, 128u);
  EXPECT_EQ(sink().free_bytes, 128u - 8u);
}

TEST_F(OutputSink, ManyMessagesKeepTheCounters) {
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    wo_printf("\t\tline %d of a long report\n", i);
    expected += "\t\tline " + std::to_string(i) + " of a long report\r\n";
  }
  EXPECT_EQ(block_text(), expected);
  // 3000 lines pass 65535 bytes, so the sizes cannot be 16-bit.
  EXPECT_GT(sink().block_size, 65535u);  // no 64 KB ceiling
  EXPECT_EQ(sink().block_size % OUTPUT_STEP, 0u);
  EXPECT_EQ(sink().block_size - expected.size(), sink().free_bytes);
  EXPECT_GT(sink().free_bytes, 0u);
}

}  // namespace
}  // namespace daybrim
