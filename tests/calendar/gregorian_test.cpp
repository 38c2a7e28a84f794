/*
 * Tests the Gregorian conversions in both directions: the strict form, which gives no date for
 * impossible input, and the counting-on form the date parser uses. It also checks leap years,
 * month lengths, day of year, days remaining and weekdays. Each test first makes a recording port,
 * so a failed check inside the calendar code throws and fails the test.
 */
#include "calendar/gregorian.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

using testing::recording_port;

TEST(Gregorian, FixedDaysOfKnownDates) {
  recording_port port;
  struct row {
    date_record date;
    int32_t fixed;
  };
  // Year 1 is common, so its December 31 is fixed day 365 and January 1 of year 2 is fixed day
  // 366.
  const row table[] = {
      {{1, 1, 1}, 1},           {{12, 31, 1}, 365},        {{1, 1, 2}, 366},
      {{1, 1, 2000}, 730120},   {{3, 1, 1900}, 693655},    {{2, 29, 2000}, 730179},
      {{10, 15, 1582}, 577736}, {{12, 31, 9999}, 3652059},
  };
  for (const row& r : table) {
    SCOPED_TRACE(std::to_string(r.date.month) + "/" + std::to_string(r.date.day) + "/" +
                 std::to_string(r.date.year));
    EXPECT_EQ(fixed_from_gregorian(r.date), r.fixed);
    EXPECT_EQ(fixed_from_gregorian_counting_on(r.date), r.fixed);
    // Converting the fixed day back must give the same date, so each row checks both directions.
    EXPECT_EQ(gregorian_from_fixed(r.fixed), r.date);
  }
  EXPECT_TRUE(port.shown.empty());
}

// The date parser's reading counts on: day 0, days past the month's end and
// month 13 count on; months below 1 add nothing; months above 13 are no date.
// The calendar's own conversion has no such dates.
TEST(Gregorian, CountingOnPastTheMonth) {
  recording_port port;
  struct row {
    date_record date;
    date_record same_as;
  };
  // Each date counts on to its neighbour: 3/0/2000 is the day before March 1 of a leap year, so
  // February 29, while 2/29/1900 passes the 28 days of February 1900 and lands on March 1.
  const row table[] = {
      {{13, 1, 1999}, {1, 1, 2000}},   {{3, 0, 2000}, {2, 29, 2000}},
      {{2, 29, 1900}, {3, 1, 1900}},   {{3, 0, 1900}, {2, 28, 1900}},
      {{4, 31, 1994}, {5, 1, 1994}},   {{1, 0, 2000}, {12, 31, 1999}},
      {{1, -1, 2000}, {12, 30, 1999}}, {{12, 32, 1999}, {1, 1, 2000}},
      {{0, 5, 1994}, {1, 5, 1994}},    {{-3, 5, 1994}, {1, 5, 1994}},
      {{13, 0, 1999}, {12, 31, 1999}},
  };
  for (const row& r : table) {
    SCOPED_TRACE(std::to_string(r.date.month) + "/" + std::to_string(r.date.day) + "/" +
                 std::to_string(r.date.year));
    EXPECT_EQ(fixed_from_gregorian_counting_on(r.date),
              fixed_from_gregorian_counting_on(r.same_as));
    EXPECT_FALSE(fixed_from_gregorian(r.date).has_value());
  }
  // The years before are a 16-bit value: year -32768 counts on from 32767.
  EXPECT_EQ(fixed_from_gregorian_counting_on({1, 1, -32768}),
            fixed_from_gregorian_counting_on({12, 31, 32767}) + 1);
  // A month above 13 gives fixed day 0 rather than an empty result.
  for (int16_t month : {14, 15, 25, 32767}) {
    SCOPED_TRACE(month);
    EXPECT_EQ(fixed_from_gregorian_counting_on({month, 1, 1994}), 0);
  }
}

TEST(Gregorian, LeapYears) {
  EXPECT_FALSE(is_gregorian_leap_year(1900));
  EXPECT_TRUE(is_gregorian_leap_year(2000));
  EXPECT_TRUE(is_gregorian_leap_year(1996));
  EXPECT_FALSE(is_gregorian_leap_year(1995));
  EXPECT_FALSE(is_gregorian_leap_year(2100));
  EXPECT_EQ(last_day_of_gregorian_month(2, 2000), 29);
  EXPECT_EQ(last_day_of_gregorian_month(2, 1900), 28);
  EXPECT_EQ(last_day_of_gregorian_month(4, 1900), 30);
  // Month numbers outside 1 to 12 have no last day and give 0.
  EXPECT_EQ(last_day_of_gregorian_month(0, 1900), 0);
  EXPECT_EQ(last_day_of_gregorian_month(13, 1900), 0);
}

TEST(Gregorian, DayOfYearAndDaysRemaining) {
  recording_port port;
  struct row {
    date_record date;
    int32_t of_year;
    int32_t remaining;
  };
  // March 1, 2000 is day 61 (31 + 29 + 1) and leaves 366 - 61 = 305 days; in each row the two
  // figures add up to the length of the year.
  const row table[] = {
      {{12, 31, 2000}, 366, 0}, {{1, 1, 2000}, 1, 365},   {{1, 1, 1999}, 1, 364},
      {{12, 31, 1999}, 365, 0}, {{3, 1, 2000}, 61, 305},  {{1, 1, 1}, 1, 364},
      {{12, 31, 1}, 365, 0},    {{12, 31, 9999}, 365, 0},
  };
  for (const row& r : table) {
    SCOPED_TRACE(std::to_string(r.date.month) + "/" + std::to_string(r.date.day) + "/" +
                 std::to_string(r.date.year));
    const int32_t fixed = fixed_from_gregorian_counting_on(r.date);
    EXPECT_EQ(day_of_year(fixed), r.of_year);
    EXPECT_EQ(days_remaining(fixed), r.remaining);
  }
}

TEST(Gregorian, Weekdays) {
  recording_port port;
  // Fixed day 1, January 1 of year 1, is a Monday; with Monday as 1 and Saturday as 6, Sunday is
  // 0.
  EXPECT_EQ(day_of_week(1, 1, 1), 1);      // Monday
  EXPECT_EQ(day_of_week(1, 1, 2000), 6);   // Saturday
  EXPECT_EQ(day_of_week(5, 14, 1994), 6);  // Saturday
  EXPECT_EQ(day_of_week(12, 25, 2026), 5);
  EXPECT_STREQ(day_names[day_of_week(9, 30, 2000)], "Saturday");
  EXPECT_STREQ(month_names[12], "December");
  // Before fixed day 1 the weekday stays an index of day_names.
  for (int16_t year : {0, -1, -400, -32768}) {
    SCOPED_TRACE(year);
    const int16_t weekday = day_of_week(1, 1, year);
    EXPECT_GE(weekday, 0);
    EXPECT_LE(weekday, 6);
  }
  EXPECT_TRUE(port.shown.empty());
}

}  // namespace
}  // namespace daybrim
