// Moon phases, eclipse flags, equinoxes and solstices.
#include "astro/moon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "support/recording_port.h"

namespace daybrim {
namespace {

// Julian day of 0h of a Gregorian date (1900..2099 is enough here, and
// before 1900 for the proleptic dates used below).
double jd_of_midnight(int year, int month, int day) {
  // Days from civil, then shifted to Julian days (1970-01-01 is JD 2440587.5).
  const int y = month <= 2 ? year - 1 : year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days = static_cast<long>(era) * 146097 + doe - 719468;
  return 2440587.5 + static_cast<double>(days);
}

// Minutes after midnight of the given date (dynamical time) at which an
// instant falls; negative or above 1440 when it falls on another day.
double minutes_into(double jde, int year, int month, int day) {
  return (jde - jd_of_midnight(year, month, day)) * 1440.0;
}

// The lunation number of a computed phase: the periodic terms move the
// instant by less than a day, a quarter lunation is over seven days, so
// rounding the mean-phase relation to quarters recovers k exactly.
double lunation_of(double jde) {
  return std::round((jde - 2415020.75933) / 29.53058868 * 4.0) / 4.0;
}

double decimal_year_for_k0(double k0) {
  return 1900.0 + k0 / 12.3685;
}

TEST(MoonPhase, ChoosesTheCandidateNearestK0) {
  struct candidate_case {
    double k0;
    uint16_t phase;
    double expected_k;
  };
  const candidate_case cases[] = {
      // k0 early in its lunation: the later phases may lie nearest in the lunation before.
      {10.1, 0, 10.0},
      {10.1, 1, 10.25},
      {10.1, 2, 10.5},
      {10.1, 3, 9.75},  // kp: |10.1 - 9.75| < |10.1 - 10.75|
      // k0 late in its lunation: the next lunation (kc) is nearer.
      {10.9, 0, 11.0},
      {10.9, 1, 11.25},
      {10.9, 2, 10.5},
      {10.9, 3, 10.75},
      {10.6, 0, 11.0},
      {10.4, 0, 10.0},
      // k0 whole: kf and kc coincide; kp only when strictly nearer.
      {0.0, 0, 0.0},
      {0.0, 1, 0.25},
      {0.0, 2, 0.5},  // kp = -0.5 is exactly as near: kf is kept
      {0.0, 3, -0.25},
      // Before 1900: negative k.
      {-5.3, 0, -5.0},
      {-5.3, 2, -5.5},
      {-5.3, 3, -5.25},
  };
  for (const candidate_case& c : cases) {
    SCOPED_TRACE("k0 " + std::to_string(c.k0) + " phase " + std::to_string(c.phase));
    uint16_t eclipse = 99;
    const double jde = moon_phase_jde(decimal_year_for_k0(c.k0), c.phase, &eclipse);
    EXPECT_EQ(lunation_of(jde), c.expected_k);
  }
}

TEST(MoonPhase, NewMoonNeverTakesTheLunationBefore) {
  // For phase 0, kp = kf - 1 is never nearer than kf: across a lunation of
  // k0 values the new moon found is the nearest whole k (the exact halfway
  // point, a tie, is left out).
  for (int i = 0; i < 40; ++i) {
    const double k0 = 100.0125 + i * 0.025;
    SCOPED_TRACE("k0 " + std::to_string(k0));
    uint16_t eclipse = 99;
    const double jde = moon_phase_jde(decimal_year_for_k0(k0), 0, &eclipse);
    const double nearest = k0 - std::floor(k0) < 0.5 ? std::floor(k0) : std::ceil(k0);
    EXPECT_EQ(lunation_of(jde), nearest);
  }
}

TEST(MoonPhase, InstantsOf2000ToTheMinute) {
  struct instant_case {
    double decimal_year;
    uint16_t phase;
    int year, month, day, hour, minute;  // dynamical time
  };
  const instant_case cases[] = {
      {2000 + 20 / 365.0, 2, 2000, 1, 21, 4, 41},    // full moon, k = 1237.5
      {2000 + 197 / 365.0, 2, 2000, 7, 16, 13, 56},  // full moon, k = 1243.5
  };
  for (const instant_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
    uint16_t eclipse = 99;
    const double jde = moon_phase_jde(c.decimal_year, c.phase, &eclipse);
    const double minutes = minutes_into(jde, c.year, c.month, c.day);
    EXPECT_EQ(static_cast<int>(std::floor(minutes)), c.hour * 60 + c.minute);
  }
  uint16_t eclipse = 99;
  EXPECT_EQ(lunation_of(moon_phase_jde(2000 + 20 / 365.0, 2, &eclipse)), 1237.5);
  EXPECT_EQ(lunation_of(moon_phase_jde(2000 + 197 / 365.0, 2, &eclipse)), 1243.5);
}

TEST(MoonPhase, QuarterCorrectionsHaveOppositeSigns) {
  // First and last quarters of 2000 against their almanac dates (UT, within
  // the "+/- 2 mins" the report promises plus delta T of about 1 minute).
  struct quarter_case {
    double decimal_year;
    uint16_t phase;
    int year, month, day, hour, minute;  // universal time, published
  };
  const quarter_case cases[] = {
      {2000 + 13 / 365.0, 1, 2000, 1, 14, 13, 34},  // first quarter 14 Jan 2000
      {2000 + 27 / 365.0, 3, 2000, 1, 28, 7, 57},   // last quarter 28 Jan 2000
      {2000 + 5 / 365.0, 0, 2000, 1, 6, 18, 14},    // new moon 6 Jan 2000
  };
  for (const quarter_case& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
    uint16_t eclipse = 99;
    const double jde = moon_phase_jde(c.decimal_year, c.phase, &eclipse);
    const double minutes = minutes_into(jde, c.year, c.month, c.day);
    EXPECT_NEAR(minutes, c.hour * 60 + c.minute + 1.0, 3.0);
  }
}

TEST(EclipseFlag, FullMoonsNearANode) {
  struct eclipse_case {
    const char* what;
    double decimal_year;
    uint16_t phase;
    uint16_t flag;
  };
  const eclipse_case cases[] = {
      {"full moon 21 Jan 2000, F near 356", 2000 + 20 / 365.0, 2, 1},
      {"full moon 16 Jul 2000, F near 180", 2000 + 197 / 365.0, 2, 1},
      {"full moon 16 May 2003, F near 173.5", 2003 + 135 / 365.0, 2, 1},
      {"full moon 9 Nov 2003, F near 357.6", 2003 + 312 / 365.0, 2, 1},
      {"full moon 28 Jan 1888 (total eclipse), negative k", 1888 + 27 / 365.0, 2, 1},
      {"full moon 2 Mar 1904, between the limits", 1904 + 61 / 365.0, 2, 2},
      {"full moon 18 Feb 1886, between the limits, negative k", 1886 + 48 / 365.0, 2, 2},
      {"full moon 19 Feb 2000, far from a node", 2000 + 49 / 365.0, 2, 0},
      {"full moon 17 Apr 1900, far from a node, negative k", 1900 + 106 / 365.0 - 0.5, 2, 0},
      {"new moon 11 Aug 1999 (solar eclipse): never flagged", 1999 + 222 / 365.0, 0, 0},
      {"first quarter 14 Jan 2000", 2000 + 13 / 365.0, 1, 0},
      {"last quarter 28 Jan 2000", 2000 + 27 / 365.0, 3, 0},
  };
  for (const eclipse_case& c : cases) {
    SCOPED_TRACE(c.what);
    uint16_t eclipse = 99;
    moon_phase_jde(c.decimal_year, c.phase, &eclipse);
    EXPECT_EQ(eclipse, c.flag);
  }
}

TEST(EclipseFlag, FullMoonsOfACenturyGiveAllThreeFlagsInProportion) {
  // About a third of full moons lie within 21 degrees of a node; flag 1 and
  // flag 2 must both occur, and only full moons carry them.
  int counts[3] = {0, 0, 0};
  for (int lunation = 0; lunation < 1237; ++lunation) {
    const double year = decimal_year_for_k0(lunation + 0.5);
    for (uint16_t phase = 0; phase <= 3; ++phase) {
      uint16_t eclipse = 99;
      moon_phase_jde(year, phase, &eclipse);
      ASSERT_LE(eclipse, 2);
      if (phase != 2) {
        ASSERT_EQ(eclipse, 0) << "lunation " << lunation << " phase " << phase;
      } else {
        ++counts[eclipse];
      }
    }
  }
  EXPECT_GT(counts[1], 150);  // limit 13.9 of 90 degrees: about 15%
  EXPECT_LT(counts[1], 230);
  EXPECT_GT(counts[2], 60);  // 13.9 to 21.0: about 8%
  EXPECT_LT(counts[2], 130);
}

TEST(MoonPhase, UndefinedOrExtremeYearsDoNotStop) {
  testing::recording_port port;
  const double years[] = {NAN, INFINITY, -INFINITY, -32768.0, 32767.99, 1e9};
  for (double year : years) {
    for (uint16_t phase = 0; phase <= 3; ++phase) {
      uint16_t eclipse = 99;
      moon_phase_jde(year, phase, &eclipse);
      EXPECT_LE(eclipse, 2);
    }
  }
  EXPECT_TRUE(port.shown.empty());
}

TEST(SolarLongitude, KnownValues) {
  EXPECT_NEAR(solar_longitude(2451545.0), 280.37, 0.01);
  // At the instants of the equinoxes and solstices of 2000 (to the minute).
  EXPECT_NEAR(solar_longitude(jd_of_midnight(2000, 6, 21) + (1 * 60 + 44.5) / 1440.0), 90.0, 0.001);
}

TEST(EquinoxSolstice, InstantsOf2000) {
  struct season_case {
    int16_t type;
    int month, day, hour, minute;  // dynamical time
  };
  const season_case cases[] = {
      {0, 3, 20, 7, 32},
      {1, 6, 21, 1, 44},
      {2, 9, 22, 17, 19},
      {3, 12, 21, 13, 32},
  };
  for (const season_case& c : cases) {
    SCOPED_TRACE(season_names[c.type]);
    const double jde = equinox_solstice_jde(c.type, 2000);
    const double minutes = minutes_into(jde, 2000, c.month, c.day);
    EXPECT_EQ(static_cast<int>(std::floor(minutes)), c.hour * 60 + c.minute);
  }
}

TEST(EquinoxSolstice, ConvergesForEveryYear) {
  // The refinement reaches the target longitude for every 16-bit year; the
  // March target 0 is met from either side of 360.
  for (int year = -32768; year <= 32767; year += 7) {
    for (int16_t type = 0; type <= 3; ++type) {
      const double jde = equinox_solstice_jde(type, static_cast<int16_t>(year));
      ASSERT_TRUE(std::isfinite(jde)) << year;
      const double longitude = solar_longitude(jde);
      const double off = std::remainder(longitude - 90.0 * type, 360.0);
      ASSERT_LT(std::fabs(off), 0.002) << "year " << year << " type " << type;
    }
  }
}

TEST(EquinoxSolstice, MarchTargetIsReachedFromEitherSide) {
  // Just before the equinox the longitude is just below 360, just after it
  // just above 0: both move the estimate toward the same instant.
  const double equinox = equinox_solstice_jde(0, 2000);
  EXPECT_GT(solar_longitude(equinox - 0.5), 359.0);
  EXPECT_LT(solar_longitude(equinox + 0.5), 1.0);
  EXPECT_NEAR(std::remainder(solar_longitude(equinox), 360.0), 0.0, 0.002);
}

TEST(Names, PhaseAndSeasonTables) {
  EXPECT_STREQ(phase_names[0], "New Moon");
  EXPECT_STREQ(phase_names[1], "First Quarter Moon");
  EXPECT_STREQ(phase_names[2], "Full Moon");
  EXPECT_STREQ(phase_names[3], "Last Quarter Moon");
  EXPECT_STREQ(season_names[0], "Spring Equinox");
  EXPECT_STREQ(season_names[1], "Summer Solstice");
  EXPECT_STREQ(season_names[2], "Fall Equinox");
  EXPECT_STREQ(season_names[3], "Winter Solstice");
}

}  // namespace
}  // namespace daybrim
