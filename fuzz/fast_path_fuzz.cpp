// The event file reader's fast path against the careful one, on any bytes and
// any report date. Three comparisons:
//
// - Lines: the lines the reader hands out without copying (from a file, and
//   from memory in blocks of a size the input chooses) against the lines as
//   the file format defines them, worked out here byte by byte: every CR
//   dropped, the first Ctrl-Z ends the file, a line ends after its LF or
//   after 127 characters. Reading ahead (at_end) at points the input chooses
//   changes nothing.
// - Lines one by one: whenever the prefilter decides a line without the
//   parser, the parser must say the same of it: a dated line of another day,
//   a comment or a date the year lacks, or an empty expression, each without
//   a message.
// - Files: read_event_file against the reading it replaced, which parses
//   every line: the same entries handed on, the same count, the same
//   messages on the same lines.
//
// Layout of the input: the report date, the monthly day, the clock's day, the
// block size and the read-ahead stride are taken from its end; the rest is
// the event file.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/gregorian.h"
#include "db/diagnostics.h"
#include "db/event_lines.h"
#include "db/event_reader.h"
#include "db/line_prefilter.h"
#include "db/parser.h"
#include "fuzz_support.h"
#include "report/report.h"

using namespace daybrim;

namespace {

const int32_t last_report_day = fixed_from_gregorian_counting_on({12, 31, LAST_REPORT_YEAR});

constexpr size_t MAX_LINE = LINE_BUFFER_SIZE - 1;

// The plain file's lines by the format's own rules.
std::vector<std::string> lines_by_definition(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : bytes) {
    if (c == '\x1A') break;
    if (c == '\r') continue;
    line += c;
    if (c == '\n' || line.size() == MAX_LINE) {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The lines a reader hands out, asking whether it is at the end before
// every stride-th line (never when stride is 0).
std::vector<std::string> lines_read(event_line_reader& reader, int stride) {
  std::vector<std::string> lines;
  std::string_view line;
  for (int n = 1;; ++n) {
    const bool asked = stride != 0 && n % stride == 0;
    const bool at_end = asked && reader.at_end();
    if (!reader.next_line_view(line)) {
      if (asked && !at_end) fuzz::finding("at_end said a line follows, and none did");
      break;
    }
    if (at_end) fuzz::finding("at_end said no line follows, and one did");
    if (line.empty() || line.size() > MAX_LINE) fuzz::finding("a line of impossible length");
    lines.emplace_back(line);
  }
  return lines;
}

// One line made into the expression the reader parses, as the reader makes
// it: cut at the first NUL (where a LF then stands when the line is not the
// last) and at the first colon.
std::string expression_of(std::string_view view, bool last) {
  std::string line(view.substr(0, view.find('\0')));
  if (line.size() < MAX_LINE && (line.empty() || line.back() != '\n') && !last) line += '\n';
  return line.substr(0, line.find(':'));
}

// The parser's word on one expression, with a parser and a log of its own.
struct parsed_line {
  int16_t result = PARSE_ERROR;
  int32_t fixed = 0;
  bool said_anything = false;
};

parsed_line parse_alone(const evaluation_base& base, const std::string& expression) {
  parsed_line out;
  diagnostics_log log;
  date_parser parser(base, log);
  int16_t year = 0;
  try {
    out.result = parser.parse(expression.c_str(), &out.fixed, &year, true, false);
  } catch (const report_abandoned&) {
    out.said_anything = true;
    return out;
  }
  out.said_anything = !log.all().empty();
  return out;
}

void check_verdicts(const evaluation_base& base, const std::vector<std::string>& lines) {
  diagnostics_log log;
  date_parser parser(base, log);
  line_prefilter prefilter(parser);
  for (size_t i = 0; i < lines.size(); ++i) {
    const line_verdict verdict = prefilter.classify(lines[i]);
    if (verdict == line_verdict::parse) continue;
    const parsed_line parsed = parse_alone(base, expression_of(lines[i], i + 1 == lines.size()));
    if (parsed.said_anything)
      fuzz::finding("the prefilter decided a line the parser speaks of", lines[i]);
    switch (verdict) {
      case line_verdict::other_day:
        if (parsed.result != PARSE_DATE) fuzz::finding("not a dated line", lines[i]);
        if (parsed.fixed == base.today)
          fuzz::finding("a line of the report date put aside", lines[i]);
        break;
      case line_verdict::ignored:
        if (parsed.result != PARSE_SKIPPED) fuzz::finding("not a line to skip", lines[i]);
        break;
      case line_verdict::continuation:
        if (parsed.result != PARSE_EMPTY) fuzz::finding("not a continuation line", lines[i]);
        break;
      case line_verdict::parse:
        break;
    }
  }
  if (!log.all().empty()) fuzz::finding("the prefilter spoke in the reader's log");
}

// What a whole reading gives.
struct reading {
  std::vector<std::string> entries;  // "C"/"D", year and text of each entry handed on
  event_file_result result;
  std::vector<std::string> diagnostics;  // caption and text
  bool abandoned = false;
  uint32_t last_line = 0;
};

std::string describe(const event_entry& entry) {
  return std::string(entry.continuation ? "C " : "D ") + std::to_string(entry.year) + " " +
         entry.text;
}

void finish(reading& out, diagnostics_log& log) {
  for (const diagnostic& d : log.all()) out.diagnostics.push_back(d.caption + " | " + d.text);
  log.note("end of reading", "probe");
  out.last_line = log.all().back().line;
}

reading read_with_reader(const evaluation_base& base, const std::string& path) {
  reading out;
  diagnostics_log log;
  date_parser parser(base, log);
  try {
    out.result = read_event_file(path.c_str(), parser, [&out](const event_entry& entry) {
      out.entries.push_back(describe(entry));
    });
  } catch (const report_abandoned&) {
    out.abandoned = true;
  }
  finish(out, log);
  return out;
}

// The reading without the fast path: every line copied, read one ahead,
// cut and parsed.
reading read_every_line(const evaluation_base& base, const std::string& path) {
  reading out;
  diagnostics_log log;
  date_parser parser(base, log);
  log.set_position(path, 0);
  event_line_reader reader;
  if (!reader.open(path.c_str())) fuzz::finding("cannot open the scratch file");
  try {
    // The result is the caller's only when the reading ends.
    event_file_result result;
    const int32_t today = parser.base().today;
    bool previous_printed = false;
    uint32_t line_number = 0;
    char slots[2][LINE_BUFFER_SIZE];
    char* line = slots[0];
    char* next = slots[1];
    bool have_line = reader.next_line(line) != 0;
    while (have_line) {
      const bool have_next = reader.next_line(next) != 0;
      log.set_line(++line_number);
      size_t length = std::strlen(line);
      if (have_next && length < MAX_LINE && (length == 0 || line[length - 1] != '\n')) {
        line[length] = '\n';
        line[length + 1] = '\0';
      }
      char* colon = std::strchr(line, ':');
      const char* text = "";
      if (colon != nullptr) {
        *colon = '\0';
        text = colon + 1;
      }
      int32_t fixed = 0;
      int16_t year = 0;
      const int16_t parsed = parser.parse(line, &fixed, &year, true, false);
      if (parsed == PARSE_DATE || parsed == PARSE_ERROR) ++result.entries;
      if (parsed == PARSE_DATE && fixed == today && today != 0) {
        out.entries.push_back(describe(event_entry{false, year, text}));
        previous_printed = true;
        result.matched_any = true;
      } else if (parsed == PARSE_EMPTY && previous_printed) {
        out.entries.push_back(describe(event_entry{true, 0, text}));
      } else if (parsed != PARSE_SKIPPED) {
        previous_printed = false;
      }
      std::swap(line, next);
      have_line = have_next;
    }
    if (const char* damage = reader.damage())
      log.error("Event file '%s': %s", path.c_str(), damage);
    out.result = result;
  } catch (const report_abandoned&) {
    out.abandoned = true;
  }
  finish(out, log);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup_process();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider control(data, size);
  evaluation_base base = fuzz::default_base();
  base.today = control.ConsumeIntegralInRange<int32_t>(1, last_report_day);
  // Mostly a day of the month (what -m gives), sometimes any 16-bit value.
  base.monthly_day = control.ConsumeBool() ? control.ConsumeIntegral<int16_t>()
                                           : control.ConsumeIntegralInRange<int16_t>(1, 32);
  base.now_month = control.ConsumeIntegralInRange<int16_t>(1, 12);
  base.now_day = control.ConsumeIntegralInRange<int16_t>(1, 31);
  const int block = control.ConsumeIntegralInRange<int>(1, 4096);
  const int stride = control.ConsumeIntegralInRange<int>(0, 7);
  const std::string bytes = control.ConsumeRemainingBytesAsString();
  const std::string path = fuzz::write_scratch_file(
      "events.fast", reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());

  const bool compressed =
      bytes.size() >= 4 && std::memcmp(bytes.data(), COMPRESSED_SIGNATURE, 4) == 0;
  if (!compressed) {
    const std::vector<std::string> expected = lines_by_definition(bytes);
    event_line_reader from_memory;
    from_memory.open_bytes(bytes, block);
    if (lines_read(from_memory, stride) != expected) fuzz::finding("lines from memory differ");
    event_line_reader from_file;
    if (!from_file.open(path.c_str())) fuzz::finding("cannot open the scratch file");
    const std::vector<std::string> from_file_lines = lines_read(from_file, stride);
    if (from_file_lines != expected) fuzz::finding("lines from the file differ");
    check_verdicts(base, expected);
  } else {
    event_line_reader reader;
    reader.open_bytes(bytes, block);
    check_verdicts(base, lines_read(reader, stride));
  }

  const reading fast = read_with_reader(base, path);
  const reading careful = read_every_line(base, path);
  if (fast.entries != careful.entries) fuzz::finding("the entries handed on differ");
  if (fast.result.entries != careful.result.entries) fuzz::finding("the entry counts differ");
  if (fast.result.matched_any != careful.result.matched_any) fuzz::finding("matched_any differs");
  if (fast.diagnostics != careful.diagnostics) fuzz::finding("the messages differ");
  if (fast.abandoned != careful.abandoned) fuzz::finding("one reading was abandoned");
  if (fast.last_line != careful.last_line) fuzz::finding("the last line read differs");
  return 0;
}
