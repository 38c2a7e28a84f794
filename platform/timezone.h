#pragma once
// The time zone of a report's moon and season times, chosen from the value of
// TZ (never through the C library's tzset, and never by setting TZ):
//
// - The written form: three letters, then hours west of Greenwich with an
//   optional sign ("-" east) and optional ":mm" and ":ss", then an optional
//   daylight name (CET-1CEST, IST-5:30, MST7). Its daylight time is the
//   United States period of the report's year, for the whole report day.
// - A zone of the system's time-zone database (Europe/Berlin, :Asia/Kolkata,
//   UTC), or a POSIX value with explicit rules (CET-1CEST,M3.5.0,M10.5.0/3):
//   each event gets the offset and abbreviation in force at its own instant.
// - TZ unset: the machine's configured zone; EST5EDT where it has none.
// - Anything else: EST5EDT, with a warning for the front end to show.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace daybrim::tz {

// A zone of the written form.
struct zone_state {
  int32_t timezone = 5 * 3600;  // seconds west of Greenwich
  bool daylight = true;         // the zone has a daylight-saving name
  std::string tzname[2] = {"EST", "EDT"};  // standard and daylight names
};

// True when the value starts the written form: three letters, then a sign or
// a digit.
bool is_written_form(const char* value);

// The zone that a value of the written form names; nullptr, and a value that
// cannot be read so, give the default, EST5EDT.
zone_state zone_from_tz(const char* value);

// What a clock of the zone shows at an instant: its offset east of Greenwich
// and the abbreviation in force.
struct local_clock {
  int32_t offset_seconds = 0;
  std::string abbreviation;
};

class time_zone {
 public:
  // EST5EDT of the written form.
  time_zone() = default;
  // A zone of the written form.
  time_zone(const zone_state& written);  // NOLINT(google-explicit-constructor): a zone value

  // A zone of the time-zone database under zoneinfo_dir (the system's is
  // /usr/share/zoneinfo); none when the database has no such zone. The
  // database itself is read at the first instant asked for, not here.
  static std::optional<time_zone> from_database(const std::string& name,
                                                const std::string& zoneinfo_dir);
  // A POSIX value with its own rules; none when it cannot be read.
  static std::optional<time_zone> from_posix_rules(const std::string& value);

  bool follows_written_rule() const { return rules_ == nullptr; }
  const zone_state& written() const { return written_; }
  // The zone's name as chosen (for messages).
  const std::string& name() const { return name_; }

  // The offset and abbreviation at an instant (seconds since 1970 UTC). For
  // a zone of the written form, its standard time.
  local_clock at(int64_t unix_seconds) const;

  class rules;  // the database's or a POSIX value's rules

 private:
  zone_state written_;
  std::string name_ = "EST5EDT";
  std::shared_ptr<const rules> rules_;
};

// Where the machine keeps its zone; tests point it elsewhere.
struct system_paths {
  std::string root;                                // prefix of /etc
  std::string zoneinfo_dir = "/usr/share/zoneinfo";  // the database
};

// The name of the machine's configured zone: the target of
// <root>/etc/localtime below a "zoneinfo/" folder, else the first line of
// <root>/etc/timezone; none when neither tells.
std::optional<std::string> system_zone_name(const std::string& root);

struct zone_choice {
  time_zone zone;
  std::string warning;  // empty, or why EST5EDT was used instead of what TZ asked
};

// The zone a report uses, for the value of TZ (nullptr when unset).
zone_choice choose_zone(const char* tz_value, const system_paths& paths = {});

}  // namespace daybrim::tz
