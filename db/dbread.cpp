#include "db/dbread.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "db/decmp.h"
#include "db/parser.h"
#include "platform/check.h"
#include "report/errors.h"
#include "report/kld.h"
#include "report/wo_util.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "dbread";

struct reader_state {
  // Lines read from the current file; kept after the file is closed so that
  // errors reported later still name the last line read.
  uint32_t line_counter = 0;
};
reader_state state;

struct file_closer {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_handle = std::unique_ptr<std::FILE, file_closer>;

// Opens the file in byte mode and prepares the decoder for it: reads the
// signature and, for a compressed file, the rest of its header. A plain file
// is rewound so that its first line is read from the first byte.
file_handle open_event_file(const char* path) {
  file_handle infile(std::fopen(path, "rb"));
  if (!infile) return infile;
  unsigned char signature[4] = {0, 0, 0, 0};
  size_t got = std::fread(signature, 1, sizeof signature, infile.get());
  set_file_signature(signature);  // shorter than four bytes: zero-filled, so plain
  if (got == sizeof signature && file_is_compressed()) {
    read_compressed_header(infile.get());  // failure is left in decoder_damage()
  } else {
    std::rewind(infile.get());
  }
  return infile;
}

// The event line whose processing is pending, one line behind the reading so
// that the reader knows whether a line is the file's last.
struct line_slot {
  char text[LINE_BUFFER_SIZE];
};

}  // namespace

uint32_t event_line_counter() {
  return state.line_counter;
}

int16_t read_event_file(const char* path) {
  DAYBRIM_ASSERT(path != NULL);
  state.line_counter = 0;
  reset_decoder();

  // The sections call the reader only for files found readable, but the file
  // may have gone (or lost its permissions) since the lookup: say so and let
  // the report go on.
  file_handle infile = open_event_file(path);
  if (!infile) {
    show_error("Cannot open event file '%s': %s", path, std::strerror(errno));
    return run_state().test_mode ? 0 : 1;
  }

  const int32_t today = run_state().today;
  bool previous_printed = false;
  bool printed_anything = false;
  int16_t entry_count = 0;

  // Two line buffers used in turn: one holds the line being processed, the
  // other the next line, read ahead. Each holds a whole line of the largest
  // size the decoder gives (127 characters, the LF and the NUL), so the
  // expression and the text are used in place, never cut and never copied.
  line_slot slots[2];
  char* line = slots[0].text;
  char* next = slots[1].text;
  bool have_line = !decoder_damage() && read_event_line(line, infile.get()) != 0;

  while (have_line) {
    bool have_next = !decoder_damage() && read_event_line(next, infile.get()) != 0;
    ++state.line_counter;

    // A NUL byte in a plain file hides the rest of its line. When such a line
    // is not the last, it ends at the NUL as if its LF stood there, so its
    // text keeps its line end and the next entry starts on a line of its own.
    // (A 127-character piece of an overlong line is no such case.)
    size_t length = std::strlen(line);
    if (have_next && length < LINE_BUFFER_SIZE - 1 && (length == 0 || line[length - 1] != '\n')) {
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
    int16_t result = parse_date_expression(line, &fixed, &year, true, false);

    if (result == PARSE_DATE || result == PARSE_ERROR) {
      entry_count = static_cast<int16_t>(entry_count + 1);
    }
    if (result == PARSE_DATE && fixed == today && today != 0) {
      if (year == 0) {
        wo_printf("\t\t%s", text);
      } else if (year > 0) {
        wo_printf("\tIn %d,\t%s", year, text);
      } else {
        wo_printf("\tIn %d BC,\t%s", -year, text);
      }
      previous_printed = true;
      printed_anything = true;
    } else if (result == PARSE_EMPTY && previous_printed) {
      wo_printf("\t\t\t%s", text);
    } else if (result != PARSE_SKIPPED) {
      previous_printed = false;
    }

    std::swap(line, next);
    have_line = have_next;
  }

  // Damaged compressed data ends the reading; what was printed stays.
  if (const char* damage = decoder_damage()) {
    show_error("Event file '%s': %s", path, damage);
  }

  return run_state().test_mode ? entry_count : (printed_anything ? 0 : 1);
}

}  // namespace daybrim
