#pragma once
// The arithmetical Hebrew calendar. Months are numbered from Nisan (1); the
// year number changes at Tishri (7).

#include <cstdint>
#include <optional>

#include "calendar/calendar.h"

namespace daybrim {

inline constexpr int16_t N_HEBREW_MONTHS = 13;
inline constexpr int32_t HEBREW_EPOCH = 1373429;
bool is_hebrew_leap_year(int16_t year);
int16_t last_day_of_hebrew_month(int16_t month, int16_t year);
// Indexed 1 (Nisan) to 13 (Adar II); index 14 is "Adar I", the name under
// which month 12 of a leap year is printed.
extern const char* const hebrew_month_names[15];
// None for a date that does not exist (month outside 1..13, a day beyond the
// month, Adar II of a common year). Day 0 is the day before the month's first
// day.
std::optional<int32_t> fixed_from_hebrew(date_record date);
// None for days before 1 Tishri of year 1 (fixed day -1373427) and after the
// end of year 32766.
std::optional<date_record> hebrew_from_fixed(int32_t fixed);

// The year's structure: its last month (12 or 13), the days elapsed before
// it since the epoch, and its length.
int16_t LAST_MONTH_OF_HEBREW_YEAR(int16_t year);
int32_t hebrew_elapsed_days(int16_t year);
int32_t days_in_hebrew_year(int16_t year);

}  // namespace daybrim
