#pragma once
// Reading a file image through the event-line reader the way the event file
// reader does: open, then lines until next_line gives 0. Every image is read
// twice, from a file and from memory, and both readings must agree: the two
// sources feed the decoder in blocks of their own.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "db/event_lines.h"
#include "support/scratch.h"

namespace daybrim {

using bytes = std::vector<unsigned char>;

struct decoded {
  std::vector<std::string> lines;  // the bytes next_line reports, NULs included
  std::string damage;              // the reader's reason; empty when none
  bool header_ok = true;
  friend bool operator==(const decoded&, const decoded&) = default;
};

// Reads the lines of a reader that has been opened.
inline decoded read_opened(event_line_reader& reader) {
  decoded result;
  result.header_ok = !(reader.compressed() && reader.damage() != nullptr);
  char buffer[LINE_BUFFER_SIZE];
  int length = 0;
  while (result.header_ok && (length = reader.next_line(buffer)) != 0) {
    EXPECT_GT(length, 0);
    EXPECT_LT(length, LINE_BUFFER_SIZE);
    if (length <= 0 || length >= LINE_BUFFER_SIZE) break;
    EXPECT_EQ(buffer[length], '\0');
    result.lines.emplace_back(buffer, static_cast<size_t>(length));
  }
  // The end is for good: a further call still gives nothing.
  EXPECT_EQ(reader.next_line(buffer), 0);
  if (reader.damage() != nullptr) result.damage = reader.damage();
  return result;
}

inline decoded read_image(const bytes& image) {
  const std::string_view view(reinterpret_cast<const char*>(image.data()), image.size());

  event_line_reader from_memory;
  from_memory.open_bytes(view);
  const decoded in_memory = read_opened(from_memory);

  testing::scratch_dir dir;
  const std::string path = dir.write("image", std::string(view));
  event_line_reader from_file;
  EXPECT_TRUE(from_file.open(path.c_str())) << path;
  const decoded in_file = read_opened(from_file);
  EXPECT_TRUE(in_file == in_memory) << "a file and the same bytes in memory read differently";
  return in_memory;
}

}  // namespace daybrim
