#include "shell/startup.h"

#include <unistd.h>

#include <QApplication>

#include "platform/default_data.h"
#include "platform/profile.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"
#include "shell/single_instance.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";
}  // namespace

almavox_app::almavox_app() = default;
almavox_app::~almavox_app() = default;

bool almavox_app::start(const std::function<void(main_window&)>& before_show) {
  shell_state& state = shell();
  state.windows_version = static_cast<int16_t>(PLATFORM_MAJOR * 10 + PLATFORM_MINOR);

  // The engine looks for its event files in the current folder first. A
  // missing "data" folder is no error: the lookup then goes on through
  // KLDDIR.
  (void)::chdir("data");
  set_default_klddir();

  instance_ = std::make_unique<single_instance>();
  if (instance_->another_copy_runs()) return false;

  state.settings_path = profile::default_path();
  state.flags = read_event_types(state.settings_path);

  window_ = std::make_unique<main_window>();
  main_window& window = *window_;
  instance_->on_show_request([&window] { window.bring_to_front(); });

  window.set_checked(CMD_AUTO_RETURN, read_auto_return(state.settings_path));
  if (before_show) before_show(window);
  window.show();
  window.repaint();
  window.setFocus();

  if (window.checked(CMD_AUTO_RETURN)) window.command(state.calendar.selected_cell());
  return true;
}

int almavox_app::run() {
  return QApplication::exec();
}

}  // namespace daybrim
