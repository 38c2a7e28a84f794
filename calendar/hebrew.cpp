#include "calendar/hebrew.h"

#include <cstdint>
#include <limits>

#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "hebrew";

// The last year whose length can be told: the length of year 32767 needs the
// new year of 32768, which a 16-bit year cannot hold (its leap test then goes
// wrong).
constexpr int16_t last_year = std::numeric_limits<int16_t>::max() - 1;

// Months with a fixed 29 days: Iyyar, Tammuz, Elul, Teveth and Adar II.
// Indexed by month; index 0 is no month.
constexpr bool has_29_days[N_HEBREW_MONTHS + 1] = {false, false, true,  false, true,  false, true,
                                                   false, false, false, true,  false, false, true};

// Nisan to Elul (months 1 to 6) never change length: 30 + 29 + 30 + 29 + 30 + 29.
constexpr int32_t days_nisan_to_elul = 177;

// Length of month 1..13 of a year, given its leap flag and its length in
// days (which decides Heshvan and Kislev).
int16_t month_length(int16_t month, bool leap, int32_t year_days) {
  if (has_29_days[month]) return 29;
  if (month == 12 && !leap) return 29;
  if (month == 8 && year_days % 10 != 5) return 29;  // long Heshvan in 355/385-day years
  if (month == 9 && year_days % 10 == 3) return 29;  // short Kislev in 353/383-day years
  return 30;
}

// Fixed day of 1 Tishri.
int32_t new_year(int16_t year) {
  return hebrew_elapsed_days(year) + 1 - HEBREW_EPOCH;
}
}  // namespace

const char* const hebrew_month_names[15] = {"",       "Nisan",  "Iyyar",  "Sivan",   "Tammuz",
                                            "Av",     "Elul",   "Tishri", "Heshvan", "Kislev",
                                            "Teveth", "Shevat", "Adar",   "Adar II", "Adar I"};

// Years 3, 6, 8, 11, 14, 17 and 19 of each 19-year cycle (32-bit arithmetic).
bool is_hebrew_leap_year(int16_t year) {
  return (7 * int32_t{year} + 1) % 19 < 7;
}

int16_t LAST_MONTH_OF_HEBREW_YEAR(int16_t year) {
  return is_hebrew_leap_year(year) ? 13 : 12;
}

// Days from the epoch's reckoning to the day before 1 Tishri of the year:
// the day of the mean new moon (molad) of Tishri, postponed by the rules.
// Time is counted in hours and parts (1080 parts to the hour); the mean month
// is 29 days, 12 hours and 793 parts.
int32_t hebrew_elapsed_days(int16_t year) {
  // The years before, taken as an unsigned 16-bit value (as the divisions
  // were): year -32768 stands for year 32768.
  const uint16_t prior = static_cast<uint16_t>(year - 1);
  const int32_t cycles = prior / 19u;                        // complete 19-year cycles
  const int32_t in_cycle = prior % 19u;                      // years of the current cycle
  const int32_t months_elapsed = 235 * cycles                // 235 months to a cycle
                                 + 12 * in_cycle             // 12 months to each year of this cycle
                                 + (7 * in_cycle + 1) / 19;  // and its leap months
  // The months' parts beyond whole hours, split so as to stay within 32 bits;
  // 204 parts is the molad of the first year beyond its 5 hours.
  const int32_t parts_elapsed = 204 + 793 * (months_elapsed % 1080);
  const int32_t hours_elapsed = 5 + 12 * months_elapsed          // 12 hours a month
                                + 793 * (months_elapsed / 1080)  // whole hours of 793 parts
                                + parts_elapsed / 1080;          // carried from the parts
  int32_t day = 1 + 29 * months_elapsed + hours_elapsed / 24;
  // The time of the molad within its day, in parts.
  const int32_t parts = 1080 * (hours_elapsed % 24) + parts_elapsed % 1080;
  const bool molad_at_noon = parts >= 19440;  // 18 hours: noon
  const bool tuesday_common = day % 7 == 2 && parts >= 9924 && !is_hebrew_leap_year(year);
  const bool monday_after_leap =
      day % 7 == 1 && parts >= 16789 && is_hebrew_leap_year(static_cast<int16_t>(year - 1));
  if (molad_at_noon || tuesday_common || monday_after_leap) ++day;
  // 1 Tishri never falls on a Sunday, Wednesday or Friday.
  if (day % 7 == 0 || day % 7 == 3 || day % 7 == 5) ++day;
  return day;
}

int32_t days_in_hebrew_year(int16_t year) {
  return hebrew_elapsed_days(static_cast<int16_t>(year + 1)) - hebrew_elapsed_days(year);
}

int16_t last_day_of_hebrew_month(int16_t month, int16_t year) {
  const uint16_t m = static_cast<uint16_t>(month);
  DAYBRIM_ASSERT(m <= N_HEBREW_MONTHS);
  if (m == 0) return 0;  // no such month
  const int32_t year_days = (m == 8 || m == 9) ? days_in_hebrew_year(year) : 0;
  return month_length(static_cast<int16_t>(m), is_hebrew_leap_year(year), year_days);
}

std::optional<int32_t> fixed_from_hebrew(date_record date) {
  const int16_t month = date.month;
  const int16_t day = date.day;
  const int16_t year = date.year;
  // Month 0, negative months and month 14 are no month.
  if (month < 1 || month > N_HEBREW_MONTHS) return std::nullopt;
  const bool leap = is_hebrew_leap_year(year);
  const int16_t last_month = leap ? 13 : 12;
  const int32_t elapsed = hebrew_elapsed_days(year);
  const int32_t year_days = hebrew_elapsed_days(static_cast<int16_t>(year + 1)) - elapsed;
  // Compared as unsigned: a negative day exceeds every month. Day 0 passes and
  // stands for the day before the month's first day.
  if (static_cast<uint16_t>(day) > static_cast<uint16_t>(month_length(month, leap, year_days)))
    return std::nullopt;
  if (month > last_month) return std::nullopt;  // Adar II of a common year
  int32_t count = day;
  // The year begins with Tishri (7): add the months from Tishri on, and for a
  // month of the spring and summer also those of the year's last months.
  if (month < 7) {
    for (int16_t m = 7; m <= last_month; ++m) count += month_length(m, leap, year_days);
    for (int16_t m = 1; m < month; ++m) count += month_length(m, leap, year_days);
  } else {
    for (int16_t m = 7; m < month; ++m) count += month_length(m, leap, year_days);
  }
  return count + elapsed - HEBREW_EPOCH;
}

// Days before 1 Tishri of year 1 or after the end of year 32766 have no date
// here.
std::optional<date_record> hebrew_from_fixed(int32_t fixed) {
  if (fixed < new_year(1) || fixed >= new_year(static_cast<int16_t>(last_year + 1)))
    return std::nullopt;
  // An approximation from below: the years average less than 366 days, so
  // counting 366 days to a year never overshoots.
  date_record ret{0, 0, static_cast<int16_t>((fixed + HEBREW_EPOCH) / 366)};
  // Then a forward search over the new years.
  while (ret.year < last_year && new_year(static_cast<int16_t>(ret.year + 1)) <= fixed) ++ret.year;
  DAYBRIM_ASSERT(ret.year > 0);
  const bool leap = is_hebrew_leap_year(ret.year);
  const int16_t last_month = leap ? 13 : 12;
  const int32_t next_new_year = new_year(static_cast<int16_t>(ret.year + 1));
  const int32_t year_days = next_new_year - new_year(ret.year);
  // The year's months run from Tishri; Nisan begins 177 days before its end.
  const int32_t nisan_1 = next_new_year - days_nisan_to_elul;
  int32_t month_start = nisan_1;
  ret.month = 1;
  if (fixed < nisan_1) {
    month_start = new_year(ret.year);
    ret.month = 7;
  }
  // Forward search over the ends of the months: Nisan to Elul, or Tishri to
  // the year's last month.
  while (ret.month != 6 && ret.month < last_month &&
         month_start + month_length(ret.month, leap, year_days) <= fixed) {
    month_start += month_length(ret.month, leap, year_days);
    ++ret.month;
  }
  DAYBRIM_ASSERT((ret.month > 0) && (ret.month <= LAST_MONTH_OF_HEBREW_YEAR(ret.year)));
  ret.day = static_cast<int16_t>(fixed - month_start + 1);
  DAYBRIM_ASSERT((ret.day > 0) && (ret.day < 31));
  return ret;
}

}  // namespace daybrim
