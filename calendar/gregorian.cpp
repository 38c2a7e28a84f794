#include "calendar/gregorian.h"

#include <cstdint>
#include <limits>

#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "gregorian";

// The last year a 16-bit year field can hold.
constexpr int16_t last_year = std::numeric_limits<int16_t>::max();
}  // namespace

// Remainders of signed division: year 0 and years -4, -400 ... count as leap
// years too.
bool is_gregorian_leap_year(int16_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A month outside 1..12 has no days (and never reads outside month_lengths).
int16_t last_day_of_gregorian_month(int16_t month, int16_t year) {
  if (month < 1 || month > 12) return 0;
  if (month == 2 && is_gregorian_leap_year(year)) return 29;
  return month_lengths[month - 1];
}

int32_t fixed_from_gregorian_counting_on(date_record date) {
  // A month above 13 is answered with 0, the "no such date" of the date
  // parser: such a number in an event file is a mistake (often a day-first
  // date written with "/"), and counting on would silently move the entry
  // into a later year.
  if (date.month > 13) return 0;
  int32_t fixed = date.day;  // unchecked: day 0 and days past the end count on
  // Days of the months before this one; month 13 adds the whole year, months
  // below 1 add nothing.
  for (int16_t i = 1; i < date.month; ++i) fixed += last_day_of_gregorian_month(i, date.year);
  // The complete years before this one, taken as a 16-bit value (year -32768
  // wraps to 32767) with divisions truncating toward zero.
  const int16_t prior = static_cast<int16_t>(date.year - 1);
  fixed += 365 * int32_t{prior};  // days of the common years
  fixed += prior / 4;             // plus a leap day every four years
  fixed -= prior / 100;           // less the century years
  fixed += prior / 400;           // but again every fourth century year
  return fixed;
}

std::optional<int32_t> fixed_from_gregorian(date_record date) {
  if (date.day < 1 || date.day > last_day_of_gregorian_month(date.month, date.year))
    return std::nullopt;
  return fixed_from_gregorian_counting_on(date);
}

// Days outside Gregorian years 1 to 32767 (the years a 16-bit field holds)
// have no date here.
std::optional<date_record> gregorian_from_fixed(int32_t fixed) {
  if (fixed < 1 || fixed > fixed_from_gregorian_counting_on({12, 31, last_year}))
    return std::nullopt;
  // An approximation from below: no year is longer than 366 days.
  int16_t year = static_cast<int16_t>(fixed / 366);
  // Then a forward search; the range check above keeps it below year 32767.
  while (year < last_year &&
         fixed_from_gregorian_counting_on({1, 1, static_cast<int16_t>(year + 1)}) <= fixed)
    ++year;
  // Forward search over the ends of the months of that year, walking from
  // its first day.
  int32_t month_start = fixed_from_gregorian_counting_on({1, 1, year});
  int16_t m = 1;
  while (m < 12 && month_start + last_day_of_gregorian_month(m, year) <= fixed) {
    month_start += last_day_of_gregorian_month(m, year);
    ++m;
  }
  DAYBRIM_ASSERT(m < 13);
  date_record ret{m, 0, year};
  ret.day = static_cast<int16_t>(fixed - month_start + 1);
  DAYBRIM_ASSERT((ret.day > 0) && (ret.day < 32));
  return ret;
}

// Counted from January 1 of the year rather than from December 31 of the
// year before: for year 1 that day would be in year 0, where the truncating
// divisions put December 31 on fixed day 1 itself. A day without a Gregorian
// date here (before year 1 or after year 32767) gives 0.
int32_t day_of_year(int32_t fixed) {
  const std::optional<date_record> date = gregorian_from_fixed(fixed);
  if (!date) return 0;
  return fixed - fixed_from_gregorian_counting_on({1, 1, date->year}) + 1;
}

int32_t days_remaining(int32_t fixed) {
  const std::optional<date_record> date = gregorian_from_fixed(fixed);
  if (!date) return 0;
  return fixed_from_gregorian_counting_on({12, 31, date->year}) - fixed;
}

}  // namespace daybrim
