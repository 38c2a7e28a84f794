#pragma once
// Reading a file image through the decoder the way the event file reader
// does: the signature, the header of a compressed file, then lines until
// read_event_line gives 0.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/decmp.h"

namespace daybrim {

using bytes = std::vector<unsigned char>;

struct decoded {
  std::vector<std::string> lines;  // the bytes read_event_line reports, NULs included
  std::string damage;              // the decoder's reason; empty when none
  bool header_ok = true;
};

inline decoded read_image(const bytes& image) {
  decoded result;
  std::FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  if (file == nullptr) return result;
  if (!image.empty()) std::fwrite(image.data(), 1, image.size(), file);
  std::rewind(file);

  reset_decoder();
  unsigned char signature[4] = {};
  if (std::fread(signature, 1, 4, file) == 4) set_file_signature(signature);
  if (file_is_compressed()) {
    result.header_ok = read_compressed_header(file);
  } else {
    std::rewind(file);
  }
  char buffer[LINE_BUFFER_SIZE];
  int length = 0;
  while (result.header_ok && (length = read_event_line(buffer, file)) != 0) {
    EXPECT_GT(length, 0);
    EXPECT_LT(length, LINE_BUFFER_SIZE);
    if (length <= 0 || length >= LINE_BUFFER_SIZE) break;
    EXPECT_EQ(buffer[length], '\0');
    result.lines.emplace_back(buffer, static_cast<size_t>(length));
  }
  // The end is for good: a further call still gives nothing.
  EXPECT_EQ(read_event_line(buffer, file), 0);
  if (decoder_damage() != nullptr) result.damage = decoder_damage();
  std::fclose(file);
  return result;
}

}  // namespace daybrim
