/*
 * Maps a format word to an output_format, and an output_format to the writer that renders each day
 * of a range. The text writer returns the report's text unchanged. The agenda writer turns the
 * day's data into tab-separated lines, and gives nothing for a day that has no data. The JSON and
 * iCalendar writers are made elsewhere. Only the iCalendar writer is handed the error string.
 */
#include "report/range_writers.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/format.h"
#include "report/ics_writer.h"
#include "report/json_writer.h"

namespace daybrim {

namespace {

class text_writer final : public range_writer {
 public:
  std::string day(const report_result& report) override { return report.text; }
};

class agenda_writer final : public range_writer {
 public:
  std::string day(const report_result& report) override {
    return report.day ? agenda_lines(*report.day) : std::string();
  }
};

// Twelve-hour clock with the minute padded to two digits: 13:05 gives "1:05 pm" and 12:30 gives
// "12:30 pm".
std::string clock_text(uint16_t hour, uint16_t minute) {
  const char* half = hour < 12 ? "am" : "pm";
  const int shown = hour == 0 || hour == 12 ? (hour == 0 ? 0 : 12) : hour % 12;
  return format("%d:%.2d %s", shown, minute, half);
}

}  // namespace

std::optional<output_format> output_format_from(std::string_view word) {
  if (word == "text") return output_format::text;
  if (word == "agenda") return output_format::agenda;
  if (word == "json") return output_format::json;
  if (word == "ics") return output_format::ics;
  return std::nullopt;
}

std::string agenda_lines(const day_record& day) {
  const std::string date = format("%04d-%02d-%02d\t%s", day.gregorian.year, day.gregorian.month,
                                  day.gregorian.day, day.weekday.c_str());
  struct line {
    int32_t position;
    std::string text;
  };
  std::vector<line> lines;
  for (const entry_record& e : day.entries) {
    // A year of 0 leaves the year column empty, so every line keeps the same number of tabs.
    const std::string year = e.year != 0 ? std::to_string(e.year) : std::string();
    lines.push_back({e.position, date + "\t" + section_key(e.section) + "\t" + year + "\t" + e.text});
  }
  for (const astro_record& a : day.astro) {
    // Astronomical lines have no year, hence the empty column between the two tabs; an eclipse
    // value of 1 or 2 adds a note.
    lines.push_back({a.position, date + "\t" + (a.season ? "season" : "moon") + "\t\t" + a.name +
                                     " " + clock_text(a.hour, a.minute) + " " + a.zone +
                                     (a.eclipse == 1   ? " (eclipse)"
                                      : a.eclipse == 2 ? " (eclipse possible)"
                                                       : "")});
  }
  // The stable sort by position interleaves entries and astronomical events in the report's order,
  // and equal positions keep their insertion order.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const line& a, const line& b) { return a.position < b.position; });
  std::string out;
  for (const line& l : lines) {
    out += l.text;
    out += '\n';
  }
  return out;
}

std::unique_ptr<range_writer> make_range_writer(output_format format, const writer_options& options,
                                                std::string* error) {
  switch (format) {
    case output_format::agenda:
      return std::make_unique<agenda_writer>();
    case output_format::json:
      return make_json_writer(options);
    case output_format::ics:
      return make_ics_writer(options, error);
    // Covers output_format::text, the only value not listed above.
    default:
      return std::make_unique<text_writer>();
  }
}

}  // namespace daybrim
