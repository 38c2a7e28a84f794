// The TZ reader on any value, and the report that shows its zone: the input
// up to its first NUL is the value of TZ. The reader's state must always be a
// zone the report can print: a three-letter standard name, a daylight name of
// three letters or none, and a distance from Greenwich within a day. The
// events section of 27 March 1994 (a full moon, with the monthly events file
// of the data folder beside this file) must then name the standard zone
// wherever the full moon still falls on that day.
#include <cctype>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/timezone.h"
#include "report/kld.h"

using namespace daybrim;

namespace {

bool is_zone_name(const char* name) {
  if (std::strlen(name) != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (std::isalpha(static_cast<unsigned char>(name[i])) == 0) return false;
  return true;
}

constexpr int32_t longest_distance = 24 * 3600 + 59 * 60 + 59;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
  setenv("KLDDIR", FUZZ_DATA_DIR, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const std::string value(reinterpret_cast<const char*>(data),
                          nul != nullptr ? static_cast<size_t>(nul - data) : size);

  const tz::zone_state zone = tz::apply_tz(value.c_str());
  if (!is_zone_name(zone.tzname[0])) fuzz::finding("standard zone name is not three letters");
  if (zone.daylight ? !is_zone_name(zone.tzname[1]) : zone.tzname[1][0] != '\0') {
    fuzz::finding("daylight name does not match the daylight switch");
  }
  if (zone.timezone > longest_distance || zone.timezone < -longest_distance) {
    fuzz::finding("zone distance beyond a day", std::to_string(zone.timezone));
  }
  const tz::zone_state again = tz::apply_tz(value.c_str());
  if (std::memcmp(&zone, &again, sizeof zone) != 0) fuzz::finding("TZ read twice differs");

  // The report takes TZ from the environment; a value with "=" is a value
  // like any other there.
  setenv("TZ", value.c_str(), 1);
  fuzz::port().begin_run();
  const char* argv[] = {"kld", "-e", "-d", "3/27/1994"};
  std::string text;
  try {
    const int16_t errors = report_main(4, argv);
    if (errors != 0) fuzz::finding("errors in a plain report", std::to_string(errors));
  } catch (const fuzz::run_ended&) {
    fuzz::finding("a plain report ended the program");
  }
  if (auto block = take_output_block()) text = block->data();
  setenv("TZ", "EST5EDT", 1);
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
