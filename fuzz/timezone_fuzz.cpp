// The TZ reader on any value, and the report that shows its zone: the input
// up to its first NUL is the value of TZ. The zone it gives must always be one
// the report can print: a three-letter standard name, a daylight name of
// letters (the whole of it, however long) or none, and a distance from
// Greenwich within a day. The
// events section of 27 March 1994 (a full moon, with the monthly events file
// of the data folder beside this file) must then name the standard zone
// wherever the full moon still falls on that day.
#include <cctype>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/timezone.h"
#include "report/report.h"

using namespace daybrim;

namespace {

bool all_letters(const std::string& name) {
  for (char c : name)
    if (std::isalpha(static_cast<unsigned char>(c)) == 0) return false;
  return true;
}

bool is_standard_name(const std::string& name) {
  return name.size() == 3 && all_letters(name);
}

bool same_zone(const tz::zone_state& a, const tz::zone_state& b) {
  return a.timezone == b.timezone && a.daylight == b.daylight && a.tzname[0] == b.tzname[0] &&
         a.tzname[1] == b.tzname[1];
}

constexpr int32_t longest_distance = 24 * 3600 + 59 * 60 + 59;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const std::string value(reinterpret_cast<const char*>(data),
                          nul != nullptr ? static_cast<size_t>(nul - data) : size);

  const tz::zone_state zone = tz::zone_from_tz(value.c_str());
  if (!is_standard_name(zone.tzname[0])) fuzz::finding("standard zone name is not three letters");
  if (zone.daylight ? zone.tzname[1].empty() || !all_letters(zone.tzname[1])
                    : !zone.tzname[1].empty()) {
    fuzz::finding("daylight name does not match the daylight switch");
  }
  if (zone.timezone > longest_distance || zone.timezone < -longest_distance) {
    fuzz::finding("zone distance beyond a day", std::to_string(zone.timezone));
  }
  const tz::zone_state again = tz::zone_from_tz(value.c_str());
  if (!same_zone(zone, again)) fuzz::finding("TZ read twice differs");

  // The report of the full moon in that zone.
  report_environment env = fuzz::default_environment(std::string(FUZZ_DATA_DIR));
  env.zone = zone;
  const char* argv[] = {"kld", "-e", "-d", "3/27/1994"};
  const report_result result = run_command_line(4, argv, env);
  if (result.error_count != 0 || !result.diagnostics.empty() || result.abandoned) {
    fuzz::finding("errors in a plain report", std::to_string(result.error_count));
  }
  const std::string& text = result.text;
  // The full moon fell at 11:09 universal time (standard time in March), so
  // it stays on the 27th in every zone from 12:50 east to 11:00 west.
  const bool on_the_day = zone.timezone <= 11 * 3600 && zone.timezone >= -(12 * 3600 + 50 * 60);
  const std::string shown = std::string(" ") + zone.tzname[0] + " +/- 2 mins";
  if (on_the_day &&
      (text.find("Full Moon (") == std::string::npos || text.find(shown) == std::string::npos)) {
    fuzz::finding("the full moon line does not name the zone", text);
  }
  return 0;
}
