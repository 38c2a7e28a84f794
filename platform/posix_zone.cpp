// POSIX time-zone values with explicit rules, read by the date library's
// POSIX reader. This file is compiled as C++17: the library's POSIX header
// meets an ambiguity with std::chrono::hh_mm_ss under C++20.
#include <date/ptz.h>

#include <chrono>
#include <exception>

#include "platform/zone_rules.h"

namespace daybrim::tz {

namespace {
class posix_rules final : public time_zone::rules {
 public:
  explicit posix_rules(const std::string& value) : zone_(value) {}
  local_clock at(int64_t unix_seconds) const override {
    const date::sys_info info = zone_.get_info(date::sys_seconds{std::chrono::seconds{unix_seconds}});
    return {static_cast<int32_t>(info.offset.count()), info.abbrev};
  }

 private:
  Posix::time_zone zone_;
};
}  // namespace

std::shared_ptr<const time_zone::rules> make_posix_rules(const std::string& value) {
  try {
    auto rules = std::make_shared<posix_rules>(value);
    rules->at(0);  // a value the reader took but cannot answer for is no zone
    return rules;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace daybrim::tz
