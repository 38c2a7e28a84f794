// Looking ahead from the main window: "Export to Calendar File" (the range
// dialog, the chooser, the file read back with libical, and the targets and
// ranges that must leave nothing behind) and the agenda windows of the next
// days, whose days open their reports as the calendar does. The clock stands
// at noon of January 31, 2000.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "qt_support.h"
#include "report/export_text.h"
#include "report/report_range.h"
#include "shell/agenda_window.h"
#include "shell/calendar_view.h"
#include "shell/export_dialog.h"
#include "shell/ics_export.h"
#include "shell/main_window.h"
#include "shell/output_window.h"
#include "support/scratch.h"

namespace daybrim {
namespace {

bool exists(const std::string& path) {
  return std::filesystem::exists(std::filesystem::path(path));
}

// The names in a folder that start with a dot and "daybrim-": the
// temporary files of an export.
std::vector<std::string> temporary_files_in(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(".daybrim-", 0) == 0) found.push_back(name);
  }
  return found;
}

// The events of a calendar file as libical reads them back.
struct read_event {
  std::string uid, summary;
  icaltimetype start{};
};

std::vector<read_event> read_calendar(const std::string& text) {
  std::vector<read_event> events;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  if (calendar == nullptr) {
    ADD_FAILURE() << "libical cannot read the file";
    return events;
  }
  EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
       e != nullptr; e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    const char* uid = icalcomponent_get_uid(e);
    const char* summary = icalcomponent_get_summary(e);
    events.push_back({uid ? uid : "", summary ? summary : "", icalcomponent_get_dtstart(e)});
  }
  icalcomponent_free(calendar);
  return events;
}

// The day records of a range, made apart from the export with the same
// request and data.
std::vector<day_record> records_of(int16_t month, int16_t day, int16_t year, int32_t days) {
  std::vector<day_record> records;
  const report_request request = report_request_for(shell().flags, month, day, year);
  make_range(request, days, report_environment_for(shell().data_dir, nullptr),
             [&records](const report_result& r) {
               if (r.day) records.push_back(*r.day);
             });
  return records;
}

// The UIDs a day's entries and events should carry: "<YYYYMMDD>-<section>-
// <hash of the text>", "-2" on for a second identical one, "@daybrim".
std::multiset<std::string> expected_uids(const std::vector<day_record>& records) {
  std::multiset<std::string> uids;
  for (const day_record& day : records) {
    std::string date = iso_date(day.gregorian.year, day.gregorian.month, day.gregorian.day);
    std::erase(date, '-');
    std::map<std::string, int> seen;
    const auto add = [&](const std::string& section, const std::string& text) {
      std::string key = date + "-" + section + "-" + fnv1a_hex(text);
      if (const int n = ++seen[key]; n > 1) key += "-" + std::to_string(n);
      uids.insert(key + "@daybrim");
    };
    for (const entry_record& e : day.entries) add(section_key(e.section), e.text);
    for (const astro_record& a : day.astro) add(a.season ? "season" : "moon", a.name);
  }
  return uids;
}

class LookAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_shell_state();
    data_ = testing::scratch_folder + "/look-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    QDir().mkpath(QString::fromStdString(data_ + "/data"));
    shell().data_dir = data_ + "/data";
    shell().flags = event_types{true, true, true, true, true};
    window_ = std::make_unique<main_window>();
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }
  void TearDown() override {
    window_.reset();
    QDir(QString::fromStdString(data_)).removeRecursively();
  }
  void write_data(const std::string& name, const std::string& text) {
    std::ofstream(data_ + "/data/" + name, std::ios::binary) << text;
  }
  std::vector<agenda_window*> agendas() const {
    std::vector<agenda_window*> open;
    for (agenda_window* w : window_->findChildren<agenda_window*>()) {
      if (w->isVisible()) open.push_back(w);
    }
    return open;
  }

  std::string data_;  // the test's own folder; its "data" is the shell's data folder
  std::unique_ptr<main_window> window_;
};

// The commands sit in "Go To" beside the other moves through time, before
// Exit; Export has Ctrl+E, a key nothing else of the program takes.
TEST_F(LookAhead, TheCommandsAreInGoTo) {
  const main_window_commands& c = window_->commands();
  QMenu* go_to = window_->menuBar()->actions().front()->menu();
  ASSERT_NE(go_to, nullptr);
  const QList<QAction*> items = go_to->actions();
  const qsizetype at = items.indexOf(c.agenda_week);
  ASSERT_GE(at, 1);
  EXPECT_TRUE(items[at - 1]->isSeparator());
  ASSERT_LT(at + 4, items.size());
  EXPECT_EQ(items[at + 1], c.agenda_month);
  EXPECT_EQ(items[at + 2], c.export_calendar);
  EXPECT_TRUE(items[at + 3]->isSeparator());
  EXPECT_EQ(items[at + 4], c.exit);
  EXPECT_EQ(c.agenda_week->text(), QStringLiteral("&Agenda, Next 7 Days"));
  EXPECT_EQ(c.agenda_month->text(), QStringLiteral("Agenda, Next &30 Days"));
  EXPECT_EQ(c.export_calendar->text(), QStringLiteral("&Export to Calendar File ...\tCtrl+E"));
  EXPECT_EQ(c.export_calendar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
}

// The whole command as a user runs it: the range dialog starts on this year,
// the chooser on the name of the chosen days and adds ".ics" to a bare
// name; the file holds one event per entry and per moon phase or season of
// the range, each with its UID, and the closing box names it.
TEST_F(LookAhead, ExportWritesEveryEntryAndEventOfTheRange) {
  write_data("personal", "1/3: Aunt Mary's birthday\n1/7/1990: Moved to the coast\n");
  const std::string bare = data_ + "/almanac";
  QString default_from, default_to, default_length, suggested;
  QStringList filters;
  QString selected_filter;
  auto chooser_seen = std::make_shared<bool>(false);
  auto dialog_seen = testing::when_modal_opens([&](QWidget* modal) {
    auto* dialog = qobject_cast<export_range_dialog*>(modal);
    if (dialog == nullptr) {
      ADD_FAILURE() << "not the range dialog: " << modal->metaObject()->className();
      static_cast<QDialog*>(modal)->reject();
      return;
    }
    default_from = dialog->from_field()->text();
    default_to = dialog->to_field()->text();
    default_length = dialog->length_label()->text();
    dialog->from_field()->setDate(QDate(2000, 1, 1));
    dialog->to_field()->setDate(QDate(2000, 1, 10));
    // The chooser comes next.
    testing::when_modal_opens([&, chooser_seen](QWidget* next) {
      *chooser_seen = true;
      auto* chooser = qobject_cast<QFileDialog*>(next);
      if (chooser == nullptr) {
        ADD_FAILURE() << "not the file chooser";
        static_cast<QDialog*>(next)->reject();
        return;
      }
      filters = chooser->nameFilters();
      selected_filter = chooser->selectedNameFilter();
      suggested = QFileInfo(chooser->selectedFiles().value(0)).fileName();
      chooser->selectFile(QString::fromStdString(bare));
      static_cast<QDialog*>(chooser)->accept();
    });
    QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
  });
  testing::message_box_watch boxes;
  window_->commands().export_calendar->trigger();

  ASSERT_TRUE(*dialog_seen);
  ASSERT_TRUE(*chooser_seen);
  EXPECT_EQ(default_from, QStringLiteral("1/1/2000"));
  EXPECT_EQ(default_to, QStringLiteral("12/31/2000"));
  EXPECT_EQ(default_length, QStringLiteral("366 days"));
  EXPECT_EQ(filters.value(0), QStringLiteral("iCalendar files (*.ics)"));
  EXPECT_EQ(selected_filter, QStringLiteral("iCalendar files (*.ics)"));
  EXPECT_EQ(suggested, QStringLiteral("daybrim-2000-01-01-to-2000-01-10.ics"));

  const std::string path = bare + ".ics";
  ASSERT_TRUE(exists(path)) << "\".ics\" is added to a bare name";
  EXPECT_FALSE(exists(bare));
  EXPECT_TRUE(temporary_files_in(data_).empty());

  const std::vector<day_record> records = records_of(1, 1, 2000, 10);
  ASSERT_EQ(records.size(), 10u);
  size_t entries = 0, astro = 0;
  for (const day_record& day : records) {
    entries += day.entries.size();
    astro += day.astro.size();
  }
  ASSERT_GT(astro, 0u) << "the new moon of January 6, 2000 is in the range";

  const std::string text = testing::read_whole_file(path);
  const std::vector<read_event> events = read_calendar(text);
  EXPECT_EQ(events.size(), entries + astro);
  std::multiset<std::string> uids;
  for (const read_event& e : events) uids.insert(e.uid);
  EXPECT_EQ(uids, expected_uids(records));

  // The personal entries, and the new moon at its instant in UTC.
  bool aunt = false, moved = false, new_moon = false;
  for (const read_event& e : events) {
    const bool on_day = e.start.year == 2000 && e.start.month == 1;
    if (e.summary == "Aunt Mary's birthday" && on_day && e.start.day == 3 && e.start.is_date)
      aunt = true;
    if (e.summary == "1990: Moved to the coast" && on_day && e.start.day == 7) moved = true;
    if (e.summary.rfind("New Moon", 0) == 0 && on_day && e.start.day == 6 && !e.start.is_date &&
        e.uid.rfind("20000106-moon-", 0) == 0)
      new_moon = true;
  }
  EXPECT_TRUE(aunt);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(new_moon);

  ASSERT_EQ(boxes.boxes.size(), 1u) << "only the closing notice";
  EXPECT_EQ(boxes.boxes[0].caption, "Export to Calendar File");
  EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Information);
  EXPECT_EQ(boxes.boxes[0].text, "The calendar file \"" + path + "\" was written: " +
                                     std::to_string(entries + astro) + " events on 10 days.");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

// Ranges the dialog refuses, with what it says, and the names the chooser
// suggests.
TEST_F(LookAhead, RangesAndSuggestedNames) {
  struct range_case {
    QDate from, to;
    const char* problem;    // "" when the range is taken
    const char* suggested;  // the chooser's name for it
  };
  const std::vector<range_case> table = {
      {QDate(2000, 1, 1), QDate(2000, 12, 31), "", "daybrim-2000.ics"},
      {QDate(2000, 3, 1), QDate(2000, 3, 1), "", "daybrim-2000-03-01-to-2000-03-01.ics"},
      {QDate(1999, 1, 1), QDate(2000, 12, 31), "", "daybrim-1999-01-01-to-2000-12-31.ics"},
      {QDate(2000, 1, 2), QDate(2000, 1, 1), "The last day comes before the first.", nullptr},
      // The longest range, and a day more.
      {QDate(1950, 1, 1), QDate(1950, 1, 1).addDays(MAX_RANGE_DAYS - 1), "", nullptr},
      {QDate(1950, 1, 1), QDate(1950, 1, 1).addDays(MAX_RANGE_DAYS),
       "A calendar file holds at most 36600 days (100 years).", nullptr},
  };
  for (const range_case& c : table) {
    SCOPED_TRACE(c.from.toString(Qt::ISODate).toStdString() + " to " +
                 c.to.toString(Qt::ISODate).toStdString());
    const export_range range{fixed_of(c.from), fixed_of(c.to)};
    EXPECT_EQ(export_range_problem(range), c.problem);
    if (c.suggested != nullptr) {
      EXPECT_EQ(suggested_export_name(range), c.suggested);
    }

    // The dialog says the same and stays open; a good range closes it.
    export_range_dialog dialog(window_.get(), this_year_range());
    dialog.from_field()->setDate(c.from);
    dialog.to_field()->setDate(c.to);
    testing::message_box_watch boxes;
    dialog.show();
    QTest::mouseClick(dialog.ok_button(), Qt::LeftButton);
    if (*c.problem == '\0') {
      EXPECT_TRUE(boxes.boxes.empty());
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    } else {
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].text, c.problem);
      EXPECT_TRUE(dialog.isVisible());
    }
  }
  // The years a calendar file holds end with 3000, as the field does.
  EXPECT_EQ(export_range_problem({fixed_of(QDate(3000, 12, 1)), fixed_of(QDate(3001, 1, 1))}),
            "A calendar file holds the days of the years 1 to 3000.");
  export_range_dialog dialog(window_.get(), this_year_range());
  EXPECT_EQ(dialog.to_field()->maximumDate(), QDate(3000, 12, 31));
}

// A target that cannot be written is said at once, naming it, and nothing is
// left behind: not in a folder that is missing, nor beside a folder in the
// target's place.
TEST_F(LookAhead, AnUnwritableTargetIsSaidAndLeavesNothing) {
  const std::string folder_target = data_ + "/a-folder.ics";
  QDir().mkpath(QString::fromStdString(folder_target));
  const std::string missing = data_ + "/no such folder/calendar.ics";
  const export_range range{fixed_of(QDate(2000, 1, 1)), fixed_of(QDate(2000, 1, 5))};
  for (const std::string& path : {missing, folder_target}) {
    SCOPED_TRACE(path);
    testing::message_box_watch boxes;
    const export_result result = export_with_progress(*window_, range, path);
    EXPECT_EQ(result.status, export_status::cannot_write);
    EXPECT_EQ(result.days_made, 0) << "said before any report is made";
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Export to Calendar File");
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Warning);
    const std::string& text = boxes.boxes[0].text;
    EXPECT_EQ(text.rfind("The calendar file could not be written (" + path + ": ", 0), 0u) << text;
    EXPECT_NE(text.find("Nothing was changed."), std::string::npos) << text;
    EXPECT_TRUE(temporary_files_in(data_).empty());
  }
  EXPECT_FALSE(exists(data_ + "/no such folder"));
  EXPECT_TRUE(std::filesystem::is_directory(folder_target));
  EXPECT_TRUE(std::filesystem::is_empty(folder_target));
}

// A range abandoned at its tenth error ("Too Many Errors!", shown by the
// report's listener) writes nothing: a file already there keeps what it
// held, and none appears where there was none.
TEST_F(LookAhead, AnAbandonedExportLeavesNothing) {
  std::string faulty;
  for (int line = 1; line <= 10; ++line)
    faulty += "1/5/199x: faulty line " + std::to_string(line) + "\n";
  write_data("personal", faulty);
  const export_range range{fixed_of(QDate(2000, 1, 1)), fixed_of(QDate(2000, 1, 10))};
  const std::string before = data_ + "/before.ics";
  std::ofstream(before) << "the calendar before\n";
  const std::string fresh = data_ + "/fresh.ics";
  for (const std::string& path : {before, fresh}) {
    SCOPED_TRACE(path);
    testing::message_box_watch boxes;
    const export_result result = export_with_progress(*window_, range, path);
    EXPECT_EQ(result.status, export_status::abandoned);
    ASSERT_EQ(boxes.boxes.size(), 10u) << "nine errors, then the stop box, and no notice";
    EXPECT_EQ(boxes.boxes[9].text, "Too Many Errors!");
    EXPECT_EQ(boxes.boxes[9].caption, "Abort");
    EXPECT_EQ(boxes.boxes[9].icon, QMessageBox::Critical);
    EXPECT_TRUE(temporary_files_in(data_).empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(testing::read_whole_file(before), "the calendar before\n");
  EXPECT_FALSE(exists(fresh));
}

// A long range shows its progress; Cancel stops it and nothing is written.
TEST_F(LookAhead, ALongExportCanBeCancelled) {
  const std::string path = data_ + "/cancelled.ics";
  const export_range range{fixed_of(QDate(2000, 1, 1)), fixed_of(QDate(2009, 12, 31))};
  ASSERT_GT(range.days(), EXPORT_PROGRESS_DAYS);
  QString label;
  auto seen = testing::when_modal_opens([&label](QWidget* modal) {
    auto* progress = qobject_cast<QProgressDialog*>(modal);
    if (progress == nullptr) {
      ADD_FAILURE() << "not the progress dialog: " << modal->metaObject()->className();
      return;
    }
    label = progress->labelText();
    progress->cancel();
  });
  testing::message_box_watch boxes;
  const export_result result = export_with_progress(*window_, range, path);
  EXPECT_TRUE(*seen);
  EXPECT_EQ(result.status, export_status::cancelled);
  EXPECT_LT(result.days_made, range.days());
  EXPECT_TRUE(label.contains(QString::fromStdString(path))) << label.toStdString();
  EXPECT_TRUE(boxes.boxes.empty()) << "a cancel needs no box";
  EXPECT_FALSE(exists(path));
  EXPECT_TRUE(temporary_files_in(data_).empty());

  // The core stops the same way when asked to, at the day it is asked.
  const report_request request = report_request_for(shell().flags, 1, 1, 2000);
  const export_result stopped =
      export_calendar_file(request, range, report_environment_for(shell().data_dir, nullptr), path,
                           {}, [](int32_t done) { return done < 3; });
  EXPECT_EQ(stopped.status, export_status::cancelled);
  EXPECT_EQ(stopped.days_made, 3);
  EXPECT_FALSE(exists(path));
  EXPECT_TRUE(temporary_files_in(data_).empty());
}

// "Agenda, Next 7 Days" lists today and the six days after it, each with
// its entries and moon phases in the report's order; Enter on a day, or a
// double click on one of its lines, opens that day's report as the calendar
// does; Escape closes the agenda.
TEST_F(LookAhead, TheAgendaListsTheNextDaysAndOpensTheirReports) {
  write_data("personal", "2/1: Aunt Mary's birthday\n2/3/1990: Moved to the coast\n");
  window_->commands().agenda_week->trigger();
  ASSERT_EQ(agendas().size(), 1u);
  QPointer<agenda_window> agenda = agendas().front();
  EXPECT_EQ(agenda->windowTitle(), QStringLiteral("Agenda, January 31, 2000 to February 6, 2000"));

  const std::vector<day_record> records = records_of(1, 31, 2000, 7);
  ASSERT_EQ(records.size(), 7u);
  QTreeWidget* list = agenda->list();
  ASSERT_EQ(list->topLevelItemCount(), 7);
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("Monday, January 31, 2000"));
  EXPECT_EQ(list->topLevelItem(6)->text(0), QStringLiteral("Sunday, February 6, 2000"));
  bool moon = false;
  for (int i = 0; i < 7; ++i) {
    const day_record& day = records[static_cast<size_t>(i)];
    QTreeWidgetItem* heading = agenda->heading_item(static_cast<size_t>(i));
    SCOPED_TRACE(heading->text(0).toStdString());
    ASSERT_EQ(static_cast<size_t>(heading->childCount()), day.entries.size() + day.astro.size());
    // The lines follow the report's order: entries and events by their place.
    std::vector<std::pair<int32_t, std::string>> order;
    for (const entry_record& e : day.entries) order.emplace_back(e.position, e.text);
    for (const astro_record& a : day.astro) order.emplace_back(a.position, a.name);
    std::sort(order.begin(), order.end());
    for (int row = 0; row < heading->childCount(); ++row) {
      const QString text = heading->child(row)->text(1);
      EXPECT_TRUE(text.contains(QString::fromStdString(order[static_cast<size_t>(row)].second)))
          << text.toStdString();
      if (heading->child(row)->text(0) == QStringLiteral("Moon")) moon = true;
    }
  }
  EXPECT_TRUE(moon) << "the new moon of February 5, 2000";
  const auto lines_of = [&](int day) {
    QStringList lines;
    QTreeWidgetItem* heading = list->topLevelItem(day);
    for (int row = 0; row < heading->childCount(); ++row)
      lines << heading->child(row)->text(0) + " " + heading->child(row)->text(1);
    return lines;
  };
  EXPECT_TRUE(lines_of(1).contains(QStringLiteral("Personal Aunt Mary's birthday")))
      << lines_of(1).join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(lines_of(3).contains(QStringLiteral("Personal 1990: Moved to the coast")));

  // Enter on February 3's heading: the calendar moves there and the main
  // window makes its report.
  const int reports_before = window_->reports_run();
  list->setCurrentItem(list->topLevelItem(3));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(window_->reports_run(), reports_before + 1);
  EXPECT_EQ(shell().calendar.shown_month, 2);
  EXPECT_EQ(shell().calendar.selected_day, 3);
  ASSERT_EQ(window_->output_windows().size(), 1u);
  EXPECT_EQ(window_->output_windows()[0]->windowTitle(), QStringLiteral("February 3, 2000"));
  EXPECT_NE(window_->output_windows()[0]->report_text().find("Moved to the coast"),
            std::string::npos);

  // A double click on a line of February 1.
  QTreeWidgetItem* line = list->topLevelItem(1)->child(0);
  ASSERT_NE(line, nullptr);
  list->scrollToItem(line);
  const QPoint at = list->visualItemRect(line).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(window_->output_windows().size(), 2u);
  EXPECT_EQ(window_->output_windows()[1]->windowTitle(), QStringLiteral("February 1, 2000"));
  EXPECT_EQ(window_->last_report_request().day, records[1].fixed);

  // Escape closes the agenda, which goes away. (The report windows take
  // the activation as they open: it comes back to the agenda once they
  // have.)
  QTest::qWait(20);
  agenda->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == agenda.data(); }));
  QTest::keyClick(list, Qt::Key_Escape);
  QTest::qWait(1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(agenda.isNull());
}

TEST_F(LookAhead, TheThirtyDayAgendaAndNoEventTypes) {
  window_->commands().agenda_month->trigger();
  ASSERT_EQ(agendas().size(), 1u);
  EXPECT_EQ(agendas().front()->list()->topLevelItemCount(), 30);
  EXPECT_EQ(agendas().front()->list()->topLevelItem(29)->text(0),
            QStringLiteral("Tuesday, February 29, 2000"));
  agendas().front()->close();

  // Without an event type neither command has anything to list.
  shell().flags = event_types{false, false, false, false, false};
  for (QAction* command : {window_->commands().agenda_week, window_->commands().export_calendar}) {
    SCOPED_TRACE(command->text().toStdString());
    testing::message_box_watch boxes;
    command->trigger();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "No event types selected!");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no dialog follows";
    EXPECT_TRUE(agendas().empty());
  }
}

}  // namespace
}  // namespace daybrim
