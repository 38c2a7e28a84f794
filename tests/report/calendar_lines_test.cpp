/*
 * Tests the calendar lines printed for a day. lines_of renders them into an output_sink, takes the
 * block and splits it on CR LF, checking that nothing follows the last line end. The cases check
 * the Gregorian line's day counts, the order Gregorian, Hebrew, Islamic, Julian, the Adar names in
 * common and leap Hebrew years, and the Islamic line for days outside that calendar.
 */
#include "report/calendar_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "calendar/hebrew.h"
#include "calendar/islamic.h"
#include "report/output_sink.h"

namespace daybrim {
namespace {

// The calendar lines of a day, with LF line ends.
std::vector<std::string> lines_of(int32_t today) {
  output_sink out;
  print_calendar_lines(out, today);
  auto block = out.take_block();
  std::vector<std::string> lines;
  if (!block) return lines;
  // The text ends at the first NUL or at the block's size, whichever comes first, so any padding
  // after the text is not split into lines.
  std::string text(block->data(), strnlen(block->data(), block->size()));
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // Text left after the last CR LF would be a line without its end, and this catches it.
  EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
  return lines;
}

TEST(CalendarLines, GregorianLine) {
  struct test_case {
    date_record date;
    const char* line;
  };
  // Day and remaining count add up to the year's length. February 29, 1992 is day 60 with 306
  // left, 366 in all, and December 31 of that year leaves 0.
  const std::vector<test_case> cases = {
      {{1, 1, 1994}, "Gregorian:\tSaturday, January 1, 1994 (day 1, 364 remaining)"},
      {{12, 31, 1992}, "Gregorian:\tThursday, December 31, 1992 (day 366, 0 remaining)"},
      {{2, 29, 1992}, "Gregorian:\tSaturday, February 29, 1992 (day 60, 306 remaining)"},
      {{1, 1, 1}, "Gregorian:\tMonday, January 1, 1 (day 1, 364 remaining)"},
      {{1, 1, 2000}, "Gregorian:\tSaturday, January 1, 2000 (day 1, 365 remaining)"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.line);
    auto lines = lines_of(fixed_from_gregorian_counting_on(tc.date));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], tc.line);
  }
}

TEST(CalendarLines, FourCalendarsOfNewYear1994) {
  auto lines = lines_of(fixed_from_gregorian_counting_on({1, 1, 1994}));
  const std::vector<std::string> expected = {
      "Gregorian:\tSaturday, January 1, 1994 (day 1, 364 remaining)",
      "Hebrew:\tTeveth 18, 5754",
      "Islamic:\tRajab 18, 1414",
      "Julian:\tDecember 19, 1993",
  };
  EXPECT_EQ(lines, expected);
}

TEST(CalendarLines, AdarNamesFollowTheLeapYear) {
  struct test_case {
    int16_t month;
    int16_t year;
    const char* line;
  };
  // (7 x 5755 + 1) mod 19 = 6: a leap year; 5754 gives 18: a common year.
  const std::vector<test_case> cases = {
      {12, 5755, "Hebrew:\tAdar I 14, 5755"},
      {13, 5755, "Hebrew:\tAdar II 14, 5755"},
      {12, 5754, "Hebrew:\tAdar 14, 5754"},
      {11, 5755, "Hebrew:\tShevat 14, 5755"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.line);
    int32_t day = fixed_from_hebrew({tc.month, 14, tc.year}).value();
    ASSERT_GT(day, 0);
    auto lines = lines_of(day);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], tc.line);
  }
}

TEST(CalendarLines, IslamicLineOutsideTheIslamicCalendar) {
  struct test_case {
    int32_t day;
    const char* line;
  };
  // The epoch day itself still counts as before the era; the day after it is Muharram 1 of year 1.
  const std::vector<test_case> cases = {
      {1, "Islamic:\t(before the Islamic era)"},
      {ISLAMIC_EPOCH, "Islamic:\t(before the Islamic era)"},
      {ISLAMIC_EPOCH + 1, "Islamic:\tMuharram 1, 1"},
      {fixed_from_gregorian_counting_on({1, 1, 7000}),
       "Islamic:\t(beyond the range of the Islamic calendar)"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.line);
    auto lines = lines_of(tc.day);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], tc.line);
  }
}

}  // namespace
}  // namespace daybrim
