#pragma once
// Shared pieces of the fuzz targets: the finding itself, a message port that
// turns a failed internal check into a finding, the checks every report's
// diagnostics must pass, the environment of the targets' reports and scratch
// files for the readers that take a path. Each run makes its reports, parses
// and readings with objects of its own: nothing is reset between runs.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "db/diagnostics.h"
#include "db/parser.h"
#include "platform/messages.h"
#include "platform/timezone.h"
#include "report/report.h"

namespace daybrim::fuzz {

// Stops the fuzzer with a crash report: libFuzzer saves the input.
[[noreturn]] inline void finding(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "FINDING: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
  std::fflush(stderr);
  __builtin_trap();
}

// The engine speaks through a message port only when an internal check
// fails, which no input may ever cause.
class assertion_port : public message_port {
 public:
  void show_message(const std::string& text, const std::string& caption,
                    message_icon /*icon*/) override {
    finding("internal check failed", caption + ": " + text);
  }
  [[noreturn]] void end_program(int status) override {
    finding("the engine ended the program", std::to_string(status));
  }
  [[noreturn]] void abort_program() override { finding("the engine aborted the program"); }
};

// Installs the port once per process (LLVMFuzzerInitialize).
inline void setup_process() {
  static assertion_port port;
  install_message_port(&port);
}

// What every list of diagnostics must be: each with a caption, at most nine
// errors, and "Too Many Errors!" (caption "Abort") as the tenth exactly when
// the work was abandoned.
inline void check_diagnostics(const std::vector<diagnostic>& diagnostics, int16_t error_count,
                              bool abandoned) {
  if (diagnostics.size() > static_cast<size_t>(MAX_ERRORS)) {
    finding("more diagnostics than one report can hold", std::to_string(diagnostics.size()));
  }
  for (const diagnostic& d : diagnostics) {
    if (d.caption.empty()) finding("diagnostic without a caption", d.text);
  }
  const bool too_many = !diagnostics.empty() && diagnostics.back().text == "Too Many Errors!" &&
                        diagnostics.back().caption == "Abort";
  if (abandoned != too_many) finding("abandoned and \"Too Many Errors!\" disagree");
  if (abandoned ? error_count != MAX_ERRORS : error_count >= MAX_ERRORS) {
    finding("error count out of range", std::to_string(error_count));
  }
  if (static_cast<size_t>(error_count) > diagnostics.size()) {
    finding("more errors counted than recorded");
  }
}

// True when a diagnostic reports a date that does not exist.
inline bool reports_invalid_date(const std::vector<diagnostic>& diagnostics) {
  for (const diagnostic& d : diagnostics) {
    if (d.text == "Invalid date specified" || d.text.rfind("2/29 specified", 0) == 0) return true;
  }
  return false;
}

// The day every target reports on unless its input says otherwise: Saturday,
// 29 February 1992 (a leap day, so 2/29 entries match).
inline constexpr date_record default_report_date{2, 29, 1992};

// The evaluation base of the default report date, the clock standing on it.
inline evaluation_base default_base() {
  return evaluation_base{fixed_from_gregorian_counting_on(default_report_date),
                         default_report_date.month, default_report_date.day, 1};
}

// A private scratch directory for this process, made on first use; the
// readers take paths, so inputs are written there.
// Removed again when the process exits normally. Both live for the whole
// process (never destroyed), so the exit handler can still use them.
inline std::vector<std::string>& scratch_files() {
  static auto* files = new std::vector<std::string>;
  return *files;
}

inline const std::string& scratch_dir() {
  static const std::string* dir = [] {
    char pattern[] = "/tmp/daybrim-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) finding("cannot make a scratch directory");
    auto* path = new std::string(made);
    std::atexit([] {
      for (const std::string& f : scratch_files()) unlink(f.c_str());
      rmdir(scratch_dir().c_str());
    });
    return path;
  }();
  return *dir;
}

inline std::string write_scratch_file(const char* name, const uint8_t* data, size_t size) {
  std::string path = scratch_dir() + "/" + name;
  bool known = false;
  for (const std::string& f : scratch_files()) known = known || f == path;
  if (!known) scratch_files().push_back(path);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) finding("cannot write a scratch file", path);
  if (size != 0 && std::fwrite(data, 1, size, f) != size) finding("short write", path);
  std::fclose(f);
  return path;
}

// The environment of the targets' reports: the clock at noon of the default
// report date, the zone EST5EDT, the event files of the search path only
// (the working directory is the scratch one, which holds none of their names).
inline report_environment default_environment(const std::optional<std::string>& search_path) {
  report_environment env;
  env.now.tm_year = default_report_date.year - 1900;
  env.now.tm_mon = default_report_date.month - 1;
  env.now.tm_mday = default_report_date.day;
  env.now.tm_hour = 12;
  env.zone = tz::zone_from_tz("EST5EDT");
  env.search_path = search_path;
  env.working_dir = scratch_dir();
  return env;
}

}  // namespace daybrim::fuzz
