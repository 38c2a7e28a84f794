// kldpack's writer and the engine's reader on any input. A plain text that
// the writer accepts is packed, and the compressed file must then give, line
// by line, exactly the lines that the plain file gives to the event file
// reader. A text the writer refuses must be refused with a line number and a
// reason. An input that starts with the signature is also read as kldpack -d
// reads it; when it decodes cleanly, packing its text again and reading that
// must give the same text back.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "db/compressed_writer.h"
#include "db/event_lines.h"
#include "fuzz_support.h"

using namespace daybrim;

namespace {

// The lines the engine reads from a file image, plain or compressed; the
// damage found, if any, in damage.
std::vector<std::string> read_lines(const std::string& image, std::string* damage) {
  std::vector<std::string> lines;
  event_line_reader reader;
  reader.open_bytes(image);
  char buffer[LINE_BUFFER_SIZE];
  while (reader.next_line(buffer) != 0) lines.emplace_back(buffer);
  *damage = reader.damage() != nullptr ? reader.damage() : "";
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

std::string pack(const std::vector<std::string>& lines) {
  const std::vector<unsigned char> image = pack_lines(lines);
  return std::string(image.begin(), image.end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const bool compressed = size >= 4 && std::memcmp(data, COMPRESSED_SIGNATURE, 4) == 0;

  if (compressed) {
    // kldpack -d, then kldpack on its result.
    std::string damage;
    const std::vector<std::string> lines = read_lines(input, &damage);
    if (damage.empty()) {
      std::vector<std::string> again_lines;
      pack_refusal refusal;
      const std::string text = joined(lines);
      if (split_plain_lines(text, again_lines, refusal)) {
        std::string again_damage;
        const std::vector<std::string> reread = read_lines(pack(again_lines), &again_damage);
        if (!again_damage.empty()) fuzz::finding("repacked text is damaged", again_damage);
        if (joined(reread) != joined(again_lines)) fuzz::finding("repacked text reads back wrong");
      }
    }
    return 0;
  }

  std::vector<std::string> lines;
  pack_refusal refusal;
  if (!split_plain_lines(input, lines, refusal)) {
    if (refusal.line < 1 || refusal.reason.empty()) fuzz::finding("refusal without line or reason");
    return 0;
  }
  std::string plain_damage;
  const std::vector<std::string> plain = read_lines(input, &plain_damage);
  std::string packed_damage;
  const std::vector<std::string> packed = read_lines(pack(lines), &packed_damage);
  if (!plain_damage.empty()) fuzz::finding("a plain file reported damage", plain_damage);
  if (!packed_damage.empty()) fuzz::finding("a packed file reads as damaged", packed_damage);
  if (packed != plain) fuzz::finding("the compressed file gives other lines than the plain one");
  return 0;
}
