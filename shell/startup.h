#pragma once
// The start of the desktop program, in its fixed order: the data folder, the
// platform version, the single running copy, the settings, the main window,
// the automatic report of today, then the message loop.

#include <QObject>
#include <functional>
#include <memory>

namespace daybrim {

class main_window;
class single_instance;

class almavox_app {
 public:
  almavox_app();
  ~almavox_app();
  almavox_app(const almavox_app&) = delete;
  almavox_app& operator=(const almavox_app&) = delete;

  // Every start-up step up to the message loop. Returns false when another
  // copy of the program runs: it was asked to show its calendar, and this
  // copy must end with status -1. `before_show` runs once the main window
  // exists, before it is shown (a benchmark hooks its first paint there).
  bool start(const std::function<void(main_window&)>& before_show = {});

  // The message loop; returns the program's exit status.
  int run();

  main_window* window() const { return window_.get(); }
  single_instance* instance() const { return instance_.get(); }

 private:
  std::unique_ptr<single_instance> instance_;
  std::unique_ptr<main_window> window_;
};

// Status of a copy that found another one running.
inline constexpr int ANOTHER_COPY_STATUS = -1;

}  // namespace daybrim
