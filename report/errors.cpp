/*
 * Keeps one error counter for the run, which show_error raises and reset_error_count clears, and
 * shows each error through the message port.
 */
#include "report/errors.h"

#include <cstdarg>
#include <cstdlib>
#include <string>

#include "db/dbread.h"
#include "platform/format.h"
#include "platform/messages.h"

namespace daybrim {

namespace {
int16_t count = 0;
}  // namespace

int16_t error_count() { return count; }

void reset_error_count() { count = 0; }

void show_error(const char* fmt, ...) {
  // The count rises before the check, so the tenth call aborts without showing its own message.
  ++count;
  message_port& port = messages();
  if (count >= MAX_ERRORS) {
    port.show_message("Too Many Errors!", "Abort", message_icon::hand);
    port.abort_program();
    std::abort();  // a port that returns from abort_program is a programming error
  }
  // A counter of 0 gives the bare caption "Error".
  uint32_t line = event_line_counter();
  std::string caption = line != 0 ? format("Error on line %ld", static_cast<long>(line)) : "Error";
  std::va_list args;
  va_start(args, fmt);
  std::string text = vformat(fmt, args);
  va_end(args);
  port.show_message(text, caption, message_icon::exclamation);
}

}  // namespace daybrim
