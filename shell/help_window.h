#pragma once
// The help window: shows the topics of a help file (read by help_file.h) as
// pages with links, in one window reused by every request and closed when
// the program ends.

#include <QString>
#include <QTextBrowser>
#include <QWidget>
#include <string>
#include <vector>

#include "shell/help_file.h"

class QAction;
class QPushButton;

namespace daybrim {

// The page of one topic as HTML: paragraphs, lists, examples, links
// "help:N" to other topics. The index also lists every other topic. Empty
// for a topic that does not exist.
QString topic_html(const help_file& file, int topic);

// The window: a text browser showing one topic, with buttons for the index
// and for going back. Escape closes it; Alt+Left goes back too.
class help_window : public QWidget {
  Q_OBJECT
 public:
  help_window();

  // Loads `file` (already read) and shows its topic `topic`.
  void show_topic(const help_file& file, int topic);
  int current_topic() const { return current_; }
  const help_file& file() const { return file_; }
  QTextBrowser* browser() const { return browser_; }
  QPushButton* index_button() const { return index_; }
  QPushButton* back_button() const { return back_; }

 public slots:
  void show_index();
  void go_back();

 private slots:
  void open_link(const QUrl& url);

 private:
  void display(int topic);

  help_file file_;
  int current_ = -1;
  std::vector<int> history_;
  QTextBrowser* browser_ = nullptr;
  QPushButton* index_ = nullptr;
  QPushButton* back_ = nullptr;
  QAction* close_key_ = nullptr;
  QAction* back_key_ = nullptr;
};

enum class help_request { index, keyword };

// Shows the help file's index, or the topic of `keyword` (the index when no
// topic carries it), in the one help window, creating it the first time.
// When the file cannot be read or holds no topic, no window is shown and
// `message` says so, for the caller to show; returns false then.
bool show_help(const std::string& path, help_request request, const std::string& keyword,
               std::string* message);

// Closes the help window, if one is open.
void quit_help();

// The open help window, or nullptr.
help_window* current_help_window();

}  // namespace daybrim
