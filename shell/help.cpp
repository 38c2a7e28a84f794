/*
 * Reads a help file into topics and shows them as HTML pages in one shared help window.
 * parse_help_text splits the text into topics with titles, keywords and body lines, and
 * read_help_file adds the reading and its size limit. topic_html turns one topic into HTML, with
 * inline_html making [[Title]] references into help:N links found by find_title. show_help reads
 * the file again at each request, picks the topic by keyword, and hands a copy of the parsed file
 * to the single window held by the_window, creating it when none exists. The window keeps a
 * history of topic numbers for Back, and quit_help destroys it.
 */
#include "shell/help.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/default_data.h"
#include "platform/messages.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";

// A help file larger than this is not a help file of ours.
constexpr std::streamsize MAX_HELP_BYTES = 4 * 1024 * 1024;

// Strips spaces and tabs only; a line of nothing but blanks gives the empty string, which is how
// callers recognise blank lines.
std::string trim(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  size_t end = s.find_last_not_of(" \t");
  return s.substr(begin, end - begin + 1);
}

// Compares through QString with the bytes read as UTF-8, so letters outside ASCII also match
// regardless of case.
bool equal_without_case(const std::string& a, const std::string& b) {
  return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

bool starts_with_without_case(const std::string& s, const char* prefix) {
  const size_t n = std::strlen(prefix);
  return s.size() >= n && equal_without_case(s.substr(0, n), prefix);
}

// True only for an existing regular file that the process may read; a folder with the help file's
// name does not count.
bool readable_file(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

// The folder part of a path: "." when it has no slash, "/" for a file at the root, and
// "/usr/share" for "/usr/share/x".
std::string parent_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The link form that open_link reads back: topic 4 gives "help:4".
QString link_to(int topic) {
  return QStringLiteral("help:%1").arg(topic);
}

// One body line as HTML: the text escaped, with [[Title]] and
// [[Title|shown text]] turned into links to the topic of that title.
QString inline_html(const help_file& file, const std::string& line) {
  // Works left to right: "See [[Print|how to print]]." gives "See ", then a link showing "how to
  // print" to the topic titled "Print", then ".". An unknown title keeps only the shown text,
  // without the brackets or a link.
  QString out;
  size_t at = 0;
  while (at < line.size()) {
    size_t open = line.find("[[", at);
    size_t close = open == std::string::npos ? std::string::npos : line.find("]]", open + 2);
    // A "[[" without a later "]]", or no "[[" at all, ends the loop: the rest is escaped as plain
    // text.
    if (close == std::string::npos) {
      out += QString::fromUtf8(line.substr(at)).toHtmlEscaped();
      break;
    }
    out += QString::fromUtf8(line.substr(at, open - at)).toHtmlEscaped();
    std::string inside = line.substr(open + 2, close - open - 2);
    // Without a bar, the whole inside is both target and shown text; only the target is trimmed,
    // for the lookup.
    std::string target = inside, shown = inside;
    if (size_t bar = inside.find('|'); bar != std::string::npos) {
      target = trim(inside.substr(0, bar));
      shown = trim(inside.substr(bar + 1));
    }
    const int topic = find_title(file, trim(target));
    const QString text = QString::fromUtf8(shown).toHtmlEscaped();
    if (topic >= 0)
      out += QStringLiteral("<a href=\"%1\">%2</a>").arg(link_to(topic), text);
    else
      out += text;
    at = close + 2;
  }
  return out;
}

// One pointer for the whole program; QPointer turns null when the window is destroyed, so a later
// request makes a new window.
QPointer<help_window>& the_window() {
  static QPointer<help_window> window;
  return window;
}
}  // namespace

help_file parse_help_text(const std::string& text) {
  help_file file;
  std::istringstream in(text);
  std::string line;
  bool in_heading = false;  // keyword lines follow the heading directly
  while (std::getline(in, line)) {
    // Drops the carriage return of CRLF line ends, so that headings and blank lines are still
    // recognised.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines starting with '#' are dropped anywhere, even inside a body, and they leave in_heading
    // unchanged.
    if (!line.empty() && line[0] == '#') continue;
    if (line.size() >= 2 && line[0] == '=' && line[1] == ' ') {
      help_topic topic;
      topic.title = trim(line.substr(2));
      // An empty title is named by the heading's position: the third heading gives "Topic 3".
      if (topic.title.empty()) topic.title = "Topic " + std::to_string(file.topics.size() + 1);
      file.topics.push_back(std::move(topic));
      in_heading = true;
      continue;
    }
    if (file.topics.empty()) continue;
    help_topic& topic = file.topics.back();
    // Only lines directly after the heading, or after other keyword lines, are read as keywords.
    // "Keywords: print; page ;" gives "print" and "page", with the empty piece skipped; such a
    // line further down is body text.
    if (in_heading && starts_with_without_case(line, "keywords:")) {
      std::istringstream list(line.substr(std::strlen("keywords:")));
      std::string keyword;
      while (std::getline(list, keyword, ';')) {
        keyword = trim(keyword);
        if (!keyword.empty()) topic.keywords.push_back(keyword);
      }
      continue;
    }
    in_heading = false;
    topic.lines.push_back(line);
  }
  // Blank lines at the end of a topic say nothing.
  for (help_topic& topic : file.topics) {
    while (!topic.lines.empty() && trim(topic.lines.back()).empty()) topic.lines.pop_back();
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
  // A last short read fails but leaves gcount above zero, so its bytes are still appended. A
  // 10000-byte file is read as 8192 and 1808 bytes, and the next read of 0 bytes ends the loop.
  // The size is checked after each chunk.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<size_t>(in.gcount()));
    if (static_cast<std::streamsize>(text.size()) > MAX_HELP_BYTES) {
      *error = "the file is too large to be a help file";
      return false;
    }
  }
  // bad() tells a failed read apart from the end of the file, which also leaves the stream in a
  // failed state.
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

// The first topic in file order with a matching keyword wins.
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

QString topic_html(const help_file& file, int index) {
  // An index outside the topics gives an empty page.
  if (index < 0 || static_cast<size_t>(index) >= file.topics.size()) return {};
  const help_topic& topic = file.topics[static_cast<size_t>(index)];
  QString html =
      QStringLiteral("<h2>%1</h2>\n").arg(QString::fromUtf8(topic.title).toHtmlEscaped());

  // At most one block is open at a time; close_block writes the closing tags of the open one, and
  // nothing when none is open.
  enum class block { none, paragraph, list, example } open = block::none;
  auto close_block = [&] {
    if (open == block::paragraph) html += QStringLiteral("</p>\n");
    if (open == block::list) html += QStringLiteral("</li></ul>\n");
    if (open == block::example) html += QStringLiteral("</pre>\n");
    open = block::none;
  };
  for (const std::string& line : topic.lines) {
    // A line of only blanks ends any block, so the next line starts a new paragraph, list or
    // example.
    if (trim(line).empty()) {
      close_block();
    } else if (line.size() >= 2 && line[0] == ' ' && line[1] == ' ') {
      // Indented lines are shown as written, in a fixed font.
      if (open != block::example) {
        close_block();
        html += QStringLiteral("<pre>");
        open = block::example;
      } else {
        html += QLatin1Char('\n');
      }
      html += QString::fromUtf8(line.substr(2)).toHtmlEscaped();
    } else if (line.size() >= 2 && line[0] == '-' && line[1] == ' ') {
      if (open != block::list) {
        close_block();
        html += QStringLiteral("<ul><li>");
        open = block::list;
      } else {
        html += QStringLiteral("</li><li>");
      }
      html += inline_html(file, trim(line.substr(2)));
    } else {
      if (open == block::list) {
        // A line under a list item continues it.
        html += QLatin1Char(' ') + inline_html(file, trim(line));
        continue;
      }
      // Plain lines join into one paragraph, separated by spaces; a line that starts with a single
      // space is trimmed and counts as plain.
      if (open != block::paragraph) {
        close_block();
        html += QStringLiteral("<p>");
        open = block::paragraph;
      } else {
        html += QLatin1Char(' ');
      }
      html += inline_html(file, trim(line));
    }
  }
  close_block();

  // The index page, when other topics exist, ends with a link to each of them: with three topics,
  // links help:1 and help:2.
  if (index == 0 && file.topics.size() > 1) {
    html += QStringLiteral("<h3>Topics</h3>\n<ul>\n");
    for (size_t i = 1; i < file.topics.size(); ++i) {
      html += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                  .arg(link_to(static_cast<int>(i)),
                       QString::fromUtf8(file.topics[i].title).toHtmlEscaped());
    }
    html += QStringLiteral("</ul>\n");
  }
  return html;
}

// Looks in this order: the current folder, the parent folder, the folder above the bundled data
// folder, then its docs subfolder. The first readable regular file wins.
std::string help_file_path() {
  const std::string here = HELP_FILE_NAME;
  if (readable_file(here)) return here;
  const std::string parent = std::string("../") + HELP_FILE_NAME;
  if (readable_file(parent)) return parent;
  // The copy kept with the bundled event files: beside the installed data
  // folder, or in the docs folder of the source tree.
  const std::string bundled = parent_of(bundled_data_dir());
  for (const std::string& candidate :
       {bundled + "/" + HELP_FILE_NAME, bundled + "/docs/" + HELP_FILE_NAME}) {
    if (readable_file(candidate)) return candidate;
  }
  return parent;
}

help_window::help_window() : QWidget(nullptr) {
  setObjectName(QStringLiteral("almavox_help"));
  setWindowTitle(QStringLiteral("Daybrim Help"));
  // With this off, Qt does not count this window when it decides whether the last window has
  // closed.
  setAttribute(Qt::WA_QuitOnClose, false);

  index_ = new QPushButton(QStringLiteral("&Index"), this);
  back_ = new QPushButton(QStringLiteral("&Back"), this);
  browser_ = new QTextBrowser(this);
  // The browser follows no link itself, so every click reaches open_link through anchorClicked.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(index_);
  buttons->addWidget(back_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);

  connect(index_, &QPushButton::clicked, this, [this] {
    // Goes to the index only from another topic, so repeated clicks do not fill the history.
    if (!file_.topics.empty() && current_ != 0) {
      history_.push_back(current_);
      display(0);
    }
  });
  connect(back_, &QPushButton::clicked, this, [this] { go_back(); });
  connect(browser_, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { open_link(url); });
  // Starts about 72 average characters wide and 30 lines high in the window's font.
  resize(fontMetrics().averageCharWidth() * 72, fontMetrics().height() * 30);
}

void help_window::show_topic(const help_file& file, int topic) {
  // Keeps its own copy of the parsed file, and the Back history starts empty for each request.
  file_ = file;
  history_.clear();
  display(topic);
}

void help_window::display(int topic) {
  // A topic out of range falls back to the index, topic 0.
  if (topic < 0 || static_cast<size_t>(topic) >= file_.topics.size()) topic = 0;
  current_ = topic;
  browser_->setHtml(topic_html(file_, topic));
  setWindowTitle(QStringLiteral("Daybrim Help - ") +
                 QString::fromUtf8(file_.topics[static_cast<size_t>(topic)].title));
  // Back is enabled only while the history holds a topic, so callers push onto the history before
  // calling display.
  back_->setEnabled(!history_.empty());
}

void help_window::open_link(const QUrl& url) {
  // Only help:N links are followed, and "help:3" has the path "3". A path that is not a number, or
  // a number outside the topics, is ignored and leaves the history as it was.
  if (url.scheme() != QStringLiteral("help")) return;
  bool ok = false;
  const int topic = url.path().toInt(&ok);
  if (!ok || topic < 0 || static_cast<size_t>(topic) >= file_.topics.size()) return;
  history_.push_back(current_);
  display(topic);
}

void help_window::go_back() {
  // Takes the topic pushed last and removes it, so each click goes one step further back.
  if (history_.empty()) return;
  const int topic = history_.back();
  history_.pop_back();
  display(topic);
}

bool show_help(const std::string& path, help_request request, const std::string& keyword) {
  help_file file;
  std::string error;
  if (!read_help_file(path, &file, &error)) {
    messages().show_message("Cannot open the help file \"" + path + "\": " + error + ".", "Help",
                            message_icon::exclamation);
    return false;
  }
  int topic = 0;
  // An unknown keyword opens topic 0, just as an index request does.
  if (request == help_request::keyword) {
    topic = find_keyword(file, keyword);
    if (topic < 0) topic = 0;
  }
  QPointer<help_window>& window = the_window();
  // WA_DeleteOnClose destroys the window when it is closed, which nulls the shared pointer and
  // makes the next request create a new one.
  if (window.isNull()) {
    window = new help_window;
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->show_topic(file, topic);
  // showNormal restores a minimized window; raise and activateWindow bring an already open one to
  // the front.
  window->showNormal();
  window->raise();
  window->activateWindow();
  return true;
}

void quit_help() {
  QPointer<help_window>& window = the_window();
  // Deleting the window nulls the shared pointer, so current_help_window returns nullptr
  // afterwards.
  if (!window.isNull()) {
    // Deleted at once: the program may be on its way out of the event loop.
    delete window.data();
  }
}

// nullptr before the first request, and after the window has been closed or quit.
help_window* current_help_window() {
  return the_window().data();
}

}  // namespace daybrim
