#pragma once
// The lines of an event file, plain or compressed. A compressed file packs
// pairs (a character followed by a blank stored as one byte with the high
// bit set) under a prefix code whose table travels in the file's header; the
// reader gives exactly the lines that the plain file would give. One reader
// object owns the open file (or the bytes it reads), the read-ahead block and
// the decoding state of one file.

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
  // The same over bytes in memory, which must outlive the reading.
  void open_bytes(std::string_view bytes);

  bool compressed() const { return compressed_; }

  // Fills buffer (LINE_BUFFER_SIZE bytes) with the next line, its LF
  // included when it has one, NUL-terminated. Returns non-zero while there
  // is a line and 0 at the end of the file, or when the compressed data
  // turned out damaged. Plain files: every CR dropped, the first Ctrl-Z ends
  // the file, at most 127 characters at a time.
  int next_line(char* buffer);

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
  struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void start();
  bool refill_input();
  bool read_exact(unsigned char* out, size_t n);
  bool read_compressed_header();
  void build_code_tree();
  void record_damage(const char* reason);
  void fill_step(int start, unsigned byte);
  bool append_symbol(unsigned char* line, int& length, int& width, unsigned char symbol);
  int decode_line(unsigned char* line);
  int read_compressed_line(char* buffer);
  int read_plain_line(char* buffer);

  std::unique_ptr<std::FILE, file_closer> file_;
  std::string_view memory_;   // the bytes read by open_bytes
  size_t memory_offset_ = 0;  // how far into them the blocks have gone
  std::unique_ptr<unsigned char[]> buffer_;  // the read-ahead block of a file
  const unsigned char* block_ = nullptr;     // the current block (buffer_ or memory)
  int position_ = 0;
  int length_ = 0;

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
