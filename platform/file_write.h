#pragma once
// Writing whole files: every byte or a clear failure, never a silent short
// write.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace daybrim {

// Writes all of data to the open descriptor, retrying after interruptions.
// Returns false with errno set when the descriptor takes no more.
bool write_all(int fd, std::string_view data);

// The mode a new file gets from open(): 0666 less the process's umask.
mode_t default_file_mode();

// A file written in pieces through a temporary file beside its target: the
// target changes only when commit() renames the finished file over it, and
// a file given up (not committed, or a failed commit) leaves no temporary
// file behind.
class atomic_file {
 public:
  // Creates the temporary file beside target; open() tells whether it could.
  explicit atomic_file(const std::string& target);
  ~atomic_file();
  atomic_file(const atomic_file&) = delete;
  atomic_file& operator=(const atomic_file&) = delete;

  bool open() const { return fd_ >= 0; }
  // Appends data; false when the file takes no more (see failure()).
  bool write(std::string_view data);
  // Gives the file the mode, flushes it to disk and renames it over the
  // target; false when any of that fails (see failure()).
  bool commit(mode_t mode);
  // Why the temporary file could not be made, or why the last write or the
  // commit failed: an errno value.
  int failure() const { return failure_; }

 private:
  std::string target_;
  std::string name_;  // the temporary file's
  int fd_ = -1;
  int failure_ = 0;
  bool created_ = false;
  bool committed_ = false;
};

// Writes data to path through a temporary file in the same folder, flushed
// to disk and renamed over path once complete, so that a failure leaves path
// as it was and no temporary file behind. The file gets the given mode.
// Returns false with "<path>: <what failed>: <reason>" in *error.
bool write_file_atomically(const std::string& path, std::string_view data, mode_t mode,
                           std::string* error);

}  // namespace daybrim
