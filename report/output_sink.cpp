#include "report/output_sink.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/check.h"
#include "platform/format.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "output_sink";

// Bytes kept free beyond a message when deciding whether to grow: one CR for
// each of up to four line feeds, and the terminating NUL.
constexpr size_t GROWTH_RESERVE = 5;
}  // namespace

void output_sink::print(const char* fmt, ...) {
  std::va_list args;
  va_start(args, fmt);
  std::string message = vformat(fmt, args);
  va_end(args);
  write(message.c_str());
}

void output_sink::write(const char* text) {
  if (!block_) {
    block_.emplace(OUTPUT_STEP, '\0');
    free_bytes_ = OUTPUT_STEP;
    block_size_ = OUTPUT_STEP;
  }
  // The block holds a NUL-terminated text: a message ends at its first NUL.
  const size_t n = std::strlen(text);

  // Each line feed is stored as CR LF. The usual message needs at most the
  // reserve; a longer one, or one with more line feeds, grows the block by
  // as many steps as it takes.
  size_t line_feeds = 0;
  for (size_t i = 0; i < n; ++i) line_feeds += text[i] == '\n';
  size_t needed = n + std::max(GROWTH_RESERVE, line_feeds + 1);
  while (needed > free_bytes_) {
    block_size_ += OUTPUT_STEP;
    free_bytes_ += OUTPUT_STEP;
  }
  block_->resize(block_size_, '\0');

  char* p = block_->data();
  DAYBRIM_ASSERT(p != NULL);
  // The text's length follows from the counters (the block's size less its
  // free bytes), so appending costs the message alone and not a scan of the
  // whole report: a report of many lines stays linear, not quadratic.
  char* end = p + (block_size_ - free_bytes_);
  DAYBRIM_ASSERT(*end == '\0');
  for (size_t i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '\n') {
      *end++ = '\r';
      --free_bytes_;
      DAYBRIM_ASSERT(free_bytes_ > 0);
    }
    *end++ = c;
    --free_bytes_;
    DAYBRIM_ASSERT(free_bytes_ > 0);
  }
  *end = '\0';
}

std::optional<std::vector<char>> output_sink::take_block() {
  std::optional<std::vector<char>> taken = std::move(block_);
  block_.reset();
  free_bytes_ = block_size_ = 0;
  return taken;
}

std::string output_sink::text() const {
  std::string out;
  if (!block_) return out;
  const char* p = block_->data();
  const size_t length = block_size_ - free_bytes_;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    if (p[i] == '\r' && i + 1 < length && p[i + 1] == '\n') continue;
    out += p[i];
  }
  return out;
}

std::string with_crlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace daybrim
