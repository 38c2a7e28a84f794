/*
 * Reads and rewrites a small INI file line by line: read_lines loads the whole file, section_name
 * and key_line classify each line, and same_name compares names without case. read_string returns
 * the first matching key inside a matching section, and read_flag builds on it. write_string edits
 * the loaded lines in memory, replacing the first match or inserting a new line, then writes the
 * whole text back through write_file_atomically after making the parent folders.
 */
#include "platform/profile.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/file_write.h"

namespace daybrim::profile {

namespace {

// Only spaces, tabs and carriage returns count as blanks; an all-blank line trims to empty.
std::string_view trim(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

// A section header "[name]" gives its name; any other line gives nothing.
bool section_name(std::string_view line, std::string_view* name) {
  line = trim(line);
  // The name runs to the first ']', so "[a]b]" names "a" and the rest is ignored.
  if (line.size() < 2 || line.front() != '[') return false;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
  *name = trim(line.substr(1, close - 1));
  return true;
}

// A "key=value" line gives its key and value; comments and other lines give nothing.
bool key_line(std::string_view line, std::string_view* key, std::string_view* value) {
  std::string_view t = trim(line);
  // A leading '[' is refused even when the header is malformed, so such a line never reads as a
  // key.
  if (t.empty() || t.front() == ';' || t.front() == '#' || t.front() == '[') return false;
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  *key = trim(t.substr(0, eq));
  *value = trim(t.substr(eq + 1));
  return true;
}

std::vector<std::string> read_lines(const std::string& path, bool* existed) {
  std::vector<std::string> lines;
  // existed is true when the file could be opened; a missing file gives no lines.
  std::ifstream in(path, std::ios::binary);
  *existed = static_cast<bool>(in);
  std::string line;
  while (std::getline(in, line)) {
    // A trailing CR is dropped so CRLF files compare like LF files, and a rewrite saves them with
    // LF endings.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void make_parent_folders(const std::string& path) {
  // The search starts at index 1 to skip a leading slash; each prefix up to a slash is made with
  // mode 0700 and mkdir errors are ignored, so a folder that still is missing makes the later
  // write fail instead.
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0700);
  }
}

}  // namespace

std::string default_path() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  // An empty XDG_CONFIG_HOME counts as unset; without HOME the folder is ./.config.
  if (config && *config) {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home && *home ? home : ".") + "/.config";
  }
  return folder + "/almavox.ini";
}

std::string read_string(const std::string& path, std::string_view section, std::string_view key) {
  bool existed = false;
  bool in_section = false;
  for (const std::string& line : read_lines(path, &existed)) {
    std::string_view name, k, v;
    if (section_name(line, &name)) {
      // Each header switches in_section anew, so a section repeated later is searched again and
      // the first matching key in any copy wins.
      in_section = same_name(name, section);
    } else if (in_section && key_line(line, &k, &v) && same_name(k, key)) {
      // For example a value "1234567890" is returned as "123456789".
      return std::string(v.substr(0, MAX_VALUE_LENGTH));
    }
  }
  return {};
}

bool read_flag(const std::string& path, std::string_view section, std::string_view key,
               bool default_value) {
  std::string value = read_string(path, section, key);
  if (value.empty()) return default_value;
  // Any non-empty value other than yes, such as "no" or "1", reads as false.
  return same_name(value, "yes");
}

bool write_string(const std::string& path, std::string_view section, std::string_view key,
                  std::string_view value, std::string* error) {
  bool existed = false;
  std::vector<std::string> lines = read_lines(path, &existed);
  std::string entry = std::string(key) + "=" + std::string(value);

  // Find the key in its section, or the place after the section's last line.
  bool in_section = false;
  bool section_found = false;
  size_t insert_at = lines.size();
  bool replaced = false;
  for (size_t i = 0; i < lines.size() && !replaced; ++i) {
    std::string_view name, k, v;
    if (section_name(lines[i], &name)) {
      // Only the first matching section is edited; a later duplicate is never reached.
      if (in_section) break;  // the section ended without the key
      in_section = same_name(name, section);
      if (in_section) {
        section_found = true;
        insert_at = i + 1;
      }
    } else if (in_section) {
      if (key_line(lines[i], &k, &v) && same_name(k, key)) {
        lines[i] = entry;
        replaced = true;
      } else if (!trim(lines[i]).empty()) {
        insert_at = i + 1;
      }
    }
  }
  if (!replaced) {
    if (section_found) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
    } else {
      // A missing section is appended at the very end of the file.
      std::string header(1, '[');
      header.append(section);
      header += ']';
      lines.push_back(std::move(header));
      lines.push_back(entry);
    }
  }

  std::ostringstream text;
  // Every line, the last included, ends with '\n'.
  for (const std::string& line : lines) text << line << '\n';
  const std::string content = text.str();

  make_parent_folders(path);
  // Owner-only, as the settings are the user's own.
  return write_file_atomically(path, content, 0600, error);
}

}  // namespace daybrim::profile
