// The output window on the offscreen platform: its menu, the read-only text
// area with its keys and tab stops, the clipboard commands with their keys
// and context menu, a size that shows the whole report, and windows living
// independently of each other.
#include "shell/output_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "qt_support.h"

namespace daybrim {
namespace {

// A report's text as the engine returns it: LF line ends.
const std::string REPORT =
    "Gregorian:\tWednesday, January 5, 1994\nHebrew:\tTeveth 22, 5754\n\n"
    "Events today ...\n\n\tIn 1643,\tIsaac Newton is born\n";
// The text REPORT should display as; REPORT has only LF line ends and ASCII bytes, so the display
// text is the same characters, and the tests compare the area's plain text and the clipboard
// against it.
const QString SHOWN = QStringLiteral(
    "Gregorian:\tWednesday, January 5, 1994\nHebrew:\tTeveth 22, 5754\n\n"
    "Events today ...\n\n\tIn 1643,\tIsaac Newton is born\n");

// Each test gets a fresh window created on the heap. QPointer clears itself when a test closes and
// deletes the window, so TearDown then deletes a null pointer, which does nothing.
class OutputWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = new output_window(REPORT, QStringLiteral("January 5, 1994"), units_);
    window_->show();
    window_->activateWindow();
    // Active, not only exposed: the key clicks and the focus checks need this window to be the
    // active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
  }
  void TearDown() override { delete window_.data(); }

  // Copy's enabled state is read after the Edit menu's aboutToShow is emitted by hand, the point
  // where the window is expected to bring it up to date from the current selection.
  bool copy_enabled() {
    emit window_->edit_menu()->aboutToShow();
    return window_->copy_action()->isEnabled();
  }
  report_text_area* area() { return window_->text_area(); }

  // The tab-stop and size expectations are computed from the same units the window is built with,
  // so they match its pixels.
  dialog_units units_ = dialog_units::of_application();
  QPointer<output_window> window_;
};

TEST(ReportText, ShownAsLines) {
  EXPECT_EQ(report_display_text(REPORT), SHOWN);
  // Worked case: "a", CR, "b", CR LF, "c", LF gives three lines, each ended by one LF.
  EXPECT_EQ(report_display_text("a\rb\r\nc\n"), QStringLiteral("a\nb\nc\n"))
      << "CR LF and a lone CR are line breaks too";
  // The UTF-8 pair for é decodes to one character.
  EXPECT_EQ(report_display_text("caf\xc3\xa9"), QStringLiteral("caf\u00e9"));
  // A lone byte that is not valid UTF-8 is read as Latin-1, giving the same é.
  EXPECT_EQ(report_display_text("caf\xe9"), QStringLiteral("caf\u00e9")) << "Latin-1 bytes";
  // Empty input gives an empty QString.
  EXPECT_EQ(report_display_text(""), QString());
  EXPECT_EQ(report_title(1, 5, 1994), QStringLiteral("January 5, 1994"));
  // A five-digit year is printed in full.
  EXPECT_EQ(report_title(12, 31, 29000), QStringLiteral("December 31, 29000"));
}

TEST_F(OutputWindow, MenuAndTextArea) {
  // The bar holds only Edit, and its items are the window's own actions, so checking identity ties
  // the menu to copy(), copy_all and exit.
  const QList<QAction*> bar = window_->menuBar()->actions();
  ASSERT_EQ(bar.size(), 1);
  EXPECT_EQ(bar[0]->text(), QStringLiteral("&Edit"));
  const QList<QAction*> items = bar[0]->menu()->actions();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0], window_->copy_action());
  EXPECT_EQ(items[0]->text(), QStringLiteral("&Copy\tCtrl+Ins"));
  EXPECT_EQ(items[1], window_->copy_all_action());
  EXPECT_EQ(items[1]->text(), QStringLiteral("Copy &All"));
  EXPECT_TRUE(items[2]->isSeparator());
  EXPECT_EQ(items[3], window_->exit_action());
  EXPECT_EQ(items[3]->text(), QStringLiteral("E&xit\tAlt+F4"));

  EXPECT_EQ(area()->toPlainText(), SHOWN);
  EXPECT_EQ(window_->centralWidget(), area());
  EXPECT_EQ(area()->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(area()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(area()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(area()->hasFocus());

  // Stops are in dialog units turned into pixels by x(n) = n * base_x / 4; with base_x 8 they fall
  // at 32, 104 and 120 pixels.
  const QList<QTextOption::Tab> tabs = area()->document()->defaultTextOption().tabs();
  ASSERT_EQ(tabs.size(), 3);
  EXPECT_EQ(tabs[0].position, units_.x(16));
  EXPECT_EQ(tabs[1].position, units_.x(52));
  EXPECT_EQ(tabs[2].position, units_.x(60));
}

TEST_F(OutputWindow, TypingChangesNothing) {
  QTest::keyClick(area(), Qt::Key_Down);
  QTest::keyClicks(area(), QStringLiteral("typed text"));
  // Each key edits text in a writable area; here every one must leave SHOWN unchanged.
  const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys = {
      {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
      {Qt::Key_Tab, Qt::NoModifier},       {Qt::Key_Return, Qt::NoModifier},
      {Qt::Key_X, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier},
      {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
      {Qt::Key_Z, Qt::ControlModifier}};
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  // After one Down, Shift+End selects the whole second line, which must still be selected after
  // all the keys.
  QTest::keyClick(area(), Qt::Key_End, Qt::ShiftModifier);  // a selection to delete or cut
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(key);
    QTest::keyClick(area(), static_cast<Qt::Key>(key), modifiers);
    EXPECT_EQ(area()->toPlainText(), SHOWN);
  }
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("pasted")) << "nothing cut";
  EXPECT_EQ(area()->textCursor().selectedText(), QStringLiteral("Hebrew:\tTeveth 22, 5754"))
      << "the selection stays";
  // Tab is kept by the text area instead of moving the focus.
  EXPECT_TRUE(area()->hasFocus()) << "Tab stays in the text";
}

TEST_F(OutputWindow, CopyFollowsTheSelection) {
  EXPECT_FALSE(copy_enabled()) << "greyed with nothing selected";
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  // With no selection Copy leaves the clipboard as it was rather than emptying it.
  window_->copy();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before")) << "copies nothing";

  // Navigation keys with Shift select.
  QTest::keyClick(area(), Qt::Key_Down);
  QTest::keyClick(area(), Qt::Key_Right, Qt::ShiftModifier);
  // From the start of line two, Shift+Right then Shift+End select that whole line.
  QTest::keyClick(area(), Qt::Key_End, Qt::ShiftModifier);
  EXPECT_TRUE(copy_enabled());
  window_->copy_action()->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hebrew:\tTeveth 22, 5754"));

  // Home without Shift drops the selection, so Copy greys again.
  QTest::keyClick(area(), Qt::Key_Home);
  EXPECT_FALSE(copy_enabled());
}

TEST_F(OutputWindow, CopyAllLeavesNoSelection) {
  QTest::keyClick(area(), Qt::Key_Down);
  // A selection exists before Copy All, so the test shows that Copy All clears it.
  QTest::keyClick(area(), Qt::Key_Down, Qt::ShiftModifier);
  window_->copy_all_action()->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), SHOWN);
  EXPECT_FALSE(area()->textCursor().hasSelection());
  EXPECT_FALSE(copy_enabled());
}

TEST_F(OutputWindow, CtrlCCopiesAsCopyDoesAndCtrlASelectsAll) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("before"));
  // Nothing selected: like Copy, Ctrl+C copies nothing.
  QTest::keyClick(area(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("before"));

  QTest::keyClick(area(), Qt::Key_Down);
  QTest::keyClick(area(), Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(area(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("Hebrew:\tTeveth 22, 5754"));

  QTest::keyClick(area(), Qt::Key_A, Qt::ControlModifier);
  // selectedText separates lines with U+2029; turning that into LF makes it comparable with SHOWN.
  EXPECT_EQ(area()->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'), SHOWN);
  EXPECT_TRUE(copy_enabled());
  QTest::keyClick(area(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), SHOWN);
  EXPECT_EQ(area()->toPlainText(), SHOWN) << "the text is unchanged";

  // Ctrl+Insert and the menu's Copy do the same; the keys stay apart from
  // the menu's shortcut texts.
  EXPECT_EQ(window_->copy_key_action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
  // Ctrl+C and Ctrl+A sit on actions apart from the menu's Copy, whose text names Ctrl+Ins.
  EXPECT_EQ(window_->select_all_action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
  EXPECT_EQ(window_->copy_action()->text(), QStringLiteral("&Copy\tCtrl+Ins"));
}

TEST_F(OutputWindow, ContextMenuHoldsCopyAndCopyAll) {
  // Sends the context-menu event straight to the viewport, as a right click would, and returns the
  // window's menu, which must then be visible.
  auto right_click = [this] {
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                            area()->viewport()->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(area()->viewport(), &click);
    QMenu* menu = window_->context_menu();
    EXPECT_TRUE(menu->isVisible());
    return menu;
  };
  QMenu* menu = right_click();
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0], window_->copy_action());
  EXPECT_EQ(items[1], window_->copy_all_action());
  EXPECT_FALSE(items[0]->isEnabled()) << "greyed with nothing selected";
  EXPECT_TRUE(items[1]->isEnabled());
  items[1]->trigger();
  // Closed after each trigger, so the next right click opens it anew.
  menu->close();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), SHOWN);

  // Copy All left no selection with the cursor at the start, so Shift+End selects the first line.
  QTest::keyClick(area(), Qt::Key_End, Qt::ShiftModifier);
  menu = right_click();
  EXPECT_TRUE(window_->copy_action()->isEnabled());
  window_->copy_action()->trigger();
  menu->close();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("Gregorian:\tWednesday, January 5, 1994"));
}

// A report of 45 lines, the longest with tabs: the window opens large
// enough to show it all, with nothing to scroll.
TEST(OutputWindowSize, ShowsTheWholeReport) {
  std::string text;
  // 44 short tab-indented lines plus one long one, 45 in all; the long line decides the width.
  for (int line = 1; line <= 44; ++line)
    text += "\tIn " + std::to_string(1900 + line) + ",\tline\n";
  text +=
      "\tIn 1901,\tGuglielmo Marconi receives the first radio signal sent across the "
      "Atlantic\n";
  const dialog_units units = dialog_units::of_application();
  QPointer<output_window> window = new output_window(text, QStringLiteral("Long"), units);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  QApplication::processEvents();
  EXPECT_EQ(window->size(), window->fitted_size());
  EXPECT_EQ(window->text_area()->verticalScrollBar()->maximum(), 0) << "no line below the fold";
  EXPECT_EQ(window->text_area()->horizontalScrollBar()->maximum(), 0) << "no line cut";
  // Not much more than that either: one more line would not fit.
  const int line = window->text_area()->fontMetrics().lineSpacing();
  // Taking two line spacings off must make something scroll, so the fitted height has less than
  // two lines to spare.
  window->resize(window->width(), window->height() - 2 * line);
  QApplication::processEvents();
  EXPECT_GT(window->text_area()->verticalScrollBar()->maximum(), 0);

  // A short report gets the smallest default size, 80 characters by 25
  // lines.
  output_window small("Short\n", QStringLiteral("Short"), units);
  // At 4 units a character and 8 a line, 320 by 200 units is 80 characters by 25 lines.
  EXPECT_EQ(small.fitted_size(), units.size(320, 200));
  // window is a QPointer, so data() gives the raw pointer to delete.
  delete window.data();
}

TEST_F(OutputWindow, ClosingAfterAResizeTellsTheNewSize) {
  QSignalSpy resized(window_.data(), &output_window::resized_by_user);
  // 40 pixels wider and 30 lower than the shown size.
  const QSize other = window_->size() + QSize(40, -30);
  window_->resize(other);
  window_->close();
  // After the resize and close there is exactly one emission, carrying the new size.
  ASSERT_EQ(resized.size(), 1);
  EXPECT_EQ(resized[0][0].toSize(), other);

  // Closed in the size it was shown in: nothing to tell.
  QPointer<output_window> kept =
      new output_window("Another report\n", QStringLiteral("January 6, 1994"), units_);
  kept->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(kept));
  // The spy is attached after show, so only a later emission would count.
  QSignalSpy unchanged(kept.data(), &output_window::resized_by_user);
  kept->close();
  EXPECT_EQ(unchanged.size(), 0);
}

TEST_F(OutputWindow, ClosingOneLeavesTheOther) {
  QPointer<output_window> other =
      new output_window("Another report\n", QStringLiteral("January 6, 1994"), units_);
  other->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(other));

  window_->exit_action()->trigger();
  // Exit closes the window and its deletion is deferred; delivering the posted deferred deletes
  // runs it now, so the QPointer becomes null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull()) << "closed and deleted";
  ASSERT_FALSE(other.isNull());
  EXPECT_TRUE(other->isVisible());
  // report_text keeps the engine's bytes as given; the area keeps its own display copy.
  EXPECT_EQ(other->report_text(), "Another report\n");
  EXPECT_EQ(other->text_area()->toPlainText(), QStringLiteral("Another report\n"));
  delete other.data();
}

TEST_F(OutputWindow, ResizingRefitsTheTextArea) {
  // After each resize the text area fills the whole width of the window as its central widget.
  window_->resize(units_.size(200, 120));
  QApplication::processEvents();
  EXPECT_EQ(area()->geometry(), window_->centralWidget()->geometry());
  EXPECT_EQ(area()->width(), window_->width());
  window_->resize(units_.size(300, 180));
  QApplication::processEvents();
  EXPECT_EQ(area()->width(), window_->width());
}

}  // namespace
}  // namespace daybrim
