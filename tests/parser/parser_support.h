#pragma once
// Shared fixture of the parser tests: evaluations against a base of the
// test's choosing, each with a log of its own, and an independent Gregorian
// day count for the expected results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/diagnostics.h"
#include "db/parser.h"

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

inline strings texts_of(const std::vector<diagnostic>& diagnostics) {
  strings out;
  for (const diagnostic& d : diagnostics) out.push_back(d.text);
  return out;
}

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
  // One evaluation with a parser and a log of its own: the base of the
  // fixture (clock month and day, monthly day) with the given report date.
  outcome parse(const std::string& expression, int32_t today, bool quiet = false,
                bool given = false) {
    evaluation_base at = base;
    at.today = today;
    diagnostics_log log;
    outcome out{0, NOT_WRITTEN, 77, {}};
    out.result =
        parse_date_expression(at, log, expression.c_str(), &out.fixed, &out.year, quiet, given);
    out.messages = texts_of(log.all());
    // No line of a file is being read: every message has the plain caption.
    for (const diagnostic& d : log.all()) EXPECT_EQ(d.caption, "Error") << d.text;
    EXPECT_EQ(log.count(), static_cast<int16_t>(log.all().size()));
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

  // The clock reads January 1 unless a test says otherwise; month-alone
  // expressions fall on the 1st.
  evaluation_base base{0, 1, 1, 1};
};

}  // namespace daybrim::parser_test
