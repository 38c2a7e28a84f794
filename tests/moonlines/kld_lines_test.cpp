// The season and moon lines in the reports of the kld program, run in a
// folder of monthly event files with TZ set to the default written zone,
// EST5EDT, unset, or naming another zone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct run_result {
  std::string out;
  int status = -1;
};

// Runs kld in the fixture folder, with KLDDIR naming only that folder (so
// the bundled data stay out of the report) and TZ as given (nullptr: unset).
run_result run_kld(const std::string& arguments, const char* tz = "EST5EDT") {
  const std::string zone = tz != nullptr ? std::string("TZ='") + tz + "'" : "-u TZ";
  const std::string command = std::string("cd '") + FIXTURE_DIR + "' && env " + zone + " KLDDIR='" +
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

TEST(KldMoonLines, WorkedValuesInEst5Edt) {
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

// Without TZ, kld shows the machine's own zone, as /etc/localtime names it,
// and EST5EDT on a machine that names none.
TEST(KldMoonLines, TzUnsetIsTheMachinesZone) {
  std::string machine_zone = "EST5EDT";
  std::error_code error;
  const std::string target = std::filesystem::read_symlink("/etc/localtime", error).string();
  const size_t at = target.rfind("zoneinfo/");
  if (!error && at != std::string::npos) machine_zone = target.substr(at + 9);
  SCOPED_TRACE(machine_zone);
  for (const char* date : {"3/4/1994", "9/16/1997", "12/21/1994"}) {
    SCOPED_TRACE(date);
    const run_result unset = run_kld(std::string("-e -d ") + date, nullptr);
    EXPECT_EQ(unset.status, 0) << unset.out;
    EXPECT_EQ(unset.out, run_kld(std::string("-e -d ") + date, machine_zone.c_str()).out);
  }
}

// A zone of the time-zone database gives the offset and name in force at the
// phase's instant; a zone that does not exist is said once, and EST5EDT used.
TEST(KldMoonLines, ZoneNamesAndUnknownZones) {
  run_result paris = run_kld("-e -d 9/16/1997", "Europe/Paris");
  EXPECT_EQ(paris.status, 0);
  EXPECT_NE(paris.out.find("\t\tFull Moon (8:50 pm CEST +/- 2 mins) (eclipse).\n"),
            std::string::npos)
      << paris.out;
  run_result nowhere = run_kld("-e -d 9/16/1997", "Nowhere/Land");
  EXPECT_EQ(nowhere.status, 0);
  EXPECT_EQ(nowhere.out.rfind("kld: Warning: unknown time zone 'Nowhere/Land' in TZ; times are "
                              "shown for EST5EDT\n",
                              0),
            0u)
      << nowhere.out;
  EXPECT_NE(nowhere.out.find("\t\tFull Moon (2:50 pm EDT +/- 2 mins) (eclipse).\n"),
            std::string::npos)
      << nowhere.out;
}

TEST(KldMoonLines, NoLinesWithoutTheMonthlyFile) {
  // 16 June 2000 has a full moon, but the fixture folder holds no events.jun.
  const run_result run = run_kld("-e -d 6/16/2000");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("Gregorian:"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Moon"), std::string::npos) << run.out;
}

}  // namespace
