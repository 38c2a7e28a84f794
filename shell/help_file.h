#pragma once
// The reader of the help file "almavox.hlp" (our own plain-text format, see
// docs/help-format.md): its topics with their titles, keywords and lines,
// the first topic being the index; the lookups by keyword and by title; and
// where the program finds the file. No window here: the help window shows
// what this reads.

#include <string>
#include <vector>

namespace daybrim {

inline constexpr const char* HELP_FILE_NAME = "almavox.hlp";
inline constexpr const char* HELP_QUESTIONS_KEYWORD = "How do I?";

struct help_topic {
  std::string title;
  std::vector<std::string> keywords;
  std::vector<std::string> lines;  // the body, as written
};

// The topics of a help file; the first one is the index.
struct help_file {
  std::vector<help_topic> topics;
};

// Parses the text of a help file. Text before the first topic heading is
// ignored; a file without any heading gives no topics.
help_file parse_help_text(const std::string& text);

// Reads and parses a help file; false, with the reason, when it cannot be
// read or holds no topic.
bool read_help_file(const std::string& path, help_file* out, std::string* error);

// The topic carrying `keyword`, or the topic titled `title`, compared
// without case (letters A to Z; other characters as they are); -1 when there
// is none.
int find_keyword(const help_file& file, const std::string& keyword);
int find_title(const help_file& file, const std::string& title);

// Trims blanks and tabs at both ends.
std::string trim_blanks(const std::string& s);

// The help file the program uses: "almavox.hlp" in `folder` (the data
// folder; the current folder when empty), else the one in the folder above
// it, else the one kept with the bundled data (the installed share/daybrim,
// or the source tree's docs/). When none exists the name in the folder above
// is returned, for the message that says so.
std::string help_file_path(const std::string& folder = {});

}  // namespace daybrim
