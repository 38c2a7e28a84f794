#pragma once
// The start of the desktop program, in its fixed order: the platform
// version, the data folder, the single running copy, the settings, the main
// window, the automatic report of today, then the message loop.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

namespace daybrim {

class main_window;
class single_instance;

class almavox_app {
 public:
  // `start_folder` is the folder whose "data" subfolder holds the event
  // files; empty for the process's current folder.
  explicit almavox_app(std::string start_folder = {});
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
  std::string start_folder_;
  std::unique_ptr<single_instance> instance_;
  std::unique_ptr<main_window> window_;
};

// Status of a copy that found another one running.
inline constexpr int ANOTHER_COPY_STATUS = -1;

}  // namespace daybrim
