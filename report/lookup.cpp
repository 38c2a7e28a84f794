#include "report/lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/check.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "kld";
}  // namespace

bool is_readable_file(const char* name) {
  // The order matters only for cost: a missing file fails the cheap stat
  // first; a directory is refused even when it may be read.
  struct stat info;
  if (stat(name, &info) != 0) return false;
  if (access(name, R_OK) != 0) return false;
  return S_ISREG(info.st_mode);
}

std::string find_data_file(const char* filename, const std::optional<std::string>& search_path,
                           const std::string& working_dir) {
  DAYBRIM_ASSERT(filename != NULL);

  if (working_dir.empty()) {
    if (is_readable_file(filename)) return filename;
  } else {
    std::string in_working_dir = working_dir + "/" + filename;
    if (is_readable_file(in_working_dir.c_str())) return in_working_dir;
  }

  if (!search_path) return {};

  // One candidate buffer reused for every entry, so a list of thousands of
  // entries costs one stat each and no allocation beyond the longest path.
  std::string_view rest(*search_path);
  std::string_view name(filename);
  std::string candidate;
  while (!rest.empty()) {
    size_t end = rest.find(';');
    std::string_view entry = rest.substr(0, end);
    candidate.assign(entry);
    candidate += '/';
    candidate += name;
    if (is_readable_file(candidate.c_str())) return candidate;
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return {};
}

}  // namespace daybrim
