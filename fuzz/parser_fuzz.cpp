// The date language on any bytes. The expression is the input up to its
// first NUL; the bytes after it, when there are any, choose the report date,
// the clock's month and day, the monthly day and the two settings. An input
// without a NUL is evaluated on the default report date with both settings
// off, as an event line is.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>

#include "db/parser.h"
#include "fuzz/fuzz_support.h"

using namespace daybrim;

namespace {
// The report dates the driver can produce: years 1 to 29000.
const int32_t last_report_day = fixed_from_gregorian({12, 31, 29000});
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t length = nul != nullptr ? static_cast<size_t>(nul - data) : size;
  const std::string expression(reinterpret_cast<const char*>(data), length);

  fuzz::reset_run_state();
  bool quiet_invalid = false;
  bool use_given_year = false;
  if (nul != nullptr) {
    FuzzedDataProvider control(nul + 1, size - length - 1);
    run_values& run = run_state();
    run.today = control.ConsumeIntegralInRange<int32_t>(1, last_report_day);
    run.monthly_day = control.ConsumeIntegral<int16_t>();
    run.now.tm_mon = control.ConsumeIntegralInRange<int>(0, 11);
    run.now.tm_mday = control.ConsumeIntegralInRange<int>(1, 31);
    quiet_invalid = control.ConsumeBool();
    use_given_year = control.ConsumeBool();
  }

  const int32_t today = run_state().today;
  const run_values before = run_state();
  int32_t fixed = -12345;
  int16_t year = -12345;
  int16_t result = 0;
  try {
    result =
        parse_date_expression(expression.c_str(), &fixed, &year, quiet_invalid, use_given_year);
  } catch (const fuzz::run_ended&) {
    return 0;  // the tenth error of the run
  }

  switch (result) {
    case PARSE_DATE:
      if (fixed == 0) fuzz::finding("a date of fixed day 0");
      break;
    case PARSE_ERROR:
      // -1 means an error was reported.
      if (fuzz::port().shown == 0) fuzz::finding("result -1 without a message");
      break;
    case PARSE_EMPTY:
    case PARSE_SKIPPED:
      break;
    default:
      fuzz::finding("result code outside -1..2", std::to_string(result));
  }
  // Every 16-bit value is a possible year out (the low 16 bits of a long
  // digit run), the marker included: only a second run with another marker
  // tells an unwritten year out from a written one.
  if (year == -12345) {
    int16_t again = 12345;
    int32_t ignored = 0;
    fuzz::reset_run_state();
    run_state() = before;
    try {
      parse_date_expression(expression.c_str(), &ignored, &again, quiet_invalid, use_given_year);
    } catch (const fuzz::run_ended&) {
      return 0;
    }
    if (again == 12345) fuzz::finding("year out not written");
  }
  // With the quiet-invalid setting a date that does not exist is skipped
  // without a word.
  if (quiet_invalid && fuzz::port().invalid_date_shown) {
    fuzz::finding("quiet-invalid parse reported a date that does not exist");
  }
  if (run_state().today != today) fuzz::finding("the report date changed");
  return 0;
}
