#pragma once
// The four lines that open every report: the report date in the Gregorian,
// Hebrew, Islamic and Julian calendars.

#include <cstdint>

namespace daybrim {

// Prints the calendar lines of a fixed day (greater than 0) through the
// output sink.
void print_calendar_lines(int32_t today);

}  // namespace daybrim
