// Runs the Qt tests of the desktop program on the offscreen platform, in a
// private environment: its own runtime folder for the single-copy socket,
// its own home and settings folder, the bundled event files, and a clock
// fixed at noon of January 31, 2000.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <ctime>
#include <string>

#include "platform/clock.h"
#include "qt_support.h"
#include "support/recording_port.h"

namespace daybrim::testing {

std::string scratch_folder;

std::time_t fixed_clock() {
  std::tm noon{};
  noon.tm_year = 2000 - 1900;
  noon.tm_mon = 0;
  noon.tm_mday = 31;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  return std::mktime(&noon);
}

}  // namespace daybrim::testing

int main(int argc, char** argv) {
  using daybrim::testing::scratch_folder;
  char folder[] = "/tmp/almavox-qt-test-XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  scratch_folder = folder;
  const std::string runtime = scratch_folder + "/run";
  const std::string home = scratch_folder + "/home";
  mkdir(runtime.c_str(), 0700);
  mkdir(home.c_str(), 0700);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("KLDDIR", DATA_DIR, 1);
  setenv("TZ", "EST5EDT", 1);

  daybrim::set_clock_source(&daybrim::testing::fixed_clock);
  QApplication app(argc, argv);
  // Report messages are recorded, not shown: a modal box would stop the run.
  daybrim::testing::recording_port port;
  ::testing::InitGoogleTest(&argc, argv);
  int status = RUN_ALL_TESTS();
  std::system(("rm -rf '" + scratch_folder + "'").c_str());
  return status;
}
