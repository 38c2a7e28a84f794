#pragma once
// The default search path for the event files. When KLDDIR is unset, a front
// end hands the engine the user's own data folder
// ($XDG_DATA_HOME/daybrim, or ~/.local/share/daybrim) followed by the bundled
// data: the source tree's data/ for a binary in a CMake build tree, the copy
// installed with the binary otherwise. The engine's own lookup is not changed.

#include <string>

namespace daybrim {

// The user's own data folder; empty when neither XDG_DATA_HOME (absolute) nor
// HOME is set.
std::string user_data_dir();

// The bundled event files for the running binary.
std::string bundled_data_dir();

// The event-file search path: the value of KLDDIR when it is set (even an
// empty one), else "<user>;<bundled>".
std::string default_search_path();

}  // namespace daybrim
