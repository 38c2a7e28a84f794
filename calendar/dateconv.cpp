#include "calendar/dateconv.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "calendar/gregorian.h"
#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "dateconv";

// Julian day numbers (whole parts counted from midnight) of Julian January 1
// of year 1 and of the day after Gregorian December 31 of year 32767: the
// dates whose year a 16-bit field holds. Fixed day n is Julian day n + 1721425.
constexpr int32_t jd_of_fixed_zero = 1721425;
const double first_day = -1.0 + jd_of_fixed_zero;
double end_day() {
  return fixed_from_gregorian_counting_on({12, 31, 32767}) + 1.0 + jd_of_fixed_zero;
}

// Beyond this many days from the month's start a day number is not a day of
// the report; it also keeps the conversion to 32 bits defined.
constexpr double max_day = 1.0e6;
}  // namespace

double delta_t(uint16_t year) {
  // Centuries from 1900; the year counts as unsigned.
  const double x = (static_cast<double>(year) - 1900.0f) / 100.0f;
  return 1.2053 * x + 0.41 + 0.4992 * x * x;
}

// The classic conversion of a Julian day to a calendar date (Meeus). Julian
// days outside Julian year 1 to Gregorian year 32767, and values that are not
// numbers, give month 0, day 0 and year 0: no date.
void calendar_date_from_jd(double jd, uint16_t* month, double* day, int16_t* year) {
  const double midnight_jd = jd + 0.5f;  // whole part now changes at midnight
  if (!(midnight_jd >= first_day && midnight_jd < end_day())) {
    *month = 0;
    *day = 0.0;
    *year = 0;
    return;
  }
  // The constants are single-precision values (all exact in it); the sums are
  // formed in double so that large day numbers keep their quarter days.
  const int32_t z = static_cast<int32_t>(midnight_jd);
  const double f = midnight_jd - z;  // fraction of the day since midnight
  int32_t a = z;                     // before 15 October 1582: Julian calendar
  if (z >= 2299161) {
    // Gregorian: add back the century leap days the Gregorian calendar drops.
    const int32_t alpha = static_cast<int32_t>((static_cast<double>(z) - 1867216.25f) / 36524.25f);
    a = z + alpha + 1 - alpha / 4;
  }
  const int32_t b = a + 1524;
  const int32_t c = static_cast<int32_t>((b - 122.1) / 365.25f);             // years since -4716
  const int32_t d = static_cast<int32_t>(static_cast<double>(365.25f) * c);  // their days
  const int32_t e = static_cast<int32_t>((b - d) / 30.6001);                 // months since March
  *day = b - d - static_cast<int32_t>(30.6001 * e) + f;
  DAYBRIM_ASSERT((*day > 0) && (*day < 32));
  const double m = e < 13.5f ? e - 1 : e - 13.0f;
  *month = static_cast<uint16_t>(m);
  DAYBRIM_ASSERT((*month != 0) && (*month < 13));
  *year = static_cast<int16_t>(m > 2.5f ? c - 4716 : c - 4715);  // January, February: next year
  DAYBRIM_ASSERT(*year != 0);
}

// Out: h the hour, m the minute, s the second.
void local_time_of_day(double* day, uint16_t* h, uint16_t* m, uint16_t* s,
                       int32_t timezone_seconds_west) {
  // Not a day of any month (not a number, infinite or absurdly far): day 0 at
  // midnight, a defined answer that keeps the 32-bit conversion below defined.
  if (!(std::fabs(*day) <= max_day)) {
    *day = 0.0;
    *h = *m = *s = 0;
    return;
  }
  int32_t w = static_cast<int32_t>(*day);  // truncates toward zero
  // The whole offset counts, its minutes and seconds included.
  double hours = (*day - w) * 24 - timezone_seconds_west / 3600.0;
  if (hours < 0) {
    --w;
    hours += 24;
  } else if (hours >= 24) {
    ++w;
    hours -= 24;
  }
  // One day's move is enough for the report's days and zones. A day before 0
  // with a fraction, or an offset of a day or more, needs more; and adding 24
  // to a tiny negative value can round up to exactly 24.
  if (!(hours >= 0 && hours < 24)) {
    const double days = std::floor(hours / 24);
    w += static_cast<int32_t>(days);
    hours -= 24 * days;
    if (hours >= 24) {
      ++w;
      hours = 0;
    }
    if (hours < 0) hours = 0;
  }
  *day = w;
  *h = static_cast<uint16_t>(hours);
  DAYBRIM_ASSERT(*h < 24);
  const double f = (hours - *h) * 60;
  *m = static_cast<uint16_t>(f);
  DAYBRIM_ASSERT(*m < 60);
  *s = static_cast<uint16_t>((f - *m) * 60);
  DAYBRIM_ASSERT(*s < 60);
}

}  // namespace daybrim
