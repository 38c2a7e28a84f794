// The Event Types, Month/Year and About dialogs on the offscreen platform:
// their layout in dialog units, what they return, what the main window does
// with it (OK saves the event types or moves the calendar, every other way
// out leaves all alone), the reading of the year field, and the wanted day
// kept across jumps.
#include "shell/dialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/profile.h"
#include "qt_support.h"
#include "shell/calendar_view.h"
#include "shell/main_window.h"

namespace daybrim {
namespace {

using testing::when_modal_opens;

// Reads the file as raw bytes, so CR LF and hand-written lines compare exactly. An unopened file
// gives an empty string, and the last test relies on this to see that no settings file was
// written.
std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each test starts from reset shell state, no settings file and an exposed main window. The
// settings file is removed again afterwards.
class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_shell_state();
    // Removed before the window is made, so a file left by an earlier test cannot reach the new
    // window.
    std::remove(shell().settings_path.c_str());
    window_ = std::make_unique<main_window>();
    window_->show();
    // Waits until the window is on screen, so mapToGlobal in placed_at gives real positions.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override { std::remove(shell().settings_path.c_str()); }

  void write_settings(const std::string& text) {
    // Binary mode writes the CR LF of odd_settings as given.
    std::ofstream(shell().settings_path, std::ios::binary) << text;
  }

  // Where a dialog at (x, y) dialog units from the main window's client area
  // belongs.
  QPoint placed_at(const almavox_dialog& dialog, int x, int y) {
    // The calendar widget's origin in screen coordinates, plus the offset converted from dialog
    // units.
    return window_->calendar()->mapToGlobal(QPoint(0, 0)) + dialog.units().point(x, y);
  }

  // Triggers a menu item of the main window and hands the dialog it opens
  // to `act`, which must end it; fails when no such dialog opens.
  template <typename Dialog>
  void through_menu(QAction* item, std::function<void(Dialog&)> act) {
    // right_kind records whether the modal that opened was a Dialog. Any other modal is closed, so
    // trigger() returns and the assertions below fail.
    bool right_kind = false;
    auto seen = when_modal_opens([&](QWidget* modal) {
      auto* dialog = qobject_cast<Dialog*>(modal);
      if (dialog == nullptr) {
        modal->close();
        return;
      }
      right_kind = true;
      act(*dialog);
    });
    // trigger() blocks in the dialog's modal loop; the callback runs act while the dialog is open.
    item->trigger();
    ASSERT_TRUE(*seen);
    ASSERT_TRUE(right_kind);
    // Checks that act really ended the dialog.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog has ended";
  }

  main_window& owner() { return *window_; }
  const main_window_commands& menu() { return window_->commands(); }
  std::unique_ptr<main_window> window_;
};

void expect_at_least(QSize size, QSize minimum) {
  EXPECT_GE(size.width(), minimum.width());
  EXPECT_GE(size.height(), minimum.height());
}

// A control where the dialog units put it, or moved right and down by
// controls before it that grew, and at least its dialog-unit size.
void expect_placed(const QWidget* control, QRect units_place) {
  SCOPED_TRACE(control->metaObject()->className());
  const QRect place = control->geometry();
  EXPECT_GE(place.left(), units_place.left());
  EXPECT_GE(place.top(), units_place.top());
  expect_at_least(place.size(), units_place.size());
}

// A settings file with values of every spelling and a line of its own.
const char* const odd_settings =
    "[KLD]\r\nBirthdays=YES\r\nPersonal=No\r\n; kept by hand\r\nAutoReturn=yes\r\n";

TEST_F(Dialogs, EventTypesShowsTheFlagsInItsLayout) {
  // The flags follow the order of the boxes, as texts lists them: Birthdays, Events, Religious,
  // Personal, Monthly.
  const event_types shown{true, false, true, true, false};
  options_dialog dialog(owner(), shown);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Event Types"));
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(dialog.parentWidget(), &owner());
  const dialog_units& du = dialog.units();
  expect_at_least(dialog.size(), du.size(88, 99));
  EXPECT_EQ(dialog.pos(), placed_at(dialog, 24, 20));

  const char* const texts[5] = {"&Birthdays", "&Events", "&Religious Events", "&Personal Events",
                                "&Monthly Events"};
  const bool states[5] = {true, false, true, true, false};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(dialog.box(i)->text(), QString::fromLatin1(texts[i]));
    EXPECT_EQ(dialog.box(i)->isChecked(), states[i]);
  }
  EXPECT_EQ(dialog.chosen(), shown);
  // chosen() reads the boxes as they stand now, not the flags the dialog was given.
  dialog.box(1)->setChecked(true);
  EXPECT_EQ(dialog.chosen(), (event_types{true, true, true, true, false}));
  // Each control in its place or further right and down where one before it
  // grew for its text, and at least as large as the dialog units make it.
  expect_placed(dialog.box(0), du.rect(10, 10, 44, 11));
  expect_placed(dialog.box(2), du.rect(10, 30, 72, 12));
  expect_placed(dialog.ok_button(), du.rect(8, 80, 30, 14));
  expect_placed(dialog.cancel_button(), du.rect(50, 80, 30, 14));
  EXPECT_EQ(dialog.box(0)->x(), dialog.box(4)->x()) << "the boxes in one column";
  EXPECT_EQ(dialog.ok_button()->y(), dialog.cancel_button()->y()) << "the buttons in one row";
  // The note keeps its blanks and wraps inside its area.
  EXPECT_EQ(dialog.note()->text(), QStringLiteral("(on the first of each      month)"));
  EXPECT_TRUE(dialog.note()->wordWrap());
  expect_placed(dialog.note(), du.rect(20, 60, 70, 20));
}

TEST_F(Dialogs, EventTypesLeftWithoutOkChangesNothing) {
  // The three ways out other than OK. Each must end with Rejected and leave the flags and the file
  // untouched.
  const std::pair<const char*, std::function<void(options_dialog&)>> ways_out[] = {
      {"Cancel", [](options_dialog& d) { QTest::mouseClick(d.cancel_button(), Qt::LeftButton); }},
      {"Escape", [](options_dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"Close", [](options_dialog& d) { d.close(); }},
  };
  for (const auto& [name, leave] : ways_out) {
    SCOPED_TRACE(name);
    write_settings(odd_settings);
    // Flags are cleared, so any change the dialog made would show.
    shell().flags = event_types{};
    int result = -1;
    // leave is copied in by an init-capture because a structured binding cannot be captured by a
    // lambda in C++17.
    through_menu<options_dialog>(menu().event_types, [&, leave = leave](options_dialog& d) {
      // Flipping every box before leaving makes any leak of the boxes' state visible.
      for (int i = 0; i < 5; ++i) d.box(i)->setChecked(!d.box(i)->isChecked());
      leave(d);
      result = d.result();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(shell().flags, event_types{});
    // Byte-for-byte equal, CR LF and comment line included: the file is not even rewritten.
    EXPECT_EQ(file_bytes(shell().settings_path), odd_settings);
  }
}

TEST_F(Dialogs, EventTypesOkSetsTheFlagsAndWritesAllFiveKeys) {
  write_settings(odd_settings);
  const std::string path = shell().settings_path;
  // Nothing changed: all five keys are written all the same.
  through_menu<options_dialog>(menu().event_types, [](options_dialog& d) {
    QTest::mouseClick(d.ok_button(), Qt::LeftButton);
  });
  // odd_settings has Birthdays=YES and Personal=No, and lacks Events, Religion and Monthly. After
  // OK, all five keys hold lowercase "yes" or "no": the missing keys come out "yes", and only
  // Personal stays "no".
  const char* const written[5] = {"yes", "yes", "yes", "no", "yes"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(EVENT_TYPE_KEYS[i]);
    EXPECT_EQ(profile::read_string(path, SETTINGS_SECTION, EVENT_TYPE_KEYS[i]), written[i]);
  }
  const std::string after = file_bytes(path);
  // Rewriting the keys keeps the hand-written line and leaves AutoReturn as it was.
  EXPECT_NE(after.find("; kept by hand"), std::string::npos) << after;
  EXPECT_EQ(profile::read_string(path, SETTINGS_SECTION, AUTO_RETURN_KEY), "yes");

  // Changed boxes: Birthdays and Monthly off, Personal on; Enter means OK.
  through_menu<options_dialog>(menu().event_types, [](options_dialog& d) {
    d.box(0)->setChecked(false);
    d.box(3)->setChecked(true);
    d.box(4)->setChecked(false);
    // Return on a focused check box triggers OK, as the dialog's default button.
    d.box(2)->setFocus();
    QTest::keyClick(d.box(2), Qt::Key_Return);
  });
  // The state after the clicks: Birthdays and Monthly off; Events, Religious and Personal on.
  const event_types want{false, true, true, true, false};
  EXPECT_EQ(shell().flags, want);
  // The file read back gives the same flags the shell now holds.
  EXPECT_EQ(read_event_types(path), want);
}

TEST_F(Dialogs, EveryTypeOffThenADayShowsTheError) {
  through_menu<options_dialog>(menu().event_types, [](options_dialog& d) {
    for (int i = 0; i < 5; ++i) d.box(i)->setChecked(false);
    QTest::mouseClick(d.ok_button(), Qt::LeftButton);
  });
  EXPECT_FALSE(shell().flags.any());
  EXPECT_EQ(profile::read_string(shell().settings_path, SETTINGS_SECTION, "Monthly"), "no");

  testing::message_box_watch boxes;
  // With every type off, choosing a day shows the error box and runs no report. The call still
  // returns true.
  EXPECT_TRUE(owner().choose_day(shell().calendar.cell_of_day(10)));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "No event types selected!");
  EXPECT_EQ(boxes.boxes[0].caption, "Error");
  EXPECT_EQ(owner().reports_run(), 0);
  EXPECT_EQ(shell().calendar.selected_day, 10) << "the chosen day stays selected";
}

TEST_F(Dialogs, MonthYearLayout) {
  month_year_dialog dialog(owner(), {5, 2000});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Month/Year"));
  const dialog_units& du = dialog.units();
  expect_at_least(dialog.size(), du.size(120, 61));
  EXPECT_EQ(dialog.pos(), placed_at(dialog, 22, 15));
  expect_placed(dialog.year_field(), du.rect(81, 20, 30, 12));
  // The month list's top-left is exact; only its width may grow.
  EXPECT_EQ(dialog.month_list()->geometry().topLeft(), du.point(9, 20));
  EXPECT_GE(dialog.month_list()->width(), du.x(60));
  expect_placed(dialog.ok_button(), du.rect(9, 40, 43, 14));
  expect_placed(dialog.cancel_button(), du.rect(68, 40, 43, 14));
  EXPECT_EQ(dialog.year_field()->y(), dialog.month_list()->y()) << "list and field in one row";

  QComboBox* list = dialog.month_list();
  ASSERT_EQ(list->count(), 12);
  // string_resource 1 to 12 gives the month names in list order.
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(list->itemText(m - 1), QString(string_resource(m)));
  EXPECT_EQ(list->currentText(), QStringLiteral("May"));
  EXPECT_EQ(dialog.year_field()->text(), QStringLiteral("2000"));
  EXPECT_TRUE(dialog.year_field()->alignment() & Qt::AlignRight);
  EXPECT_EQ(dialog.chosen(), (month_and_year{5, 2000}));
}

TEST_F(Dialogs, MonthYearStartsOnTheShownMonth) {
  // The test clock stands at January 31, 2000; show May 2000.
  for (int i = 0; i < 4; ++i) owner().next_month();
  int index = -1;
  QString year;
  through_menu<month_year_dialog>(menu().month_year, [&](month_year_dialog& d) {
    index = d.month_list()->currentIndex();
    year = d.year_field()->text();
    d.reject();
  });
  // Index 4 is May, because the list is zero-based.
  EXPECT_EQ(index, 4);
  EXPECT_EQ(year, QStringLiteral("2000"));
}

TEST_F(Dialogs, MonthYearReadsTheYearField) {
  struct year_case {
    const char* field;
    int month;  // entry chosen, 1 to 12
    int year;   // year shown after OK
  };
  // year_from_field gives 1 for empty, zero, signed, non-digit and over-large text. 32768 and
  // 70000 also give 1, but 29001 and 32767 are read as themselves and refused in the next test. "
  // 1582 " loses its blanks and gives 1582.
  const year_case cases[] = {
      {"1994", 3, 1994},    {"", 7, 1},           {"0", 2, 1},     {"-5", 12, 1},
      {"40000", 1, 1},      {"29000", 12, 29000}, {"32768", 5, 1}, {"70000", 6, 1},
      {" 1582 ", 10, 1582}, {"19x4", 4, 1},       {"+12", 4, 1},   {"1", 1, 1},
  };
  for (const year_case& c : cases) {
    SCOPED_TRACE(std::string("field \"") + c.field + "\"");
    EXPECT_EQ(year_from_field(QString::fromLatin1(c.field)), c.year);
    // Resets the calendar before each case, so an earlier case cannot set the shown month.
    owner().show_today();
    through_menu<month_year_dialog>(menu().month_year, [&c](month_year_dialog& d) {
      d.month_list()->setCurrentIndex(c.month - 1);
      d.year_field()->setText(QString::fromLatin1(c.field));
      QTest::mouseClick(d.ok_button(), Qt::LeftButton);
    });
    EXPECT_EQ(shell().calendar.shown_month, c.month);
    EXPECT_EQ(shell().calendar.shown_year, c.year);
    EXPECT_EQ(owner().calendar()->title_button()->text(),
              month_title(static_cast<int16_t>(c.month), static_cast<int16_t>(c.year)));
    EXPECT_EQ(owner().reports_run(), 0) << "no report runs";
  }
  // After the last case ("1", January) the title reads "January 1".
  EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("January 1"));
}

TEST_F(Dialogs, MonthYearRefusesYearsPastTheLastReport) {
  // The field as the user types into it: digits only.
  {
    month_year_dialog dialog(owner(), {1, 2000});
    dialog.year_field()->clear();
    // The field keeps only digits while typing: "-1 9x9.4" becomes "1994".
    QTest::keyClicks(dialog.year_field(), QStringLiteral("-1 9x9.4"));
    EXPECT_EQ(dialog.year_field()->text(), QStringLiteral("1994"));
  }
  // A year from 29001 (as the field is read) is refused: a message, and the
  // dialog stays open with the year selected; the largest year is taken.
  for (const char* year : {"29001", "32767"}) {
    SCOPED_TRACE(year);
    owner().show_today();
    std::vector<testing::message_box_watch::seen_box> seen;
    bool still_open = false;
    QString selected;
    through_menu<month_year_dialog>(menu().month_year, [&](month_year_dialog& d) {
      d.month_list()->setCurrentIndex(11);
      d.year_field()->setText(QString::fromLatin1(year));
      {
        // The watch lives only around the first OK, so it holds just the refusal message.
        testing::message_box_watch boxes;
        QTest::mouseClick(d.ok_button(), Qt::LeftButton);
        seen = boxes.boxes;
      }
      still_open = d.isVisible();
      selected = d.year_field()->selectedText();
      // 29000 is then accepted. This ends the dialog, which through_menu requires.
      d.year_field()->setText(QStringLiteral("29000"));
      QTest::mouseClick(d.ok_button(), Qt::LeftButton);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Please type a year from 1 to 29000.");
    EXPECT_EQ(seen[0].caption, "Month/Year");
    EXPECT_TRUE(still_open);
    EXPECT_EQ(selected, QString::fromLatin1(year));
    EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("December 29000"));
  }
  // From the last month a report can be made for, Page Down and ">>" go no
  // further; Page Up goes back.
  QTest::keyClick(window_.get(), Qt::Key_PageDown);
  QTest::mouseClick(owner().calendar()->next_button(), Qt::LeftButton);
  EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("December 29000"));
  // The wanted 31st from the test clock's January 31 is still selected in December.
  EXPECT_EQ(shell().calendar.selected_day, 31);
  QTest::keyClick(window_.get(), Qt::Key_PageUp);
  EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("November 29000"));
}

TEST_F(Dialogs, MonthYearTypedAndConfirmedWithEnter) {
  through_menu<month_year_dialog>(menu().month_year, [](month_year_dialog& d) {
    // Index 2 is March.
    d.month_list()->setCurrentIndex(2);
    d.year_field()->setFocus();
    // Selecting all first makes the typed digits replace the year shown.
    d.year_field()->selectAll();
    QTest::keyClicks(d.year_field(), "1994");
    QTest::keyClick(d.year_field(), Qt::Key_Return);
  });
  EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("March 1994"));
}

TEST_F(Dialogs, TitleButtonOpensMonthYear) {
  // Opened from the title button rather than a menu item, so when_modal_opens is used directly.
  auto seen = when_modal_opens([](QWidget* modal) {
    auto* dialog = qobject_cast<month_year_dialog*>(modal);
    if (dialog == nullptr) {
      modal->close();
      return;
    }
    dialog->month_list()->setCurrentIndex(11);
    dialog->year_field()->setText(QStringLiteral("1999"));
    QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
  });
  QTest::mouseClick(owner().calendar()->title_button(), Qt::LeftButton);
  EXPECT_TRUE(*seen);
  EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("December 1999"));
  // The 31st wanted since the start is selected again in December.
  EXPECT_EQ(shell().calendar.selected_day, 31);
}

TEST_F(Dialogs, MonthYearLeftWithoutOkChangesNothing) {
  // A copy taken before any dialog opens, to compare against after each way out.
  const calendar_model before = shell().calendar;
  const std::pair<const char*, std::function<void(month_year_dialog&)>> ways_out[] = {
      {"Cancel",
       [](month_year_dialog& d) { QTest::mouseClick(d.cancel_button(), Qt::LeftButton); }},
      {"Escape", [](month_year_dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"Close", [](month_year_dialog& d) { d.close(); }},
  };
  for (const auto& [name, leave] : ways_out) {
    SCOPED_TRACE(name);
    through_menu<month_year_dialog>(menu().month_year, [leave = leave](month_year_dialog& d) {
      d.month_list()->setCurrentIndex(8);
      d.year_field()->setText(QStringLiteral("1999"));
      leave(d);
    });
    const calendar_model& now = shell().calendar;
    EXPECT_EQ(now.shown_month, before.shown_month);
    EXPECT_EQ(now.shown_year, before.shown_year);
    EXPECT_EQ(now.selected_day, before.selected_day);
    // January 2000 is the test clock's month, shown since SetUp.
    EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("January 2000"));
  }
}

TEST_F(Dialogs, MonthYearKeepsTheWantedDay) {
  // The 31st is chosen (the test clock's January 31, 2000).
  ASSERT_EQ(shell().calendar.wanted_day, 31);
  struct jump {
    int month, year, selected;
  };
  // The selection per jump: 2/1999 gives 28, leap 2/2000 gives 29, 4/2000 gives 30 and 7/2001
  // gives 31. Through all four, wanted_day stays 31.
  const jump jumps[] = {{2, 1999, 28}, {2, 2000, 29}, {4, 2000, 30}, {7, 2001, 31}};
  for (const jump& j : jumps) {
    SCOPED_TRACE(std::to_string(j.month) + "/" + std::to_string(j.year));
    through_menu<month_year_dialog>(menu().month_year, [&j](month_year_dialog& d) {
      d.month_list()->setCurrentIndex(j.month - 1);
      d.year_field()->setText(QString::number(j.year));
      QTest::mouseClick(d.ok_button(), Qt::LeftButton);
    });
    const calendar_model& calendar = shell().calendar;
    EXPECT_EQ(calendar.selected_day, j.selected);
    EXPECT_EQ(calendar.wanted_day, 31);
    // The view shows the new month with the selection in its cell.
    day_cell* cell = owner().calendar()->cell(calendar.selected_cell());
    EXPECT_TRUE(cell->isVisible());
    EXPECT_EQ(cell->text(), QString::number(j.selected));
  }
}

TEST_F(Dialogs, AboutShowsProductVersionIconAndOk) {
  about_dialog dialog(owner());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About ALMAVOX"));
  const dialog_units& du = dialog.units();
  expect_at_least(dialog.size(), du.size(140, 96));
  EXPECT_EQ(dialog.pos(), placed_at(dialog, 7, 22));
  // The program's name on this platform, then its version.
  EXPECT_EQ(dialog.product_label()->text(), QStringLiteral("Daybrim"));
  expect_placed(dialog.product_label(), du.rect(30, 5, 84, 8));
  EXPECT_EQ(dialog.version_label()->text(), QStringLiteral("Version 1.8"));
  EXPECT_TRUE(dialog.version_label()->alignment() & Qt::AlignHCenter);
  // The version label is measured in the application's dialog units, not the dialog's own.
  expect_placed(dialog.version_label(), dialog_units::of_application().rect(30, 15, 40, 8));
  // The icon's geometry is exact, unlike the labels', which may grow.
  EXPECT_EQ(dialog.icon_label()->geometry(), du.rect(8, 16, 16, 16));
  ASSERT_FALSE(dialog.icon_label()->pixmap().isNull()) << "the icon KLD is drawn";
  EXPECT_FALSE(program_icon().isNull());
  EXPECT_EQ(dialog.ok_button()->text(), QStringLiteral("OK"));
  EXPECT_TRUE(dialog.ok_button()->isDefault());
  expect_placed(dialog.ok_button(), du.rect(55, 80, 29, 14));
}

TEST_F(Dialogs, AboutEndsWithOkEscapeOrClose) {
  // Enter is included because OK is the default button. Every way out must end the dialog, as
  // through_menu checks.
  const std::pair<const char*, std::function<void(about_dialog&)>> ways_out[] = {
      {"OK", [](about_dialog& d) { QTest::mouseClick(d.ok_button(), Qt::LeftButton); }},
      {"Enter", [](about_dialog& d) { QTest::keyClick(&d, Qt::Key_Return); }},
      {"Escape", [](about_dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"Close", [](about_dialog& d) { d.close(); }},
  };
  for (const auto& [name, leave] : ways_out) {
    SCOPED_TRACE(name);
    QString version;
    through_menu<about_dialog>(menu().about, [&, leave = leave](about_dialog& d) {
      version = d.version_label()->text();
      leave(d);
    });
    EXPECT_EQ(version, QStringLiteral("Version 1.8"));
  }
}

TEST_F(Dialogs, EntryPointsReturnWhatWasChosen) {
  // Ended with Escape: nothing is returned, and the caller changes nothing.
  QString title;
  QWidget* parent = nullptr;
  // Records the title and parent before Escape ends the dialog, for the checks after each call.
  auto escape = [&](QWidget* modal) {
    title = modal->windowTitle();
    parent = modal->parentWidget();
    QTest::keyClick(modal, Qt::Key_Escape);
  };
  auto seen = when_modal_opens(escape);
  EXPECT_EQ(run_event_types_dialog(owner(), event_types{}), std::nullopt);
  EXPECT_TRUE(*seen);
  EXPECT_EQ(title, QStringLiteral("Event Types"));
  EXPECT_EQ(parent, &owner());
  // The same lambda is reused, so title and parent are overwritten by the second dialog.
  seen = when_modal_opens(escape);
  EXPECT_EQ(run_month_year_dialog(owner(), {1, 2000}), std::nullopt);
  EXPECT_TRUE(*seen);
  EXPECT_EQ(title, QStringLiteral("Month/Year"));
  EXPECT_EQ(parent, &owner());

  // Ended with OK: the choice, and still nothing changed by the dialog itself.
  seen = when_modal_opens([](QWidget* modal) {
    auto* dialog = qobject_cast<options_dialog*>(modal);
    if (dialog == nullptr) {
      ADD_FAILURE() << "another dialog opened";
      modal->close();
      return;
    }
    // The dialog starts from event_types{}; with box 3 checked, the expected result has all five
    // types on.
    dialog->box(3)->setChecked(true);
    QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
  });
  EXPECT_EQ(run_event_types_dialog(owner(), event_types{}),
            (event_types{true, true, true, true, true}));
  seen = when_modal_opens([](QWidget* modal) {
    auto* dialog = qobject_cast<month_year_dialog*>(modal);
    if (dialog == nullptr) {
      ADD_FAILURE() << "another dialog opened";
      modal->close();
      return;
    }
    dialog->month_list()->setCurrentIndex(6);
    dialog->year_field()->setText(QStringLiteral("1969"));
    QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
  });
  EXPECT_EQ(run_month_year_dialog(owner(), {1, 2000}), (month_and_year{7, 1969}));

  // The entry points only return the choice: flags, settings file and calendar are left to their
  // callers.
  EXPECT_EQ(shell().flags, event_types{});
  EXPECT_EQ(file_bytes(shell().settings_path), "") << "no settings file written";
  EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("January 2000"));
}

}  // namespace
}  // namespace daybrim
