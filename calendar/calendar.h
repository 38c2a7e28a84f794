#pragma once
// The date record shared by every calendar, the weekday, and the name tables
// of weekdays and Gregorian (and Julian) months.

#include <cstdint>

namespace daybrim {

// One record for all four calendars; the meaning of the month number depends
// on the calendar. Passed and returned by value.
struct date_record {
  int16_t month;
  int16_t day;
  int16_t year;
  friend bool operator==(const date_record&, const date_record&) = default;
};

// Days of January to December in a common year (Gregorian and Julian alike).
extern const int16_t month_lengths[12];
// Indexed 0 (Sunday) to 6 (Saturday).
extern const char* const day_names[7];
// Indexed 1 (January) to 12 (December); index 0 is unused.
extern const char* const month_names[13];

// Weekday of a Gregorian date, 0 = Sunday. Checks month 1..12 and day 1..31.
int16_t day_of_week(int16_t month, int16_t day, int16_t year);

}  // namespace daybrim
