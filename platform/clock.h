#pragma once
// The system clock, with a seam for tests: production code reads the C
// library's clock and local time; a test may install a fixed time.

#include <ctime>

namespace daybrim {

// The current local broken-down time.
std::tm local_now();

// Installs a clock for tests (nullptr restores the system clock).
using clock_source = std::time_t (*)();
void set_clock_source(clock_source source);

}  // namespace daybrim
