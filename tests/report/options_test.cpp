#include "report/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recording_port.h"

namespace daybrim {
namespace {

constexpr const char* kOptions = "bBd:D:eEm:M:pPrRtT";

struct scan_result {
  std::vector<int> letters;            // every return, the final -1 included
  std::vector<std::string> arguments;  // opt_argument after each letter that has one
  int final_index;
  int final_position;
};

scan_result scan_all(const std::vector<std::string>& words) {
  std::vector<const char*> argv{"kld"};
  for (const auto& w : words) argv.push_back(w.c_str());
  reset_option_scanner();
  scan_result r;
  for (int guard = 0; guard < 50; ++guard) {
    int16_t c = scan_option(static_cast<int>(argv.size()), argv.data(), kOptions);
    r.letters.push_back(c);
    if (c == OPTION_END) break;
    if (option_scanner().opt_argument != nullptr)
      r.arguments.push_back(option_scanner().opt_argument);
  }
  r.final_index = option_scanner().opt_index;
  r.final_position = option_scanner().opt_position;
  return r;
}

TEST(OptionScanner, Examples) {
  struct test_case {
    std::vector<std::string> words;
    std::vector<int> letters;
    std::vector<std::string> arguments;
    int final_index;
  };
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
    EXPECT_EQ(r.final_position, 1);
  }
}

TEST(OptionScanner, PositionInsideAWord) {
  std::vector<const char*> argv{"kld", "-be"};
  reset_option_scanner();
  EXPECT_EQ(scan_option(2, argv.data(), kOptions), 'b');
  EXPECT_EQ(option_scanner().opt_position, 2);
  EXPECT_EQ(option_scanner().opt_index, 1);
  EXPECT_EQ(scan_option(2, argv.data(), kOptions), 'e');
  EXPECT_EQ(option_scanner().opt_position, 1);
  EXPECT_EQ(option_scanner().opt_index, 2);
}

TEST(OptionScanner, MissingArgumentStopsAtArgc) {
  // The vector has no terminating null entry: nothing past argc is read.
  const char* argv[] = {"kld", "-b", "-d"};
  reset_option_scanner();
  EXPECT_EQ(scan_option(3, argv, kOptions), 'b');
  EXPECT_EQ(scan_option(3, argv, kOptions), '?');
  EXPECT_EQ(option_scanner().opt_index, 3);
  EXPECT_EQ(option_scanner().opt_position, 1);
  EXPECT_EQ(scan_option(3, argv, kOptions), -1);
}

TEST(OptionScanner, MessagesOnlyWhenReporting) {
  testing::recording_port port;
  std::vector<const char*> argv{"kld", "-x", "-d"};
  reset_option_scanner();
  EXPECT_EQ(scan_option(3, argv.data(), kOptions), '?');
  EXPECT_TRUE(port.shown.empty());

  reset_option_scanner();
  option_scanner().opt_report = true;
  EXPECT_EQ(scan_option(3, argv.data(), kOptions), '?');
  EXPECT_EQ(scan_option(3, argv.data(), kOptions), '?');
  ASSERT_EQ(port.shown.size(), 2u);
  EXPECT_EQ(port.shown[0].text, "unknown option:  x");
  EXPECT_EQ(port.shown[0].caption, "Error");
  EXPECT_EQ(port.shown[0].icon, message_icon::exclamation);
  EXPECT_EQ(port.shown[1].text, "this option requires an argument:  d");

  reset_option_scanner();
  EXPECT_FALSE(option_scanner().opt_report);
}

TEST(OptionScanner, ResetRestoresEveryValue) {
  std::vector<const char*> argv{"kld", "-bd1/1/1994"};
  reset_option_scanner();
  option_scanner().opt_report = true;
  scan_option(2, argv.data(), kOptions);
  scan_option(2, argv.data(), kOptions);
  ASSERT_NE(option_scanner().opt_argument, nullptr);
  reset_option_scanner();
  EXPECT_EQ(option_scanner().opt_index, 1);
  EXPECT_EQ(option_scanner().opt_position, 1);
  EXPECT_EQ(option_scanner().opt_argument, nullptr);
  EXPECT_FALSE(option_scanner().opt_report);
}

TEST(OptionScanner, WordLongerThanSixteenBitPositionStillEnds) {
  std::string word = "-" + std::string(40000, 'b');
  std::vector<const char*> argv{"kld", word.c_str()};
  reset_option_scanner();
  int count = 0;
  while (scan_option(2, argv.data(), kOptions) == 'b' && count < 100000) ++count;
  EXPECT_EQ(count, INT16_MAX);
  EXPECT_EQ(option_scanner().opt_index, 2);
}

}  // namespace
}  // namespace daybrim
