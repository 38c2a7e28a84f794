#include "calendar/calendar.h"

#include "calendar/gregorian.h"
#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "calendar";
}  // namespace

const int16_t month_lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

const char* const day_names[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

const char* const month_names[13] = {"",        "January",  "February", "March",  "April",
                                     "May",     "June",     "July",     "August", "September",
                                     "October", "November", "December"};

int16_t day_of_week(int16_t month, int16_t day, int16_t year) {
  // Taken as unsigned, so that negative numbers fail the checks as well.
  const uint16_t mo = static_cast<uint16_t>(month);
  const uint16_t dy = static_cast<uint16_t>(day);
  DAYBRIM_ASSERT((mo > 0) && (mo < 13));
  DAYBRIM_ASSERT((dy > 0) && (dy < 32));
  // Fixed day 1 is a Monday, so the remainder is the weekday (0 = Sunday).
  // Before fixed day 1 the signed remainder is negative: bring it into 0..6
  // so that the result can always index day_names.
  const int32_t weekday = fixed_from_gregorian_counting_on({month, day, year}) % 7;
  return static_cast<int16_t>(weekday < 0 ? weekday + 7 : weekday);
}

}  // namespace daybrim
