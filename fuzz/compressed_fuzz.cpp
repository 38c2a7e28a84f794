// The compressed form below its header. The input chooses a prefix code (a
// length-limited Huffman code over byte weights that it gives), and either
// the packed text that is coded with it or the raw bit stream; optional
// switches damage the header (a wrong symbol count, a length table that is no
// prefix code, a code for byte value 0, a stream cut short). The file built
// so is read by the event file reader, on the default report date or, for
// the census switch, on the day the census counts most files against.
//
// Layout of the input: a switch byte, two reserved bytes, a count n and n
// pairs (byte value, weight), then four bytes of symbol count when the
// switches ask for it, then the rest: packed text or raw stream.
#include <string>
#include <vector>

#include "db/compressed_writer.h"
#include "db/diagnostics.h"
#include "db/event_lines.h"
#include "db/event_reader.h"
#include "db/parser.h"
#include "fuzz_support.h"

using namespace daybrim;

namespace {

enum switches : uint8_t {
  RAW_STREAM = 1,     // the rest is the bit stream itself
  GIVEN_COUNT = 2,    // the symbol count comes from the input
  CUT_STREAM = 4,     // the last byte of the stream is dropped
  BREAK_TABLE = 8,    // one length entry is changed afterwards
  CODE_FOR_NUL = 16,  // byte value 0 gets a code (weight 1)
  CENSUS = 32,        // read against 1 November, as the census reads February
};

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  size_t at = 0;
  const uint8_t flags = data[at++];
  const uint16_t reserved = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
  at += 2;

  std::vector<uint64_t> weight(256, 0);
  const size_t pairs = data[at++];
  for (size_t i = 0; i < pairs && at + 1 < size; ++i, at += 2)
    weight[data[at]] += data[at + 1] + 1u;

  uint32_t given_count = 0;
  if ((flags & GIVEN_COUNT) != 0) {
    for (int i = 0; i < 4 && at < size; ++i)
      given_count |= static_cast<uint32_t>(data[at++]) << (8 * i);
  }
  const std::vector<uint8_t> rest(data + at, data + size);

  // Every byte of the packed text must have a code; the weights only shape it.
  if ((flags & RAW_STREAM) == 0) {
    for (uint8_t b : rest) weight[b] += 1;
  }
  if ((flags & CODE_FOR_NUL) != 0) weight[0] += 1;
  weight['\n'] += 1;

  std::vector<uint8_t> lengths = limited_code_lengths(weight, MAX_PACKED_CODE_LENGTH);
  const std::vector<uint16_t> codes = canonical_codes(lengths);

  std::vector<uint8_t> stream;
  uint32_t count = 0;
  if ((flags & RAW_STREAM) != 0) {
    stream = rest;
  } else {
    uint32_t acc = 0;
    int pending = 0;
    for (uint8_t b : rest) {
      acc = (acc << lengths[b]) | codes[b];
      pending += lengths[b];
      while (pending >= 8) {
        pending -= 8;
        stream.push_back(static_cast<uint8_t>(acc >> pending));
      }
      acc &= (1u << pending) - 1;
    }
    if (pending > 0) stream.push_back(static_cast<uint8_t>(acc << (8 - pending)));
    count = static_cast<uint32_t>(rest.size());
  }
  if ((flags & GIVEN_COUNT) != 0) count = given_count;
  if ((flags & CUT_STREAM) != 0 && !stream.empty()) stream.pop_back();
  if ((flags & BREAK_TABLE) != 0 && !rest.empty()) {
    lengths[rest[0]] = static_cast<uint8_t>(rest.size() > 1 ? rest[1] : lengths[rest[0]] + 1);
  }

  std::vector<uint8_t> file(COMPRESSED_SIGNATURE, COMPRESSED_SIGNATURE + 4);
  put16(file, reserved);
  put32(file, count);
  for (int v = 0; v < 256; ++v) put16(file, codes[v]);
  file.insert(file.end(), lengths.begin(), lengths.end());
  file.insert(file.end(), stream.begin(), stream.end());

  const std::string path = fuzz::write_scratch_file("events.z", file.data(), file.size());
  diagnostics_log log;
  evaluation_base base = fuzz::default_base();
  if ((flags & CENSUS) != 0) base.today = fixed_from_gregorian_counting_on({11, 1, 1992});
  date_parser parser(base, log);
  bool abandoned = false;
  size_t handed_on = 0;
  event_file_result result;
  try {
    result = read_event_file(path.c_str(), parser, [&](const event_entry&) { ++handed_on; });
  } catch (const report_abandoned&) {
    abandoned = true;  // the tenth error of the reading
  }
  fuzz::check_diagnostics(log.all(), log.count(), abandoned);
  if (!abandoned && result.matched_any != (handed_on > 0)) {
    fuzz::finding("matched_any disagrees with the entries handed on");
  }
  // Each line takes at least one symbol of the stream. A note after the
  // reading carries the log's position: the last line read.
  log.note("end of reading", "probe");
  if (log.all().back().line > count) fuzz::finding("more lines than symbols");
  return 0;
}
