/*
 * Tests the daylight-saving period of a report. report_of_day builds a report context for one day
 * in a zone read from a TZ string. compute_daylight_period fills ctx.dst with the changeover
 * Sundays of the report's year, and daylight_in_effect is then asked about the report day, so each
 * test calls compute_daylight_period first. The rule changes between 2006 and 2007, and a zone
 * with no daylight name never has daylight time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "calendar/gregorian.h"
#include "db/parser.h"
#include "platform/timezone.h"
#include "report/moon_lines.h"
#include "report/report.h"
#include "report/report_context.h"

namespace daybrim {
namespace {

// The context of a report of the given day in the given zone.
struct report_of_day {
  // ctx is built from env, so env must stay declared before ctx for it to be initialized first.
  report_of_day(const char* tz_value, date_record day)
      : env(environment(tz_value)), ctx(env, base(day)) {}

  static report_environment environment(const char* tz_value) {
    report_environment e;
    e.zone = tz::zone_from_tz(tz_value);
    return e;
  }
  // Only the report date is set; the other fields keep their defaults.
  static evaluation_base base(date_record day) {
    evaluation_base b;
    b.today = fixed_from_gregorian_counting_on(day);
    return b;
  }

  report_environment env;
  report_context ctx;
};

TEST(DaylightPeriod, ChangeoverSundaysOfTheReportYear) {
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
    report_of_day report("EST5EDT", tc.report);
    compute_daylight_period(report.ctx);
    EXPECT_EQ(report.ctx.dst.dst_start, fixed_from_gregorian_counting_on(tc.start));
    EXPECT_EQ(report.ctx.dst.dst_end, fixed_from_gregorian_counting_on(tc.end));
    // Finding the period logs nothing in these years.
    EXPECT_EQ(report.ctx.log.count(), 0);
    EXPECT_TRUE(report.ctx.log.all().empty());
  }
}

TEST(DaylightPeriod, InEffectStrictlyBetweenTheSundays) {
  struct test_case {
    const char* tz;
    date_record day;
    bool in_effect;
  };
  // Both changeover Sundays count as outside the period: April 3 and October 30, 1994 give false,
  // and the days between them give true.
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
    report_of_day report(tc.tz, tc.day);
    compute_daylight_period(report.ctx);
    EXPECT_EQ(daylight_in_effect(report.ctx), tc.in_effect);
  }
}

}  // namespace
}  // namespace daybrim
