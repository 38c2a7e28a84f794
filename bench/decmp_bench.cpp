// Decoding speed of a compressed event file, in bytes of plain text per
// second. The file is made of generated event lines packed by kldpack's own
// writer, so its code and pairs are what real files get.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "db/compressed_writer.h"
#include "db/event_lines.h"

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

// A file in the temporary folder, removed at the end of its scope.
class temporary_file {
 public:
  temporary_file() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "daybrim-decmp-bench-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
      ::close(fd);
      path_ = pattern;
    }
  }
  ~temporary_file() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  temporary_file(const temporary_file&) = delete;
  temporary_file& operator=(const temporary_file&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_DecodeCompressedFile(benchmark::State& state) {
  const std::vector<std::string> lines = event_lines(static_cast<size_t>(state.range(0)));
  size_t plain_size = 0;
  for (const auto& line : lines) plain_size += line.size();
  const std::vector<unsigned char> image = daybrim::pack_lines(lines);
  temporary_file file;
  std::FILE* out = file.path().empty() ? nullptr : std::fopen(file.path().c_str(), "wb");
  const bool written =
      out != nullptr && std::fwrite(image.data(), 1, image.size(), out) == image.size();
  if (out != nullptr && std::fclose(out) != 0) out = nullptr;
  if (!written || out == nullptr) {
    state.SkipWithError("cannot write the compressed file");
    return;
  }
  size_t decoded = 0;
  for (auto _ : state) {
    // Each pass opens the file and reads its header, then decodes every line.
    daybrim::event_line_reader reader;
    if (!reader.open(file.path().c_str()) || !reader.compressed()) break;
    char buffer[daybrim::LINE_BUFFER_SIZE];
    decoded = 0;
    int length;
    while ((length = reader.next_line(buffer)) != 0) {
      decoded += static_cast<size_t>(length);
      benchmark::DoNotOptimize(buffer);
    }
    if (reader.damage() != nullptr) break;
  }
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
