// The season and moon lines in the reports of the kld program, run with TZ
// unset (the default zone, EST5EDT) in a folder of monthly event files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct run_result {
  std::string out;
  int status = -1;
};

// Runs kld in the fixture folder, with KLDDIR naming only that folder (so
// the bundled data stay out of the report) and TZ removed.
run_result run_kld(const std::string& arguments) {
  const std::string command = std::string("cd '") + FIXTURE_DIR + "' && env -u TZ KLDDIR='" +
                              FIXTURE_DIR + "' '" + KLD_BINARY + "' " + arguments + " 2>&1";
  run_result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(KldMoonLines, WorkedValuesWithTzUnset) {
  struct report_case {
    const char* date;
    const char* expected;  // the events section, from its heading on
  };
  const report_case cases[] = {
      {"3/4/1994",
       "\nEvents today ...\n\n"
       "\t\tLast Quarter Moon (11:53 am EST +/- 2 mins).\n"},
      {"3/27/1994",
       "\nEvents today ...\n\n"
       "\t\tFull Moon (6:09 am EST +/- 2 mins).\n"
       "\tIn 1994,\tAn entry of 27 March 1994\n"},
      {"9/16/1997",
       "\nEvents today ...\n\n"
       "\t\tFull Moon (2:50 pm EDT +/- 2 mins) (eclipse).\n"},
      {"12/21/1994",
       "\nEvents today ...\n\n"
       "\t\tWinter Solstice (9:22 pm EST +/- 15 mins).\n"
       "\tIn 1994,\tAn entry of 21 December 1994\n"},
  };
  for (const report_case& c : cases) {
    SCOPED_TRACE(c.date);
    const run_result run = run_kld(std::string("-e -d ") + c.date);
    EXPECT_EQ(run.status, 0) << run.out;
    const size_t section = run.out.find("\nEvents today ...");
    ASSERT_NE(section, std::string::npos) << run.out;
    // The section runs to the end of the report, less its closing blank line.
    std::string text = run.out.substr(section);
    while (text.size() > 1 && text.compare(text.size() - 2, 2, "\n\n") == 0) text.pop_back();
    EXPECT_EQ(text, c.expected);
  }
}

TEST(KldMoonLines, NoLinesWithoutTheMonthlyFile) {
  // 16 June 2000 has a full moon, but the fixture folder holds no events.jun.
  const run_result run = run_kld("-e -d 6/16/2000");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Gregorian:"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Moon"), std::string::npos) << run.out;
}

}  // namespace
