#pragma once
// The output sink: every line of a report goes through wo_printf into one
// growing text block (CR LF line ends, NUL-terminated) that the front end
// takes when the report is done.

#include <cstddef>
#include <optional>
#include <vector>

namespace daybrim {

inline constexpr size_t OUTPUT_STEP = 128;

struct output_sink {
  // The block: its size is block_size; it holds a NUL-terminated text.
  // Empty optional = no block (the next wo_printf makes one).
  std::optional<std::vector<char>> output_block;
  size_t free_bytes = 0;
  size_t block_size = 0;
};

output_sink& sink();

void wo_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Takes the block over (the sink then has none); the text runs up to the
// first NUL. Returns an empty optional when no block exists.
std::optional<std::vector<char>> take_output_block();

}  // namespace daybrim
