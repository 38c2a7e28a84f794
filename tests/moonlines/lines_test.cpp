// The season and moon lines of a report date: local times, zones, daylight
// time, rounding and the line texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "db/parser.h"
#include "platform/timezone.h"
#include "report/moon_lines.h"
#include "report/report.h"
#include "report/report_context.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

int32_t fixed(int year, int month, int day) {
  return fixed_from_gregorian_counting_on(
      {static_cast<int16_t>(month), static_cast<int16_t>(day), static_cast<int16_t>(year)});
}

// The Sunday on or before a date (fixed day modulo 7 is the weekday, 0 Sunday).
int32_t sunday_on_or_before(int32_t day) {
  return day - day % 7;
}

// Daylight time from the first Sunday of April to the last Sunday of October.
daylight_period april_to_october(int year) {
  return {sunday_on_or_before(fixed(year, 4, 7)), sunday_on_or_before(fixed(year, 10, 31))};
}

// The zone kld chooses for a value of TZ (nullptr: TZ unset), on a machine
// that configures no zone of its own, where an unset TZ means EST5EDT.
tz::time_zone zone_of(const char* tz_value) {
  tz::system_paths no_configured_zone;
  no_configured_zone.root = "/nonexistent-root";
  return tz::choose_zone(tz_value, no_configured_zone).zone;
}

// Runs the lines for a report date in a zone with the given daylight period,
// and returns their text with LF line ends. The lines report no error: any
// would fail the test.
std::string lines_of(int32_t today, const char* tz_value, daylight_period period) {
  report_environment env;
  env.zone = zone_of(tz_value);
  evaluation_base base;
  base.today = today;
  report_context ctx(env, base);
  ctx.dst = period;
  print_season_and_moon_lines(ctx);
  EXPECT_TRUE(ctx.log.all().empty());
  return ctx.out.text();
}

std::string lines_of(int year, int month, int day, const char* tz_value) {
  return lines_of(fixed(year, month, day), tz_value, april_to_october(year));
}

struct line_case {
  const char* what;
  int year, month, day;
  const char* tz;
  const char* expected;  // the whole output of the day
};

void check_cases(const std::vector<line_case>& cases) {
  for (const line_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lines_of(c.year, c.month, c.day, c.tz), c.expected);
  }
}

TEST(MoonLines, WorkedValuesInTheDefaultZone) {
  check_cases({
      {"4 March 1994", 1994, 3, 4, nullptr, "\t\tLast Quarter Moon (11:53 am EST +/- 2 mins).\n"},
      {"27 March 1994, no eclipse", 1994, 3, 27, nullptr,
       "\t\tFull Moon (6:09 am EST +/- 2 mins).\n"},
      {"16 September 1997, eclipse, daylight time", 1997, 9, 16, nullptr,
       "\t\tFull Moon (2:50 pm EDT +/- 2 mins) (eclipse).\n"},
      {"21 December 1994", 1994, 12, 21, nullptr,
       "\t\tWinter Solstice (9:22 pm EST +/- 15 mins).\n"},
      {"EST5EDT is the default", 1997, 9, 16, "EST5EDT",
       "\t\tFull Moon (2:50 pm EDT +/- 2 mins) (eclipse).\n"},
      {"neighbouring days of a phase print nothing", 1997, 9, 15, nullptr, ""},
      {"", 1997, 9, 17, nullptr, ""},
  });
}

TEST(MoonLines, TimeZones) {
  // The full moon of 16 September 1997 is at 18:50 UT.
  check_cases({
      {"no daylight name: standard time inside the daylight period", 1997, 9, 16, "MST7",
       "\t\tFull Moon (11:50 am MST +/- 2 mins) (eclipse).\n"},
      {"east of Greenwich, with daylight time", 1997, 9, 16, "CET-1CES",
       "\t\tFull Moon (8:50 pm CES +/- 2 mins) (eclipse).\n"},
      {"half-hour zone: the minutes count, moving the phase to the next day", 1997, 9, 16,
       "IST-5:30", ""},
      {"", 1997, 9, 17, "IST-5:30", "\t\tFull Moon (0:20 am IST +/- 2 mins) (eclipse).\n"},
      {"universal time", 1997, 9, 16, "UTC0",
       "\t\tFull Moon (6:50 pm UTC +/- 2 mins) (eclipse).\n"},
      {"far east: the phase moves to the next day", 1997, 9, 16, "NZT-12", ""},
      {"", 1997, 9, 17, "NZT-12", "\t\tFull Moon (6:50 am NZT +/- 2 mins) (eclipse).\n"},
      {"a zone of the time-zone database, in its summer time", 1997, 9, 16, "Europe/Paris",
       "\t\tFull Moon (8:50 pm CEST +/- 2 mins) (eclipse).\n"},
      {"unknown zone falls back to EST5EDT", 1997, 9, 16, "Nowhere/Land",
       "\t\tFull Moon (2:50 pm EDT +/- 2 mins) (eclipse).\n"},
      {"too short a value falls back to EST5EDT", 1997, 9, 16, "XY",
       "\t\tFull Moon (2:50 pm EDT +/- 2 mins) (eclipse).\n"},
  });
}

TEST(MoonLines, ClockDisplayAndRounding) {
  // Full moon of 21 January 2000 at 4:39:39 UT; the first quarter of
  // 5 September 2000 at 16:26:29 UT; the new moon of 25 December 2000 at
  // 17:21:30; the first quarter of 5 April 2006 at 11:59:36; the last
  // quarter of 25 June 2000 at 0:59:45.
  check_cases({
      {"hour 0 is shown as 0 with am", 2000, 1, 21, "AAA4",
       "\t\tFull Moon (0:40 am AAA +/- 2 mins) (eclipse).\n"},
      {"hour 12 (noon) is shown as 12 with pm", 2000, 1, 21, "AAA-8",
       "\t\tFull Moon (12:40 pm AAA +/- 2 mins) (eclipse).\n"},
      {"hour 13 is shown as 1 with pm", 2000, 1, 21, "AAA-9",
       "\t\tFull Moon (1:40 pm AAA +/- 2 mins) (eclipse).\n"},
      {"hour 23 is shown as 11 with pm", 2000, 1, 21, "AAA-19",
       "\t\tFull Moon (11:40 pm AAA +/- 2 mins) (eclipse).\n"},
      {"29 seconds round down", 2000, 9, 5, "UTC0",
       "\t\tFirst Quarter Moon (4:26 pm UTC +/- 2 mins).\n"},
      {"30 seconds round up", 2000, 12, 25, "UTC0", "\t\tNew Moon (5:22 pm UTC +/- 2 mins).\n"},
      {"rounding carries into the next hour", 2000, 6, 25, "UTC0",
       "\t\tLast Quarter Moon (1:00 am UTC +/- 2 mins).\n"},
      {"rounding carries to hour 12, noon", 2006, 4, 5, "UTC0",
       "\t\tFirst Quarter Moon (12:00 pm UTC +/- 2 mins).\n"},
  });
}

TEST(MoonLines, LastHalfMinuteOfTheDayStaysOnTheReportDate) {
  // The first quarter of 10 May 2000 is at 19:59:39 UT, 23:59:39 four hours
  // east: it rounds to 24:00, is shown on 10 May as its last minute and not
  // at all on 11 May.
  check_cases({
      {"23:59:39", 2000, 5, 10, "AAA-4", "\t\tFirst Quarter Moon (11:59 pm AAA +/- 2 mins).\n"},
      {"the next day", 2000, 5, 11, "AAA-4", ""},
      {"23:59:39 in daylight time", 2000, 5, 10, "AAA-3BBB",
       "\t\tFirst Quarter Moon (11:59 pm BBB +/- 2 mins).\n"},
      {"the same instant one zone further east", 2000, 5, 11, "AAA-5",
       "\t\tFirst Quarter Moon (1:00 am AAA +/- 2 mins).\n"},
  });
}

TEST(MoonLines, DaylightTime) {
  // The full moon of 16 June 2000 is at 22:26 UT: 23:26 standard time one
  // hour east, which daylight time makes 0:26 of the next day.
  const int32_t june16 = fixed(2000, 6, 16);
  const daylight_period summer = april_to_october(2000);
  EXPECT_EQ(lines_of(june16, "AAA-1BBB", summer), "");
  EXPECT_EQ(lines_of(june16 + 1, "AAA-1BBB", summer), "\t\tFull Moon (0:26 am BBB +/- 2 mins).\n");
  // On a changeover Sunday itself standard time is used, with its name.
  EXPECT_EQ(lines_of(june16, "AAA-1BBB", {june16 - 10, june16}),
            "\t\tFull Moon (11:26 pm AAA +/- 2 mins).\n");
  EXPECT_EQ(lines_of(june16 + 1, "AAA-1BBB", {june16 + 1, june16 + 100}), "");
  EXPECT_EQ(lines_of(june16, "AAA-1BBB", {june16, june16 + 100}),
            "\t\tFull Moon (11:26 pm AAA +/- 2 mins).\n");
  // Outside the period: standard time.
  EXPECT_EQ(lines_of(june16, "AAA-1BBB", {june16 + 1, june16 + 100}),
            "\t\tFull Moon (11:26 pm AAA +/- 2 mins).\n");
}

TEST(MoonLines, EclipsePossibleAndSeasonBeforeMoon) {
  check_cases({
      {"flag 2: full moon of 18 September 2005 at 1:59:24 UT", 2005, 9, 18, "UTC0",
       "\t\tFull Moon (1:59 am UTC +/- 2 mins) (eclipse possible).\n"},
      {"season line first: 20 March 2000", 2000, 3, 20, "UTC0",
       "\t\tSpring Equinox (7:30 am UTC +/- 15 mins).\n"
       "\t\tFull Moon (4:43 am UTC +/- 2 mins).\n"},
  });
}

TEST(MoonLines, EveryDayOf2000) {
  // phase or season name -> the days of the year it is printed on
  std::map<std::string, std::vector<int32_t>> seen;
  const int32_t first = fixed(2000, 1, 1);
  const int32_t last = fixed(2000, 12, 31);
  for (int32_t day = first; day <= last; ++day) {
    const std::string text = lines_of(day, "UTC0", {});
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find('\n', start);
      ASSERT_NE(end, std::string::npos);
      const std::string line = text.substr(start, end - start);
      ASSERT_EQ(line.substr(0, 2), "\t\t");
      const std::string name = line.substr(2, line.find(" (") - 2);
      seen[name].push_back(day);
      start = end + 1;
    }
  }

  // Each phase once per lunation, on one day only: consecutive days 29 or 30
  // days apart, the first within the first lunation of the year, the last
  // within the last.
  for (const char* phase : {"New Moon", "First Quarter Moon", "Full Moon", "Last Quarter Moon"}) {
    SCOPED_TRACE(phase);
    const std::vector<int32_t>& days = seen[phase];
    ASSERT_GE(days.size(), 12u);
    EXPECT_LE(days.front() - first, 30);
    EXPECT_LE(last - days.back(), 30);
    for (size_t i = 1; i < days.size(); ++i) {
      const int32_t gap = days[i] - days[i - 1];
      EXPECT_TRUE(gap == 29 || gap == 30) << "gap " << gap << " before day " << days[i] - first;
    }
  }
  EXPECT_EQ(seen["New Moon"].size(), 13u);
  EXPECT_EQ(seen["Full Moon"].size(), 12u);

  // The seasons once each, on their days of 2000.
  const std::vector<std::pair<const char*, int32_t>> seasons = {
      {"Spring Equinox", fixed(2000, 3, 20)},
      {"Summer Solstice", fixed(2000, 6, 21)},
      {"Fall Equinox", fixed(2000, 9, 22)},
      {"Winter Solstice", fixed(2000, 12, 21)},
  };
  for (const auto& [name, day] : seasons) {
    SCOPED_TRACE(name);
    EXPECT_EQ(seen[name], std::vector<int32_t>{day});
  }
  EXPECT_EQ(seen.size(), 8u);
}

TEST(MoonLines, DatesBeforeTheGregorianReform) {
  // The full moon of Columbus' eclipse: the evening of 29 February 1504 of
  // the Julian calendar in Jamaica, 1 March in universal time; the report
  // dates are proleptic Gregorian, ten days later.
  check_cases({
      {"Jamaica, Julian 29 February", 1504, 3, 10, "JAM5",
       "\t\tFull Moon (7:35 pm JAM +/- 2 mins) (eclipse).\n"},
      {"universal time, Julian 1 March", 1504, 3, 11, "UTC0",
       "\t\tFull Moon (0:35 am UTC +/- 2 mins) (eclipse).\n"},
      {"not the Gregorian day with the Julian numbers", 1504, 2, 29, "JAM5", ""},
      {"", 1504, 3, 1, "UTC0", ""},
  });
}

// No report date may reach a failed internal check: the recording port
// turns one into a test failure.
TEST(MoonLines, AnyReportDateIsSafe) {
  testing::recording_port port;
  const int32_t days[] = {
      -800000,
      -1,
      0,
      1,
      2,
      200,
      fixed(1582, 10, 15),
      fixed(1582, 10, 14),
      fixed(32767, 12, 1),
      fixed(32767, 12, 31),
      fixed(32767, 12, 31) + 1,
      20000000,
  };
  for (int32_t day : days) {
    for (const char* zone : {"UTC0", "AAA-24BBB", "AAA24BBB"}) {
      SCOPED_TRACE(std::to_string(day) + " " + zone);
      lines_of(day, zone, {day - 1, day + 1});
    }
  }
  EXPECT_TRUE(port.shown.empty());
}

}  // namespace
}  // namespace daybrim
