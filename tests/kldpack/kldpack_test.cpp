/*
 * Tests kldpack, the tool that packs a plain event file into the compressed form and unpacks it
 * again, together with the code-length routine it uses. Most tests run the kldpack binary through
 * the shell inside a fresh temporary folder and compare what it writes with what the engine's
 * event_line_reader reads from the plain file. Round trips, compression size, refusals that must
 * leave every file untouched, standard output, in-place conversion and usage errors each have
 * their own test. Exit status 0 means success, 1 bad input and 2 a usage error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "daybrim_version.h"
#include "db/compressed_writer.h"
#include "db/event_lines.h"

namespace daybrim {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// status stays -1 when the child did not exit normally, since run only sets it from WIFEXITED.
struct run_result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string read_file(const fs::path& path) {
  // Binary mode keeps CR, Ctrl-Z and NUL bytes exactly as the tool wrote them.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& contents) {
  // Binary mode, and a std::string source, write every byte given, embedded NUL included, with no
  // line-end translation.
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

std::string quoted(const fs::path& path) {
  // Single quotes make /bin/sh pass the path as one word.
  return "'" + path.string() + "'";
}

// Reads a file through the engine's line reader, as the report does.
std::vector<std::string> engine_lines(const fs::path& path) {
  // Each line is read into a fixed LINE_BUFFER_SIZE buffer until next_line returns 0, and a
  // reading that reports damage fails the test, so two readings compare equal only when both are
  // clean.
  std::vector<std::string> lines;
  event_line_reader reader;
  EXPECT_TRUE(reader.open(path.c_str())) << path;
  char buffer[LINE_BUFFER_SIZE];
  while (reader.next_line(buffer) != 0) lines.emplace_back(buffer);
  EXPECT_EQ(reader.damage(), nullptr) << reader.damage();
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  // The engine keeps each line's end, so the concatenation is the text the decompressor is
  // expected to produce.
  std::string text;
  for (const auto& line : lines) text += line;
  return text;
}

// Every test gets its own folder, made in SetUp and removed with everything in it in TearDown.
class Kldpack : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the XXXXXX in place.
    char name[] = "/tmp/kldpack-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file(const std::string& name) const { return dir_ / name; }

  run_result run(const std::string& args) const {
    const fs::path out = dir_ / ".stdout";
    const fs::path err = dir_ / ".stderr";
    // args must arrive already quoted; stdout and stderr go to files in the test folder.
    const std::string command =
        std::string(KLDPACK_BINARY) + " " + args + " >" + quoted(out) + " 2>" + quoted(err);
    const int raw = std::system(command.c_str());
    run_result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_file(out);
    r.err = read_file(err);
    // The capture files are deleted so that listing sees only what the tool left behind.
    fs::remove(out);
    fs::remove(err);
    return r;
  }

  // Names in the test folder, the captured output excluded.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// With the counts 1, 1, 2, 3, 5 and so on for 'A' to 'Y', the text totals 196417 symbols.
std::string fibonacci_text() {
  // Symbol i occurs fib(i) times: a plain Huffman tree for this is 24 levels deep.
  std::string text;
  uint64_t a = 1, b = 1;
  for (int i = 0; i < 25; ++i) {
    text += std::string(a, static_cast<char>('A' + i));
    const uint64_t next = a + b;
    a = b;
    b = next;
  }
  std::string lines;
  // Cutting the text into lines of 100 keeps every line under the 127 limit that kldpack enforces.
  for (size_t i = 0; i < text.size(); i += 100) lines += text.substr(i, 100) + "\n";
  return lines;
}

TEST(PackWriter, CodeLengthsAreOptimalWithinTheLimit) {
  // Frequencies are indexed by byte value, and limited_code_lengths returns one length per byte
  // value, 0 for a byte that never occurs.
  std::vector<uint64_t> fibonacci(256, 0);
  uint64_t a = 1, b = 1;
  for (int v = 'A'; v < 'A' + 25; ++v) {
    fibonacci[v] = a;
    const uint64_t next = a + b;
    a = b;
    b = next;
  }
  struct lengths_case {
    const char* name;
    std::vector<uint64_t> weights;  // by byte value from 'a'
    int limit;
    std::vector<int> lengths;  // by byte value from 'a'
  };
  // For weights 1, 1, 2, 4 the Kraft sum is 1/8+1/8+1/4+1/2 = 1; with a limit of 2 the four
  // symbols must share 2 bits each, and a lone symbol still gets 1 bit rather than 0.
  const lengths_case cases[] = {
      {"one symbol", {5}, 16, {1}},
      {"Huffman shape", {1, 1, 2, 4}, 16, {3, 3, 2, 1}},
      {"limit bites", {1, 1, 2, 4}, 2, {2, 2, 2, 2}},
      {"equal weights", {3, 3, 3, 3, 3, 3, 3, 3}, 16, {3, 3, 3, 3, 3, 3, 3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint64_t> frequency(256, 0);
    for (size_t i = 0; i < c.weights.size(); ++i) frequency['a' + i] = c.weights[i];
    const std::vector<uint8_t> lengths = limited_code_lengths(frequency, c.limit);
    for (size_t i = 0; i < c.lengths.size(); ++i) EXPECT_EQ(lengths['a' + i], c.lengths[i]) << i;
  }
  // A Fibonacci distribution needs 24 levels unlimited: held to 16, the code
  // stays complete (the Kraft sum is exactly 1) and reaches the limit.
  const std::vector<uint8_t> lengths = limited_code_lengths(fibonacci, 16);
  // The sum of 2^-length equals 1 only for a complete prefix code, and with lengths of at most 16
  // the double sum is exact.
  double kraft = 0;
  int longest = 0;
  for (int v = 0; v < 256; ++v) {
    if (lengths[v] == 0) continue;
    kraft += 1.0 / static_cast<double>(1u << lengths[v]);
    longest = std::max(longest, static_cast<int>(lengths[v]));
  }
  EXPECT_DOUBLE_EQ(kraft, 1.0);
  EXPECT_EQ(longest, 16);
}

// Each input is packed, the image is checked, the packed file must read like the plain one through
// the engine, and unpacking must give the engine's lines back.
TEST_F(Kldpack, RoundTripsGiveThePlainReadersLines) {
  std::string printable;
  for (int c = 0x20; c <= 0x7E; ++c) printable += static_cast<char>(c);
  std::string controls;
  // CR, LF and 0x1A are left out because the reader treats them as line ends or end of file, and
  // NUL is left out because kldpack refuses it.
  for (int c = 1; c < 0x20; ++c)
    if (c != '\r' && c != '\n' && c != 0x1A) controls += static_cast<char>(c);
  struct round_trip {
    const char* name;
    std::string input;
  };
  const round_trip cases[] = {
      {"CR LF", "1/1: New Year\r\n12/25: Christmas Day\r\n: second line\r\n"},
      {"last line without LF", "7/4/1992: Town charter signed\nE-2: Good Friday"},
      {"lines up to 127", std::string(126, 'x') + "\n" + std::string(127, 'y')},
      {"one distinct symbol", "aaaaaaa"},
      {"only line ends", "\n\n\n"},
      {"all printable characters", printable + "\n" + printable.substr(1) + " \n" + controls},
      {"many pairs", "a b c d e f g h i j k l m n o p q r s t u v w x y z  \n#   a  b \n"},
      {"Ctrl-Z ends the file",
       "1/1: a\n2/2: b\x1A"
       "3/3: c\n"},
      {"empty file", ""},
      {"deep code tree", fibonacci_text()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path plain = file("plain");
    const fs::path packed = file("packed");
    const fs::path back = file("back");
    write_file(plain, c.input);
    const run_result pack = run(quoted(plain) + " -o " + quoted(packed));
    ASSERT_EQ(pack.status, 0) << pack.err;
    const std::string image = read_file(packed);
    // 778 is 522 plus 256: even the empty file carries the full table of 256 bytes that the next
    // checks read from offset 522, each at most 16.
    ASSERT_GE(image.size(), 778u);
    EXPECT_EQ(image.compare(0, 4, "\x06\x09\x19\x58"), 0);
    for (int v = 0; v < 256; ++v) EXPECT_LE(static_cast<unsigned char>(image[522 + v]), 16);

    const std::vector<std::string> expected = engine_lines(plain);
    EXPECT_EQ(engine_lines(packed), expected);

    const run_result unpack = run("-d " + quoted(packed) + " -o " + quoted(back));
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    EXPECT_EQ(read_file(back), joined(expected));
    // The next case reuses the same three names.
    fs::remove(plain);
    fs::remove(packed);
    fs::remove(back);
  }
}

TEST_F(Kldpack, CompressesATypicalEventFile) {
  std::string text;
  // The 400 lines repeat dates, words and digits, so the packed file must come in under 70 percent
  // of the plain size: packed*10 < plain*7.
  for (int i = 1; i <= 400; ++i)
    text += std::to_string(i % 12 + 1) + "/" + std::to_string(i % 28 + 1) + "/" +
            std::to_string(1800 + i) + ": Birth of a person of some note, " +
            (i % 2 ? "writer" : "painter") + " and traveller\n";
  write_file(file("events"), text);
  ASSERT_EQ(run(quoted(file("events")) + " -o " + quoted(file("events.kld"))).status, 0);
  const auto packed_size = fs::file_size(file("events.kld"));
  EXPECT_LT(packed_size * 10, text.size() * 7) << packed_size << " of " << text.size();
  EXPECT_EQ(engine_lines(file("events.kld")), engine_lines(file("events")));
}

// A refused input exits with 1, names the input path with the reason, leaves an existing output
// and the input untouched, and with -i leaves no temporary file beside them.
TEST_F(Kldpack, RefusesWhatTheCompressedFormCannotCarry) {
  struct refused {
    const char* name;
    std::string input;
    std::string message;
  };
  const refused cases[] = {
      {"byte above 0x7F", "1/1: a\n2/2: b\n3/3: caf\xC3\xA9\n", "line 3: byte 0xC3 above 0x7F"},
      {"NUL", "1/1: a\n2/2: \0b\n"s, "line 2: NUL character"},
      {"line over 127", "1/1: a\n" + std::string(127, 'z') + "\n", "line 2: line longer than 127"},
      {"last line over 127", std::string(128, 'z'), "line 1: line longer than 127"},
      {"already compressed", "\x06\x09\x19\x58 rest\n", "already a compressed event file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path input = file("in.txt");
    const fs::path output = file("out.kld");
    write_file(input, c.input);
    write_file(output, "old contents");
    const run_result r = run(quoted(input) + " -o " + quoted(output));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(input.string() + ": " + c.message), std::string::npos) << r.err;
    EXPECT_EQ(read_file(output), "old contents");
    EXPECT_EQ(read_file(input), c.input);

    const run_result in_place = run("-i " + quoted(input));
    EXPECT_EQ(in_place.status, 1);
    EXPECT_EQ(read_file(input), c.input);
    EXPECT_EQ(listing(), (std::vector<std::string>{"in.txt", "out.kld"}));
  }
}

TEST_F(Kldpack, DecompressRefusesPlainAndDamagedFiles) {
  write_file(file("plain"), "1/1: a\n");
  write_file(file("good"), "1/1: a\n2/2: b\n3/3: c\n");
  ASSERT_EQ(run(quoted(file("good")) + " -o " + quoted(file("packed"))).status, 0);
  // Cutting the last two bytes leaves fewer coded symbols than the header's count, and setting the
  // table byte at 522 + '1' to 17 exceeds the 16-bit limit.
  std::string damaged = read_file(file("packed"));
  damaged.resize(damaged.size() - 2);  // the stream ends before its symbol count
  write_file(file("damaged"), damaged);
  std::string bad_table = read_file(file("packed"));
  bad_table[522 + '1'] = 17;
  write_file(file("bad_table"), bad_table);
  struct refused {
    const char* input;
    std::string message;
  };
  const refused cases[] = {
      {"plain", "not a compressed event file"},
      {"damaged", "damaged compressed data: stream ends before its symbol count"},
      {"bad_table", "damaged compressed data: code longer than 16 bits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const run_result r = run("-d " + quoted(file(c.input)) + " -o " + quoted(file("out")));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(file(c.input).string() + ": " + c.message), std::string::npos) << r.err;
    // A refused decompression creates no output file at all.
    EXPECT_FALSE(fs::exists(file("out")));
  }
}

TEST_F(Kldpack, WritesToStandardOutput) {
  write_file(file("plain"), "12/25: Christmas Day\r\n: second line\n");
  ASSERT_EQ(run(quoted(file("plain")) + " -o " + quoted(file("packed"))).status, 0);
  // "-o -" writes to standard output the same bytes the file output holds, and unpacking shows the
  // CR LF line as LF.
  const run_result packed = run(quoted(file("plain")) + " -o -");
  EXPECT_EQ(packed.status, 0);
  EXPECT_EQ(packed.out, read_file(file("packed")));
  const run_result plain = run("-d " + quoted(file("packed")) + " -o -");
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, "12/25: Christmas Day\n: second line\n");
}

// In-place conversion keeps mode 0640 and leaves only the file itself; unpacking in place restores
// the text exactly, since it has no CR.
TEST_F(Kldpack, ConvertsInPlaceKeepingTheFileMode) {
  const std::string text = "1/1: New Year\n7/4: Independence Day\n";
  const fs::path events = file("events");
  write_file(events, text);
  ASSERT_EQ(::chmod(events.c_str(), 0640), 0);

  ASSERT_EQ(run("-i " + quoted(events)).status, 0);
  EXPECT_EQ(read_file(events).compare(0, 4, "\x06\x09\x19\x58"), 0);
  EXPECT_EQ(engine_lines(events),
            (std::vector<std::string>{"1/1: New Year\n", "7/4: Independence Day\n"}));
  struct stat st {};
  ASSERT_EQ(::stat(events.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(listing(), std::vector<std::string>{"events"});  // no temporary file left

  ASSERT_EQ(run("-d -i " + quoted(events)).status, 0);
  EXPECT_EQ(read_file(events), text);
  // Compressing a compressed file in place is refused and changes nothing.
  ASSERT_EQ(run("-i " + quoted(events)).status, 0);
  const std::string packed = read_file(events);
  EXPECT_EQ(run("-i " + quoted(events)).status, 1);
  EXPECT_EQ(read_file(events), packed);
}

TEST_F(Kldpack, UsageErrorsExitWithTwo) {
  write_file(file("in"), "1/1: a\n");
  const std::string in = quoted(file("in"));
  // The usage cases, in order: no words, no -o, an unknown option, -o without a name, two inputs,
  // -i with -o, -o naming the input, and -o given twice.
  const std::string usage_cases[] = {
      "",
      in,
      in + " --frobnicate -o -",
      in + " -o",
      in + " " + in + " -o -",
      "-i " + in + " -o -",
      in + " -o " + in,
      in + " -o - -o -",
  };
  for (const auto& args : usage_cases) {
    SCOPED_TRACE(args);
    const run_result r = run(args);
    EXPECT_EQ(r.status, 2);
    // Every usage error exits with 2, begins its message with "kldpack: " and prints nothing on
    // stdout.
    EXPECT_TRUE(r.err.rfind("kldpack: ", 0) == 0) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(read_file(file("in")), "1/1: a\n");  // -o naming the input left it alone

  // A missing input is bad input, status 1, not a usage error.
  const run_result missing = run(quoted(file("missing")) + " -o -");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("missing"), std::string::npos);

  const run_result help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: kldpack"), std::string::npos);
  EXPECT_NE(help.out.find("Exit status: 0 success, 1 bad input"), std::string::npos);
  const run_result version = run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("kldpack ") + daybrim::version + "\n");
}

}  // namespace
}  // namespace daybrim
