// kld run as a program, the way a user runs it: in an empty directory, with
// KLDDIR pointing to an empty directory, so that the report holds the
// calendar lines alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "daybrim_version.h"

namespace {

namespace fs = std::filesystem;

struct outcome {
  std::string out;
  std::string err;
  int status = -1;
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Kld : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("kld_e2e_" + std::to_string(getpid()));
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "empty");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Runs kld with the arguments in root_/work; KLDDIR names an empty folder
  // unless the test sets klddir_.
  outcome run(const std::vector<std::string>& args) {
    fs::path out = root_ / "stdout", err = root_ / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir((root_ / "work").c_str()) != 0) _exit(120);
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(121);
      if (klddir_) {
        setenv("KLDDIR", klddir_->c_str(), 1);
      } else {
        unsetenv("KLDDIR");
      }
      unsetenv("TZ");
      std::vector<char*> argv{const_cast<char*>(KLD_BINARY)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(KLD_BINARY, argv.data());
      _exit(122);
    }
    outcome r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_file(out);
    r.err = read_file(err);
    return r;
  }

  fs::path root_;
  std::optional<std::string> klddir_ =
      (fs::temp_directory_path() / ("kld_e2e_" + std::to_string(getpid())) / "empty").string();
};

const std::string calendar_lines_1994 =
    "Gregorian:\tSaturday, January 1, 1994 (day 1, 364 remaining)\n"
    "Hebrew:\tTeveth 18, 5754\n"
    "Islamic:\tRajab 18, 1414\n"
    "Julian:\tDecember 19, 1993\n";

TEST_F(Kld, ReportOfADayIsTheCalendarLinesAndTheClosingLine) {
  const std::vector<std::vector<std::string>> forms = {
      {"-d", "1/1/1994"}, {"-D1/1/1994"}, {"/d", "1/1/1994"}, {"/D", "1/1/1994"}, {"-bed1/1/1994"}};
  for (const auto& args : forms) {
    SCOPED_TRACE(args[0]);
    outcome r = run(args);
    EXPECT_EQ(r.out, calendar_lines_1994 + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

TEST_F(Kld, ErrorsAndTheirExitStatus) {
  struct test_case {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
  };
  const std::vector<test_case> cases = {
      {{"-d", "2/29/1993"}, "", "kld: Error: 2/29 specified, but 1993 is not a leap year\n", 1},
      {{"-bx", "-d", "1/1/1994"},
       calendar_lines_1994,
       "kld: Error: in argument list, see above ...\n",
       1},
      {{"-d", "1/1/1994", "-b", "extra"},
       calendar_lines_1994,
       "kld: Error: Extra input on command line: 'extra'\n",
       1},
      {{"-d", "7/4/-44"},
       "",
       "kld: Error: The report date must lie in the years 1 to 29000 of the common era: "
       "'7/4/-44'\n",
       1},
      {{"--", "-d", "1/1/1994"},
       calendar_lines_1994,
       "kld: Error: in argument list, see above ...\n",
       1},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.args[0] + " " + tc.args[1]);
    outcome r = run(tc.args);
    EXPECT_EQ(r.out, tc.out);
    EXPECT_EQ(r.err, tc.err);
    EXPECT_EQ(r.status, tc.status);
  }
}

TEST_F(Kld, DateOptionAsTheLastWordIsFaulty) {
  outcome r = run({"-d"});
  EXPECT_EQ(r.err, "kld: Error: in argument list, see above ...\n");
  EXPECT_EQ(r.status, 1);
  // The clock's date: four calendar lines and no closing line.
  EXPECT_EQ(r.out.rfind("Gregorian:\t", 0), 0u);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4);
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

TEST_F(Kld, HebrewNewYear) {
  outcome r = run({"-d", "H7/1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\nHebrew:\tTishri 1, "), std::string::npos) << r.out;
}

TEST_F(Kld, VersionAndHelp) {
  outcome v = run({"--version"});
  EXPECT_EQ(v.out, std::string("kld ") + daybrim::version + "\n");
  EXPECT_EQ(v.status, 0);

  outcome h = run({"--help"});
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.err, "");
  for (const char* part : {"Usage: kld", "-d DATE", "-m N|all", "-t", "U(5/14)", "H7/1"}) {
    EXPECT_NE(h.out.find(part), std::string::npos) << part;
  }
  // Answered before the engine runs: no report follows.
  EXPECT_EQ(run({"-d", "1/1/1994", "--help"}).out, h.out);
}

TEST_F(Kld, CensusIsWrittenBeforeTheProgramEnds) {
  std::ofstream(root_ / "work" / "birthday.jan") << "1/1/1900: someone\n1/2/1900: another\n";
  outcome r = run({"-t", "-b", "-x"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Testing ...\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("  birthday.jan ... \t2 entries.\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Total ...     \t2 entries (0.01/day).\n"), std::string::npos);
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

TEST_F(Kld, DefaultDataWhenKlddirIsUnset) {
  // A build-tree binary reads the bundled data of the source tree.
  klddir_.reset();
  setenv("XDG_DATA_HOME", (root_ / "empty").c_str(), 1);
  outcome r = run({"-b", "-d", "1/1/1994"});
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(r.status, 0);
  if (fs::exists(fs::path(DATA_DIR) / "birthday.jan")) {
    EXPECT_NE(r.out.find("\nBorn today ...\n\n"), std::string::npos) << r.out;
  }
}

TEST_F(Kld, AbnormalEndAtTheTenthError) {
  std::string faulty;
  for (int i = 0; i < 12; ++i) faulty += "1/1/X: faulty\n";
  std::ofstream(root_ / "work" / "personal") << faulty;
  outcome r = run({"-p", "-d", "1/1/1994"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("kld: Abort: Too Many Errors!\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("abnormal program termination"), std::string::npos);
}

}  // namespace
