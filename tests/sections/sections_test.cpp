/*
 * Runs the kld program end to end. Each test writes event files into a scratch folder and runs kld
 * there through run_kld. It then compares kld's output, error text and exit status with fixed
 * text. The section tests first cut off the four calendar lines and replace the full-moon line by
 * a marker, so their tables never depend on the minute of the phase. The other tests check that
 * files are found through KLDDIR and that the census counts entries per file and in totals. One
 * census test goes through testing::run_kld from report_runner rather than the binary.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "sections_support.h"
#include "support/report_runner.h"

namespace daybrim {
namespace {

// The report without its four calendar lines, or the whole output when it
// does not start with them.
std::string after_calendar_lines(const std::string& report) {
  // rfind from position 0 can only match at the start, so this is a prefix test. Output without
  // the calendar lines comes back whole, behind a marker, so a failed comparison shows plainly
  // what kld printed instead.
  if (report.rfind("Gregorian:", 0) != 0) return "<no calendar lines>\n" + report;
  size_t pos = 0;
  // Leaves pos just past the fourth newline. For example, "Gregorian:..\nA\nB\nC\nrest" yields
  // "rest". If a newline is missing, pos becomes npos and the loop stops early.
  for (int i = 0; i < 4 && pos != std::string::npos; ++i) {
    pos = report.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  // A report of fewer than four lines is returned unchanged, so the comparison fails against the
  // whole text.
  return pos == std::string::npos ? report : report.substr(pos);
}

// Replaces the moon-phase line of the full moon by "@MOON\n", so the tables
// can say where it stands without fixing the minute of the phase.
std::string mark_moon_line(std::string text) {
  // Only the first full-moon line is replaced. It is matched by its two leading tabs and the
  // opening parenthesis of the phase time.
  size_t start = text.find("\t\tFull Moon (");
  if (start == std::string::npos) return text;
  size_t end = text.find('\n', start);
  // The +1 takes the line's own newline into the replaced span, and "@MOON\n" puts one back.
  return text.replace(start, end - start + 1, "@MOON\n");
}

// The value given to kld's -d option. Every case in the table runs on this one day.
constexpr const char* FULL_MOON_DAY = "-d 3/27/1994";  // a full moon, no equinox

// One table row: a name for the trace, the files to write (file name to content), kld's arguments,
// and the output expected after the calendar lines.
struct section_case {
  const char* name;
  std::map<std::string, std::string> files;
  std::string args;
  std::string expected;  // after the calendar lines; ends with the closing empty line
};

TEST(EventSections, WhichFilesGiveWhichSections) {
  if (!kld_built()) GTEST_SKIP() << "kld is not built (" << KLD_BINARY << ")";
  const std::string oth_hit = "3/27: general entry\n";
  const std::string oth_miss = "1/1: other day\n";
  // The line starting with ':' continues the entry above it. The expected text shows it one tab
  // deeper than the entry.
  const std::string mar_hit = "3/27: March entry\n: its second line\n";
  const std::string mar_miss = "3/26: other day\n";
  const std::string events = "\nEvents today ...\n\n";
  const std::vector<section_case> cases = {
      {"no data file anywhere", {}, FULL_MOON_DAY, "\n"},
      {"monthly file only, no entry",
       {{"events.mar", mar_miss}},
       FULL_MOON_DAY,
       events + "@MOON\n\n"},
      {"monthly file only, an entry",
       {{"events.mar", mar_hit}},
       FULL_MOON_DAY,
       events + "@MOON\n\t\t March entry\n\t\t\t its second line\n\n"},
      {"general file only, an entry",
       {{"events.oth", oth_hit}},
       FULL_MOON_DAY,
       events + "\t\t general entry\n\n"},
      {"general file only, no entry: the heading stands alone",
       {{"events.oth", oth_miss}},
       FULL_MOON_DAY,
       events + "\n"},
      {"both, general entry, monthly none",
       {{"events.oth", oth_hit}, {"events.mar", mar_miss}},
       FULL_MOON_DAY,
       events + "\t\t general entry\n@MOON\n\n"},
      {"both, general none, monthly entry",
       {{"events.oth", oth_miss}, {"events.mar", mar_hit}},
       FULL_MOON_DAY,
       events + "@MOON\n\t\t March entry\n\t\t\t its second line\n\n"},
      {"both without an entry: the marker after the moon line",
       {{"events.oth", oth_miss}, {"events.mar", mar_miss}},
       FULL_MOON_DAY,
       events + "@MOON\n\t<none>\n\n"},
      {"another month's files are not read",
       {{"events.apr", "3/27: wrong\n"}, {"birthday.apr", "3/27: wrong\n"}},
       FULL_MOON_DAY,
       "\n"},
      {"birthdays without an entry",
       {{"birthday.mar", "3/1: x\n"}},
       FULL_MOON_DAY,
       "\nBorn today ...\n\n\t<none>\n\n"},
      {"all four sections in their order",
       {{"personal", "3/27: mine\n"},
        {"religion", "E: not today\n"},
        {"events.oth", oth_hit},
        {"birthday.mar", "3/27/1900: someone\n"}},
       FULL_MOON_DAY,
       "\nBorn today ...\n\n\tIn 1900,\t someone\n" + events +
           "\t\t general entry\n\nReligious events today ...\n\n\t<none>\n"
           "\nPersonal events today ...\n\n\t\t mine\n\n"},
      {"only the chosen sections",
       {{"personal", "3/27: mine\n"}, {"religion", "3/27: feast\n"}, {"birthday.mar", "3/1: x\n"}},
       std::string(FULL_MOON_DAY) + " -r",
       "\nReligious events today ...\n\n\t\t feast\n\n"},
  };
  // Each case gets a fresh scratch_dir, so no file from one case reaches the next. KLDDIR is left
  // to run_kld's empty folder, so only the working folder's files count.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_dir dir;
    for (const auto& [name, content] : c.files) dir.write(name, content);
    kld_result run = run_kld(dir.path(), c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The calendar lines must be cut first, because after_calendar_lines checks that the text
    // starts with "Gregorian:".
    EXPECT_EQ(mark_moon_line(after_calendar_lines(run.out)), c.expected);
  }
}

TEST(EventSections, TheFilesAreFoundThroughKlddir) {
  if (!kld_built()) GTEST_SKIP() << "kld is not built (" << KLD_BINARY << ")";
  scratch_dir dir;
  const std::string cwd = dir.mkdir("cwd");
  const std::string one = dir.mkdir("one");
  const std::string two = dir.mkdir("two");
  // Writing .keep creates a directory named religion in the working folder. The expected output
  // shows that this directory yields no entry.
  dir.write("cwd/religion/.keep", "");  // a directory named like the file
  dir.write("one/religion", "3/27: from one\n");
  dir.write("two/religion", "3/27: from two\n");
  dir.write("two/personal", "3/27: personal from two\n");
  // The working folder is cwd, and KLDDIR lists one before two, separated by ';'. Religion comes
  // from one although two has it as well, and personal comes from two, the only folder that has
  // it.
  kld_result run = run_kld(cwd, std::string(FULL_MOON_DAY) + " -r -p", one + ";" + two);
  EXPECT_EQ(run.status, 0) << run.err;
  // -r -p select only those two sections, so no moon line is printed and no marking is needed.
  EXPECT_EQ(after_calendar_lines(run.out),
            "\nReligious events today ...\n\n\t\t from one\n"
            "\nPersonal events today ...\n\n\t\t personal from two\n\n");
}

// The census reads the fixture folder "census" (its files hold entries of
// every kind, a faulty line among them) from the folder itself and through
// KLDDIR, where the paths are shown as found. It lists counts only: the
// entries that fall on the dates it counts against are not printed.
TEST(EntryCensus, CountsAndEnds) {
  if (!kld_built()) GTEST_SKIP() << "kld is not built (" << KLD_BINARY << ")";
  const std::string census = std::string(FIXTURE_DIR) + "/census";
  const std::string dashes = "  ------------------------------------------------\n";
  // The prefix shown before each file name: empty when kld runs in the folder, or the census path
  // plus "/" through KLDDIR. The totals: 365+2=367 birthdays, 3+2+2=7 events with religion among
  // them, and 374 in all. Per day these are 367/365=1.01, 7/365=0.02 and 374/365=1.02.
  auto expected = [&](const std::string& prefix) {
    return "Testing ...\n  " + prefix + "birthday.jan ... \t365 entries.\n  " + prefix +
           "birthday.feb ... \t2 entries.\n  " + prefix + "events.mar ... \t3 entries.\n  " +
           prefix + "events.oth ... \t2 entries.\n  " + prefix + "religion ...  \t2 entries.\n" +
           dashes +
           "  Birthdays ... \t367 entries (1.01/day).\n"
           "  Events ...    \t7 entries (0.02/day).\n" +
           dashes + "  Total ...     \t374 entries (1.02/day).\n";
  };

  kld_result here = run_kld(census, "-t");
  EXPECT_EQ(here.status, 0);
  EXPECT_EQ(here.out, expected(""));
  // The faulty line is reported on the error stream while the exit status stays 0 and the counts
  // are unchanged.
  EXPECT_NE(here.err.find("Error on line 3"), std::string::npos) << here.err;

  scratch_dir elsewhere;
  // -T with -b and a date still prints the same census, with only the file paths changed.
  kld_result through_klddir = run_kld(elsewhere.path(), "-b -d 1/1/1994 -T", census);
  EXPECT_EQ(through_klddir.status, 0);
  EXPECT_EQ(through_klddir.out, expected(census + "/"));
}

// The census counts in 32 bits: a file of more entries than 16 bits hold is
// counted whole, and the totals stay positive.
TEST(EntryCensus, CountsPastSixteenBits) {
  // There is no kld_built skip here: the run goes through testing::run_kld and report_setup, not
  // the built binary.
  scratch_dir dir;
  std::string lines;
  // 33000 is past 32767, the largest signed 16-bit value. Month i%12+1 and day i%28+1 keep every
  // date valid, because no day exceeds 28. The rate is 33000/365=90.41 per day.
  for (int i = 0; i < 33000; ++i)
    lines += std::to_string(i % 12 + 1) + "/" + std::to_string(i % 28 + 1) + ": entry " +
             std::to_string(i) + "\n";
  dir.write("events.oth", lines);
  testing::report_setup setup;
  setup.working_dir = dir.path();
  // Besides the text, the result tells whether census mode ran, whether the run was abandoned, and
  // how many errors it found.
  const report_result result = testing::run_kld({"-t"}, setup);
  EXPECT_TRUE(result.census);
  EXPECT_FALSE(result.abandoned);
  EXPECT_EQ(result.error_count, 0);
  const std::string dashes = "  ------------------------------------------------\n";
  EXPECT_EQ(result.text, "Testing ...\n  " + dir.path() + "/events.oth ... \t33000 entries.\n" +
                             dashes +
                             "  Birthdays ... \t0 entries (0.00/day).\n"
                             "  Events ...    \t33000 entries (90.41/day).\n" +
                             dashes + "  Total ...     \t33000 entries (90.41/day).\n");
}

TEST(EntryCensus, NoFilesGiveZeroTotals) {
  if (!kld_built()) GTEST_SKIP() << "kld is not built (" << KLD_BINARY << ")";
  scratch_dir dir;
  // The personal file is not a census file, so the expected totals stay at 0 with 0.00 per day.
  dir.write("personal", "1/1: not counted\n");
  kld_result run = run_kld(dir.path(), "-t");
  EXPECT_EQ(run.status, 0);
  const std::string dashes = "  ------------------------------------------------\n";
  EXPECT_EQ(run.out, "Testing ...\n" + dashes +
                         "  Birthdays ... \t0 entries (0.00/day).\n"
                         "  Events ...    \t0 entries (0.00/day).\n" +
                         dashes + "  Total ...     \t0 entries (0.00/day).\n");
}

}  // namespace
}  // namespace daybrim
