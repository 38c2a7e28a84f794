#pragma once
// Shared pieces of the fuzz targets: a message port that tells a legitimate
// end of a run (the census, the tenth error) from a failed assertion, a fixed
// clock and time zone, and scratch files for the readers that take a path.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "report/errors.h"
#include "report/kld.h"
#include "report/wo_util.h"

namespace daybrim::fuzz {

// Thrown by the port when the program would end; caught by the target.
struct run_ended {
  int status;
};

// Stops the fuzzer with a crash report: libFuzzer saves the input.
[[noreturn]] inline void finding(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "FINDING: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
  std::fflush(stderr);
  __builtin_trap();
}

// Counts what a run shows. A failed assertion is a finding at once; the
// tenth error ("Too Many Errors!" then the abnormal end) and the end after
// the entry census are the program's designed ends and only end the run.
class fuzz_port : public message_port {
 public:
  void begin_run() {
    shown = 0;
    too_many_shown = false;
    invalid_date_shown = false;
  }

  void show_message(const std::string& text, const std::string& caption,
                    message_icon /*icon*/) override {
    if (text.rfind("Assertion failed:", 0) == 0) finding("assertion reached", text);
    if (caption.empty()) finding("message without a caption", text);
    ++shown;
    // At most nine errors are shown in a run, then "Too Many Errors!".
    if (shown > MAX_ERRORS) finding("more messages than one run can show", text);
    if (text == "Too Many Errors!") too_many_shown = true;
    if (text == "Invalid date specified" || text.rfind("2/29 specified", 0) == 0) {
      invalid_date_shown = true;
    }
  }

  [[noreturn]] void end_program(int status) override {
    if (status != 0) finding("the program ended with a non-zero status outside an abort");
    throw run_ended{status};
  }

  [[noreturn]] void abort_program() override {
    if (!too_many_shown) finding("abnormal end without \"Too Many Errors!\"");
    throw run_ended{abnormal_exit_status};
  }

  int shown = 0;
  bool too_many_shown = false;
  bool invalid_date_shown = false;  // a date that does not exist was reported
};

inline fuzz_port& port() {
  static fuzz_port the_port;
  return the_port;
}

// The day every target reports on unless its input says otherwise: Saturday,
// 29 February 1992 (a leap day, so 2/29 entries match).
inline constexpr date_record default_report_date{2, 29, 1992};

// The clock stands still at noon (local time) of the default report date, so
// that "*" and a report without -d are the same in every run.
inline std::time_t fixed_clock() {
  std::tm t{};
  t.tm_year = default_report_date.year - 1900;
  t.tm_mon = default_report_date.month - 1;
  t.tm_mday = default_report_date.day;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

inline std::time_t fixed_clock_source() {
  static const std::time_t t = fixed_clock();
  return t;
}

// Installs the port, the fixed clock and the time zone once per process.
inline void setup_process() {
  setenv("TZ", "EST5EDT", 1);
  unsetenv("KLDDIR");
  install_message_port(&port());
  set_clock_source(fixed_clock_source);
}

// The per-run values as the report driver leaves them for the default date.
inline void reset_run_state() {
  run_values& run = run_state();
  run.today = fixed_from_gregorian(default_report_date);
  std::time_t t = fixed_clock_source();
  localtime_r(&t, &run.now);
  run.monthly_day = 1;
  run.test_mode = false;
  reset_error_count();
  port().begin_run();
}

// Drops the report text of the last run, so that memory stays bounded.
inline void drop_output() {
  (void)take_output_block();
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

}  // namespace daybrim::fuzz
