#include "platform/default_data.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace daybrim {

namespace {
constexpr const char* module_name = "default_data";

bool is_directory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool is_file(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string parent_directory(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
}  // namespace

std::string user_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/daybrim";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/daybrim";
  return {};
}

// A binary in a CMake build tree (<build>/bin/<program>, with
// <build>/CMakeCache.txt beside bin) reads the source tree's data/. An
// installed binary reads the data installed beside it (<prefix>/bin/.. and
// the data folder below the prefix), so that an installed tree may be moved
// or installed under any prefix; the data folder of the configured prefix is
// the last resort.
std::string bundled_data_dir() {
  std::vector<char> exe(4096);
  ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  if (n > 0) {
    std::string bin = parent_directory(std::string(exe.data(), static_cast<size_t>(n)));
    if (is_file(parent_directory(bin) + "/CMakeCache.txt") &&
        is_directory(DAYBRIM_SOURCE_DATA_DIR)) {
      return DAYBRIM_SOURCE_DATA_DIR;
    }
    // /proc/self/exe has no symbolic links left, so ".." may be resolved
    // by the text alone.
    std::string beside =
        (std::filesystem::path(bin) / DAYBRIM_DATA_DIR_FROM_BIN).lexically_normal().string();
    if (beside.size() > 1 && beside.back() == '/') beside.pop_back();
    if (is_directory(beside)) return beside;
  }
  return DAYBRIM_INSTALL_DATA_DIR;
}

std::string default_search_path() {
  if (const char* klddir = std::getenv("KLDDIR")) return klddir;
  std::string list = user_data_dir();
  if (!list.empty()) list += ';';
  list += bundled_data_dir();
  return list;
}

}  // namespace daybrim
