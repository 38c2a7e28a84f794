// Decoding speed of a compressed event file, in bytes of plain text per
// second. The file is made of generated event lines packed by kldpack's own
// writer, so its code and pairs are what real files get.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "db/decmp.h"
#include "tools/kldpack/pack.h"

namespace {

std::vector<std::string> event_lines(size_t plain_bytes) {
  static const char* const what[] = {
      "Birth of",     "Death of", "Treaty signed at", "Founding of", "First performance of",
      "Coronation of"};
  static const char* const who[] = {"a painter of river scenes", "the city library",
                                    "a composer and organist",   "the northern railway",
                                    "a famous explorer",         "the old town bridge"};
  std::vector<std::string> lines;
  size_t total = 0;
  for (unsigned i = 0; total < plain_bytes; ++i) {
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) about a
    // temporary string concatenated with a literal.
    std::string line = std::to_string(i % 12 + 1);
    line += '/';
    line += std::to_string(i % 28 + 1);
    if (i % 3 != 0) {
      line += '/';
      line += std::to_string(1500 + (i * 7) % 520);
    }
    line += std::string(": ") + what[i % 6] + " " + who[(i / 6) % 6] + "\n";
    if (i % 10 == 0) line = "# " + line;
    if (i % 7 == 0) line += ":    continued on a second line\n";
    total += line.size();
    lines.push_back(std::move(line));
  }
  return lines;
}

void BM_DecodeCompressedFile(benchmark::State& state) {
  const std::vector<std::string> lines = event_lines(static_cast<size_t>(state.range(0)));
  size_t plain_size = 0;
  for (const auto& line : lines) plain_size += line.size();
  const std::vector<unsigned char> image = daybrim::pack_lines(lines);
  std::FILE* file = std::tmpfile();
  if (file == nullptr || std::fwrite(image.data(), 1, image.size(), file) != image.size()) {
    state.SkipWithError("cannot write the compressed file");
    return;
  }
  size_t decoded = 0;
  for (auto _ : state) {
    std::rewind(file);
    daybrim::reset_decoder();
    unsigned char signature[4];
    if (std::fread(signature, 1, 4, file) != 4) break;
    daybrim::set_file_signature(signature);
    if (!daybrim::read_compressed_header(file)) break;
    char buffer[daybrim::LINE_BUFFER_SIZE];
    decoded = 0;
    int length;
    while ((length = daybrim::read_event_line(buffer, file)) != 0) {
      decoded += static_cast<size_t>(length);
      benchmark::DoNotOptimize(buffer);
    }
  }
  std::fclose(file);
  if (decoded != plain_size) {
    state.SkipWithError("the decoded text differs in length from the plain text");
    return;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(plain_size));
  state.counters["ratio"] = static_cast<double>(image.size()) / static_cast<double>(plain_size);
}
BENCHMARK(BM_DecodeCompressedFile)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
