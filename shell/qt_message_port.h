#pragma once
// Messages to the user as modal message boxes: the shell's own (a file that
// cannot be written, a missing help file), the diagnostics of a report, and
// the failed internal checks that reach the platform's message port. Each box
// is application modal: while it is open no other window takes input, so no
// second report can start from inside the first.

#include <string>

#include "platform/messages.h"

namespace daybrim {

// Shows one box with an OK button and returns when it is closed. The
// exclamation mark is a warning, the hand the stop sign.
void show_message_box(const std::string& text, const std::string& caption, message_icon icon);

// The message port of the program: only failed internal checks use it.
class qt_message_port : public message_port {
 public:
  void show_message(const std::string& text, const std::string& caption,
                    message_icon icon) override;
  [[noreturn]] void end_program(int status) override;
  // Shows "abnormal program termination" and ends with status 3.
  [[noreturn]] void abort_program() override;
};

}  // namespace daybrim
