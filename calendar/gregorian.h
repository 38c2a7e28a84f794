#pragma once
// The Gregorian calendar and the fixed day count (fixed day 1 is Monday,
// January 1 of year 1 of the proleptic Gregorian calendar).

#include <cstdint>
#include <optional>

#include "calendar/calendar.h"

namespace daybrim {

inline constexpr int16_t N_GREGORIAN_MONTHS = 12;

bool is_gregorian_leap_year(int16_t year);
// 29 for February of a leap year, else the table's length; 0 for a month
// outside 1..12.
int16_t last_day_of_gregorian_month(int16_t month, int16_t year);
// Indexed 1 (January) to 12 (December); index 0 is unused.
inline constexpr const char* const* gregorian_month_names = month_names;
// None for a month outside 1..12 or a day outside the month.
std::optional<int32_t> fixed_from_gregorian(date_record date);
// None for days outside Gregorian years 1 to 32767.
std::optional<date_record> gregorian_from_fixed(int32_t fixed);

// The date parser's reading of a Gregorian date, which counts on: day 0,
// negative days and days past the month's end count from the month's first
// day (4/31 is May 1); month 13 is January of the next year and months below
// 1 count as January. A month above 13 names no day and gives 0.
int32_t fixed_from_gregorian_counting_on(date_record date);

// 1 for January 1; 0 for a day without a Gregorian date.
int32_t day_of_year(int32_t fixed);
// Days left in the year after this one, 0 for December 31 (and for a day
// without a Gregorian date).
int32_t days_remaining(int32_t fixed);

}  // namespace daybrim
