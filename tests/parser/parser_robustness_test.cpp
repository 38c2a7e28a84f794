// Dates that do not exist, numbers that do not fit, hostile input, and the
// cache of the base's years.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "calendar/hebrew.h"
#include "calendar/islamic.h"
#include "calendar/julian.h"
#include "parser_support.h"

namespace daybrim::parser_test {
namespace {

const int32_t JUNE_15_1994 = fixed_of(1994, 6, 15);  // Hebrew year 5754, a common year

TEST_F(ParserTest, UseGivenYearTakesTheWrittenYearOfEachCalendar) {
  const int32_t t = JUNE_15_1994;
  std::vector<row> rows = {
      {"H7/1/5755", t, false, true, 1, fixed_of(1994, 9, 6), 1994, {}},
      {"H1/15/5754", t, false, true, 1, fixed_of(1994, 3, 27), 1994, {}},
      {"J12/25/1993", t, false, true, 1, fixed_of(1994, 1, 7), 1994, {}},
      {"I9/1/1414", t, false, true, 1, fixed_of(1994, 2, 12), 1994, {}},
      // A written year that lacks the date never falls back on another year.
      {"H13/1/5754", t, false, true, -1, 0, 5754, {"Invalid date specified"}},
      {"H13/1/5754", t, true, true, 2, 0, 5754, {}},
      {"J2/29/1993", t, false, true, -1, 0, 1993, {"Invalid date specified"}},
      {"I12/30/1414", t, false, true, -1, 0, 1414, {"Invalid date specified"}},
      // An impossible Hebrew date is reported once per expression.
      {"H7/31/5754",
       t,
       false,
       true,
       -1,
       0,
       5754,
       {"Invalid Hebrew date (7/31/5754)", "Invalid date specified"}},
      // Without a year: the date in the base's current year of its calendar.
      {"H7/1", fixed_of(1994, 10, 1), false, true, 1, fixed_of(1994, 9, 6), 0, {}},
      {"I9/1", fixed_of(1994, 2, 12), false, true, 1, fixed_of(1994, 2, 12), 0, {}},
      {"J12/25", fixed_of(1994, 1, 7), false, true, 1, fixed_of(1994, 1, 7), 0, {}},
      {"H7/1/0", fixed_of(1994, 10, 1), false, true, 1, fixed_of(1994, 9, 6), 0, {}},
  };
  check_rows(rows);
}

TEST_F(ParserTest, DatesThatDoNotExistAreNeverEvaluated) {
  const int32_t t = JUNE_15_1994;
  const strings invalid = {"Invalid date specified"};
  std::vector<row> rows = {
      // An impossible date stays impossible whatever offset, weekday rule or
      // fast rule follows it.
      {"HF13/1", t, true, false, 2, 0, 0, {}},
      {"H13/1+1", t, true, false, 2, 0, 0, {}},
      {"H13/1-400", t, false, false, -1, 0, 0, invalid},
      {"H7/31+1",
       t,
       false,
       false,
       -1,
       0,
       0,
       {"Invalid Hebrew date (7/31/5754)", "Invalid date specified"}},
      {"U(14/1)", t, false, false, -1, 0, 0, invalid},
      // Julian and Islamic months outside 1..12 or days outside the month.
      {"J2/29", t, true, false, 2, 0, 0, {}},
      {"J2/29", t, false, false, -1, 0, 0, invalid},
      {"J13/1", t, false, false, -1, 0, 0, invalid},
      {"J1/0", t, false, false, -1, 0, 0, invalid},
      {"J1/32", t, false, false, -1, 0, 0, invalid},
      {"I0/1", t, false, false, -1, 0, 0, invalid},
      {"I13/1", t, false, false, -1, 0, 0, invalid},
      {"I2/30", t, false, false, -1, 0, 0, invalid},
      {"I12/30", fixed_of(1994, 1, 1), false, false, -1, 0, 0, invalid},  // 1414 is common
      {"J2/29", fixed_of(1996, 6, 1), false, false, 1, fixed_of(1996, 3, 13), 0, {}},
      // Gregorian: month 13 is January of the next year; no other number
      // outside 1..12 names a month.
      {"13/1", t, false, false, 1, fixed_of(1995, 1, 1), 0, {}},
      {"14/1", t, false, false, -1, 0, 0, invalid},
      {"0/5", t, true, false, 2, 0, 0, {}},
      {"65535/1", t, false, false, -1, 0, 0, invalid},
      // Hebrew months 0 and 14 are quietly impossible; 15 is also reported
      // as an impossible Hebrew date.
      {"H0/1", t, false, false, -1, 0, 0, invalid},
      {"H14/1", t, false, false, -1, 0, 0, invalid},
      {"H15/1",
       t,
       false,
       false,
       -1,
       0,
       0,
       {"Invalid Hebrew date (15/1/5754)", "Invalid date specified"}},
      // The parser, not the Hebrew calendar, reports a day above 30 or a
      // month above 14, also when the expression is otherwise quiet.
      {"H3/31/5760",
       t,
       false,
       true,
       -1,
       0,
       5760,
       {"Invalid Hebrew date (3/31/5760)", "Invalid date specified"}},
      {"H3/31/5760", t, true, true, 2, 0, 5760, {"Invalid Hebrew date (3/31/5760)"}},
      {"H1/32767/5760",
       t,
       false,
       true,
       -1,
       0,
       5760,
       {"Invalid Hebrew date (1/32767/5760)", "Invalid date specified"}},
      {"H14/30/5760", t, true, true, 2, 0, 5760, {}},
  };
  check_rows(rows);
}

TEST_F(ParserTest, WeekdayRulesBeforeTheCommonEra) {
  // Dates written with a year before the common era, taken as written.
  const char* const letters = "UMTWRFS";
  for (const char* date : {"6/15/-5", "3/1/-100", "12/31/-1"}) {
    outcome plain = parse(date, JUNE_15_1994, false, true);
    ASSERT_EQ(plain.result, 1) << date;
    ASSERT_LE(plain.fixed, 0) << date;
    for (int w = 0; w < 7; ++w) {
      std::string expression = std::string(1, letters[w]) + "(" + date + ")";
      SCOPED_TRACE(expression);
      outcome ruled = parse(expression, JUNE_15_1994, false, true);
      EXPECT_EQ(ruled.result, 1);
      EXPECT_EQ(weekday_of(ruled.fixed), w);
      EXPECT_LE(ruled.fixed, plain.fixed);
      EXPECT_GT(ruled.fixed, plain.fixed - 7);
      EXPECT_TRUE(ruled.messages.empty());
    }
  }
}

TEST_F(ParserTest, HebrewFastBeforeTheCommonEra) {
  for (const char* date : {"7/1/1", "7/2/1", "7/6/1", "1/13/2"}) {
    SCOPED_TRACE(date);
    outcome plain = parse(std::string("H") + date, JUNE_15_1994, false, true);
    outcome fast = parse(std::string("HF") + date, JUNE_15_1994, false, true);
    ASSERT_EQ(plain.result, 1);
    ASSERT_LT(plain.fixed, 0);
    EXPECT_EQ(fast.result, 1);
    EXPECT_EQ(fast.fixed, plain.fixed + (weekday_of(plain.fixed) == 6 ? 1 : 0));
    EXPECT_NE(weekday_of(fast.fixed), 6);
  }
}

// The low 16 bits of a digit run, computed the way a reader checks it.
int16_t low_bits_of(const std::string& digits) {
  uint32_t v = 0;
  for (char c : digits) v = (v * 10 + static_cast<uint32_t>(c - '0')) % 65536;
  return static_cast<int16_t>(static_cast<uint16_t>(v));
}

TEST_F(ParserTest, NumbersTakeTheLowSixteenBitsOfTheWholeRun) {
  EXPECT_EQ(parse("5/65550", JUNE_15_1994).fixed, fixed_of(1994, 5, 14));

  const std::string nines(10000, '9');
  const int16_t low = low_bits_of(nines);
  outcome day = parse("5/" + nines, JUNE_15_1994);
  EXPECT_EQ(day.result, 1);
  EXPECT_EQ(day.fixed, fixed_of(1994, 5, 1) + low - 1);

  outcome year = parse("5/14/" + nines, JUNE_15_1994, true, false);
  EXPECT_EQ(year.result, 1);
  EXPECT_EQ(year.year, low);
  EXPECT_EQ(year.fixed, fixed_of(1994, 5, 14));

  // A long number is quoted cut to 79 characters.
  outcome extra = parse("5/14 " + std::string(90, '1'), JUNE_15_1994);
  EXPECT_EQ(extra.messages, strings{"Extra information = '" + std::string(79, '1') + "'"});
}

TEST_F(ParserTest, HostileInputEndsInBoundedTime) {
  const std::string blanks(10000, ' ');
  EXPECT_EQ(parse(blanks, JUNE_15_1994).result, 0);

  const std::string pluses(10000, '+');
  outcome p = parse(pluses, JUNE_15_1994);
  EXPECT_EQ(p.result, -1);
  EXPECT_EQ(p.messages, strings{"Unknown token = '+'; parsing '" + pluses + "'"});

  outcome q = parse("5" + pluses, JUNE_15_1994);
  EXPECT_EQ(q.result, 1);
  EXPECT_EQ(q.messages, (strings{"Number expected, encountered '+'", "Extra information = '+'"}));

  // Every byte at every place of an expression: a result, and at most a
  // handful of messages (well under the error limit).
  for (int b = 1; b < 256; ++b) {
    const std::string c(1, static_cast<char>(b));
    for (const std::string& expression :
         {c, c + "5/14", "5/14" + c, "5/" + c + "14", "U(" + c, "5/14/" + c, "H" + c + "5/9",
          "5/14)" + c, "E" + c + "1", std::string(20, c[0])}) {
      SCOPED_TRACE(b);
      outcome o = parse(expression, JUNE_15_1994);
      EXPECT_TRUE(o.result >= -1 && o.result <= 2);
      EXPECT_LE(o.messages.size(), 5u);
    }
  }
}

// Expressions put together at random from the pieces of the language and
// numbers at and beyond every boundary, against report dates across the
// calendars' range: none may reach an assertion, and every call ends.
TEST_F(ParserTest, RandomExpressionsNeverReachAnAssertion) {
  const char* const pieces[] = {
      "H",  "F",   "U",    "S",     "E",     "J",     "I",     "G",         "X",  "(",
      ")",  "/",   ".",    "-",     "+",     "#",     "*",     " ",         ",",  "0",
      "1",  "2",   "7",    "12",    "13",    "14",    "15",    "29",        "30", "31",
      "32", "366", "5754", "32767", "32768", "65535", "99999", "4294967296"};
  std::mt19937 random(19940615);
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(1, 8);
  std::uniform_int_distribution<int32_t> day(1, fixed_of(6000, 12, 31));
  for (int i = 0; i < 20000; ++i) {
    std::string expression;
    for (int n = length(random); n > 0; --n) expression += pieces[piece(random)];
    const int32_t today = day(random);
    SCOPED_TRACE(expression + " on " + std::to_string(today));
    outcome o{};
    ASSERT_NO_THROW(o = parse(expression, today, (i & 1) != 0, (i & 2) != 0));
    EXPECT_TRUE(o.result >= -1 && o.result <= 2);
    if (o.result == 1) {
      EXPECT_NE(o.fixed, 0);
    }
  }
}

TEST_F(ParserTest, TheErrorLimitIsWhatStopsAHopelessRun) {
  evaluation_base at = base;
  at.today = JUNE_15_1994;
  diagnostics_log log;
  date_parser parser(at, log);
  int32_t fixed = 0;
  int16_t year = 0;
  // Five messages each: ")" without a weekday, "+" after it, the comma met
  // twice by the offset and the end test. The log counts across evaluations,
  // as a report's does.
  EXPECT_EQ(parser.parse("5)+,", &fixed, &year, true, false), 1);
  EXPECT_EQ(log.all().size(), 5u);
  EXPECT_THROW(parser.parse("5)+,", &fixed, &year, true, false), report_abandoned);
  EXPECT_EQ(log.count(), MAX_ERRORS);
  ASSERT_EQ(log.all().size(), 10u);
  EXPECT_EQ(log.all().back().text, "Too Many Errors!");
  EXPECT_EQ(log.all().back().caption, "Abort");
}

// One parser evaluates every line of a report and keeps the years of its
// base days; moving its report date must move every answer with it.
TEST_F(ParserTest, BaseYearsFollowTodayFromCallToCall) {
  diagnostics_log log;
  date_parser parser(base, log);
  auto fixed_of_expression = [&parser](const char* expression) {
    int32_t fixed = 0;
    int16_t year = 0;
    EXPECT_EQ(parser.parse(expression, &fixed, &year, false, false), PARSE_DATE) << expression;
    return fixed;
  };
  struct day {
    int y;
    unsigned m, d;
  } days[] = {{1994, 10, 1}, {1994, 1, 10}, {1994, 10, 1}, {2000, 1, 1},  {1994, 1, 10},
              {2030, 6, 30}, {1994, 10, 1}, {1994, 1, 10}, {1995, 1, 10}, {1996, 1, 10},
              {1997, 1, 10}, {1998, 1, 10}, {1994, 1, 10}};
  for (const day& g : days) {
    const int32_t today = fixed_of(g.y, g.m, g.d);
    SCOPED_TRACE(today);
    parser.set_today(today);
    EXPECT_EQ(fixed_of_expression("H7/1"),
              fixed_from_hebrew({7, 1, hebrew_from_fixed(today)->year}));
    const int16_t iy = islamic_from_fixed(today)->year;
    EXPECT_EQ(fixed_of_expression("I9/1"), fixed_from_islamic(date_record{9, 1, iy}));
    const int16_t jy = julian_from_fixed(today)->year;
    EXPECT_EQ(fixed_of_expression("J3/1"), fixed_from_julian(date_record{3, 1, jy}));
    // The second pass moves the base for its own call only.
    EXPECT_EQ(fixed_of_expression("12/31+1"), fixed_of(g.y, 1, 1));
    EXPECT_EQ(fixed_of_expression("E"), fixed_of_expression("E+1") - 1);
    EXPECT_EQ(fixed_of_expression("E"), parse("E", today).fixed);
  }
  EXPECT_TRUE(log.all().empty());
}

}  // namespace
}  // namespace daybrim::parser_test
