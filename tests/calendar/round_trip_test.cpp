// Every date of the range, walked day by day in each calendar: its fixed day
// must be the next number, and that number must convert back to the date.
#include <gtest/gtest.h>

#include "calendar/gregorian.h"
#include "calendar/hebrew.h"
#include "calendar/islamic.h"
#include "calendar/julian.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

using testing::recording_port;

const int32_t last_fixed = fixed_from_gregorian_counting_on({12, 31, 9999});

TEST(RoundTrip, GregorianYears1To9999) {
  recording_port port;
  int32_t expected = 1;
  for (int16_t year = 1; year <= 9999; ++year) {
    for (int16_t month = 1; month <= 12; ++month) {
      const int16_t last = last_day_of_gregorian_month(month, year);
      for (int16_t day = 1; day <= last; ++day, ++expected) {
        const date_record date{month, day, year};
        ASSERT_EQ(fixed_from_gregorian_counting_on(date), expected);
        ASSERT_EQ(gregorian_from_fixed(expected), date);
      }
    }
  }
  EXPECT_EQ(expected, last_fixed + 1);
}

TEST(RoundTrip, JulianFromFixedDay1ToGregorian9999) {
  recording_port port;
  int32_t expected = -1;  // Julian January 1 of year 1
  for (int16_t year = 1; expected <= last_fixed; ++year) {
    for (int16_t month = 1; month <= 12; ++month) {
      const int16_t last = last_day_of_julian_month(month, year);
      for (int16_t day = 1; day <= last; ++day, ++expected) {
        const date_record date{month, day, year};
        ASSERT_EQ(fixed_from_julian(date), expected);
        ASSERT_EQ(julian_from_fixed(expected), date);
      }
    }
  }
}

TEST(RoundTrip, IslamicYears1To5956) {
  recording_port port;
  int32_t expected = ISLAMIC_EPOCH + 1;
  for (int16_t year = 1; year <= 5956; ++year) {
    for (int16_t month = 1; month <= 12; ++month) {
      const int16_t last = last_day_of_islamic_month(month, year);
      for (int16_t day = 1; day <= last; ++day, ++expected) {
        const date_record date{month, day, year};
        ASSERT_EQ(fixed_from_islamic(date), expected);
        ASSERT_EQ(islamic_from_fixed(expected), date);
      }
    }
  }
  // The day after the last day of year 5956 has no date here.
  EXPECT_FALSE(islamic_from_fixed(expected).has_value());
}

// Hebrew years run from Tishri (7) to their last month, then Nisan (1) to Elul (6).
TEST(RoundTrip, HebrewOverGregorianYears1To9999) {
  recording_port port;
  const date_record first = hebrew_from_fixed(1).value();
  ASSERT_EQ(first.year, 3761);
  int32_t expected = fixed_from_hebrew({7, 1, first.year}).value();
  for (int16_t year = first.year; expected <= last_fixed; ++year) {
    const int16_t last_month = LAST_MONTH_OF_HEBREW_YEAR(year);
    for (int16_t i = 0; i < last_month; ++i) {
      const int16_t month = static_cast<int16_t>((i + 6) % last_month + 1);
      const int16_t last = last_day_of_hebrew_month(month, year);
      for (int16_t day = 1; day <= last; ++day, ++expected) {
        ASSERT_EQ(fixed_from_hebrew({month, day, year}), expected);
        ASSERT_EQ(hebrew_from_fixed(expected), (date_record{month, day, year}));
      }
    }
  }
  EXPECT_TRUE(port.shown.empty());
}

}  // namespace
}  // namespace daybrim
