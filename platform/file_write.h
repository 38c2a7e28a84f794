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

// Writes data to path through a temporary file in the same folder, flushed
// to disk and renamed over path once complete, so that a failure leaves path
// as it was and no temporary file behind. The file gets the given mode.
// Returns false with "<path>: <what failed>: <reason>" in *error.
bool write_file_atomically(const std::string& path, std::string_view data, mode_t mode,
                           std::string* error);

}  // namespace daybrim
