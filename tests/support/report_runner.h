#pragma once
// Reports made in the test's own process, the way the front ends make them:
// an environment of the test's choosing (clock, zone, search path, working
// directory) and a request or a kld command line go in, the result comes
// out. No global is set or reset.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "db/diagnostics.h"
#include "platform/timezone.h"
#include "report/report.h"

namespace daybrim::testing {

// A clock reading: noon of a Gregorian day.
inline std::tm clock_at(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  return t;
}

struct report_setup {
  std::tm now = clock_at(2026, 12, 12);
  std::string tz = "EST5EDT";
  std::optional<std::string> search_path;  // KLDDIR; none: unset
  std::string working_dir;                 // empty: the process's current directory
};

inline report_environment environment_of(const report_setup& setup) {
  report_environment env;
  env.now = setup.now;
  env.zone = tz::zone_from_tz(setup.tz.c_str());
  env.search_path = setup.search_path;
  env.working_dir = setup.working_dir;
  return env;
}

// Runs a kld command line (without the program's name).
inline report_result run_kld(const std::vector<std::string>& args, const report_setup& setup = {}) {
  std::vector<const char*> argv{"kld"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  return run_command_line(static_cast<int>(argv.size()), argv.data(), environment_of(setup));
}

inline report_result run_request(const report_request& request, const report_setup& setup = {}) {
  return make_report(request, environment_of(setup));
}

// The texts of a result's diagnostics, in order.
inline std::vector<std::string> texts(const report_result& result) {
  std::vector<std::string> out;
  for (const diagnostic& d : result.diagnostics) out.push_back(d.text);
  return out;
}

inline std::vector<std::string> texts(const std::vector<diagnostic>& diagnostics) {
  std::vector<std::string> out;
  for (const diagnostic& d : diagnostics) out.push_back(d.text);
  return out;
}

}  // namespace daybrim::testing
