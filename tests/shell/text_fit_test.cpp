// Every text of the program shows whole: in the main window and in each
// dialog, no label, button or check box is narrower or lower than its size
// hint (a label that wraps: lower than its lines at its width), each text
// fits its control's width, neighbours do not run into each other, and each
// window is wide enough for its caption. Checked at the default font, at a
// 20-point font, and at scale 2 (the same tests in a child process with
// QT_SCALE_FACTOR=2).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "qt_support.h"
#include "shell/calendar_view.h"
#include "shell/dialogs.h"
#include "shell/fitted_layout.h"
#include "shell/main_window.h"

namespace daybrim {
namespace {

// The scale the test process runs at: QT_SCALE_FACTOR, or 1.
qreal expected_scale() {
  const char* factor = std::getenv("QT_SCALE_FACTOR");
  return factor != nullptr ? std::atof(factor) : 1.0;
}

QString text_of(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  return {};
}

std::string describe(const QWidget& control) {
  return std::string(control.metaObject()->className()) + " \"" + text_of(control).toStdString() +
         "\"";
}

// The width a text takes in a control's font, its mnemonic marker left out.
int text_advance(const QWidget& control) {
  QString text = text_of(control);
  text.remove(QLatin1Char('&'));
  return control.fontMetrics().horizontalAdvance(text);
}

// Each visible label, button and check box of `window` against what its
// text needs.
void expect_texts_fit(QWidget& window) {
  SCOPED_TRACE(window.windowTitle().toStdString());
  EXPECT_DOUBLE_EQ(window.devicePixelRatio(), expected_scale()) << "the scale in use";
  int checked = 0;
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window) || control->window() != &window) continue;
    auto* label = qobject_cast<QLabel*>(control);
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (label == nullptr && button == nullptr) continue;
    SCOPED_TRACE(describe(*control));
    ++checked;
    const QSize hint = control->sizeHint();
    if (label != nullptr && label->wordWrap()) {
      EXPECT_GE(control->height(), label->heightForWidth(control->width()));
      EXPECT_GE(control->width(), label->minimumSizeHint().width()) << "the longest word";
      continue;
    }
    ASSERT_TRUE(hint.isValid());
    EXPECT_GE(control->width(), hint.width());
    EXPECT_GE(control->height(), hint.height());
    // Whatever the hint says, the text itself is no wider than the control.
    if (label != nullptr && label->pixmap().isNull()) {
      EXPECT_GE(control->width(), text_advance(*control));
    } else if (button != nullptr && !text_of(*control).isEmpty()) {
      EXPECT_GT(control->width(), text_advance(*control) + 4) << "room for the frame";
    }
    EXPECT_GE(control->height(), control->fontMetrics().height());
  }
  EXPECT_GT(checked, 2);

  // Nothing hangs out of the window, and the caption has room.
  const QRect client = window.rect();
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!control->isVisibleTo(&window) || control->parentWidget() == nullptr ||
        control->parentWidget()->window() != &window || control->window() != &window)
      continue;
    const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
    EXPECT_TRUE(client.contains(place)) << describe(*control) << " lies outside its window";
  }
  EXPECT_GE(window.width(), caption_width_needed(window.windowTitle()));
  QFont caption_font = window.font();
  caption_font.setBold(true);
  EXPECT_GT(window.width(), QFontMetrics(caption_font).horizontalAdvance(window.windowTitle()) +
                                3 * QFontMetrics(caption_font).height())
      << "the caption beside the title bar's icon and buttons";
}

// Controls that stand side by side in the layout do not run into each
// other.
void expect_left_of(const QWidget* left, const QWidget* right) {
  EXPECT_LE(left->geometry().right(), right->geometry().left() - 1)
      << describe(*left) << " runs into " << describe(*right);
}

void expect_above(const QWidget* top, const QWidget* bottom) {
  EXPECT_LE(top->geometry().top(), bottom->geometry().top());
  EXPECT_LE(top->geometry().center().y(), bottom->geometry().top())
      << describe(*top) << " runs into " << describe(*bottom);
}

// The main window and the three dialogs, shown, checked and closed.
void check_every_window() {
  testing::reset_shell_state();
  auto window = std::make_unique<main_window>();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  calendar_view* calendar = window->calendar();
  {
    SCOPED_TRACE("main window");
    EXPECT_GE(window->width(), window->menuBar()->sizeHint().width()) << "the whole menu bar";
    // The longest title of the calendar's range.
    shell().calendar.show_month(9, LAST_YEAR);
    calendar->show_model();
    EXPECT_EQ(calendar->title_button()->text(), QStringLiteral("September 29000"));
    expect_texts_fit(*window);
    // The weekday labels stand apart, each over its column of cells.
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      if (i > 0) expect_left_of(calendar->weekday_label(i - 1), calendar->weekday_label(i));
      const day_cell* cell = calendar->cell(static_cast<int16_t>(i + 8));
      EXPECT_EQ(calendar->weekday_label(i)->geometry().left(), cell->geometry().left());
      EXPECT_EQ(calendar->weekday_label(i)->width(), cell->width());
      expect_above(calendar->weekday_label(i), cell);
    }
    expect_left_of(calendar->previous_button(), calendar->title_button());
    expect_left_of(calendar->title_button(), calendar->next_button());
    expect_above(calendar->title_button(), calendar->weekday_label(3));
  }
  {
    options_dialog dialog(*window, event_types{});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    expect_texts_fit(dialog);
    for (int i = 1; i < 5; ++i) expect_above(dialog.box(i - 1), dialog.box(i));
    expect_above(dialog.box(4), dialog.note());
    expect_above(dialog.note(), dialog.ok_button());
    expect_left_of(dialog.ok_button(), dialog.cancel_button());
  }
  {
    month_year_dialog dialog(*window, {9, LAST_YEAR});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    expect_texts_fit(dialog);
    expect_left_of(dialog.month_list(), dialog.year_field());
    expect_above(dialog.month_list(), dialog.ok_button());
    expect_left_of(dialog.ok_button(), dialog.cancel_button());
    // The list shows its longest name, the field the largest year.
    EXPECT_GE(dialog.month_list()->width(), dialog.month_list()->sizeHint().width());
    EXPECT_EQ(dialog.year_field()->text(), QStringLiteral("29000"));
    EXPECT_GT(dialog.year_field()->width(),
              dialog.year_field()->fontMetrics().horizontalAdvance(QStringLiteral("29000")) + 8);
    EXPECT_GE(dialog.year_field()->height(), dialog.year_field()->sizeHint().height());
  }
  {
    about_dialog dialog(*window);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    expect_texts_fit(dialog);
    expect_above(dialog.product_label(), dialog.version_label());
    expect_left_of(dialog.icon_label(), dialog.product_label());
    expect_above(dialog.version_label(), dialog.ok_button());
  }
}

TEST(TextFits, AtTheDefaultFont) {
  check_every_window();
}

TEST(TextFits, AtATwentyPointFont) {
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPointSize(20);
  QApplication::setFont(large);
  check_every_window();
  QApplication::setFont(before);
}

// The same tests again at scale 2, in a child process: the scale is fixed
// when the application starts.
TEST(TextFits, AtScaleTwo) {
  if (std::getenv("QT_SCALE_FACTOR") != nullptr) GTEST_SKIP() << "this is the child";
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("--gtest_filter=TextFits.AtTheDefaultFont:TextFits.AtATwentyPointFont")});
  ASSERT_TRUE(child.waitForFinished(120000));
  const std::string output = child.readAll().toStdString();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 2 tests."), std::string::npos) << output;
}

// The calendar's own buttons are as small as their texts allow, not as wide
// as the style makes dialog buttons; a longer text asks for more.
TEST(TextFits, CompactButtonsAskForTheirText) {
  compact_button narrow(QStringLiteral("<<"));
  compact_button wide(QStringLiteral("September 29000"));
  const int frame_and_margins = narrow.sizeHint().width() - text_advance(narrow);
  EXPECT_GT(frame_and_margins, 0);
  EXPECT_LT(frame_and_margins, 4 * narrow.fontMetrics().height());
  EXPECT_EQ(wide.sizeHint().width() - text_advance(wide), frame_and_margins);
  EXPECT_EQ(narrow.sizeHint().height(), QPushButton(QStringLiteral("<<")).sizeHint().height());
  EXPECT_EQ(narrow.width_for(QStringLiteral("September 29000")), wide.sizeHint().width());
}

}  // namespace
}  // namespace daybrim
