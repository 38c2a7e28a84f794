// kld loads libical (and with it ICU) only when it writes an iCalendar file:
// the program names no such library, its other forms run without it, and
// when it cannot be loaded kld says so and writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/scratch.h"

namespace {

using daybrim::testing::program_run;
using daybrim::testing::run_command;
using daybrim::testing::scratch_dir;
using daybrim::testing::shell_quoted;

TEST(KldLibical, TheProgramNamesNeitherLibicalNorIcu) {
  scratch_dir dir;
  const program_run elf = run_command(dir.path(), "readelf -dW " + shell_quoted(KLD_BINARY));
  ASSERT_EQ(elf.status, 0) << elf.err;
  EXPECT_NE(elf.out.find("(NEEDED)"), std::string::npos) << elf.out;
  EXPECT_EQ(elf.out.find("[libical"), std::string::npos) << elf.out;
  EXPECT_EQ(elf.out.find("[libicu"), std::string::npos) << elf.out;
}

TEST(KldLibical, WithoutLibicalNoCalendarIsWrittenAndTheOtherFormsWork) {
  scratch_dir dir;
  dir.mkdir("empty");
  // A file in libical's name that is no library, found first by the loader:
  // libical cannot be loaded.
  const std::string lib = dir.mkdir("lib");
  dir.write("lib/" DAYBRIM_LIBICAL_SONAME, "");
  const std::string kld = "KLDDIR=" + shell_quoted(dir.path() + "/empty") +
                          " TZ=UTC LD_LIBRARY_PATH=" + shell_quoted(lib) + " " +
                          shell_quoted(KLD_BINARY);

  const program_run ics = run_command(dir.path(), kld + " -d 1/1/2027 --days 3 --format ics");
  EXPECT_EQ(ics.status, 1);
  EXPECT_EQ(ics.out, "");
  const std::string said =
      "kld: Error: iCalendar output needs the libical library (" DAYBRIM_LIBICAL_SONAME
      "), which could not be loaded: " +
      lib + "/" DAYBRIM_LIBICAL_SONAME ": ";
  EXPECT_EQ(ics.err.rfind(said, 0), 0u) << ics.err;
  EXPECT_EQ(ics.err.find('\n'), ics.err.size() - 1) << ics.err;

  const program_run report = run_command(dir.path(), kld + " -d 1/1/1994");
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.out.rfind("Gregorian:\tSaturday, January 1, 1994", 0), 0u) << report.out;
  const program_run json = run_command(dir.path(), kld + " -d 1/1/2027 --days 3 --format json");
  EXPECT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.err, "");
}

}  // namespace
