#include "report/wo_util.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/check.h"
#include "platform/format.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "wo_util";

// Bytes kept free beyond a message when deciding whether to grow: one CR for
// each of up to four line feeds, and the terminating NUL.
constexpr size_t GROWTH_RESERVE = 5;
}  // namespace

output_sink& sink() {
  static output_sink the_sink;
  return the_sink;
}

void wo_printf(const char* fmt, ...) {
  output_sink& s = sink();
  if (!s.output_block) {
    s.output_block.emplace(OUTPUT_STEP, '\0');
    s.free_bytes = OUTPUT_STEP;
    s.block_size = OUTPUT_STEP;
  }

  std::va_list args;
  va_start(args, fmt);
  std::string message = vformat(fmt, args);
  va_end(args);
  // The block holds a NUL-terminated text: a message ends at its first NUL.
  message.resize(std::strlen(message.c_str()));

  // Each line feed is stored as CR LF. The usual message needs at most the
  // reserve; a longer one, or one with more line feeds, grows the block by
  // as many steps as it takes.
  size_t n = message.size();
  size_t line_feeds = 0;
  for (char c : message) line_feeds += c == '\n';
  size_t needed = n + std::max(GROWTH_RESERVE, line_feeds + 1);
  while (needed > s.free_bytes) {
    s.block_size += OUTPUT_STEP;
    s.free_bytes += OUTPUT_STEP;
  }
  s.output_block->resize(s.block_size, '\0');

  size_t& free_bytes = s.free_bytes;
  char* p = s.output_block->data();
  DAYBRIM_ASSERT(p != NULL);
  // The text's length follows from the counters (the block's size less its
  // free bytes), so appending costs the message alone and not a scan of the
  // whole report: a report of many lines stays linear, not quadratic.
  char* end = p + (s.block_size - free_bytes);
  DAYBRIM_ASSERT(*end == '\0');
  for (char c : message) {
    if (c == '\n') {
      *end++ = '\r';
      --free_bytes;
      DAYBRIM_ASSERT(free_bytes > 0);
    }
    *end++ = c;
    --free_bytes;
    DAYBRIM_ASSERT(free_bytes > 0);
  }
  *end = '\0';
}

std::optional<std::vector<char>> take_output_block() {
  std::optional<std::vector<char>> taken = std::move(sink().output_block);
  sink().output_block.reset();
  return taken;
}

}  // namespace daybrim
