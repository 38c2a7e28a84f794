#pragma once
// The Gregorian calendar and the fixed day count (fixed day 1 is Monday,
// January 1 of year 1 of the proleptic Gregorian calendar).

#include <cstdint>

#include "calendar/calendar.h"

namespace daybrim {

bool is_gregorian_leap_year(int16_t year);
int16_t last_day_of_gregorian_month(int16_t month, int16_t year);
// Unchecked: day 0, negative days and days past the month's end count on
// from the month's first day; month 13 is January of the next year.
int32_t fixed_from_gregorian(date_record date);
date_record gregorian_from_fixed(int32_t fixed);
int32_t day_of_year(int32_t fixed);
int32_t days_remaining(int32_t fixed);

}  // namespace daybrim
