#pragma once
// The iCalendar form (RFC 5545) of a range of reports: one VCALENDAR for the
// whole range, each entry an all-day VEVENT on its day and each moon phase
// and season a VEVENT at its instant in UTC. Written a day at a time.

#include <memory>
#include <string>

#include "report/range_writers.h"

namespace daybrim {

// iCalendar dates have four-digit years, and libical, which writes (and
// reads) them, takes none after 3000: the days of later years, and an event
// whose instant falls after this year in UTC, are left out.
inline constexpr int LAST_ICS_YEAR = 3000;

// begin() writes the calendar's head (its PRODID names writer_options'
// generator), day() the events of a day, end() the calendar's last line.
// Every event's DTSTAMP is writer_options' generated_at.
//
// libical is loaded (dlopen) by the first call, once for the process, not
// when the program starts. When it cannot be loaded there is no writer:
// nullptr, and *error (when given) says so, as "iCalendar output needs the
// libical library (libical.so.3), which could not be loaded: <the loader's
// reason>".
std::unique_ptr<range_writer> make_ics_writer(const writer_options& options,
                                              std::string* error = nullptr);

}  // namespace daybrim
