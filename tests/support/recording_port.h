#pragma once
// A message port for tests of code below the report: records every message
// shown and turns the end of the program into an exception that the test can
// catch. Only a failed internal check speaks through the port; a report's
// errors are in its result (support/report_runner.h), never here.

#include <string>
#include <vector>

#include "platform/messages.h"

namespace daybrim::testing {

struct shown_message {
  std::string text;
  std::string caption;
  message_icon icon;
};

struct program_ended {
  int status;
};

class recording_port : public message_port {
 public:
  recording_port() { previous_ = install_message_port(this); }
  ~recording_port() override { install_message_port(previous_); }
  recording_port(const recording_port&) = delete;
  recording_port& operator=(const recording_port&) = delete;

  void show_message(const std::string& text, const std::string& caption,
                    message_icon icon) override {
    shown.push_back({text, caption, icon});
  }
  [[noreturn]] void end_program(int status) override { throw program_ended{status}; }
  [[noreturn]] void abort_program() override { throw program_ended{abnormal_exit_status}; }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : shown) out.push_back(m.text);
    return out;
  }

  std::vector<shown_message> shown;

 private:
  message_port* previous_ = nullptr;
};

}  // namespace daybrim::testing
