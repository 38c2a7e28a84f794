/*
 * Table tests of parse_date_expression through the ParserTest fixture. Each row is one evaluation
 * with a fresh log, compared on result code, fixed day out, year out and message texts. Expected
 * days come from fixed_of, not from the calendar module. A test sets fields of the fixture's base
 * before calling check_rows or parse, since parse copies the base at each call. The rows expect 1
 * when a day is found, 0 for empty input or a lone letter, 2 when the line is skipped (a '#' or a
 * quiet miss) and -1 for a reported error; NOT_WRITTEN shows the fixed day was left alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser_support.h"

namespace daybrim::parser_test {
namespace {

// Report date of most rows: a date without a year lands in 1994.
const int32_t JUNE_15_1994 = fixed_of(1994, 6, 15);

TEST_F(ParserTest, WorkedExamples) {
  // '*' reads the clock's month and day, not the report date: its row expects March 3 in the
  // report's year 1994.
  base.now_month = 3;  // March 3 by the clock
  base.now_day = 3;
  const int32_t t = JUNE_15_1994;
  // In these rows a weekday letter gives that weekday before the date: May 14, 1994 is a Saturday,
  // so U(5/14) is Sunday, May 8. A Hebrew date falls in the Hebrew year holding the report date:
  // October 1, 1994 lies in the year that began September 6, 1994, so H7/1 is that earlier day.
  // With an offset the day lands in the report year: 12/31 of 1993 plus 1 is January 1, 1994. A
  // dot puts the day first, so 14.5 is May 14.
  std::vector<row> rows = {
      {"12/25", t, false, false, 1, fixed_of(1994, 12, 25), 0, {}},
      {"7/4/1992", t, false, false, 1, fixed_of(1994, 7, 4), 1992, {}},
      {"7/4/-44", t, false, false, 1, fixed_of(1994, 7, 4), -44, {}},
      {"14.5", t, false, false, 1, fixed_of(1994, 5, 14), 0, {}},
      {"14.5.1992", t, false, false, 1, fixed_of(1994, 5, 14), 1992, {}},
      {"5", t, false, false, 1, fixed_of(1994, 5, 1), 0, {}},
      {"*", t, false, false, 1, fixed_of(1994, 3, 3), 0, {}},
      {"U(5/14)", t, false, false, 1, fixed_of(1994, 5, 8), 0, {}},
      {"R(11/28)", t, false, false, 1, fixed_of(1994, 11, 24), 0, {}},
      {"M(9/7)", t, false, false, 1, fixed_of(1994, 9, 5), 0, {}},
      {"U(4/7)", t, false, false, 1, fixed_of(1994, 4, 3), 0, {}},
      {"U(10/31)", t, false, false, 1, fixed_of(1994, 10, 30), 0, {}},
      {"E", t, false, false, 1, fixed_of(1994, 4, 3), 0, {}},
      {"E-2", t, false, false, 1, fixed_of(1994, 4, 1), 0, {}},
      {"E+49", t, false, false, 1, fixed_of(1994, 5, 22), 0, {}},
      {"H7/1", fixed_of(1994, 10, 1), false, false, 1, fixed_of(1994, 9, 6), 0, {}},
      {"H1/15", fixed_of(1994, 1, 10), false, false, 1, fixed_of(1994, 3, 27), 0, {}},
      {"HF5/9", fixed_of(1992, 8, 1), false, false, 1, fixed_of(1992, 8, 9), 0, {}},
      {"J12/25", fixed_of(1994, 1, 7), false, false, 1, fixed_of(1994, 1, 7), 0, {}},
      {"I9/1", fixed_of(1994, 2, 12), false, false, 1, fixed_of(1994, 2, 12), 0, {}},
      {"12/31+1", fixed_of(1994, 1, 1), false, false, 1, fixed_of(1994, 1, 1), 0, {}},
      {"1/1-1", fixed_of(1994, 12, 31), false, false, 1, fixed_of(1994, 12, 31), 0, {}},
      {"2/29", t, true, false, 2, NOT_WRITTEN, 0, {}},
      {"U(2/29)", t, false, false, 1, fixed_of(1994, 2, 27), 0, {}},
      // A weekday rule on February 29 counts back from February 28 in a common
      // year also when read from a file: the last Sunday (Monday) of February.
      {"U(2/29)", t, true, false, 1, fixed_of(1994, 2, 27), 0, {}},
      {"M(2/29)", t, true, false, 1, fixed_of(1994, 2, 28), 0, {}},
      {"U(2/29)", fixed_of(1996, 6, 1), true, false, 1, fixed_of(1996, 2, 25), 0, {}},
      // Lower case and blanks change nothing.
      {" u ( 5 / 14 ) ", t, false, false, 1, fixed_of(1994, 5, 8), 0, {}},
      {"hf5/9", fixed_of(1992, 8, 1), false, false, 1, fixed_of(1992, 8, 9), 0, {}},
  };
  check_rows(rows);
}

TEST_F(ParserTest, FailureHandling) {
  const int32_t t = JUNE_15_1994;
  // Easter 1994: E followed by anything but an offset still gives Easter, and the rest is reported
  // as extra information.
  const int32_t easter = fixed_of(1994, 4, 3);
  // A bad piece is reported, yet the rest may still yield a day. For example, 5/ reads day 0 of
  // May, which is April 30. February 29 is checked against the written year if there is one, else
  // the report year: 2/29/1992 passes and becomes March 1, 1994, while 2/29 alone fails in 1994.
  // The H13/1 rows are the only failures here that write 0 to the fixed day. E+300 from January
  // 20, 1994 takes Easter 1993 (April 11) plus 300, which is February 5, 1994.
  std::vector<row> rows = {
      {"", t, false, false, 0, NOT_WRITTEN, 0, {}},
      {"      ", t, false, false, 0, NOT_WRITTEN, 0, {}},
      {"# 12/25 whatever,", t, false, false, 2, NOT_WRITTEN, 0, {}},
      {"H#", t, false, false, 2, NOT_WRITTEN, 0, {}},
      {"U#", t, false, false, 2, NOT_WRITTEN, 0, {"( expected, scanning '#'"}},
      {"E#", t, false, false, 1, easter, 0, {"Extra information = '#'"}},
      {"E5/1", t, false, false, 1, easter, 0, {"Extra information = '5'"}},
      {"H", t, false, false, 0, NOT_WRITTEN, 0, {}},
      {"U", t, false, false, 0, NOT_WRITTEN, 0, {"( expected, scanning ''"}},
      {"X", t, false, false, 0, NOT_WRITTEN, 0, {"Unknown letter modifier = 'X'"}},
      {"x5/14", t, false, false, 1, fixed_of(1994, 5, 14), 0, {"Unknown letter modifier = 'X'"}},
      {"U5/14", t, false, false, 1, fixed_of(1994, 5, 8), 0, {"( expected, scanning '5'"}},
      {"U(5/14", t, false, false, 1, fixed_of(1994, 5, 8), 0, {}},
      {"5/14)", t, false, false, 1, fixed_of(1994, 5, 14), 0, {"Invalid occurance of )"}},
      {"U(5/7)+3", t, false, false, 1, fixed_of(1994, 5, 8), 0, {"Extra information = '+'"}},
      {"2/29/1992", t, false, false, 1, fixed_of(1994, 3, 1), 1992, {}},
      {"2/29", fixed_of(1996, 6, 1), false, false, 1, fixed_of(1996, 2, 29), 0, {}},
      {"2/29/-4", t, false, false, 1, fixed_of(1994, 3, 1), -4, {}},
      {"2/29/-1",
       t,
       false,
       false,
       -1,
       NOT_WRITTEN,
       -1,
       {"2/29 specified, but -1 is not a leap year"}},
      {"2/29",
       t,
       false,
       false,
       -1,
       NOT_WRITTEN,
       0,
       {"2/29 specified, but 1994 is not a leap year"}},
      {"1/1/X",
       t,
       false,
       false,
       1,
       fixed_of(1994, 1, 1),
       0,
       {"Year number expected, encountered 'X'"}},
      {"5/", t, false, false, 1, fixed_of(1994, 4, 30), 0, {"Day number expected, encountered ''"}},
      {"14.5/1992", t, false, false, 1, fixed_of(1994, 5, 14), 1992, {}},
      {"5/14.1992", t, false, false, 1, fixed_of(1994, 5, 14), 0, {"Extra information = '.'"}},
      {"HX5/9",
       t,
       false,
       false,
       -1,
       NOT_WRITTEN,
       0,
       {"F or date expected, scanning 'X'", "Unknown token = 'X'; parsing 'HX5/9'"}},
      {"H(7/1)", t, false, false, -1, NOT_WRITTEN, 0, {"Unknown token = '('; parsing 'H(7/1)'"}},
      {"U(E)", t, false, false, -1, NOT_WRITTEN, 0, {"Unknown token = 'E'; parsing 'U(E)'"}},
      // 5754 (the Hebrew year holding June 1994) is a common year.
      {"H13/1", t, true, false, 2, 0, 0, {}},
      {"H13/1", t, false, false, -1, 0, 0, {"Invalid date specified"}},
      {"5+", t, false, false, 1, fixed_of(1994, 5, 1), 0, {"Number expected, encountered ''"}},
      {"5+x",
       t,
       false,
       false,
       1,
       fixed_of(1994, 5, 1),
       0,
       {"Number expected, encountered 'X'", "Extra information = 'X'"}},
      {"12/25,",
       t,
       false,
       false,
       1,
       fixed_of(1994, 12, 25),
       0,
       {"Unknown character = ','; parsing '12/25,'", "Extra information = ''"}},
      {",",
       t,
       false,
       false,
       -1,
       NOT_WRITTEN,
       0,
       {"Unknown character = ','; parsing ','", "Unknown token = ''; parsing ','"}},
      // A day offset of 0 never moves the base: J12/25 of the Julian year of
      // January 20, 1994 falls in 1995 and stays there; with +1 the second
      // pass takes it from the Julian year before.
      {"J12/25+0", fixed_of(1994, 1, 20), false, false, 1, fixed_of(1995, 1, 7), 0, {}},
      {"J12/25+1", fixed_of(1994, 1, 20), false, false, 1, fixed_of(1994, 1, 8), 0, {}},
      {"E+300", fixed_of(1994, 1, 20), false, false, 1, fixed_of(1993, 4, 11) + 300, 0, {}},
      // With the use-given-year setting the written year is the year.
      {"7/4/1992", t, false, true, 1, fixed_of(1992, 7, 4), 1992, {}},
      {"2/29/1993",
       t,
       false,
       true,
       -1,
       NOT_WRITTEN,
       1993,
       {"2/29 specified, but 1993 is not a leap year"}},
  };
  // check_rows goes on after a mismatch, so one run lists every failing row, each traced by its
  // expression.
  check_rows(rows);
}

// H5/9 and HF5/9 name the same Hebrew date. The F form differs only when that date is a Saturday,
// which moves on to Sunday (August 9, 1992 in WorkedExamples); the Tuesday in 1993 stays.
TEST_F(ParserTest, HebrewFastMovesOnlyASaturday) {
  // 9 Av 5753 is Tuesday, July 27, 1993; 9 Av 5752 is Saturday, August 8, 1992.
  EXPECT_EQ(parse("HF5/9", fixed_of(1993, 6, 1)).fixed, fixed_of(1993, 7, 27));
  EXPECT_EQ(parse("H5/9", fixed_of(1992, 8, 1)).fixed, fixed_of(1992, 8, 8));
}

TEST_F(ParserTest, MonthAloneUsesMonthlyDay) {
  // The monthly day is the day of a month named alone, and an offset counts from it, so 3+1 is
  // March 16.
  base.monthly_day = 15;
  EXPECT_EQ(parse("3", JUNE_15_1994).fixed, fixed_of(1994, 3, 15));
  EXPECT_EQ(parse("3+1", JUNE_15_1994).fixed, fixed_of(1994, 3, 16));
  // A monthly day past the month's end carries into the next month rather than failing.
  base.monthly_day = 31;
  EXPECT_EQ(parse("4", JUNE_15_1994).fixed, fixed_of(1994, 5, 1));  // April 31 is May 1
}

// Monthly day 32 means "no monthly entries": a month alone names no day in
// any calendar (quietly skipped in a file, an error elsewhere), while a date
// with its day is untouched.
TEST_F(ParserTest, MonthlyDayNoneMatchesNoDay) {
  // With no monthly day, a lone month fails in every calendar letter. Quiet rows give 2 and the
  // others give -1, both writing 0 as the fixed day. Neither an offset nor a weekday rule around
  // the month changes this.
  base.monthly_day = MONTHLY_NONE;
  const int32_t t = JUNE_15_1994;
  const strings invalid = {"Invalid date specified"};
  std::vector<row> rows = {
      {"3", t, true, false, 2, 0, 0, {}},
      {"3", t, false, false, -1, 0, 0, invalid},
      {"3+1", t, true, false, 2, 0, 0, {}},
      {"U(3)", t, true, false, 2, 0, 0, {}},
      // The Hebrew calendar would report day 32 itself; it is never asked.
      {"H7", t, true, false, 2, 0, 0, {}},
      {"H7", t, false, false, -1, 0, 0, invalid},
      {"I9", t, true, false, 2, 0, 0, {}},
      {"J12", t, true, false, 2, 0, 0, {}},
      {"3/5", t, true, false, 1, fixed_of(1994, 3, 5), 0, {}},
      {"H7/1", fixed_of(1994, 10, 1), true, false, 1, fixed_of(1994, 9, 6), 0, {}},
      {"E+1", t, true, false, 1, fixed_of(1994, 4, 4), 0, {}},
  };
  check_rows(rows);
}

// The one-shot evaluation copies its base: the base's own report date may
// receive the result.
TEST_F(ParserTest, GivenDayOutMayBeToday) {
  // The out pointer below aliases at.today. The expected January 1, 1994 shows that the 1994
  // report year was used throughout, although the result overwrites that same field.
  evaluation_base at = base;
  at.today = JUNE_15_1994;
  diagnostics_log log;
  int16_t year = 0;
  EXPECT_EQ(parse_date_expression(at, log, "12/31+1", &at.today, &year, false, false), 1);
  EXPECT_EQ(at.today, fixed_of(1994, 1, 1));
  EXPECT_TRUE(log.all().empty());
}

}  // namespace
}  // namespace daybrim::parser_test
