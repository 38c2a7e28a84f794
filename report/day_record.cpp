/*
 * Turns a fixed day into the calendar fields of a day_record: the Gregorian date with its weekday,
 * day of year and days remaining, then the Hebrew, Islamic and Julian dates with their month
 * names; section_key gives each section its text key.
 */
#include "report/day_record.h"

#include "calendar/calendar.h"
#include "calendar/gregorian.h"
#include "calendar/hebrew.h"
#include "calendar/islamic.h"
#include "calendar/julian.h"

namespace daybrim {

namespace {
// Index of "Adar I" in hebrew_month_names: month 12 of a leap year.
constexpr int16_t ADAR_I_NAME = 14;
// Month 12 of a Hebrew leap year takes the name at ADAR_I_NAME; every other month indexes
// hebrew_month_names by its own number.
constexpr int16_t ADAR = 12;
}  // namespace

const char* section_key(section_kind section) {
  switch (section) {
    case section_kind::birthdays:
      return "birthdays";
    case section_kind::religion:
      return "religion";
    case section_kind::personal:
      return "personal";
    // Covers section_kind::events and any value outside the enum.
    default:
      return "events";
  }
}

day_record calendar_record_of(int32_t fixed) {
  day_record r;
  r.fixed = fixed;
  const std::optional<date_record> gregorian = gregorian_from_fixed(fixed);
  // A day the Gregorian conversion cannot number keeps only fixed; every other field stays at its
  // default.
  if (!gregorian) return r;
  const date_record g = *gregorian;
  r.weekday = day_names[day_of_week(g.month, g.day, g.year)];
  r.gregorian = {g.year, g.month, g.day, month_names[g.month]};
  r.day_of_year = day_of_year(fixed);
  r.days_remaining = days_remaining(fixed);
  if (const std::optional<date_record> hebrew = hebrew_from_fixed(fixed)) {
    const date_record h = *hebrew;
    const int16_t name = h.month == ADAR && is_hebrew_leap_year(h.year) ? ADAR_I_NAME : h.month;
    r.hebrew = {h.year, h.month, h.day, hebrew_month_names[name]};
  }
  if (const std::optional<date_record> i = islamic_from_fixed(fixed))
    r.islamic = calendar_day{i->year, i->month, i->day, islamic_month_names[i->month]};
  if (const std::optional<date_record> j = julian_from_fixed(fixed))
    r.julian = {j->year, j->month, j->day, julian_month_names[j->month]};
  return r;
}

}  // namespace daybrim
