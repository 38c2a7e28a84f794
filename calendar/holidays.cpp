#include "calendar/holidays.h"

#include <cstdint>

#include "calendar/gregorian.h"

namespace daybrim {

namespace {
[[maybe_unused]] constexpr const char* module_name = "holidays";
}  // namespace

// The anonymous Gregorian algorithm (Meeus/Jones/Butcher). The year is taken
// as unsigned, so every quotient and remainder is of a non-negative value.
int32_t gregorian_easter(int16_t year) {
  const uint32_t y = static_cast<uint16_t>(year);
  const uint32_t a = y % 19;  // place in the 19-year lunar cycle
  const uint32_t b = y / 100;
  const uint32_t c = y % 100;
  const uint32_t d = b / 4;
  const uint32_t e = b % 4;
  const uint32_t f = (b + 8) / 25;
  const uint32_t g = (b - f + 1) / 3;                 // lunar correction of the century
  const uint32_t h = (19 * a + b - d - g + 15) % 30;  // age of the moon: days to full moon
  const uint32_t i = c / 4;
  const uint32_t k = c % 4;
  const uint32_t l = (32 + 2 * e + 2 * i - h - k) % 7;  // days on to the Sunday after
  const uint32_t m = (a + 11 * h + 22 * l) / 451;       // moves the latest dates back a week
  const uint32_t n = h + l - 7 * m + 114;
  const int16_t month = static_cast<int16_t>(n / 31);
  const int16_t day = static_cast<int16_t>(n % 31 + 1);
  return fixed_from_gregorian_counting_on({month, day, year});
}

}  // namespace daybrim
