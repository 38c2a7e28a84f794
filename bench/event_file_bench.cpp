// The whole reading of one event file, plain and compressed, by its size: a
// small file (what most event files and every fuzz input are) costs what
// opening and setting up a reader costs, a large one what its lines cost.
// Each pass reads the file with read_event_file on a day that few of its
// entries fall on, as a report does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "calendar/gregorian.h"
#include "db/compressed_writer.h"
#include "db/diagnostics.h"
#include "db/event_reader.h"
#include "db/parser.h"

namespace {

// Lines in the forms of a real file: mostly dated entries with and without
// a year, some continuation lines and comments, a few rules and calendars.
std::vector<std::string> event_lines(int count) {
  static const char* const texts[] = {
      " Birth of a painter of river scenes\n", " Treaty signed at the old town bridge\n",
      " Founding of the city library\n", " First performance of a composer's mass\n"};
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    const int month = i % 12 + 1;
    const int day = (i * 7) % 28 + 1;
    std::string expression;
    switch (i % 16) {
      case 0:
        expression = "# notes";
        break;
      case 1:
      case 9:
        expression = "";
        break;  // a continuation line
      case 2:
      case 6:
      case 12:
        expression = std::to_string(month) + "/" + std::to_string(day);
        break;
      case 3:
        expression = "U(" + std::to_string(month) + "/" + std::to_string(day) + ")";
        break;
      case 4:
        expression = "H" + std::to_string(month) + "/" + std::to_string(day);
        break;
      case 5:
        expression = "E-" + std::to_string(day);
        break;
      case 7:
        expression = std::to_string(day) + "." + std::to_string(month) + ".1850";
        break;
      default:
        expression = std::to_string(month) + "/" + std::to_string(day) + "/" +
                     std::to_string(1000 + (i * 37) % 999);
    }
    lines.push_back(expression + ":" + texts[i % 4]);
  }
  return lines;
}

// A file in the temporary folder, removed at the end of its scope.
class temporary_file {
 public:
  explicit temporary_file(const std::vector<unsigned char>& bytes) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "daybrim-event-file-bench-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(fd);
    if (written) path_ = pattern;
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

void read_file(benchmark::State& state, bool compressed) {
  const std::vector<std::string> lines = event_lines(static_cast<int>(state.range(0)));
  std::vector<unsigned char> bytes;
  if (compressed) {
    bytes = daybrim::pack_lines(lines);
  } else {
    for (const std::string& line : lines) bytes.insert(bytes.end(), line.begin(), line.end());
  }
  temporary_file file(bytes);
  if (file.path().empty()) {
    state.SkipWithError("cannot write the event file");
    return;
  }
  const daybrim::evaluation_base base{daybrim::fixed_from_gregorian_counting_on({7, 4, 1994}), 7, 4,
                                      1};
  int64_t plain_bytes = 0;
  for (const std::string& line : lines) plain_bytes += static_cast<int64_t>(line.size());
  int32_t entries = 0;
  for (auto _ : state) {
    daybrim::diagnostics_log log;
    daybrim::date_parser parser(base, log);
    entries = daybrim::read_event_file(
                  file.path().c_str(), parser,
                  [](const daybrim::event_entry& entry) { benchmark::DoNotOptimize(entry.text); })
                  .entries;
  }
  if (entries == 0) state.SkipWithError("no entry read");
  state.SetBytesProcessed(state.iterations() * plain_bytes);
}

void BM_ReadPlainFile(benchmark::State& state) {
  read_file(state, false);
}
void BM_ReadCompressedFile(benchmark::State& state) {
  read_file(state, true);
}
BENCHMARK(BM_ReadPlainFile)->Arg(20)->Arg(500)->Arg(100000);
BENCHMARK(BM_ReadCompressedFile)->Arg(20)->Arg(500)->Arg(100000);

}  // namespace
