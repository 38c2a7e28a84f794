#include "shell/shell_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_write.h"
#include "platform/profile.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";
}  // namespace

shell_state& shell() {
  static shell_state state;
  return state;
}

event_types read_event_types(const std::string& settings_path) {
  event_types flags;
  bool* slots[5] = {&flags.birthdays, &flags.events, &flags.religion, &flags.personal,
                    &flags.monthly};
  for (int i = 0; i < 5; ++i) {
    *slots[i] = profile::read_flag(settings_path, SETTINGS_SECTION, EVENT_TYPE_KEYS[i], *slots[i]);
  }
  return flags;
}

bool read_auto_return(const std::string& settings_path) {
  return profile::read_flag(settings_path, SETTINGS_SECTION, AUTO_RETURN_KEY, false);
}

bool write_event_types(const std::string& settings_path, const event_types& flags,
                       std::string* error) {
  const bool values[5] = {flags.birthdays, flags.events, flags.religion, flags.personal,
                          flags.monthly};
  bool ok = true;
  for (int i = 0; i < 5; ++i) {
    // Every key is written even after a failure, so one bad write does not
    // hide the others.
    if (!profile::write_string(settings_path, SETTINGS_SECTION, EVENT_TYPE_KEYS[i],
                               values[i] ? "yes" : "no", ok ? error : nullptr)) {
      ok = false;
    }
  }
  return ok;
}

std::vector<std::string> report_arguments(const event_types& flags, int16_t month, int16_t day,
                                          int16_t year) {
  std::vector<std::string> args = {
      "kld", "-d", std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year)};
  if (flags.birthdays) args.push_back("-b");
  if (flags.events) args.push_back("-e");
  if (flags.religion) args.push_back("-r");
  if (flags.personal) args.push_back("-p");
  if (!flags.monthly) {
    args.push_back("-m");
    args.push_back("32");
  }
  return args;
}

bool write_report_file(const std::string& path, const std::string& text, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  if (!write_all(fd, text)) {
    *error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // A full disk may show itself only now.
  if (::close(fd) != 0) {
    *error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace daybrim
