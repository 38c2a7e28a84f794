/*
 * Formats printf-style text by trying a 256-byte stack buffer first and, only when vsnprintf
 * reports a longer result, sizing the string to fit and formatting again.
 */
#include "platform/format.h"

#include <cstdio>

namespace daybrim {

std::string vformat(const char* format, std::va_list args) {
  std::va_list again;
  // A va_list can be consumed once, so the copy serves the second pass.
  va_copy(again, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, format, args);
  std::string text;
  if (n < 0) {
    va_end(again);
    return text;
  }
  if (static_cast<size_t>(n) < sizeof small) {
    text.assign(small, static_cast<size_t>(n));
  } else {
    text.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<size_t>(n));
  }
  va_end(again);
  return text;
}

std::string format(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  return text;
}

}  // namespace daybrim
