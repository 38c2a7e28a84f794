/*
 * Tests the option scanner by passing it word vectors with "kld" in slot zero and checking what it
 * returns at each step. The checks cover the letters returned, each option's argument, and where
 * opt_index and opt_position end up. Each test builds its own option_scanner, whose state starts
 * at index 1 and position 1. Letters come from one word or several, and words may start with '-'
 * or '/'. The tests also check that an optional diagnostics_log receives messages only when
 * opt_report is set.
 */
#include "report/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/diagnostics.h"

namespace daybrim {
namespace {

// Letters followed by ':' (d, D, m and M) take an argument, either the rest of the word or the
// next word.
constexpr const char* kOptions = "bBd:D:eEm:M:pPrRtT";

struct scan_result {
  std::vector<int> letters;            // every return, the final -1 included
  std::vector<std::string> arguments;  // opt_argument after each letter that has one
  // opt_index once the scan returned OPTION_END: the first word not used as an option or argument.
  int final_index;
  int final_position;
};

// Scans until OPTION_END, recording every return and every argument. The argv pointers come from
// the caller's strings, which outlive the scanner.
scan_result scan_all(const std::vector<std::string>& words) {
  std::vector<const char*> argv{"kld"};
  for (const auto& w : words) argv.push_back(w.c_str());
  option_scanner scanner;
  scan_result r;
  // Bounds the loop at 50 calls, so a scanner that never returns OPTION_END fails the test instead
  // of hanging it.
  for (int guard = 0; guard < 50; ++guard) {
    int16_t c = scanner.scan(static_cast<int>(argv.size()), argv.data(), kOptions);
    r.letters.push_back(c);
    if (c == OPTION_END) break;
    // The expected argument lists show opt_argument is null after a letter without an argument.
    // For example, "-bd 2/6/1994" records only the date.
    if (scanner.state.opt_argument != nullptr) r.arguments.push_back(scanner.state.opt_argument);
  }
  r.final_index = scanner.state.opt_index;
  r.final_position = scanner.state.opt_position;
  return r;
}

TEST(OptionScanner, Examples) {
  struct test_case {
    std::vector<std::string> words;
    std::vector<int> letters;
    std::vector<std::string> arguments;
    int final_index;
  };
  // Unknown letters, a missing argument and "--" all return '?'. Within "-bxe" the scan goes on to
  // 'e' after the unknown 'x'. A bare "-", a bare "/", an empty word or a non-option word ends the
  // scan without using that word, so index 1 for "foo -b".
  const std::vector<test_case> cases = {
      {{"-b", "-e"}, {'b', 'e', -1}, {}, 3},
      {{"-be"}, {'b', 'e', -1}, {}, 2},
      {{"/b"}, {'b', -1}, {}, 2},
      {{"-B", "/E"}, {'B', 'E', -1}, {}, 3},
      {{"-d", "2/6/1994"}, {'d', -1}, {"2/6/1994"}, 3},
      {{"-d2/6/1994"}, {'d', -1}, {"2/6/1994"}, 2},
      {{"-bd", "2/6/1994"}, {'b', 'd', -1}, {"2/6/1994"}, 3},
      {{"-d", "-b"}, {'d', -1}, {"-b"}, 3},
      {{"-d"}, {'?', -1}, {}, 2},
      {{"-x"}, {'?', -1}, {}, 2},
      {{"-bxe"}, {'b', '?', 'e', -1}, {}, 2},
      {{"--"}, {'?', -1}, {}, 2},
      {{"-:"}, {'?', -1}, {}, 2},
      {{"foo", "-b"}, {-1}, {}, 1},
      {{"-"}, {-1}, {}, 1},
      {{"/"}, {-1}, {}, 1},
      {{"-b", "extra", "-e"}, {'b', -1}, {}, 2},
      {{"-m", "all", "-t"}, {'m', 't', -1}, {"all"}, 4},
      {{"-b", ""}, {'b', -1}, {}, 2},
  };
  for (const auto& tc : cases) {
    std::string label;
    for (const auto& w : tc.words) label += "[" + w + "]";
    SCOPED_TRACE(label);
    scan_result r = scan_all(tc.words);
    EXPECT_EQ(r.letters, tc.letters);
    EXPECT_EQ(r.arguments, tc.arguments);
    EXPECT_EQ(r.final_index, tc.final_index);
    // After a full scan the position is back at the start of a word.
    EXPECT_EQ(r.final_position, 1);
  }
}

// Position 2 points at 'e' inside "-be" while the index stays on that word. Once 'e' is used, the
// scanner moves to the next word at position 1.
TEST(OptionScanner, PositionInsideAWord) {
  std::vector<const char*> argv{"kld", "-be"};
  option_scanner scanner;
  EXPECT_EQ(scanner.scan(2, argv.data(), kOptions), 'b');
  EXPECT_EQ(scanner.state.opt_position, 2);
  EXPECT_EQ(scanner.state.opt_index, 1);
  EXPECT_EQ(scanner.scan(2, argv.data(), kOptions), 'e');
  EXPECT_EQ(scanner.state.opt_position, 1);
  EXPECT_EQ(scanner.state.opt_index, 2);
}

// A trailing "-d" with no argument returns '?' and counts as used: index 3, the end of the vector.
TEST(OptionScanner, MissingArgumentStopsAtArgc) {
  // The vector has no terminating null entry: nothing past argc is read.
  const char* argv[] = {"kld", "-b", "-d"};
  option_scanner scanner;
  EXPECT_EQ(scanner.scan(3, argv, kOptions), 'b');
  EXPECT_EQ(scanner.scan(3, argv, kOptions), '?');
  EXPECT_EQ(scanner.state.opt_index, 3);
  EXPECT_EQ(scanner.state.opt_position, 1);
  EXPECT_EQ(scanner.scan(3, argv, kOptions), -1);
}

// The quiet scanner has a log, but opt_report is false, so the unknown 'x' leaves it empty.
TEST(OptionScanner, MessagesOnlyWhenReporting) {
  std::vector<const char*> argv{"kld", "-x", "-d"};
  diagnostics_log log;
  option_scanner quiet(&log);
  EXPECT_EQ(quiet.scan(3, argv.data(), kOptions), '?');
  EXPECT_TRUE(log.all().empty());

  option_scanner reporting(&log);
  reporting.state.opt_report = true;
  EXPECT_EQ(reporting.scan(3, argv.data(), kOptions), '?');
  EXPECT_EQ(reporting.scan(3, argv.data(), kOptions), '?');
  ASSERT_EQ(log.all().size(), 2u);
  EXPECT_EQ(log.all()[0].text, "unknown option:  x");
  EXPECT_EQ(log.all()[0].caption, "Error");
  EXPECT_EQ(log.all()[0].icon, diagnostic_icon::exclamation);
  EXPECT_EQ(log.all()[1].text, "this option requires an argument:  d");
  // The scanner's own messages are shown, not counted: the report counts
  // the faulty options once, after the scan.
  EXPECT_EQ(log.count(), 0);

  // Reporting without a log shows nothing and still scans.
  option_scanner no_log;
  // opt_report with no log only skips the message; the return value is unchanged.
  no_log.state.opt_report = true;
  EXPECT_EQ(no_log.scan(3, argv.data(), kOptions), '?');
}

// Each scan has a scanner of its own: a new one starts at the first word with
// every value at its start, however far another one went.
TEST(OptionScanner, EachScannerStartsAfresh) {
  // "-bd1/1/1994" takes two scans: 'b', then 'd' with the rest of the word as its argument.
  std::vector<const char*> argv{"kld", "-bd1/1/1994"};
  option_scanner first;
  first.state.opt_report = true;
  first.scan(2, argv.data(), kOptions);
  first.scan(2, argv.data(), kOptions);
  ASSERT_NE(first.state.opt_argument, nullptr);
  EXPECT_STREQ(first.state.opt_argument, "1/1/1994");

  option_scanner second;
  EXPECT_EQ(second.state.opt_index, 1);
  EXPECT_EQ(second.state.opt_position, 1);
  EXPECT_EQ(second.state.opt_argument, nullptr);
  EXPECT_FALSE(second.state.opt_report);
  // Interleaved with the first, the second still reads the vector from its
  // start.
  EXPECT_EQ(second.scan(2, argv.data(), kOptions), 'b');
  // The first scanner has used the single word, while the second, interleaved with it, is still on
  // that word.
  EXPECT_EQ(first.scan(2, argv.data(), kOptions), OPTION_END);
  EXPECT_EQ(second.scan(2, argv.data(), kOptions), 'd');
  EXPECT_STREQ(second.state.opt_argument, "1/1/1994");
}

// 40000 letters run past what a 16-bit position can hold. The test requires exactly INT16_MAX 'b'
// returns and then a move past the word (index 2), so the loop ends. The 100000 cap keeps a wrong
// scanner from looping forever.
TEST(OptionScanner, WordLongerThanSixteenBitPositionStillEnds) {
  std::string word = "-" + std::string(40000, 'b');
  std::vector<const char*> argv{"kld", word.c_str()};
  option_scanner scanner;
  int count = 0;
  while (scanner.scan(2, argv.data(), kOptions) == 'b' && count < 100000) ++count;
  EXPECT_EQ(count, INT16_MAX);
  EXPECT_EQ(scanner.state.opt_index, 2);
}

}  // namespace
}  // namespace daybrim
