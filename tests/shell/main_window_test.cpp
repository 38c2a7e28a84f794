// The main window and its calendar on the offscreen platform: size in dialog
// units, the buttons, keys and accelerators that move the calendar, the
// focus, the report of a chosen day, and the drawing of the cells.
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "calendar/gregorian.h"
#include "qt_support.h"
#include "shell/calendar_view.h"
#include "shell/qt_message_port.h"

namespace daybrim {
namespace {

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_shell_state();
    window_ = std::make_unique<main_window>();
    window_->show();
    window_->activateWindow();
    window_->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  void expect_shows(int month, int day, int year, const char* title) {
    const calendar_model& calendar = shell().calendar;
    EXPECT_EQ(calendar.shown_month, month);
    EXPECT_EQ(calendar.selected_day, day);
    EXPECT_EQ(calendar.shown_year, year);
    EXPECT_EQ(view()->title_button()->text(), QString::fromLatin1(title));
    // Exactly the days of the month are shown, each in its cell.
    for (int16_t k = 1; k <= CALENDAR_CELLS; ++k) {
      EXPECT_EQ(view()->cell(k)->isVisible(), calendar.cell_visible(k)) << "cell " << k;
    }
    day_cell* selected = view()->cell(calendar.selected_cell());
    EXPECT_EQ(selected->text(), QString::number(day));
  }

  calendar_view* view() { return window_->calendar(); }

  std::unique_ptr<main_window> window_;
};

TEST_F(MainWindow, SizeAndLayoutInDialogUnits) {
  const dialog_units& du = window_->units();
  ASSERT_GT(du.base_x, 0);
  EXPECT_EQ(du.x(118), 118 * du.base_x / 4);
  EXPECT_EQ(du.y(130), 130 * du.base_y / 8);
  // The client area is 118 x 130 dialog units, or larger where a text needs
  // more room.
  EXPECT_GE(view()->height(), du.y(130));
  EXPECT_GE(view()->width(), du.x(118));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Daybrim"));
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize()) << "no sizing border";
  EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowMinimizeButtonHint);

  // Seven columns from x = 3 units, each at least 16 units wide: the cells
  // and weekday labels stand in them, "<<" in the first, the title across
  // the five middle ones, ">>" in the last.
  const int left = du.x(3);
  const int column = view()->cell(1)->width();
  EXPECT_GE(column, du.x(16));
  EXPECT_EQ(view()->previous_button()->geometry(),
            QRect(left, du.y(3), column, view()->previous_button()->height()));
  EXPECT_EQ(view()->title_button()->geometry(),
            QRect(left + column, du.y(3), 5 * column, view()->previous_button()->height()));
  EXPECT_EQ(view()->next_button()->geometry().left(), left + 6 * column);
  EXPECT_GE(view()->previous_button()->height(), du.y(16));
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view()->weekday_label(i)->geometry().left(), left + i * column);
    EXPECT_EQ(view()->weekday_label(i)->width(), column);
    EXPECT_GE(view()->weekday_label(i)->geometry().top(), du.y(22));
    EXPECT_GE(view()->weekday_label(i)->height(), du.y(8));
  }
  EXPECT_EQ(view()->weekday_label(0)->text(), QStringLiteral("Sun"));
  EXPECT_EQ(view()->weekday_label(6)->text(), QStringLiteral("Sat"));
  const QRect first = view()->cell(1)->geometry();
  EXPECT_EQ(first.left(), left);
  EXPECT_GE(first.top(), du.y(32));
  EXPECT_GE(first.height(), du.y(16));
  EXPECT_EQ(view()->cell(42)->geometry(),
            QRect(left + 6 * column, first.top() + 5 * first.height(), column, first.height()));
  // Nothing is cut at the bottom or right edge.
  EXPECT_LE(view()->cell(42)->geometry().bottom(), view()->height() - 1);
  EXPECT_LE(view()->next_button()->geometry().right(), view()->width() - 1);
}

TEST_F(MainWindow, ButtonsExplainThemselves) {
  EXPECT_EQ(view()->previous_button()->toolTip(), QStringLiteral("Previous month (Page Up)"));
  EXPECT_EQ(view()->next_button()->toolTip(), QStringLiteral("Next month (Page Down)"));
  EXPECT_EQ(view()->title_button()->toolTip(), QStringLiteral("Choose a month and year"));
}

TEST_F(MainWindow, StartsOnTodayWithTheMenuMarks) {
  // The test clock stands at January 31, 2000.
  expect_shows(1, 31, 2000, "January 2000");
  EXPECT_EQ(shell().calendar.wanted_day, 31);
  EXPECT_EQ(shell().saved_main_window, window_.get());
  const main_window_commands& c = window_->commands();
  EXPECT_TRUE(c.output_to_window->isChecked());
  EXPECT_FALSE(c.output_to_file->isChecked());
  EXPECT_FALSE(window_->output_to_file_mode());
  EXPECT_FALSE(c.auto_return->isChecked());
  EXPECT_FALSE(window_->auto_return());
  EXPECT_EQ(c.today->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(c.today->shortcutContext(), Qt::ApplicationShortcut);
  EXPECT_EQ(c.copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
  EXPECT_EQ(c.copy->shortcutContext(), Qt::ApplicationShortcut);
}

TEST_F(MainWindow, ButtonsAndPageKeysStepMonths) {
  QTest::mouseClick(view()->next_button(), Qt::LeftButton);
  expect_shows(2, 29, 2000, "February 2000");
  QTest::keyClick(window_.get(), Qt::Key_PageDown);
  expect_shows(3, 31, 2000, "March 2000");  // the wanted 31st comes back
  QTest::keyClick(window_.get(), Qt::Key_PageUp);
  QTest::mouseClick(view()->previous_button(), Qt::LeftButton);
  expect_shows(1, 31, 2000, "January 2000");
  window_->commands().next_month->trigger();
  expect_shows(2, 29, 2000, "February 2000");
  window_->commands().previous_month->trigger();
  expect_shows(1, 31, 2000, "January 2000");
}

TEST_F(MainWindow, ArrowKeysMoveTheSelection) {
  QTest::keyClick(window_.get(), Qt::Key_Right);
  expect_shows(2, 1, 2000, "February 2000");
  QTest::keyClick(window_.get(), Qt::Key_Left);
  expect_shows(1, 31, 2000, "January 2000");
  QTest::keyClick(window_.get(), Qt::Key_Down);
  expect_shows(2, 7, 2000, "February 2000");
  QTest::keyClick(window_.get(), Qt::Key_Up);
  QTest::keyClick(window_.get(), Qt::Key_Up);
  expect_shows(1, 24, 2000, "January 2000");
  EXPECT_EQ(window_->reports_run(), 0) << "arrows run no report";
}

TEST_F(MainWindow, KeysStayWithTheCalendarAfterClicks) {
  for (QWidget* child : window_->findChildren<QWidget*>()) {
    if (qobject_cast<QAbstractButton*>(child) != nullptr) {
      EXPECT_EQ(child->focusPolicy(), Qt::NoFocus) << child->metaObject()->className();
    }
  }
  QTest::mouseClick(view()->next_button(), Qt::LeftButton);
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window_.get(),
                  Qt::Key_Right);
  expect_shows(3, 1, 2000, "March 2000");
}

TEST_F(MainWindow, F2ShowsTodayFromAnyWindow) {
  window_->next_month();
  window_->next_month();
  QTest::keyClick(window_.get(), Qt::Key_Left);
  expect_shows(3, 30, 2000, "March 2000");

  // Another top-level window of the program has the focus, as an output
  // window would.
  QWidget other;
  other.setFocusPolicy(Qt::StrongFocus);
  other.show();
  other.activateWindow();
  other.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  QTest::keyClick(&other, Qt::Key_F2);
  expect_shows(1, 31, 2000, "January 2000");
  EXPECT_EQ(shell().calendar.wanted_day, 31);
}

TEST_F(MainWindow, ChoosingADayRunsItsReport) {
  day_cell* cell = view()->cell(shell().calendar.cell_of_day(15));
  QTest::mouseClick(cell, Qt::LeftButton);
  expect_shows(1, 15, 2000, "January 2000");
  EXPECT_EQ(shell().calendar.wanted_day, 15);
  EXPECT_EQ(window_->reports_run(), 1);
  // The usual settings: birthdays, events and religion, monthly entries on
  // the 1st.
  const report_request& request = window_->last_report_request();
  EXPECT_EQ(request.day, fixed_from_gregorian_counting_on({1, 15, 2000}));
  EXPECT_TRUE(request.sections.want_birthdays && request.sections.want_events &&
              request.sections.want_religion);
  EXPECT_FALSE(request.sections.want_personal);
  EXPECT_EQ(request.monthly_day, 1);
  const report_result& report = window_->last_report();
  EXPECT_FALSE(report.abandoned);
  EXPECT_TRUE(report.diagnostics.empty());
  EXPECT_EQ(
      report.text.rfind("Gregorian:\tSaturday, January 15, 2000 (day 15, 351 remaining)\n", 0), 0u)
      << report.text;
  EXPECT_EQ(report.text.find('\r'), std::string::npos) << "LF line ends";

  // Enter runs the selected day's report.
  QTest::keyClick(window_.get(), Qt::Key_Right);
  QTest::keyClick(window_.get(), Qt::Key_Return);
  EXPECT_EQ(window_->reports_run(), 2);
  EXPECT_EQ(window_->last_report_request().day, fixed_from_gregorian_counting_on({1, 16, 2000}));

  // A hidden cell, or no cell at all, is no day.
  for (int cell : {42, 0, -1, 43}) {
    SCOPED_TRACE(cell);
    EXPECT_FALSE(window_->choose_day(cell));
  }
  EXPECT_EQ(window_->reports_run(), 2);
  EXPECT_EQ(shell().calendar.selected_day, 16);
}

TEST_F(MainWindow, AutoReturnItemIsSaved) {
  QAction* item = window_->commands().auto_return;
  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(window_->auto_return());
  EXPECT_TRUE(read_auto_return(shell().settings_path));
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(window_->auto_return());
  EXPECT_FALSE(read_auto_return(shell().settings_path));
}

TEST_F(MainWindow, ExitClosesTheCalendar) {
  window_->commands().exit->trigger();
  EXPECT_FALSE(window_->isVisible());
}

TEST(MessageBoxes, ApplicationModalWithTheirIcon) {
  struct box_case {
    message_icon icon;
    QMessageBox::Icon shown;
  };
  const box_case cases[] = {{message_icon::exclamation, QMessageBox::Warning},
                            {message_icon::hand, QMessageBox::Critical},
                            {message_icon::information, QMessageBox::Information}};
  for (const box_case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.icon));
    testing::message_box_watch watch;
    show_message_box("Too Many Errors!", "Abort", c.icon);
    ASSERT_EQ(watch.boxes.size(), 1u);
    EXPECT_EQ(watch.boxes[0].text, "Too Many Errors!");
    EXPECT_EQ(watch.boxes[0].caption, "Abort");
    EXPECT_EQ(watch.boxes[0].icon, c.shown);
    EXPECT_EQ(watch.boxes[0].modality, Qt::ApplicationModal);
  }
  // The port that failed internal checks use shows the same box.
  testing::message_box_watch watch;
  qt_message_port port;
  port.show_message("Assertion failed", "almavox", message_icon::hand);
  ASSERT_EQ(watch.boxes.size(), 1u);
  EXPECT_EQ(watch.boxes[0].icon, QMessageBox::Critical);
}

// Pixels of a cell's picture, relative to the cell.
// Colours compare as 8-bit RGB, the depth of the picture.
QRgb pixel(const QImage& image, const QWidget* cell, int x, int y) {
  const QPoint at = cell->mapTo(cell->window(), QPoint(x, y)) * image.devicePixelRatio();
  return image.pixel(at);
}

TEST_F(MainWindow, PictureOfTheCalendar) {
  const QImage image = window_->grab().toImage();
  // ALMAVOX_SCREENSHOT=<file.png> keeps the picture (for the documentation).
  if (const char* keep = std::getenv("ALMAVOX_SCREENSHOT"))
    image.save(QString::fromLocal8Bit(keep));

  const QPalette colours = view()->palette();
  const QColor yellow(255, 255, 0);  // the background brush
  // The background around the cells and behind the weekday labels.
  EXPECT_EQ(pixel(image, view(), 1, 1), yellow.rgb());
  EXPECT_EQ(pixel(image, view()->weekday_label(3), 0, 0), yellow.rgb());

  day_cell* selected = view()->cell(shell().calendar.selected_cell());
  day_cell* other = view()->cell(shell().calendar.cell_of_day(10));
  const int w = selected->width(), h = selected->height();
  EXPECT_EQ(pixel(image, selected, 4, 4), colours.color(QPalette::Highlight).rgb());
  EXPECT_EQ(pixel(image, other, 4, 4), colours.color(QPalette::Button).rgb());
  // Border, then the raised bevel: light top and left, dark bottom and right.
  EXPECT_EQ(pixel(image, other, 0, h / 2), colours.color(QPalette::WindowText).rgb());
  EXPECT_EQ(pixel(image, other, 1, h / 2), colours.color(QPalette::Light).rgb());
  EXPECT_EQ(pixel(image, other, w / 2, 2), colours.color(QPalette::Light).rgb());
  EXPECT_EQ(pixel(image, other, w / 2, h - 1), colours.color(QPalette::Dark).rgb());
  EXPECT_EQ(pixel(image, other, w - 2, h / 2), colours.color(QPalette::Dark).rgb());
}

// Today keeps its mark, a bold number in a frame of the selection's colour,
// when another day is selected, and only in its own month.
TEST_F(MainWindow, TodayStaysMarked) {
  // The test clock stands at January 31, 2000; the 10th is selected.
  day_cell* today = view()->cell(shell().calendar.cell_of_day(31));
  day_cell* other = view()->cell(shell().calendar.cell_of_day(11));
  QTest::keyClick(window_.get(), Qt::Key_Up);
  QTest::keyClick(window_.get(), Qt::Key_Up);
  QTest::keyClick(window_.get(), Qt::Key_Up);
  ASSERT_EQ(shell().calendar.selected_day, 10);
  EXPECT_TRUE(today->shows_today());
  EXPECT_FALSE(other->shows_today());

  const QPalette colours = view()->palette();
  const QImage image = window_->grab().toImage();
  const int h = today->height();
  // Face, frame and face again across today's cell; none on another day's.
  EXPECT_EQ(pixel(image, today, 4, h / 2), colours.color(QPalette::Button).rgb());
  EXPECT_EQ(pixel(image, today, 3, h / 2), colours.color(QPalette::Highlight).rgb());
  EXPECT_EQ(pixel(image, today, today->width() / 2, 3), colours.color(QPalette::Highlight).rgb());
  EXPECT_EQ(pixel(image, other, 3, h / 2), colours.color(QPalette::Button).rgb());
  EXPECT_EQ(pixel(image, other, 4, 4), colours.color(QPalette::Button).rgb());

  // Another month, or today's month in another year, marks nothing.
  window_->next_month();
  EXPECT_FALSE(view()->cell(shell().calendar.cell_of_day(29))->shows_today());
  shell().calendar.show_month(1, 2001);
  view()->show_model();
  EXPECT_FALSE(view()->cell(shell().calendar.cell_of_day(31))->shows_today());
  window_->show_today();
  EXPECT_TRUE(view()->cell(shell().calendar.cell_of_day(31))->shows_today());
}

TEST_F(MainWindow, PressedAndOldPlatformBevels) {
  day_cell* cell = view()->cell(shell().calendar.cell_of_day(10));
  const int w = cell->width(), h = cell->height();
  const QPalette colours = cell->palette();

  // Held down: highlighted and sunken (dark top and left, nothing light).
  cell->setDown(true);
  QImage image = cell->grab().toImage();
  cell->setDown(false);
  EXPECT_EQ(image.pixel(4, 4), colours.color(QPalette::Highlight).rgb());
  EXPECT_EQ(image.pixel(1, h / 2), colours.color(QPalette::Dark).rgb());
  EXPECT_EQ(image.pixel(w / 2, 1), colours.color(QPalette::Dark).rgb());
  EXPECT_EQ(image.pixel(w / 2, h - 1), colours.color(QPalette::WindowText).rgb());

  // Version 3.0 draws the light lines white.
  shell().windows_version = 30;
  image = cell->grab().toImage();
  EXPECT_EQ(image.pixel(1, h / 2), QColor(Qt::white).rgb());
  EXPECT_EQ(image.pixel(4, 4), colours.color(QPalette::Button).rgb());
}

}  // namespace
}  // namespace daybrim
