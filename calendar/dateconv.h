#pragma once
// Julian days (instants in dynamical time) to calendar dates and local clock
// times.

#include <cstdint>

namespace daybrim {

// Delta T, dynamical time minus universal time, in minutes, for a year.
double delta_t(uint16_t year);

// Splits a Julian day into month, day of the month with the fraction of the
// day since midnight, and year (Julian calendar before 15 October 1582).
// Outside Julian year 1 to Gregorian year 32767, and for NaN or infinity, it
// gives month 0, day 0 and year 0: no date.
void calendar_date_from_jd(double jd, uint16_t* month, double* day, int16_t* year);

// Turns a day with its fraction (universal time) into the whole local day and
// the local standard hour, minute and second, with the zone's offset (seconds
// west of Greenwich). The day may become one less
// or one more (0, or one past the month's end); offsets of a day or more move
// it further. A day that is not a number, or beyond a million, gives day 0 at
// midnight.
void local_time_of_day(double* day, uint16_t* hour, uint16_t* minute, uint16_t* second,
                       int32_t timezone_seconds_west);

}  // namespace daybrim
