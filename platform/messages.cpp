#include "platform/messages.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace daybrim {

namespace {
// The length of the well-formed UTF-8 sequence of a printable character that
// starts at text[i], or 0. The C1 controls (U+0080 to U+009F) count as not
// printable: some terminals obey them.
size_t utf8_character_length(const std::string& text, size_t i) {
  const auto at = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = at(i);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size() || at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return length;
}

// A message quotes what the user wrote (an event line, a -d date), which may
// hold any byte. On a terminal a line feed would break the message's one line
// and a control byte could drive the terminal, so printable ASCII and
// well-formed UTF-8 stay as they are and every other byte is written as an
// escape: \n, \r, \t, or \xHH.
std::string printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += text[i];
    } else if (size_t n = c >= 0x80 ? utf8_character_length(text, i) : 0; n != 0) {
      out.append(text, i, n);
      i += n - 1;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}
}  // namespace

void console_message_port::show_message(const std::string& text, const std::string& caption,
                                        message_icon /*icon*/) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s: %s\n", program_.c_str(), printable(caption).c_str(),
               printable(text).c_str());
  std::fflush(stderr);
}

void console_message_port::end_program(int status) {
  std::fflush(stdout);
  std::exit(status);
}

void console_message_port::abort_program() {
  std::fflush(stdout);
  std::fputs("abnormal program termination\n", stderr);
  std::fflush(stderr);
  std::_Exit(abnormal_exit_status);
}

namespace {
message_port* installed_port = nullptr;

message_port& default_port() {
  static console_message_port port("kld");
  return port;
}
}  // namespace

message_port* install_message_port(message_port* port) {
  message_port* previous = installed_port;
  installed_port = port;
  return previous;
}

message_port& messages() {
  return installed_port ? *installed_port : default_port();
}

}  // namespace daybrim
