// The event file reader on any file content, plain or (with the signature
// up front) compressed. The file is read for the default report date twice,
// with the reader's own parser and log each time: once handing its entries
// on, as a report does, and once only counting, as the entry census does.
// Both readings must agree, and each must stay within what the file holds.
#include <cstring>
#include <string>
#include <vector>

#include "db/diagnostics.h"
#include "db/event_lines.h"
#include "db/event_reader.h"
#include "db/parser.h"
#include "fuzz_support.h"

using namespace daybrim;

namespace {

struct reading {
  event_file_result result;
  std::vector<diagnostic> diagnostics;
  int16_t errors = 0;
  bool abandoned = false;
  uint32_t last_line = 0;  // the log's position after the reading
  size_t handed_on = 0;    // entries handed to the caller
  size_t dated_handed_on = 0;
};

reading read(const std::string& path, bool hand_on) {
  reading out;
  diagnostics_log log;
  date_parser parser(fuzz::default_base(), log);
  entry_handler handler;
  if (hand_on) {
    handler = [&out](const event_entry& entry) {
      if (entry.text == nullptr) fuzz::finding("an entry without a text");
      // A continuation line is handed on only under a dated entry of the day.
      if (entry.continuation && out.dated_handed_on == 0) {
        fuzz::finding("a continuation line handed on before any entry");
      }
      if (entry.continuation && entry.year != 0) fuzz::finding("a continuation line with a year");
      ++out.handed_on;
      if (!entry.continuation) ++out.dated_handed_on;
    };
  }
  try {
    out.result = read_event_file(path.c_str(), parser, handler);
  } catch (const report_abandoned&) {
    out.abandoned = true;
  }
  out.errors = log.count();
  out.diagnostics = log.all();
  fuzz::check_diagnostics(out.diagnostics, out.errors, out.abandoned);
  // A note after the reading carries the log's position: the last line read.
  log.note("end of reading", "probe");
  out.last_line = log.all().back().line;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::write_scratch_file("events.fuzz", data, size);
  const bool compressed = size >= 4 && std::memcmp(data, COMPRESSED_SIGNATURE, 4) == 0;

  const reading report = read(path, true);
  const reading census = read(path, false);

  if (report.result.entries < 0) fuzz::finding("negative entry count");
  // An abandoned reading has no result; the entries handed on before stand.
  if (!report.abandoned) {
    if (report.result.matched_any != (report.dated_handed_on > 0)) {
      fuzz::finding("matched_any disagrees with the entries handed on");
    }
    if (report.dated_handed_on > static_cast<size_t>(report.result.entries)) {
      fuzz::finding("more dated entries handed on than counted");
    }
  }
  // Every line read counts once. A plain file of n bytes has at most n
  // lines; a compressed one at most eight per byte of its stream.
  const uint64_t most_lines = compressed ? 8 * static_cast<uint64_t>(size) : size;
  if (report.last_line > most_lines) fuzz::finding("more lines than the file can hold");
  for (const diagnostic& d : report.diagnostics) {
    if (d.line > report.last_line) fuzz::finding("a diagnostic past the last line read");
    if (!d.file.empty() && d.file != path) fuzz::finding("a diagnostic names another file", d.file);
  }

  // Whether the entries are handed on changes nothing else.
  if (report.result.entries != census.result.entries ||
      report.result.matched_any != census.result.matched_any ||
      report.abandoned != census.abandoned || report.errors != census.errors ||
      report.last_line != census.last_line || report.diagnostics.size() != census.diagnostics.size()) {
    fuzz::finding("the reading depends on whether entries are handed on");
  }
  for (size_t i = 0; i < report.diagnostics.size(); ++i) {
    if (report.diagnostics[i].text != census.diagnostics[i].text ||
        report.diagnostics[i].caption != census.diagnostics[i].caption) {
      fuzz::finding("the two readings report differently");
    }
  }
  return 0;
}
