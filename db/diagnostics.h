#pragma once
// The diagnostics of one report: every error meant for the user is recorded
// with its caption, its text and the event-file line being read when it was
// found, handed at once to the front end's listener (a console line, a
// message box) and counted. The tenth error of a report abandons it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace daybrim {

inline constexpr int16_t MAX_ERRORS = 10;

enum class diagnostic_icon { exclamation, hand };

struct diagnostic {
  std::string caption;  // "Error on line <n> of <file>", "Error", or "Abort" for the last one
  std::string text;
  std::string file;     // the event file being read, as the lookup found it; empty when none
  uint32_t line = 0;    // its line, 0 when no line of a file was being read
  diagnostic_icon icon = diagnostic_icon::exclamation;
};

using diagnostic_listener = std::function<void(const diagnostic&)>;

// Thrown by the log at the tenth error of a report; the report driver catches
// it and returns what it has, marked as abandoned. It never leaves the engine.
struct report_abandoned {};

class diagnostics_log {
 public:
  explicit diagnostics_log(diagnostic_listener listener = {}) : listener_(std::move(listener)) {}

  // The line being read: the event-file reader sets it for each line, and
  // it stays after the file ends, so that a later message still names the
  // last line read.
  void set_position(const std::string& file, uint32_t line) {
    if (file_ != file) file_ = file;
    line_ = line;
  }
  void set_line(uint32_t line) { line_ = line; }

  // printf-style. Records the error with the caption "Error on line <n> of
  // <file>" (or "Error" before any line was read) and hands it on; the tenth error
  // of a report records "Too Many Errors!" (caption "Abort") instead and
  // throws report_abandoned.
  void error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // The same with a ready text.
  void error_text(const std::string& text);
  // A message with its own caption that is not counted as an error.
  void note(const std::string& text, const std::string& caption);

  // Takes over the errors another log recorded before this one began (the
  // option scanner's, for the report that follows the scan).
  void adopt(diagnostics_log&& earlier) {
    all_ = std::move(earlier.all_);
    count_ = earlier.count_;
  }

  int16_t count() const { return count_; }
  const std::vector<diagnostic>& all() const { return all_; }
  std::vector<diagnostic> take_all() { return std::move(all_); }

 private:
  void deliver(diagnostic d);

  diagnostic_listener listener_;
  std::vector<diagnostic> all_;
  std::string file_;
  uint32_t line_ = 0;
  int16_t count_ = 0;
};

}  // namespace daybrim
