#pragma once
// The event sections of a report (birthdays, events with the season and moon
// lines, religious events, personal events) and the entry census.

#include "report/report.h"
#include "report/report_context.h"

namespace daybrim {

// Prints the sections that are on, in their fixed order, for the report date.
void print_event_sections(report_context& ctx, const section_switches& switches);

// The entry census: counts the entries of the event files and prints the
// census.
void make_entry_census(report_context& ctx);

}  // namespace daybrim
