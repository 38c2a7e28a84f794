// The main window's commands on the offscreen platform: the menu bar as the
// user sees it, a chosen day's report delivered to output windows or to a
// file, the file chooser, Copy passed on to the active window, and the
// engine's messages during a run.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <sstream>

#include "qt_support.h"
#include "shell/calendar_view.h"
#include "shell/main_window.h"
#include "shell/output_window.h"
#include "support/recording_port.h"

namespace daybrim {
namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Accepts the first visible message box the next time the event loop runs,
// keeping its text and caption.
struct box_closer {
  QString text, caption;
  bool seen = false;
  void arm() {
    QTimer::singleShot(0, [this] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        if (box == nullptr || !box->isVisible()) continue;
        seen = true;
        text = box->text();
        caption = box->windowTitle();
        box->accept();
        return;
      }
    });
  }
};

class ReportDelivery : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_shell_state();
    window_ = std::make_unique<main_window>();
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Reports of January 1994.
    shell().calendar.show_today(1, 5, 1994);
    window_->calendar()->show_model();
  }
  void TearDown() override { window_.reset(); }

  // Presses the cell of `day` in the shown month.
  void choose(int day) {
    QTest::mouseClick(
        window_->calendar()->cell(shell().calendar.cell_of_day(static_cast<int16_t>(day))),
        Qt::LeftButton);
  }

  void choose_file_mode(const std::string& path) {
    window_->set_file_chooser(
        [path](main_window&, const std::string&) { return std::optional<std::string>(path); });
    ASSERT_TRUE(window_->command(CMD_OUTPUT_FILE));
  }

  std::unique_ptr<main_window> window_;
};

// The menu bar, item by item: text (with its shortcut text), command number
// and check mark; an empty text is a separator.
TEST_F(ReportDelivery, MenuBarMatchesItsTable) {
  struct item {
    const char* text;
    int id;
    bool checked;
  };
  struct popup {
    const char* title;
    std::vector<item> items;
  };
  const std::vector<popup> table = {
      {"&Go To",
       {{"&Today\tF2", CMD_TODAY, false},
        {"&Next Month", CMD_NEXT, false},
        {"&Previous Month", CMD_PREVIOUS, false},
        {"&Month/Year ...", CMD_MONTH_YEAR, false},
        {"", 0, false},
        {"E&xit\tAlt+F4", CMD_EXIT, false}}},
      {"&Options",
       {{"Event &Types ...", CMD_EVENT_TYPES, false},
        {"", 0, false},
        {"Output Today's &Info on Startup", CMD_AUTO_RETURN, false},
        {"", 0, false},
        {"Output to &File ...", CMD_OUTPUT_FILE, false},
        {"Output to &Window", CMD_OUTPUT_WINDOW, true}}},
      {"&Help",
       {{"&Index\tF1", CMD_HELP_INDEX, false},
        {"&Questions", CMD_HELP_QUESTIONS, false},
        {"", 0, false},
        {"&About ALMAVOX...", CMD_ABOUT, false}}},
  };
  const QList<QAction*> bar = window_->menuBar()->actions();
  ASSERT_EQ(bar.size(), static_cast<qsizetype>(table.size()));
  for (size_t p = 0; p < table.size(); ++p) {
    SCOPED_TRACE(table[p].title);
    EXPECT_EQ(bar[static_cast<qsizetype>(p)]->text(), QString::fromLatin1(table[p].title));
    const QList<QAction*> items = bar[static_cast<qsizetype>(p)]->menu()->actions();
    ASSERT_EQ(items.size(), static_cast<qsizetype>(table[p].items.size()));
    for (size_t i = 0; i < table[p].items.size(); ++i) {
      const item& want = table[p].items[i];
      QAction* got = items[static_cast<qsizetype>(i)];
      SCOPED_TRACE(want.text);
      if (want.id == 0) {
        EXPECT_TRUE(got->isSeparator());
        continue;
      }
      EXPECT_EQ(got->text(), QString::fromLatin1(want.text));
      EXPECT_EQ(window_->menu_action(want.id), got);
      EXPECT_EQ(got->isChecked(), want.checked);
    }
  }
}

TEST_F(ReportDelivery, NoEventTypesShowsTheMessageWithTheDayHighlighted) {
  shell().flags = event_types{false, false, false, false, false};
  box_closer box;
  box.arm();
  choose(20);
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(box.text, QStringLiteral("No event types selected!"));
  EXPECT_EQ(box.caption, QStringLiteral("Error"));
  EXPECT_EQ(shell().calendar.selected_day, 20);
  EXPECT_EQ(window_->calendar()->cell(shell().calendar.cell_of_day(20))->text(),
            QStringLiteral("20"));
  EXPECT_EQ(window_->reports_run(), 0);
  EXPECT_TRUE(window_->output_windows().empty());
}

TEST_F(ReportDelivery, EachReportOpensItsOwnWindow) {
  choose(5);
  const std::string first = window_->last_report_text();
  choose(6);
  const std::string second = window_->last_report_text();
  ASSERT_NE(first, second);

  const std::vector<output_window*> shown = window_->output_windows();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->windowTitle(), QStringLiteral("January 5, 1994"));
  EXPECT_EQ(shown[1]->windowTitle(), QStringLiteral("January 6, 1994"));
  EXPECT_EQ(shown[0]->report_text(), first);
  EXPECT_EQ(shown[1]->report_text(), second);
  EXPECT_NE(first.find("Wednesday, January 5, 1994 (day 5, 360 remaining)\r\n"), std::string::npos)
      << first;
  // The text area shows lines, not carriage returns.
  const QString area = shown[0]->text_area()->toPlainText();
  EXPECT_FALSE(area.contains(QLatin1Char('\r')));
  EXPECT_TRUE(area.startsWith(
      QStringLiteral("Gregorian:\tWednesday, January 5, 1994 (day 5, 360 remaining)\n")))
      << area.toStdString();
  for (output_window* w : shown) {
    EXPECT_EQ(w->objectName(), QStringLiteral("KLDData"));
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_TRUE(w->isVisible());
  }
}

TEST_F(ReportDelivery, FileModeRewritesTheFileForEveryReport) {
  const std::string path = testing::scratch_folder + "/report.txt";
  std::ofstream(path) << "an old text that is much longer than nothing at all\n";
  choose_file_mode(path);
  EXPECT_TRUE(window_->checked(CMD_OUTPUT_FILE));
  EXPECT_FALSE(window_->checked(CMD_OUTPUT_WINDOW));

  choose(5);
  EXPECT_EQ(read_file(path), window_->last_report_text());
  choose(6);
  const std::string text = read_file(path);
  EXPECT_EQ(text, window_->last_report_text()) << "the file holds the last report only";
  EXPECT_EQ(text.find("January 5"), std::string::npos);
  EXPECT_NE(text.find("Thursday, January 6, 1994 (day 6, 359 remaining)\r\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find('\0'), std::string::npos) << "no terminating zero";
  EXPECT_TRUE(window_->output_windows().empty());

  // Back to windows.
  window_->menu_action(CMD_OUTPUT_WINDOW)->trigger();
  EXPECT_TRUE(window_->checked(CMD_OUTPUT_WINDOW));
  EXPECT_FALSE(window_->checked(CMD_OUTPUT_FILE));
  choose(7);
  EXPECT_EQ(window_->output_windows().size(), 1u);
  EXPECT_EQ(read_file(path), text);
  std::remove(path.c_str());
}

TEST_F(ReportDelivery, CancelledChooserChangesNothing) {
  window_->set_file_chooser([](main_window&, const std::string&) { return std::nullopt; });
  window_->menu_action(CMD_OUTPUT_FILE)->trigger();
  EXPECT_TRUE(window_->checked(CMD_OUTPUT_WINDOW));
  EXPECT_FALSE(window_->checked(CMD_OUTPUT_FILE));
  EXPECT_EQ(shell().output_file_name, "*.*");

  // In file mode a cancel keeps the file reports go to.
  const std::string path = testing::scratch_folder + "/kept.txt";
  choose_file_mode(path);
  std::string offered;
  window_->set_file_chooser([&offered](main_window&, const std::string& current) {
    offered = current;
    return std::nullopt;
  });
  window_->menu_action(CMD_OUTPUT_FILE)->trigger();
  EXPECT_EQ(offered, path);
  EXPECT_TRUE(window_->checked(CMD_OUTPUT_FILE));
  EXPECT_FALSE(window_->checked(CMD_OUTPUT_WINDOW));
  EXPECT_EQ(shell().output_file_name, path);
  choose(5);
  EXPECT_EQ(read_file(path), window_->last_report_text());
  std::remove(path.c_str());
}

TEST_F(ReportDelivery, TheRealChooser) {
  std::unique_ptr<QFileDialog> dialog(make_output_file_dialog(window_.get(), "*.*"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Output to File"));
  EXPECT_EQ(dialog->nameFilters(),
            (QStringList{QStringLiteral("TextFiles (*.txt)"), QStringLiteral("All Files (*.*)")}));
  EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("TextFiles (*.txt)"));
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog->directory().absolutePath(), QDir::homePath());

  // Driven as a user would: once cancelled, once with a name typed in.
  const std::string path = testing::scratch_folder + "/chosen.txt";
  auto answer = [](bool accept, const QString& name) {
    QTimer::singleShot(0, [accept, name] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* chooser = qobject_cast<QFileDialog*>(top);
        if (chooser == nullptr || !chooser->isVisible()) continue;
        if (!accept) {
          chooser->reject();
          return;
        }
        chooser->selectFile(name);
        // As the Save button does (QFileDialog keeps accept() protected).
        static_cast<QDialog*>(chooser)->accept();
        return;
      }
    });
  };
  answer(false, {});
  window_->command(CMD_OUTPUT_FILE);
  EXPECT_TRUE(window_->checked(CMD_OUTPUT_WINDOW));
  EXPECT_FALSE(window_->checked(CMD_OUTPUT_FILE));

  answer(true, QString::fromStdString(path));
  window_->command(CMD_OUTPUT_FILE);
  EXPECT_TRUE(window_->checked(CMD_OUTPUT_FILE));
  EXPECT_FALSE(window_->checked(CMD_OUTPUT_WINDOW));
  EXPECT_EQ(shell().output_file_name, path);
}

TEST_F(ReportDelivery, UnwritableFileGivesTheMessageAndAWindow) {
  testing::recording_port port;
  const std::string path = testing::scratch_folder + "/no such folder/report.txt";
  choose_file_mode(path);
  choose(5);
  ASSERT_EQ(port.shown.size(), 1u);
  EXPECT_NE(port.shown[0].text.find("\"" + path + "\""), std::string::npos) << port.shown[0].text;
  EXPECT_NE(port.shown[0].text.find("No such file or directory"), std::string::npos)
      << port.shown[0].text;
  const std::vector<output_window*> shown = window_->output_windows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->report_text(), window_->last_report_text());
  EXPECT_TRUE(window_->checked(CMD_OUTPUT_FILE)) << "the mode stays";
}

TEST_F(ReportDelivery, ReadOnlyFileIsNotTaken) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  testing::recording_port port;
  const std::string path = testing::scratch_folder + "/read-only.txt";
  std::ofstream(path) << "keep me\n";
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  choose_file_mode(path);
  ASSERT_EQ(port.shown.size(), 1u);
  EXPECT_NE(port.shown[0].text.find("read-only"), std::string::npos);
  EXPECT_TRUE(window_->checked(CMD_OUTPUT_WINDOW));
  EXPECT_EQ(shell().output_file_name, "*.*");
  std::remove(path.c_str());
}

TEST_F(ReportDelivery, CtrlInsertCopiesOnlyInAnOutputWindow) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("before"));
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << "nothing to copy on the calendar";
  EXPECT_TRUE(window_->command(CMD_COPY));
  EXPECT_EQ(clipboard->text(), QStringLiteral("before"));

  choose(5);
  output_window* output = window_->output_windows().at(0);
  output->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(output));
  QTest::keyClick(output->text_area(), Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(output->text_area(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(),
            QStringLiteral("Gregorian:\tWednesday, January 5, 1994 (day 5, 360 remaining)"));
}

TEST_F(ReportDelivery, EngineMessagesComeAndTheReportStillArrives) {
  testing::recording_port port;
  const std::string folder = testing::scratch_folder + "/faulty";
  mkdir(folder.c_str(), 0700);
  std::ofstream(folder + "/events.oth") << "1/5: A good line\n1/5/199x: broken year\nZZ: bad\n";
  const char* saved = std::getenv("KLDDIR");
  const std::string saved_klddir = saved != nullptr ? saved : "";
  setenv("KLDDIR", folder.c_str(), 1);
  shell().flags = event_types{false, true, false, false, true};
  choose(5);
  setenv("KLDDIR", saved_klddir.c_str(), 1);

  ASSERT_GE(port.shown.size(), 2u);
  EXPECT_EQ(port.shown[0].caption, "Error on line 2");
  EXPECT_EQ(port.shown[1].caption, "Error on line 3");
  const std::vector<output_window*> shown = window_->output_windows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0]->report_text().find("A good line"), std::string::npos)
      << shown[0]->report_text();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

TEST_F(ReportDelivery, UnknownCommandsAreIgnored) {
  for (int id : {0, -1, 43, 100, 102, 104, 206, 210, 213, 1000}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(window_->command(id));
  }
  EXPECT_EQ(window_->reports_run(), 0);
  EXPECT_TRUE(window_->checked(CMD_OUTPUT_WINDOW));
}

}  // namespace
}  // namespace daybrim
