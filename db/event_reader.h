#pragma once
// The event file reader: reads one event file (plain or compressed), evaluates
// each line's date expression and hands the entries that fall on the base day
// to its caller, which formats them.

#include <cstdint>
#include <functional>

#include "db/parser.h"

namespace daybrim {

// One entry of a file that falls on the base day: a dated line (with the
// year written in its expression, 0 when none, negative before the common
// era) or a continuation line under such a line. The text runs from after the
// expression's colon to the end of the line, its LF included.
struct event_entry {
  bool continuation = false;
  int16_t year = 0;
  const char* text = "";
};

using entry_handler = std::function<void(const event_entry&)>;

struct event_file_result {
  bool matched_any = false;  // at least one dated line fell on the base day
  int32_t entries = 0;       // the dated lines of the file, valid or faulty
};

// Reads the event file at path against the parser's base day. Each line's
// number is set in the parser's log, so that errors name it. A file that
// cannot be opened is reported and counts as empty.
event_file_result read_event_file(const char* path, date_parser& parser,
                                  const entry_handler& on_entry);

}  // namespace daybrim
