#include "calendar/islamic.h"

#include <cstdint>

#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "islamic";

// The last year for which the 16-bit leap rule agrees with the 32-bit year
// count of fixed_from_islamic: 11 x 5957 + 14 no longer fits 16 bits.
constexpr int16_t last_year = 5956;
}  // namespace

const char* const islamic_month_names[13] = {
    "",      "Muharram", "Safar",   "Rabi I",  "Rabi II",     "Jumada I",     "Jumada II",
    "Rajab", "Sha'ban",  "Ramadan", "Shawwal", "Dhu al-Qada", "Dhu al-Hijjah"};

// Leap years 2, 5, 7, 10, 13, 16, 18, 21, 24, 26 and 29 of each 30-year
// cycle. The product and sum are formed in 16 bits and the remainder taken of
// that value as unsigned: exact for years 1 to 5956, wrapping after them.
bool is_islamic_leap_year(int16_t year) {
  const uint16_t cycle_position = static_cast<uint16_t>(11 * year + 14);
  return cycle_position % 30u < 11u;
}

int16_t last_day_of_islamic_month(int16_t month, int16_t year) {
  const uint16_t mo = static_cast<uint16_t>(month);
  DAYBRIM_ASSERT((mo > 0) && (mo <= N_ISLAMIC_MONTHS));
  // Odd months have 30 days, even months 29; Dhu al-Hijjah gains the leap day.
  if (mo % 2 == 1 || (mo == 12 && is_islamic_leap_year(year))) return 30;
  return 29;
}

namespace {
// The fixed day of an Islamic date that exists.
int32_t fixed_of(date_record dt) {
  const int32_t year = dt.year;
  return dt.day                                                      // days of this month
         + static_cast<int16_t>(29 * (dt.month - 1) + dt.month / 2)  // earlier months, 29 or 30
         + 354 * (year - 1)                                          // common years before
         + (11 * year + 3) / 30                                      // leap days before
         + ISLAMIC_EPOCH;
}
}  // namespace

std::optional<int32_t> fixed_from_islamic(date_record dt) {
  if (dt.month < 1 || dt.month > N_ISLAMIC_MONTHS) return std::nullopt;
  if (dt.day < 1 || dt.day > last_day_of_islamic_month(dt.month, dt.year)) return std::nullopt;
  return fixed_of(dt);
}

// Days up to ISLAMIC_EPOCH lie before the Islamic era, days after Islamic
// year 5956 beyond the range of the leap rule: neither has a date here.
std::optional<date_record> islamic_from_fixed(int32_t fixed) {
  if (fixed <= ISLAMIC_EPOCH || fixed > fixed_of({12, 30, last_year})) return std::nullopt;
  // An approximation from below: no Islamic year is longer than 355 days.
  int16_t year = static_cast<int16_t>(static_cast<uint32_t>(fixed - ISLAMIC_EPOCH) / 355u);
  // Then a forward search over the new years.
  while (year < last_year && fixed_of({1, 1, static_cast<int16_t>(year + 1)}) <= fixed)
    ++year;
  // Forward search over the ends of the months of that year, walking from
  // its first day.
  int32_t month_start = fixed_of({1, 1, year});
  int16_t month = 1;
  while (month < N_ISLAMIC_MONTHS &&
         month_start + last_day_of_islamic_month(month, year) <= fixed) {
    month_start += last_day_of_islamic_month(month, year);
    ++month;
  }
  date_record ret{month, 0, year};
  ret.day = static_cast<int16_t>(fixed - month_start + 1);
  DAYBRIM_ASSERT((ret.month > 0) && (ret.month <= N_ISLAMIC_MONTHS));
  DAYBRIM_ASSERT((ret.day > 0) && (ret.day <= last_day_of_islamic_month(ret.month, ret.year)));
  return ret;
}

}  // namespace daybrim
