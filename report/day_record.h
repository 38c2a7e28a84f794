#pragma once
// The report of one day as data, beside its text: the day in the four
// calendars, the entries with their section, and the moon phases and seasons
// with their instants. The agenda, JSON and iCalendar forms are made from it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace daybrim {

struct calendar_day {
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;
  std::string month_name;
};

enum class section_kind : uint8_t { birthdays, events, religion, personal };

// "birthdays", "events", "religion", "personal".
const char* section_key(section_kind section);

// Entries and astronomical events carry their place in the report (0, 1, 2,
// ... over both lists), so that a reader can list them in the report's order.
struct entry_record {
  int32_t position = 0;
  section_kind section = section_kind::events;
  int16_t year = 0;  // the year written with the entry; 0 when none, negative before the era
  std::string text;  // its lines as printed, joined with a blank, without the line ends
};

struct astro_record {
  int32_t position = 0;
  bool season = false;      // an equinox or solstice; else a moon phase
  int16_t index = 0;        // season 0..3 from the spring equinox, or phase 0..3 from new moon
  std::string name;         // "Full Moon", "Winter Solstice", ...
  int64_t unix_seconds = 0;  // the instant, universal time, to the second
  uint16_t hour = 0;        // the local time as the text shows it, 0..23
  uint16_t minute = 0;
  std::string zone;         // the zone's name or abbreviation shown
  uint16_t eclipse = 0;     // 0 none, 1 eclipse, 2 eclipse possible
  int16_t accuracy_minutes = 0;
};

struct day_record {
  int32_t fixed = 0;
  std::string weekday;
  calendar_day gregorian;
  int32_t day_of_year = 0;
  int32_t days_remaining = 0;
  calendar_day hebrew;
  std::optional<calendar_day> islamic;  // none before the era and beyond the calendar's range
  calendar_day julian;
  std::vector<entry_record> entries;    // in the report's order
  std::vector<astro_record> astro;      // in the report's order
};

// The calendar fields of a day (entries and astronomical events empty).
day_record calendar_record_of(int32_t fixed);

}  // namespace daybrim
