#include "platform/messages.h"

#include <cstdio>
#include <cstdlib>

namespace daybrim {

void console_message_port::show_message(const std::string& text, const std::string& caption,
                                        message_icon /*icon*/) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s: %s\n", program_.c_str(), caption.c_str(), text.c_str());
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

message_port& messages() { return installed_port ? *installed_port : default_port(); }

}  // namespace daybrim
