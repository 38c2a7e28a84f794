/*
 * Builds a JSON document for a range of reports one piece at a time. begin() writes the head
 * object without its closing brace and opens a "days" array; day() adds one object per report that
 * has a day; end() closes the array and the object. The any_day_ flag, shared by day() and end(),
 * decides where separators and line ends go. json_day builds each day's object with ordered_json,
 * so fields come out in the order they are inserted.
 */
#include "report/json_writer.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "report/export_text.h"

namespace daybrim {

namespace {

// Ordered, so that the fields come out in the order the format documents.
using json = nlohmann::ordered_json;

// Shared by the Gregorian, Hebrew, Islamic and Julian objects; the Gregorian one gets its extra
// fields added afterwards.
json calendar_object(const calendar_day& day) {
  return json{{"year", day.year},
              {"month", day.month},
              {"day", day.day},
              {"month_name", utf8_text(day.month_name)}};
}

// Code 1 maps to "eclipse" and 2 to "possible"; 0 and any unexpected code map to "none".
const char* eclipse_word(uint16_t eclipse) {
  switch (eclipse) {
    case 1:
      return "eclipse";
    case 2:
      return "possible";
    default:
      return "none";
  }
}

std::string clock_24(uint16_t hour, uint16_t minute) {
  char buffer[8];
  // The modulo keeps each field to two digits, so "HH:MM" and its terminator fit the 8-byte
  // buffer; hour 24 with minute 0 prints "00:00".
  std::snprintf(buffer, sizeof buffer, "%02u:%02u", static_cast<unsigned>(hour % 24),
                static_cast<unsigned>(minute % 60));
  return buffer;
}

// Every string is valid UTF-8 by now, so the strict handler cannot throw;
// control characters and quotes are escaped by the library.
std::string dumped(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::strict);
}

class json_writer final : public range_writer {
 public:
  explicit json_writer(const writer_options& options) : options_(options) {}

  std::string begin() override {
    const json head{{"schema", "daybrim-report"},
                    {"schema_version", JSON_SCHEMA_VERSION},
                    {"generator", utf8_text(options_.generator)}};
    // The head object without its closing brace, then the days array.
    std::string text = dumped(head);
    // The dumped object ends in '}', so removing it lets the days key follow, giving
    // {"schema":...,"generator":"x","days":[ on output.
    text.pop_back();
    return text + ",\"days\":[\n";
  }

  std::string day(const report_result& report) override {
    if (!report.day) return {};
    // The separator goes only before the second and later days; a report without a day writes
    // nothing and does not count as one.
    std::string text = any_day_ ? ",\n" : "";
    any_day_ = true;
    return text + json_day(*report.day);
  }

  // When no day was written, the array closes on the same line as its opening.
  std::string end() override { return any_day_ ? "\n]}\n" : "]}\n"; }

 private:
  writer_options options_;
  bool any_day_ = false;
};

}  // namespace

std::string json_day(const day_record& day) {
  json gregorian = calendar_object(day.gregorian);
  gregorian["day_of_year"] = day.day_of_year;
  gregorian["days_remaining"] = day.days_remaining;

  json entries = json::array();
  for (const entry_record& e : day.entries) {
    entries.push_back(json{{"section", section_key(e.section)},
                           {"year", e.year != 0 ? json(e.year) : json(nullptr)},
                           {"text", utf8_text(e.text)},
                           {"position", e.position}});
  }
  json astronomy = json::array();
  for (const astro_record& a : day.astro) {
    astronomy.push_back(json{{"kind", a.season ? "season" : "moon_phase"},
                             {"name", utf8_text(a.name)},
                             {"instant_utc", iso_instant(a.unix_seconds)},
                             {"local_time", clock_24(a.hour, a.minute)},
                             {"zone", utf8_text(a.zone)},
                             {"eclipse", eclipse_word(a.eclipse)},
                             {"accuracy_minutes", a.accuracy_minutes},
                             {"position", a.position}});
  }

  const json object{
      {"date", iso_date(day.gregorian.year, day.gregorian.month, day.gregorian.day)},
      {"weekday", utf8_text(day.weekday)},
      {"gregorian", gregorian},
      {"hebrew", calendar_object(day.hebrew)},
      {"islamic", day.islamic ? calendar_object(*day.islamic) : json(nullptr)},
      {"julian", calendar_object(day.julian)},
      {"entries", entries},
      {"astronomy", astronomy},
  };
  return dumped(object);
}

std::unique_ptr<range_writer> make_json_writer(const writer_options& options) {
  return std::make_unique<json_writer>(options);
}

}  // namespace daybrim
