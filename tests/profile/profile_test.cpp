/*
 * Tests the settings-file functions read_flag, read_string, write_string and default_path on a
 * real file. The ProfileFile fixture gives each test a fresh temporary folder with a file path
 * inside it that is not yet created. It writes and reads that file byte for byte and removes the
 * whole folder afterwards. Reading must not create a missing file, writing must change one key in
 * place and create whatever is missing, and a failed write must leave the file as it was.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace daybrim::profile {
namespace {

namespace fs = std::filesystem;

class ProfileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so pattern then holds the name of the folder it made.
    char pattern[] = "/tmp/daybrim-profile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // Only the path is set here: tests that need the file write it first, and the missing-file
    // test relies on its absence.
    path_ = (dir_ / "almavox.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Binary mode keeps line ends as written, so content() can be compared exactly.
  void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string content() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(ProfileFile, ReadingRuleOfTheSettings) {
  write(
      "[KLD]\n"
      "Birthdays=YES\n"
      "Events=\n"
      "Religion=yes please\n"
      "Personal=true\n"
      "Monthly=no\n"
      "AutoReturn = Yes \n");
  struct {
    const char* key;
    bool default_value;
    bool expected;
  } cases[] = {
      {"Birthdays", false, true},  // YES in any case turns it on
      {"Events", true, true},      // empty value keeps the default
      {"Religion", true, false},   // anything but yes turns it off
      {"Personal", false, false},  // true is not yes
      {"Monthly", true, false},
      {"AutoReturn", false, true},  // blanks around the value do not count
      {"Missing", true, true},      // a missing key keeps the default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(read_flag(path_, "KLD", c.key, c.default_value), c.expected);
  }
}

TEST_F(ProfileFile, NamesCompareWithoutCaseAndValuesAreCutToNineCharacters) {
  write("[kld]\nbirthdays=abcdefghijklmnop\n");
  // Section and key match without regard to case, and the value keeps only its first nine
  // characters.
  EXPECT_EQ(read_string(path_, "KLD", "Birthdays"), "abcdefghi");
  EXPECT_EQ(read_string(path_, "Other", "Birthdays"), "");
}

TEST_F(ProfileFile, MissingFileGivesDefaultsAndIsNotCreatedByReading) {
  EXPECT_TRUE(read_flag(path_, "KLD", "Birthdays", true));
  EXPECT_FALSE(read_flag(path_, "KLD", "Personal", false));
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(ProfileFile, WriteChangesOneKeyAndKeepsTheRest) {
  write(
      "; my settings\n"
      "[Other]\n"
      "Birthdays=keep\n"
      "\n"
      "[KLD]\n"
      "Birthdays=yes\n"
      "; a comment inside\n"
      "Events=yes\n"
      "\n"
      "[Last]\n"
      "x=1\n");
  // The key, matched without case, takes the spelling of the call (EVENTS). A new key goes after
  // the section's last key, before the blank line that ends it, while comments and other sections
  // stay as they were.
  ASSERT_TRUE(write_string(path_, "kld", "EVENTS", "no"));
  ASSERT_TRUE(write_string(path_, "KLD", "Personal", "yes"));
  EXPECT_EQ(content(),
            "; my settings\n"
            "[Other]\n"
            "Birthdays=keep\n"
            "\n"
            "[KLD]\n"
            "Birthdays=yes\n"
            "; a comment inside\n"
            "EVENTS=no\n"
            "Personal=yes\n"
            "\n"
            "[Last]\n"
            "x=1\n");
  EXPECT_EQ(read_string(path_, "Other", "Birthdays"), "keep");
}

TEST_F(ProfileFile, WriteCreatesFolderFileAndSection) {
  std::string nested = (dir_ / "config" / "deeper" / "almavox.ini").string();
  ASSERT_TRUE(write_string(nested, "KLD", "AutoReturn", "yes"));
  EXPECT_TRUE(read_flag(nested, "KLD", "AutoReturn", false));
  write("[Else]\na=b\n");
  ASSERT_TRUE(write_string(path_, "KLD", "Monthly", "no"));
  // A missing section is appended at the end of the file.
  EXPECT_EQ(content(), "[Else]\na=b\n[KLD]\nMonthly=no\n");
}

TEST_F(ProfileFile, FailedWriteReportsAndLeavesTheFileAlone) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into a read-only folder";
  write("[KLD]\nBirthdays=yes\n");
  ::chmod(dir_.c_str(), 0500);
  std::string error;
  EXPECT_FALSE(write_string(path_, "KLD", "Birthdays", "no", &error));
  ::chmod(dir_.c_str(), 0700);
  EXPECT_NE(error.find(dir_.string()), std::string::npos) << error;
  EXPECT_EQ(content(), "[KLD]\nBirthdays=yes\n");
}

TEST_F(ProfileFile, FailedWriteIntoAFileInPlaceOfTheFolder) {
  // path_ is now a plain file, so no folder of that name can exist or be made.
  write("not a folder");
  std::string inside = path_ + "/almavox.ini";
  std::string error;
  EXPECT_FALSE(write_string(inside, "KLD", "Birthdays", "no", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(content(), "not a folder");
}

TEST(ProfilePath, FollowsXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(default_path(), "/somewhere/config/almavox.ini");
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(default_path(), "/home/someone/.config/almavox.ini");
  if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace daybrim::profile
