#pragma once
// The report driver: report_main reads its one-letter options, fixes the
// report date and prints the report of that day through the output sink. It
// also owns the per-run values that the event database reads.

#include <cstdint>
#include <ctime>

namespace daybrim {

inline constexpr int16_t MONTHLY_ALL = 99;

struct run_values {
  int32_t today = 0;          // the report date, a fixed day
  std::tm now{};              // the clock's local time at the start of the run
  int16_t monthly_day = 1;    // the day of a month-alone expression
  bool test_mode = false;     // -t: the entry census instead of a report
};

// The per-run values (one instance for the process); the driver sets them
// afresh at the start of every run. Tests may set them directly.
run_values& run_state();

// Runs one report; returns the number of errors reported during the run.
int16_t report_main(int argc, const char* const* argv);

}  // namespace daybrim
