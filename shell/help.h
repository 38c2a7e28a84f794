#pragma once
// The help engine: reads the help file "almavox.hlp" (our own plain-text
// format, see docs/help-format.md) and shows its topics in one help window,
// reused by every request and closed when the program ends.

#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <string>
#include <vector>

class QPushButton;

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

// The topic carrying `keyword` (compared without case), or the topic titled
// `title`; -1 when there is none.
int find_keyword(const help_file& file, const std::string& keyword);
int find_title(const help_file& file, const std::string& title);

// The page of one topic as HTML: paragraphs, lists, links "help:N" to other
// topics. The index also lists every other topic.
QString topic_html(const help_file& file, int topic);

// The help file the program uses: "almavox.hlp" in the current folder, else
// the one in the parent folder, else the one kept with the bundled data (the
// installed share/daybrim, or the source tree's docs/). When none exists the
// parent folder's name is returned, for the message that says so.
std::string help_file_path();

// The window: a text browser showing one topic, with buttons for the index
// and for going back.
class help_window : public QWidget {
  Q_OBJECT
 public:
  help_window();

  // Loads `file` (already parsed) and shows its topic `topic`.
  void show_topic(const help_file& file, int topic);
  int current_topic() const { return current_; }
  const help_file& file() const { return file_; }
  QTextBrowser* browser() const { return browser_; }
  QPushButton* index_button() const { return index_; }
  QPushButton* back_button() const { return back_; }

 private:
  void open_link(const QUrl& url);
  void go_back();
  void display(int topic);

  help_file file_;
  int current_ = -1;
  std::vector<int> history_;
  QTextBrowser* browser_ = nullptr;
  QPushButton* index_ = nullptr;
  QPushButton* back_ = nullptr;
};

enum class help_request { index, keyword };

// Shows the help file's index, or the topic of `keyword` (the index when no
// topic carries it), in the one help window, creating it the first time. A
// file that cannot be read is reported in a message box; returns false then.
bool show_help(const std::string& path, help_request request, const std::string& keyword = {});

// Closes the help window, if one is open.
void quit_help();

// The open help window, or nullptr.
help_window* current_help_window();

}  // namespace daybrim
