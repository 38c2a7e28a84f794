#include <gtest/gtest.h>

#include <string>

#include "calendar/gregorian.h"
#include "calendar/islamic.h"
#include "calendar/julian.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

using testing::recording_port;

std::string text(date_record d) {
  return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

TEST(Julian, KnownDates) {
  recording_port port;
  struct row {
    date_record julian;
    int32_t fixed;
  };
  const row table[] = {
      {{1, 1, 1}, -1},         {{1, 3, 1}, 1},           {{12, 25, 1999}, 730126},
      {{10, 5, 1582}, 577736}, {{12, 19, 1999}, 730120}, {{2, 29, 1900}, 693667},
  };
  for (const row& r : table) {
    SCOPED_TRACE(text(r.julian));
    EXPECT_EQ(fixed_from_julian(r.julian), r.fixed);
    EXPECT_EQ(julian_from_fixed(r.fixed), r.julian);
  }
  EXPECT_EQ(fixed_from_julian({12, 25, 1999}), fixed_from_gregorian_counting_on({1, 7, 2000}));
  EXPECT_EQ(last_day_of_julian_month(2, 1900), 29);  // Gregorian 1900 is common
  EXPECT_EQ(last_day_of_julian_month(2, 1901), 28);
  EXPECT_TRUE(is_julian_leap_year(0));
  EXPECT_TRUE(is_julian_leap_year(-4));
  EXPECT_FALSE(is_julian_leap_year(-1));
}

TEST(Islamic, KnownDates) {
  recording_port port;
  struct row {
    date_record islamic;
    int32_t fixed;
  };
  const row table[] = {
      {{1, 1, 1}, 227015},
      {{9, 24, 1420}, 730120},
      {{9, 1, 1414}, 727971},  // 1 Ramadan 1414 is February 12, 1994
  };
  for (const row& r : table) {
    SCOPED_TRACE(text(r.islamic));
    EXPECT_EQ(fixed_from_islamic(r.islamic), r.fixed);
    EXPECT_EQ(islamic_from_fixed(r.fixed), r.islamic);
  }
  EXPECT_EQ(fixed_from_gregorian_counting_on({2, 12, 1994}), 727971);
  EXPECT_FALSE(islamic_from_fixed(ISLAMIC_EPOCH).has_value());
  EXPECT_EQ(last_day_of_islamic_month(12, 2), 30);
  EXPECT_EQ(last_day_of_islamic_month(12, 1), 29);
  EXPECT_EQ(last_day_of_islamic_month(11, 1), 30);
  // The leap years of one 30-year cycle.
  std::string leap_years;
  for (int16_t y = 1; y <= 30; ++y)
    if (is_islamic_leap_year(y)) leap_years += std::to_string(y) + " ";
  EXPECT_EQ(leap_years, "2 5 7 10 13 16 18 21 24 26 29 ");
  // Formed in 16 bits: exact through 5956 (a leap year); after it 11 x year + 14
  // wraps, and 5957, common by the cycle, counts as a leap year.
  EXPECT_TRUE(is_islamic_leap_year(5956));
  EXPECT_TRUE(is_islamic_leap_year(5957));
}

// Dates that do not exist are answered with 0, never with a failed check.
TEST(JulianIslamic, ImpossibleDatesAreNoDates) {
  recording_port port;
  const date_record table[] = {
      {0, 1, 1994},  {13, 1, 1994}, {-1, 1, 1994}, {32767, 1, 1994},         {1, 0, 1994},
      {1, -5, 1994}, {1, 32, 1994}, {4, 31, 1994}, {-32768, -32768, -32768},
  };
  for (const date_record& d : table) {
    SCOPED_TRACE(text(d));
    EXPECT_FALSE(fixed_from_julian(d).has_value());
    EXPECT_FALSE(fixed_from_islamic(d).has_value());
  }
  EXPECT_FALSE(fixed_from_julian({2, 29, 1901}).has_value());  // common Julian year
  EXPECT_TRUE(fixed_from_julian({2, 29, 1900}).has_value());
  EXPECT_FALSE(fixed_from_islamic({12, 30, 1}).has_value());  // common Islamic year
  EXPECT_TRUE(fixed_from_islamic({12, 30, 2}).has_value());
  EXPECT_FALSE(fixed_from_islamic({2, 30, 1420}).has_value());  // Safar has 29 days
  // January 2 of Julian year 1 is fixed day 0, a day like any other.
  EXPECT_EQ(fixed_from_julian({1, 2, 1}), 0);
  EXPECT_EQ(julian_from_fixed(0), (date_record{1, 2, 1}));
  EXPECT_TRUE(port.shown.empty());
}

}  // namespace
}  // namespace daybrim
