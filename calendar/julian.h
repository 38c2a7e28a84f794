#pragma once
// The Julian calendar.

#include <cstdint>

#include "calendar/calendar.h"

namespace daybrim {

inline constexpr int16_t N_JULIAN_MONTHS = 12;

bool is_julian_leap_year(int16_t year);
int16_t last_day_of_julian_month(int16_t month, int16_t year);
// 0 for a month outside 1..12 or a day outside the month (no such date).
int32_t fixed_from_julian(date_record date);
// {0, 0, 0} for days outside Julian years 1 to 32767 (before fixed day -1).
date_record julian_from_fixed(int32_t fixed);

}  // namespace daybrim
