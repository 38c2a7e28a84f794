#pragma once
// The private profile file "almavox.ini": INI sections of key=value lines.
// Section and key names compare without case; a value read is cut to 9
// characters; a write changes one key and keeps the rest of the file, and
// replaces the file atomically (a temporary file in the same folder, then a
// rename), so a failed write never leaves a damaged file behind.

#include <string>
#include <string_view>

namespace daybrim::profile {

inline constexpr size_t MAX_VALUE_LENGTH = 9;

// $XDG_CONFIG_HOME/almavox.ini, or ~/.config/almavox.ini when that is unset.
std::string default_path();

// The value of key in section, blanks around it removed, cut to 9
// characters; empty when the file, the section or the key is missing.
std::string read_string(const std::string& path, std::string_view section, std::string_view key);

// A setting by the reading rule of the shell: a missing or empty value
// keeps the default; otherwise the setting is on exactly when the value is
// "yes" in any case.
bool read_flag(const std::string& path, std::string_view section, std::string_view key,
               bool default_value);

// Sets key in section to value (creating the section, the key, the folder and
// the file as needed). Returns false, with the reason in *error when given,
// when the file cannot be written; the old file then stays as it was.
bool write_string(const std::string& path, std::string_view section, std::string_view key,
                  std::string_view value, std::string* error = nullptr);

}  // namespace daybrim::profile
