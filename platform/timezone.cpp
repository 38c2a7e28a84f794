#include "platform/timezone.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <exception>
#include <fstream>
#include <mutex>
#include <vector>

#include <date/tz.h>

#include "platform/zone_rules.h"

namespace daybrim::tz {

namespace {
constexpr const char* module_name = "timezone";
constexpr const char* DEFAULT_ZONE = "EST5EDT";

bool is_letter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// One or two digits of a value no greater than limit.
bool read_number(const char*& text, int32_t limit, int32_t* value) {
  if (!is_digit(text[0])) return false;
  int32_t v = text[0] - '0';
  ++text;
  if (is_digit(text[0])) {
    v = v * 10 + (text[0] - '0');
    ++text;
  }
  if (v > limit) return false;
  *value = v;
  return true;
}

// A ":" and two digits of minutes or seconds, when present.
bool read_sexagesimal(const char*& text, int32_t* value) {
  *value = 0;
  if (text[0] != ':') return true;
  ++text;
  if (!is_digit(text[0]) || !is_digit(text[1])) return false;
  return read_number(text, 59, value);
}

// The written form: the standard name, the offset with its minutes and
// seconds, and the daylight name as written, however long; what follows the
// daylight name is not read. False when the offset cannot be read.
bool parse_written(const char* text, zone_state* out) {
  zone_state z;
  if (!is_written_form(text)) return false;
  z.tzname[0].assign(text, 3);
  text += 3;

  int32_t sign = 1;  // "+" or no sign is west of Greenwich, "-" east
  if (*text == '+' || *text == '-') {
    if (*text == '-') sign = -1;
    ++text;
  }
  int32_t hours = 0, minutes = 0, seconds = 0;
  if (!read_number(text, 24, &hours)) return false;
  if (!read_sexagesimal(text, &minutes) || !read_sexagesimal(text, &seconds)) return false;
  z.timezone = sign * (hours * 3600 + minutes * 60 + seconds);

  z.tzname[1].clear();
  while (is_letter(*text)) z.tzname[1] += *text++;
  z.daylight = !z.tzname[1].empty();
  *out = z;
  return true;
}

// A zone of the database, read from it when the first instant is asked for:
// the database is loaded once per process, and a report that lists no moon
// or season line never pays for it.
class database_rules final : public time_zone::rules {
 public:
  explicit database_rules(std::string name) : name_(std::move(name)) {}
  local_clock at(int64_t unix_seconds) const override {
    std::call_once(located_, [this] {
      try {
        zone_ = date::locate_zone(name_);
      } catch (const std::exception&) {
        zone_ = nullptr;
      }
    });
    // A file of the folder that the library does not take for a zone: its
    // clock is universal time, named after the zone.
    if (zone_ == nullptr) return {0, name_};
    const date::sys_info info =
        zone_->get_info(date::sys_seconds{std::chrono::seconds{unix_seconds}});
    return {static_cast<int32_t>(info.offset.count()), info.abbrev};
  }

 private:
  std::string name_;
  mutable std::once_flag located_;
  mutable const date::time_zone* zone_ = nullptr;
};

bool is_regular_file(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A name of the database: letters, digits and "/_-+", no "." component, so
// that it stays inside the database's folder.
bool is_zone_name(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.size() > 255) return false;
  for (char c : name) {
    if (!is_letter(c) && !is_digit(c) && c != '/' && c != '_' && c != '-' && c != '+') return false;
  }
  return name.find("//") == std::string::npos;
}
}  // namespace

bool is_written_form(const char* value) {
  return value != nullptr && is_letter(value[0]) && is_letter(value[1]) && is_letter(value[2]) &&
         (value[3] == '+' || value[3] == '-' || is_digit(value[3]));
}

zone_state zone_from_tz(const char* value) {
  zone_state zone;
  if (value != nullptr) parse_written(value, &zone);
  return zone;
}

time_zone::time_zone(const zone_state& written) : written_(written) {
  name_ = written.tzname[0];
}

std::optional<time_zone> time_zone::from_database(const std::string& name,
                                                  const std::string& zoneinfo_dir) {
  if (!is_zone_name(name) || !is_regular_file(zoneinfo_dir + "/" + name)) return std::nullopt;
  time_zone zone;
  zone.name_ = name;
  zone.rules_ = std::make_shared<database_rules>(name);
  return zone;
}

std::optional<time_zone> time_zone::from_posix_rules(const std::string& value) {
  std::shared_ptr<const rules> posix = make_posix_rules(value);
  if (!posix) return std::nullopt;
  time_zone zone;
  zone.name_ = value;
  zone.rules_ = std::move(posix);
  return zone;
}

local_clock time_zone::at(int64_t unix_seconds) const {
  if (rules_) return rules_->at(unix_seconds);
  return {-written_.timezone, written_.tzname[0]};
}

std::optional<std::string> system_zone_name(const std::string& root) {
  // /etc/localtime is usually a link into the database: its target names
  // the zone.
  std::vector<char> target(4096);
  const std::string link = root + "/etc/localtime";
  const ssize_t n = readlink(link.c_str(), target.data(), target.size() - 1);
  if (n > 0) {
    const std::string path(target.data(), static_cast<size_t>(n));
    const std::string marker = "zoneinfo/";
    const size_t at = path.rfind(marker);
    if (at != std::string::npos && at + marker.size() < path.size()) {
      return path.substr(at + marker.size());
    }
  }
  // Debian also names it in /etc/timezone.
  std::ifstream file(root + "/etc/timezone");
  std::string line;
  if (file && std::getline(file, line)) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (!line.empty()) return line;
  }
  return std::nullopt;
}

zone_choice choose_zone(const char* tz_value, const system_paths& paths) {
  zone_choice choice;
  if (tz_value == nullptr) {
    // TZ unset: the machine's zone, if it has one the database knows.
    if (std::optional<std::string> name = system_zone_name(paths.root)) {
      if (auto zone = time_zone::from_database(*name, paths.zoneinfo_dir)) {
        choice.zone = *zone;
        return choice;
      }
    }
    choice.zone = time_zone(zone_from_tz(DEFAULT_ZONE));
    return choice;
  }

  const std::string value = tz_value;
  const bool has_rules = value.find(',') != std::string::npos;
  zone_state written;
  if (!has_rules && parse_written(tz_value, &written)) {
    choice.zone = time_zone(written);
    return choice;
  }
  // ":name" names a zone of the database as plainly as "name" does.
  std::string name = value.size() > 1 && value[0] == ':' ? value.substr(1) : value;
  const std::string database_prefix = paths.zoneinfo_dir + "/";
  if (name.compare(0, database_prefix.size(), database_prefix) == 0) {
    name = name.substr(database_prefix.size());
  }
  if (auto zone = time_zone::from_database(name, paths.zoneinfo_dir)) {
    choice.zone = *zone;
    return choice;
  }
  if (!value.empty() && value[0] != ':') {
    if (auto zone = time_zone::from_posix_rules(value)) {
      choice.zone = *zone;
      return choice;
    }
  }
  choice.zone = time_zone(zone_from_tz(DEFAULT_ZONE));
  choice.warning = "unknown time zone '" + value + "' in TZ; times are shown for EST5EDT";
  return choice;
}

}  // namespace daybrim::tz
