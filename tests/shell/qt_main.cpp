// Runs the Qt tests of the desktop program on the offscreen platform, in a
// private environment: its own runtime folder for the single-copy socket,
// its own home and settings folder, the bundled event files, and a clock
// fixed at noon of January 31, 2000.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QVariant>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "qt_support.h"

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

// A message box that no test answers would wait for a click for ever: one
// still open a second later fails the running test and is closed, so the
// run goes on.
class unanswered_box_guard {
 public:
  unanswered_box_guard() {
    timer_.setInterval(1000);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
    timer_.start();
  }

 private:
  void check() {
    ++tick_;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (box == nullptr || !box->isVisible()) continue;
      // The tick a box was first seen open is kept on the box itself.
      const QVariant since = box->property(seen_property);
      if (!since.isValid()) {
        box->setProperty(seen_property, tick_);
        continue;
      }
      if (since.toInt() < tick_) {
        ADD_FAILURE() << "a message box nobody answered: \"" << box->windowTitle().toStdString()
                      << "\": " << box->text().toStdString();
        box->reject();
      }
    }
  }

  static constexpr const char* seen_property = "unanswered_since";
  QTimer timer_;
  int tick_ = 0;
};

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
  // The environment of the program under test, as a user's session gives
  // it; each report reads TZ and KLDDIR from here.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("KLDDIR", DATA_DIR, 1);
  setenv("TZ", "EST5EDT", 1);

  daybrim::set_clock_source(&daybrim::testing::fixed_clock);
  QApplication app(argc, argv);
  daybrim::testing::unanswered_box_guard guard;
  ::testing::InitGoogleTest(&argc, argv);
  int status = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(scratch_folder, ignored);
  return status;
}
