// kld run as a program, the way a user runs it: in an empty directory, with
// KLDDIR pointing to an empty directory, so that the report holds the
// calendar lines alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
  EXPECT_EQ(v.err, "");
  EXPECT_EQ(v.status, 0);

  outcome h = run({"--help"});
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.err, "");
  for (const char* part : {"Usage: kld", "-d DATE", "-m N|all", "-t", "U(5/14)", "H7/1"}) {
    EXPECT_NE(h.out.find(part), std::string::npos) << part;
  }
  // As the first word they are answered before the engine runs, whatever
  // follows.
  EXPECT_EQ(run({"--help", "-d", "1/1/1994"}).out, h.out);
  EXPECT_EQ(run({"--version", "extra"}).out, v.out);
}

// Anywhere but first, --help and --version are what the option rules make of
// them: a date after -d, extra input after a plain word, option letters after
// an option. Nothing of the help is printed.
TEST_F(Kld, HelpAndVersionLaterOnAreOrdinaryWords) {
  struct test_case {
    std::vector<std::string> args;
    std::string out;
    std::string err;
  };
  const std::vector<test_case> cases = {
      {{"-d", "--help"}, "", "kld: Error: Unknown token = '-'; parsing '--help'\n"},
      {{"-d", "--version"}, "", "kld: Error: Unknown token = '-'; parsing '--version'\n"},
      {{"-d", "1/1/1994", "--help"},
       calendar_lines_1994,
       "kld: Error: in argument list, see above ...\n"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.args[0] + " " + tc.args[1]);
    outcome r = run(tc.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, tc.err);
    EXPECT_EQ(r.out, tc.out);
  }
  // After a plain word: extra input, and the report of the clock's day stops
  // at its calendar lines.
  outcome r = run({"extra", "--help"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "kld: Error: Extra input on command line: 'extra'\n");
  EXPECT_EQ(r.out.rfind("Gregorian:\t", 0), 0u);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4);
  EXPECT_EQ(r.out.find("Usage"), std::string::npos);
}

// The census lists counts only: an entry that falls on one of the dates it
// evaluates the files against (February 29, 1992, and November 1 of the
// clock's year) is counted, never printed.
TEST_F(Kld, CensusListsCountsOnly) {
  std::ofstream(root_ / "work" / "birthday.jan")
      << "1/1/1900: someone\n1/2/1900: another\n2/29: Leap Day entry\n# a comment\n";
  std::ofstream(root_ / "work" / "birthday.feb") << "11/1: All Saints entry\n2/3: a February one\n";
  std::ofstream(root_ / "work" / "religion") << "2/29: Leap Day feast\nE: Easter\n";
  // A faulty option is reported, and the census is made all the same.
  outcome r = run({"-t", "-b", "-x"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "kld: Error: in argument list, see above ...\n");
  const std::string expected =
      "Testing ...\n"
      "  birthday.jan ... \t3 entries.\n"
      "  birthday.feb ... \t2 entries.\n"
      "  religion ...  \t2 entries.\n"
      "  ------------------------------------------------\n"
      "  Birthdays ... \t5 entries (0.01/day).\n"
      "  Events ...    \t2 entries (0.01/day).\n"
      "  ------------------------------------------------\n"
      "  Total ...     \t7 entries (0.02/day).\n";
  EXPECT_EQ(r.out, expected);
  // Every line is the heading, a count or a rule.
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const bool count = line.find(" entries") != std::string::npos;
    const bool rule = line.find("-----") != std::string::npos;
    EXPECT_TRUE(line == "Testing ..." || count || rule) << line;
    EXPECT_EQ(line.find("Leap Day"), std::string::npos) << line;
    EXPECT_EQ(line.find("All Saints"), std::string::npos) << line;
  }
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
