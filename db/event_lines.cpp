#include "db/event_lines.h"

#include <sys/stat.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Where the compiler can build code for AVX2 beside the baseline, the line
// ends are found with it on processors that have it.
#if defined(__x86_64__) && defined(__GNUC__)
#define DAYBRIM_INDEX_AVX2 1
#include <immintrin.h>
#else
#define DAYBRIM_INDEX_AVX2 0
#endif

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
constexpr int TREE_ENTRIES = 512;
constexpr int16_t ROOT = 1;
constexpr int16_t LAST_NODE = 255;
constexpr int NODES = 256;
constexpr int MAX_CODE_LENGTH = 16;
constexpr unsigned char CTRL_Z = 0x1A;
// Large enough that reading costs a system call per few thousand lines, small
// enough to stay in the second-level cache while its lines are looked at.
constexpr int INPUT_BLOCK_SIZE = 128 * 1024;
// The smallest block worth allocating for a small file.
constexpr int MIN_INPUT_BLOCK_SIZE = 4 * 1024;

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
  uint8_t count;   // symbols completed by the byte, 0 to 8
  uint8_t width;   // characters they give once pairs are unpacked
  uint8_t flags;
  uint8_t unused;
  unsigned char symbols[8];
  // The same symbols with their pairs unpacked (width of them), so that a
  // line is decoded straight into its characters.
  char chars[16];
};
static_assert(sizeof(step) == 32);

}  // namespace

// The steps for the current code tree, filled the first time each (node,
// byte) pair comes up. A new tree starts a new generation, which makes every
// entry stale at once without touching the table: one table serves every
// compressed file a thread reads, one after the other, so a small file costs
// no allocation and no fresh pages (the table comes from calloc, whose large
// blocks are fresh zero pages, and the pages of nodes no file reaches stay
// untouched). The node where decoding stands after each step is kept apart,
// in a small table that stays in the fastest cache: it is the one value the
// next byte's decoding waits for.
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

// The table of the thread's last compressed file, waiting for the next one.
thread_local std::unique_ptr<event_line_reader::step_table,
                             void (*)(event_line_reader::step_table*)>
    spare_steps(nullptr, free_steps);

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

event_line_reader::~event_line_reader() {
  release_steps();
}

// Hands the step table on to the thread's next compressed file.
void event_line_reader::release_steps() {
  if (steps_ && !spare_steps) spare_steps = std::move(steps_);
  steps_.reset();
}

void event_line_reader::record_damage(const char* reason) {
  if (damage_ == nullptr) damage_ = reason;
}

// Forgets where the special bytes of the block stand.
void event_line_reader::reset_plain_scan() {
  next_cr_ = next_ctrl_z_ = next_nul_ = -1;
  clean_end_ = 0;
  line_end_count_ = line_end_next_ = 0;
  indexed_to_ = 0;
}

bool event_line_reader::refill_input() {
  position_ = 0;
  reset_plain_scan();
  writable_block_ = nullptr;
  if (file_) {
    length_ = static_cast<int>(
        std::fread(buffer_.get(), 1, static_cast<size_t>(buffer_size_), file_.get()));
    block_ = buffer_.get();
    writable_block_ = buffer_.get();
  } else {
    // Bytes in memory are read in place, a block's worth at a time.
    const size_t left = memory_.size() - memory_offset_;
    const size_t take = std::min<size_t>(left, static_cast<size_t>(memory_block_));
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
  reset_plain_scan();
  have_ahead_ = false;
  ahead_length_ = 0;
  compressed_ = false;
  plain_ended_ = false;
  damage_ = nullptr;
  *decoder_ = decoder_state{};
  release_steps();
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
  // The reader keeps blocks of its own, so the stream keeps none: each block
  // is one read straight into the buffer. A small file gets a buffer of about
  // its size (one read takes it whole), a large one a block. (A map of the
  // file instead of reads was measured slower: the scan then waits for the
  // file's pages in memory, where a read leaves the block in the cache.)
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  int size = INPUT_BLOCK_SIZE;
  struct stat info {};
  if (fstat(fileno(file_.get()), &info) == 0 && S_ISREG(info.st_mode) &&
      info.st_size < INPUT_BLOCK_SIZE) {
    size = std::max(static_cast<int>(info.st_size) + 1, MIN_INPUT_BLOCK_SIZE);
  }
  if (size != buffer_size_) {
    buffer_ = std::make_unique_for_overwrite<unsigned char[]>(static_cast<size_t>(size));
    buffer_size_ = size;
  }
  start();
  return true;
}

void event_line_reader::open_bytes(std::string_view bytes, int block_size) {
  file_.reset();
  memory_ = bytes;
  memory_offset_ = 0;
  memory_block_ = block_size > 0 ? block_size : INPUT_BLOCK_SIZE;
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
    s.chars[s.width++] = static_cast<char>(symbol & 0x7F);
    if (symbol >= 0x80) s.chars[s.width++] = ' ';
    if (symbol == '\r' || symbol == '\n') s.flags |= STEP_LINE_CONTROL;
    node = ROOT;
  }
  steps_->next[start][byte] = static_cast<uint8_t>(node);
  s.stamp = steps_->generation;
}

// Appends one decoded symbol to the line being built, its pair unpacked;
// false when the line would no longer fit the reader's 127 characters.
bool event_line_reader::append_symbol(char* line, int& width, unsigned char symbol) {
  if (width + (symbol >= 0x80 ? 2 : 1) > MAX_LINE_CHARS) {
    record_damage("damaged compressed data: line longer than 127 characters");
    return false;
  }
  line[width++] = static_cast<char>(symbol & 0x7F);
  if (symbol >= 0x80) line[width++] = ' ';
  return true;
}

// Decodes the next line into line, its pairs unpacked (not NUL-terminated),
// and returns its length, the LF counted; 0 at the end of the stream or when
// the data turned out damaged before a whole line was decoded. line must hold
// DECODE_BUFFER_SIZE bytes: a byte's characters are copied 16 at a time.
int event_line_reader::decode_line(char* line) {
  decoder_state& d = *decoder_;
  int width = 0;

  // Characters carried over from the byte that ended the previous line.
  const int cc = d.carry_length;
  DAYBRIM_ASSERT(cc >= 0);
  for (int i = 0; i < cc; ++i) {
    const unsigned char ch = d.carry[i];
    if (!append_symbol(line, width, ch)) return 0;
    if (ch == '\n') {
      d.carry_length = cc - i - 1;
      std::memmove(d.carry, d.carry + i + 1, static_cast<size_t>(d.carry_length));
      d.carry[d.carry_length] = 0;
      return width;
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
    // still within bounds: take the byte's characters whole. The line buffer
    // has room for all sixteen even near the line's limit.
    if (s.flags == 0 && s.count < symbol_count - decoded && width + s.width <= MAX_LINE_CHARS)
        [[likely]] {
      std::memcpy(line + width, s.chars, sizeof s.chars);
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
          if (!append_symbol(line, width, symbol)) return finish(0);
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
      return finish(line_ended ? width : 0);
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
          return finish(width);
        }
      }
      d.carry[d.carry_length] = 0;
      return finish(width);
    }
  }
  return finish(width);
}

// Decodes one line, its pairs unpacked, into buffer (DECODE_BUFFER_SIZE
// bytes) and NUL-terminates it; returns its length, or 0 at the end of the
// file or on damage.
int event_line_reader::read_compressed_line(char* buffer) {
  if (damage_ != nullptr) return 0;
  const int length = decode_line(buffer);
  buffer[length] = 0;
  return length;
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
  // The step table of this file: the thread's table, a new generation of it,
  // or fresh zero pages for its first file.
  steps_ = std::move(spare_steps);
  if (!steps_) steps_.reset(static_cast<step_table*>(std::calloc(1, sizeof(step_table))));
  if (!steps_) {
    record_damage("not enough memory to decode the compressed file");
    return;
  }
  if (++steps_->generation == 0) {
    // After 2^32 files every stamp could be taken for the new generation.
    std::memset(static_cast<void*>(steps_.get()), 0, sizeof(step_table));
    steps_->generation = 1;
  }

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

// The next line the careful way, copied into buffer: the decoder for a
// compressed file, the byte-by-byte reading for a plain one.
int event_line_reader::read_line(char* buffer) {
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

// Where the first CR, Ctrl-Z or NUL at or after the reading position stands
// in the block (length_ when none does). Each is looked up again only once
// the reading has passed it, so a block costs three memchr passes at most,
// however its lines fall.
int event_line_reader::plain_clean_end() {
  const auto find = [this](int& next, int c) {
    if (next >= position_) return;
    const void* at = std::memchr(block_ + position_, c, static_cast<size_t>(length_ - position_));
    next =
        at != nullptr ? static_cast<int>(static_cast<const unsigned char*>(at) - block_) : length_;
  };
  find(next_cr_, '\r');
  find(next_ctrl_z_, CTRL_Z);
  find(next_nul_, 0);
  clean_end_ = std::min({next_cr_, next_ctrl_z_, next_nul_});
  return clean_end_;
}

namespace {

#if defined(__SSE2__)
// One bit for each LF among the 64 bytes at p, bit 0 for the first byte; and
// into specials, a byte that is not 0 where one of the 64 is a CR, a Ctrl-Z
// or a NUL.
[[gnu::always_inline]] inline uint64_t line_feed_bits(const unsigned char* p, __m128i& specials) {
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i ctrl_z = _mm_set1_epi8(static_cast<char>(CTRL_Z));
  const __m128i nul = _mm_setzero_si128();
  const auto bits16 = [&](int i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    specials = _mm_or_si128(specials, _mm_or_si128(_mm_cmpeq_epi8(bytes, cr),
                                                   _mm_or_si128(_mm_cmpeq_epi8(bytes, ctrl_z),
                                                                _mm_cmpeq_epi8(bytes, nul))));
    return static_cast<uint64_t>(
        static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf))));
  };
  return bits16(0) | bits16(1) << 16 | bits16(2) << 32 | bits16(3) << 48;
}
#endif

// Writes the positions of the LFs marked in bits (bit 0 for the byte at)
// into ends from count on. Two positions are written whatever the count (a
// line of text seldom leaves more than two ends in 64 bytes); one written for
// a bit that is not there is overwritten by the next.
[[gnu::always_inline]] inline void take_line_ends(uint64_t bits, int at, int* ends, int& count) {
  for (int k = 0; k < 2; ++k) {
    ends[count] = at + std::countr_zero(bits | uint64_t{1} << 63);
    count += bits != 0 ? 1 : 0;
    bits &= bits - 1;
  }
  while (bits != 0) {
    ends[count++] = at + std::countr_zero(bits);
    bits &= bits - 1;
  }
}

// Indexes the LFs of [at, to) 64 bytes at a time; returns where it stopped
// (less than 64 bytes before to). any_special is set when a CR, a Ctrl-Z or
// a NUL stands among the bytes indexed.
#if defined(__SSE2__)
int index_chunks_sse2(const unsigned char* block, int at, int to, int* ends, int& count,
                      bool& any_special) {
  __m128i specials = _mm_setzero_si128();
  for (; at + 64 <= to; at += 64) {
    take_line_ends(line_feed_bits(block + at, specials), at, ends, count);
  }
  any_special = _mm_movemask_epi8(_mm_cmpeq_epi8(specials, _mm_setzero_si128())) != 0xFFFF;
  return at;
}
#endif

#if DAYBRIM_INDEX_AVX2
// The same, 32 bytes to an instruction, for processors that have AVX2.
[[gnu::target("avx2")]] int index_chunks_avx2(const unsigned char* block, int at, int to, int* ends,
                                              int& count, bool& any_special) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i ctrl_z = _mm256_set1_epi8(static_cast<char>(CTRL_Z));
  const __m256i nul = _mm256_setzero_si256();
  __m256i specials = _mm256_setzero_si256();
  for (; at + 64 <= to; at += 64) {
    const unsigned char* p = block + at;
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const __m256i low_special = _mm256_or_si256(
        _mm256_cmpeq_epi8(low, cr),
        _mm256_or_si256(_mm256_cmpeq_epi8(low, ctrl_z), _mm256_cmpeq_epi8(low, nul)));
    const __m256i high_special = _mm256_or_si256(
        _mm256_cmpeq_epi8(high, cr),
        _mm256_or_si256(_mm256_cmpeq_epi8(high, ctrl_z), _mm256_cmpeq_epi8(high, nul)));
    specials = _mm256_or_si256(specials, _mm256_or_si256(low_special, high_special));
    const auto low_bits = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, lf)));
    const auto high_bits = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, lf)));
    take_line_ends(low_bits | uint64_t{high_bits} << 32, at, ends, count);
  }
  any_special = !_mm256_testz_si256(specials, specials);
  return at;
}

bool have_avx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have;
}
#endif

}  // namespace

// Finds the LFs of the next span of the block. Looking for each line's end
// on its own would chain every line to the search before it, and the search
// stops after a number of bytes that varies from line to line, a branch the
// processor cannot foresee; the span's line ends are found together instead,
// 64 bytes at a time, with no branch that depends on where they stand.
void event_line_reader::index_line_ends() {
  const int from = std::max(indexed_to_, position_);
  const int to = std::min(from + INDEX_SPAN, length_);
  int count = 0;
  int at = from;
  // The CRs, Ctrl-Zs and NULs are looked for in the same pass: a span
  // without any, after a clean stretch from the reading position, extends
  // that stretch, and the search for where each of them stands (memchr, in
  // plain_clean_end) is left for the blocks that hold one.
  bool any_special = false;
#if DAYBRIM_INDEX_AVX2
  at = have_avx2() ? index_chunks_avx2(block_, at, to, line_ends_, count, any_special)
                   : index_chunks_sse2(block_, at, to, line_ends_, count, any_special);
#elif defined(__SSE2__)
  at = index_chunks_sse2(block_, at, to, line_ends_, count, any_special);
#else
  any_special = true;
#endif
  for (int i = at; i < to && !any_special; ++i) {
    any_special = block_[i] == '\r' || block_[i] == CTRL_Z || block_[i] == 0;
  }
  while (at < to) {
    const void* lf = std::memchr(block_ + at, '\n', static_cast<size_t>(to - at));
    if (lf == nullptr) break;
    at = static_cast<int>(static_cast<const unsigned char*>(lf) - block_);
    line_ends_[count++] = at++;
  }
  if (!any_special && (position_ >= from || clean_end_ >= from)) {
    clean_end_ = std::max(clean_end_, to);
  }
  indexed_to_ = to;
  line_end_count_ = count;
  line_end_next_ = 0;
}

// The first LF of the block at or after the reading position, -1 when the
// block has none.
int event_line_reader::next_line_end() {
  for (;;) {
    while (line_end_next_ < line_end_count_) {
      const int at = line_ends_[line_end_next_];
      if (at >= position_) return at;
      ++line_end_next_;
    }
    if (indexed_to_ >= length_) return -1;
    index_line_ends();
  }
}

// Everything next_line_view does not do itself: the first line of a span of
// the block, a line with a special byte or a CR LF end, a line running over
// the block's end, and compressed files.
bool event_line_reader::next_line_view_slowly(std::string_view& line) {
  if (have_ahead_) {
    have_ahead_ = false;
    line = std::string_view(ahead_, static_cast<size_t>(ahead_length_));
    return ahead_length_ != 0;
  }
  if (!compressed_ && !plain_ended_ && position_ < length_) {
    // A line that ends in the block with nothing to drop or stop at in it is
    // handed out in place. The LF of a line that fits stands within its first
    // 128 bytes (127 characters and, at most, the CR of a CR LF).
    const unsigned char* const start = block_ + position_;
    const int lf_at = next_line_end();
    if (lf_at >= 0 && lf_at - position_ < LINE_BUFFER_SIZE) {
      const int length = lf_at + 1 - position_;
      if (lf_at < clean_end_ || lf_at < plain_clean_end()) {
        if (length <= MAX_LINE_CHARS) {
          line =
              std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(length));
          position_ = lf_at + 1;
          ++line_end_next_;
          return true;
        }
      } else if (next_cr_ == lf_at - 1 && next_ctrl_z_ > lf_at && next_nul_ > lf_at &&
                 writable_block_ != nullptr && length - 1 <= MAX_LINE_CHARS) {
        // A CR LF line end, the CR its only byte to drop: the file's own
        // block is ours to change, so the CR becomes the line's LF.
        writable_block_[lf_at - 1] = '\n';
        line =
            std::string_view(reinterpret_cast<const char*>(start), static_cast<size_t>(length - 1));
        position_ = lf_at + 1;
        ++line_end_next_;
        return true;
      }
    }
  }
  const int length = read_line(line_);
  line = std::string_view(line_, static_cast<size_t>(length));
  return length != 0;
}

bool event_line_reader::at_end() {
  if (!have_ahead_) {
    ahead_length_ = read_line(ahead_);
    have_ahead_ = true;
  }
  return ahead_length_ == 0;
}

int event_line_reader::next_line(char* buffer) {
  std::string_view line;
  if (!next_line_view(line)) {
    buffer[0] = 0;
    return 0;
  }
  std::memcpy(buffer, line.data(), line.size());
  buffer[line.size()] = 0;
  return static_cast<int>(line.size());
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
