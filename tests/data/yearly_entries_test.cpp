// The yearly files "religion" and "events.oth" read day by day over whole
// years: each feast and observance is printed on its known day, and on no
// other day of the year.
//
// Expected dates were taken from published calendars (Hebrew, Christian and
// civil) and checked by hand against the rule of each feast; the Islamic ones
// follow the tabular calendar and are checked against islamic_from_fixed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calendar/gregorian.h"
#include "calendar/islamic.h"
#include "data_support.h"

namespace daybrim {
namespace {

using data_testing::data_file;
using data_testing::read_for_year;
using data_testing::written_lines;
using data_testing::year_reading;

struct month_day {
  int16_t month;
  int16_t day;
};

struct known_dates {
  const char* file;
  int16_t year;
  const char* text;
  std::vector<month_day> days;  // every day of the year that lists the text
};

std::vector<int32_t> fixed_days(int16_t year, const std::vector<month_day>& days) {
  std::vector<int32_t> out;
  for (const auto& d : days)
    out.push_back(fixed_from_gregorian_counting_on({d.month, d.day, year}));
  return out;
}

std::string describe(const std::vector<int32_t>& days) {
  std::string out;
  for (int32_t f : days) {
    date_record d = gregorian_from_fixed(f).value();
    out +=
        std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year) + " ";
  }
  return out.empty() ? "(none)" : out;
}

// One scan per file and year, shared by the tests below.
const year_reading& scan(const std::string& file, int16_t year) {
  static std::map<std::pair<std::string, int16_t>, year_reading> cache;
  auto key = std::make_pair(file, year);
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, read_for_year(data_file(file), year)).first;
  return found->second;
}

TEST(YearlyFiles, FeastsAndObservancesFallOnTheirKnownDays) {
  const std::vector<known_dates> cases = {
      // Western Easter and the days counted from it.
      {"religion", 2024, "Easter Sunday", {{3, 31}}},
      {"religion", 2024, "Ash Wednesday, Lent begins", {{2, 14}}},
      {"religion", 2024, "Palm Sunday", {{3, 24}}},
      {"religion", 2024, "Good Friday", {{3, 29}}},
      {"religion", 2024, "Ascension Day", {{5, 9}}},
      {"religion", 2024, "Pentecost (Whitsunday)", {{5, 19}}},
      {"religion", 2024, "Trinity Sunday", {{5, 26}}},
      {"religion", 2024, "Corpus Christi", {{5, 30}}},
      {"religion", 2023, "Easter Sunday", {{4, 9}}},
      {"religion", 2025, "Easter Sunday", {{4, 20}}},
      {"religion", 2025, "Shrove Tuesday (Mardi Gras, Carnival)", {{3, 4}}},
      // Fixed feasts, Advent Sunday (December 3 itself when it is a Sunday),
      // and Christmas by the Julian calendar, a day later from 2101 on.
      {"religion", 2024, "Christmas Day", {{12, 25}}},
      {"religion", 2024, "Epiphany", {{1, 6}}},
      {"religion", 2024, "First Sunday of Advent", {{12, 1}}},
      {"religion", 2023, "First Sunday of Advent", {{12, 3}}},
      {"religion", 2025, "First Sunday of Advent", {{11, 30}}},
      {"religion", 2024, "Orthodox Christmas (Christmas by the Julian calendar)", {{1, 7}}},
      {"religion", 2100, "Orthodox Christmas (Christmas by the Julian calendar)", {{1, 7}}},
      {"religion", 2101, "Orthodox Christmas (Christmas by the Julian calendar)", {{1, 8}}},
      // Jewish festivals. 5783 is a common year, 5784 a leap year (Purim
      // in Adar II), 2024 a Gregorian leap year.
      {"religion", 2023, "Rosh Hashanah, Jewish New Year (first day)", {{9, 16}}},
      {"religion", 2023, "Yom Kippur, Day of Atonement", {{9, 25}}},
      {"religion", 2023, "Purim", {{3, 7}}},
      {"religion", 2023, "Passover, Pesach (first day)", {{4, 6}}},
      {"religion",
       2023,
       "Hanukkah (first day; the first candle is lit the evening before)",
       {{12, 8}}},
      {"religion", 2024, "Purim", {{3, 24}}},
      {"religion", 2024, "Shushan Purim (Purim in Jerusalem)", {{3, 25}}},
      {"religion", 2024, "Passover, Pesach (first day)", {{4, 23}}},
      {"religion", 2024, "Lag BaOmer", {{5, 26}}},
      {"religion", 2024, "Shavuot, Feast of Weeks (first day)", {{6, 12}}},
      {"religion", 2024, "Rosh Hashanah, Jewish New Year (first day)", {{10, 3}}},
      {"religion", 2024, "Yom Kippur, Day of Atonement", {{10, 12}}},
      {"religion", 2024, "Sukkot, Feast of Tabernacles (first day)", {{10, 17}}},
      {"religion",
       2024,
       "Hanukkah (first day; the first candle is lit the evening before)",
       {{12, 26}}},
      {"religion", 2024, "Tu BiShvat, New Year of the Trees", {{1, 25}}},
      {"religion", 2025, "Purim", {{3, 14}}},
      // The fasts: 9 Av 5782 and 17 Tammuz 5782 were Sabbaths, so the fasts
      // were kept on the Sundays after; 3 Tishri 5785 was a Sabbath as well.
      {"religion", 2022, "Tisha B'Av, fast of the Ninth of Av", {{8, 7}}},
      {"religion", 2022, "Fast of the Seventeenth of Tammuz", {{7, 17}}},
      {"religion", 2024, "Tisha B'Av, fast of the Ninth of Av", {{8, 13}}},
      {"religion", 2024, "Fast of Gedaliah", {{10, 6}}},
      {"religion", 2023, "Fast of Gedaliah", {{9, 18}}},
      // 10 Tevet falls twice in 2023 and not at all in 2024.
      {"religion", 2023, "Fast of the Tenth of Tevet", {{1, 3}, {12, 22}}},
      {"religion", 2024, "Fast of the Tenth of Tevet", {}},
      // Observances by weekday rules, fixed days and months.
      {"events.oth",
       2024,
       "Thanksgiving Day (United States), fourth Thursday of November",
       {{11, 28}}},
      {"events.oth",
       2023,
       "Thanksgiving Day (United States), fourth Thursday of November",
       {{11, 23}}},
      {"events.oth",
       2024,
       "Labor Day (United States), Labour Day (Canada), first Monday",
       {{9, 2}}},
      {"events.oth",
       2024,
       "Mother's Day (United States, Canada and many others), second Sunday",
       {{5, 12}}},
      {"events.oth",
       2023,
       "Mother's Day (United States, Canada and many others), second Sunday",
       {{5, 14}}},
      {"events.oth", 2024, "Memorial Day (United States), last Monday of May", {{5, 27}}},
      {"events.oth", 2023, "Memorial Day (United States), last Monday of May", {{5, 29}}},
      {"events.oth",
       2024,
       "Martin Luther King Jr. Day (United States), third Monday of January",
       {{1, 15}}},
      {"events.oth", 2024, "Victoria Day (Canada), the Monday before May 25", {{5, 20}}},
      {"events.oth",
       2024,
       "Election Day (United States), the Tuesday after the first Monday",
       {{11, 5}}},
      {"events.oth", 2024, "Daylight saving time begins (United States, Canada)", {{3, 10}}},
      {"events.oth", 2024, "Daylight saving time ends (United States, Canada)", {{11, 3}}},
      {"events.oth", 2024, "Summer time ends (European Union, United Kingdom)", {{10, 27}}},
      {"events.oth", 2024, "Leap Day", {{2, 29}}},
      {"events.oth", 2023, "Leap Day", {}},
      {"events.oth", 2024, "Black History Month (United States, Canada)", {{2, 1}}},
      {"events.oth", 2024, "Independence Day (United States)", {{7, 4}}},
      // A continuation line prints with its entry.
      {"events.oth", 2024, "Freedom Day (Portugal), the Carnation Revolution of 1974", {{4, 25}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.year) + ": " + c.text);
    const year_reading& reading = scan(c.file, c.year);
    EXPECT_EQ(reading.errors, 0);
    auto found = reading.days_of.find(c.text);
    std::vector<int32_t> printed =
        found == reading.days_of.end() ? std::vector<int32_t>{} : found->second;
    EXPECT_EQ(describe(printed), describe(fixed_days(c.year, c.days)));
  }
}

// The Islamic entries follow the tabular calendar of the report's own Islamic
// date line; 2008 holds two Islamic New Years.
TEST(YearlyFiles, IslamicEntriesFollowTheTabularCalendar) {
  struct islamic_entry {
    int16_t month;
    int16_t day;
    const char* text;
  };
  const std::vector<islamic_entry> entries = {
      {1, 1, "Islamic New Year (1 Muharram)"},
      {1, 10, "Ashura"},
      {9, 1, "First day of Ramadan"},
      {10, 1, "Eid al-Fitr, end of Ramadan"},
      {12, 10, "Eid al-Adha, Feast of the Sacrifice"},
  };
  for (int16_t year : {2008, 2024, 2025, 2040}) {
    const year_reading& reading = scan("religion", year);
    for (const auto& e : entries) {
      SCOPED_TRACE(std::to_string(year) + ": " + e.text);
      std::vector<int32_t> expected;
      for (int32_t f = fixed_from_gregorian_counting_on({1, 1, year});
           f <= fixed_from_gregorian_counting_on({12, 31, year}); ++f) {
        date_record islamic = islamic_from_fixed(f).value();
        if (islamic.month == e.month && islamic.day == e.day) expected.push_back(f);
      }
      auto found = reading.days_of.find(e.text);
      ASSERT_NE(found, reading.days_of.end());
      EXPECT_EQ(describe(found->second), describe(expected));
    }
  }
  // The same, written out for two years (tabular dates, not sighted ones).
  EXPECT_EQ(describe(scan("religion", 2008).days_of.at("Islamic New Year (1 Muharram)")),
            describe(fixed_days(2008, {{1, 10}, {12, 29}})));
  EXPECT_EQ(describe(scan("religion", 2024).days_of.at("Eid al-Fitr, end of Ramadan")),
            describe(fixed_days(2024, {{4, 10}})));
  EXPECT_EQ(describe(scan("religion", 2024).days_of.at("Eid al-Adha, Feast of the Sacrifice")),
            describe(fixed_days(2024, {{6, 17}})));
  EXPECT_EQ(describe(scan("religion", 2024).days_of.at("Islamic New Year (1 Muharram)")),
            describe(fixed_days(2024, {{7, 8}})));
}

// Every entry of the yearly files is printed exactly once in every year,
// apart from those that by their nature fall a different number of times:
// a leap day, a Hebrew date near the turn of the year, and Islamic dates,
// whose year is shorter than the Gregorian one. An entry that never prints
// (a date that does not exist, a faulty rule) or prints twice shows here.
TEST(YearlyFiles, EveryEntryFallsOnceAYear) {
  const std::map<std::string, std::pair<size_t, size_t>> exceptions = {
      {"Leap Day", {0, 1}},
      {"Fast of the Tenth of Tevet", {0, 2}},
  };
  for (const char* file : {"religion", "events.oth"}) {
    std::vector<data_testing::written_line> lines = written_lines(data_file(file));
    ASSERT_FALSE(lines.empty()) << file;
    for (int16_t year : {2023, 2024, 2027, 2100}) {
      const year_reading& reading = scan(file, year);
      EXPECT_EQ(reading.errors, 0) << file << " " << year;
      for (const auto& line : lines) {
        SCOPED_TRACE(std::string(file) + " line " + std::to_string(line.number) + " in " +
                     std::to_string(year) + ": " + line.text);
        auto found = reading.days_of.find(line.text);
        size_t times = found == reading.days_of.end() ? 0 : found->second.size();
        size_t low = 1;
        size_t high = 1;
        if (auto e = exceptions.find(line.text); e != exceptions.end()) {
          std::tie(low, high) = e->second;
        } else if (!line.expression.empty() && (line.expression[0] == 'I')) {
          high = 2;
        }
        EXPECT_GE(times, low);
        EXPECT_LE(times, high);
      }
    }
  }
}

}  // namespace
}  // namespace daybrim
