#include "calendar/hebrew.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "calendar/gregorian.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

using testing::recording_port;

std::string text(date_record d) {
  return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

TEST(Hebrew, KnownDates) {
  recording_port port;
  struct row {
    date_record hebrew;
    int32_t fixed;
  };
  const row table[] = {
      {{10, 23, 5760}, 730120},                                          // January 1, 2000
      {{7, 1, 5761}, 730393},                                            // September 30, 2000
      {{7, 1, 1}, -1373427},                                             // the first day of the era
      {{7, 1, 5755}, fixed_from_gregorian_counting_on({9, 6, 1994})},    // H7/1 of 1994
      {{1, 15, 5754}, fixed_from_gregorian_counting_on({3, 27, 1994})},  // Passover 1994
      {{5, 9, 5752}, fixed_from_gregorian_counting_on({8, 8, 1992})},    // 9 Av 5752, a Saturday
      {{13, 14, 5760}, fixed_from_gregorian_counting_on({3, 21, 2000})},  // Purim in a leap year
  };
  for (const row& r : table) {
    SCOPED_TRACE(text(r.hebrew));
    EXPECT_EQ(fixed_from_hebrew({r.hebrew.month, r.hebrew.day, r.hebrew.year}), r.fixed);
    if (r.fixed > 0) {
      EXPECT_EQ(hebrew_from_fixed(r.fixed), r.hebrew);
    }
  }
  EXPECT_EQ(hebrew_from_fixed(-1373427), (date_record{7, 1, 1}));
  EXPECT_EQ(fixed_from_gregorian_counting_on({9, 30, 2000}), 730393);
  EXPECT_TRUE(port.shown.empty());
}

TEST(Hebrew, YearAndMonthLengths) {
  recording_port port;
  struct row {
    int16_t year;
    int32_t days;
    bool leap;
    int16_t heshvan;
    int16_t kislev;
  };
  const row table[] = {
      {5760, 385, true, 30, 30},
      {5761, 353, false, 29, 29},
      {5762, 354, false, 29, 30},
      {5763, 385, true, 30, 30},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.year);
    EXPECT_EQ(days_in_hebrew_year(r.year), r.days);
    EXPECT_EQ(is_hebrew_leap_year(r.year), r.leap);
    EXPECT_EQ(LAST_MONTH_OF_HEBREW_YEAR(r.year), r.leap ? 13 : 12);
    EXPECT_EQ(last_day_of_hebrew_month(8, r.year), r.heshvan);
    EXPECT_EQ(last_day_of_hebrew_month(9, r.year), r.kislev);
    EXPECT_EQ(last_day_of_hebrew_month(12, r.year), r.leap ? 30 : 29);
  }
  std::string leap_years;
  for (int16_t y = 1; y <= 19; ++y)
    if (is_hebrew_leap_year(y)) leap_years += std::to_string(y) + " ";
  EXPECT_EQ(leap_years, "3 6 8 11 14 17 19 ");
}

// Over Hebrew years 1 to 10000: 1 Tishri is never a Sunday, Wednesday or
// Friday, and every year has one of the six lengths.
TEST(Hebrew, NewYearWeekdaysAndYearLengths) {
  const std::set<int32_t> lengths{353, 354, 355, 383, 384, 385};
  std::set<int32_t> seen;
  for (int16_t year = 1; year <= 10000; ++year) {
    const int32_t elapsed = hebrew_elapsed_days(year);
    const int32_t weekday = elapsed % 7;
    ASSERT_TRUE(weekday != 0 && weekday != 3 && weekday != 5) << "year " << year;
    // The same weekday from the fixed day of 1 Tishri (fixed day 1 is a Monday).
    ASSERT_EQ(((fixed_from_hebrew({7, 1, year}).value() % 7) + 7) % 7, weekday) << "year " << year;
    const int32_t days = days_in_hebrew_year(year);
    ASSERT_TRUE(lengths.count(days)) << "year " << year << " has " << days << " days";
    ASSERT_EQ(days > 380, is_hebrew_leap_year(year)) << "year " << year;
    seen.insert(days);
  }
  EXPECT_EQ(seen, lengths);
}

// Impossible dates give no date and nothing else: the calendar reports nothing
// (the date parser tells the user about a day above 30 or a month above 14).
TEST(Hebrew, ImpossibleDates) {
  recording_port port;
  struct row {
    int16_t month, day, year;
  };
  const row table[] = {
      {12, 30, 5761},                         // Adar of a common year has 29 days
      {13, 1, 5761},                          // no Adar II in a common year
      {8, 30, 5761},                          // short Heshvan
      {3, 31, 5760},                          // no month has 31 days
      {0, 1, 5760},                           // no such month
      {-1, 1, 5760},          {14, 1, 5760},  // "Adar I" is a name, not a month
      {15, 1, 5760},          {1, -1, 5760},  // negative days exceed every month
      {-32768, -32768, 5760}, {1, 32767, 5760},
  };
  for (const row& r : table) {
    SCOPED_TRACE(std::to_string(r.month) + "/" + std::to_string(r.day) + "/" +
                 std::to_string(r.year));
    EXPECT_FALSE(fixed_from_hebrew({r.month, r.day, r.year}).has_value());
  }
  EXPECT_TRUE(port.shown.empty());
  // Day 0 is the day before the month's first day.
  EXPECT_EQ(fixed_from_hebrew({7, 0, 5761}), fixed_from_hebrew({7, 1, 5761}).value() - 1);
}

TEST(Hebrew, MonthNames) {
  EXPECT_STREQ(hebrew_month_names[1], "Nisan");
  EXPECT_STREQ(hebrew_month_names[7], "Tishri");
  EXPECT_STREQ(hebrew_month_names[12], "Adar");
  EXPECT_STREQ(hebrew_month_names[13], "Adar II");
  EXPECT_STREQ(hebrew_month_names[14], "Adar I");
}

}  // namespace
}  // namespace daybrim
