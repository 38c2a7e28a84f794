// Numbers from event files and garbage of every kind: no conversion may fail a
// check or search without end. The recording port turns a failed check into
// an exception, which fails the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "calendar/gregorian.h"
#include "calendar/hebrew.h"
#include "calendar/holidays.h"
#include "calendar/islamic.h"
#include "calendar/julian.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

using testing::recording_port;

constexpr int32_t int32_min = std::numeric_limits<int32_t>::min();
constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();

// The edges of every calendar's range and of the integer types, with their
// neighbours, and a sweep across the whole 32-bit range.
std::vector<int32_t> extreme_fixed_days() {
  std::vector<int32_t> edges = {
      int32_min,
      -1373427,  // 1 Tishri of Hebrew year 1
      -2,        // the day before Julian year 1
      0,
      1,
      ISLAMIC_EPOCH,
      fixed_from_gregorian_counting_on({12, 31, 32767}),
      fixed_from_julian({12, 31, 32767}).value(),
      fixed_from_islamic({12, 30, 5956}).value(),
      fixed_from_hebrew({7, 1, 32766}).value(),
      fixed_from_hebrew({7, 1, 32767}).value(),
      366 * 32767,
      366 * 32768,
      365 * 65536,
      int32_max - 1,
  };
  std::vector<int32_t> days;
  for (int32_t edge : edges)
    for (int32_t delta = -2; delta <= 2; ++delta)
      if ((delta < 0 && edge >= int32_min - delta) || (delta >= 0 && edge <= int32_max - delta))
        days.push_back(edge + delta);
  for (int64_t fixed = int32_min; fixed <= int32_max; fixed += 4294967LL)
    days.push_back(static_cast<int32_t>(fixed));
  // Through the far years of every calendar (the round trips stop at 9999).
  for (int32_t fixed = -1373430; fixed < 12000000; fixed += 997) days.push_back(fixed);
  return days;
}

TEST(ExtremeInput, FromFixedAlwaysAnswers) {
  recording_port port;
  for (int32_t fixed : extreme_fixed_days()) {
    SCOPED_TRACE(fixed);
    // Each answer is either no date or a date that converts back to the day.
    const std::optional<date_record> g = gregorian_from_fixed(fixed);
    if (g) {
      EXPECT_EQ(fixed_from_gregorian(*g), fixed);
    }
    if (const std::optional<date_record> j = julian_from_fixed(fixed)) {
      EXPECT_EQ(fixed_from_julian(*j), fixed);
    }
    if (const std::optional<date_record> i = islamic_from_fixed(fixed)) {
      EXPECT_EQ(fixed_from_islamic(*i), fixed);
    }
    if (const std::optional<date_record> h = hebrew_from_fixed(fixed)) {
      EXPECT_EQ(fixed_from_hebrew(*h), fixed);
    }
    // The day-of-year figures rest on the same conversion; a day without a
    // Gregorian date has none.
    if (!g) {
      EXPECT_EQ(day_of_year(fixed), 0);
      EXPECT_EQ(days_remaining(fixed), 0);
    } else {
      EXPECT_EQ(day_of_year(fixed) + days_remaining(fixed),
                is_gregorian_leap_year(g->year) ? 366 : 365);
    }
  }
  EXPECT_TRUE(port.shown.empty());
}

TEST(ExtremeInput, RangesOfTheConversions) {
  recording_port port;
  struct row {
    const char* what;
    std::optional<date_record> (*convert)(int32_t);
    int32_t first;
    int32_t last;
    date_record first_date;
    date_record last_date;
  };
  const row table[] = {
      {"gregorian",
       gregorian_from_fixed,
       1,
       fixed_from_gregorian_counting_on({12, 31, 32767}),
       {1, 1, 1},
       {12, 31, 32767}},
      {"julian",
       julian_from_fixed,
       -1,
       fixed_from_julian({12, 31, 32767}).value(),
       {1, 1, 1},
       {12, 31, 32767}},
      {"islamic",
       islamic_from_fixed,
       ISLAMIC_EPOCH + 1,
       fixed_from_islamic({12, 30, 5956}).value(),
       {1, 1, 1},
       {12, 30, 5956}},
      {"hebrew",
       hebrew_from_fixed,
       fixed_from_hebrew({7, 1, 1}).value(),
       fixed_from_hebrew({7, 1, 32767}).value() - 1,
       {7, 1, 1},
       {6, 29, 32766}},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.what);
    EXPECT_FALSE(r.convert(r.first - 1).has_value());
    EXPECT_EQ(r.convert(r.first), r.first_date);
    EXPECT_EQ(r.convert(r.last), r.last_date);
    EXPECT_FALSE(r.convert(r.last + 1).has_value());
  }
}

// Every combination of odd month, day and year numbers, as the date parser may
// pass them from an event file.
TEST(ExtremeInput, ToFixedAlwaysAnswers) {
  recording_port port;
  const int16_t numbers[] = {-32768, -32767, -100, -1, 0,  1,  2,    12,   13,    14,
                             15,     29,     30,   31, 32, 99, 5956, 5957, 32766, 32767};
  for (int16_t month : numbers) {
    for (int16_t day : numbers) {
      for (int16_t year : numbers) {
        SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(day) + "/" +
                     std::to_string(year));
        fixed_from_gregorian_counting_on({month, day, year});
        // Outside the months and days of the year there is no date.
        if (month < 1 || month > 12 || day < 1 || day > 31) {
          EXPECT_FALSE(fixed_from_gregorian({month, day, year}).has_value());
          EXPECT_FALSE(fixed_from_julian({month, day, year}).has_value());
          EXPECT_FALSE(fixed_from_islamic({month, day, year}).has_value());
        }
        const std::optional<int32_t> hebrew = fixed_from_hebrew({month, day, year});
        if (day > 30 || month > N_HEBREW_MONTHS) {
          EXPECT_FALSE(hebrew.has_value());
        }
        if (month >= 1 && month <= 12 && day >= 1 && day <= 31) day_of_week(month, day, year);
      }
    }
    gregorian_easter(month);
  }
  EXPECT_TRUE(port.shown.empty());
}

}  // namespace
}  // namespace daybrim
