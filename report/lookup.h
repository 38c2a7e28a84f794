#pragma once
// The data-file lookup: turns the bare name of an event file into the path of
// a file that can be read, trying the current directory first and then each
// directory of a ";"-separated list held in an environment variable.

#include <string>

namespace daybrim {

// True when name names an existing regular file that this process may read.
bool is_readable_file(const char* name);

// The path of the readable file called filename: the bare name when the
// current directory holds it, else the first "<entry>/<filename>" for the
// entries of the environment variable env (";"-separated, each used exactly
// as written, an empty entry included). An empty string when not found.
// Paths of any length are tried whole.
std::string find_data_file(const char* filename, const char* env);

}  // namespace daybrim
