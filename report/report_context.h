#pragma once
// What the parts of one report share while it is made: its environment, its
// diagnostics, its text, the date evaluator with its base day, and the
// daylight-saving period of the report's year.

#include <cstdint>

#include "db/diagnostics.h"
#include "db/parser.h"
#include "report/day_record.h"
#include "report/output_sink.h"
#include "report/report.h"

namespace daybrim {

struct daylight_period {
  int32_t dst_start = 0;  // the Sunday daylight time begins
  int32_t dst_end = 0;    // the Sunday daylight time ends
};

struct report_context {
  report_context(const report_environment& environment, const evaluation_base& base)
      : env(environment), log(environment.on_diagnostic), parser(base, log) {}

  int32_t today() const { return parser.base().today; }

  const report_environment& env;
  diagnostics_log log;
  output_sink out;
  date_parser parser;
  daylight_period dst;
  bool test_mode = false;
  // The report as data; its calendar fields are set with the calendar lines.
  day_record day;
  bool has_day = false;
  // The section whose file is being read.
  section_kind section = section_kind::events;
};

}  // namespace daybrim
