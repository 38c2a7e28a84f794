// The report of a chosen day as the desktop program asks for it: the request
// made from the event-type flags and the day, the environment made from the
// process (clock, TZ, KLDDIR) and the data folder, and what the engine makes
// of them.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "calendar/gregorian.h"
#include "db/parser.h"
#include "platform/clock.h"
#include "platform/timezone.h"
#include "report/report.h"
#include "shell/shell_state.h"
#include "support/report_runner.h"
#include "support/scratch.h"

namespace daybrim {
namespace {

TEST(ReportRequest, FromTheEventTypesAndTheDay) {
  struct request_case {
    const char* name;
    event_types flags;
    date_record day;
    section_switches sections;  // birthdays, events, religion, personal
    int16_t monthly_day;
  };
  const request_case cases[] = {
      // The usual settings: birthdays, events, religion and monthly on.
      {"usual", {}, {1, 5, 1994}, {true, true, true, false}, 1},
      // Only Personal, Monthly off too: no monthly entries.
      {"personal only",
       {false, false, false, true, false},
       {1, 5, 1994},
       {false, false, false, true},
       MONTHLY_NONE},
      // Only Monthly: no section chosen, so the engine lists all four.
      {"monthly only", {false, false, false, false, true}, {12, 31, LAST_REPORT_YEAR}, {}, 1},
      {"all with monthly off",
       {true, true, true, true, false},
       {2, 29, 2000},
       {true, true, true, true},
       MONTHLY_NONE},
  };
  for (const request_case& c : cases) {
    SCOPED_TRACE(c.name);
    const report_request request = report_request_for(c.flags, c.day.month, c.day.day, c.day.year);
    ASSERT_TRUE(request.day.has_value());
    EXPECT_EQ(*request.day, fixed_from_gregorian_counting_on(c.day));
    EXPECT_FALSE(request.date_expression.has_value()) << "a fixed day, no date to parse";
    EXPECT_EQ(request.sections.want_birthdays, c.sections.want_birthdays);
    EXPECT_EQ(request.sections.want_events, c.sections.want_events);
    EXPECT_EQ(request.sections.want_religion, c.sections.want_religion);
    EXPECT_EQ(request.sections.want_personal, c.sections.want_personal);
    EXPECT_EQ(request.monthly_day, c.monthly_day);
    EXPECT_FALSE(request.census);
  }
  EXPECT_TRUE((event_types{false, false, false, false, true}.any()));
  EXPECT_FALSE((event_types{false, false, false, false, false}.any()));
}

// Month-alone lines of three calendars in a religion file of the data folder,
// and the first day of each of those months in 2000.
class MonthAloneEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.write("religion", "H7: Tishri month\nI9: Ramadan month\n7: July month\n");
  }

  report_result report(bool monthly, date_record day) {
    event_types flags{false, false, true, false, monthly};
    return make_report(report_request_for(flags, day.month, day.day, day.year),
                       report_environment_for(data_.path(), {}));
  }

  struct first_day {
    const char* entry;
    date_record day;
  };
  static constexpr first_day firsts[] = {
      {"Tishri month", {9, 30, 2000}},    // 1 Tishri 5761
      {"Ramadan month", {11, 28, 2000}},  // 1 Ramadan 1421
      {"July month", {7, 1, 2000}},
  };

  testing::scratch_dir data_;
};

TEST_F(MonthAloneEntries, MonthlyOnListsThemOnTheFirstOfTheirMonth) {
  for (const first_day& f : firsts) {
    SCOPED_TRACE(f.entry);
    const report_result result = report(true, f.day);
    EXPECT_NE(result.text.find(std::string("\t\t ") + f.entry + "\n"), std::string::npos)
        << result.text;
    EXPECT_TRUE(result.diagnostics.empty()) << testing::texts(result).front();
  }
}

TEST_F(MonthAloneEntries, MonthlyOffListsNoneAndReportsNoError) {
  // On their first days and on every other day of the year: no entry (not
  // even carried into the next month) and not a word of error.
  const int32_t first = fixed_from_gregorian_counting_on({1, 1, 2000});
  const int32_t last = fixed_from_gregorian_counting_on({12, 31, 2000});
  for (int32_t fixed = first; fixed <= last; ++fixed) {
    const date_record day = gregorian_from_fixed(fixed).value();
    SCOPED_TRACE(std::to_string(day.month) + "/" + std::to_string(day.day));
    const report_result result = report(false, day);
    EXPECT_EQ(result.text.find(" month\n"), std::string::npos) << result.text;
    EXPECT_NE(result.text.find("Religious events today ..."), std::string::npos);
    ASSERT_TRUE(result.diagnostics.empty()) << testing::texts(result).front();
    EXPECT_EQ(result.error_count, 0);
  }
}

std::time_t new_year_2001() {
  std::tm noon{};
  noon.tm_year = 2001 - 1900;
  noon.tm_mday = 1;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  return std::mktime(&noon);
}

TEST(ReportEnvironment, FromTheProcessAndTheDataFolder) {
  set_clock_source(&new_year_2001);
  testing::env_guard klddir("KLDDIR", std::string("/one;/two"));
  testing::env_guard tz("TZ", std::string("PST8PDT"));
  bool heard = false;
  const report_environment env =
      report_environment_for("/start/data", [&heard](const diagnostic&) { heard = true; });
  set_clock_source(nullptr);
  EXPECT_EQ(env.now.tm_year, 2001 - 1900) << "the clock's local time";
  EXPECT_EQ(env.now.tm_mday, 1);
  EXPECT_EQ(env.zone.written().timezone, 8 * 3600);
  EXPECT_EQ(env.search_path, std::optional<std::string>("/one;/two"));
  EXPECT_EQ(env.working_dir, "/start/data");
  ASSERT_TRUE(env.on_diagnostic);
  env.on_diagnostic(diagnostic{});
  EXPECT_TRUE(heard);

  // Without KLDDIR: the user's folder, then the bundled data.
  testing::env_guard no_klddir("KLDDIR", std::nullopt);
  testing::env_guard data_home("XDG_DATA_HOME", std::string("/home/someone/.data"));
  EXPECT_EQ(report_environment_for({}, {}).search_path,
            std::optional<std::string>("/home/someone/.data/daybrim;" DATA_DIR));
}

TEST(ReportEnvironment, TheZoneOfTz) {
  struct zone_case {
    const char* tz;
    const char* name;   // the zone chosen
    bool written_rule;  // a zone of the written form
    bool warned;        // TZ named no usable zone: EST5EDT, with a warning
  };
  const zone_case cases[] = {
      {"EST5EDT", "EST", true, false},
      {"CET-1CEST", "CET", true, false},
      {"Europe/Berlin", "Europe/Berlin", false, false},
      {"Nowhere/Atlantis", "EST", true, true},
  };
  for (const zone_case& c : cases) {
    SCOPED_TRACE(c.tz);
    if (!c.written_rule && !std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.tz))
      continue;  // a machine without the time-zone database
    testing::env_guard tz("TZ", std::string(c.tz));
    const report_environment env = report_environment_for({}, {});
    EXPECT_EQ(env.zone.name(), c.name);
    EXPECT_EQ(env.zone.follows_written_rule(), c.written_rule);
    const std::string warning = time_zone_warning();
    EXPECT_EQ(!warning.empty(), c.warned) << warning;
  }
  // Unset: the machine's own zone, as the engine chooses it, without a word.
  testing::env_guard unset("TZ", std::nullopt);
  EXPECT_EQ(report_environment_for({}, {}).zone.name(), tz::choose_zone(nullptr).zone.name());
  EXPECT_EQ(time_zone_warning(), "");
}

TEST(DataFolder, OfAStartFolder) {
  testing::scratch_dir start;
  EXPECT_EQ(data_folder_in(start.path()), "") << "no data folder";
  start.write("data", "a file, not a folder");
  EXPECT_EQ(data_folder_in(start.path()), "");
  std::filesystem::remove(start.path() + "/data");
  const std::string data = start.mkdir("data");
  EXPECT_EQ(data_folder_in(start.path()), data);
  EXPECT_EQ(data_folder_in(start.path() + "/"), data);
  {
    // The process's current folder, and a folder named relative to it.
    testing::cwd_guard here(start.path());
    EXPECT_EQ(data_folder_in(""), data);
    EXPECT_EQ(data_folder_in("data/.."), data);
  }
}

}  // namespace
}  // namespace daybrim
