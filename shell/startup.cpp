#include "shell/startup.h"

#include <QApplication>
#include <string>
#include <utility>

#include "platform/profile.h"
#include "shell/main_window.h"
#include "shell/qt_message_port.h"
#include "shell/shell_state.h"
#include "shell/single_instance.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";
}  // namespace

almavox_app::almavox_app(std::string start_folder) : start_folder_(std::move(start_folder)) {}
almavox_app::~almavox_app() = default;

bool almavox_app::start(const std::function<void(main_window&)>& before_show) {
  shell_state& state = shell();
  state.windows_version = static_cast<int16_t>(PLATFORM_MAJOR * 10 + PLATFORM_MINOR);

  // Reports look for their event files in the "data" folder first; the
  // process stays where it is. A missing "data" folder is no error: reports
  // then look in the current folder and go on through the search path.
  state.data_dir = data_folder_in(start_folder_);

  instance_ = std::make_unique<single_instance>();
  if (instance_->another_copy_runs()) return false;

  state.settings_path = profile::default_path();
  state.flags = read_event_types(state.settings_path);

  window_ = std::make_unique<main_window>();
  main_window& window = *window_;
  instance_->on_show_request([&window] { window.bring_to_front(); });

  window.set_auto_return(read_auto_return(state.settings_path));
  if (before_show) before_show(window);
  window.show();
  window.repaint();
  window.setFocus();

  // A TZ that names no zone is said once, here; the reports then show their
  // times for EST5EDT without a word.
  const std::string zone_warning = time_zone_warning();
  if (!zone_warning.empty()) show_message_box(zone_warning, "Warning", message_icon::information);

  if (window.auto_return()) window.report_selected_day();
  return true;
}

int almavox_app::run() {
  return QApplication::exec();
}

}  // namespace daybrim
