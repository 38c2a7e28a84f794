// The season line and the moon phase lines of the events section: the
// equinox or solstice of the report's month and the four principal moon
// phases, each printed when its local date is the report date.
#include "report/moon_lines.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "astro/moon.h"
#include "calendar/dateconv.h"
#include "calendar/gregorian.h"
#include "calendar/julian.h"
#include "platform/timezone.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "moon_lines";

constexpr double MINUTES_PER_DAY = 1440;
// The phase search places the report date in its year by 365-day years.
constexpr double DAYS_PER_YEAR = 365.0;
// Julian days from this one on (counted from midnight) are Gregorian dates;
// before it the date conversion answers in the Julian calendar.
constexpr double FIRST_GREGORIAN_JD = 2299161;

// Season index of a Gregorian month: March, June, September and December
// have an equinox or a solstice; other months none (-1).
int16_t season_of_month(int16_t month) {
  switch (month) {
    case 3:
      return 0;
    case 6:
      return 1;
    case 9:
      return 2;
    case 12:
      return 3;
    default:
      return -1;
  }
}

// The clock time shown for an event: hour 0..24 (24 only after rounding up
// the last half minute of the day), minute 0..59, and the zone's name.
struct shown_time {
  uint16_t hour = 0;
  uint16_t minute = 0;
  std::string zone_name;
};

// To the nearest minute, only once the day is known: the rounding must not
// move the event to another day.
void round_to_minute(uint16_t hour, uint16_t minute, uint16_t second, shown_time* shown) {
  if (second > 29) {
    ++minute;
    if (minute >= 60) {
      ++hour;
      minute = 0;
    }
  }
  shown->hour = hour;
  shown->minute = minute;
}

// The written form of TZ: one offset for the whole report, one hour more
// when the report date lies in the daylight period.
bool falls_on_report_date_written(const report_context& ctx, double jde, int16_t report_year,
                                  bool daylight_time, shown_time* shown) {
  uint16_t month = 0;
  double day = 0.0;
  int16_t year = 0;
  calendar_date_from_jd(jde, &month, &day, &year);
  if (month == 0) return false;  // no calendar date for this instant
  const bool julian_date = jde + 0.5 < FIRST_GREGORIAN_JD;

  // Dynamical time to universal time, with delta T of the report's year.
  day -= delta_t(static_cast<uint16_t>(report_year)) / MINUTES_PER_DAY;

  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  const tz::zone_state& zone = ctx.env.zone.written();
  local_time_of_day(&day, &hour, &minute, &second, zone.timezone);
  int32_t whole_day = static_cast<int32_t>(day);
  if (daylight_time) {
    ++hour;
    if (hour >= 24) {
      hour -= 24;
      ++whole_day;
    }
  }

  // The local day may be day 0 or one past the month's end: count it on from
  // the month's first day. A date before 15 October 1582 came out in the
  // Julian calendar and is counted as one, so that it meets the report date
  // (a proleptic Gregorian fixed day) on the right day.
  const date_record first{static_cast<int16_t>(month), 1, year};
  const std::optional<int32_t> first_of_month =
      julian_date ? fixed_from_julian(first) : fixed_from_gregorian(first);
  if (!first_of_month) return false;
  if (*first_of_month + (whole_day - 1) != ctx.today()) return false;

  round_to_minute(hour, minute, second, shown);
  shown->zone_name = zone.tzname[daylight_time ? 1 : 0];
  return true;
}

// A zone of the database or with POSIX rules: the offset and abbreviation in
// force at the event's own instant decide its local day and time.
bool falls_on_report_date_at_instant(const report_context& ctx, double jde, int16_t report_year,
                                     shown_time* shown) {
  // Dynamical time to universal time, with delta T of the report's year.
  const double jd_ut = jde - delta_t(static_cast<uint16_t>(report_year)) / MINUTES_PER_DAY;
  constexpr double UNIX_EPOCH_JD = 2440587.5;
  constexpr double SECONDS_PER_DAY = 86400;
  const auto unix_seconds =
      static_cast<int64_t>(std::floor((jd_ut - UNIX_EPOCH_JD) * SECONDS_PER_DAY));
  const tz::local_clock clock = ctx.env.zone.at(unix_seconds);

  // Julian days begin at noon: half a day on, a day's count starts at
  // midnight. Fixed day 1 begins at Julian day 1721425.5.
  constexpr double JD_OF_FIXED_DAY_0 = 1721425;
  const double local = jd_ut + clock.offset_seconds / SECONDS_PER_DAY + 0.5;
  const double midnight = std::floor(local);
  if (static_cast<int64_t>(midnight - JD_OF_FIXED_DAY_0) != ctx.today()) return false;

  auto in_day = static_cast<int32_t>(std::floor((local - midnight) * SECONDS_PER_DAY));
  if (in_day >= 86400) in_day = 86399;  // a fraction rounded up to the next day
  if (in_day < 0) in_day = 0;
  round_to_minute(static_cast<uint16_t>(in_day / 3600), static_cast<uint16_t>(in_day / 60 % 60),
                  static_cast<uint16_t>(in_day % 60), shown);
  shown->zone_name = clock.abbreviation;
  return true;
}

// Turns an instant (dynamical time) into the local date and time of the
// report's zone. Returns whether it falls on the report date, and then the
// time rounded to the minute with the zone's name.
bool falls_on_report_date(const report_context& ctx, double jde, int16_t report_year,
                          bool daylight_time, shown_time* shown) {
  if (!std::isfinite(jde)) return false;
  if (ctx.env.zone.follows_written_rule())
    return falls_on_report_date_written(ctx, jde, report_year, daylight_time, shown);
  return falls_on_report_date_at_instant(ctx, jde, report_year, shown);
}

// Hours 0 to 11 are shown as they are with "am" ("0:05 am" just after
// midnight), 12 with "pm" ("12:47 pm" is noon), 13 to 23 less 12 with "pm".
// The last half minute of the day, rounded up to 24:00, stays on the report
// date and is shown as its last minute, "11:59 pm"; the half minute lies well
// inside the stated accuracy.
struct clock_text {
  int hour;
  int minute;
  const char* half;
};

clock_text display(const shown_time& time) {
  if (time.hour >= 24) return {11, 59, "pm"};
  if (time.hour < 12) return {time.hour, time.minute, "am"};
  if (time.hour == 12) return {12, time.minute, "pm"};
  return {time.hour - 12, time.minute, "pm"};
}

// Keeps an event in the report's data, with its instant in universal time to
// the second and the local time as shown (a time rounded up to 24:00 is kept
// as 23:59, as the text shows it).
void record_event(report_context& ctx, bool season, int16_t index, const char* name, double jde,
                  int16_t report_year, const shown_time& time, uint16_t eclipse, int16_t accuracy) {
  constexpr double UNIX_EPOCH_JD = 2440587.5;
  const double jd_ut = jde - delta_t(static_cast<uint16_t>(report_year)) / MINUTES_PER_DAY;
  astro_record r;
  r.position = static_cast<int32_t>(ctx.day.entries.size() + ctx.day.astro.size());
  r.season = season;
  r.index = index;
  r.name = name;
  r.unix_seconds = static_cast<int64_t>(std::floor((jd_ut - UNIX_EPOCH_JD) * 86400 + 0.5));
  r.hour = time.hour >= 24 ? 23 : time.hour;
  r.minute = time.hour >= 24 ? 59 : time.minute;
  r.zone = time.zone_name;
  r.eclipse = eclipse;
  r.accuracy_minutes = accuracy;
  ctx.day.astro.push_back(std::move(r));
}

}  // namespace

void print_season_and_moon_lines(report_context& ctx) {
  const int32_t today = ctx.today();
  const std::optional<date_record> report_date = gregorian_from_fixed(today);
  if (!report_date) return;  // the report date has no calendar date
  const date_record date = *report_date;

  const bool daylight_time = daylight_in_effect(ctx);
  shown_time time;

  const int16_t season = season_of_month(date.month);
  if (season >= 0 && falls_on_report_date(ctx, equinox_solstice_jde(season, date.year), date.year,
                                          daylight_time, &time)) {
    const clock_text shown = display(time);
    ctx.out.print("\t\t%s (%d:%.2d %s %s +/- 15 mins).\n", season_names[season], shown.hour,
                  shown.minute, shown.half, time.zone_name.c_str());
    record_event(ctx, true, season, season_names[season], equinox_solstice_jde(season, date.year),
                 date.year, time, 0, 15);
  }

  const double decimal_year =
      date.year + (today - fixed_from_gregorian_counting_on({1, 1, date.year})) / DAYS_PER_YEAR;
  for (uint16_t phase = 0; phase <= 3; ++phase) {
    uint16_t eclipse = 0;
    const double jde = moon_phase_jde(decimal_year, phase, &eclipse);
    if (!falls_on_report_date(ctx, jde, date.year, daylight_time, &time)) continue;
    const clock_text shown = display(time);
    ctx.out.print("\t\t%s (%d:%.2d %s %s +/- 2 mins%s%s.\n", phase_names[phase], shown.hour,
                  shown.minute, shown.half, time.zone_name.c_str(),
                  eclipse != 0 ? ") (eclipse" : "", eclipse == 2 ? " possible)" : ")");
    record_event(ctx, false, static_cast<int16_t>(phase), phase_names[phase], jde, date.year, time,
                 eclipse, 2);
  }
}

}  // namespace daybrim
