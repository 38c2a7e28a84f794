#pragma once
// The event file reader: reads one event file (plain or compressed) and
// prints each entry that falls on the report date.

#include <cstdint>

namespace daybrim {

// Reads the event file at path and prints its entries for the report date.
// Normal mode: 1 if no dated line was printed, 0 if at least one was. Test
// mode: the number of valid or faulty dated lines.
int16_t read_event_file(const char* path);

// Lines read from the current (or last) event file; 0 before the first file
// of the process. The error reporter names it in its captions.
uint32_t event_line_counter();

}  // namespace daybrim
