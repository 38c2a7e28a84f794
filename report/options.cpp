#include "report/options.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/format.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "getopt";

// The scanner's message area, as wide as a message-box text of the system.
constexpr size_t MESSAGE_AREA = 80;

}  // namespace

// Moves on to the first letter of the next word.
void option_scanner::next_word() {
  ++state.opt_index;
  state.opt_position = 1;
}

// Steps past the letter just taken; at the end of the word, on to the next
// word. A word too long for a 16-bit position ends where the position would
// overflow, so the scan always moves forward.
void option_scanner::next_letter(const char* word) {
  if (state.opt_position == INT16_MAX || word[state.opt_position + 1] == '\0') {
    next_word();
  } else {
    ++state.opt_position;
  }
}

// The word index is 16 bits wide. In a vector of more words the options end
// at the last index it can hold: that word is left unconsumed (the driver
// reports it as extra input), and the index never wraps round to the program
// name at index 0.
bool option_scanner::beyond_vector(int argc) const {
  return static_cast<int>(state.opt_index) >= argc || state.opt_index == UINT16_MAX;
}

void option_scanner::option_error(const char* message, char letter) {
  if (!state.opt_report || log_ == nullptr) return;
  std::string text = format("%s %c", message, letter);
  if (text.size() > MESSAGE_AREA - 1) text.resize(MESSAGE_AREA - 1);
  log_->note(text, "Error");
}

int16_t option_scanner::scan(int argc, const char* const* argv, const char* optstring) {
  if (beyond_vector(argc)) return OPTION_END;

  // Tested on every call, also between the letters of one word: a word that
  // is not an option (or a lone "-" or "/") ends the scan unconsumed.
  const char* word = argv[state.opt_index];
  if (word == nullptr || (word[0] != '-' && word[0] != '/') || word[1] == '\0') return OPTION_END;

  // The position always lies inside the word while it is scanned; should a
  // caller swap the vector without a reset, a stale position ends the word.
  size_t length = std::strlen(word);
  if (state.opt_position < 1 || static_cast<size_t>(state.opt_position) >= length) {
    state.opt_position = 1;
  }
  char c = word[state.opt_position];
  const char* found = std::strchr(optstring, c);

  if (c == ':' || found == nullptr) {
    option_error("unknown option: ", c);
    next_letter(word);
    return OPTION_FAULTY;
  }

  if (found[1] == ':') {
    if (word[state.opt_position + 1] != '\0') {
      // The argument is the rest of this word (-d2/6/1994).
      state.opt_argument = word + state.opt_position + 1;
      ++state.opt_index;
    } else {
      // The argument is the next word, whatever it begins with.
      ++state.opt_index;
      if (beyond_vector(argc)) {
        option_error("this option requires an argument: ", c);
        state.opt_position = 1;
        return OPTION_FAULTY;
      }
      state.opt_argument = argv[state.opt_index];
      ++state.opt_index;
    }
    state.opt_position = 1;
    return static_cast<unsigned char>(c);
  }

  next_letter(word);
  state.opt_argument = nullptr;
  return static_cast<unsigned char>(c);
}

}  // namespace daybrim
