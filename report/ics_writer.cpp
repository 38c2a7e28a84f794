#include "report/ics_writer.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/shared_library.h"
#include "report/export_text.h"

// The soname of the libical that the build compiled against
// ("libical.so.3"), from CMakeLists.txt.
#ifndef DAYBRIM_LIBICAL_SONAME
#error "DAYBRIM_LIBICAL_SONAME must name libical's soname"
#endif

namespace daybrim {

namespace {

// The libical functions the writer calls. The library is loaded when the
// first writer is made, not when the program starts: loading it and ICU,
// which it needs, would add a millisecond or so to every start of kld, though
// only the iCalendar form uses it. Each pointer has the type of the function
// that <libical/ical.h> declares, so a changed signature fails to compile.
#define DAYBRIM_ICAL_FUNCTIONS(X)   \
  X(icalcomponent_add_property)     \
  X(icalcomponent_as_ical_string_r) \
  X(icalcomponent_free)             \
  X(icalcomponent_new_vcalendar)    \
  X(icalcomponent_new_vevent)       \
  X(icaldurationtype_from_int)      \
  X(icalmemory_free_buffer)         \
  X(icalproperty_new_calscale)      \
  X(icalproperty_new_categories)    \
  X(icalproperty_new_description)   \
  X(icalproperty_new_dtend)         \
  X(icalproperty_new_dtstamp)       \
  X(icalproperty_new_dtstart)       \
  X(icalproperty_new_duration)      \
  X(icalproperty_new_prodid)        \
  X(icalproperty_new_summary)       \
  X(icalproperty_new_transp)        \
  X(icalproperty_new_uid)           \
  X(icalproperty_new_version)       \
  X(icaltime_null_date)             \
  X(icaltime_null_time)             \
  X(icaltime_set_timezone)          \
  X(icaltimezone_get_utc_timezone)

struct ical_functions {
#define DAYBRIM_ICAL_POINTER(name) decltype(&::name) name = nullptr;
  DAYBRIM_ICAL_FUNCTIONS(DAYBRIM_ICAL_POINTER)
#undef DAYBRIM_ICAL_POINTER
};

// libical as the process loaded it: its functions, or why it could not be
// loaded.
struct ical_library {
  std::optional<shared_library> library;
  ical_functions functions;
  std::string error;  // empty when every function was found
};

ical_library load_ical() {
  ical_library ical;
  std::string why;
  ical.library = shared_library::open(DAYBRIM_LIBICAL_SONAME, &why);
  if (ical.library) {
#define DAYBRIM_ICAL_LOOKUP(name) \
  if (why.empty()) ical.functions.name = ical.library->function<decltype(&::name)>(#name, &why);
    DAYBRIM_ICAL_FUNCTIONS(DAYBRIM_ICAL_LOOKUP)
#undef DAYBRIM_ICAL_LOOKUP
  }
  if (!why.empty()) {
    ical.library.reset();
    ical.functions = {};
    ical.error = "iCalendar output needs the libical library (" DAYBRIM_LIBICAL_SONAME
                 "), which could not be loaded: " +
                 why;
  }
  return ical;
}

#undef DAYBRIM_ICAL_FUNCTIONS

// Loaded at the first call, once for the process (a function-local static,
// so threads that come together wait for the one load), and read-only
// afterwards. It is never destroyed, so libical is never unloaded: libical
// frees its per-thread buffers with its own code when a thread ends, which
// must still be there then.
const ical_library& loaded_ical() {
  static const ical_library& ical = *new ical_library(load_ical());
  return ical;
}

// A component serialised by libical (which escapes the text values and
// folds the lines at 75 octets), then freed.
std::string serialised(const ical_functions& ical, icalcomponent* component) {
  char* text = ical.icalcomponent_as_ical_string_r(component);
  std::string out = text != nullptr ? text : "";
  ical.icalmemory_free_buffer(text);
  ical.icalcomponent_free(component);
  return out;
}

// Text values: valid UTF-8, and no control characters, which a TEXT value
// may not hold (but for the tab, which calendar programs show no better than
// a blank): each becomes a blank.
std::string ics_text(const std::string& bytes) {
  std::string text = utf8_text(bytes);
  for (char& c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) c = ' ';
  }
  return text;
}

icaltimetype date_value(const ical_functions& ical, int64_t year, int month, int day) {
  icaltimetype t = ical.icaltime_null_date();
  t.year = static_cast<int>(year);
  t.month = month;
  t.day = day;
  return t;
}

icaltimetype utc_value(const ical_functions& ical, const civil_instant& c) {
  icaltimetype t = ical.icaltime_null_time();
  t.year = static_cast<int>(c.year);
  t.month = c.month;
  t.day = c.day;
  t.hour = c.hour;
  t.minute = c.minute;
  t.second = c.second;
  t.is_date = 0;
  return ical.icaltime_set_timezone(&t, ical.icaltimezone_get_utc_timezone());
}

bool has_ics_year(int64_t year) {
  return year >= 1 && year <= LAST_ICS_YEAR;
}

std::string year_text(int16_t year) {
  return year > 0 ? std::to_string(year) : std::to_string(-year) + " BC";
}

const char* category_of(section_kind section) {
  switch (section) {
    case section_kind::birthdays:
      return "Birthdays";
    case section_kind::religion:
      return "Religion";
    case section_kind::personal:
      return "Personal";
    default:
      return "Events";
  }
}

// What a calendar program shows: the entry's text, with its year where it
// has one. A birthday keeps the person's name first ("Isaac Newton, English
// physicist (born 1642)"), the other sections lead with the year ("1066:
// William the Conqueror is crowned King of England"). An entry without text
// is named by its section, as calendar programs (libical among them) take
// an empty SUMMARY for a fault.
std::string entry_summary(const entry_record& e) {
  std::string text = ics_text(e.text);
  const size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? category_of(e.section)
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
  if (e.year == 0) return text;
  if (e.section == section_kind::birthdays) return text + " (born " + year_text(e.year) + ")";
  return year_text(e.year) + ": " + text;
}

std::string clock_12(uint16_t hour, uint16_t minute) {
  char buffer[16];
  const unsigned shown = hour == 0 || hour == 12 ? hour : hour % 12u;
  std::snprintf(buffer, sizeof buffer, "%u:%02u %s", shown, static_cast<unsigned>(minute),
                hour < 12 ? "am" : "pm");
  return buffer;
}

class ics_writer final : public range_writer {
 public:
  ics_writer(const ical_functions& ical, const writer_options& options)
      : ical_(ical),
        options_(options),
        stamp_(utc_value(ical, civil_from_unix(options.generated_at))) {}

  std::string begin() override {
    icalcomponent* calendar = ical_.icalcomponent_new_vcalendar();
    ical_.icalcomponent_add_property(calendar, ical_.icalproperty_new_version("2.0"));
    const std::string prodid = "-//Daybrim//" + ics_text(options_.generator) + "//EN";
    ical_.icalcomponent_add_property(calendar, ical_.icalproperty_new_prodid(prodid.c_str()));
    ical_.icalcomponent_add_property(calendar, ical_.icalproperty_new_calscale("GREGORIAN"));
    // The calendar as libical writes it, without its last line: the days'
    // events go before it, and end() writes it.
    std::string text = serialised(ical_, calendar);
    const size_t closing = text.rfind("END:VCALENDAR");
    if (closing != std::string::npos) text.erase(closing);
    return text;
  }

  std::string day(const report_result& report) override {
    if (!report.day) return {};
    const day_record& day = *report.day;
    if (!has_ics_year(day.gregorian.year)) return {};
    date_ = iso_date(day.gregorian.year, day.gregorian.month, day.gregorian.day);
    date_.erase(std::remove(date_.begin(), date_.end(), '-'), date_.end());
    uids_.clear();

    // Entries and astronomical events in the report's order.
    std::vector<std::pair<int32_t, std::string>> events;
    for (const entry_record& e : day.entries) events.emplace_back(e.position, entry_event(day, e));
    for (const astro_record& a : day.astro) events.emplace_back(a.position, astro_event(a));
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& event : events) out += event.second;
    return out;
  }

  std::string end() override { return "END:VCALENDAR\r\n"; }

 private:
  // "<YYYYMMDD>-<section>-<hash of the text>", with "-2", "-3", ... for the
  // second and later identical ones of the day: the same entry on the same
  // day gets the same UID in every run.
  std::string uid(const char* section, const std::string& text) {
    std::string key = date_ + "-" + section + "-" + fnv1a_hex(text);
    const int seen = ++uids_[key];
    if (seen > 1) key += "-" + std::to_string(seen);
    return key + "@daybrim";
  }

  // An event with its UID, DTSTAMP, start and end (DTEND or DURATION),
  // SUMMARY and CATEGORIES.
  icalcomponent* new_event(const std::string& uid_text, icalproperty* start, icalproperty* end,
                           const std::string& summary, const char* category) {
    icalcomponent* event = ical_.icalcomponent_new_vevent();
    ical_.icalcomponent_add_property(event, ical_.icalproperty_new_uid(uid_text.c_str()));
    ical_.icalcomponent_add_property(event, ical_.icalproperty_new_dtstamp(stamp_));
    ical_.icalcomponent_add_property(event, start);
    ical_.icalcomponent_add_property(event, end);
    ical_.icalcomponent_add_property(event, ical_.icalproperty_new_summary(summary.c_str()));
    ical_.icalcomponent_add_property(event, ical_.icalproperty_new_categories(category));
    // An almanac entry does not make anyone busy.
    ical_.icalcomponent_add_property(event, ical_.icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
  }

  std::string entry_event(const day_record& day, const entry_record& e) {
    const calendar_day& date = day.gregorian;
    // An all-day event ends on the next day. The last day of the last year
    // has no next day that can be written: it lasts a day instead.
    const civil_instant next =
        civil_from_unix((days_from_civil(date.year, date.month, date.day) + 1) * 86400);
    icalproperty* end =
        has_ics_year(next.year)
            ? ical_.icalproperty_new_dtend(date_value(ical_, next.year, next.month, next.day))
            : ical_.icalproperty_new_duration(ical_.icaldurationtype_from_int(86400));
    return serialised(ical_, new_event(uid(section_key(e.section), e.text),
                                       ical_.icalproperty_new_dtstart(
                                           date_value(ical_, date.year, date.month, date.day)),
                                       end, entry_summary(e), category_of(e.section)));
  }

  // A moon phase or season at its instant, as an event without length
  // (DTEND equal to DTSTART), so that calendar programs show it at the time
  // it happens in their own zone.
  std::string astro_event(const astro_record& a) {
    const civil_instant instant = civil_from_unix(a.unix_seconds);
    if (!has_ics_year(instant.year)) return {};
    std::string summary = ics_text(a.name);
    if (a.eclipse == 1) summary += " (eclipse)";
    if (a.eclipse == 2) summary += " (eclipse possible)";
    icalcomponent* event = new_event(uid(a.season ? "season" : "moon", a.name),
                                     ical_.icalproperty_new_dtstart(utc_value(ical_, instant)),
                                     ical_.icalproperty_new_dtend(utc_value(ical_, instant)),
                                     summary, a.season ? "Season" : "Moon");
    const std::string description = "The report shows " + clock_12(a.hour, a.minute) + " " +
                                    ics_text(a.zone) + ", accurate to +/- " +
                                    std::to_string(a.accuracy_minutes) + " minutes.";
    ical_.icalcomponent_add_property(event,
                                     ical_.icalproperty_new_description(description.c_str()));
    return serialised(ical_, event);
  }

  const ical_functions& ical_;
  writer_options options_;
  icaltimetype stamp_;
  std::string date_;                 // the day's date as YYYYMMDD
  std::map<std::string, int> uids_;  // the day's UIDs, with how often each came
};

}  // namespace

std::unique_ptr<range_writer> make_ics_writer(const writer_options& options, std::string* error) {
  const ical_library& ical = loaded_ical();
  if (!ical.error.empty()) {
    if (error != nullptr) *error = ical.error;
    return nullptr;
  }
  return std::make_unique<ics_writer>(ical.functions, options);
}

}  // namespace daybrim
