// Random files read by the decoder and by a plain reference written here
// from the file format alone: the same lines, and the same verdict on damage.
// The decoder takes whole input bytes through lookup tables and reads the
// file in large blocks; the references walk one bit, or one byte, at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "db/event_lines.h"
#include "decoder_support.h"

namespace daybrim {
namespace {

struct outcome {
  std::vector<std::string> lines;
  std::string damage;  // the reason's key words; empty when none
};

// ---------------------------------------------------------------------------
// Compressed files

struct code_word {
  uint16_t bits = 0;
  int length = 0;
};

struct compressed_case {
  code_word code[256];  // length 0: the byte value has no code
  uint32_t count = 0;
  bytes stream;

  bytes image() const {
    bytes out;
    out.reserve(COMPRESSED_HEADER_SIZE + stream.size());
    for (unsigned char b : COMPRESSED_SIGNATURE) out.push_back(b);
    out.push_back(0x00);  // the reserved field
    out.push_back(0x00);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(count >> (8 * i)));
    for (const code_word& c : code) {
      out.push_back(static_cast<unsigned char>(c.bits & 0xFF));
      out.push_back(static_cast<unsigned char>(c.bits >> 8));
    }
    for (const code_word& c : code) out.push_back(static_cast<unsigned char>(c.length));
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
  }
};

// A bit string of up to 16 bits as one number: a 1 bit in front of it keeps
// leading zeros apart, so each string has a number of its own below 2^17.
size_t bit_key(int length, uint32_t bits) {
  return size_t{1} << length | bits;
}

std::string unpack(const std::string& packed) {
  std::string out;
  for (unsigned char b : packed) {
    if (b >= 0x80) {
      out += static_cast<char>(b - 0x80);
      out += ' ';
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

// The format read bit by bit: after each bit, the bits so far are a code, the
// beginning of a code, or neither. A line goes out once the input byte that
// holds its LF is used up; when damage turns up in that same byte, only the
// first line the byte ended still goes out. So too when the stream ends
// before its symbol count: the bits of its last byte after the first line
// it ends are taken for padding, which may decode to line ends. A line that
// grows past 127 characters, or is cut off by damage or by the end of the
// stream, does not.
outcome reference_decode(const compressed_case& c) {
  // For each bit string: the byte value whose code it is, PREFIX when it is
  // the beginning of a code, NOTHING otherwise.
  constexpr int NOTHING = -1;
  constexpr int PREFIX = -2;
  std::vector<int> meaning(size_t{1} << 17, NOTHING);
  for (int v = 0; v < 256; ++v) {
    const code_word& w = c.code[v];
    if (w.length == 0) continue;
    meaning[bit_key(w.length, w.bits)] = v;
    for (int k = 1; k < w.length; ++k) meaning[bit_key(k, w.bits >> (w.length - k))] = PREFIX;
  }

  outcome out;
  std::string line;  // packed, CRs dropped
  int width = 0;
  uint32_t decoded = 0;
  uint32_t bits = 0;
  int length = 0;
  size_t lines_before_last_byte = 0;
  for (size_t at = 0; decoded < c.count; ++at) {
    if (at == c.stream.size()) {
      out.damage = "stream ends before its symbol count";
      out.lines.resize(std::min(out.lines.size(), lines_before_last_byte + 1));
      return out;
    }
    const size_t lines_before = out.lines.size();
    lines_before_last_byte = lines_before;
    auto damaged = [&](const char* reason) {
      out.damage = reason;
      out.lines.resize(std::min(out.lines.size(), lines_before + 1));
      return out;
    };
    for (int k = 7; k >= 0 && decoded < c.count; --k) {
      bits = bits << 1 | ((c.stream[at] >> k) & 1u);
      ++length;
      const int v = meaning[bit_key(length, bits)];
      if (v == NOTHING) return damaged("bit path leads nowhere");
      if (v == PREFIX) continue;
      bits = 0;
      length = 0;
      if (v == 0 || v == 0x80) return damaged("NUL character");
      ++decoded;
      if (v == '\r') continue;
      width += v >= 0x80 ? 2 : 1;
      if (width > LINE_BUFFER_SIZE - 1) {
        out.damage = "line longer than 127 characters";
        return out;
      }
      line += static_cast<char>(v);
      if (v == '\n') {
        out.lines.push_back(unpack(line));
        line.clear();
        width = 0;
      }
    }
  }
  if (!line.empty()) out.lines.push_back(unpack(line));
  return out;
}

// A random prefix code over the given byte values: a full binary tree of at
// most 16 levels grown by splitting leaves, often the newest one so that long
// codes come up. With spare leaves, some bit paths lead to no code at all.
void random_code(compressed_case& c, const std::vector<int>& values, int spare, std::mt19937& rng) {
  std::vector<code_word> leaves = {code_word{0, 0}};
  const size_t wanted = values.size() + static_cast<size_t>(spare);
  while (leaves.size() < wanted) {
    size_t pick = rng() % 2 == 0 ? leaves.size() - 1 : rng() % leaves.size();
    for (int tries = 0; leaves[pick].length == 16 && tries < 64; ++tries)
      pick = rng() % leaves.size();
    if (leaves[pick].length == 16) break;
    const code_word parent = leaves[pick];
    const auto bits = static_cast<uint16_t>(parent.bits << 1);
    leaves[pick] = code_word{bits, parent.length + 1};
    leaves.push_back(code_word{static_cast<uint16_t>(bits | 1), parent.length + 1});
  }
  if (leaves.size() == 1) leaves = {code_word{0, 1}, code_word{1, 1}};
  std::shuffle(leaves.begin(), leaves.end(), rng);
  for (size_t i = 0; i < values.size() && i < leaves.size(); ++i) c.code[values[i]] = leaves[i];
}

// The byte values a random file codes: LF always, letters, character-blank
// pairs, sometimes CR and other control characters, and, to damage the
// file, rarely byte value 0 or 0x80.
std::vector<int> random_alphabet(std::mt19937& rng, bool with_nul) {
  std::vector<int> pool;
  for (int v = 1; v < 256; ++v)
    if (v != '\n' && v != 0x80) pool.push_back(v);
  std::shuffle(pool.begin(), pool.end(), rng);
  const size_t size = std::uniform_int_distribution<size_t>(1, 120)(rng);
  std::vector<int> values(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(size));
  values.push_back('\n');
  if (rng() % 3 == 0) values.push_back('\r');
  if (with_nul) values.push_back(rng() % 2 == 0 ? 0 : 0x80);
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

// Packed text of lines of random length, with long_lines now and then one
// too long, coded with the case's code.
void random_stream(compressed_case& c, const std::vector<int>& values, size_t symbols,
                   bool long_lines, std::mt19937& rng) {
  std::vector<int> text_values;
  for (int v : values)
    if (v != '\n') text_values.push_back(v);
  std::vector<int> text;
  while (text.size() < symbols) {
    const bool long_line = long_lines && rng() % 200 == 0;
    const auto line_length = static_cast<int>(long_line ? rng() % 140 : rng() % 40);
    for (int i = 0; i < line_length && !text_values.empty(); ++i)
      text.push_back(text_values[rng() % text_values.size()]);
    text.push_back('\n');
  }
  if (rng() % 4 == 0) text.pop_back();  // the last line without its LF

  uint32_t acc = 0;
  int filled = 0;
  for (int v : text) {
    const code_word& w = c.code[v];
    for (int k = w.length - 1; k >= 0; --k) {
      acc = acc << 1 | ((w.bits >> k) & 1u);
      if (++filled == 8) {
        c.stream.push_back(static_cast<unsigned char>(acc));
        acc = 0;
        filled = 0;
      }
    }
  }
  if (filled > 0) {
    // Padding: random bits, which would decode to more symbols if read.
    const uint32_t pad = rng() & ((1u << (8 - filled)) - 1);
    c.stream.push_back(static_cast<unsigned char>(acc << (8 - filled) | pad));
  }
  c.count = static_cast<uint32_t>(text.size());
}

compressed_case random_compressed_case(std::mt19937& rng, size_t symbols, bool long_lines) {
  compressed_case c;
  const int kind = static_cast<int>(rng() % 8);
  const std::vector<int> values = random_alphabet(rng, kind == 1);
  const bool gaps = kind == 2 || kind == 5 || kind == 6;
  random_code(c, values, gaps ? static_cast<int>(rng() % 8 + 1) : 0, rng);
  random_stream(c, values, symbols, long_lines, rng);
  switch (kind) {
    case 3:  // the count stops short of the text, often mid-byte
      c.count = static_cast<uint32_t>(rng() % (c.count + 1));
      break;
    case 4:  // the count promises more than the stream holds
      c.count += static_cast<uint32_t>(rng() % 50 + 1);
      break;
    case 5:  // a few stream bytes damaged
      for (int i = 0; i < 3 && !c.stream.empty(); ++i)
        c.stream[rng() % c.stream.size()] = static_cast<unsigned char>(rng());
      break;
    case 6:  // a stream of random bytes
      for (unsigned char& b : c.stream) b = static_cast<unsigned char>(rng());
      break;
    default:
      break;
  }
  return c;
}

TEST(DecoderDifferential, RandomCompressedFilesDecodeAsTheBitWalkSays) {
  int damaged = 0;
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    // Most files are small; some are large enough to span several blocks of
    // the decoder's input, and have no overlong line to stop them early.
    const bool large = seed % 75 == 0;
    const size_t symbols = large ? 100000 + rng() % 60000 : rng() % 2000;
    const compressed_case c = random_compressed_case(rng, symbols, !large);
    const outcome expected = reference_decode(c);
    const decoded got = read_image(c.image());
    EXPECT_TRUE(got.header_ok);
    EXPECT_EQ(got.lines, expected.lines);
    if (expected.damage.empty()) {
      EXPECT_EQ(got.damage, "");
    } else {
      ++damaged;
      EXPECT_NE(got.damage.find(expected.damage), std::string::npos)
          << "decoder: " << got.damage << "\nreference: " << expected.damage;
    }
    if (HasFailure()) break;
  }
  // Both sound and damaged files must have come up for the comparison to
  // mean anything.
  EXPECT_GT(damaged, 100);
  EXPECT_LT(damaged, 500);
}

// ---------------------------------------------------------------------------
// Plain files

// Text-mode reading, one byte at a time: CR dropped, Ctrl-Z ends the file,
// a line ends after its LF or at 127 characters.
std::vector<std::string> reference_plain_lines(const bytes& input) {
  std::vector<std::string> lines;
  std::string line;
  for (unsigned char c : input) {
    if (c == 0x1A) break;
    if (c == '\r') continue;
    line += static_cast<char>(c);
    if (c == '\n' || line.size() == LINE_BUFFER_SIZE - 1) {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(PlainReaderDifferential, RandomTextReadsAsTextModeGivesIt) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    // Text with the control characters that matter at random places, runs of
    // CRs, NULs and tabs, long lines, and now and then a Ctrl-Z; sizes around
    // and past the decoder's input blocks.
    const size_t size = seed % 4 == 0 ? 140000 + rng() % 60000 : rng() % 3000;
    bytes input;
    while (input.size() < size) {
      const unsigned r = rng() % 1000;
      if (r < 25) {
        input.push_back('\n');
      } else if (r < 35) {
        input.insert(input.end(), rng() % 3 + 1, '\r');
      } else if (r < 38) {
        input.push_back(static_cast<unsigned char>(rng() % 0x20));
      } else if (r < 40) {
        input.insert(input.end(), 130 + rng() % 200, 'L');
      } else if (r < 45) {
        input.push_back(static_cast<unsigned char>(0x80 + rng() % 0x80));
      } else {
        input.push_back(static_cast<unsigned char>(' ' + rng() % 95));
      }
    }
    if (seed % 5 == 0 && !input.empty()) input[rng() % input.size()] = 0x1A;
    // Avoid the compressed signature at the start.
    if (!input.empty() && input[0] == COMPRESSED_SIGNATURE[0]) input[0] = 'x';

    const decoded got = read_image(input);
    EXPECT_TRUE(got.header_ok);
    EXPECT_EQ(got.lines, reference_plain_lines(input));
    EXPECT_EQ(got.damage, "");
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace daybrim
