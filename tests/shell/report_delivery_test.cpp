// The main window's commands on the offscreen platform: the menu bar as the
// user sees it, a chosen day's report delivered to output windows (in a size
// that shows it, or the one the user chose) or to a file (with a notice that
// names it), the file chooser, Copy passed on to the active window, and the
// report's diagnostics during a run, up to a report abandoned at its tenth
// error or refused for its date.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "platform/profile.h"
#include "qt_support.h"
#include "report/output_sink.h"
#include "shell/calendar_view.h"
#include "shell/main_window.h"
#include "shell/output_window.h"
#include "support/scratch.h"

namespace daybrim {
namespace {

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
    window_->commands().output_to_file->trigger();
  }

  // The marks of "Output to File" and "Output to Window".
  void expect_file_mode(bool file) {
    EXPECT_EQ(window_->output_to_file_mode(), file);
    EXPECT_EQ(window_->commands().output_to_file->isChecked(), file);
    EXPECT_EQ(window_->commands().output_to_window->isChecked(), !file);
  }

  const std::string& last_text() { return window_->last_report().text; }

  std::unique_ptr<main_window> window_;
};

// The menu bar, item by item: text (with its shortcut text), action and
// check mark; an item without action is a separator.
TEST_F(ReportDelivery, MenuBarMatchesItsTable) {
  struct item {
    const char* text;
    QAction* action;
    bool checkable, checked;
  };
  struct popup {
    const char* title;
    std::vector<item> items;
  };
  const main_window_commands& c = window_->commands();
  const std::vector<popup> table = {
      {"&Go To",
       {{"&Today\tF2", c.today, false, false},
        {"&Next Month", c.next_month, false, false},
        {"&Previous Month", c.previous_month, false, false},
        {"&Month/Year ...", c.month_year, false, false},
        {"", nullptr, false, false},
        {"&Agenda, Next 7 Days", c.agenda_week, false, false},
        {"Agenda, Next &30 Days", c.agenda_month, false, false},
        {"&Export to Calendar File ...\tCtrl+E", c.export_calendar, false, false},
        {"", nullptr, false, false},
        {"E&xit\tAlt+F4", c.exit, false, false}}},
      {"&Options",
       {{"Event &Types ...", c.event_types, false, false},
        {"", nullptr, false, false},
        {"Output Today's &Info on Startup", c.auto_return, true, false},
        {"", nullptr, false, false},
        {"Output to &File ...", c.output_to_file, true, false},
        {"Output to &Window", c.output_to_window, true, true}}},
      {"&Help",
       {{"&Index\tF1", c.help_index, false, false},
        {"&Questions", c.help_questions, false, false},
        {"", nullptr, false, false},
        {"&About ALMAVOX...", c.about, false, false}}},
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
      if (want.action == nullptr) {
        EXPECT_TRUE(got->isSeparator());
        continue;
      }
      EXPECT_EQ(got, want.action);
      EXPECT_EQ(got->text(), QString::fromLatin1(want.text));
      EXPECT_EQ(got->isCheckable(), want.checkable);
      EXPECT_EQ(got->isChecked(), want.checked);
    }
  }
  // Copy is the accelerator Ctrl+Insert alone, in no menu.
  EXPECT_TRUE(c.copy->associatedObjects().contains(window_.get()));
  EXPECT_EQ(c.copy->associatedObjects().size(), 1);
}

TEST_F(ReportDelivery, NoEventTypesShowsTheMessageWithTheDayHighlighted) {
  shell().flags = event_types{false, false, false, false, false};
  testing::message_box_watch boxes;
  choose(20);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "No event types selected!");
  EXPECT_EQ(boxes.boxes[0].caption, "Error");
  EXPECT_EQ(shell().calendar.selected_day, 20);
  EXPECT_EQ(window_->calendar()->cell(shell().calendar.cell_of_day(20))->text(),
            QStringLiteral("20"));
  EXPECT_EQ(window_->reports_run(), 0);
  EXPECT_TRUE(window_->output_windows().empty());
}

TEST_F(ReportDelivery, EachReportOpensItsOwnWindow) {
  choose(5);
  const std::string first = last_text();
  choose(6);
  const std::string second = last_text();
  ASSERT_NE(first, second);

  const std::vector<output_window*> shown = window_->output_windows();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->windowTitle(), QStringLiteral("January 5, 1994"));
  EXPECT_EQ(shown[1]->windowTitle(), QStringLiteral("January 6, 1994"));
  EXPECT_EQ(shown[0]->report_text(), first);
  EXPECT_EQ(shown[1]->report_text(), second);
  EXPECT_NE(first.find("Wednesday, January 5, 1994 (day 5, 360 remaining)\n"), std::string::npos)
      << first;
  EXPECT_EQ(first.find('\r'), std::string::npos) << "a window's text keeps LF line ends";
  // The text area shows lines.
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
  expect_file_mode(true);

  choose(5);
  EXPECT_EQ(testing::read_whole_file(path), with_crlf(last_text()));
  choose(6);
  const std::string text = testing::read_whole_file(path);
  EXPECT_EQ(text, with_crlf(last_text())) << "the file holds the last report only";
  EXPECT_EQ(text.find("January 5"), std::string::npos);
  EXPECT_EQ(text.find('\0'), std::string::npos) << "no terminating zero";
  EXPECT_TRUE(window_->output_windows().empty());

  // Back to windows.
  window_->commands().output_to_window->trigger();
  expect_file_mode(false);
  EXPECT_EQ(window_->file_notice(), QString());
  choose(7);
  EXPECT_EQ(window_->output_windows().size(), 1u);
  EXPECT_EQ(testing::read_whole_file(path), text);
  std::remove(path.c_str());
}

// Each report written says so on the status line, naming the file, with no
// box to close; the line shows only while reports go to a file.
TEST_F(ReportDelivery, FileModeSaysWhereEachReportWent) {
  EXPECT_EQ(window_->file_notice(), QString());
  const int window_height = window_->height();
  const std::string path = testing::scratch_folder + "/notice.txt";
  choose_file_mode(path);
  EXPECT_EQ(window_->file_notice(), QStringLiteral("Reports go to notice.txt"));
  EXPECT_EQ(window_->file_notice_detail(),
            QStringLiteral("Reports go to ") + QString::fromStdString(path));
  QApplication::processEvents();
  EXPECT_GT(window_->height(), window_height) << "the status line below the calendar";

  testing::message_box_watch boxes;
  choose(5);
  EXPECT_TRUE(boxes.boxes.empty()) << "no box to close";
  EXPECT_EQ(window_->file_notice(), QStringLiteral("Written to notice.txt"));
  EXPECT_EQ(window_->file_notice_detail(),
            QStringLiteral("The report of January 5, 1994 was written to ") +
                QString::fromStdString(path));
  choose(6);
  EXPECT_TRUE(window_->file_notice_detail().startsWith(
      QStringLiteral("The report of January 6, 1994 was written to ")));

  // A name longer than the line is cut in its middle; the tooltip has it
  // whole.
  const std::string long_path =
      testing::scratch_folder + "/a-report-file-with-a-name-much-longer-than-the-calendar.txt";
  choose_file_mode(long_path);
  choose(7);
  const QString shown = window_->file_notice();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Written to a-"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("ar.txt"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(window_->statusBar()->fontMetrics().horizontalAdvance(shown),
            window_->statusBar()->width());
  EXPECT_TRUE(window_->file_notice_detail().endsWith(QString::fromStdString(long_path)));

  window_->commands().output_to_window->trigger();
  EXPECT_EQ(window_->file_notice(), QString());
  EXPECT_FALSE(window_->statusBar()->isVisible());
  QApplication::processEvents();
  EXPECT_EQ(window_->height(), window_height) << "the calendar alone again";
  std::remove(path.c_str());
  std::remove(long_path.c_str());
}

TEST_F(ReportDelivery, ReportFileHasCrLfLineEnds) {
  const std::string path = testing::scratch_folder + "/crlf.txt";
  choose_file_mode(path);
  choose(6);
  const std::string file = testing::read_whole_file(path);
  EXPECT_NE(file.find("Gregorian:\tThursday, January 6, 1994 (day 6, 359 remaining)\r\n"),
            std::string::npos)
      << file;
  size_t lines = 0;
  for (size_t at = file.find('\n'); at != std::string::npos; at = file.find('\n', at + 1)) {
    ++lines;
    ASSERT_GT(at, 0u);
    EXPECT_EQ(file[at - 1], '\r') << "a bare LF at byte " << at;
  }
  EXPECT_GT(lines, 5u);
  EXPECT_EQ(file.size(), last_text().size() + lines) << "one CR for each line end, nothing else";
  std::remove(path.c_str());
}

TEST_F(ReportDelivery, CancelledChooserChangesNothing) {
  window_->set_file_chooser([](main_window&, const std::string&) { return std::nullopt; });
  window_->commands().output_to_file->trigger();
  expect_file_mode(false);
  EXPECT_EQ(shell().output_file_name, "*.*");

  // In file mode a cancel keeps the file reports go to.
  const std::string path = testing::scratch_folder + "/kept.txt";
  choose_file_mode(path);
  std::string offered;
  window_->set_file_chooser([&offered](main_window&, const std::string& current) {
    offered = current;
    return std::nullopt;
  });
  window_->commands().output_to_file->trigger();
  EXPECT_EQ(offered, path);
  expect_file_mode(true);
  EXPECT_EQ(shell().output_file_name, path);
  choose(5);
  EXPECT_EQ(testing::read_whole_file(path), with_crlf(last_text()));
  std::remove(path.c_str());
}

TEST_F(ReportDelivery, TheRealChooser) {
  std::unique_ptr<QFileDialog> dialog(make_output_file_dialog(window_.get(), "*.*"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Output to File"));
  EXPECT_EQ(dialog->nameFilters(),
            (QStringList{QStringLiteral("Text files (*.txt)"), QStringLiteral("All Files (*.*)")}));
  EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Text files (*.txt)"));
  EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("txt"));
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
  window_->commands().output_to_file->trigger();
  expect_file_mode(false);

  answer(true, QString::fromStdString(path));
  window_->commands().output_to_file->trigger();
  expect_file_mode(true);
  EXPECT_EQ(shell().output_file_name, path);

  // A name without an extension gets ".txt"; one with an extension keeps it.
  const std::string bare = testing::scratch_folder + "/typed";
  answer(true, QString::fromStdString(bare));
  window_->commands().output_to_file->trigger();
  EXPECT_EQ(shell().output_file_name, bare + ".txt");
  const std::string log = testing::scratch_folder + "/typed.log";
  answer(true, QString::fromStdString(log));
  window_->commands().output_to_file->trigger();
  EXPECT_EQ(shell().output_file_name, log);
}

TEST_F(ReportDelivery, UnwritableFileGivesTheMessageAndAWindow) {
  const std::string path = testing::scratch_folder + "/no such folder/report.txt";
  choose_file_mode(path);
  testing::message_box_watch boxes;
  choose(5);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const std::string& text = boxes.boxes[0].text;
  EXPECT_EQ(boxes.boxes[0].caption, "Output to File");
  EXPECT_NE(text.find("\"" + path + "\""), std::string::npos) << text;
  EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
  const std::vector<output_window*> shown = window_->output_windows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->report_text(), last_text());
  expect_file_mode(true);  // the mode stays
  EXPECT_EQ(window_->file_notice(), QStringLiteral("Not written to report.txt"))
      << "no word of a report written";
}

TEST_F(ReportDelivery, ReadOnlyFileIsNotTaken) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const std::string path = testing::scratch_folder + "/read-only.txt";
  std::ofstream(path) << "keep me\n";
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  testing::message_box_watch boxes;
  choose_file_mode(path);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("read-only"), std::string::npos);
  expect_file_mode(false);
  EXPECT_EQ(shell().output_file_name, "*.*");
  std::remove(path.c_str());
}

// A report window shows its whole report, within the screen; once the user
// resized one, later ones open in that size, kept in the settings file.
TEST_F(ReportDelivery, ReportWindowsShowTheReportAndKeepTheUsersSize) {
  std::remove(shell().settings_path.c_str());
  // The newest window; closed ones are gone once their deletion has run.
  auto newest = [this] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window_->output_windows().back();
  };
  choose(5);
  output_window* first = newest();
  QApplication::processEvents();
  EXPECT_EQ(first->size(), first->fitted_size().boundedTo(report_window_room(*first)));
  EXPECT_EQ(first->text_area()->verticalScrollBar()->maximum(), 0)
      << "the last section is not below the fold";
  const QSize room = report_window_room(*first);
  const QSize screen = first->screen()->availableGeometry().size();
  EXPECT_LT(room.width(), screen.width());
  EXPECT_LT(room.height(), screen.height());

  // Closed unchanged: nothing is kept.
  first->close();
  EXPECT_EQ(read_report_window_size(shell().settings_path), std::nullopt);

  choose(6);
  output_window* second = newest();
  second->resize(500, 300);
  second->close();
  EXPECT_EQ(read_report_window_size(shell().settings_path), (window_size{500, 300}));
  EXPECT_EQ(profile::read_string(shell().settings_path, "Window", "ReportWidth"), "500");

  choose(7);
  EXPECT_EQ(newest()->size(), QSize(500, 300));

  // A kept size larger than the screen is held to it.
  ASSERT_TRUE(write_report_window_size(shell().settings_path, {20000, 20000}));
  choose(8);
  output_window* huge = newest();
  EXPECT_EQ(huge->size(), report_window_room(*huge));
  std::remove(shell().settings_path.c_str());
}

TEST_F(ReportDelivery, CtrlInsertCopiesOnlyInAnOutputWindow) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("before"));
  window_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("before")) << "nothing to copy on the calendar";
  window_->commands().copy->trigger();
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

// Reports of this test read the event files of a data folder of their own
// first.
class ReportDiagnostics : public ReportDelivery {
 protected:
  void SetUp() override {
    ReportDelivery::SetUp();
    data_ = testing::scratch_folder + "/data-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    QDir().mkpath(QString::fromStdString(data_));
    shell().data_dir = data_;
  }
  void TearDown() override {
    ReportDelivery::TearDown();
    QDir(QString::fromStdString(data_)).removeRecursively();
  }
  void write_data(const std::string& name, const std::string& text) {
    std::ofstream(data_ + "/" + name, std::ios::binary) << text;
  }

  // A faulty line's caption as the engine gives it: "Error on line N of "
  // and the file's path as the lookup found it (relative to the data folder
  // or absolute), which must be the scratch file `name`.
  void expect_names_line_and_file(const std::string& caption, int line, const std::string& name) {
    SCOPED_TRACE(caption);
    const std::string start = "Error on line " + std::to_string(line) + " of ";
    ASSERT_EQ(caption.rfind(start, 0), 0u) << "names the line, then the file";
    const std::filesystem::path named = caption.substr(start.size());
    EXPECT_EQ(named.filename(), name);
    std::error_code error;
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(data_) / named,
                                            std::filesystem::path(data_) / name, error))
        << "the file of this test";
  }
  std::string data_;
};

// The caption of a faulty line's box tells where to look: the line and the
// file, as the engine words it ("Error on line 6 of personal").
TEST_F(ReportDiagnostics, AFaultyLineIsNamedByLineAndFile) {
  write_data("personal", "1/5: one\n1/6: two\n1/7: three\n1/8: four\n1/9: five\n1/5/199x: six\n");
  shell().flags = event_types{false, false, false, true, false};
  testing::message_box_watch boxes;
  choose(5);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].caption.find("of "), std::string::npos);
  EXPECT_NE(boxes.boxes[0].caption.find("personal"), std::string::npos);
  expect_names_line_and_file(boxes.boxes[0].caption, 6, "personal");
  EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
  // The rest of the report still arrives.
  ASSERT_EQ(window_->output_windows().size(), 1u);
  EXPECT_NE(last_text().find("\t\t one\n"), std::string::npos) << last_text();
}

// A day the engine refuses (past the last year a report can be made for,
// which the calendar itself no longer offers) gets its message and opens no
// empty window, nor writes a file.
TEST_F(ReportDiagnostics, ARefusedDateOpensNothing) {
  const std::string path = testing::scratch_folder + "/refused.txt";
  for (bool file_mode : {false, true}) {
    SCOPED_TRACE(file_mode ? "file mode" : "window mode");
    if (file_mode) {
      std::ofstream(path) << "the report before\n";
      choose_file_mode(path);
    }
    shell().calendar.show_month(1, LAST_REPORT_YEAR + 1);
    window_->calendar()->show_model();
    testing::message_box_watch boxes;
    choose(5);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              "The report date must lie in the years 1 to 29000 of the common era");
    EXPECT_FALSE(window_->last_report().abandoned);
    EXPECT_TRUE(window_->last_report().text.empty());
    EXPECT_TRUE(window_->output_windows().empty()) << "no empty window";
    if (file_mode) {
      EXPECT_EQ(testing::read_whole_file(path), "the report before\n");
      EXPECT_EQ(window_->file_notice(), QStringLiteral("Reports go to refused.txt"))
          << "no word of a report written";
    }
    EXPECT_TRUE(window_->isVisible()) << "the program goes on";
  }
  std::remove(path.c_str());
}

TEST_F(ReportDiagnostics, MessagesComeAndTheReportStillArrives) {
  write_data("events.oth", "1/5: A good line\n1/5/199x: broken year\nZZ: bad\n");
  shell().flags = event_types{false, true, false, false, true};
  testing::message_box_watch boxes;
  choose(5);

  ASSERT_EQ(boxes.boxes.size(), 3u) << "one for line 2, two for line 3";
  expect_names_line_and_file(boxes.boxes[0].caption, 2, "events.oth");
  EXPECT_EQ(boxes.boxes[0].text, "Extra information = 'X'");
  expect_names_line_and_file(boxes.boxes[1].caption, 3, "events.oth");
  expect_names_line_and_file(boxes.boxes[2].caption, 3, "events.oth");
  for (const auto& box : boxes.boxes) {
    EXPECT_EQ(box.icon, QMessageBox::Warning) << "the exclamation mark";
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
  }
  EXPECT_EQ(window_->last_report().error_count, 3);
  const std::vector<output_window*> shown = window_->output_windows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0]->report_text().find("A good line"), std::string::npos)
      << shown[0]->report_text();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

TEST_F(ReportDiagnostics, TheTenthErrorAbandonsTheReportAndTheProgramGoesOn) {
  std::string faulty;
  for (int line = 1; line <= 10; ++line)
    faulty += "1/5/199x: faulty line " + std::to_string(line) + "\n";
  write_data("personal", faulty);
  shell().flags = event_types{false, false, false, true, false};
  const std::string path = testing::scratch_folder + "/abandoned.txt";

  // In window mode, then in file mode: nine boxes of errors and the stop
  // box; no window opens and no file is written.
  for (bool file_mode : {false, true}) {
    SCOPED_TRACE(file_mode ? "file mode" : "window mode");
    if (file_mode) {
      std::ofstream(path) << "the report before\n";
      choose_file_mode(path);
    }
    testing::message_box_watch boxes;
    choose(5);
    ASSERT_EQ(boxes.boxes.size(), 10u);
    for (int i = 0; i < 9; ++i) {
      expect_names_line_and_file(boxes.boxes[static_cast<size_t>(i)].caption, i + 1, "personal");
      EXPECT_EQ(boxes.boxes[static_cast<size_t>(i)].icon, QMessageBox::Warning);
    }
    EXPECT_EQ(boxes.boxes[9].text, "Too Many Errors!");
    EXPECT_EQ(boxes.boxes[9].caption, "Abort");
    EXPECT_EQ(boxes.boxes[9].icon, QMessageBox::Critical) << "the stop sign";

    EXPECT_TRUE(window_->last_report().abandoned);
    EXPECT_TRUE(window_->output_windows().empty());
    if (file_mode) {
      EXPECT_EQ(testing::read_whole_file(path), "the report before\n");
    }
    EXPECT_TRUE(window_->isVisible()) << "the program goes on";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
    EXPECT_EQ(shell().calendar.selected_day, 5);
  }

  // A later report with good data is made and delivered as usual.
  window_->commands().output_to_window->trigger();
  write_data("personal", "1/6: A good personal line\n");
  testing::message_box_watch boxes;
  choose(6);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_FALSE(window_->last_report().abandoned);
  EXPECT_EQ(window_->last_report().error_count, 0);
  const std::vector<output_window*> shown = window_->output_windows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->windowTitle(), QStringLiteral("January 6, 1994"));
  EXPECT_NE(shown[0]->report_text().find("\t\t A good personal line\n"), std::string::npos)
      << shown[0]->report_text();
  std::remove(path.c_str());
}

}  // namespace
}  // namespace daybrim
