#pragma once
// The data-file lookup: turns the bare name of an event file into the path of
// a file that can be read, trying the working directory first and then each
// directory of a ";"-separated search path (the value of KLDDIR).

#include <optional>
#include <string>

namespace daybrim {

// True when name names an existing regular file that this process may read.
bool is_readable_file(const char* name);

// The path of the readable file called filename: the bare name when the
// working directory holds it (the process's current directory when
// working_dir is empty; otherwise "<working_dir>/<filename>"), else the first
// "<entry>/<filename>" for the entries of search_path (";"-separated, each
// used exactly as written, an empty entry included; none when it is unset).
// An empty string when not found. Paths of any length are tried whole.
std::string find_data_file(const char* filename, const std::optional<std::string>& search_path,
                           const std::string& working_dir = {});

}  // namespace daybrim
