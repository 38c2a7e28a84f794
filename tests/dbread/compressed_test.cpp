/*
 * Checks that a compressed event file gives the same report as its plain form. The same text is
 * written plain and through compress_simply in both of its modes, or packed by the kldpack tool
 * when it is built, and each form is read for one report date. The output, the match flag, the
 * entry count and the messages are then compared field by field. A seeded generator makes plain
 * files in many date forms, so that the comparisons cover lines that really print. The damage
 * cases check that a cut or short stream gives one message naming the file, keeps what was printed
 * before the damage, and leaves the next file unaffected.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support_files.h"

namespace daybrim {
namespace {

// "*" stands for the clock's day: December 25 in these tests.
constexpr date_record clock_day{12, 25, 1994};

// Returns the length of the plain file's report, so callers can make sure
// that the comparisons saw printed entries.
size_t expect_same_report(const std::string& plain, const std::string& compressed, date_record date) {
  // Both reads use the same report date and clock day, so a difference in any of the four fields
  // can only come from the file form.
  reader_run a = read_file(plain, date, clock_day);
  reader_run b = read_file(compressed, date, clock_day);
  EXPECT_EQ(a.output, b.output);
  EXPECT_EQ(a.matched_any, b.matched_any);
  EXPECT_EQ(a.entries, b.entries);
  EXPECT_EQ(a.messages, b.messages);
  // The kldpack test sums this length over all its runs and fails if it stays small, because equal
  // empty reports would prove nothing.
  return a.output.size();
}

TEST(CompressedEventFile, GivesTheSameReportAsItsPlainForm) {
  // The lines cover comments, continuation runs, a year and a BC year, a faulty line, a CR LF end,
  // the day-first form, an entry for another day and a last line without LF.
  const std::string content =
      "# comment line\n12/25: Christmas Day\n: second line\n# x\n: third line\n"
      "12/25/1990: a b c d\n(: faulty\n: after the faulty line\n12/25/-4: BC\n"
      "1/1: a: b\r\n25.12: day first\n12/24: not today\n: hidden\n12/25: last, no LF";
  temp_dir dir;
  std::string plain = dir.write("plain", content);
  std::string unpacked = dir.write("unpacked", compress_simply(content, false));
  std::string packed = dir.write("packed", compress_simply(content, true));
  expect_same_report(plain, unpacked, {12, 25, 1994});
  expect_same_report(plain, packed, {12, 25, 1994});
  // And the report is what the lines say, so the comparison is not vacuous.
  const reader_run run = read_file(packed, {12, 25, 1994});
  EXPECT_EQ(run.output,
            "\t\t Christmas Day\n\t\t\t second line\n\t\t\t third line\n\tIn 1990,\t a b c d\n"
            "\tIn 4 BC,\t BC\n\t\t day first\n\t\t last, no LF");
  // The eight dated lines are 12/25, 12/25/1990, the faulty "(" line, 12/25/-4, 1/1, 25.12, 12/24
  // and the last 12/25; comments and continuations are not counted.
  EXPECT_EQ(run.entries, 8);  // the faulty line among them
  ASSERT_EQ(run.messages.size(), 1u);
  EXPECT_EQ(run.messages[0].rfind("Error on line 7 | ", 0), 0u) << run.messages[0];
}

// Damaged data is reported once, naming the file and the reason; what was
// read before the damage stays printed and the next file reads normally.
TEST(CompressedEventFile, DamageIsReportedOnceAndReadingStops) {
  const std::string content = "12/25: first\n12/25: second\n";
  struct damage_case {
    const char* name;
    std::string bytes;
    std::string expected_output;
  };
  // The whole stream is built once, and the cut cases are taken as prefixes of it.
  const std::string whole = compress_simply(content, true);
  const std::vector<damage_case> cases = {
      {"stream shorter than its symbol count", compress_simply(content, true, 40),
       "\t\t first\n\t\t second\n"},
      {"stream cut in its second line", whole.substr(0, whole.size() - 5), "\t\t first\n"},
      {"header cut short", whole.substr(0, 300), ""},
  };
  temp_dir dir;
  std::string good = dir.write("good", compress_simply("12/25: good\n", true));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.write("damaged", c.bytes);
    reader_run damaged = read_file(path, {12, 25, 1994});
    // Only a prefix is compared: entries read before the damage must survive, and any text after
    // them is left open.
    EXPECT_EQ(damaged.output.substr(0, c.expected_output.size()), c.expected_output);
    ASSERT_EQ(damaged.messages.size(), 1u);
    EXPECT_NE(damaged.messages[0].find(path), std::string::npos) << damaged.messages[0];
    // Reading a good file after each damaged one checks that no state from the damaged read
    // carries over to the next file.
    EXPECT_EQ(read_file(good, {12, 25, 1994}).output, "\t\t good\n");
  }
}

// Generated plain event files with every form of the date language, packed
// by kldpack, must give the same report as the plain file, for several
// report dates.
class generator {
 public:
  explicit generator(uint32_t seed) : random_(seed) {}

  std::string file(const std::vector<date_record>& dates) {
    std::string out;
    int lines = pick(5, 60);
    bool crlf = pick(0, 1) == 1;
    for (int i = 0; i < lines; ++i) {
      out += line(dates);
      // After the last line, pick(0, 2) != 0 adds a line end two times in three, so files both
      // with and without a final line end occur.
      if (i + 1 < lines || pick(0, 2) != 0) out += crlf ? "\r\n" : "\n";
    }
    return out;
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string n(int value) { return std::to_string(value); }

  std::string text() {
    static const char* const words[] = {"Town", "charter", "signed", "born", "a:b",  "River",
                                        "fair", "x",       "12/25",  "--",   "Saint"};
    // One text in six has no leading blank after the colon.
    std::string t = pick(0, 5) == 0 ? "" : " ";
    int count = pick(0, 8);
    for (int i = 0; i < count; ++i) t += std::string(i ? " " : "") + words[pick(0, 10)];
    return t;
  }

  std::string line(const std::vector<date_record>& dates) {
    // Half of the month/day pairs are a report date, so that lines match.
    date_record d = dates[static_cast<size_t>(pick(0, static_cast<int>(dates.size()) - 1))];
    int m = pick(0, 1) ? d.month : pick(1, 12);
    // Random days stop at 28, so they exist in every month; with each half picked from a report
    // date half the time, about a quarter of the pairs are a whole report date.
    int day = pick(0, 1) ? d.day : pick(1, 28);
    std::string expr;
    // Values 0 to 21 each pick one form, and only 22 falls to the default 2/29 form.
    switch (pick(0, 22)) {
      case 0:
        expr = n(m) + "/" + n(day);
        break;
      case 1:
        expr = n(m) + "/" + n(day) + "/" + n(pick(1, 2100));
        break;
      case 2:
        expr = n(m) + "/" + n(day) + "/-" + n(pick(1, 3000));
        break;
      case 3:
        expr = n(m) + "/" + n(day) + "/0";
        break;
      case 4:
        expr = n(day) + "." + n(m);
        break;
      case 5:
        expr = n(day) + "." + n(m) + "." + n(pick(1, 2000));
        break;
      case 6:
        expr = n(day) + "." + n(m) + "/" + n(pick(1, 2000));
        break;
      case 7:
        expr = n(m);
        break;
      case 8:
        expr = "*";
        break;
      case 9:
        expr = "H" + n(pick(1, 13)) + "/" + n(pick(1, 30));
        break;
      case 10:
        expr = "h" + n(pick(1, 12)) + "/" + n(pick(1, 29)) + "/" + n(pick(5700, 5800));
        break;
      case 11:
        expr = "HF" + n(pick(1, 12)) + "/" + n(pick(1, 29));
        break;
      case 12:
        expr = "I" + n(pick(1, 12)) + "/" + n(pick(1, 29));
        break;
      case 13:
        expr = "J" + n(pick(1, 12)) + "/" + n(pick(1, 28));
        break;
      case 14:
        expr = "E";
        break;
      case 15:
        expr = std::string("E") + (pick(0, 1) ? "+" : "-") + n(pick(1, 60));
        break;
      case 16:
        expr = std::string(1, "UMTWRFS"[pick(0, 6)]) + "(" + n(m) + "/" + n(day) + ")";
        break;
      case 17:
        expr = n(m) + "/" + n(day) + (pick(0, 1) ? "+" : "-") + n(pick(1, 9));
        break;
      case 18:
        // Both forms step across the year boundary from a fixed day.
        expr = pick(0, 1) ? "12/31+1" : "1/1-1";
        break;
      case 19:
        expr = "# comment " + text();
        break;
      case 20:
        expr = pick(0, 1) ? "" : "   ";
        break;
      case 21:
        expr = " " + n(m) + " / " + n(day) + " ";
        break;
      default:
        expr = "2/29";
        break;
    }
    // The colon is always added, even after a comment or blank expression, so those lines still
    // have a text part.
    return expr + ":" + text();
  }

  std::mt19937 random_;
};

TEST(CompressedEventFile, KldpackOutputReadsLikeThePlainFile) {
  const std::string kldpack = KLDPACK_BINARY;
  struct stat info;
  if (stat(kldpack.c_str(), &info) != 0) {
    GTEST_SKIP() << "kldpack is not built (" << kldpack << "): nothing to compare against";
  }
  const std::vector<date_record> dates = {{12, 25, 1994}, {4, 3, 1994},   {2, 29, 1992},
                                          {1, 1, 1995},   {12, 31, 1994}, {9, 6, 1994}};
  temp_dir dir;
  size_t printed = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    generator gen(seed);
    std::string plain = dir.write("plain." + std::to_string(seed), gen.file(dates));
    std::string packed = plain + ".kz";
    // std::system returns 0 only when the command ran and exited with status 0.
    std::string command = "'" + kldpack + "' '" + plain + "' -o '" + packed + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const date_record& date : dates) {
      SCOPED_TRACE(std::to_string(date.month) + "/" + std::to_string(date.day) + "/" +
                   std::to_string(date.year));
      printed += expect_same_report(plain, packed, date);
    }
  }
  // 40 seeds times 6 dates give 240 comparisons, and their plain outputs must come to more than
  // 1000 bytes in total.
  EXPECT_GT(printed, 1000u) << "the generated files should match the report dates often";
}

}  // namespace
}  // namespace daybrim
