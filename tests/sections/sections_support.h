#pragma once
// Helpers of the section and lookup tests: temporary directories with event
// files and a run of the kld program with its output and status.

#include <filesystem>
#include <string>

#include "support/scratch.h"

namespace daybrim {

using testing::scratch_dir;
using testing::shell_quoted;

using kld_result = testing::program_run;

// Runs kld in dir with the given arguments. KLDDIR is always set (to an empty
// directory when the test names none), so the front end's default folders
// never leak into a test; TZ=UTC0 makes the moon lines predictable.
inline kld_result run_kld(const std::string& dir, const std::string& args,
                          const std::string& klddir = "", const std::string& tz = "UTC0") {
  std::string empty_dir = dir + "/.no-data";
  std::filesystem::create_directories(empty_dir);
  return testing::run_command(dir, "TZ=" + shell_quoted(tz) + " KLDDIR=" +
                                       shell_quoted(klddir.empty() ? empty_dir : klddir) + " " +
                                       shell_quoted(KLD_BINARY) + " " + args);
}

inline bool kld_built() {
  return std::filesystem::exists(KLD_BINARY);
}

}  // namespace daybrim
