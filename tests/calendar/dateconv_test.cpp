#include "calendar/dateconv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calendar/gregorian.h"
#include "calendar/julian.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

using testing::recording_port;

TEST(DateConv, DeltaT) {
  EXPECT_NEAR(delta_t(1900), 0.41, 1e-12);
  EXPECT_NEAR(delta_t(2000), 2.1145, 1e-12);
  EXPECT_NEAR(delta_t(1800), -0.2961, 1e-12);
  // The year counts as unsigned: 65535 is far in the future, not year -1.
  EXPECT_GT(delta_t(65535), 1e5);
}

TEST(DateConv, CalendarDateFromJulianDay) {
  recording_port port;
  struct row {
    double jd;
    uint16_t month;
    double day;
    int16_t year;
  };
  const row table[] = {
      {2451544.5, 1, 1.0, 2000},   {2451545.0, 1, 1.5, 2000},  {2451604.5, 3, 1.0, 2000},
      {2299160.5, 10, 15.0, 1582}, {2299159.5, 10, 4.0, 1582}, {2451604.25, 2, 29.75, 2000},
      {1721423.5, 1, 1.0, 1},      {1721425.5, 1, 3.0, 1},     {2816786.5, 12, 31.0, 2999},
  };
  for (const row& r : table) {
    SCOPED_TRACE(std::to_string(r.jd));
    uint16_t month = 99;
    double day = -1;
    int16_t year = -1;
    calendar_date_from_jd(r.jd, &month, &day, &year);
    EXPECT_EQ(month, r.month);
    EXPECT_DOUBLE_EQ(day, r.day);
    EXPECT_EQ(year, r.year);
  }
}

// Every day of Gregorian years 1 to 9999 at noon: the Julian day names the
// date of the fixed day in the Julian calendar before October 15, 1582 and in
// the Gregorian calendar from then on. The dates are walked day by day.
TEST(DateConv, JulianDaysAgreeWithFixedDays) {
  recording_port port;
  const int32_t last = fixed_from_gregorian_counting_on({12, 31, 9999});
  const int32_t gregorian_reform = fixed_from_gregorian_counting_on({10, 15, 1582});
  date_record expected{1, 3, 1};  // fixed day 1 in the Julian calendar
  for (int32_t fixed = 1; fixed <= last; ++fixed) {
    if (fixed == gregorian_reform) expected = {10, 15, 1582};
    uint16_t month = 0;
    double day = 0;
    int16_t year = 0;
    calendar_date_from_jd(fixed + 1721424.5 + 0.5, &month, &day, &year);
    ASSERT_EQ((date_record{static_cast<int16_t>(month), static_cast<int16_t>(day), year}), expected)
        << "fixed day " << fixed;
    ASSERT_EQ(day - std::floor(day), 0.5) << "fixed day " << fixed;
    const int16_t month_end = fixed < gregorian_reform
                                  ? last_day_of_julian_month(expected.month, expected.year)
                                  : last_day_of_gregorian_month(expected.month, expected.year);
    if (++expected.day > month_end) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
  }
}

TEST(DateConv, OutsideTheYearsGivesNoDate) {
  recording_port port;
  const double table[] = {
      1721422.5,  // December 31 of the year before Julian year 1
      0.0,
      -1e300,
      1e300,
      3e9,
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      1721424.5 + fixed_from_gregorian_counting_on({12, 31, 32767}) + 1.0,
  };
  for (double jd : table) {
    SCOPED_TRACE(std::to_string(jd));
    uint16_t month = 99;
    double day = 99;
    int16_t year = 99;
    calendar_date_from_jd(jd, &month, &day, &year);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(day, 0.0);
    EXPECT_EQ(year, 0);
  }
  // The last day a 16-bit year holds still converts.
  uint16_t month = 0;
  double day = 0;
  int16_t year = 0;
  calendar_date_from_jd(1721424.5 + fixed_from_gregorian_counting_on({12, 31, 32767}) + 0.75,
                        &month, &day, &year);
  EXPECT_EQ(month, 12);
  EXPECT_DOUBLE_EQ(day, 31.75);
  EXPECT_EQ(year, 32767);
  EXPECT_TRUE(port.shown.empty());
}

TEST(DateConv, LocalTimeOfDay) {
  recording_port port;
  struct row {
    double day;
    int32_t seconds_west;
    double local_day;
    uint16_t hour, minute, second;
  };
  const row table[] = {
      {1.25, 18000, 1, 1, 0, 0},
      {1.125, 18000, 0, 22, 0, 0},
      {3.96875, -3600, 4, 0, 15, 0},
      {31.5, 0, 31, 12, 0, 0},
      {10.75, 19800, 10, 12, 30, 0},  // 5:30 west: the minutes count too
      {15.0 + 1.0 / 86400 * 3725, 0, 15, 1, 2, 5},
      {-0.84, 18000, -2, 22, 50, 24},  // a day before 0 and a five-hour zone
      {2.5, 36 * 3600, 1, 0, 0, 0},    // an offset of more than a day
      {2.5, -50 * 3600, 4, 14, 0, 0},
  };
  for (const row& r : table) {
    SCOPED_TRACE(std::to_string(r.day) + " " + std::to_string(r.seconds_west));
    double day = r.day;
    uint16_t hour = 99, minute = 99, second = 99;
    local_time_of_day(&day, &hour, &minute, &second, r.seconds_west);
    EXPECT_EQ(day, r.local_day);
    EXPECT_EQ(hour, r.hour);
    EXPECT_EQ(minute, r.minute);
    // Seconds may lose one to the binary fraction.
    EXPECT_NEAR(second, r.second, 1);
  }
  EXPECT_TRUE(port.shown.empty());
}

// A time a hair before the zone's midnight must not become hour 24, and
// values that are no day give day 0 at midnight; no check may fail.
TEST(DateConv, LocalTimeOfDayNeverFailsItsChecks) {
  recording_port port;
  const double days[] = {
      1.0 + 5.0 / 24 - 1e-17,
      1.0 + 5.0 / 24 - 1e-16,
      std::nextafter(1.0 + 5.0 / 24, 0.0),
      std::nextafter(1.0, 0.0),
      -std::nextafter(1.0, 0.0),
      0.0,
      -0.0,
      1e6,
      -1e6,
      1e300,
      std::numeric_limits<double>::quiet_NaN(),
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::denorm_min(),
  };
  const int32_t zones[] = {0,
                           18000,
                           -3600,
                           43200,
                           -50400,
                           std::numeric_limits<int32_t>::max(),
                           std::numeric_limits<int32_t>::min()};
  for (double d : days) {
    for (int32_t zone : zones) {
      SCOPED_TRACE(std::to_string(d) + " " + std::to_string(zone));
      double day = d;
      uint16_t hour = 99, minute = 99, second = 99;
      local_time_of_day(&day, &hour, &minute, &second, zone);
      EXPECT_LT(hour, 24);
      EXPECT_LT(minute, 60);
      EXPECT_LT(second, 60);
      EXPECT_EQ(day, std::floor(day));
      if (!std::isfinite(d)) {
        EXPECT_EQ(day, 0.0);
      }
    }
  }
  EXPECT_TRUE(port.shown.empty());
}

}  // namespace
}  // namespace daybrim
