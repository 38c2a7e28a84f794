#include "db/decmp.h"

#include <cstddef>
#include <cstring>

#include "platform/check.h"

namespace daybrim {

namespace {

constexpr const char* module_name = "decmp";

constexpr int MAX_LINE_CHARS = LINE_BUFFER_SIZE - 1;  // 127, the LF included
constexpr int WORK_BUFFER_SIZE = 256;                 // one packed line and its NUL
constexpr int TREE_ENTRIES = 512;
constexpr int16_t ROOT = 1;
constexpr int16_t LAST_NODE = 255;
constexpr int MAX_CODE_LENGTH = 16;
constexpr int CTRL_Z = 0x1A;

struct decoder_state {
  unsigned char signature[4] = {};
  bool compressed = false;

  uint32_t symbol_count = 0;
  uint16_t code_table[256] = {};
  uint8_t length_table[256] = {};

  // Two branch entries per node. An entry of 0 is both the leaf of byte value
  // 0 and a branch no code uses; is_leaf tells them apart, so that damaged
  // data is recognised instead of decoded as NUL.
  int16_t tree[TREE_ENTRIES] = {};
  bool is_leaf[TREE_ENTRIES] = {};

  int16_t position = ROOT;
  uint32_t decoded = 0;

  // Symbols decoded after a line's LF from the rest of the same input byte;
  // at most 7, since every code takes at least one bit.
  unsigned char carry[16] = {};
  int carry_length = 0;

  // Bytes of the bit stream read ahead from the file, so that the decoder
  // takes one byte at a time without a library call for each.
  unsigned char input[4096] = {};
  int input_position = 0;
  int input_length = 0;
  std::FILE* input_file = nullptr;

  bool plain_ended = false;  // a Ctrl-Z ended the plain file
  const char* damage = nullptr;
};

decoder_state state;

void record_damage(const char* reason) {
  if (state.damage == nullptr) state.damage = reason;
}

// The next byte of the bit stream, or EOF.
int next_stream_byte(std::FILE* infile) {
  decoder_state& d = state;
  if (d.input_position == d.input_length || d.input_file != infile) {
    d.input_file = infile;
    d.input_position = 0;
    d.input_length = static_cast<int>(std::fread(d.input, 1, sizeof d.input, infile));
    if (d.input_length == 0) return EOF;
  }
  return d.input[d.input_position++];
}

// Appends one decoded character to the line being built; false when the line
// would no longer fit the reader's 127 characters once its pairs are unpacked.
// The packed length never exceeds the unpacked one, so this also keeps the
// packed line within the 256-byte work buffer.
bool append_symbol(unsigned char* line, int& length, int& width, unsigned char symbol) {
  width += symbol >= 0x80 ? 2 : 1;
  if (width > MAX_LINE_CHARS) {
    record_damage("damaged compressed data: line longer than 127 characters");
    return false;
  }
  line[length++] = symbol;
  return true;
}

// Decodes the next line into line (packed bytes, not NUL-terminated) and
// returns its length, the LF counted; 0 at the end of the stream or when the
// data turned out damaged before a whole line was decoded.
int decode_line(std::FILE* infile, unsigned char* line) {
  decoder_state& d = state;
  int length = 0;
  int width = 0;

  // Characters carried over from the byte that ended the previous line.
  const int cc = d.carry_length;
  DAYBRIM_ASSERT(cc >= 0);
  for (int i = 0; i < cc; ++i) {
    const unsigned char ch = d.carry[i];
    if (!append_symbol(line, length, width, ch)) return 0;
    if (ch == '\n') {
      d.carry_length = cc - i - 1;
      std::memmove(d.carry, d.carry + i + 1, static_cast<size_t>(d.carry_length));
      d.carry[d.carry_length] = 0;
      return length;
    }
  }
  d.carry_length = 0;
  d.carry[0] = 0;

  // The walk keeps its position and count in locals: stores into the line
  // may alias the module state, which would force a reload at every bit.
  const int16_t* const tree = d.tree;
  const uint32_t symbol_count = d.symbol_count;
  const int16_t* node = tree + 2 * d.position;  // the two branches of the current node
  uint32_t decoded = d.decoded;
  auto finish = [&](int result) {
    d.position = static_cast<int16_t>((node - tree) / 2);
    d.decoded = decoded;
    return result;
  };

  bool line_ended = false;
  while (decoded < symbol_count) {
    const int byte = next_stream_byte(infile);
    if (byte == EOF) {
      // The stream is shorter than its symbol count says: end it here.
      record_damage("damaged compressed data: stream ends before its symbol count");
      return finish(line_ended ? length : 0);
    }
    uint32_t bits = static_cast<uint32_t>(byte) << 24;  // the next bit on top
    for (int left = 8; left > 0; --left, bits <<= 1) {
      const int16_t* const branch = node + (bits >> 31);
      const std::ptrdiff_t entry = *branch;
      if (entry > 0) [[likely]] {
        node = tree + 2 * entry;
        continue;
      }
      const auto symbol = static_cast<unsigned char>(-entry);
      if (symbol > '\r' && symbol != 0x80 && !line_ended) [[likely]] {
        // An ordinary character inside the line.
        if (!append_symbol(line, length, width, symbol)) return finish(0);
      } else if (symbol == 0 || symbol == 0x80) {
        // Byte value 0 (or 0x80, a packed NUL) would cut the line short at
        // its NUL; an unused branch means the bits match no code at all.
        record_damage(entry == 0 && !d.is_leaf[branch - tree]
                          ? "damaged compressed data: bit path leads nowhere"
                          : "damaged compressed data: NUL character in a line");
        return finish(line_ended ? length : 0);
      } else if (symbol != '\r') {
        if (!line_ended) {
          if (!append_symbol(line, length, width, symbol)) return finish(0);
          line_ended = symbol == '\n';
        } else {
          d.carry[d.carry_length++] = symbol;
        }
      }
      node = tree + 2 * ROOT;
      if (++decoded == symbol_count) break;  // the rest of this byte is padding
    }
    if (line_ended) {
      d.carry[d.carry_length] = 0;
      return finish(length);
    }
  }
  return finish(length);
}

// Decodes and unpacks one line into the caller's buffer; returns the
// unpacked length, or 0 at the end of the file or on damage.
int read_compressed_line(char* buffer, std::FILE* infile) {
  if (state.damage != nullptr) return 0;
  unsigned char work[WORK_BUFFER_SIZE];
  const int len = decode_line(infile, work);
  if (len == 0) return 0;
  work[len] = 0;
  const int len1 = expand_pairs(work, buffer);
  DAYBRIM_ASSERT(len1 >= len);
  return len1;
}

// Reads a line of a plain file the way text-mode reading gives it: every CR
// dropped, the first Ctrl-Z ends the file, at most 127 characters at a time.
int read_plain_line(char* buffer, std::FILE* infile) {
  int n = 0;
  while (!state.plain_ended && n < MAX_LINE_CHARS) {
    const int c = std::getc(infile);
    if (c == EOF) break;
    if (c == CTRL_Z) {
      state.plain_ended = true;
      break;
    }
    if (c == '\r') continue;
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[n] = 0;
  return n;
}

}  // namespace

void reset_decoder() {
  state = decoder_state{};
}

void set_file_signature(const unsigned char signature[4]) {
  std::memcpy(state.signature, signature, 4);
  state.compressed = std::memcmp(state.signature, COMPRESSED_SIGNATURE, 4) == 0;
}

bool file_is_compressed() {
  return state.compressed;
}

bool read_compressed_header(std::FILE* infile) {
  // Reserved field (2), symbol count (4), code table (512), length table (256).
  unsigned char raw[2 + 4 + 512 + 256];
  if (std::fread(raw, 1, sizeof raw, infile) != sizeof raw) {
    record_damage("damaged compressed data: header is cut short");
    return false;
  }
  const unsigned char* count = raw + 2;
  state.symbol_count = static_cast<uint32_t>(count[0]) | static_cast<uint32_t>(count[1]) << 8 |
                       static_cast<uint32_t>(count[2]) << 16 |
                       static_cast<uint32_t>(count[3]) << 24;
  const unsigned char* codes = raw + 6;
  const unsigned char* lengths = raw + 6 + 512;
  for (int v = 0; v < 256; ++v) {
    state.code_table[v] = static_cast<uint16_t>(codes[2 * v] | codes[2 * v + 1] << 8);
    state.length_table[v] = lengths[v];
  }
  build_code_tree();
  return state.damage == nullptr;
}

void build_code_tree() {
  decoder_state& d = state;
  std::memset(d.tree, 0, sizeof d.tree);
  std::memset(d.is_leaf, 0, sizeof d.is_leaf);
  d.position = ROOT;

  d.tree[1] = ROOT;  // node 0's second branch leads to the root
  int16_t last_node = ROOT;
  for (int v = 0; v < 256; ++v) {
    const int length = d.length_table[v];
    if (length == 0) continue;
    if (length > MAX_CODE_LENGTH) {
      record_damage("damaged compressed data: code longer than 16 bits");
      return;
    }
    const uint16_t code = d.code_table[v];
    int16_t node = ROOT;
    for (int k = length - 1; k >= 1; --k) {
      const int branch = 2 * node + ((code >> k) & 1);
      if (d.is_leaf[branch]) {
        record_damage("damaged compressed data: code table is no prefix code");
        return;
      }
      if (d.tree[branch] == 0) {
        if (last_node == LAST_NODE) {
          record_damage("damaged compressed data: code tree needs more than 255 nodes");
          return;
        }
        d.tree[branch] = ++last_node;
      }
      node = d.tree[branch];
    }
    const int branch = 2 * node + (code & 1);
    if (d.is_leaf[branch] || d.tree[branch] > 0) {
      // Two equal codes, or a code that is the beginning of a longer one.
      record_damage("damaged compressed data: code table is no prefix code");
      return;
    }
    d.tree[branch] = static_cast<int16_t>(-v);
    d.is_leaf[branch] = true;
  }
}

int read_event_line(char* buffer, std::FILE* infile) {
  if (state.compressed) {
    const int length = read_compressed_line(buffer, infile);
    if (length == 0) buffer[0] = 0;
    return length;
  }
  return read_plain_line(buffer, infile);
}

const char* decoder_damage() {
  return state.damage;
}

int expand_pairs(const unsigned char* packed, char* out) {
  int n = 0;
  for (; *packed != 0; ++packed) {
    if (*packed >= 0x80) {
      out[n++] = static_cast<char>(*packed - 0x80);
      out[n++] = ' ';
    } else {
      out[n++] = static_cast<char>(*packed);
    }
  }
  out[n] = 0;
  return n;
}

int16_t code_tree_entry(int index) {
  return index >= 0 && index < TREE_ENTRIES ? state.tree[index] : 0;
}

}  // namespace daybrim
