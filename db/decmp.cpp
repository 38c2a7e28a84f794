#include "db/decmp.h"

#include <algorithm>
#include <bit>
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
constexpr int NODES = 256;
constexpr int MAX_CODE_LENGTH = 16;
constexpr unsigned char CTRL_Z = 0x1A;
constexpr int INPUT_BLOCK_SIZE = 64 * 1024;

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

  bool plain_ended = false;  // a Ctrl-Z ended the plain file
  const char* damage = nullptr;
};

// Bytes of the open file read ahead in blocks, shared by the plain reading
// and the bit stream, so that neither makes a library call per byte. The
// block's contents need no clearing: only position and length say what in
// it is valid.
struct input_block {
  unsigned char bytes[INPUT_BLOCK_SIZE];
  int position = 0;
  int length = 0;
  std::FILE* file = nullptr;
};

// What one input byte does when decoding stands at a given node: the symbols
// its eight bits complete, in order, and whether the bits then run into
// damage. Walking the tree one bit per step costs a branch per bit; a step
// replaces the eight of them with one lookup.
enum step_flags : uint8_t {
  STEP_LINE_CONTROL = 1,  // a CR or an LF among the symbols
  STEP_NOWHERE = 2,       // after the symbols, the bits reach a branch no code uses
  STEP_NUL = 4,           // after the symbols, the bits decode byte value 0 or 0x80
};

struct step {
  uint32_t stamp;  // the table generation the entry was filled for
  unsigned char symbols[8];
  uint8_t count;  // symbols completed by the byte, 0 to 8
  uint8_t width;  // characters they give once pairs are unpacked
  uint8_t flags;
  uint8_t unused;
};
static_assert(sizeof(step) == 16);

// The steps for the current code tree, filled the first time each (node,
// byte) pair comes up. A new tree starts a new generation, which makes every
// entry stale at once without touching the table; the pages of nodes a file
// never reaches stay untouched. The node where decoding stands after each
// step is kept apart, in a table a quarter of the size that stays in the
// fastest cache: it is the one value the next byte's decoding waits for.
struct step_table {
  step entries[NODES][256];
  uint8_t next[NODES][256];  // node after the byte, when it completed no damage
  uint32_t generation = 1;   // entries start at stamp 0: never valid
};

decoder_state state;
input_block input;
step_table steps;

void record_damage(const char* reason) {
  if (state.damage == nullptr) state.damage = reason;
}

void invalidate_steps() {
  if (++steps.generation == 0) {
    // After four billion trees the stamps would repeat: clear them instead.
    std::memset(steps.entries, 0, sizeof steps.entries);
    steps.generation = 1;
  }
}

// Makes the block belong to infile, dropping what was read from another file.
void use_input(std::FILE* infile) {
  if (input.file != infile) {
    input.file = infile;
    input.position = 0;
    input.length = 0;
  }
}

// Reads the next block of the file; false at its end.
bool refill_input() {
  input.position = 0;
  input.length = static_cast<int>(std::fread(input.bytes, 1, sizeof input.bytes, input.file));
  return input.length > 0;
}

// Fills the step for byte at node start by walking the tree bit by bit.
// Kept out of line: inlined into the decoding loop, it takes registers that
// the loop's hot variables need.
[[gnu::noinline]] void fill_step(int start, unsigned byte) {
  const decoder_state& d = state;
  step& s = steps.entries[start][byte];
  s = step{};
  int node = start;
  for (int bit = 7; bit >= 0; --bit) {
    const int branch = 2 * node + static_cast<int>((byte >> bit) & 1);
    const int16_t entry = d.tree[branch];
    if (entry > 0) {
      node = entry;
      continue;
    }
    const auto symbol = static_cast<unsigned char>(-entry);
    if (symbol == 0 || symbol == 0x80) {
      // Byte value 0 (or 0x80, a packed NUL) would cut the line short at its
      // NUL; an unused branch means the bits match no code at all.
      s.flags |= entry == 0 && !d.is_leaf[branch] ? STEP_NOWHERE : STEP_NUL;
      break;
    }
    s.symbols[s.count++] = symbol;
    s.width = static_cast<uint8_t>(s.width + (symbol >= 0x80 ? 2 : 1));
    if (symbol == '\r' || symbol == '\n') s.flags |= STEP_LINE_CONTROL;
    node = ROOT;
  }
  steps.next[start][byte] = static_cast<uint8_t>(node);
  s.stamp = steps.generation;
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
// data turned out damaged before a whole line was decoded. line must hold
// WORK_BUFFER_SIZE bytes.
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

  // The walk keeps its state in locals: stores into the line may alias the
  // module state, which would force a reload at every byte.
  use_input(infile);
  const uint32_t symbol_count = d.symbol_count;
  const uint32_t generation = steps.generation;
  const step(*const table)[256] = steps.entries;
  const uint8_t(*const next)[256] = steps.next;
  uint32_t decoded = d.decoded;
  int node = d.position;
  const unsigned char* in = input.bytes + input.position;
  const unsigned char* in_end = input.bytes + input.length;
  auto finish = [&](int result) {
    d.position = static_cast<int16_t>(node);
    d.decoded = decoded;
    input.position = static_cast<int>(in - input.bytes);
    return result;
  };

  while (decoded < symbol_count) {
    if (in == in_end) {
      if (!refill_input()) {
        // The stream is shorter than its symbol count says: end it here.
        record_damage("damaged compressed data: stream ends before its symbol count");
        in = in_end = input.bytes;
        return finish(0);
      }
      in = input.bytes;
      in_end = in + input.length;
    }
    const unsigned byte = *in++;
    const step& s = table[node][byte];
    if (s.stamp != generation) fill_step(node, byte);

    // Ordinary characters inside the line, the count not reached, the line
    // still within bounds: take the byte's symbols whole. The line buffer
    // has room for all eight even near the line's limit.
    if (s.flags == 0 && s.count < symbol_count - decoded && width + s.width <= MAX_LINE_CHARS)
        [[likely]] {
      std::memcpy(line + length, s.symbols, sizeof s.symbols);
      length += s.count;
      width += s.width;
      decoded += s.count;
      node = next[node][byte];
      continue;
    }

    // Otherwise one symbol at a time: CR dropped, the line ended by its LF
    // with the byte's later symbols carried over, the count reached
    // mid-byte, the line's limit, damage after the symbols.
    bool line_ended = false;
    bool count_reached = false;
    for (int i = 0; i < s.count; ++i) {
      const unsigned char symbol = s.symbols[i];
      if (symbol != '\r') {
        if (!line_ended) {
          if (!append_symbol(line, length, width, symbol)) return finish(0);
          line_ended = symbol == '\n';
        } else {
          d.carry[d.carry_length++] = symbol;
        }
      }
      if (++decoded == symbol_count) {
        count_reached = true;  // the rest of this byte is padding
        break;
      }
    }
    if (count_reached) {
      node = ROOT;
    } else if ((s.flags & (STEP_NOWHERE | STEP_NUL)) != 0) {
      record_damage((s.flags & STEP_NOWHERE) != 0
                        ? "damaged compressed data: bit path leads nowhere"
                        : "damaged compressed data: NUL character in a line");
      return finish(line_ended ? length : 0);
    } else {
      node = next[node][byte];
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

// Marks (bit 7 set) the bytes of w below 0x1B, which LF, CR and Ctrl-Z all
// are; nearly every byte of a text line is above. The subtraction's borrow
// can mark a byte wrongly only above (more significant than) a byte truly
// marked, so the lowest mark is exact: on a little-endian machine, the first
// such byte in the file. Any mark is checked byte by byte anyway.
uint64_t control_bytes(uint64_t w) {
  constexpr uint64_t ONES = 0x0101010101010101;
  constexpr uint64_t HIGHS = 0x8080808080808080;
  return (w - ONES * 0x1B) & ~w & HIGHS;
}

// Reads a line of a plain file the way text-mode reading gives it: every CR
// dropped, the first Ctrl-Z ends the file, at most 127 characters at a time.
int read_plain_line(char* buffer, std::FILE* infile) {
  use_input(infile);
  int n = 0;
  bool line_ended = false;
  while (!line_ended && !state.plain_ended && n < MAX_LINE_CHARS) {
    if (input.position == input.length && !refill_input()) break;
    // The line takes at most as many bytes as it has room for; a dropped CR
    // leaves room for one more, which the next round takes.
    const unsigned char* p = input.bytes + input.position;
    const unsigned char* const stop =
        p + std::min(input.length - input.position, MAX_LINE_CHARS - n);
    while (p < stop) {
      // Eight bytes at a time up to the first control character. While eight
      // bytes are left before stop, the line has room for eight more.
      if (stop - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const uint64_t marks = control_bytes(word);
        std::memcpy(buffer + n, p, sizeof word);
        int plain = 8;
        if (marks != 0) {
          plain = std::endian::native == std::endian::little ? std::countr_zero(marks) / 8 : 0;
        }
        n += plain;
        p += plain;
        if (plain == 8) continue;
      }
      const unsigned char c = *p++;
      if (c == CTRL_Z) {
        state.plain_ended = true;
        break;
      }
      if (c == '\r') continue;
      buffer[n++] = static_cast<char>(c);
      if (c == '\n') {
        line_ended = true;
        break;
      }
    }
    input.position = static_cast<int>(p - input.bytes);
  }
  buffer[n] = 0;
  return n;
}

}  // namespace

void reset_decoder() {
  state = decoder_state{};
  input.position = 0;
  input.length = 0;
  input.file = nullptr;
  invalidate_steps();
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
  invalidate_steps();  // steps of an earlier tree no longer hold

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
  // Pairs and single characters mix at random in text, so the test for the
  // high bit would be mispredicted often: every byte writes its character
  // and a blank, and the blank is kept (n advances over it) only for a pair.
  // The blank written after a single character is overwritten by what
  // follows, the last one by the NUL; both stay within twice the packed
  // length.
  int n = 0;
  for (; *packed != 0; ++packed) {
    const unsigned b = *packed;
    out[n] = static_cast<char>(b & 0x7F);
    out[n + 1] = ' ';
    n += 1 + static_cast<int>(b >> 7);
  }
  out[n] = 0;
  return n;
}

int16_t code_tree_entry(int index) {
  return index >= 0 && index < TREE_ENTRIES ? state.tree[index] : 0;
}

}  // namespace daybrim
