#include "calendar/julian.h"

#include <cstdint>
#include <limits>

#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "julian";

constexpr int16_t last_year = std::numeric_limits<int16_t>::max();
}  // namespace

// The two low bits of the 16-bit year: years 0, -4, -8 ... are leap years too.
bool is_julian_leap_year(int16_t year) {
  return (static_cast<uint16_t>(year) & 3u) == 0;
}

int16_t last_day_of_julian_month(int16_t month, int16_t year) {
  const uint16_t mo = static_cast<uint16_t>(month);
  DAYBRIM_ASSERT((mo > 0) && (mo <= N_JULIAN_MONTHS));
  if (mo == 2 && is_julian_leap_year(year)) return 29;
  return month_lengths[mo - 1];
}

namespace {
// The fixed day of a Julian date that exists.
int32_t fixed_of(date_record dt) {
  int32_t fixed = dt.day;
  // Days of the months before this one.
  for (int16_t i = 1; i < dt.month; ++i) fixed += last_day_of_julian_month(i, dt.year);
  const int16_t prior = static_cast<int16_t>(dt.year - 1);
  fixed += 365 * int32_t{prior};  // days of the common years before
  fixed += prior / 4;             // a leap day every four years (truncating)
  return fixed - 2;               // Julian January 1 of year 1 is fixed day -1
}
}  // namespace

std::optional<int32_t> fixed_from_julian(date_record dt) {
  if (dt.month < 1 || dt.month > N_JULIAN_MONTHS) return std::nullopt;
  if (dt.day < 1 || dt.day > last_day_of_julian_month(dt.month, dt.year)) return std::nullopt;
  return fixed_of(dt);
}

// Days before Julian January 1 of year 1 (fixed day -1) or after the end of
// Julian year 32767 have no date here.
std::optional<date_record> julian_from_fixed(int32_t fixed) {
  if (fixed < -1 || fixed > fixed_of({12, 31, last_year})) return std::nullopt;
  // An approximation from below, on the day count taken as unsigned (so that
  // fixed days -1 and 0 give year 0 rather than a negative quotient).
  int16_t year = static_cast<int16_t>((static_cast<uint32_t>(fixed) + 2u) / 366u);
  // Then a forward search over the new years.
  while (year < last_year && fixed_of({1, 1, static_cast<int16_t>(year + 1)}) <= fixed)
    ++year;
  // Forward search over the ends of the months of that year, walking from
  // its first day.
  int32_t month_start = fixed_of({1, 1, year});
  int16_t month = 1;
  while (month < N_JULIAN_MONTHS && month_start + last_day_of_julian_month(month, year) <= fixed) {
    month_start += last_day_of_julian_month(month, year);
    ++month;
  }
  date_record ret{month, 0, year};
  ret.day = static_cast<int16_t>(fixed - month_start + 1);
  DAYBRIM_ASSERT(ret.month > 0);
  DAYBRIM_ASSERT(ret.month <= N_JULIAN_MONTHS);
  DAYBRIM_ASSERT(ret.day > 0);
  DAYBRIM_ASSERT(ret.day <= last_day_of_julian_month(ret.month, ret.year));
  return ret;
}

}  // namespace daybrim
