#pragma once
// Moon phases with the eclipse test, equinoxes and solstices: instants as
// Julian ephemeris days (dynamical time).

#include <cstdint>

namespace daybrim {

// Indexed 0..3: "New Moon", "First Quarter Moon", "Full Moon", "Last Quarter Moon".
extern const char* const phase_names[4];
// Indexed 0..3: "Spring Equinox", "Summer Solstice", "Fall Equinox", "Winter Solstice".
extern const char* const season_names[4];

// The instant of the given phase (0..3) nearest the decimal year. Sets the
// eclipse flag: 0 none, 1 an eclipse occurs, 2 an eclipse may occur (only
// full moons are ever flagged).
double moon_phase_jde(double decimal_year, uint16_t phase, uint16_t* eclipse);

// The instant of the equinox or solstice of the given type (0 March, 1 June,
// 2 September, 3 December) in a year.
double equinox_solstice_jde(int16_t type, int16_t year);

// The sun's apparent longitude in degrees at an instant.
double solar_longitude(double jde);

}  // namespace daybrim
