#include "report/options.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/format.h"
#include "platform/messages.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "getopt";

// The scanner's message area, as wide as a message-box text of the system.
constexpr size_t MESSAGE_AREA = 80;

option_scanner_state scanner;

// Moves on to the first letter of the next word.
void next_word() {
  ++scanner.opt_index;
  scanner.opt_position = 1;
}

// Steps past the letter just taken; at the end of the word, on to the next
// word. A word too long for a 16-bit position ends where the position would
// overflow, so the scan always moves forward.
void next_letter(const char* word) {
  if (scanner.opt_position == INT16_MAX || word[scanner.opt_position + 1] == '\0') {
    next_word();
  } else {
    ++scanner.opt_position;
  }
}

// The word index is 16 bits wide. In a vector of more words the options end
// at the last index it can hold: that word is left unconsumed (the driver
// reports it as extra input), and the index never wraps round to the program
// name at index 0.
bool beyond_vector(int argc) {
  return static_cast<int>(scanner.opt_index) >= argc || scanner.opt_index == UINT16_MAX;
}
}  // namespace

option_scanner_state& option_scanner() {
  return scanner;
}

void reset_option_scanner() {
  scanner = option_scanner_state{};
}

void option_error(const char* message, char letter) {
  if (!scanner.opt_report) return;
  std::string text = format("%s %c", message, letter);
  if (text.size() > MESSAGE_AREA - 1) text.resize(MESSAGE_AREA - 1);
  messages().show_message(text, "Error", message_icon::exclamation);
}

int16_t scan_option(int argc, const char* const* argv, const char* optstring) {
  if (beyond_vector(argc)) return OPTION_END;

  // Tested on every call, also between the letters of one word: a word that
  // is not an option (or a lone "-" or "/") ends the scan unconsumed.
  const char* word = argv[scanner.opt_index];
  if (word == nullptr || (word[0] != '-' && word[0] != '/') || word[1] == '\0') return OPTION_END;

  // The position always lies inside the word while it is scanned; should a
  // caller swap the vector without a reset, a stale position ends the word.
  size_t length = std::strlen(word);
  if (scanner.opt_position < 1 || static_cast<size_t>(scanner.opt_position) >= length) {
    scanner.opt_position = 1;
  }
  char c = word[scanner.opt_position];
  const char* found = std::strchr(optstring, c);

  if (c == ':' || found == nullptr) {
    option_error("unknown option: ", c);
    next_letter(word);
    return OPTION_FAULTY;
  }

  if (found[1] == ':') {
    if (word[scanner.opt_position + 1] != '\0') {
      // The argument is the rest of this word (-d2/6/1994).
      scanner.opt_argument = word + scanner.opt_position + 1;
      ++scanner.opt_index;
    } else {
      // The argument is the next word, whatever it begins with.
      ++scanner.opt_index;
      if (beyond_vector(argc)) {
        option_error("this option requires an argument: ", c);
        scanner.opt_position = 1;
        return OPTION_FAULTY;
      }
      scanner.opt_argument = argv[scanner.opt_index];
      ++scanner.opt_index;
    }
    scanner.opt_position = 1;
    return static_cast<unsigned char>(c);
  }

  next_letter(word);
  scanner.opt_argument = nullptr;
  return static_cast<unsigned char>(c);
}

}  // namespace daybrim
