// kld: prints the report of a day on standard output. A thin front end: it
// sets up the platform layer (console messages, the default data folders),
// hands its arguments to the report engine and delivers the report's text.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "daybrim_version.h"
#include "platform/default_data.h"
#include "platform/messages.h"
#include "report/kld.h"
#include "report/wo_util.h"

namespace {

constexpr const char* usage_text =
    "Usage: kld [options]\n"
    "Prints the report of a day: the date in the Gregorian, Hebrew, Islamic and\n"
    "Julian calendars, the equinox or solstice and moon phases of the day, and the\n"
    "entries of the event files that fall on it.\n"
    "\n"
    "Options (\"/\" may stand for \"-\", upper case equals lower case):\n"
    "  -b          birthdays\n"
    "  -e          events, with the season and moon lines\n"
    "  -r          religious events\n"
    "  -p          personal events\n"
    "              (without any of -b, -e, -r, -p all four sections are printed)\n"
    "  -d DATE     the report of DATE instead of today\n"
    "  -m N|all    month-only entries fall on day N of their month (default 1),\n"
    "              or with \"all\" on every day of it\n"
    "  -t          count the entries of the event files instead of a report\n"
    "  --help      this text\n"
    "  --version   the version of kld\n"
    "\n"
    "Some dates:\n"
    "  12/25/2026  December 25, 2026 (month/day/year)\n"
    "  25.12.2026  the same, day first\n"
    "  7/4         July 4 of the current year\n"
    "  U(5/14)     the Sunday on or before May 14 (M T W R F S: Monday to Saturday)\n"
    "  E+49        Easter Sunday plus 49 days (Pentecost)\n"
    "  H7/1        1 Tishri of the current Hebrew year (Hebrew month/day)\n"
    "  I9/1        1 Ramadan of the current Islamic year\n"
    "  J12/25      December 25 of the Julian calendar\n"
    "  12/31/2025+1  the day after December 31, 2025\n"
    "\n"
    "Event files are looked up in the current directory, then in each directory\n"
    "of KLDDIR (separated by \";\"). The time zone comes from TZ (default EST5EDT).\n";

// Writes the sink's text to standard output with LF line ends: the sink
// stores every line feed as CR LF.
void deliver_output_block() {
  std::optional<std::vector<char>> block = daybrim::take_output_block();
  if (!block) return;
  std::string text;
  const char* p = block->data();
  size_t length = strnlen(p, block->size());
  text.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    if (p[i] == '\r' && i + 1 < length && p[i + 1] == '\n') continue;
    text += p[i];
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Console messages; the program's end after the entry census first delivers
// the census text.
class kld_port : public daybrim::console_message_port {
 public:
  kld_port() : console_message_port("kld") {}
  [[noreturn]] void end_program(int status) override {
    deliver_output_block();
    console_message_port::end_program(status);
  }
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(usage_text, stdout);
      return 0;
    }
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("kld %s\n", daybrim::version);
      return 0;
    }
  }

  static kld_port port;
  daybrim::install_message_port(&port);
  daybrim::set_default_klddir();

  std::vector<const char*> args;
  args.push_back("kld");
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int16_t errors = daybrim::report_main(static_cast<int>(args.size()), args.data());

  deliver_output_block();
  return errors;
}
