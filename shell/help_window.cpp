/*
 * Turns a parsed help file into HTML pages and shows them in one help window that every request
 * reuses. inline_html turns "[[...]]" links into "help:N" anchors through find_title, and
 * topic_html groups a topic's lines into paragraphs, lists and fixed-font examples. The window
 * keeps its own copy of the file, the current topic and a history stack: open_link and show_index
 * push the current topic before calling display, and go_back pops it. show_help reads the file,
 * picks the topic and reuses the window held by the_window(), whose QPointer becomes null once the
 * window is deleted.
 */
#include "shell/help_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace daybrim {

namespace {

// A link carries the topic's index: topic 3 gives "help:3", and open_link reads the 3 back from
// the URL's path.
QString link_to(int topic) {
  return QStringLiteral("help:%1").arg(topic);
}

// One body line as HTML: the text escaped, with [[Title]] and
// [[Title|shown text]] turned into links to the topic of that title.
QString inline_html(const help_file& file, const std::string& line) {
  QString out;
  size_t at = 0;
  while (at < line.size()) {
    size_t open = line.find("[[", at);
    // When no "[[" is left, or the last "[[" has no "]]" after it, the rest of the line, brackets
    // included, goes out as plain escaped text.
    size_t close = open == std::string::npos ? std::string::npos : line.find("]]", open + 2);
    if (close == std::string::npos) {
      out += QString::fromUtf8(line.substr(at)).toHtmlEscaped();
      break;
    }
    out += QString::fromUtf8(line.substr(at, open - at)).toHtmlEscaped();
    // "[[Moon phases|the moon]]" gives target "Moon phases" and shown "the moon"; without a bar
    // both are the whole inside, and only the target is trimmed.
    std::string inside = line.substr(open + 2, close - open - 2);
    std::string target = inside, shown = inside;
    if (size_t bar = inside.find('|'); bar != std::string::npos) {
      target = trim_blanks(inside.substr(0, bar));
      shown = trim_blanks(inside.substr(bar + 1));
    }
    const int topic = find_title(file, trim_blanks(target));
    const QString text = QString::fromUtf8(shown).toHtmlEscaped();
    // A title that no topic has leaves just the shown text, with no link.
    if (topic >= 0)
      out += QStringLiteral("<a href=\"%1\">%2</a>").arg(link_to(topic), text);
    else
      out += text;
    at = close + 2;
  }
  return out;
}

// The one help window of the program; the QPointer turns null when the window is deleted on close,
// so show_help knows to make a new one.
QPointer<help_window>& the_window() {
  static QPointer<help_window> window;
  return window;
}
}  // namespace

QString topic_html(const help_file& file, int index) {
  if (index < 0 || static_cast<size_t>(index) >= file.topics.size()) return {};
  const help_topic& topic = file.topics[static_cast<size_t>(index)];
  QString html =
      QStringLiteral("<h2>%1</h2>\n").arg(QString::fromUtf8(topic.title).toHtmlEscaped());

  // Remembers which block is open, so that a blank line or a line of another kind closes it before
  // the next block opens.
  enum class block { none, paragraph, list, example } open = block::none;
  auto close_block = [&] {
    if (open == block::paragraph) html += QStringLiteral("</p>\n");
    if (open == block::list) html += QStringLiteral("</li></ul>\n");
    if (open == block::example) html += QStringLiteral("</pre>\n");
    open = block::none;
  };
  for (const std::string& line : topic.lines) {
    if (trim_blanks(line).empty()) {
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
      // Only the two-space indent is removed; any further blanks stay, inside the pre block.
      html += QString::fromUtf8(line.substr(2)).toHtmlEscaped();
    } else if (line.size() >= 2 && line[0] == '-' && line[1] == ' ') {
      if (open != block::list) {
        close_block();
        html += QStringLiteral("<ul><li>");
        open = block::list;
      } else {
        html += QStringLiteral("</li><li>");
      }
      html += inline_html(file, trim_blanks(line.substr(2)));
    } else {
      if (open == block::list) {
        // A line under a list item continues it.
        html += QLatin1Char(' ') + inline_html(file, trim_blanks(line));
        continue;
      }
      if (open != block::paragraph) {
        close_block();
        html += QStringLiteral("<p>");
        open = block::paragraph;
      } else {
        html += QLatin1Char(' ');
      }
      html += inline_html(file, trim_blanks(line));
    }
  }
  close_block();

  // Only the index (topic 0) lists the other topics after its body; a file holding nothing but the
  // index gets no list.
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

help_window::help_window() : QWidget(nullptr) {
  setObjectName(QStringLiteral("almavox_help"));
  setWindowTitle(QStringLiteral("Daybrim Help"));
  // Closing the help window does not end the program, even when it is the last window shown.
  setAttribute(Qt::WA_QuitOnClose, false);

  index_ = new QPushButton(QStringLiteral("&Index"), this);
  back_ = new QPushButton(QStringLiteral("&Back"), this);
  browser_ = new QTextBrowser(this);
  // The browser loads no link itself; clicks reach open_link through anchorClicked, which is the
  // only place "help:N" is understood.
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(index_);
  buttons->addWidget(back_);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);

  connect(index_, &QPushButton::clicked, this, &help_window::show_index);
  connect(back_, &QPushButton::clicked, this, &help_window::go_back);
  // Escape closes the window; Alt+Left goes back, as in a web browser.
  close_key_ = new QAction(QStringLiteral("Close"), this);
  close_key_->setShortcut(QKeySequence(Qt::Key_Escape));
  close_key_->setShortcutContext(Qt::WindowShortcut);
  connect(close_key_, &QAction::triggered, this, &QWidget::close);
  addAction(close_key_);
  back_key_ = new QAction(QStringLiteral("Back"), this);
  back_key_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
  back_key_->setShortcutContext(Qt::WindowShortcut);
  connect(back_key_, &QAction::triggered, this, &help_window::go_back);
  addAction(back_key_);
  connect(browser_, &QTextBrowser::anchorClicked, this, &help_window::open_link);
  // About 72 average characters wide and 30 lines high, in the window's font.
  resize(fontMetrics().averageCharWidth() * 72, fontMetrics().height() * 30);
}

void help_window::show_topic(const help_file& file, int topic) {
  // The file is copied in and the history is cleared, so Back never returns to a topic of an
  // earlier request.
  file_ = file;
  history_.clear();
  display(topic);
}

void help_window::display(int topic) {
  // A topic number out of range shows the index.
  if (topic < 0 || static_cast<size_t>(topic) >= file_.topics.size()) topic = 0;
  current_ = topic;
  browser_->setHtml(topic_html(file_, topic));
  setWindowTitle(QStringLiteral("Daybrim Help - ") +
                 QString::fromUtf8(file_.topics[static_cast<size_t>(topic)].title));
  // Back is enabled only while the history holds a topic to return to.
  back_->setEnabled(!history_.empty());
}

void help_window::show_index() {
  // On the index already, nothing is pushed, so repeated clicks add no duplicates to the history.
  if (file_.topics.empty() || current_ == 0) return;
  history_.push_back(current_);
  display(0);
}

void help_window::open_link(const QUrl& url) {
  if (url.scheme() != QStringLiteral("help")) return;
  bool ok = false;
  const int topic = url.path().toInt(&ok);
  // A link of another scheme, or a number outside the topics, is ignored and leaves the history
  // untouched.
  if (!ok || topic < 0 || static_cast<size_t>(topic) >= file_.topics.size()) return;
  history_.push_back(current_);
  display(topic);
}

void help_window::go_back() {
  if (history_.empty()) return;
  const int topic = history_.back();
  history_.pop_back();
  display(topic);
}

bool show_help(const std::string& path, help_request request, const std::string& keyword,
               std::string* message) {
  help_file file;
  std::string error;
  if (!read_help_file(path, &file, &error)) {
    *message = "Cannot open the help file \"" + path + "\": " + error + ".";
    return false;
  }
  int topic = 0;
  if (request == help_request::keyword) {
    topic = find_keyword(file, keyword);
    // A keyword that no topic carries opens the index instead.
    if (topic < 0) topic = 0;
  }
  QPointer<help_window>& window = the_window();
  if (window.isNull()) {
    window = new help_window;
    // Closing deletes the window, which nulls the shared QPointer for the next request.
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  // Each request rereads the file and starts a fresh history in the same window.
  window->show_topic(file, topic);
  window->showNormal();
  window->raise();
  window->activateWindow();
  return true;
}

void quit_help() {
  QPointer<help_window>& window = the_window();
  if (!window.isNull()) {
    // Deleted at once: the program may be on its way out of the event loop.
    delete window.data();
  }
}

help_window* current_help_window() {
  return the_window().data();
}

}  // namespace daybrim
