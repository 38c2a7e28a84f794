/*
 * Tests find_data_file and is_readable_file. find_data_file looks for a bare file name first in
 * the given working directory, then in each entry of a ';'-separated list, in order. It returns
 * the first readable regular file as entry + "/" + name, or "" if none matches. With no list, only
 * the working directory is tried. Directories and unreadable files are passed over.
 */
#include "report/lookup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "sections_support.h"

namespace daybrim {
namespace {

// The working directory's copy wins over the list. Entries are used as written: a trailing slash
// yields "//", empty entries are passed over, and a leading space makes the path miss.
TEST(DataFileLookup, SearchOrder) {
  scratch_dir dir;
  const std::string cwd = dir.mkdir("cwd");
  const std::string first = dir.mkdir("first");
  const std::string second = dir.mkdir("second");
  dir.write("cwd/birthday.jan", "1/1: x\n");
  dir.write("first/events.oth", "1/1: x\n");
  dir.write("second/events.oth", "1/1: x\n");
  dir.write("second/religion", "1/1: x\n");
  dir.write("first/birthday.jan", "1/1: x\n");

  struct lookup_case {
    const char* name;
    std::optional<std::string> klddir;
    const char* file;
    std::string expected;
  };
  const std::vector<lookup_case> cases = {
      {"the working directory wins", first, "birthday.jan", cwd + "/birthday.jan"},
      {"not found and KLDDIR unset", std::nullopt, "events.oth", ""},
      {"one directory holding the file", first, "events.oth", first + "/events.oth"},
      {"found in the second directory", first + ";" + second, "religion", second + "/religion"},
      {"both hold it: the first wins", first + ";" + second, "events.oth", first + "/events.oth"},
      {"an entry ending in a slash is used as written", second + "/", "religion",
       second + "//religion"},
      {"empty entries are tried and passed", ";;" + second + ";", "religion", second + "/religion"},
      {"entries are not trimmed", " " + second, "religion", ""},
      {"found nowhere", first + ";" + second, "personal", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(find_data_file(c.file, c.klddir, cwd), c.expected);
  }
}

// The working directory holds a directory named "religion", which is refused, so the search goes
// on to the list.
TEST(DataFileLookup, ADirectoryNamedLikeTheFileIsRefused) {
  scratch_dir dir;
  const std::string cwd = dir.mkdir("cwd");
  dir.mkdir("cwd/religion");
  const std::string data = dir.mkdir("data");
  dir.write("data/religion", "1/1: x\n");
  EXPECT_FALSE(is_readable_file((cwd + "/religion").c_str()));
  EXPECT_EQ(find_data_file("religion", data, cwd), data + "/religion");
}

TEST(DataFileLookup, AnUnreadableFileIsRefused) {
  // A root process can read the file even with mode 0, so the check would not hold and the test is
  // skipped.
  if (geteuid() == 0) GTEST_SKIP() << "root may read any file, so it cannot be made unreadable";
  scratch_dir dir;
  std::string path = dir.write("personal", "1/1: x\n");
  // Mode 0 removes every permission, so the file exists but cannot be read.
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  EXPECT_FALSE(is_readable_file(path.c_str()));
}

// Paths far longer than 81 characters are tried whole, and a list of ten
// thousand entries is walked in bounded time.
TEST(DataFileLookup, LongEntriesAndLongLists) {
  scratch_dir dir;
  std::string deep = "d";
  while (deep.size() < 300) deep += "/directory-with-a-long-name";
  const std::string target = dir.mkdir(deep);
  dir.write(deep + "/personal", "1/1: x\n");

  std::string list;
  // 10000 missing directories come before the one holding the file, so a match requires walking
  // the whole list.
  for (int i = 0; i < 10000; ++i) list += dir.path() + "/missing-" + std::to_string(i) + ";";
  list += target;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(find_data_file("personal", list, dir.path()), target + "/personal");
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Two seconds is the bound on walking the 10001 entries.
  EXPECT_LT(seconds, 2.0);
}

}  // namespace
}  // namespace daybrim
