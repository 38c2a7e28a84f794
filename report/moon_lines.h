#pragma once
// The daylight-saving period of the report's year, and the season and moon
// lines of the events section.

#include <cstdint>

#include "report/report_context.h"

namespace daybrim {

// Evaluates the daylight-saving rules for the year of the report date into
// ctx.dst. Errors go to the report's log.
void compute_daylight_period(report_context& ctx);

// Whether daylight time is in effect on the report date: the zone has a
// daylight name and dst_start < today < dst_end.
bool daylight_in_effect(const report_context& ctx);

// Prints the equinox or solstice line and the moon phase lines that fall on
// the report date.
void print_season_and_moon_lines(report_context& ctx);

}  // namespace daybrim
