#pragma once
// Compressed event files: a pair packing (a character followed by a blank
// stored as one byte with the high bit set) under a prefix code whose table
// travels in the file's header. The decoder gives exactly the lines that the
// plain file would give.

#include <cstdint>
#include <cstdio>

namespace daybrim {

inline constexpr unsigned char COMPRESSED_SIGNATURE[4] = {0x06, 0x09, 0x19, 0x58};
inline constexpr long COMPRESSED_HEADER_SIZE = 778;  // signature to the end of the length table
inline constexpr int LINE_BUFFER_SIZE = 128;         // one line, its LF and the NUL

// Resets the decoder to its start: position at the root, count 0, tables,
// tree and carry-over emptied, no signature stored, nothing read ahead.
void reset_decoder();

// Stores the first four bytes of the file being read; read_event_line uses
// them to tell a compressed file from a plain one.
void set_file_signature(const unsigned char signature[4]);
bool file_is_compressed();

// Reads the rest of the header (reserved field, symbol count, code table,
// length table) of a compressed file whose signature has been read, and
// builds the code tree. Returns false (and records the damage) when the
// header is short or its tables are no prefix code.
bool read_compressed_header(std::FILE* infile);
void build_code_tree();

// Fills buffer (LINE_BUFFER_SIZE bytes) with the next line, its LF included
// when it has one, NUL-terminated. Returns non-zero while there is a line and
// 0 at the end of the file, or when the compressed data turned out damaged.
// The file is read ahead in large blocks: once its lines are being read,
// read it through this function only, until the next reset_decoder.
int read_event_line(char* buffer, std::FILE* infile);

// What was wrong with the compressed data when reading stopped early, or
// nullptr while nothing was. Cleared by reset_decoder. Lines delivered before
// the damage was found stay valid; a line cut short by it is not delivered.
const char* decoder_damage();

// Unpacks a NUL-terminated packed line: a byte of 0x80 or more becomes the
// character byte - 0x80 followed by a blank. out must hold twice the packed
// length plus one. Returns the characters written, the NUL not counted.
int expand_pairs(const unsigned char* packed, char* out);

// Branch entry index (0 to 511) of the code tree built for the current file:
// above 0 the next node, 0 or less a leaf holding the byte value negated.
int16_t code_tree_entry(int index);

}  // namespace daybrim
