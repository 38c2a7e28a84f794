// The date language on any bytes. The expression is the input up to its
// first NUL; the bytes after it, when there are any, choose the report date,
// the clock's month and day, the monthly day and the two settings. An input
// without a NUL is evaluated on the default report date with both settings
// off, as an event line is. Each evaluation has a parser and a log of its
// own.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>

#include "db/diagnostics.h"
#include "db/parser.h"
#include "fuzz_support.h"
#include "report/report.h"

using namespace daybrim;

namespace {

// The report dates the driver can produce: years 1 to LAST_REPORT_YEAR.
const int32_t last_report_day = fixed_from_gregorian_counting_on({12, 31, LAST_REPORT_YEAR});

struct evaluation {
  int16_t result = 0;
  int32_t fixed = 0;
  int16_t year = 0;
  bool abandoned = false;
  std::vector<diagnostic> diagnostics;
  int16_t errors = 0;
  int32_t today_after = 0;
};

evaluation evaluate(const evaluation_base& base, const std::string& expression, bool quiet_invalid,
                    bool use_given_year, int32_t fixed_marker, int16_t year_marker) {
  evaluation out;
  out.fixed = fixed_marker;
  out.year = year_marker;
  diagnostics_log log;
  date_parser parser(base, log);
  try {
    out.result =
        parser.parse(expression.c_str(), &out.fixed, &out.year, quiet_invalid, use_given_year);
  } catch (const report_abandoned&) {
    out.abandoned = true;  // the tenth error of the evaluation
  }
  out.errors = log.count();
  out.diagnostics = log.all();
  out.today_after = parser.base().today;
  fuzz::check_diagnostics(out.diagnostics, out.errors, out.abandoned);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t length = nul != nullptr ? static_cast<size_t>(nul - data) : size;
  const std::string expression(reinterpret_cast<const char*>(data), length);

  evaluation_base base = fuzz::default_base();
  bool quiet_invalid = false;
  bool use_given_year = false;
  if (nul != nullptr) {
    FuzzedDataProvider control(nul + 1, size - length - 1);
    base.today = control.ConsumeIntegralInRange<int32_t>(1, last_report_day);
    base.monthly_day = control.ConsumeIntegral<int16_t>();
    base.now_month = static_cast<int16_t>(control.ConsumeIntegralInRange<int>(1, 12));
    base.now_day = static_cast<int16_t>(control.ConsumeIntegralInRange<int>(1, 31));
    quiet_invalid = control.ConsumeBool();
    use_given_year = control.ConsumeBool();
  }

  const evaluation first =
      evaluate(base, expression, quiet_invalid, use_given_year, -12345, -12345);
  if (first.abandoned) return 0;

  switch (first.result) {
    case PARSE_DATE:
      if (first.fixed == 0) fuzz::finding("a date of fixed day 0");
      break;
    case PARSE_ERROR:
      // -1 means an error was reported.
      if (first.errors == 0) fuzz::finding("result -1 without a message");
      break;
    case PARSE_EMPTY:
    case PARSE_SKIPPED:
      break;
    default:
      fuzz::finding("result code outside -1..2", std::to_string(first.result));
  }
  // Every 16-bit value is a possible year out (the low 16 bits of a long
  // digit run), the marker included: only a second evaluation with other
  // markers tells an unwritten year out from a written one. The second
  // evaluation, with a fresh parser, must give the same answer.
  const evaluation second = evaluate(base, expression, quiet_invalid, use_given_year, 54321, 12345);
  if (first.year == -12345 && second.year == 12345) fuzz::finding("year out not written");
  if (second.result != first.result || second.errors != first.errors ||
      (first.result == PARSE_DATE && second.fixed != first.fixed) ||
      (first.year != -12345 && second.year != first.year)) {
    fuzz::finding("two evaluations of the same expression differ");
  }
  // With the quiet-invalid setting a date that does not exist is skipped
  // without a word.
  if (quiet_invalid && fuzz::reports_invalid_date(first.diagnostics)) {
    fuzz::finding("quiet-invalid parse reported a date that does not exist");
  }
  if (first.today_after != base.today) fuzz::finding("the report date changed");
  return 0;
}
