// Zones of the system's time-zone database, POSIX rules, the machine's own
// zone and the fallback. The expected offsets, abbreviations and clock times
// are worked out from the database's published transitions (the European
// Union's last Sundays of March and October at 01:00 UTC, the United States'
// second Sunday of March and first Sunday of November at 2:00 local time since
// 2007), not from the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/timezone.h"
#include "support/report_runner.h"
#include "support/scratch.h"

namespace daybrim {
namespace {

using testing::report_setup;

TEST(ZoneDatabase, OffsetsAndAbbreviationsAtTheirInstants) {
  struct row {
    const char* zone;
    int64_t unix_seconds;
    int32_t offset;
    const char* abbreviation;
  };
  const row table[] = {
      // Europe/Berlin on both sides of its changes of 2027, the changeover
      // instants themselves included.
      {"Europe/Berlin", 1806195599, 3600, "CET"},   // 2027-03-28 00:59:59 UTC
      {"Europe/Berlin", 1806195600, 7200, "CEST"},  // 01:00:00 UTC: 3:00 local
      {"Europe/Berlin", 1824944399, 7200, "CEST"},  // 2027-10-31 00:59:59 UTC
      {"Europe/Berlin", 1824944400, 3600, "CET"},   // 01:00:00 UTC: 2:00 local
      // New York on its 2007 change (second Sunday of March) and the rule
      // before it (first Sunday of April 2006).
      {"America/New_York", 1173596399, -18000, "EST"},  // 2007-03-11 06:59:59 UTC
      {"America/New_York", 1173596400, -14400, "EDT"},
      {"America/New_York", 1194155999, -14400, "EDT"},  // 2007-11-04 05:59:59 UTC
      {"America/New_York", 1194156000, -18000, "EST"},
      {"America/New_York", 1143961199, -18000, "EST"},  // 2006-04-02 06:59:59 UTC
      {"America/New_York", 1143961200, -14400, "EDT"},
      // Half and quarter hours, and a daylight time of half an hour.
      {"Asia/Kolkata", 1799353380, 19800, "IST"},
      {"Asia/Kathmandu", 1799353380, 20700, "+0545"},
      {"America/St_Johns", 1799353380, -12600, "NST"},
      {"America/St_Johns", 1814443200, -9000, "NDT"},
      {"Australia/Lord_Howe", 1799353380, 39600, "+11"},    // January: daylight
      {"Australia/Lord_Howe", 1814443200, 37800, "+1030"},  // July: standard
      {"Pacific/Chatham", 1799353380, 49500, "+1345"},
      {"Pacific/Chatham", 1814443200, 45900, "+1245"},
      // Sao Paulo: daylight time in December 2018, none since 2019.
      {"America/Sao_Paulo", 1543665600, -7200, "-02"},
      {"America/Sao_Paulo", 1799353380, -10800, "-03"},
      // A POSIX value with rules: the European rule as written.
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1806195599, 3600, "CET"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1806195600, 7200, "CEST"},
      {":Europe/Berlin", 1806195600, 7200, "CEST"},
      {"UTC", 1806195600, 0, "UTC"},
  };
  for (const row& r : table) {
    SCOPED_TRACE(std::string(r.zone) + " at " + std::to_string(r.unix_seconds));
    const tz::zone_choice choice = tz::choose_zone(r.zone);
    EXPECT_EQ(choice.warning, "");
    ASSERT_FALSE(choice.zone.follows_written_rule());
    const tz::local_clock clock = choice.zone.at(r.unix_seconds);
    EXPECT_EQ(clock.offset_seconds, r.offset);
    EXPECT_EQ(clock.abbreviation, r.abbreviation);
  }
}

// A folder of empty monthly event files: the events section then holds the
// season and moon lines alone.
std::string moon_only_folder(const testing::scratch_dir& dir) {
  for (const char* m :
       {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"})
    dir.write(std::string("events.") + m, "");
  return dir.path();
}

std::vector<std::string> moon_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while ((at = text.find("\t\t", at)) != std::string::npos) {
    const size_t end = text.find('\n', at);
    lines.push_back(text.substr(at + 2, end - at - 2));
    at = end;
  }
  return lines;
}

// The new moon of 7 January 2027, 20:23 UTC by the program's reckoning, as
// each zone's clock shows it: the local day decides on which report it
// stands.
TEST(ZoneDatabase, NewMoonOfJanuary2027InEachZone) {
  struct row {
    const char* tz;
    const char* day;
    const char* line;
  };
  const row table[] = {
      {"EST5EDT", "1/7/2027", "New Moon (3:23 pm EST +/- 2 mins)."},
      {"CET-1CEST", "1/7/2027", "New Moon (9:23 pm CET +/- 2 mins)."},
      {"IST-5:30", "1/8/2027", "New Moon (1:53 am IST +/- 2 mins)."},
      {"MST7", "1/7/2027", "New Moon (1:23 pm MST +/- 2 mins)."},
      {"Europe/Berlin", "1/7/2027", "New Moon (9:23 pm CET +/- 2 mins)."},
      {"America/New_York", "1/7/2027", "New Moon (3:23 pm EST +/- 2 mins)."},
      {"Asia/Kolkata", "1/8/2027", "New Moon (1:53 am IST +/- 2 mins)."},
      {"Asia/Kathmandu", "1/8/2027", "New Moon (2:08 am +0545 +/- 2 mins)."},
      {"America/St_Johns", "1/7/2027", "New Moon (4:53 pm NST +/- 2 mins)."},
      {"Australia/Lord_Howe", "1/8/2027", "New Moon (7:23 am +11 +/- 2 mins)."},
      {"Pacific/Chatham", "1/8/2027", "New Moon (10:08 am +1345 +/- 2 mins)."},
      {"America/Sao_Paulo", "1/7/2027", "New Moon (5:23 pm -03 +/- 2 mins)."},
  };
  testing::scratch_dir dir;
  report_setup setup;
  setup.search_path = moon_only_folder(dir);
  for (const row& r : table) {
    SCOPED_TRACE(r.tz);
    setup.tz = r.tz;
    const report_result on_day = testing::run_kld({"-e", "-d", r.day}, setup);
    EXPECT_EQ(on_day.error_count, 0);
    const std::vector<std::string> lines = moon_lines(on_day.text);
    ASSERT_EQ(lines.size(), 1u) << on_day.text;
    EXPECT_EQ(lines[0], r.line);
  }
}

// Every day of 2027 in a zone with daylight time and in one without: each
// phase stands on exactly one day per lunation, changeover days included, and
// each season once.
TEST(ZoneDatabase, EachPhaseOnOneDayPerLunation) {
  testing::scratch_dir dir;
  report_setup setup;
  setup.search_path = moon_only_folder(dir);
  for (const char* zone : {"Europe/Berlin", "Asia/Kolkata"}) {
    SCOPED_TRACE(zone);
    setup.tz = zone;
    std::map<std::string, std::vector<int>> days_of;  // event name -> days of the year
    for (int day = 1; day <= 365; ++day) {
      report_request request;
      request.day = 739981 + day;  // fixed day of December 31, 2026 plus the day
      request.sections.want_events = true;
      const report_result r = testing::run_request(request, setup);
      ASSERT_EQ(r.error_count, 0);
      for (const std::string& line : moon_lines(r.text))
        days_of[line.substr(0, line.find(" ("))].push_back(day);
    }
    for (const char* phase : {"New Moon", "First Quarter Moon", "Full Moon", "Last Quarter Moon"}) {
      SCOPED_TRACE(phase);
      const std::vector<int>& days = days_of[phase];
      ASSERT_GE(days.size(), 12u);
      ASSERT_LE(days.size(), 13u);
      for (size_t i = 1; i < days.size(); ++i) {
        EXPECT_GE(days[i] - days[i - 1], 29) << "day " << days[i];
        EXPECT_LE(days[i] - days[i - 1], 30) << "day " << days[i];
      }
    }
    for (const char* season :
         {"Spring Equinox", "Summer Solstice", "Fall Equinox", "Winter Solstice"})
      EXPECT_EQ(days_of[season].size(), 1u) << season;
  }
}

// TZ unset: the zone the machine is configured with, found through a root of
// the test's choosing; none configured: EST5EDT.
TEST(ZoneDatabase, TheMachinesOwnZoneWhenTzIsUnset) {
  testing::scratch_dir dir;
  std::filesystem::create_directories(dir.path() + "/linked/etc");
  std::filesystem::create_symlink("/usr/share/zoneinfo/Asia/Tokyo",
                                  dir.path() + "/linked/etc/localtime");
  dir.write("named/etc/timezone", "America/St_Johns\n");
  dir.mkdir("bare/etc");

  tz::system_paths linked{dir.path() + "/linked"};
  EXPECT_EQ(tz::system_zone_name(linked.root), "Asia/Tokyo");
  tz::zone_choice tokyo = tz::choose_zone(nullptr, linked);
  EXPECT_EQ(tokyo.warning, "");
  EXPECT_EQ(tokyo.zone.name(), "Asia/Tokyo");
  EXPECT_EQ(tokyo.zone.at(1799353380).abbreviation, "JST");

  tz::zone_choice st_johns = tz::choose_zone(nullptr, {dir.path() + "/named"});
  EXPECT_EQ(st_johns.zone.name(), "America/St_Johns");

  tz::zone_choice none = tz::choose_zone(nullptr, {dir.path() + "/bare"});
  EXPECT_EQ(none.warning, "");
  ASSERT_TRUE(none.zone.follows_written_rule());
  EXPECT_EQ(none.zone.written().tzname[0], "EST");
  EXPECT_EQ(none.zone.written().tzname[1], "EDT");
  EXPECT_EQ(none.zone.written().timezone, 5 * 3600);
}

// A value that names no zone: EST5EDT, with one warning; a name that would
// leave the database's folder is no zone either.
TEST(ZoneDatabase, UnknownZonesFallBackWithAWarning) {
  for (const char* value : {"Europe/Berln", "../../etc/passwd", "", "Nowhere"}) {
    SCOPED_TRACE(value);
    tz::zone_choice choice = tz::choose_zone(value);
    EXPECT_NE(choice.warning.find("unknown time zone"), std::string::npos);
    ASSERT_TRUE(choice.zone.follows_written_rule());
    EXPECT_EQ(choice.zone.written().tzname[0], "EST");
  }
}

TEST(ZoneDatabase, KldWarnsOnceAndKeepsItsStatus) {
  testing::scratch_dir dir;
  moon_only_folder(dir);
  const testing::program_run run =
      testing::run_command(dir.path(), "TZ=Europe/Berln KLDDIR=" + dir.path() + " " +
                                           std::string(KLD_BINARY) + " -e -d 1/7/2027");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "kld: Warning: unknown time zone 'Europe/Berln' in TZ; times are shown for EST5EDT\n");
  EXPECT_NE(run.out.find("New Moon (3:23 pm EST +/- 2 mins)."), std::string::npos);
}

}  // namespace
}  // namespace daybrim
