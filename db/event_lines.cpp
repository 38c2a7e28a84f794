#include "db/event_lines.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/check.h"

namespace daybrim {

namespace {

constexpr const char* module_name = "event_lines";

constexpr int MAX_LINE_CHARS = LINE_BUFFER_SIZE - 1;  // 127, the LF included
constexpr int WORK_BUFFER_SIZE = 256;                 // one packed line and its NUL
constexpr int TREE_ENTRIES = 512;
constexpr int16_t ROOT = 1;
constexpr int16_t LAST_NODE = 255;
constexpr int NODES = 256;
constexpr int MAX_CODE_LENGTH = 16;
constexpr unsigned char CTRL_Z = 0x1A;
constexpr int INPUT_BLOCK_SIZE = 64 * 1024;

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

}  // namespace

// The steps for the current code tree, filled the first time each (node,
// byte) pair comes up. A new tree starts a new generation, which makes every
// entry stale at once without touching the table; the pages of nodes a file
// never reaches stay untouched (the table comes from calloc, whose large
// blocks are fresh zero pages). The node where decoding stands after each
// step is kept apart, in a table a quarter of the size that stays in the
// fastest cache: it is the one value the next byte's decoding waits for.
struct event_line_reader::step_table {
  step entries[NODES][256];
  uint8_t next[NODES][256];  // node after the byte, when it completed no damage
  uint32_t generation = 1;   // entries start at stamp 0: never valid
};

struct event_line_reader::decoder_state {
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
};


namespace {
void free_steps(event_line_reader::step_table* table) {
  std::free(table);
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
}  // namespace

event_line_reader::event_line_reader()
    : decoder_(std::make_unique<decoder_state>()), steps_(nullptr, free_steps) {}

event_line_reader::~event_line_reader() = default;

void event_line_reader::record_damage(const char* reason) {
  if (damage_ == nullptr) damage_ = reason;
}

bool event_line_reader::refill_input() {
  position_ = 0;
  if (file_) {
    length_ = static_cast<int>(std::fread(buffer_.get(), 1, INPUT_BLOCK_SIZE, file_.get()));
    block_ = buffer_.get();
  } else {
    // Bytes in memory are read in place, a block's worth at a time.
    const size_t left = memory_.size() - memory_offset_;
    const size_t take = std::min<size_t>(left, INPUT_BLOCK_SIZE);
    block_ = reinterpret_cast<const unsigned char*>(memory_.data()) + memory_offset_;
    memory_offset_ += take;
    length_ = static_cast<int>(take);
  }
  return length_ > 0;
}

bool event_line_reader::read_exact(unsigned char* out, size_t n) {
  size_t got = 0;
  while (got < n) {
    if (position_ == length_ && !refill_input()) return false;
    const size_t take = std::min<size_t>(n - got, static_cast<size_t>(length_ - position_));
    std::memcpy(out + got, block_ + position_, take);
    position_ += static_cast<int>(take);
    got += take;
  }
  return true;
}

// Reads the signature: a compressed file goes on with its header, a plain
// one (or one shorter than a signature) is read from its first byte. Nothing
// of a file read before by the same reader stays.
void event_line_reader::start() {
  position_ = length_ = 0;
  compressed_ = false;
  plain_ended_ = false;
  damage_ = nullptr;
  *decoder_ = decoder_state{};
  steps_.reset();
  if (!refill_input()) return;
  compressed_ = length_ >= 4 && std::memcmp(block_, COMPRESSED_SIGNATURE, 4) == 0;
  if (compressed_) {
    position_ = 4;
    read_compressed_header();
  }
}

bool event_line_reader::open(const char* path) {
  DAYBRIM_ASSERT(path != NULL);
  memory_ = {};
  memory_offset_ = 0;
  file_.reset(std::fopen(path, "rb"));
  if (!file_) return false;
  buffer_ = std::make_unique<unsigned char[]>(INPUT_BLOCK_SIZE);
  start();
  return true;
}

void event_line_reader::open_bytes(std::string_view bytes) {
  file_.reset();
  memory_ = bytes;
  memory_offset_ = 0;
  start();
}

// Fills the step for byte at node start by walking the tree bit by bit.
// Kept out of line: inlined into the decoding loop, it takes registers that
// the loop's hot variables need.
[[gnu::noinline]] void event_line_reader::fill_step(int start, unsigned byte) {
  const decoder_state& d = *decoder_;
  step& s = steps_->entries[start][byte];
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
  steps_->next[start][byte] = static_cast<uint8_t>(node);
  s.stamp = steps_->generation;
}

// Appends one decoded character to the line being built; false when the line
// would no longer fit the reader's 127 characters once its pairs are unpacked.
// The packed length never exceeds the unpacked one, so this also keeps the
// packed line within the 256-byte work buffer.
bool event_line_reader::append_symbol(unsigned char* line, int& length, int& width,
                                      unsigned char symbol) {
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
int event_line_reader::decode_line(unsigned char* line) {
  decoder_state& d = *decoder_;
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
  // reader's state, which would force a reload at every byte.
  const uint32_t symbol_count = d.symbol_count;
  const uint32_t generation = steps_->generation;
  const step(*const table)[256] = steps_->entries;
  const uint8_t(*const next)[256] = steps_->next;
  uint32_t decoded = d.decoded;
  int node = d.position;
  const unsigned char* in = block_ + position_;
  const unsigned char* in_end = block_ + length_;
  auto finish = [&](int result) {
    d.position = static_cast<int16_t>(node);
    d.decoded = decoded;
    position_ = static_cast<int>(in - block_);
    return result;
  };
  const auto stream_short = [&] {
    // The stream is shorter than its symbol count says: end it here.
    record_damage("damaged compressed data: stream ends before its symbol count");
    position_ = length_ = 0;
    in = in_end = block_;
    return finish(0);
  };

  while (decoded < symbol_count) {
    if (in == in_end) {
      if (!refill_input()) return stream_short();
      in = block_;
      in_end = in + length_;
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
      // A line that ends in the last byte of the stream while the count
      // asks for more: the count is wrong, and what the byte's bits give
      // after the LF is the zero padding of the stream, not text. Deliver
      // the line and end the stream after it. When the count was reached
      // in this byte, what follows the LF is the text's last line.
      if (in == in_end && d.carry_length > 0 && decoded < symbol_count) {
        if (refill_input()) {
          in = block_;
          in_end = in + length_;
        } else {
          d.carry_length = 0;
          d.carry[0] = 0;
          record_damage("damaged compressed data: stream ends before its symbol count");
          decoded = symbol_count;
          position_ = length_ = 0;
          in = in_end = block_;
          return finish(length);
        }
      }
      d.carry[d.carry_length] = 0;
      return finish(length);
    }
  }
  return finish(length);
}

// Decodes and unpacks one line into the caller's buffer; returns the
// unpacked length, or 0 at the end of the file or on damage.
int event_line_reader::read_compressed_line(char* buffer) {
  if (damage_ != nullptr) return 0;
  unsigned char work[WORK_BUFFER_SIZE];
  const int len = decode_line(work);
  if (len == 0) return 0;
  work[len] = 0;
  const int len1 = expand_pairs(work, buffer);
  DAYBRIM_ASSERT(len1 >= len);
  return len1;
}

int event_line_reader::read_plain_line(char* buffer) {
  int n = 0;
  bool line_ended = false;
  while (!line_ended && !plain_ended_ && n < MAX_LINE_CHARS) {
    if (position_ == length_ && !refill_input()) break;
    // The line takes at most as many bytes as it has room for; a dropped CR
    // leaves room for one more, which the next round takes.
    const unsigned char* p = block_ + position_;
    const unsigned char* const stop = p + std::min(length_ - position_, MAX_LINE_CHARS - n);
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
        plain_ended_ = true;
        break;
      }
      if (c == '\r') continue;
      buffer[n++] = static_cast<char>(c);
      if (c == '\n') {
        line_ended = true;
        break;
      }
    }
    position_ = static_cast<int>(p - block_);
  }
  buffer[n] = 0;
  return n;
}

bool event_line_reader::read_compressed_header() {
  // Reserved field (2), symbol count (4), code table (512), length table (256).
  unsigned char raw[2 + 4 + 512 + 256];
  if (!read_exact(raw, sizeof raw)) {
    record_damage("damaged compressed data: header is cut short");
    return false;
  }
  decoder_state& d = *decoder_;
  const unsigned char* count = raw + 2;
  d.symbol_count = static_cast<uint32_t>(count[0]) | static_cast<uint32_t>(count[1]) << 8 |
                   static_cast<uint32_t>(count[2]) << 16 | static_cast<uint32_t>(count[3]) << 24;
  const unsigned char* codes = raw + 6;
  const unsigned char* lengths = raw + 6 + 512;
  for (int v = 0; v < 256; ++v) {
    d.code_table[v] = static_cast<uint16_t>(codes[2 * v] | codes[2 * v + 1] << 8);
    d.length_table[v] = lengths[v];
  }
  build_code_tree();
  return damage_ == nullptr;
}

void event_line_reader::build_code_tree() {
  decoder_state& d = *decoder_;
  std::memset(d.tree, 0, sizeof d.tree);
  std::memset(d.is_leaf, 0, sizeof d.is_leaf);
  d.position = ROOT;
  // The step table of this file: fresh zero pages, filled as bytes come up.
  steps_.reset(static_cast<step_table*>(std::calloc(1, sizeof(step_table))));
  if (!steps_) {
    record_damage("not enough memory to decode the compressed file");
    return;
  }
  steps_->generation = 1;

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

int event_line_reader::next_line(char* buffer) {
  if (compressed_) {
    const int length = read_compressed_line(buffer);
    if (length == 0) buffer[0] = 0;
    return length;
  }
  if (!file_ && memory_.data() == nullptr) {
    buffer[0] = 0;
    return 0;  // nothing opened
  }
  return read_plain_line(buffer);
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

int16_t event_line_reader::code_tree_entry(int index) const {
  return index >= 0 && index < TREE_ENTRIES ? decoder_->tree[index] : 0;
}

}  // namespace daybrim
