#include "platform/check.h"

#include <cstdlib>
#include <string>

#include "platform/messages.h"

namespace daybrim {

void assertion_failed(const char* expression, const char* module, int line) {
  std::string text = "Assertion failed: ";
  text += expression;
  text += ", file ";
  text += module;
  text += ", line ";
  text += std::to_string(line);
  message_port& port = messages();
  port.show_message(text, "Assertion", message_icon::hand);
  port.abort_program();
  std::abort();  // a port that returns from abort_program is a programming error
}

}  // namespace daybrim
