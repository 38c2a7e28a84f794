#pragma once
// The report engine's entry points. A report is a value: a request (which
// day, which sections, the monthly day, census or not) and an environment
// (the clock's now, the zone, the event-file search path, where diagnostics
// go) go in; the text and its diagnostics come out. Nothing outlives a call,
// so any number of reports run in one process.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "db/diagnostics.h"
#include "report/day_record.h"
#include "platform/timezone.h"

namespace daybrim {

// The monthly day "all": a month-alone expression falls on every day of its
// month.
inline constexpr int16_t MONTHLY_ALL = 99;

struct section_switches {
  bool want_birthdays = false;
  bool want_events = false;
  bool want_religion = false;
  bool want_personal = false;
  bool any() const { return want_birthdays || want_events || want_religion || want_personal; }
};

struct report_request {
  // The report day: a fixed day, or a date expression evaluated as "-d"
  // evaluates it (its errors are the report's); neither means the clock's
  // date. A fixed day wins over an expression.
  std::optional<int32_t> day;
  std::optional<std::string> date_expression;
  // No section chosen means all four.
  section_switches sections;
  // The day of a month-alone expression: 1 to 31, MONTHLY_ALL, or
  // MONTHLY_NONE for no monthly entries.
  int16_t monthly_day = 1;
  // The entry census instead of a report.
  bool census = false;
};

struct report_environment {
  std::tm now{};     // the clock's local time
  tz::time_zone zone;  // the zone of the moon and season times
  // The ";"-separated list of folders searched for event files after the
  // working directory (KLDDIR); none when unset.
  std::optional<std::string> search_path;
  // Where bare event-file names are looked for first; empty for the
  // process's current directory.
  std::string working_dir;
  // Called for each diagnostic as it happens (a console line, a message
  // box); the result lists them all as well.
  diagnostic_listener on_diagnostic;
};

struct report_result {
  std::string text;  // LF line ends
  std::vector<diagnostic> diagnostics;
  int16_t error_count = 0;
  bool abandoned = false;  // ended by the tenth error: the text is to be dropped
  bool census = false;     // the text is the entry census
  // The report as data, when it got as far as the calendar lines.
  std::optional<day_record> day;
};

// The last year a report can be made for: every calendar of the report, the
// Hebrew one included (3760 years ahead of the Gregorian), must still number
// its year in 16 bits.
inline constexpr int16_t LAST_REPORT_YEAR = 29000;
// Its last day, December 31 of that year, as a fixed day.
int32_t last_reportable_day();

// Makes one report.
report_result make_report(const report_request& request, const report_environment& env);

// A command line of kld's one-letter options as a request, with the errors
// its scan reported (extra input, faulty options).
struct scanned_command_line {
  report_request request;
  std::vector<diagnostic> diagnostics;
  int16_t error_count = 0;
  bool abandoned = false;
};
scanned_command_line scan_command_line(int argc, const char* const* argv,
                                       const diagnostic_listener& listener);

// Scans a command line of kld's one-letter options (argv[0] is the program's
// name) into a request and makes its report; faulty options are errors of
// the report.
report_result run_command_line(int argc, const char* const* argv, const report_environment& env);

}  // namespace daybrim
