#pragma once
// The four lines that open every report: the report date in the Gregorian,
// Hebrew, Islamic and Julian calendars.

#include <cstdint>

#include "report/output_sink.h"

namespace daybrim {

// Prints the calendar lines of a fixed day (greater than 0).
void print_calendar_lines(output_sink& out, int32_t today);

}  // namespace daybrim
