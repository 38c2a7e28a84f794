// Moon phases, the lunar eclipse flag, and the equinoxes and solstices, by
// the methods of Meeus' Astronomical Formulae for Calculators.
//
// The constants keep the precision of the original tables: the small whole
// numbers and the moduli are single-precision literals, everything else is a
// double, and degrees become radians by dividing by 57.29578 (not 180/pi),
// so that the instants agree with the published values to the last digit.
#include "astro/moon.h"

#include <cmath>

#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "moon";

constexpr double DEGREES_PER_RADIAN = 57.29578;

// Reduces an angle in degrees modulo 360; the result keeps the sign of the
// angle, as fmod does.
double reduce(double degrees) {
  return std::fmod(degrees, 360.0f);
}

double sin_deg(double degrees) {
  return std::sin(reduce(degrees) / DEGREES_PER_RADIAN);
}
double cos_deg(double degrees) {
  return std::cos(reduce(degrees) / DEGREES_PER_RADIAN);
}

// The lunation number of the wanted phase nearest k0: the phase in the
// lunation k0 falls in, in the next one, or in the one before (which can be
// nearest for the later phases, when k0 lies early in its lunation).
double nearest_lunation(double k0, uint16_t phase) {
  const double quarter = phase * 0.25f;
  const double kf = std::floor(k0) + quarter;
  const double kc = std::ceil(k0) + quarter;
  const double kp = kf - 1;
  if (std::fabs(k0 - kc) < std::fabs(k0 - kf)) {
    return std::fabs(k0 - kp) < std::fabs(k0 - kc) ? kp : kc;
  }
  return std::fabs(k0 - kp) < std::fabs(k0 - kf) ? kp : kf;
}

// The eclipse flag of a full moon from the moon's argument of latitude F:
// the moon must be near a node, F near a multiple of 180 degrees.
uint16_t full_moon_eclipse_flag(double f) {
  double angle = std::fmod(f, 360.0f);
  if (angle < 0) angle += 360.0f;
  const double r = std::fmod(angle, 180.0f);
  const double distance = std::fmin(r, 180.0f - r);
  if (distance < 13.9) return 1;  // an eclipse occurs
  if (distance > 21.0f) return 0;
  return 2;  // an eclipse may occur (also what an undefined F gives)
}

struct periodic_term {
  double coefficient;
  int m;        // multiple of the sun's mean anomaly M
  int m_prime;  // multiple of the moon's mean anomaly M'
  int f;        // multiple of the argument of latitude F
};

// Sine terms after the first (whose coefficient depends on T), in the order
// they are added.
constexpr periodic_term new_full_terms[] = {
    {+0.0021, 2, 0, 0},  {-0.4068, 0, 1, 0}, {+0.0161, 0, 2, 0},  {-0.0004, 0, 3, 0},
    {+0.0104, 0, 0, 2},  {-0.0051, 1, 1, 0}, {-0.0074, 1, -1, 0}, {+0.0004, 1, 0, 2},
    {-0.0004, -1, 0, 2}, {-0.0006, 0, 1, 2}, {+0.0010, 0, -1, 2}, {+0.0005, 1, 2, 0},
};

constexpr periodic_term quarter_terms[] = {
    {+0.0021, 2, 0, 0},  {-0.6280, 0, 1, 0}, {+0.0089, 0, 2, 0},  {-0.0004, 0, 3, 0},
    {+0.0079, 0, 0, 2},  {-0.0119, 1, 1, 0}, {-0.0047, 1, -1, 0}, {+0.0003, 1, 0, 2},
    {-0.0004, -1, 0, 2}, {-0.0006, 0, 1, 2}, {+0.0021, 0, -1, 2}, {+0.0003, 1, 2, 0},
    {+0.0004, 1, -2, 0}, {-0.0003, 2, 1, 0},
};

// One multiple of a reduced angle, formed as the table's arithmetic forms it
// (the factors 2 and 3 are single-precision values).
double multiple(int factor, double angle) {
  switch (factor) {
    case 0:
      return 0.0;
    case 1:
      return angle;
    case -1:
      return -angle;
    case 2:
      return 2.0f * angle;
    case -2:
      return -(2.0f * angle);
    default:
      return 3.0f * angle;
  }
}

// Sum of the periodic terms of one table: each argument is formed from the
// reduced angles and reduced again before its sine is taken.
template <size_t N>
double periodic_sum(const periodic_term (&terms)[N], double m, double m_prime, double f) {
  double sum = 0.0;
  for (const periodic_term& term : terms) {
    // Sums in the order F, M, M' so that "2F + M" and "2F - M'" come out as
    // written; the order of the additions changes the last bit only.
    const double argument =
        multiple(term.f, f) + multiple(term.m, m) + multiple(term.m_prime, m_prime);
    sum += term.coefficient * sin_deg(argument);
  }
  return sum;
}

// Refinement passes allowed for an equinox or solstice; two or three are
// needed for any year, the limit only guards against undefined input.
constexpr int MAX_REFINEMENTS = 20;

}  // namespace

const char* const phase_names[4] = {"New Moon", "First Quarter Moon", "Full Moon",
                                    "Last Quarter Moon"};
const char* const season_names[4] = {"Spring Equinox", "Summer Solstice", "Fall Equinox",
                                     "Winter Solstice"};

double moon_phase_jde(double decimal_year, uint16_t phase, uint16_t* eclipse) {
  DAYBRIM_ASSERT(phase <= 3);

  // Lunations since the new moon of January 1900, and the phase nearest it.
  const double k0 = (decimal_year - 1900.0f) * 12.3685;
  const double k = nearest_lunation(k0, phase);

  // Julian centuries from 1900; negative before 1900, the powers keep the sign.
  const double t = k / 1236.85;
  const double t2 = t * t;
  const double t3 = t2 * t;

  // The mean phase.
  double jde = 2415020.75933 + 29.53058868 * k + 0.0001178 * t2 - 0.000000155 * t3 +
               0.00033 * sin_deg(166.56 + 132.87 * t - 0.009173 * t2);

  const double m = reduce(359.2242 + 29.10535608 * k - 0.0000333 * t2 - 0.00000347 * t3);
  const double m_prime = reduce(306.0253 + 385.81691806 * k + 0.0107306 * t2 + 0.00001236 * t3);
  const double f = reduce(21.2964 + 390.67050646 * k - 0.0016528 * t2 - 0.00000239 * t3);

  *eclipse = phase == 2 ? full_moon_eclipse_flag(f) : 0;

  // The true phase: periodic terms in the anomalies of sun and moon and in F.
  if (phase == 0 || phase == 2) {
    jde += (0.1734 - 0.000393 * t) * sin_deg(m);
    jde += periodic_sum(new_full_terms, m, m_prime, f);
  } else {
    jde += (0.1721 - 0.0004 * t) * sin_deg(m);
    jde += periodic_sum(quarter_terms, m, m_prime, f);
    const double quarter_correction = 0.0028 - 0.0004 * cos_deg(m) + 0.0003 * cos_deg(m_prime);
    jde += phase == 1 ? quarter_correction : -quarter_correction;
  }

  DAYBRIM_ASSERT(*eclipse <= 2);
  return jde;
}

double equinox_solstice_jde(int16_t type, int16_t year) {
  DAYBRIM_ASSERT((type >= 0) && (type <= 3));

  const double y = static_cast<double>(year) / 1000.0f;
  const double y2 = y * y;
  const double y3 = y2 * y;

  // First estimate: a polynomial in the year (whole years in the linear term).
  double jde = 0.0;
  switch (type) {
    case 0:
      jde = 1721139.2855 + 365.2421376 * year + 0.067919 * y2 - 0.0027879 * y3;
      break;
    case 1:
      jde = 1721233.2486 + 365.2417284 * year - 0.053018 * y2 + 0.009332 * y3;
      break;
    case 2:
      jde = 1721325.6978 + 365.2425055 * year - 0.126689 * y2 + 0.0019401 * y3;
      break;
    default:
      jde = 1721414.392 + 365.2428898 * year - 0.010965 * y2 - 0.0084885 * y3;
      break;
  }

  // Refine until the sun's apparent longitude reaches 90 * type degrees: the
  // sun gains about one radian of longitude in 58 days, so 58 * sin(difference)
  // is roughly the time still to go. Only the sine of the difference is used,
  // so 359.9 and 0.1 both count as near 0. The pass limit keeps an undefined
  // longitude from looping.
  double correction = 1.0;
  for (int pass = 0; pass < MAX_REFINEMENTS && std::fabs(correction) > 0.001; ++pass) {
    const double longitude = solar_longitude(jde);
    correction = 58.0f * std::sin((90.0f * type - longitude) / DEGREES_PER_RADIAN);
    jde += correction;
  }
  return jde;
}

double solar_longitude(double jde) {
  // Julian centuries from 1900 January 0.5.
  const double t = (jde - 2415020.0f) / 36525.0f;
  const double t2 = t * t;
  const double t3 = t2 * t;

  const double mean_longitude = std::fmod(279.69668 + 36000.76892 * t + 0.0003025 * t2, 360.0f);
  const double mean_anomaly =
      std::fmod(358.47583 + 35999.04975 * t - 0.00015 * t2 - 0.0000033 * t3, 360.0f);

  // Equation of the centre.
  const double r = mean_anomaly / DEGREES_PER_RADIAN;
  const double centre = (1.91946 - 0.004789 * t - 0.000014 * t2) * std::sin(r) +
                        (0.020094 - 0.0001 * t) * std::sin(2.0f * r) +
                        0.000293 * std::sin(3.0f * r);
  const double true_longitude = std::fmod(mean_longitude + centre, 360.0f);

  // Nutation and aberration, from the longitude of the moon's ascending node.
  double node = std::fmod(259.18 - 1934.142 * t, 360.0f);
  if (node < 0) node += 360.0f;
  return std::fmod(true_longitude - 0.00569 - 0.00479 * std::sin(node / DEGREES_PER_RADIAN),
                   360.0f);
}

}  // namespace daybrim
