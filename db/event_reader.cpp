#include "db/event_reader.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include "db/event_lines.h"
#include "db/line_prefilter.h"
#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "event_reader";
}  // namespace

event_file_result read_event_file(const char* path, date_parser& parser,
                                  const entry_handler& on_entry) {
  DAYBRIM_ASSERT(path != NULL);
  diagnostics_log& log = parser.log();
  log.set_position(path, 0);
  event_file_result result;

  // The sections call the reader only for files found readable, but the file
  // may have gone (or lost its permissions) since the lookup: say so and let
  // the report go on.
  event_line_reader reader;
  if (!reader.open(path)) {
    log.error("Cannot open event file '%s': %s", path, std::strerror(errno));
    return result;
  }

  const int32_t today = parser.base().today;
  line_prefilter prefilter(parser);
  bool previous_printed = false;
  uint32_t line_number = 0;

  // Most lines are decided where the reader keeps them (in its block) by the
  // prefilter; the rest are copied here, where the expression and the text
  // are cut apart in place, and parsed. The buffer holds a whole line of the
  // largest size the reader gives (127 characters, the LF and the NUL).
  std::string_view view;
  char line[LINE_BUFFER_SIZE];
  while (reader.next_line_view(view)) {
    log.set_line(++line_number);

    switch (prefilter.classify(view)) {
      case line_verdict::other_day:
        ++result.entries;
        previous_printed = false;
        continue;
      case line_verdict::ignored:
        continue;
      case line_verdict::continuation:
        if (!previous_printed) continue;  // nothing to print it under
        break;
      case line_verdict::parse:
        break;
    }

    std::memcpy(line, view.data(), view.size());
    line[view.size()] = '\0';

    // A NUL byte in a plain file hides the rest of its line. When such a line
    // is not the last, it ends at the NUL as if its LF stood there, so its
    // text keeps its line end and the next entry starts on a line of its own.
    // (A 127-character piece of an overlong line is no such case.)
    size_t length = std::strlen(line);
    if (length < LINE_BUFFER_SIZE - 1 && (length == 0 || line[length - 1] != '\n') &&
        !reader.at_end()) {
      line[length] = '\n';
      line[length + 1] = '\0';
    }

    // The expression is everything before the first ':', the text everything
    // after it (its LF included); later colons belong to the text.
    char* colon = std::strchr(line, ':');
    const char* text = "";
    if (colon != nullptr) {
      *colon = '\0';
      text = colon + 1;
    }

    int32_t fixed = 0;
    int16_t year = 0;
    int16_t parsed = parser.parse(line, &fixed, &year, true, false);

    if (parsed == PARSE_DATE || parsed == PARSE_ERROR) ++result.entries;
    if (parsed == PARSE_DATE && fixed == today && today != 0) {
      if (on_entry) on_entry(event_entry{false, year, text});
      previous_printed = true;
      result.matched_any = true;
    } else if (parsed == PARSE_EMPTY && previous_printed) {
      if (on_entry) on_entry(event_entry{true, 0, text});
    } else if (parsed != PARSE_SKIPPED) {
      previous_printed = false;
    }
  }

  // Damaged compressed data ends the reading; what was handed on stays.
  if (const char* damage = reader.damage()) log.error("Event file '%s': %s", path, damage);
  return result;
}

}  // namespace daybrim
