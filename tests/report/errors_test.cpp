/*
 * Tests the process-wide error reporter, which formats each message printf-style, shows it through
 * the current port and adds it to one shared count. That count outlives a test, so each test
 * clears it with reset_error_count before and after. With a recording_port in scope, shown
 * messages are captured in port.shown and the end of the program arrives as a program_ended
 * exception. Without one, the process really exits.
 */
#include "report/errors.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recording_port.h"

namespace daybrim {
namespace {

using testing::program_ended;
using testing::recording_port;

// Errors shown before any file is read carry the caption "Error" and the exclamation icon, and
// reset_error_count brings the count back to 0.
TEST(ErrorReporter, CountsAndCaptionsBeforeAnyFile) {
  recording_port port;
  reset_error_count();
  show_error("Extra input on command line: '%s'", "extra");
  show_error("in argument list, see above ...");
  EXPECT_EQ(error_count(), 2);
  ASSERT_EQ(port.shown.size(), 2u);
  EXPECT_EQ(port.shown[0].caption, "Error");
  EXPECT_EQ(port.shown[0].text, "Extra input on command line: 'extra'");
  EXPECT_EQ(port.shown[0].icon, message_icon::exclamation);
  reset_error_count();
  EXPECT_EQ(error_count(), 0);
}

TEST(ErrorReporter, NineErrorsAreShownTheTenthEndsTheProgram) {
  recording_port port;
  reset_error_count();
  for (int i = 0; i < 9; ++i) show_error("error %d", i);
  EXPECT_EQ(error_count(), 9);
  EXPECT_EQ(port.shown.size(), 9u);
  try {
    show_error("the tenth");
    FAIL() << "the tenth error must end the program";
  } catch (const program_ended& end) {
    EXPECT_EQ(end.status, 3);
  }
  ASSERT_EQ(port.shown.size(), 10u);
  EXPECT_EQ(port.shown.back().text, "Too Many Errors!");
  EXPECT_EQ(port.shown.back().caption, "Abort");
  EXPECT_EQ(port.shown.back().icon, message_icon::hand);
  reset_error_count();
}

TEST(ErrorReporter, LongMessagesAreShownWhole) {
  recording_port port;
  reset_error_count();
  std::string expr(300, '7');
  show_error("Unknown token = '%s'; parsing '%s'", expr.c_str(), expr.c_str());
  ASSERT_EQ(port.shown.size(), 1u);
  EXPECT_EQ(port.shown[0].text, "Unknown token = '" + expr + "'; parsing '" + expr + "'");
  reset_error_count();
}

// With no recording port, the tenth error really ends the process with status 3, and its output
// holds "Too Many Errors!" followed by "abnormal program termination".
TEST(ErrorReporterDeath, ConsoleTenthErrorEndsWithStatusThree) {
  EXPECT_EXIT(
      {
        reset_error_count();
        for (int i = 0; i < 10; ++i) show_error("error %d", i);
      },
      ::testing::ExitedWithCode(3), "Too Many Errors!(.|\n)*abnormal program termination");
}

}  // namespace
}  // namespace daybrim
