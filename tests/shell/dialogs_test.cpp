// The Event Types, Month/Year and About dialogs on the offscreen platform:
// their layout in dialog units, what OK changes and what every other way out
// leaves alone, the reading of the year field, and the wanted day kept across
// jumps.
#include "shell/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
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

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Once the next modal window is up, hands it to `act` (which must end it).
// Returns a flag that tells whether a modal window was seen at all.
std::shared_ptr<bool> when_modal_opens(std::function<void(QWidget*)> act) {
  auto seen = std::make_shared<bool>(false);
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, seen, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    *seen = true;
    act(modal);
  });
  timer->start();
  return seen;
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_shell_state();
    std::remove(shell().settings_path.c_str());
    window_ = std::make_unique<main_window>();
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override { std::remove(shell().settings_path.c_str()); }

  void write_settings(const std::string& text) {
    std::ofstream(shell().settings_path, std::ios::binary) << text;
  }

  // Where a dialog at (x, y) dialog units from the main window's client area
  // belongs.
  QPoint placed_at(const almavox_dialog& dialog, int x, int y) {
    return window_->calendar()->mapToGlobal(QPoint(0, 0)) + dialog.units().point(x, y);
  }

  main_window& owner() { return *window_; }
  std::unique_ptr<main_window> window_;
};

// A settings file with values of every spelling and a line of its own.
const char* const odd_settings =
    "[KLD]\r\nBirthdays=YES\r\nPersonal=No\r\n; kept by hand\r\nAutoReturn=yes\r\n";

TEST_F(Dialogs, EventTypesShowsTheFlagsInItsLayout) {
  shell().flags = {true, false, true, true, false};
  options_dialog dialog(owner());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Event Types"));
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(dialog.parentWidget(), &owner());
  const dialog_units& du = dialog.units();
  EXPECT_EQ(dialog.size(), du.size(88, 99));
  EXPECT_EQ(dialog.pos(), placed_at(dialog, 24, 20));

  const char* const texts[5] = {"&Birthdays", "&Events", "&Religious Events", "&Personal Events",
                                "&Monthly Events"};
  const bool states[5] = {true, false, true, true, false};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_EQ(dialog.box(i)->text(), QString::fromLatin1(texts[i]));
    EXPECT_EQ(dialog.box(i)->isChecked(), states[i]);
  }
  EXPECT_EQ(dialog.box(2)->geometry(), du.rect(10, 30, 72, 12));
  EXPECT_EQ(dialog.ok_button()->geometry(), du.rect(8, 80, 30, 14));
  EXPECT_EQ(dialog.cancel_button()->geometry(), du.rect(50, 80, 30, 14));
  // The note keeps its blanks and wraps inside its area.
  EXPECT_EQ(dialog.note()->text(), QStringLiteral("(on the first of each      month)"));
  EXPECT_TRUE(dialog.note()->wordWrap());
  EXPECT_EQ(dialog.note()->geometry(), du.rect(20, 60, 70, 20));
}

TEST_F(Dialogs, EventTypesLeftWithoutOkChangesNothing) {
  const std::pair<const char*, std::function<void(options_dialog&)>> ways_out[] = {
      {"Cancel", [](options_dialog& d) { QTest::mouseClick(d.cancel_button(), Qt::LeftButton); }},
      {"Escape", [](options_dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"Close", [](options_dialog& d) { d.close(); }},
  };
  for (const auto& [name, leave] : ways_out) {
    SCOPED_TRACE(name);
    write_settings(odd_settings);
    shell().flags = event_types{};
    options_dialog dialog(owner());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (int i = 0; i < 5; ++i) dialog.box(i)->setChecked(!dialog.box(i)->isChecked());
    leave(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    const event_types& flags = shell().flags;
    EXPECT_TRUE(flags.birthdays && flags.events && flags.religion && !flags.personal &&
                flags.monthly);
    EXPECT_EQ(file_bytes(shell().settings_path), odd_settings);
  }
}

TEST_F(Dialogs, EventTypesOkSetsTheFlagsAndWritesAllFiveKeys) {
  write_settings(odd_settings);
  const std::string path = shell().settings_path;
  {
    // Nothing changed: all five keys are written all the same.
    options_dialog dialog(owner());
    QTest::mouseClick(dialog.ok_button(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  const char* const written[5] = {"yes", "yes", "yes", "no", "yes"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(EVENT_TYPE_KEYS[i]);
    EXPECT_EQ(profile::read_string(path, SETTINGS_SECTION, EVENT_TYPE_KEYS[i]), written[i]);
  }
  const std::string after = file_bytes(path);
  EXPECT_NE(after.find("; kept by hand"), std::string::npos) << after;
  EXPECT_EQ(profile::read_string(path, SETTINGS_SECTION, AUTO_RETURN_KEY), "yes");

  // Changed boxes: Birthdays and Monthly off, Personal on; Enter means OK.
  options_dialog dialog(owner());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.box(0)->setChecked(false);
  dialog.box(3)->setChecked(true);
  dialog.box(4)->setChecked(false);
  dialog.box(2)->setFocus();
  QTest::keyClick(dialog.box(2), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const event_types& flags = shell().flags;
  EXPECT_FALSE(flags.birthdays);
  EXPECT_TRUE(flags.events && flags.religion && flags.personal);
  EXPECT_FALSE(flags.monthly);
  const event_types read = read_event_types(path);
  EXPECT_FALSE(read.birthdays);
  EXPECT_TRUE(read.events && read.religion && read.personal);
  EXPECT_FALSE(read.monthly);
}

TEST_F(Dialogs, EveryTypeOffThenADayShowsTheError) {
  options_dialog dialog(owner());
  for (int i = 0; i < 5; ++i) dialog.box(i)->setChecked(false);
  QTest::mouseClick(dialog.ok_button(), Qt::LeftButton);
  EXPECT_FALSE(shell().flags.any());
  EXPECT_EQ(profile::read_string(shell().settings_path, SETTINGS_SECTION, "Monthly"), "no");

  QString text, caption;
  auto seen = when_modal_opens([&](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      text = box->text();
      caption = box->windowTitle();
    }
    modal->close();
  });
  EXPECT_TRUE(owner().command(shell().calendar.cell_of_day(10)));
  EXPECT_TRUE(*seen);
  EXPECT_EQ(text, QStringLiteral("No event types selected!"));
  EXPECT_EQ(caption, QStringLiteral("Error"));
  EXPECT_EQ(owner().reports_run(), 0);
  EXPECT_EQ(shell().calendar.selected_day, 10) << "the chosen day stays selected";
}

TEST_F(Dialogs, MonthYearStartsOnTheShownMonth) {
  // The test clock stands at January 31, 2000; show May 2000.
  for (int i = 0; i < 4; ++i) owner().command(CMD_NEXT);
  month_year_dialog dialog(owner());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Month/Year"));
  const dialog_units& du = dialog.units();
  EXPECT_EQ(dialog.size(), du.size(120, 61));
  EXPECT_EQ(dialog.pos(), placed_at(dialog, 22, 15));
  EXPECT_EQ(dialog.year_field()->geometry(), du.rect(81, 20, 30, 12));
  EXPECT_EQ(dialog.month_list()->geometry().topLeft(), du.point(9, 20));
  EXPECT_EQ(dialog.ok_button()->geometry(), du.rect(9, 40, 43, 14));

  QComboBox* list = dialog.month_list();
  ASSERT_EQ(list->count(), 12);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(list->itemText(m - 1), QString(string_resource(m)));
  EXPECT_EQ(list->currentIndex(), 4);
  EXPECT_EQ(list->currentText(), QStringLiteral("May"));
  EXPECT_EQ(dialog.year_field()->text(), QStringLiteral("2000"));
  EXPECT_TRUE(dialog.year_field()->alignment() & Qt::AlignRight);
}

TEST_F(Dialogs, MonthYearReadsTheYearField) {
  struct year_case {
    const char* field;
    int month;  // entry chosen, 1 to 12
    int year;   // year shown after OK
  };
  const year_case cases[] = {
      {"1994", 3, 1994},    {"", 7, 1},           {"0", 2, 1},     {"-5", 12, 1},
      {"40000", 1, 1},      {"32767", 12, 32767}, {"32768", 5, 1}, {"70000", 6, 1},
      {" 1582 ", 10, 1582}, {"19x4", 4, 1},       {"+12", 4, 1},   {"1", 1, 1},
  };
  for (const year_case& c : cases) {
    SCOPED_TRACE(std::string("field \"") + c.field + "\"");
    owner().command(CMD_TODAY);
    month_year_dialog dialog(owner());
    dialog.month_list()->setCurrentIndex(c.month - 1);
    dialog.year_field()->setText(QString::fromLatin1(c.field));
    QTest::mouseClick(dialog.ok_button(), Qt::LeftButton);
    EXPECT_EQ(shell().calendar.shown_month, c.month);
    EXPECT_EQ(shell().calendar.shown_year, c.year);
    EXPECT_EQ(owner().calendar()->title_button()->text(),
              month_title(static_cast<int16_t>(c.month), static_cast<int16_t>(c.year)));
    EXPECT_EQ(owner().reports_run(), 0) << "no report runs";
  }
  EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("January 1"));
}

TEST_F(Dialogs, MonthYearTypedAndConfirmedWithEnter) {
  month_year_dialog dialog(owner());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.month_list()->setCurrentIndex(2);
  dialog.year_field()->setFocus();
  dialog.year_field()->selectAll();
  QTest::keyClicks(dialog.year_field(), "1994");
  QTest::keyClick(dialog.year_field(), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("March 1994"));
}

TEST_F(Dialogs, TitleButtonOpensMonthYear) {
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
  EXPECT_EQ(shell().calendar.selected_day, 31);
}

TEST_F(Dialogs, MonthYearLeftWithoutOkChangesNothing) {
  const calendar_model before = shell().calendar;
  const std::pair<const char*, std::function<void(month_year_dialog&)>> ways_out[] = {
      {"Cancel",
       [](month_year_dialog& d) { QTest::mouseClick(d.cancel_button(), Qt::LeftButton); }},
      {"Escape", [](month_year_dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"Close", [](month_year_dialog& d) { d.close(); }},
  };
  for (const auto& [name, leave] : ways_out) {
    SCOPED_TRACE(name);
    month_year_dialog dialog(owner());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.month_list()->setCurrentIndex(8);
    dialog.year_field()->setText(QStringLiteral("1999"));
    leave(dialog);
    EXPECT_FALSE(dialog.isVisible());
    const calendar_model& now = shell().calendar;
    EXPECT_EQ(now.shown_month, before.shown_month);
    EXPECT_EQ(now.shown_year, before.shown_year);
    EXPECT_EQ(now.selected_day, before.selected_day);
    EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("January 2000"));
  }
}

TEST_F(Dialogs, MonthYearKeepsTheWantedDay) {
  // The 31st is chosen (the test clock's January 31, 2000).
  ASSERT_EQ(shell().calendar.wanted_day, 31);
  struct jump {
    int month, year, selected;
  };
  const jump jumps[] = {{2, 1999, 28}, {2, 2000, 29}, {4, 2000, 30}, {7, 2001, 31}};
  for (const jump& j : jumps) {
    SCOPED_TRACE(std::to_string(j.month) + "/" + std::to_string(j.year));
    month_year_dialog dialog(owner());
    dialog.month_list()->setCurrentIndex(j.month - 1);
    dialog.year_field()->setText(QString::number(j.year));
    QTest::mouseClick(dialog.ok_button(), Qt::LeftButton);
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
  EXPECT_EQ(dialog.size(), du.size(140, 96));
  EXPECT_EQ(dialog.pos(), placed_at(dialog, 7, 22));
  EXPECT_EQ(dialog.product_label()->text(), QStringLiteral("Daybrim for Windows"));
  EXPECT_EQ(dialog.product_label()->geometry(), du.rect(30, 5, 84, 8));
  EXPECT_EQ(dialog.version_label()->text(), QStringLiteral("Version 1.8"));
  EXPECT_TRUE(dialog.version_label()->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(dialog.version_label()->geometry(), dialog_units::of_application().rect(30, 15, 40, 8));
  EXPECT_EQ(dialog.icon_label()->geometry(), du.rect(8, 16, 16, 16));
  ASSERT_FALSE(dialog.icon_label()->pixmap().isNull()) << "the icon KLD is drawn";
  EXPECT_FALSE(program_icon().isNull());
  EXPECT_EQ(dialog.ok_button()->text(), QStringLiteral("OK"));
  EXPECT_TRUE(dialog.ok_button()->isDefault());
  EXPECT_EQ(dialog.ok_button()->geometry(), du.rect(55, 80, 29, 14));
}

TEST_F(Dialogs, AboutEndsWithOkEscapeOrClose) {
  const std::pair<const char*, std::function<void(about_dialog*)>> ways_out[] = {
      {"OK", [](about_dialog* d) { QTest::mouseClick(d->ok_button(), Qt::LeftButton); }},
      {"Enter", [](about_dialog* d) { QTest::keyClick(d, Qt::Key_Return); }},
      {"Escape", [](about_dialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
      {"Close", [](about_dialog* d) { d->close(); }},
  };
  for (const auto& [name, leave] : ways_out) {
    SCOPED_TRACE(name);
    QString version;
    auto seen = when_modal_opens([&, leave = leave](QWidget* modal) {
      auto* about = qobject_cast<about_dialog*>(modal);
      if (about == nullptr) {
        modal->close();
        return;
      }
      version = about->version_label()->text();
      leave(about);
    });
    run_about_dialog(owner());  // returns once the box has ended
    EXPECT_TRUE(*seen);
    EXPECT_EQ(version, QStringLiteral("Version 1.8"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_F(Dialogs, EntryPointsRunModalOverTheCalendar) {
  // The two other entry points, ended with Escape: nothing changes.
  const std::pair<const char*, void (*)(main_window&)> entries[] = {
      {"Event Types", run_event_types_dialog}, {"Month/Year", run_month_year_dialog}};
  for (const auto& [caption, run] : entries) {
    SCOPED_TRACE(caption);
    QString title;
    QWidget* parent = nullptr;
    auto seen = when_modal_opens([&](QWidget* modal) {
      title = modal->windowTitle();
      parent = modal->parentWidget();
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    run(owner());
    EXPECT_TRUE(*seen);
    EXPECT_EQ(title, QString::fromLatin1(caption));
    EXPECT_EQ(parent, &owner());
  }
  EXPECT_EQ(file_bytes(shell().settings_path), "") << "no settings file written";
  EXPECT_EQ(owner().calendar()->title_button()->text(), QStringLiteral("January 2000"));
}

}  // namespace
}  // namespace daybrim
