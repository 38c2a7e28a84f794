#pragma once
// The output sink of one report: every line goes through print into one
// growing text block (CR LF line ends, NUL-terminated), which grows in
// 128-byte steps and keeps a small reserve free.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace daybrim {

inline constexpr size_t OUTPUT_STEP = 128;

class output_sink {
 public:
  // printf-style; a message ends at its first NUL.
  void print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // A text as it stands (up to its first NUL), without formatting.
  void write(const char* text);

  // The block: its size is block_size(); it holds a NUL-terminated text.
  // Empty optional = no block yet (the next print makes one).
  const std::optional<std::vector<char>>& block() const { return block_; }
  size_t free_bytes() const { return free_bytes_; }
  size_t block_size() const { return block_size_; }

  // Takes the block over (the sink then has none); the text runs up to the
  // first NUL. Returns an empty optional when no block exists.
  std::optional<std::vector<char>> take_block();

  // The text so far with LF line ends (each stored CR LF becomes LF).
  std::string text() const;

 private:
  std::optional<std::vector<char>> block_;
  size_t free_bytes_ = 0;
  size_t block_size_ = 0;
};

// A text with LF line ends turned into the CR LF of a report file.
std::string with_crlf(const std::string& text);

}  // namespace daybrim
