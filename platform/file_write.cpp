#include "platform/file_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace daybrim {

namespace {

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool fail(std::string* error, const std::string& path, const char* what, int reason) {
  if (error != nullptr) *error = path + ": " + what + ": " + std::strerror(reason);
  return false;
}

}  // namespace

bool write_all(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;  // a descriptor that takes nothing more is as good as full
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool write_file_atomically(const std::string& path, std::string_view data, mode_t mode,
                           std::string* error) {
  std::string temp = folder_of(path) + "/.daybrim-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(error, path, "cannot create a temporary file beside it", errno);
  bool ok = write_all(fd, data) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
  int reason = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = errno;
  }
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    reason = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return fail(error, path, "cannot write", reason);
  }
  return true;
}

}  // namespace daybrim
