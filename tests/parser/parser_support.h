#pragma once
// Shared fixture of the parser tests: a recording message port, a clean
// error count, saved and restored per-run values, and an independent
// Gregorian day count for the expected results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/parser.h"
#include "report/errors.h"
#include "report/kld.h"
#include "support/recording_port.h"

namespace daybrim::parser_test {

// Fixed day of a proleptic Gregorian date (day 1 is January 1 of year 1),
// by the days-from-civil method, independent of the calendar module.
inline int32_t fixed_of(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int>(doe) - 719468 + 719163;
}

inline int weekday_of(int32_t fixed) {
  return ((fixed % 7) + 7) % 7;
}

using strings = std::vector<std::string>;

// What parse_date_expression leaves in *fixed when it does not write it.
inline constexpr int32_t NOT_WRITTEN = 123456789;

struct outcome {
  int16_t result;
  int32_t fixed;
  int16_t year;
  std::vector<std::string> messages;
};

// One case of a table: the expression, the base and the two settings, then
// the result code, the fixed day out, the year out and the messages shown.
struct row {
  const char* expression;
  int32_t today;
  bool quiet;
  bool given;
  int16_t result;
  int32_t fixed;
  int16_t year;
  std::vector<std::string> messages;
};

class ParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = run_state();
    run_state().monthly_day = 1;
    run_state().now = std::tm{};
    reset_error_count();
  }
  void TearDown() override {
    run_state() = saved_;
    reset_error_count();
  }

  outcome parse(const std::string& expression, int32_t today, bool quiet = false,
                bool given = false) {
    run_state().today = today;
    port.shown.clear();
    reset_error_count();
    outcome out{0, NOT_WRITTEN, 77, {}};
    out.result = parse_date_expression(expression.c_str(), &out.fixed, &out.year, quiet, given);
    out.messages = port.texts();
    return out;
  }

  void check_rows(const std::vector<row>& rows) {
    for (const row& r : rows) {
      SCOPED_TRACE(r.expression);
      outcome out = parse(r.expression, r.today, r.quiet, r.given);
      EXPECT_EQ(out.result, r.result);
      EXPECT_EQ(out.fixed, r.fixed);
      EXPECT_EQ(out.year, r.year);
      EXPECT_EQ(out.messages, r.messages);
    }
  }

  testing::recording_port port;

 private:
  run_values saved_;
};

}  // namespace daybrim::parser_test
