#pragma once
// The writer of compressed event files. It takes the lines a plain event file
// gives (every CR dropped, the first Ctrl-Z ends the file), packs each
// character-blank pair into one byte with the high bit set when that makes the
// file smaller, and codes the packed text with a Huffman code whose lengths
// are held to 1..16 bits. It lives beside the reader, so that kldpack, the
// tests and the benchmarks build compressed files with the same code.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/event_lines.h"

namespace daybrim {

inline constexpr int MAX_PACKED_CODE_LENGTH = 16;
inline constexpr int MAX_EVENT_LINE = LINE_BUFFER_SIZE - 1;  // 127 characters, the LF included
inline constexpr unsigned char CTRL_Z_BYTE = 0x1A;           // ends a plain file

// Why a plain text cannot be stored compressed: the line (counted from 1) and
// what is wrong with it.
struct pack_refusal {
  long line = 0;
  std::string reason;
};

// Splits the bytes of a plain event file into the lines the plain-text reader
// gives. Refuses what the compressed form cannot carry: a NUL, a byte above
// 0x7F (the reader would take it for a packed pair) and a line longer than 127
// characters with its LF (the reader would split it). ignored_after_ctrl_z
// tells whether anything but line ends followed a Ctrl-Z and was left out.
inline bool split_plain_lines(std::string_view bytes, std::vector<std::string>& lines,
                              pack_refusal& refusal, bool* ignored_after_ctrl_z = nullptr) {
  lines.clear();
  std::string line;
  long line_number = 1;
  size_t i = 0;
  for (; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == CTRL_Z_BYTE) break;
    if (c == '\r') continue;
    if (c == 0 || c > 0x7F) {
      char what[64];
      std::snprintf(what, sizeof what,
                    c == 0 ? "NUL character cannot be stored compressed"
                           : "byte 0x%02X above 0x7F cannot be stored compressed",
                    c);
      refusal = {line_number, what};
      return false;
    }
    line += static_cast<char>(c);
    if (line.size() > static_cast<size_t>(MAX_EVENT_LINE)) {
      refusal = {line_number, "line longer than 127 characters (its LF included)"};
      return false;
    }
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      ++line_number;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  if (ignored_after_ctrl_z != nullptr) {
    *ignored_after_ctrl_z = false;
    for (size_t k = i + 1; k < bytes.size(); ++k)
      if (bytes[k] != '\r' && bytes[k] != '\n' && bytes[k] != static_cast<char>(CTRL_Z_BYTE))
        *ignored_after_ctrl_z = true;
  }
  return true;
}

// Packs every character followed by a blank into one byte: the character
// plus 0x80. LF is never packed, so a pair never spans two lines.
inline std::string pack_pairs(const std::string& text) {
  std::string packed;
  packed.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c != '\n' && c != 0 && c < 0x80 && i + 1 < text.size() && text[i + 1] == ' ') {
      packed += static_cast<char>(c | 0x80);
      ++i;
    } else {
      packed += static_cast<char>(c);
    }
  }
  return packed;
}

// Optimal prefix-code lengths for the given byte frequencies with none longer
// than max_length, by package-merge: at each of max_length - 1 levels the
// cheapest items are paired into packages and merged with the single byte
// values again; the 2n - 2 cheapest items of the last level give each byte
// value its length (the number of them it takes part in). Without the limit
// biting, this is exactly a Huffman code. A single byte value still gets a
// one-bit code.
inline std::vector<uint8_t> limited_code_lengths(const std::vector<uint64_t>& frequency,
                                                 int max_length) {
  struct item {
    uint64_t weight;
    std::vector<uint8_t> symbols;  // the byte values the item is made of
  };
  std::vector<uint8_t> lengths(256, 0);
  std::vector<item> leaves;
  for (int v = 0; v < 256 && v < static_cast<int>(frequency.size()); ++v)
    if (frequency[v] > 0) leaves.push_back({frequency[v], {static_cast<uint8_t>(v)}});
  if (leaves.empty()) return lengths;
  if (leaves.size() == 1) {
    lengths[leaves.front().symbols.front()] = 1;
    return lengths;
  }
  std::stable_sort(leaves.begin(), leaves.end(),
                   [](const item& a, const item& b) { return a.weight < b.weight; });

  std::vector<item> level = leaves;
  for (int depth = 1; depth < max_length; ++depth) {
    std::vector<item> packages;
    for (size_t i = 0; i + 1 < level.size(); i += 2) {
      item package{level[i].weight + level[i + 1].weight, level[i].symbols};
      package.symbols.insert(package.symbols.end(), level[i + 1].symbols.begin(),
                             level[i + 1].symbols.end());
      packages.push_back(std::move(package));
    }
    std::vector<item> merged;
    merged.reserve(leaves.size() + packages.size());
    std::merge(leaves.begin(), leaves.end(), packages.begin(), packages.end(),
               std::back_inserter(merged),
               [](const item& a, const item& b) { return a.weight < b.weight; });
    level = std::move(merged);
  }
  const size_t chosen = 2 * leaves.size() - 2;
  for (size_t i = 0; i < chosen && i < level.size(); ++i)
    for (uint8_t v : level[i].symbols) ++lengths[v];
  return lengths;
}

// Canonical codes for the lengths: shorter codes first, equal lengths in
// byte-value order. Package-merge lengths fill the code space exactly, so the
// codes form a complete prefix code.
inline std::vector<uint16_t> canonical_codes(const std::vector<uint8_t>& lengths) {
  std::vector<int> order;
  for (int v = 0; v < 256; ++v)
    if (lengths[v] > 0) order.push_back(v);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return lengths[a] < lengths[b]; });
  std::vector<uint16_t> codes(256, 0);
  uint32_t code = 0;
  int previous_length = 0;
  for (int v : order) {
    code <<= lengths[v] - previous_length;
    previous_length = lengths[v];
    codes[v] = static_cast<uint16_t>(code);
    ++code;
  }
  return codes;
}

inline std::vector<uint64_t> byte_frequencies(const std::string& text) {
  std::vector<uint64_t> frequency(256, 0);
  for (char c : text) ++frequency[static_cast<unsigned char>(c)];
  return frequency;
}

inline uint64_t coded_bits(const std::vector<uint64_t>& frequency,
                           const std::vector<uint8_t>& lengths) {
  uint64_t bits = 0;
  for (int v = 0; v < 256; ++v) bits += frequency[v] * lengths[v];
  return bits;
}

// What kldpack stores in the header's reserved field: zero, the value a
// reader that ignores the field expects.
inline constexpr uint16_t PACK_RESERVED_FIELD = 0;

// The whole compressed file for the lines (each with its LF, the last one
// perhaps without). The pairs are packed only when that makes the coded
// stream smaller. The caller keeps the text within the 32-bit symbol count.
inline std::vector<unsigned char> pack_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line;

  std::string packed = pack_pairs(text);
  std::vector<uint64_t> frequency = byte_frequencies(packed);
  std::vector<uint8_t> lengths = limited_code_lengths(frequency, MAX_PACKED_CODE_LENGTH);
  const std::vector<uint64_t> plain_frequency = byte_frequencies(text);
  const std::vector<uint8_t> plain_lengths =
      limited_code_lengths(plain_frequency, MAX_PACKED_CODE_LENGTH);
  if (coded_bits(plain_frequency, plain_lengths) <= coded_bits(frequency, lengths)) {
    packed = std::move(text);
    lengths = plain_lengths;
  }
  const std::vector<uint16_t> codes = canonical_codes(lengths);

  std::vector<unsigned char> out(COMPRESSED_SIGNATURE, COMPRESSED_SIGNATURE + 4);
  out.push_back(static_cast<unsigned char>(PACK_RESERVED_FIELD & 0xFF));
  out.push_back(static_cast<unsigned char>(PACK_RESERVED_FIELD >> 8));
  const auto count = static_cast<uint32_t>(packed.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(count >> (8 * i)));
  for (int v = 0; v < 256; ++v) {
    out.push_back(static_cast<unsigned char>(codes[v] & 0xFF));
    out.push_back(static_cast<unsigned char>(codes[v] >> 8));
  }
  out.insert(out.end(), lengths.begin(), lengths.end());

  // Codes follow one another from their most significant bit; each byte is
  // filled from bit 7 down, and the last one padded with zero bits.
  uint32_t accumulator = 0;
  int pending = 0;
  for (char c : packed) {
    const auto v = static_cast<unsigned char>(c);
    accumulator = (accumulator << lengths[v]) | codes[v];
    pending += lengths[v];
    while (pending >= 8) {
      pending -= 8;
      out.push_back(static_cast<unsigned char>(accumulator >> pending));
    }
    accumulator &= (1u << pending) - 1;
  }
  if (pending > 0) out.push_back(static_cast<unsigned char>(accumulator << (8 - pending)));
  return out;
}

}  // namespace daybrim
