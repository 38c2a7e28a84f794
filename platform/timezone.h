#pragma once
// Our own reader of the TZ variable (never the C library's tzset, whose rules
// differ): three letters, hours west with an optional sign and optional
// ":mm" (and ":ss"), an optional three-letter daylight name. Anything else
// gives EST, 5 hours west, with daylight name EDT.

#include <cstdint>

namespace daybrim::tz {

struct zone_state {
  int32_t timezone = 5 * 3600;  // seconds west of Greenwich
  bool daylight = true;         // the zone has a daylight-saving name
  char tzname[2][4] = {"EST", "EDT"};  // standard and daylight names
};

// The zone that a value of TZ names (nullptr, and any value of another form,
// give the default, EST5EDT).
zone_state zone_from_tz(const char* value);

}  // namespace daybrim::tz
