#pragma once
// The option scanner of the report driver: walks the argument vector one
// option letter at a time, getopt-style. An option word begins with "-" or
// "/"; several letters may share a word; a letter followed by ":" in the
// option string takes an argument, from the rest of its word or from the next
// word. Each scan of an argument vector has a scanner object of its own.

#include <cstdint>

#include "db/diagnostics.h"

namespace daybrim {

struct option_scanner_state {
  uint16_t opt_index = 1;    // the word being scanned; at the end, the first word not consumed
  int16_t opt_position = 1;  // the next letter inside the word (1 = after the "-" or "/")
  const char* opt_argument = nullptr;  // the argument of the letter last returned, into argv
  bool opt_report = false;             // show the scanner's own messages
};

inline constexpr int16_t OPTION_END = -1;
inline constexpr int16_t OPTION_FAULTY = '?';

class option_scanner {
 public:
  // Messages of the scanner itself go to log, when opt_report is on.
  explicit option_scanner(diagnostics_log* log = nullptr) : log_(log) {}

  // Returns the next option letter, '?' (63) for a faulty option, or -1 when
  // the options are over. Reads nothing at or past argv[argc].
  int16_t scan(int argc, const char* const* argv, const char* optstring);

  // Shows "<message> <letter>" with the caption "Error" when opt_report is on.
  void option_error(const char* message, char letter);

  option_scanner_state state;

 private:
  void next_word();
  void next_letter(const char* word);
  bool beyond_vector(int argc) const;

  diagnostics_log* log_;
};

}  // namespace daybrim
