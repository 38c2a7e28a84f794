#pragma once
// The event sections of a report (birthdays, events with the season and moon
// lines, religious events, personal events) and the entry census.

namespace daybrim {

struct section_switches {
  bool want_birthdays = false;
  bool want_events = false;
  bool want_religion = false;
  bool want_personal = false;
};

// Prints the sections that are on, in their fixed order, for run_state().today.
void print_event_sections(const section_switches& switches);

// The entry census (-t): counts the entries of the event files, prints the
// census and ends the program with status 0 through the end-of-program hook.
[[noreturn]] void make_entry_census();

}  // namespace daybrim
