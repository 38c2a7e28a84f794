// The help engine: the help file format, the probe for the file, and the one
// help window that F1 and "&Questions" open with the index and the topic of
// "How do I?".
#include "shell/help.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <climits>
#include <fstream>
#include <memory>

#include "qt_support.h"
#include "shell/main_window.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

const char* const SAMPLE =
    "# a comment before the first topic\n"
    "stray text before any topic\n"
    "= Contents\r\n"
    "keywords: index; Contents\n"
    "Welcome to <the> help. See [[Second topic]] and [[Nowhere]].\n"
    "\n"
    "= Second topic\n"
    "KEYWORDS: How do I?;  ; questions \n"
    "keywords: more\n"
    "First line of a paragraph\n"
    "goes on here.\n"
    "# a comment inside a topic\n"
    "- an item with [[Contents|a link home]]\n"
    "continued\n"
    "- another item\n"
    "\n"
    "  1/5: an example line\n"
    "  second & example\n"
    "keywords: not a keyword line here\n"
    "=not a heading\n"
    "\n"
    "= \n";

TEST(HelpFormat, ParsesTopicsKeywordsAndLines) {
  const help_file file = parse_help_text(SAMPLE);
  ASSERT_EQ(file.topics.size(), 3u);
  EXPECT_EQ(file.topics[0].title, "Contents");
  EXPECT_EQ(file.topics[0].keywords, (std::vector<std::string>{"index", "Contents"}));
  EXPECT_EQ(file.topics[1].keywords, (std::vector<std::string>{"How do I?", "questions", "more"}));
  const std::vector<std::string>& lines = file.topics[1].lines;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "keywords: not a keyword line here"), lines.end())
      << "keywords only directly under the title";
  EXPECT_EQ(lines.back(), "=not a heading") << "a heading needs its blank";
  EXPECT_EQ(file.topics[2].title, "Topic 3") << "an empty title gets a name";

  EXPECT_EQ(find_keyword(file, "how do i?"), 1);
  EXPECT_EQ(find_keyword(file, "INDEX"), 0);
  EXPECT_EQ(find_keyword(file, "nothing"), -1);
  EXPECT_EQ(find_title(file, "second TOPIC"), 1);
  EXPECT_EQ(find_title(file, "Nowhere"), -1);

  EXPECT_TRUE(parse_help_text("").topics.empty());
  EXPECT_TRUE(parse_help_text("no heading at all\n=not a heading\n").topics.empty());
}

TEST(HelpFormat, PagesAsHtml) {
  const help_file file = parse_help_text(SAMPLE);
  const QString index = topic_html(file, 0);
  EXPECT_TRUE(index.contains(QStringLiteral("Welcome to &lt;the&gt; help.")));
  EXPECT_TRUE(index.contains(QStringLiteral("<a href=\"help:1\">Second topic</a>")));
  EXPECT_TRUE(index.contains(QStringLiteral("and Nowhere."))) << "a link to no topic is plain text";
  // The index lists every other topic.
  EXPECT_TRUE(index.contains(QStringLiteral("<li><a href=\"help:2\">Topic 3</a></li>")));

  const QString page = topic_html(file, 1);
  EXPECT_TRUE(page.contains(QStringLiteral("<p>First line of a paragraph goes on here.</p>")));
  EXPECT_TRUE(page.contains(
      QStringLiteral("<ul><li>an item with <a href=\"help:0\">a link home</a> continued</li><li>")))
      << page.toStdString();
  EXPECT_TRUE(
      page.contains(QStringLiteral("<pre>1/5: an example line\nsecond &amp; example</pre>")));
  EXPECT_FALSE(page.contains(QStringLiteral("Topics")));
  EXPECT_TRUE(topic_html(file, 3).isEmpty());
  EXPECT_TRUE(topic_html(file, -1).isEmpty());
}

TEST(HelpFormat, TheShippedFileHasItsIndexAndQuestions) {
  help_file file;
  std::string error;
  ASSERT_TRUE(read_help_file(SOURCE_DIR "/docs/almavox.hlp", &file, &error)) << error;
  ASSERT_GE(file.topics.size(), 5u);
  EXPECT_GE(find_keyword(file, HELP_QUESTIONS_KEYWORD), 1);
  // Every link names a topic that exists.
  for (const help_topic& topic : file.topics) {
    for (const std::string& line : topic.lines) {
      for (size_t at = line.find("[["); at != std::string::npos; at = line.find("[[", at + 2)) {
        std::string target = line.substr(at + 2, line.find("]]", at) - at - 2);
        target = target.substr(0, target.find('|'));
        EXPECT_GE(find_title(file, target), 0) << topic.title << ": " << target;
      }
    }
  }
}

class HelpFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    saved_cwd_ = here;
    root_ = testing::scratch_folder + "/help";
    mkdir(root_.c_str(), 0700);
    mkdir((root_ + "/data").c_str(), 0700);
    ASSERT_EQ(chdir((root_ + "/data").c_str()), 0);
  }
  void TearDown() override {
    quit_help();
    std::remove((root_ + "/almavox.hlp").c_str());
    std::remove((root_ + "/data/almavox.hlp").c_str());
    ASSERT_EQ(chdir(saved_cwd_.c_str()), 0);
  }
  std::string saved_cwd_, root_;
};

TEST_F(HelpFiles, ProbeOrder) {
  // Neither here nor above: the copy kept with the bundled data.
  EXPECT_EQ(help_file_path(), SOURCE_DIR "/docs/almavox.hlp");
  std::ofstream(root_ + "/almavox.hlp") << "= Above\n";
  EXPECT_EQ(help_file_path(), "../almavox.hlp");
  std::ofstream(root_ + "/data/almavox.hlp") << "= Here\n";
  EXPECT_EQ(help_file_path(), "almavox.hlp");
}

TEST_F(HelpFiles, UnreadableFileIsReported) {
  testing::recording_port port;
  EXPECT_FALSE(show_help(root_ + "/missing.hlp", help_request::index));
  std::ofstream(root_ + "/empty.hlp") << "no topics here\n";
  EXPECT_FALSE(show_help(root_ + "/empty.hlp", help_request::index));
  ASSERT_EQ(port.shown.size(), 2u);
  EXPECT_NE(port.shown[0].text.find("missing.hlp"), std::string::npos);
  EXPECT_NE(port.shown[0].text.find("No such file or directory"), std::string::npos);
  EXPECT_NE(port.shown[1].text.find("no help topics"), std::string::npos);
  EXPECT_EQ(current_help_window(), nullptr);
}

TEST_F(HelpFiles, F1AndQuestionsShareOneWindow) {
  testing::reset_shell_state();
  auto window = std::make_unique<main_window>();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

  QTest::keyClick(window.get(), Qt::Key_F1);
  help_window* help = current_help_window();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->current_topic(), 0);
  EXPECT_EQ(help->windowTitle(), QStringLiteral("Daybrim Help - Contents"));
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("Topics")));
  EXPECT_FALSE(help->back_button()->isEnabled());

  window->menu_action(CMD_HELP_QUESTIONS)->trigger();
  EXPECT_EQ(current_help_window(), help) << "the window is reused";
  const int questions = find_keyword(help->file(), HELP_QUESTIONS_KEYWORD);
  EXPECT_EQ(help->current_topic(), questions);
  EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("How do I?")));

  // A link, then back, then the index button.
  emit help->browser()->anchorClicked(QUrl(QStringLiteral("help:2")));
  EXPECT_EQ(help->current_topic(), 2);
  help->back_button()->click();
  EXPECT_EQ(help->current_topic(), questions);
  emit help->browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
  emit help->browser()->anchorClicked(QUrl(QStringLiteral("help:9999")));
  EXPECT_EQ(help->current_topic(), questions) << "other links lead nowhere";
  help->index_button()->click();
  EXPECT_EQ(help->current_topic(), 0);

  // The program's end closes help.
  QPointer<help_window> watched = help;
  window->command(CMD_EXIT);
  EXPECT_TRUE(watched.isNull());
  EXPECT_EQ(current_help_window(), nullptr);
}

}  // namespace
}  // namespace daybrim
