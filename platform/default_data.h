#pragma once
// The default search path for the event files. When KLDDIR is unset, a front
// end sets it, before the engine runs, to the user's own data folder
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

// Sets KLDDIR to "<user>;<bundled>" when it is not set; an existing KLDDIR,
// even an empty one, is left alone.
void set_default_klddir();

}  // namespace daybrim
