#pragma once
// The error reporter: every error meant for the user goes through show_error,
// which counts the errors of the current report run, shows each one with a
// caption naming the event-file line being read, and ends the program at the
// tenth error of a run.

#include <cstdint>

namespace daybrim {

inline constexpr int16_t MAX_ERRORS = 10;

// Errors reported in the current run; the report driver resets it at the
// start of every run and returns it at the end.
int16_t error_count();
void reset_error_count();

// printf-style. Shows the message with the caption "Error on line <n>" (the
// event-file line counter) or "Error" while the counter is 0. The tenth error
// of a run shows "Too Many Errors!" (caption "Abort") instead and ends the
// program abnormally. Long messages are shown whole, never cut.
void show_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace daybrim
