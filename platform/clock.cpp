#include "platform/clock.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "clock";

clock_source installed_source = nullptr;
}  // namespace

void set_clock_source(clock_source source) {
  installed_source = source;
}

std::tm local_now() {
  std::time_t t = installed_source != nullptr ? installed_source() : std::time(nullptr);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) {
    // A clock beyond what local time can express: fall back to the epoch's
    // date rather than hand out an empty record.
    std::time_t epoch = 0;
    localtime_r(&epoch, &local);
  }
  return local;
}

}  // namespace daybrim
