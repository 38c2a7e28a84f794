// The event-type settings read at start and written by the shell, and the
// size of report windows kept in a section of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "shell/shell_state.h"
#include "support/scratch.h"

namespace daybrim {
namespace {

// Each test gets a settings path under folder_ at which no file exists until write is called. read
// and write go straight to that path, so a test compares exactly the bytes the code under test
// left.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { path_ = folder_.path() + "/almavox.ini"; }
  // An ofstream opens for truncation by default, so each call replaces the whole file and
  // successive writes in one test never mix.
  void write(const std::string& text) { std::ofstream(path_) << text; }
  // Reads the file back as one string so tests can compare it byte for byte, line breaks included.
  std::string read() {
    std::stringstream text;
    text << std::ifstream(path_).rdbuf();
    return text.str();
  }

  testing::scratch_dir folder_;
  std::string path_;
};

TEST_F(SettingsFile, NoFileGivesTheDefaults) {
  event_types flags = read_event_types(path_);
  EXPECT_TRUE(flags.birthdays);
  EXPECT_TRUE(flags.events);
  EXPECT_TRUE(flags.religion);
  EXPECT_FALSE(flags.personal);
  EXPECT_TRUE(flags.monthly);
  EXPECT_FALSE(read_auto_return(path_));
  EXPECT_FALSE(std::ifstream(path_).good()) << "reading never creates the file";
}

// The cases show the rule. A value is on only if it is yes in any letter case, an empty value
// keeps the default, and anything else, even true, is off. The section and key names match in any
// case, since this file uses [kld] and autoreturn.
TEST_F(SettingsFile, ReadingRule) {
  write(
      "[kld]\n"
      "Birthdays=YES\n"
      "Events=\n"
      "Religion=yes please\n"
      "Personal=true\n"
      "Monthly=no\n"
      "autoreturn=Yes\n");
  event_types flags = read_event_types(path_);
  EXPECT_TRUE(flags.birthdays) << "YES in any case is on";
  EXPECT_TRUE(flags.events) << "an empty value keeps the default";
  EXPECT_FALSE(flags.religion) << "anything but yes is off";
  EXPECT_FALSE(flags.personal);
  EXPECT_FALSE(flags.monthly);
  EXPECT_TRUE(read_auto_return(path_));

  // The second file also checks that Events=no under [Other] leaves the default on.
  write("[KLD]\nPersonal=yes\nBirthdays=no\n[Other]\nEvents=no\n");
  flags = read_event_types(path_);
  EXPECT_TRUE(flags.personal);
  EXPECT_FALSE(flags.birthdays);
  EXPECT_TRUE(flags.events) << "keys of other sections are not ours";
}

TEST_F(SettingsFile, WritingAllFiveKeysKeepsTheRest) {
  write("[KLD]\nAutoReturn=yes\nBirthdays=yes\n");
  // The three keys not set here keep the defaults of a fresh event_types, which come out as yes.
  event_types flags;
  flags.birthdays = false;
  flags.personal = true;
  // Birthdays is rewritten where it stood, the other four keys follow in a fixed order, and
  // AutoReturn is left as it was.
  ASSERT_TRUE(write_event_types(path_, flags));
  EXPECT_EQ(read(),
            "[KLD]\nAutoReturn=yes\nBirthdays=no\nEvents=yes\nReligion=yes\nPersonal=yes\n"
            "Monthly=yes\n");
  event_types back = read_event_types(path_);
  EXPECT_FALSE(back.birthdays);
  EXPECT_TRUE(back.personal);
  EXPECT_TRUE(read_auto_return(path_));
}

// The size goes under a [Window] section added after [KLD], which is kept as it was. A second
// write of 1200 by 90 then reads back as that pair.
TEST_F(SettingsFile, ReportWindowSizeHasASectionOfItsOwn) {
  EXPECT_EQ(read_report_window_size(path_), std::nullopt) << "no file: no size";
  write("[KLD]\nAutoReturn=yes\n");
  ASSERT_TRUE(write_report_window_size(path_, {640, 480}));
  EXPECT_EQ(read(), "[KLD]\nAutoReturn=yes\n[Window]\nReportWidth=640\nReportHeight=480\n");
  EXPECT_EQ(read_report_window_size(path_), (window_size{640, 480}));
  EXPECT_TRUE(read_auto_return(path_)) << "the other settings stay";
  ASSERT_TRUE(write_report_window_size(path_, {1200, 90}));
  EXPECT_EQ(read_report_window_size(path_), (window_size{1200, 90}));

  // Anything but two whole numbers from 1 to 99999 is no size.
  const char* const faulty[] = {
      "[Window]\nReportWidth=640\n",
      "[Window]\nReportWidth=640\nReportHeight=\n",
      "[Window]\nReportWidth=0\nReportHeight=480\n",
      "[Window]\nReportWidth=-640\nReportHeight=480\n",
      "[Window]\nReportWidth=640px\nReportHeight=480\n",
      "[Window]\nReportWidth=100000\nReportHeight=480\n",
      "[KLD]\nReportWidth=640\nReportHeight=480\n",
  };
  // Each case replaces the whole file, so no case inherits a valid size from the one before it;
  // SCOPED_TRACE names the failing text.
  for (const char* text : faulty) {
    SCOPED_TRACE(text);
    write(text);
    EXPECT_EQ(read_report_window_size(path_), std::nullopt);
  }
  // Section and key names match in any case, spaces around a value are ignored, and both ends of
  // the range, 99999 and 1, are accepted.
  write("[window]\nreportwidth= 99999 \nREPORTHEIGHT=1\n");
  EXPECT_EQ(read_report_window_size(path_), (window_size{99999, 1}));
}

}  // namespace
}  // namespace daybrim
