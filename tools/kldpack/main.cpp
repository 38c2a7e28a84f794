// kldpack: writes and reads compressed event files.
//
//   kldpack IN -o OUT       compress the plain event file IN into OUT
//   kldpack -d IN -o OUT    write the plain text of the compressed file IN
//   kldpack [-d] -i IN      convert IN in place
//
// Every file is written whole or not at all: the text goes to a temporary
// file in the target's folder, which is renamed over the target at the end.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "daybrim_version.h"
#include "db/event_lines.h"
#include "platform/file_write.h"
#include "platform/messages.h"
#include "db/compressed_writer.h"

namespace daybrim {
namespace {

// Turns the command line into options, checks that the input is a regular file, and settles the
// output path and its permission bits before reading anything. The input is then read whole into
// memory. With -d it runs through the engine's line decoder; otherwise it is split into plain
// lines and packed, and the packed image is kept only if decoding it gives back exactly the joined
// lines. The result goes to standard output or through write_file_atomically. A bad or unreadable
// file ends run with status 1, and option mistakes exit at once with status 2.
constexpr int EXIT_BAD_INPUT = 1;
constexpr int EXIT_USAGE = 2;

constexpr const char* usage_text =
    "Usage: kldpack [-d] IN -o OUT\n"
    "       kldpack [-d] -i IN\n"
    "\n"
    "Writes and reads compressed event files.\n"
    "\n"
    "  -o, --output OUT   write the result to OUT ('-' for standard output)\n"
    "  -d, --decompress   read a compressed file and write its plain text\n"
    "                     (without -d, compress a plain event file)\n"
    "  -i, --in-place     replace IN by the result\n"
    "  -h, --help         show this help and exit\n"
    "  -V, --version      show the version and exit\n"
    "\n"
    "A plain event file must be 7-bit text without NUL characters, with lines of\n"
    "at most 127 characters (the LF included); CR characters are dropped and a\n"
    "Ctrl-Z ends the file. kldpack never overwrites its input unless -i is given,\n"
    "and it writes every file whole or not at all.\n"
    "\n"
    "Exit status: 0 success, 1 bad input or a file that cannot be read or\n"
    "written, 2 wrong use of the options.\n";

// Filled only by parse_options, which ensures input is set and is not '-', and that exactly one of
// in_place or a non-empty output holds.
struct options {
  bool decompress = false;
  bool in_place = false;
  std::string input;
  std::string output;  // "-" for standard output
};

void complain(const std::string& text) {
  std::fprintf(stderr, "kldpack: %s\n", text.c_str());
}

[[noreturn]] void usage_error(const std::string& text) {
  complain(text);
  std::fputs("Try 'kldpack --help' for more information.\n", stderr);
  std::exit(EXIT_USAGE);
}

options parse_options(int argc, char** argv) {
  options opt;
  bool have_input = false;
  bool have_output = false;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A lone '-' has size 1, so it counts as a file name and is refused after the loop. After
    // '--', every argument is taken as the input, even one that starts with '-'.
    if (!options_ended && arg.size() > 1 && arg[0] == '-') {
      if (arg == "--") {
        options_ended = true;
      } else if (arg == "-h" || arg == "--help") {
        std::fputs(usage_text, stdout);
        std::exit(0);
      } else if (arg == "-V" || arg == "--version") {
        std::printf("kldpack %s\n", daybrim::version);
        std::exit(0);
      } else if (arg == "-d" || arg == "--decompress") {
        opt.decompress = true;
      } else if (arg == "-i" || arg == "--in-place") {
        opt.in_place = true;
      } else if (arg == "-o" || arg == "--output") {
        // The next argument is taken whatever it looks like, so '-o -d' names an output file
        // called '-d'.
        if (i + 1 >= argc) usage_error("option " + std::string(arg) + " needs a file name");
        if (have_output) usage_error("only one output file may be given");
        opt.output = argv[++i];
        have_output = true;
      } else {
        usage_error("unknown option '" + std::string(arg) + "'");
      }
      continue;
    }
    // Options may come before or after the input name, but a second name is an error.
    if (have_input) usage_error("only one input file may be given");
    opt.input = std::string(arg);
    have_input = true;
  }
  if (!have_input) usage_error("no input file given");
  if (opt.input == "-") usage_error("the input must be a file, not standard input");
  if (opt.in_place && have_output) usage_error("-i and -o cannot be used together");
  if (!opt.in_place && !have_output) usage_error("no output given: use -o OUT, or -i");
  // '-o ""' sets have_output with an empty name, which the in_place and have_output checks above
  // let through.
  if (opt.output.empty() && have_output) usage_error("the output file name is empty");
  return opt;
}

// Reads in 64 KiB chunks until fread returns 0, then uses ferror to tell the end of the file from
// a read error.
bool read_whole_file(const std::string& path, std::string& contents) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    complain(path + ": " + std::strerror(errno));
    return false;
  }
  contents.clear();
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) contents.append(chunk, n);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) complain(path + ": read error");
  return !failed;
}

bool starts_with_signature(const std::string& contents) {
  // Files shorter than four bytes never match.
  return contents.size() >= 4 && std::memcmp(contents.data(), COMPRESSED_SIGNATURE, 4) == 0;
}

// Reads the lines of a compressed file image through the engine's decoder,
// exactly as the report engine reads it. Returns the damage found, if any.
const char* decode_image(const std::string& image, std::string& text) {
  // A null return means the image decoded without damage, and both callers rely on that. text
  // holds only what was decoded.
  text.clear();
  event_line_reader reader;
  reader.open_bytes(image);
  if (!reader.compressed()) return "not a compressed event file";
  char buffer[LINE_BUFFER_SIZE];
  while (reader.next_line(buffer) != 0) text += buffer;
  return reader.damage();
}

bool write_output(const std::string& path, const std::string& data, mode_t mode) {
  // Standard output is flushed here so that a failed write is reported now, and mode is not used
  // for it.
  if (path == "-") {
    if (std::fwrite(data.data(), 1, data.size(), stdout) != data.size() ||
        std::fflush(stdout) != 0) {
      complain("standard output: write error");
      return false;
    }
    return true;
  }
  std::string error;
  if (!write_file_atomically(path, data, mode, &error)) {
    complain(error);
    return false;
  }
  return true;
}

// The compressed image of a plain event file, or false after a message.
bool compress_text(const std::string& name, const std::string& contents, std::string& image) {
  // Refusing an input that already carries the signature keeps a compressed file from being packed
  // a second time.
  if (starts_with_signature(contents)) {
    complain(name + ": already a compressed event file");
    return false;
  }
  std::vector<std::string> lines;
  pack_refusal refusal;
  bool ignored = false;
  // On failure, split_plain_lines fills refusal with the line number and reason. ignored is set
  // when text follows the Ctrl-Z.
  if (!split_plain_lines(contents, lines, refusal, &ignored)) {
    complain(name + ": line " + std::to_string(refusal.line) + ": " + refusal.reason);
    return false;
  }
  std::string text;
  for (const auto& line : lines) text += line;
  // The joined text must fit in 32 bits, and this is checked before any packing.
  if (text.size() > UINT32_MAX) {
    complain(name + ": too large for a compressed event file");
    return false;
  }
  // This is only a note, and compression goes on without the dropped tail.
  if (ignored) complain(name + ": note: the text after the Ctrl-Z that ends the file is left out");

  const std::vector<unsigned char> packed = pack_lines(lines);
  image.assign(packed.begin(), packed.end());

  // Read the result back as the report engine will, before anything is written.
  std::string decoded;
  const char* damage = decode_image(image, decoded);
  // decoded is compared with the joined lines, not with the raw input, so dropped CRs and the
  // Ctrl-Z tail do not count as a mismatch.
  if (damage != nullptr || decoded != text) {
    complain(name + ": internal error: the compressed form does not read back as the text");
    return false;
  }
  return true;
}

int run(int argc, char** argv) {
  // port lives on run's stack, so it stays installed only until run returns.
  console_message_port port("kldpack");
  install_message_port(&port);
  const options opt = parse_options(argc, argv);

  std::string input_path = opt.input;
  struct stat input_stat {};
  // stat follows symbolic links, so a link to a regular file passes this check.
  if (::stat(input_path.c_str(), &input_stat) != 0) {
    complain(opt.input + ": " + std::strerror(errno));
    return EXIT_BAD_INPUT;
  }
  if (!S_ISREG(input_stat.st_mode)) {
    complain(opt.input + ": not a regular file");
    return EXIT_BAD_INPUT;
  }

  std::string output_path = opt.output;
  mode_t mode = default_file_mode();
  if (opt.in_place) {
    // Replace the file itself when IN is a symbolic link.
    char resolved[PATH_MAX];
    if (::realpath(input_path.c_str(), resolved) == nullptr) {
      complain(opt.input + ": " + std::strerror(errno));
      return EXIT_BAD_INPUT;
    }
    // The resolved path goes to write_file_atomically, so the link's target is replaced and the
    // link is kept.
    output_path = resolved;
    // The input's permission bits, including setuid, setgid and sticky, carry over to the
    // replacement.
    mode = input_stat.st_mode & 07777;
  } else if (output_path != "-") {
    struct stat output_stat {};
    // Matching device and inode catches the input under another name or through a link. An
    // existing output keeps its own bits, and a new one gets default_file_mode.
    if (::stat(output_path.c_str(), &output_stat) == 0) {
      if (output_stat.st_dev == input_stat.st_dev && output_stat.st_ino == input_stat.st_ino)
        usage_error(opt.output + " is the input file; use -i to convert it in place");
      mode = output_stat.st_mode & 07777;
    }
  }

  std::string contents;
  if (!read_whole_file(input_path, contents)) return EXIT_BAD_INPUT;

  std::string result;
  if (opt.decompress) {
    // The signature is checked first, so a plain file gets this message rather than the decoder's.
    if (!starts_with_signature(contents)) {
      complain(opt.input + ": not a compressed event file");
      return EXIT_BAD_INPUT;
    }
    if (const char* damage = decode_image(contents, result)) {
      complain(opt.input + ": " + damage);
      return EXIT_BAD_INPUT;
    }
  } else if (!compress_text(opt.input, contents, result)) {
    return EXIT_BAD_INPUT;
  }
  // A failed write also ends with status 1, and only a successful write returns 0.
  return write_output(output_path, result, mode) ? 0 : EXIT_BAD_INPUT;
}

}  // namespace
}  // namespace daybrim

int main(int argc, char** argv) {
  return daybrim::run(argc, argv);
}
