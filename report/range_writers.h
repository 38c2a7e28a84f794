#pragma once
// The forms a range of reports is written in: the reports' text one after
// another, an agenda (one line per entry), JSON, or iCalendar. A writer is
// fed one day at a time and returns what to write at once, so that a range of
// any length is streamed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "report/report.h"

namespace daybrim {

enum class output_format { text, agenda, json, ics };

// "text", "agenda", "json" or "ics"; none for another word.
std::optional<output_format> output_format_from(std::string_view word);

struct writer_options {
  std::string generator = "Daybrim";  // who wrote the file (JSON, iCalendar)
  int64_t generated_at = 0;           // when, seconds since 1970 UTC (iCalendar DTSTAMP)
};

class range_writer {
 public:
  virtual ~range_writer() = default;
  virtual std::string begin() { return {}; }
  // One day's report, made without being abandoned.
  virtual std::string day(const report_result& report) = 0;
  virtual std::string end() { return {}; }
};

// The writer of `format`. Only the iCalendar writer can fail, when libical
// cannot be loaded (see make_ics_writer): then nullptr, and *error says why.
std::unique_ptr<range_writer> make_range_writer(output_format format,
                                                const writer_options& options = {},
                                                std::string* error = nullptr);

// One line of the agenda per entry and per astronomical event of a day, in
// the report's order: ISO date, weekday, section ("birthdays", "events",
// "religion", "personal", "moon", "season"), the entry's year (empty when it
// has none), and the text, separated by tabs. An event's text is its name
// and local time with the zone ("Full Moon 6:09 am EST").
std::string agenda_lines(const day_record& day);

}  // namespace daybrim
