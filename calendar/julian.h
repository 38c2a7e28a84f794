#pragma once
// The Julian calendar.

#include <cstdint>
#include <optional>

#include "calendar/calendar.h"

namespace daybrim {

inline constexpr int16_t N_JULIAN_MONTHS = 12;

bool is_julian_leap_year(int16_t year);
int16_t last_day_of_julian_month(int16_t month, int16_t year);
// The Julian months bear the Gregorian names; index 0 is unused.
inline constexpr const char* const* julian_month_names = month_names;
// None for a month outside 1..12 or a day outside the month. January 1 of
// year 1 is fixed day -1, January 2 fixed day 0.
std::optional<int32_t> fixed_from_julian(date_record date);
// None for days outside Julian years 1 to 32767 (before fixed day -1).
std::optional<date_record> julian_from_fixed(int32_t fixed);

}  // namespace daybrim
