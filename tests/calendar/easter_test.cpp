/*
 * Checks Gregorian Easter: known dates from 1818 to 2285 convert back to their listed dates, and
 * each year from 1583 to 9999 gives a Sunday between March 22 and April 25.
 */
#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar.h"
#include "calendar/gregorian.h"
#include "calendar/holidays.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

using testing::recording_port;

TEST(Easter, PublishedDates) {
  recording_port port;
  const date_record table[] = {
      {3, 31, 1991}, {4, 19, 1992}, {4, 23, 2000}, {3, 23, 2008}, {4, 24, 2011},
      {3, 22, 1818}, {3, 22, 2285}, {4, 25, 1943}, {4, 25, 2038}, {4, 3, 1994},
  };
  for (const date_record& d : table) {
    SCOPED_TRACE(d.year);
    EXPECT_EQ(gregorian_from_fixed(gregorian_easter(d.year)), d);
  }
  EXPECT_EQ(gregorian_easter(2000), 730233);
  // April 23, 2000 is day 114 (31 + 29 + 31 + 23) of that leap year, so it lies 113 days after
  // January 1.
  EXPECT_EQ(gregorian_easter(2000) - fixed_from_gregorian_counting_on({1, 1, 2000}), 113);
}

TEST(Easter, AlwaysASundayBetweenMarch22AndApril25) {
  recording_port port;
  for (int16_t year = 1583; year <= 9999; ++year) {
    const int32_t easter = gregorian_easter(year);
    // Fixed day 1 is a Monday, so multiples of 7 are Sundays.
    ASSERT_EQ(easter % 7, 0) << year;
    ASSERT_GE(easter, fixed_from_gregorian_counting_on({3, 22, year})) << year;
    ASSERT_LE(easter, fixed_from_gregorian_counting_on({4, 25, year})) << year;
  }
}

}  // namespace
}  // namespace daybrim
