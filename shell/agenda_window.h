#pragma once
// The agenda: the next days at a glance, day by day, each with its entries
// and its moon phases and seasons in the report's order. A window of the
// main window's; choosing a day in it (Enter, a double click) runs that
// day's report through the main window, as choosing it in the calendar
// does. Escape closes it.

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/day_record.h"
#include "report/report.h"

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace daybrim {

class main_window;

// One line of a day: what it is ("Birthday", "Event", "Religion",
// "Personal", "Moon", "Season") and its text: an entry with its year
// ("1066: William ...", "Isaac Newton (born 1642)", "44 BC" before the era),
// a moon phase or season with its local time ("Full Moon 6:09 am EST").
struct agenda_item {
  std::string kind;
  std::string text;
};

struct agenda_day {
  int16_t month = 1;
  int16_t day = 1;
  int16_t year = 1;
  std::string heading;  // "Monday, January 31, 2000"
  std::vector<agenda_item> items;
};

// A day's report as the agenda shows it, from its agenda lines.
agenda_day agenda_day_of(const day_record& day);

// The agenda of `days` days from `first_day` (a day's request: its fixed
// day, sections and monthly day) in `env`, whose listener hears each
// distinct diagnostic of the range once; nothing when the range was
// abandoned at its tenth error.
std::optional<std::vector<agenda_day>> make_agenda(const report_request& first_day, int32_t days,
                                                   const report_environment& env);

class agenda_window : public QWidget {
  Q_OBJECT
 public:
  // A top-level window of `owner` titled `title`, listing `days`. Deletes
  // itself when closed, and goes with its owner.
  agenda_window(std::vector<agenda_day> days, const QString& title, QWidget* owner);

  const std::vector<agenda_day>& days() const { return days_; }
  // The list: one heading row per day, spanning the columns, then one row
  // per line of the day (kind, text).
  QTreeWidget* list() const { return list_; }
  // The row of a day's heading.
  QTreeWidgetItem* heading_item(size_t day) const;
  QAction* close_action() const { return close_key_; }

 signals:
  // A day was chosen: its heading or one of its lines was activated.
  void day_chosen(int month, int day, int year);

 private slots:
  void open_row(QTreeWidgetItem* item);

 private:
  std::vector<agenda_day> days_;
  QTreeWidget* list_ = nullptr;
  QAction* close_key_ = nullptr;
};

// "Agenda, Next 7 Days" and "Agenda, Next 30 Days": the agenda of `days`
// days from today with the shell's event types, opened as a window of
// `owner`. A day chosen there is selected in the calendar and its report
// made by the main window's own path (the same as Enter on the calendar).
// Opens nothing ("No event types selected!" is said first) when no event
// type is on, nor when the range was abandoned ("Too Many Errors!" has
// said it). Returns the window opened.
agenda_window* open_agenda(main_window& owner, int32_t days);

}  // namespace daybrim
