/*
 * Writes whole files so that the target shows either its old contents or the complete new text.
 * write_all loops over write() until every byte is taken. atomic_file makes a mkstemp file in the
 * target's folder, takes data through write, and commit sets the mode, fsyncs, closes and renames
 * it over the target; the destructor closes the descriptor and unlinks the temporary file unless
 * commit succeeded. write_file_atomically drives one atomic_file through open, write and commit,
 * and turns the saved errno into a message.
 */
#include "platform/file_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace daybrim {

namespace {

// A path with no slash lies in the current folder and "/x" in the root, so the temporary file sits
// on the target's own file system, where rename can replace it.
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

mode_t default_file_mode() {
  // The umask can only be read by setting it, so it is set to 0 and put straight back; a mask of
  // 022 gives 0666 & ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

atomic_file::atomic_file(const std::string& target)
    : target_(target), name_(folder_of(target) + "/.daybrim-XXXXXX") {
  // mkstemp replaces the XXXXXX in name_ in place, so name_ then holds the real temporary path
  // that commit and the destructor use.
  fd_ = ::mkstemp(name_.data());
  created_ = fd_ >= 0;
  if (!created_) failure_ = errno;
}

atomic_file::~atomic_file() {
  if (fd_ >= 0) ::close(fd_);
  if (created_ && !committed_) ::unlink(name_.c_str());
}

bool atomic_file::write(std::string_view data) {
  if (fd_ < 0) return false;
  if (write_all(fd_, data)) return true;
  failure_ = errno;
  return false;
}

bool atomic_file::commit(mode_t mode) {
  if (fd_ < 0) return false;
  bool ok = ::fchmod(fd_, mode) == 0 && ::fsync(fd_) == 0;
  if (!ok) failure_ = errno;
  // Closing may report an error only now (a full disk on some file systems).
  const int fd = fd_;
  fd_ = -1;
  // A close error is kept only when nothing failed before, so failure() reports the first error.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure_ = errno;
  }
  if (ok && std::rename(name_.c_str(), target_.c_str()) != 0) {
    ok = false;
    failure_ = errno;
  }
  committed_ = ok;
  return ok;
}

bool write_file_atomically(const std::string& path, std::string_view data, mode_t mode,
                           std::string* error) {
  atomic_file file(path);
  if (!file.open()) {
    return fail(error, path, "cannot create a temporary file beside it", file.failure());
  }
  if (!file.write(data) || !file.commit(mode)) {
    return fail(error, path, "cannot write", file.failure());
  }
  return true;
}

}  // namespace daybrim
