#include "report/calendar_lines.h"

#include <optional>

#include "calendar/calendar.h"
#include "calendar/gregorian.h"
#include "calendar/hebrew.h"
#include "calendar/islamic.h"
#include "calendar/julian.h"
#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "kld";

// Index of "Adar I" in hebrew_month_names: month 12 of a leap year.
constexpr int16_t ADAR_I_NAME = 14;
constexpr int16_t ADAR = 12;
}  // namespace

void print_calendar_lines(output_sink& out, int32_t today) {
  DAYBRIM_ASSERT(today > 0);

  // A report date lies within the years every calendar of the report can
  // number (1 to 29000 of the Gregorian calendar): only the Islamic line may
  // have no date.
  const std::optional<date_record> gregorian = gregorian_from_fixed(today);
  DAYBRIM_ASSERT(gregorian.has_value());
  const date_record g = *gregorian;
  out.print("Gregorian:\t%s, %s %d, %d (day %ld, %ld remaining)\n",
            day_names[day_of_week(g.month, g.day, g.year)], month_names[g.month], g.day, g.year,
            static_cast<long>(day_of_year(today)), static_cast<long>(days_remaining(today)));

  const std::optional<date_record> hebrew = hebrew_from_fixed(today);
  DAYBRIM_ASSERT(hebrew.has_value());
  const date_record h = *hebrew;
  DAYBRIM_ASSERT((h.month > 0) && (h.month <= N_HEBREW_MONTHS));
  int16_t name = h.month == ADAR && is_hebrew_leap_year(h.year) ? ADAR_I_NAME : h.month;
  out.print("Hebrew:\t%s %d, %d\n", hebrew_month_names[name], h.day, h.year);

  // The Islamic calendar has no date for days up to its epoch and for days
  // past the last year its leap rule covers.
  const std::optional<date_record> islamic = islamic_from_fixed(today);
  if (islamic) {
    const date_record i = *islamic;
    out.print("Islamic:\t%s %d, %d\n", islamic_month_names[i.month], i.day, i.year);
  } else if (today <= ISLAMIC_EPOCH) {
    out.print("Islamic:\t(before the Islamic era)\n");
  } else {
    out.print("Islamic:\t(beyond the range of the Islamic calendar)\n");
  }

  const std::optional<date_record> julian = julian_from_fixed(today);
  DAYBRIM_ASSERT(julian.has_value());
  const date_record j = *julian;
  out.print("Julian:\t%s %d, %d\n", julian_month_names[j.month], j.day, j.year);
}

}  // namespace daybrim
