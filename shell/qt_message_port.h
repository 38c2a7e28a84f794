#pragma once
// The engine's messages as modal message boxes. Each box is application
// modal: while it is open no other window takes input, so no second report
// can start from inside the first.

#include "platform/messages.h"

namespace daybrim {

class qt_message_port : public message_port {
 public:
  void show_message(const std::string& text, const std::string& caption,
                    message_icon icon) override;
  [[noreturn]] void end_program(int status) override;
  // Shows "abnormal program termination" and ends with status 3.
  [[noreturn]] void abort_program() override;
};

}  // namespace daybrim
