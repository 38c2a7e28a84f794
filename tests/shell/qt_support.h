#pragma once
// Shared pieces of the Qt tests.

#include <string>

#include "shell/shell_state.h"

namespace daybrim::testing {

// A private folder for this test run, removed at the end.
extern std::string scratch_folder;

// The shell's state as a fresh start leaves it before the main window is
// made; settings in the scratch folder.
inline void reset_shell_state() {
  shell() = shell_state{};
  shell().windows_version = 40;
  shell().settings_path = scratch_folder + "/almavox.ini";
}

}  // namespace daybrim::testing
