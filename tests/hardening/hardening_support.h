#pragma once
// The frame of the bad-input tests: a private folder for event files, the
// clock fixed on Saturday, 29 February 1992 (noon), TZ and KLDDIR under the
// test's control, and in-process runs of the report driver and the reader.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "db/dbread.h"
#include "platform/clock.h"
#include "report/errors.h"
#include "report/kld.h"
#include "report/wo_util.h"
#include "support/recording_port.h"

namespace daybrim::hardening {

namespace fs = std::filesystem;

inline constexpr date_record leap_day_1992{2, 29, 1992};

// Noon UTC, 29 February 1992: the same date in every zone of the Americas
// and Europe.
inline std::time_t leap_day_clock() {
  return 699364800;
}

// What one run of the driver or the reader left behind.
struct outcome {
  int errors = 0;            // the driver's or reader's return value
  std::optional<int> ended;  // the exit status when the run ended the program
  std::string text;          // the report, LF line ends
  std::vector<testing::shown_message> shown;
};

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "daybrim-hardening-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    old_cwd_ = fs::current_path();
    fs::current_path(dir_);  // no event file here unless a test writes one
    save_env("KLDDIR", saved_klddir_);
    save_env("TZ", saved_tz_);
    unsetenv("KLDDIR");
    setenv("TZ", "EST5EDT", 1);
    set_clock_source(leap_day_clock);
    take_output_block();
  }

  void TearDown() override {
    take_output_block();
    set_clock_source(nullptr);
    restore_env("KLDDIR", saved_klddir_);
    restore_env("TZ", saved_tz_);
    fs::current_path(old_cwd_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
    reset_error_count();
  }

  std::string write_file(const std::string& name, const std::string& bytes) {
    fs::path path = fs::path(dir_) / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  // One run of the driver with the words after "kld".
  outcome report(const std::vector<std::string>& words) {
    std::vector<const char*> argv{"kld"};
    for (const std::string& w : words) argv.push_back(w.c_str());
    return capture([&] { return report_main(static_cast<int>(argv.size()), argv.data()); });
  }

  // One reading of an event file on the report date, as the sections read it.
  outcome read_file(const std::string& path, date_record report_date = leap_day_1992,
                    bool census = false) {
    return capture([&] {
      run_values& run = run_state();
      reset_error_count();
      run.today = fixed_from_gregorian(report_date);
      run.monthly_day = 1;
      run.test_mode = census;
      return static_cast<int>(read_event_file(path.c_str()));
    });
  }

  template <typename Run>
  outcome capture(Run run) {
    outcome out;
    testing::recording_port port;
    try {
      out.errors = run();
    } catch (const testing::program_ended& end) {
      out.ended = end.status;
    }
    out.shown = port.shown;
    if (auto block = take_output_block()) {
      for (const char* p = block->data(); *p != '\0'; ++p)
        if (*p != '\r') out.text += *p;
    }
    return out;
  }

  std::string dir_;

 private:
  static void save_env(const char* name, std::optional<std::string>& slot) {
    const char* value = std::getenv(name);
    if (value != nullptr) slot = value;
  }
  static void restore_env(const char* name, const std::optional<std::string>& slot) {
    if (slot)
      setenv(name, slot->c_str(), 1);
    else
      unsetenv(name);
  }

  fs::path old_cwd_;
  std::optional<std::string> saved_klddir_;
  std::optional<std::string> saved_tz_;
};

}  // namespace daybrim::hardening
