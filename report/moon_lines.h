#pragma once
// The daylight-saving period of the report's year, and the season and moon
// lines of the events section.

#include <cstdint>

namespace daybrim {

struct daylight_period {
  int32_t dst_start = 0;  // the Sunday daylight time begins
  int32_t dst_end = 0;    // the Sunday daylight time ends
};

daylight_period& dst_state();

// Evaluates the daylight-saving rules for the year of run_state().today into
// dst_state(). Errors go through the error reporter.
void compute_daylight_period();

// Whether daylight time is in effect on the report date: the zone has a
// daylight name and dst_start < today < dst_end.
bool daylight_in_effect();

// Prints the equinox or solstice line and the moon phase lines that fall on
// the report date.
void print_season_and_moon_lines();

}  // namespace daybrim
