// The help window: topics as pages, a file that cannot be shown, and the one
// window that F1 and "&Questions" open with the index and the topic of
// "How do I?", with Alt+Left to go back and Escape to close it.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <memory>

#include "help_sample.h"
#include "qt_support.h"
#include "shell/help_window.h"
#include "shell/main_window.h"

namespace daybrim {
namespace {

TEST(HelpPages, TopicsAsHtml) {
  const help_file file = parse_help_text(testing::HELP_SAMPLE);
  const QString index = topic_html(file, 0);
  EXPECT_TRUE(index.contains(QStringLiteral("Welcome to &lt;the&gt; help.")));
  // A link to a known title becomes a "help:" anchor carrying that topic's index, 1 here.
  EXPECT_TRUE(index.contains(QStringLiteral("<a href=\"help:1\">Second topic</a>")));
  EXPECT_TRUE(index.contains(QStringLiteral("and Nowhere."))) << "a link to no topic is plain text";
  // The index lists every other topic.
  EXPECT_TRUE(index.contains(QStringLiteral("<li><a href=\"help:2\">Topic 3</a></li>")));

  const QString page = topic_html(file, 1);
  // The lines of a paragraph are joined with one space into a single <p>.
  EXPECT_TRUE(page.contains(QStringLiteral("<p>First line of a paragraph goes on here.</p>")));
  // A line after an item that starts with neither "- " nor a blank continues that item, and the
  // text after '|' is what the link shows.
  EXPECT_TRUE(page.contains(
      QStringLiteral("<ul><li>an item with <a href=\"help:0\">a link home</a> continued</li><li>")))
      << page.toStdString();
  // Indented lines form one <pre> with their leading spaces taken off and their line break kept;
  // "&" is still escaped.
  EXPECT_TRUE(
      page.contains(QStringLiteral("<pre>1/5: an example line\nsecond &amp; example</pre>")));
  EXPECT_FALSE(page.contains(QStringLiteral("Topics")));
  // Index 3 is past the three topics and -1 is before them; both give an empty page.
  EXPECT_TRUE(topic_html(file, 3).isEmpty());
  EXPECT_TRUE(topic_html(file, -1).isEmpty());
}

TEST(HelpPages, AFileThatCannotBeShownOpensNoWindow) {
  const std::string folder = testing::scratch_folder + "/help";
  const std::string missing = folder + "/missing.hlp";
  const std::string empty = folder + "/empty.hlp";
  QDir().mkpath(QString::fromStdString(folder));
  std::ofstream(empty) << "no topics here\n";

  std::string message;
  // Each failure returns false and fills the message with the quoted path and the reader's reason.
  EXPECT_FALSE(show_help(missing, help_request::index, {}, &message));
  EXPECT_EQ(message, "Cannot open the help file \"" + missing + "\": No such file or directory.");
  EXPECT_FALSE(show_help(empty, help_request::keyword, HELP_QUESTIONS_KEYWORD, &message));
  EXPECT_EQ(message, "Cannot open the help file \"" + empty + "\": the file holds no help topics.");
  EXPECT_EQ(current_help_window(), nullptr);
  std::remove(empty.c_str());
}

TEST(HelpPages, F1AndQuestionsShareOneWindow) {
  testing::reset_shell_state();
  auto window = std::make_unique<main_window>();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  QTest::keyClick(window.get(), Qt::Key_F1);
  help_window* help = current_help_window();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  // F1 opens the index, topic 0; with no earlier topic the Back button stays disabled.
  EXPECT_EQ(help->current_topic(), 0);
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Daybrim Help - Contents"));
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Topics")));
  EXPECT_FALSE(help->back_button()->isEnabled());

  window->commands().help_questions->trigger();
  // The second command moves the open window to the topic holding the questions keyword.
  EXPECT_EQ(current_help_window(), help) << "the window is reused";
  const int questions = find_keyword(help->file(), HELP_QUESTIONS_KEYWORD);
  EXPECT_EQ(help->current_topic(), questions);
  EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("How do I?")));

  // A link, then back, then the index button.
  emit help->browser()->anchorClicked(QUrl(QStringLiteral("help:2")));
  EXPECT_EQ(help->current_topic(), 2);
  help->back_button()->click();
  EXPECT_EQ(help->current_topic(), questions);
  // Only a "help:" link to an existing index moves the page; an outside address and an index with
  // no topic leave it where it is.
  emit help->browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
  emit help->browser()->anchorClicked(QUrl(QStringLiteral("help:9999")));
  EXPECT_EQ(help->current_topic(), questions) << "other links lead nowhere";
  // The index button records the questions topic in the history, which the second Alt+Left below
  // returns to.
  help->index_button()->click();
  EXPECT_EQ(help->current_topic(), 0);

  // Alt+Left goes back as the Back button does, from wherever the focus is
  // in the window; Escape closes the window.
  help->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(help));
  emit help->browser()->anchorClicked(QUrl(QStringLiteral("help:2")));
  help->browser()->setFocus();
  // Alt+Left works with focus in the browser as well as on the window itself.
  QTest::keyClick(help->browser(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(help->current_topic(), 0);
  QTest::keyClick(help, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(help->current_topic(), questions) << "back through the history";
  // The guarded pointer turns null only when the window is deleted, so Escape must destroy it, not
  // hide it.
  QPointer<help_window> escaped = help;
  QTest::keyClick(help->browser(), Qt::Key_Escape);
  // The deletion is deferred, so deferred-delete events are delivered here before the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(escaped.isNull()) << "closed";
  EXPECT_EQ(current_help_window(), nullptr);
  EXPECT_TRUE(window->isVisible()) << "the calendar stays";
  window->commands().help_questions->trigger();
  help = current_help_window();
  ASSERT_NE(help, nullptr);

  // The help file of the data folder comes first.
  const std::string start = testing::scratch_folder + "/help-start";
  QDir().mkpath(QString::fromStdString(start + "/data"));
  std::ofstream(start + "/data/almavox.hlp") << "= Local help\nkeywords: How do I?\n";
  // With the data folder holding its own help file, the next command reads that file into the same
  // window, titled from its first topic.
  shell().data_dir = start + "/data";
  window->commands().help_index->trigger();
  EXPECT_EQ(current_help_window(), help);
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Daybrim Help - Local help"));

  // The program's end closes help.
  QPointer<help_window> watched = help;
  // Exit removes the help window without a deferred-delete pass being run here.
  window->commands().exit->trigger();
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(current_help_window(), nullptr);
}

}  // namespace
}  // namespace daybrim
