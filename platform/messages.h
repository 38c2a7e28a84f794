#pragma once
// How the engine talks to the user and ends the program. The front end
// installs an implementation (console for kld, message boxes for almavox);
// tests install their own to record messages and catch the program's end.

#include <string>

namespace daybrim {

enum class message_icon { exclamation, hand, information };

class message_port {
 public:
  virtual ~message_port() = default;
  // Shows one message and returns when the user has seen it.
  virtual void show_message(const std::string& text, const std::string& caption,
                            message_icon icon) = 0;
  // The end-of-program hook: ends the program with the given status after the
  // front end has delivered what it must (kld writes the output block first).
  [[noreturn]] virtual void end_program(int status) = 0;
  // Abnormal end after a failed assertion or too many errors: the notice
  // "abnormal program termination" and exit status 3.
  [[noreturn]] virtual void abort_program() = 0;
};

// The console implementation: "<program>: <caption>: <message>" on standard
// error; end_program exits with the status, abort_program prints the notice on
// standard error and exits with status 3.
class console_message_port : public message_port {
 public:
  explicit console_message_port(std::string program) : program_(std::move(program)) {}
  void show_message(const std::string& text, const std::string& caption,
                    message_icon icon) override;
  [[noreturn]] void end_program(int status) override;
  [[noreturn]] void abort_program() override;

 private:
  std::string program_;
};

// Installs the port used from now on; nullptr restores the console port
// named "kld". Returns the port that was installed before.
message_port* install_message_port(message_port* port);
message_port& messages();

inline constexpr int abnormal_exit_status = 3;

}  // namespace daybrim
