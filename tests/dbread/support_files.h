#pragma once
// Helpers of the reader tests: a temporary directory for small event files,
// one read of a file with its entries listed as a report lists them and its
// diagnostics, and a writer of compressed files.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "db/event_reader.h"
#include "support/report_runner.h"
#include "support/scratch.h"

namespace daybrim {

using temp_dir = testing::scratch_dir;

struct reader_run {
  bool matched_any = false;  // at least one dated line fell on the day
  int32_t entries = 0;       // the dated lines of the file, valid or faulty
  std::string output;        // the entries as the report lists them
  // Caption and text of each diagnostic, the caption without the file's path
  // (" of <path>"), so that readings of two files of the same lines compare.
  std::vector<std::string> messages;
};

// Reads one file for the report date, as the event sections do; the clock
// stands on the report date unless now is given.
inline reader_run read_file(const std::string& path, date_record date,
                            std::optional<date_record> now = std::nullopt) {
  evaluation_base base = testing::base_on(fixed_from_gregorian_counting_on(date));
  if (now) {
    base.now_month = now->month;
    base.now_day = now->day;
  }
  const testing::file_reading reading = testing::read_entries(path, base);
  reader_run run{
      reading.result.matched_any, reading.result.entries, testing::listed(reading.entries), {}};
  for (const diagnostic& d : reading.diagnostics) {
    std::string caption = d.caption;
    const std::string of_file = " of " + d.file;
    if (!d.file.empty() && caption.size() > of_file.size() &&
        caption.compare(caption.size() - of_file.size(), of_file.size(), of_file) == 0) {
      caption.resize(caption.size() - of_file.size());
    }
    run.messages.push_back(caption + " | " + d.text);
  }
  return run;
}

// A compressed event file built without a Huffman code: every byte value that
// occurs gets the 8-bit code equal to itself (codes of one length form a
// prefix code), and each character followed by a blank is packed into one
// byte when pack_pairs is set. symbol_count_extra claims more symbols than
// the stream holds (a truncated file).
inline std::string compress_simply(const std::string& plain, bool pack_pairs,
                                   uint32_t symbol_count_extra = 0) {
  std::string packed;
  for (size_t i = 0; i < plain.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(plain[i]);
    if (pack_pairs && c < 0x80 && c != '\n' && c != '\r' && i + 1 < plain.size() &&
        plain[i + 1] == ' ') {
      packed += static_cast<char>(c + 0x80);
      ++i;
    } else {
      packed += static_cast<char>(c);
    }
  }
  std::vector<uint16_t> codes(256, 0);
  std::vector<uint8_t> lengths(256, 0);
  for (char c : packed) {
    unsigned char v = static_cast<unsigned char>(c);
    codes[v] = v;
    lengths[v] = 8;
  }
  std::string file = "\x06\x09\x19\x58";
  file += std::string(2, '\0');
  uint32_t count = static_cast<uint32_t>(packed.size()) + symbol_count_extra;
  for (int shift = 0; shift < 32; shift += 8) file += static_cast<char>((count >> shift) & 0xFF);
  for (uint16_t code : codes) {
    file += static_cast<char>(code & 0xFF);
    file += static_cast<char>(code >> 8);
  }
  for (uint8_t length : lengths) file += static_cast<char>(length);
  return file + packed;
}

}  // namespace daybrim
