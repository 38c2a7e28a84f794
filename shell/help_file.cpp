/*
 * Reads and parses help files without any window, looks up their topics, and finds the file to
 * use. parse_help_text splits the text into titled topics with keyword lists and body lines.
 * read_help_file reads a file within a size limit and rejects one without topics. find_keyword and
 * find_title search the parsed topics, comparing ASCII letters without case. help_file_path tries
 * a given data folder first, then the folders around it.
 */
#include "shell/help_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/default_data.h"

namespace daybrim {

namespace {

// A help file larger than this is not a help file of ours.
constexpr size_t MAX_HELP_BYTES = 4 * 1024 * 1024;

// Folds ASCII capitals only; every other byte, including those of UTF-8 letters, stays as it is,
// so "É" and "é" do not match.
char fold_case(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Strings of different byte lengths never match.
bool equal_without_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (fold_case(a[i]) != fold_case(b[i])) return false;
  }
  return true;
}

bool starts_with_without_case(const std::string& s, const char* prefix) {
  const size_t n = std::strlen(prefix);
  return s.size() >= n && equal_without_case(s.substr(0, n), prefix);
}

bool readable_file(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

std::string parent_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Strips spaces and tabs only; a string of blanks gives the empty string, which callers use to
// spot blank lines.
std::string trim_blanks(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  size_t end = s.find_last_not_of(" \t");
  return s.substr(begin, end - begin + 1);
}

help_file parse_help_text(const std::string& text) {
  help_file file;
  std::istringstream in(text);
  std::string line;
  bool in_heading = false;  // keyword lines follow the heading directly
  while (std::getline(in, line)) {
    // Removes the carriage return of CRLF line ends, so that headings and blank lines are still
    // recognised.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    // A heading needs exactly "= " at its start; "=" alone or "=x" is body text.
    if (line.size() >= 2 && line[0] == '=' && line[1] == ' ') {
      help_topic topic;
      topic.title = trim_blanks(line.substr(2));
      // An empty title is named by the heading's position: the third heading gives "Topic 3".
      if (topic.title.empty()) topic.title = "Topic " + std::to_string(file.topics.size() + 1);
      file.topics.push_back(std::move(topic));
      in_heading = true;
      continue;
    }
    if (file.topics.empty()) continue;
    help_topic& topic = file.topics.back();
    // Keywords are read only directly after a heading or after other keyword lines. "Keywords: a;
    // b ;" gives "a" and "b", with the empty piece skipped.
    if (in_heading && starts_with_without_case(line, "keywords:")) {
      std::istringstream list(line.substr(std::strlen("keywords:")));
      std::string keyword;
      while (std::getline(list, keyword, ';')) {
        keyword = trim_blanks(keyword);
        if (!keyword.empty()) topic.keywords.push_back(keyword);
      }
      continue;
    }
    in_heading = false;
    topic.lines.push_back(line);
  }
  // Blank lines at the end of a topic say nothing.
  for (help_topic& topic : file.topics) {
    while (!topic.lines.empty() && trim_blanks(topic.lines.back()).empty()) topic.lines.pop_back();
  }
  return file;
}

bool read_help_file(const std::string& path, help_file* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = std::strerror(errno);
    return false;
  }
  std::string text;
  char chunk[8192];
  // The last short read fails but still has bytes in gcount, which are appended; a 10000-byte file
  // arrives as 8192 and 1808 bytes. The size is checked after each chunk.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (text.size() > MAX_HELP_BYTES) {
      *error = "the file is too large to be a help file";
      return false;
    }
  }
  // bad() separates a read error from the end of the file, which also leaves the stream failed.
  if (in.bad()) {
    *error = "the file could not be read";
    return false;
  }
  *out = parse_help_text(text);
  if (out->topics.empty()) {
    *error = "the file holds no help topics";
    return false;
  }
  return true;
}

// Returns the first topic in file order with a matching keyword.
int find_keyword(const help_file& file, const std::string& keyword) {
  for (size_t i = 0; i < file.topics.size(); ++i) {
    for (const std::string& k : file.topics[i].keywords) {
      if (equal_without_case(k, keyword)) return static_cast<int>(i);
    }
  }
  return -1;
}

int find_title(const help_file& file, const std::string& title) {
  for (size_t i = 0; i < file.topics.size(); ++i) {
    if (equal_without_case(file.topics[i].title, title)) return static_cast<int>(i);
  }
  return -1;
}

// With the folder "/home/u/data", the candidates are the help file in "/home/u/data", then in
// "/home/u". An empty folder means the current folder, then "../". When none of these or the
// bundled copies is readable, the path above the folder is returned.
std::string help_file_path(const std::string& folder) {
  // In the data folder, then in the folder that holds it (the folder the
  // program started in).
  const std::string here = folder.empty() ? HELP_FILE_NAME : folder + "/" + HELP_FILE_NAME;
  if (readable_file(here)) return here;
  const std::string above = folder.empty() ? std::string("../") + HELP_FILE_NAME
                                           : parent_of(folder) + "/" + HELP_FILE_NAME;
  if (readable_file(above)) return above;
  // The copy kept with the bundled event files: beside the installed data
  // folder, or in the docs folder of the source tree.
  const std::string bundled = parent_of(bundled_data_dir());
  for (const std::string& candidate :
       {bundled + "/" + HELP_FILE_NAME, bundled + "/docs/" + HELP_FILE_NAME}) {
    if (readable_file(candidate)) return candidate;
  }
  return above;
}

}  // namespace daybrim
