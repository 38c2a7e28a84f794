#include <gtest/gtest.h>

#include <vector>

#include "calendar/gregorian.h"
#include "platform/timezone.h"
#include "report/errors.h"
#include "report/kld.h"
#include "report/moon_lines.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

class DaylightPeriod : public ::testing::Test {
 protected:
  void SetUp() override { reset_error_count(); }
  void TearDown() override {
    reset_error_count();
    tz::apply_tz(nullptr);
  }
  testing::recording_port port;
};

TEST_F(DaylightPeriod, ChangeoverSundaysOfTheReportYear) {
  struct test_case {
    date_record report;
    date_record start;
    date_record end;
  };
  const std::vector<test_case> cases = {
      // First Sunday of April to last Sunday of October, up to 2006.
      {{1, 1, 1994}, {4, 3, 1994}, {10, 30, 1994}},
      {{12, 31, 1994}, {4, 3, 1994}, {10, 30, 1994}},
      {{9, 16, 1997}, {4, 6, 1997}, {10, 26, 1997}},
      {{7, 1, 2006}, {4, 2, 2006}, {10, 29, 2006}},
      // Second Sunday of March to first Sunday of November, from 2007.
      {{7, 1, 2007}, {3, 11, 2007}, {11, 4, 2007}},
      {{12, 25, 2026}, {3, 8, 2026}, {11, 1, 2026}},
      {{6, 1, 2025}, {3, 9, 2025}, {11, 2, 2025}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(::testing::Message()
                 << tc.report.month << "/" << tc.report.day << "/" << tc.report.year);
    run_state().today = fixed_from_gregorian(tc.report);
    compute_daylight_period();
    EXPECT_EQ(dst_state().dst_start, fixed_from_gregorian(tc.start));
    EXPECT_EQ(dst_state().dst_end, fixed_from_gregorian(tc.end));
  }
  EXPECT_EQ(error_count(), 0);
  EXPECT_TRUE(port.shown.empty());
}

TEST_F(DaylightPeriod, InEffectStrictlyBetweenTheSundays) {
  struct test_case {
    const char* tz;
    date_record day;
    bool in_effect;
  };
  const std::vector<test_case> cases = {
      {"EST5EDT", {4, 3, 1994}, false},  // the first changeover Sunday
      {"EST5EDT", {4, 4, 1994}, true},    {"EST5EDT", {10, 29, 1994}, true},
      {"EST5EDT", {10, 30, 1994}, false},  // the last changeover Sunday
      {"EST5EDT", {1, 15, 1994}, false},  {"EST5EDT", {3, 9, 2026}, true},
      {"EST5EDT", {3, 8, 2026}, false},   {"EST5EDT", {11, 1, 2026}, false},
      {"EST5", {7, 1, 1994}, false},  // no daylight name: never
      {"GMT0BST", {7, 1, 1994}, true},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(::testing::Message()
                 << tc.tz << " " << tc.day.month << "/" << tc.day.day << "/" << tc.day.year);
    tz::apply_tz(tc.tz);
    run_state().today = fixed_from_gregorian(tc.day);
    compute_daylight_period();
    EXPECT_EQ(daylight_in_effect(), tc.in_effect);
  }
}

}  // namespace
}  // namespace daybrim
