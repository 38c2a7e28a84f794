// The help file's reader: the format, the lookups by keyword and title, the
// reasons a file is refused, and where the program finds the file.
#include "shell/help_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "help_sample.h"
#include "support/scratch.h"

namespace daybrim {
namespace {

// Three topics: the comment and stray text before the first heading make none, and "= " with
// nothing after it still opens the third.
TEST(HelpFormat, ParsesTopicsKeywordsAndLines) {
  const help_file file = parse_help_text(testing::HELP_SAMPLE);
  ASSERT_EQ(file.topics.size(), 3u);
  EXPECT_EQ(file.topics[0].title, "Contents");
  EXPECT_EQ(file.topics[0].keywords, (std::vector<std::string>{"index", "Contents"}));
  // The keyword prefix is matched in any case, each piece is trimmed, the blank piece between two
  // semicolons is dropped, and a second keywords line adds to the first.
  EXPECT_EQ(file.topics[1].keywords, (std::vector<std::string>{"How do I?", "questions", "more"}));
  const std::vector<std::string>& lines = file.topics[1].lines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "keywords: not a keyword line here"), lines.end())
      << "keywords only directly under the title";
  EXPECT_EQ(lines.back(), "=not a heading") << "a heading needs its blank";
  // The name comes from the position: the third topic, at index 2, becomes "Topic 3".
  EXPECT_EQ(file.topics[2].title, "Topic 3") << "an empty title gets a name";

  // Keyword lookups ignore case and give the topic's index, or -1 when no topic has the keyword.
  EXPECT_EQ(find_keyword(file, "how do i?"), 1);
  EXPECT_EQ(find_keyword(file, "INDEX"), 0);
  EXPECT_EQ(find_keyword(file, "nothing"), -1);
  EXPECT_EQ(find_title(file, "second TOPIC"), 1);
  EXPECT_EQ(find_title(file, "Nowhere"), -1);
  EXPECT_EQ(find_title(file, "Second topi"), -1) << "a title matches whole";

  EXPECT_TRUE(parse_help_text("").topics.empty());
  EXPECT_TRUE(parse_help_text("no heading at all\n=not a heading\n").topics.empty());
}

TEST(HelpFormat, TheShippedFileHasItsIndexAndQuestions) {
  help_file file;
  std::string error;
  ASSERT_TRUE(read_help_file(SOURCE_DIR "/docs/almavox.hlp", &file, &error)) << error;
  ASSERT_GE(file.topics.size(), 5u);
  // At least 1, so the questions topic is not the contents topic at index 0.
  EXPECT_GE(find_keyword(file, HELP_QUESTIONS_KEYWORD), 1);
  // Every link names a topic that exists.
  for (const help_topic& topic : file.topics) {
    for (const std::string& line : topic.lines) {
      for (size_t at = line.find("[["); at != std::string::npos; at = line.find("[[", at + 2)) {
        // The target runs from after "[[" to the next "]]": for "[[Contents|a link home]]" at 0,
        // "]]" sits at 22, so 20 characters are taken.
        std::string target = line.substr(at + 2, line.find("]]", at) - at - 2);
        // Only the part before '|' names the topic; the rest is the shown text.
        target = target.substr(0, target.find('|'));
        EXPECT_GE(find_title(file, target), 0) << topic.title << ": " << target;
      }
    }
  }
}

TEST(HelpFormat, RefusedFilesSayWhy) {
  testing::scratch_dir dir;
  struct refused {
    const char* name;
    const char* bytes;  // nullptr: no such file
    const char* reason;
  };
  const refused cases[] = {
      {"missing.hlp", nullptr, "No such file or directory"},
      {"empty.hlp", "no topics here\n", "the file holds no help topics"},
  };
  for (const refused& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.path() + "/" + c.name;
    // A case with no bytes is never written, so its refusal carries the system's own error text.
    if (c.bytes != nullptr) dir.write(c.name, c.bytes);
    help_file file;
    std::string error;
    EXPECT_FALSE(read_help_file(path, &file, &error));
    EXPECT_EQ(error, c.reason);
  }
}

TEST(HelpFormat, ProbeOrder) {
  testing::scratch_dir dir;
  const std::string data = dir.mkdir("data");
  // Neither in the data folder nor above it: the copy kept with the bundled
  // data.
  EXPECT_EQ(help_file_path(data), SOURCE_DIR "/docs/almavox.hlp");
  // Each file written takes over the probe: the one above the data folder wins over the bundled
  // copy, and the data folder's own wins over both.
  dir.write("almavox.hlp", "= Above\n");
  EXPECT_EQ(help_file_path(data), dir.path() + "/almavox.hlp");
  dir.write("data/almavox.hlp", "= Here\n");
  EXPECT_EQ(help_file_path(data), data + "/almavox.hlp");
}

}  // namespace
}  // namespace daybrim
