#pragma once
// The rules behind a zone of the database or of a POSIX value: what its clock
// shows at an instant. Private to the time-zone module.

#include <memory>
#include <string>

#include "platform/timezone.h"

namespace daybrim::tz {

class time_zone::rules {
 public:
  virtual ~rules() = default;
  virtual local_clock at(int64_t unix_seconds) const = 0;
};

// The rules of a POSIX value such as CET-1CEST,M3.5.0,M10.5.0/3; nullptr when
// the value cannot be read. (Built in a translation unit of its own: the
// library's POSIX header does not compile as C++20.)
std::shared_ptr<const time_zone::rules> make_posix_rules(const std::string& value);

}  // namespace daybrim::tz
