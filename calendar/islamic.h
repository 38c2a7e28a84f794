#pragma once
// The civil Islamic calendar with its 30-year leap cycle.

#include <cstdint>
#include <optional>

#include "calendar/calendar.h"

namespace daybrim {

inline constexpr int16_t N_ISLAMIC_MONTHS = 12;
// The fixed day before 1 Muharram of year 1.
inline constexpr int32_t ISLAMIC_EPOCH = 227014;

bool is_islamic_leap_year(int16_t year);
int16_t last_day_of_islamic_month(int16_t month, int16_t year);
// Indexed 1 (Muharram) to 12 (Dhu al-Hijjah); index 0 is unused.
extern const char* const islamic_month_names[13];
// None for a month outside 1..12 or a day outside the month.
std::optional<int32_t> fixed_from_islamic(date_record date);
// None for days up to ISLAMIC_EPOCH and for days after Islamic year 5956,
// where the 16-bit leap rule no longer holds.
std::optional<date_record> islamic_from_fixed(int32_t fixed);

}  // namespace daybrim
