#pragma once
// The event sections of a report (birthdays, events with the season and moon
// lines, religious events, personal events) and the entry census.

#include "db/event_reader.h"
#include "report/output_sink.h"
#include "report/report.h"
#include "report/report_context.h"

namespace daybrim {

// Prints one entry the way a report lists it: a dated entry with its year
// (or without one), a continuation line under it.
void print_entry(output_sink& out, const event_entry& entry);

// Prints the sections that are on, in their fixed order, for the report date.
void print_event_sections(report_context& ctx, const section_switches& switches);

// The entry census: counts the entries of the event files and prints the
// census.
void make_entry_census(report_context& ctx);

}  // namespace daybrim
