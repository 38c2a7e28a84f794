#pragma once
// "Export to Calendar File" without its windows: the reports of a range of
// days, written in the iCalendar form to a file that appears only once the
// whole range is in it. The reports are streamed into a temporary file in
// the target's folder, which is renamed over the target at the end; a
// target that cannot be written, a range abandoned at its tenth error and a
// cancelled export all leave the target as it was and no temporary file
// behind.

#include <cstdint>
#include <functional>
#include <string>

#include "report/range_writers.h"
#include "report/report.h"

namespace daybrim {

// The first and last day of an export as fixed days, both included.
struct export_range {
  int32_t first = 0;
  int32_t last = 0;
  int32_t days() const { return last - first + 1; }
};

// Why a range cannot be exported ("" when it can): the last day before the
// first, a day outside the years a calendar file holds (1 to LAST_ICS_YEAR),
// or more days than a range of reports may have (MAX_RANGE_DAYS).
std::string export_range_problem(const export_range& range);

// The file name the chooser suggests: "daybrim-2026.ics" for one whole
// year, else "daybrim-2026-03-01-to-2026-04-15.ics".
std::string suggested_export_name(const export_range& range);

enum class export_status {
  written,       // the target holds the whole range
  cannot_write,  // the target or its temporary file could not be written
  abandoned,     // the tenth distinct error ended the range
  cancelled,     // the progress callback asked to stop
};

struct export_result {
  export_status status = export_status::written;
  int32_t days_made = 0;    // days whose reports were written
  int64_t events = 0;       // VEVENTs written (entries, moon phases and seasons)
  int16_t error_count = 0;  // distinct errors of the range
  // cannot_write: "<path>: <what failed>: <reason>".
  std::string error;
};

// Called after each day with the number of days made so far; returning
// false stops the export, which then writes nothing.
using export_progress = std::function<bool(int32_t days_done)>;

// Makes the reports of `range` from `first_day` (a day's request, its fixed
// day set to range.first; the sections and monthly day are kept) in `env`,
// whose listener hears each distinct diagnostic of the range once, and
// writes them with the iCalendar writer to `path`. The range must be one
// that export_range_problem accepts. A file that is replaced keeps its
// permissions; a new one gets those the process's umask leaves of 0666.
export_result export_calendar_file(const report_request& first_day, const export_range& range,
                                   const report_environment& env, const std::string& path,
                                   const writer_options& options,
                                   const export_progress& progress = {});

}  // namespace daybrim
