// Placeholder until the season and moon lines land; replaced by their implementation.
#include "report/moon_lines.h"

namespace daybrim {

void print_season_and_moon_lines() {}

}  // namespace daybrim
