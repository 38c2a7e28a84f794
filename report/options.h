#pragma once
// The option scanner of the report driver: walks the argument vector one
// option letter at a time, getopt-style. An option word begins with "-" or
// "/"; several letters may share a word; a letter followed by ":" in the
// option string takes an argument, from the rest of its word or from the next
// word. Its state lives in one record, reset before every run.

#include <cstdint>

namespace daybrim {

struct option_scanner_state {
  uint16_t opt_index = 1;    // the word being scanned; at the end, the first word not consumed
  int16_t opt_position = 1;  // the next letter inside the word (1 = after the "-" or "/")
  const char* opt_argument = nullptr;  // the argument of the letter last returned, into argv
  bool opt_report = false;             // show the scanner's own messages
};

inline constexpr int16_t OPTION_END = -1;
inline constexpr int16_t OPTION_FAULTY = '?';

option_scanner_state& option_scanner();

// Puts the scanner back to its starting state (opt_report off).
void reset_option_scanner();

// Returns the next option letter, '?' (63) for a faulty option, or -1 when the
// options are over. Reads nothing at or past argv[argc].
int16_t scan_option(int argc, const char* const* argv, const char* optstring);

// Shows "<message> <letter>" with the caption "Error" when opt_report is on.
void option_error(const char* message, char letter);

}  // namespace daybrim
