// Event files read per second over a large generated corpus: the whole
// reader (lines, date expressions, matching, printing) and the line reading
// alone, for plain and compressed files, with the peak memory of the process.
//
// Make the corpus first (and its compressed copy with kldpack):
//   bench/make_corpus.py --out /tmp/corpus --lines 1000000 --kldpack build/bin/kldpack
//   DAYBRIM_CORPUS=/tmp/corpus build/bin/bench_corpus_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "db/diagnostics.h"
#include "db/event_lines.h"
#include "db/event_reader.h"
#include "db/parser.h"
#include "report/output_sink.h"
#include "report/sections.h"

namespace {

using namespace daybrim;

const char* const file_names[] = {
    "birthday.jan", "birthday.feb", "birthday.mar", "birthday.apr", "birthday.may", "birthday.jun",
    "birthday.jul", "birthday.aug", "birthday.sep", "birthday.oct", "birthday.nov", "birthday.dec",
    "events.jan",   "events.feb",   "events.mar",   "events.apr",   "events.may",   "events.jun",
    "events.jul",   "events.aug",   "events.sep",   "events.oct",   "events.nov",   "events.dec",
    "events.oth",   "religion",     "personal"};

struct corpus {
  std::vector<std::string> paths;
  int64_t plain_bytes = 0;  // the size of the plain text, for MB/s in both forms
  int64_t lines = 0;        // the lines of all the files, as the reader gives them
};

// The lines of a file as the reader gives them; counted once, outside the
// measured loops.
int64_t count_lines(const std::string& path) {
  event_line_reader reader;
  if (!reader.open(path.c_str())) return 0;
  char buffer[LINE_BUFFER_SIZE];
  int64_t lines = 0;
  while (reader.next_line(buffer) != 0) ++lines;
  return lines;
}

// The corpus named by DAYBRIM_CORPUS, plain or its "packed" folder.
bool find_corpus(bool packed, corpus& out, benchmark::State& state) {
  const char* dir = std::getenv("DAYBRIM_CORPUS");
  if (dir == nullptr) {
    state.SkipWithError("set DAYBRIM_CORPUS to a folder written by bench/make_corpus.py");
    return false;
  }
  for (const char* name : file_names) {
    std::filesystem::path plain = std::filesystem::path(dir) / name;
    std::filesystem::path path = packed ? std::filesystem::path(dir) / "packed" / name : plain;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      state.SkipWithError(
          ("missing " + path.string() + (packed ? " (make the corpus with --kldpack)" : ""))
              .c_str());
      return false;
    }
    out.paths.push_back(path.string());
    out.plain_bytes += static_cast<int64_t>(std::filesystem::file_size(plain));
    out.lines += count_lines(path.string());
  }
  return true;
}

void report_peak_memory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The whole reader, as a report reads its files: every line parsed and
// compared with the report date, the matching entries printed. Each pass is
// one report with its own log, parser and text.
void read_corpus(benchmark::State& state, bool packed) {
  corpus c;
  if (!find_corpus(packed, c, state)) return;
  evaluation_base base;
  base.today = fixed_from_gregorian_counting_on(date_record{12, 25, 1994});
  base.now_month = 12;
  base.now_day = 25;
  base.monthly_day = 1;
  int16_t errors = 0;
  for (auto _ : state) {
    diagnostics_log log;
    date_parser parser(base, log);
    output_sink out;
    const entry_handler print = [&out](const event_entry& entry) { print_entry(out, entry); };
    try {
      for (const std::string& path : c.paths) {
        benchmark::DoNotOptimize(read_event_file(path.c_str(), parser, print));
      }
    } catch (const report_abandoned&) {
      errors = log.count();
      break;
    }
    errors = log.count();
    if (errors != 0) break;
    benchmark::DoNotOptimize(out.take_block());  // the shell takes each report's text
  }
  if (errors != 0) {
    state.SkipWithError("the corpus holds faulty lines");
    return;
  }
  state.SetItemsProcessed(c.lines * static_cast<int64_t>(state.iterations()));
  state.SetBytesProcessed(c.plain_bytes * static_cast<int64_t>(state.iterations()));
  report_peak_memory(state);
}

// The line reading alone: the decoder (or the plain reading) without the
// date expressions, to tell the two costs apart.
void read_lines_only(benchmark::State& state, bool packed) {
  corpus c;
  if (!find_corpus(packed, c, state)) return;
  int64_t lines = 0;
  char buffer[LINE_BUFFER_SIZE];
  for (auto _ : state) {
    for (const std::string& path : c.paths) {
      event_line_reader reader;
      if (!reader.open(path.c_str())) {
        state.SkipWithError(("cannot open " + path).c_str());
        return;
      }
      while (reader.next_line(buffer) != 0) ++lines;
    }
  }
  state.SetItemsProcessed(lines);
  state.SetBytesProcessed(c.plain_bytes * static_cast<int64_t>(state.iterations()));
  report_peak_memory(state);
}

void BM_ReadCorpusPlain(benchmark::State& state) {
  read_corpus(state, false);
}
void BM_ReadCorpusCompressed(benchmark::State& state) {
  read_corpus(state, true);
}
void BM_LinesOnlyPlain(benchmark::State& state) {
  read_lines_only(state, false);
}
void BM_LinesOnlyCompressed(benchmark::State& state) {
  read_lines_only(state, true);
}

BENCHMARK(BM_ReadCorpusPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCorpusCompressed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesOnlyPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesOnlyCompressed)->Unit(benchmark::kMillisecond);

}  // namespace
