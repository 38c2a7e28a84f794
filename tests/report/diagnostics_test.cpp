// The diagnostics log of a report: captions, counting, the listener, and the
// tenth error that abandons the report.
#include "db/diagnostics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace daybrim {
namespace {

TEST(DiagnosticsLog, CountsAndCaptionsBeforeAnyFile) {
  diagnostics_log log;
  log.error("Extra input on command line: '%s'", "extra");
  log.error("in argument list, see above ...");
  EXPECT_EQ(log.count(), 2);
  ASSERT_EQ(log.all().size(), 2u);
  EXPECT_EQ(log.all()[0].caption, "Error");
  EXPECT_EQ(log.all()[0].text, "Extra input on command line: 'extra'");
  EXPECT_EQ(log.all()[0].icon, diagnostic_icon::exclamation);
  EXPECT_EQ(log.all()[0].file, "");
  EXPECT_EQ(log.all()[0].line, 0u);
  EXPECT_EQ(log.all()[1].text, "in argument list, see above ...");
}

// set_position gives every later error the caption "Error on line N of FILE", together with the
// same file and line fields, until the next set_position. error_text takes the position just as
// error does.
TEST(DiagnosticsLog, CaptionsNameTheLineBeingRead) {
  diagnostics_log log;
  log.set_position("/data/personal", 3);
  log.error("Invalid date specified");
  // The position stays after the file ends: a later message still names the
  // last line read.
  log.error("after the file");
  log.set_position("/data/religion", 12);
  log.error_text("in another file");
  const std::vector<diagnostic>& all = log.all();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].caption, "Error on line 3 of /data/personal");
  EXPECT_EQ(all[0].file, "/data/personal");
  EXPECT_EQ(all[0].line, 3u);
  EXPECT_EQ(all[1].caption, "Error on line 3 of /data/personal");
  EXPECT_EQ(all[2].caption, "Error on line 12 of /data/religion");
  EXPECT_EQ(all[2].file, "/data/religion");
  EXPECT_EQ(all[2].text, "in another file");
  // A new log, a new report: no line yet.
  diagnostics_log next;
  next.error("fresh");
  EXPECT_EQ(next.all()[0].caption, "Error");
}

// Nine errors are each recorded and counted. The tenth is not stored under its own text. In its
// place the log stores an "Abort" entry with the hand icon and the text "Too Many Errors!", hands
// it to the listener, and then throws report_abandoned. That leaves 10 entries in all, with
// count() at MAX_ERRORS.
TEST(DiagnosticsLog, NineErrorsAreRecordedTheTenthAbandonsTheReport) {
  std::vector<diagnostic> heard;
  // The listener is called once for each diagnostic at the moment it is recorded, so heard can be
  // compared entry by entry with all().
  diagnostics_log log([&heard](const diagnostic& d) { heard.push_back(d); });
  for (int i = 0; i < 9; ++i) log.error("error %d", i);
  EXPECT_EQ(log.count(), 9);
  EXPECT_EQ(heard.size(), 9u);
  EXPECT_THROW(log.error("the tenth"), report_abandoned);
  EXPECT_EQ(log.count(), MAX_ERRORS);
  ASSERT_EQ(log.all().size(), 10u);
  const diagnostic& last = log.all().back();
  EXPECT_EQ(last.text, "Too Many Errors!");
  EXPECT_EQ(last.caption, "Abort");
  EXPECT_EQ(last.icon, diagnostic_icon::hand);
  // The listener heard every one as it happened, the last one included.
  ASSERT_EQ(heard.size(), 10u);
  EXPECT_EQ(heard[8].text, "error 8");
  EXPECT_EQ(heard.back().text, "Too Many Errors!");
}

// A note is passed to the listener under the caption it is given, but it leaves count() unchanged.
// Only error moves the count toward the abandoning limit.
TEST(DiagnosticsLog, NotesAreShownButNotCounted) {
  std::vector<std::string> heard;
  diagnostics_log log(
      [&heard](const diagnostic& d) { heard.push_back(d.caption + ": " + d.text); });
  log.note("Event file 'x': damaged", "Warning");
  EXPECT_EQ(log.count(), 0);
  log.error("an error");
  EXPECT_EQ(log.count(), 1);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"Warning: Event file 'x': damaged", "Error: an error"}));
}

// adopt takes over both the entries and the count of the other log. Here 8 are adopted, the ninth
// error brings the count to 9, and the tenth abandons the report.
TEST(DiagnosticsLog, AdoptTakesOverTheEarlierCount) {
  diagnostics_log scan;
  for (int i = 0; i < 8; ++i) scan.error("option %d", i);
  diagnostics_log report;
  report.adopt(std::move(scan));
  EXPECT_EQ(report.count(), 8);
  EXPECT_EQ(report.all().size(), 8u);
  report.error("ninth");
  EXPECT_THROW(report.error("tenth"), report_abandoned);
  EXPECT_EQ(report.all().back().text, "Too Many Errors!");
}

// Each argument is 300 characters, so the formatted text runs to over 600 characters and must be
// kept in full.
TEST(DiagnosticsLog, LongMessagesAreKeptWhole) {
  diagnostics_log log;
  std::string expr(300, '7');
  log.error("Unknown token = '%s'; parsing '%s'", expr.c_str(), expr.c_str());
  ASSERT_EQ(log.all().size(), 1u);
  EXPECT_EQ(log.all()[0].text, "Unknown token = '" + expr + "'; parsing '" + expr + "'");
}

}  // namespace
}  // namespace daybrim
