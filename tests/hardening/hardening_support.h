#pragma once
// The frame of the bad-input tests: a private folder for event files, and
// reports and readings made in-process with the clock fixed on Saturday,
// 29 February 1992 (noon), the zone EST5EDT, bare names looked up in the
// private folder and no search path unless a test gives one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "support/report_runner.h"
#include "support/scratch.h"

namespace daybrim::hardening {

inline constexpr date_record leap_day_1992{2, 29, 1992};

class BadInput : public ::testing::Test {
 protected:
  // The environment of every report of the test; a test may change it.
  testing::report_setup setup() const {
    testing::report_setup s;
    s.now = testing::clock_at(1992, 2, 29);
    s.tz = "EST5EDT";
    s.working_dir = dir_.path();  // no event file here unless a test writes one
    return s;
  }

  std::string write_file(const std::string& name, const std::string& bytes) {
    return dir_.write(name, bytes);
  }

  // One report with the words after "kld".
  report_result report(const std::vector<std::string>& words) {
    return testing::run_kld(words, setup());
  }
  report_result report(const std::vector<std::string>& words, const testing::report_setup& s) {
    return testing::run_kld(words, s);
  }

  // One reading of an event file on the report date, as the sections read it.
  testing::file_reading read_file(const std::string& path,
                                  date_record report_date = leap_day_1992) {
    return testing::read_entries(path,
                                 testing::base_on(fixed_from_gregorian_counting_on(report_date)));
  }

  const std::string& dir() const { return dir_.path(); }

 private:
  testing::scratch_dir dir_;
};

}  // namespace daybrim::hardening
