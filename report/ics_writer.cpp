#include "report/ics_writer.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "report/export_text.h"

namespace daybrim {

namespace {

// A component serialised by libical (which escapes the text values and
// folds the lines at 75 octets), then freed.
std::string serialised(icalcomponent* component) {
  char* text = icalcomponent_as_ical_string_r(component);
  std::string out = text != nullptr ? text : "";
  icalmemory_free_buffer(text);
  icalcomponent_free(component);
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

icaltimetype date_value(int64_t year, int month, int day) {
  icaltimetype t = icaltime_null_date();
  t.year = static_cast<int>(year);
  t.month = month;
  t.day = day;
  return t;
}

icaltimetype utc_value(const civil_instant& c) {
  icaltimetype t = icaltime_null_time();
  t.year = static_cast<int>(c.year);
  t.month = c.month;
  t.day = c.day;
  t.hour = c.hour;
  t.minute = c.minute;
  t.second = c.second;
  t.is_date = 0;
  return icaltime_set_timezone(&t, icaltimezone_get_utc_timezone());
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
  explicit ics_writer(const writer_options& options)
      : options_(options), stamp_(utc_value(civil_from_unix(options.generated_at))) {}

  std::string begin() override {
    icalcomponent* calendar = icalcomponent_new_vcalendar();
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    const std::string prodid = "-//Daybrim//" + ics_text(options_.generator) + "//EN";
    icalcomponent_add_property(calendar, icalproperty_new_prodid(prodid.c_str()));
    icalcomponent_add_property(calendar, icalproperty_new_calscale("GREGORIAN"));
    // The calendar as libical writes it, without its last line: the days'
    // events go before it, and end() writes it.
    std::string text = serialised(calendar);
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
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(uid_text.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp_));
    icalcomponent_add_property(event, start);
    icalcomponent_add_property(event, end);
    icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
    icalcomponent_add_property(event, icalproperty_new_categories(category));
    // An almanac entry does not make anyone busy.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
  }

  std::string entry_event(const day_record& day, const entry_record& e) {
    const calendar_day& date = day.gregorian;
    // An all-day event ends on the next day. The last day of the last year
    // has no next day that can be written: it lasts a day instead.
    const civil_instant next =
        civil_from_unix((days_from_civil(date.year, date.month, date.day) + 1) * 86400);
    icalproperty* end = has_ics_year(next.year)
                            ? icalproperty_new_dtend(date_value(next.year, next.month, next.day))
                            : icalproperty_new_duration(icaldurationtype_from_int(86400));
    return serialised(
        new_event(uid(section_key(e.section), e.text),
                  icalproperty_new_dtstart(date_value(date.year, date.month, date.day)), end,
                  entry_summary(e), category_of(e.section)));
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
    icalcomponent* event = new_event(
        uid(a.season ? "season" : "moon", a.name), icalproperty_new_dtstart(utc_value(instant)),
        icalproperty_new_dtend(utc_value(instant)), summary, a.season ? "Season" : "Moon");
    const std::string description = "The report shows " + clock_12(a.hour, a.minute) + " " +
                                    ics_text(a.zone) + ", accurate to +/- " +
                                    std::to_string(a.accuracy_minutes) + " minutes.";
    icalcomponent_add_property(event, icalproperty_new_description(description.c_str()));
    return serialised(event);
  }

  writer_options options_;
  icaltimetype stamp_;
  std::string date_;                 // the day's date as YYYYMMDD
  std::map<std::string, int> uids_;  // the day's UIDs, with how often each came
};

}  // namespace

std::unique_ptr<range_writer> make_ics_writer(const writer_options& options) {
  return std::make_unique<ics_writer>(options);
}

}  // namespace daybrim
