#pragma once
// The lines of an event file, plain or compressed. A compressed file packs
// pairs (a character followed by a blank stored as one byte with the high
// bit set) under a prefix code whose table travels in the file's header; the
// reader gives exactly the lines that the plain file would give. One reader
// object owns the open file (or the bytes it reads), the read-ahead block and
// the decoding state of one file.
//
// A plain file is read in large blocks, and most of its lines are handed out
// where they lie in the block, without a copy: the ends of the block's lines
// are found a span at a time (with vector compares, or memchr), the CRs,
// Ctrl-Zs and NULs in the same pass (and with memchr where one stands), and a
// line is copied only when it needs the
// careful way (one of those in it, longer than a line may be, or running
// over the end of the block). A compressed file's lines are decoded straight
// into a line buffer of the reader's.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace daybrim {

inline constexpr unsigned char COMPRESSED_SIGNATURE[4] = {0x06, 0x09, 0x19, 0x58};
inline constexpr long COMPRESSED_HEADER_SIZE = 778;  // signature to the end of the length table
inline constexpr int LINE_BUFFER_SIZE = 128;         // one line, its LF and the NUL

class event_line_reader {
 public:
  event_line_reader();
  ~event_line_reader();
  event_line_reader(const event_line_reader&) = delete;
  event_line_reader& operator=(const event_line_reader&) = delete;

  // Opens the file at path (false when it cannot be opened; errno tells why)
  // and reads its signature and, for a compressed file, the rest of its
  // header. A damaged header is left in damage().
  bool open(const char* path);
  // The same over bytes in memory, which must outlive the reading. They are
  // taken a block at a time like a file's (block_size bytes, when given: the
  // tests move the block boundaries with it).
  void open_bytes(std::string_view bytes, int block_size = 0);

  bool compressed() const { return compressed_; }

  // Fills buffer (LINE_BUFFER_SIZE bytes) with the next line, its LF
  // included when it has one, NUL-terminated. Returns non-zero while there
  // is a line and 0 at the end of the file, or when the compressed data
  // turned out damaged. Plain files: every CR dropped, the first Ctrl-Z ends
  // the file, at most 127 characters at a time.
  int next_line(char* buffer);

  // The same line without a copy: line views the reader's own bytes (the
  // block, or its line buffer), LF included when the line has one, NULs
  // included, not NUL-terminated. The view stays valid until the next call
  // of next_line, next_line_view or at_end. False at the end of the file.
  bool next_line_view(std::string_view& line) {
    // The common case, kept where the caller's loop can have it: the next
    // line end found in the block, the line clean and short enough.
    if (line_end_next_ < line_end_count_ && !have_ahead_) {
      const int lf_at = line_ends_[line_end_next_];
      const int length = lf_at + 1 - position_;
      if (lf_at < clean_end_ && length > 0 && length <= LINE_BUFFER_SIZE - 1) {
        line = std::string_view(reinterpret_cast<const char*>(block_ + position_),
                                static_cast<size_t>(length));
        position_ = lf_at + 1;
        ++line_end_next_;
        return true;
      }
    }
    return next_line_view_slowly(line);
  }

  // True when no line follows the one handed out last. Reads the next line
  // ahead when it has to (next_line and next_line_view then hand it out), so
  // a view handed out before must already have been used.
  bool at_end();

  // What was wrong with the compressed data when reading stopped early, or
  // nullptr while nothing was. Lines delivered before the damage was found
  // stay valid; a line cut short by it is not delivered.
  const char* damage() const { return damage_; }

  // Branch entry index (0 to 511) of the code tree built for the file: above
  // 0 the next node, 0 or less a leaf holding the byte value negated.
  int16_t code_tree_entry(int index) const;

  struct decoder_state;
  struct step_table;

 private:
  // The reader's own line buffers: a line and room for the decoder to copy a
  // compressed byte's sixteen characters at once.
  static constexpr int DECODE_BUFFER_SIZE = LINE_BUFFER_SIZE + 16;

  struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void start();
  void reset_plain_scan();
  bool refill_input();
  int read_line(char* buffer);
  int plain_clean_end();
  void index_line_ends();
  int next_line_end();
  bool next_line_view_slowly(std::string_view& line);
  bool read_exact(unsigned char* out, size_t n);
  bool read_compressed_header();
  void build_code_tree();
  void record_damage(const char* reason);
  void fill_step(int start, unsigned byte);
  void release_steps();
  bool append_symbol(char* line, int& width, unsigned char symbol);
  int decode_line(char* line);
  int read_compressed_line(char* buffer);
  int read_plain_line(char* buffer);

  std::unique_ptr<std::FILE, file_closer> file_;
  std::string_view memory_;                  // the bytes read by open_bytes
  size_t memory_offset_ = 0;                 // how far into them the blocks have gone
  int memory_block_ = 0;                     // the block size over them
  std::unique_ptr<unsigned char[]> buffer_;  // the read-ahead block of a file
  int buffer_size_ = 0;                      // its size: the file's, up to a block
  const unsigned char* block_ = nullptr;     // the current block (buffer_ or memory)
  unsigned char* writable_block_ = nullptr;  // the same when the reader may change it
  int position_ = 0;
  int length_ = 0;

  // Where in the block the next CR, Ctrl-Z and NUL stand (length_ when there
  // is none); a value below position_ is stale and looked up again when
  // needed. clean_end_: no CR, Ctrl-Z or NUL stands from the reading position
  // up to it (while it lies beyond the position); the least of the three, or
  // the end of the indexed spans found free of them. Lines that end before it
  // are handed out in place.
  int next_cr_ = -1;
  int next_ctrl_z_ = -1;
  int next_nul_ = -1;
  int clean_end_ = 0;

  // Where the LFs of the block stand, found a span of the block at a time:
  // line_ends_[line_end_next_ .. line_end_count_) are those not yet passed
  // among the block's bytes below indexed_to_.
  static constexpr int INDEX_SPAN = 2048;
  int line_ends_[INDEX_SPAN + 1];  // room for one written past the last
  int line_end_count_ = 0;
  int line_end_next_ = 0;
  int indexed_to_ = 0;

  // Lines copied out of the block (or decoded), and the line read ahead by
  // at_end.
  char line_[DECODE_BUFFER_SIZE] = {};
  char ahead_[DECODE_BUFFER_SIZE] = {};
  int ahead_length_ = 0;
  bool have_ahead_ = false;

  bool compressed_ = false;
  bool plain_ended_ = false;  // a Ctrl-Z ended the plain file
  const char* damage_ = nullptr;
  std::unique_ptr<decoder_state> decoder_;
  std::unique_ptr<step_table, void (*)(step_table*)> steps_;
};

// Unpacks a NUL-terminated packed line: a byte of 0x80 or more becomes the
// character byte - 0x80 followed by a blank. out must hold twice the packed
// length plus one. Returns the characters written, the NUL not counted.
int expand_pairs(const unsigned char* packed, char* out);

}  // namespace daybrim
