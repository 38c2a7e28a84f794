#include "db/diagnostics.h"

#include <cstdarg>

#include "platform/format.h"

namespace daybrim {

void diagnostics_log::deliver(diagnostic d) {
  all_.push_back(std::move(d));
  if (listener_) listener_(all_.back());
}

void diagnostics_log::error(const char* fmt, ...) {
  std::va_list args;
  va_start(args, fmt);
  std::string text = vformat(fmt, args);
  va_end(args);
  error_text(text);
}

void diagnostics_log::error_text(const std::string& text) {
  ++count_;
  if (count_ >= MAX_ERRORS) {
    deliver({"Abort", "Too Many Errors!", file_, line_, diagnostic_icon::hand});
    throw report_abandoned{};
  }
  // The caption names the line being read and its file (the path as the
  // lookup found it), so that the user knows where to look.
  std::string caption = "Error";
  if (line_ != 0) {
    caption = file_.empty() ? format("Error on line %ld", static_cast<long>(line_))
                            : format("Error on line %ld of %s", static_cast<long>(line_),
                                     file_.c_str());
  }
  deliver({std::move(caption), text, file_, line_, diagnostic_icon::exclamation});
}

void diagnostics_log::note(const std::string& text, const std::string& caption) {
  deliver({caption, text, file_, line_, diagnostic_icon::exclamation});
}

}  // namespace daybrim
