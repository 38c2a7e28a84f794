/*
 * Holds the program's state and the rules around it. shell() returns the single state object,
 * created on its first call. The event-type flags and report window size go through profile's
 * per-key reads and writes. Event-type indexes follow EVENT_TYPE_KEYS, in the same order as
 * event_types' fields. report_request_for and report_environment_for build what a report needs.
 * write_report_file puts its bytes on disk and returns the system's error text on failure.
 */
#include "shell/shell_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "calendar/gregorian.h"
#include "db/parser.h"
#include "platform/clock.h"
#include "platform/default_data.h"
#include "platform/file_write.h"
#include "platform/profile.h"
#include "platform/timezone.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";
}  // namespace

shell_state& shell() {
  // A function-local static is built on the first call and lives until the program exits, so every
  // caller sees the same object.
  static shell_state state;
  return state;
}

event_types read_event_types(const std::string& settings_path) {
  event_types flags;
  // The pointers follow the order of EVENT_TYPE_KEYS, so index i pairs each key with its field.
  // Each read passes the field's current default as the fallback, for example true for Birthdays
  // and false for Personal.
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

namespace {
// A size read from the settings: digits only, 1 to 99999 (a value is cut to
// nine characters when read, so nothing larger can be meant).
std::optional<int> read_size_value(const std::string& path, const char* key) {
  const std::string text = profile::read_string(path, WINDOW_SECTION, key);
  // Rejecting more than five characters before parsing keeps value at most 99999, so the int
  // cannot overflow. For example, "01280" gives 1280, while "0" is rejected below and "12a" is
  // rejected in the loop.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1) return std::nullopt;
  return value;
}
}  // namespace

std::optional<window_size> read_report_window_size(const std::string& settings_path) {
  const std::optional<int> width = read_size_value(settings_path, REPORT_WIDTH_KEY);
  const std::optional<int> height = read_size_value(settings_path, REPORT_HEIGHT_KEY);
  // One bad key discards both, so a width is never paired with a default height.
  if (!width || !height) return std::nullopt;
  return window_size{*width, *height};
}

bool write_report_window_size(const std::string& settings_path, window_size size,
                              std::string* error) {
  // Each write replaces the file atomically; the width goes first.
  return profile::write_string(settings_path, WINDOW_SECTION, REPORT_WIDTH_KEY,
                               std::to_string(size.width), error) &&
         profile::write_string(settings_path, WINDOW_SECTION, REPORT_HEIGHT_KEY,
                               std::to_string(size.height), error);
}

std::string data_folder_in(const std::string& start_folder) {
  std::error_code error;
  // Only current_path can set error here; the other branch leaves it clear.
  std::filesystem::path folder = start_folder.empty() ? std::filesystem::current_path(error)
                                                      : std::filesystem::path(start_folder);
  if (error) return {};
  // absolute resolves a relative start folder against the current folder. A regular file named
  // "data" fails is_directory, so the result is empty. For example, "/opt/app/." gives
  // "/opt/app/data" after lexically_normal.
  const std::filesystem::path data = std::filesystem::absolute(folder / "data", error);
  if (error || !std::filesystem::is_directory(data, error)) return {};
  return data.lexically_normal().string();
}

report_request report_request_for(const event_types& flags, int16_t month, int16_t day,
                                  int16_t year) {
  report_request request;
  request.day = fixed_from_gregorian_counting_on({month, day, year});
  request.sections.want_birthdays = flags.birthdays;
  request.sections.want_events = flags.events;
  request.sections.want_religion = flags.religion;
  request.sections.want_personal = flags.personal;
  // Monthly on keeps the engine's own default (the 1st of the month).
  if (!flags.monthly) request.monthly_day = MONTHLY_NONE;
  return request;
}

report_environment report_environment_for(const std::string& working_dir,
                                          diagnostic_listener on_diagnostic) {
  report_environment env;
  env.now = local_now();
  // TZ is read on every call, so a change to it shows in the next report's environment.
  env.zone = tz::choose_zone(std::getenv("TZ")).zone;
  env.search_path = default_search_path();
  env.working_dir = working_dir;
  env.on_diagnostic = std::move(on_diagnostic);
  return env;
}

std::string time_zone_warning() {
  // Uses the same zone choice as report_environment_for, so the warning matches the zone the
  // reports use.
  return tz::choose_zone(std::getenv("TZ")).warning;
}

bool write_report_file(const std::string& path, const std::string& bytes, std::string* error) {
  // O_TRUNC discards what the file held, the mode 0666 is reduced by the process umask, and
  // O_CLOEXEC keeps the descriptor out of child processes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  // The reason is taken from errno before close runs, since close could change errno.
  if (!write_all(fd, bytes)) {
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
