#pragma once
// Easter Sunday of the Gregorian calendar.

#include <cstdint>

namespace daybrim {

// Fixed day of Easter Sunday of a Gregorian year.
int32_t gregorian_easter(int16_t year);

}  // namespace daybrim
