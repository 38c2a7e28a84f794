/*
 * Turns a run of day reports into an agenda and shows it in a window. make_agenda feeds each day
 * record that make_range produces to agenda_day_of, which splits the engine's tab-separated agenda
 * lines into a kind and a display text. agenda_window lists the days in a two-column tree, with
 * one bold heading per day and the day's items under it; every row carries its day's index, so
 * activating a row emits day_chosen for that day. open_agenda checks the shell's event flags,
 * builds a request for today with the year clamped to the reportable range, and makes the agenda
 * under a wait cursor. It then connects day_chosen so that the calendar moves to the chosen day
 * and the main window runs its report.
 */
#include "shell/agenda_window.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <utility>

#include "platform/clock.h"
#include "report/range_writers.h"
#include "report/report_range.h"
#include "shell/calendar_model.h"
#include "shell/dialogs.h"
#include "shell/main_window.h"
#include "shell/output_window.h"
#include "shell/qt_message_port.h"
#include "shell/shell_state.h"

namespace daybrim {

namespace {

// What a line of the agenda is, from its section word.
std::string kind_of(const std::string& section) {
  // Any other section word passes through unchanged as the kind.
  if (section == "birthdays") return "Birthday";
  if (section == "events") return "Event";
  if (section == "religion") return "Religion";
  if (section == "personal") return "Personal";
  if (section == "moon") return "Moon";
  if (section == "season") return "Season";
  return section;
}

// An entry's year as a reader writes it: "1642", "44 BC".
std::string year_text(const std::string& year) {
  // A leading minus marks a year before the era, so "-44" becomes "44 BC"; any other string, the
  // empty one included, is returned as it is.
  if (!year.empty() && year[0] == '-') return year.substr(1) + " BC";
  return year;
}

// The fields of an agenda line: date, weekday, section, year and text (the
// text keeps any tab of its own).
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  // Splitting stops after four fields, so the fifth keeps the rest of the line, tabs included:
  // "d\tw\tevents\t1066\tA\tB" gives d, w, events, 1066 and "A\tB".
  while (fields.size() < 4) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string::npos) break;
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  // A line with fewer than four tabs gives fewer than five fields, and a line with no tab gives
  // one.
  fields.push_back(line.substr(start));
  return fields;
}

// A report diagnostic as the day's report shows it.
void show_diagnostic(const diagnostic& d) {
  // Only the hand icon maps to hand; every other icon is shown as an exclamation.
  show_message_box(
      d.text, d.caption,
      d.icon == diagnostic_icon::hand ? message_icon::hand : message_icon::exclamation);
}

// Column 0 of each row holds its day's index under this role, and open_row reads it back.
constexpr int day_role = Qt::UserRole;

}  // namespace

agenda_day agenda_day_of(const day_record& day) {
  agenda_day out;
  out.month = day.gregorian.month;
  out.day = day.gregorian.day;
  out.year = day.gregorian.year;
  out.heading = day.weekday + ", " + day.gregorian.month_name + " " +
                std::to_string(day.gregorian.day) + ", " + std::to_string(day.gregorian.year);
  // The engine's agenda lines hold the report's order and the local times
  // of the moon phases and seasons as the report writes them.
  const std::string lines = agenda_lines(day);
  size_t start = 0;
  // A trailing line feed ends the loop, because start then equals the size, so it adds no empty
  // line.
  while (start < lines.size()) {
    size_t end = lines.find('\n', start);
    if (end == std::string::npos) end = lines.size();
    const std::vector<std::string> f = fields_of(lines.substr(start, end - start));
    start = end + 1;
    // A line without all five fields has no text and is skipped.
    if (f.size() < 5) continue;
    const std::string& section = f[2];
    const std::string year = year_text(f[3]);
    std::string text = f[4];
    if (!year.empty()) {
      // With year "1642", the birthday "Isaac Newton" becomes "Isaac Newton (born 1642)"; other
      // sections put the year first, as in "1066: ...". An empty year leaves the text as it is.
      text = section == "birthdays" ? text + " (born " + year + ")" : year + ": " + text;
    }
    out.items.push_back({kind_of(section), std::move(text)});
  }
  return out;
}

std::optional<std::vector<agenda_day>> make_agenda(const report_request& first_day, int32_t days,
                                                   const report_environment& env) {
  std::vector<agenda_day> agenda;
  const range_result made = make_range(first_day, days, env, [&agenda](const report_result& day) {
    // Only results that carry a day record add a day, so a day without one is left out of the
    // agenda rather than shown empty.
    if (day.day) agenda.push_back(agenda_day_of(*day.day));
  });
  // An abandoned range gives nullopt, which the caller can tell apart from an agenda with no days.
  if (made.abandoned) return std::nullopt;
  return agenda;
}

agenda_window::agenda_window(std::vector<agenda_day> days, const QString& title, QWidget* owner)
    : QWidget(owner, Qt::Window), days_(std::move(days)) {
  setObjectName(QStringLiteral("almavox_agenda"));
  // Closing the window deletes it, so the pointer open_agenda returns must not be used after a
  // close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  setWindowIcon(program_icon());

  list_ = new QTreeWidget(this);
  list_->setColumnCount(2);
  list_->setHeaderHidden(true);
  list_->setRootIsDecorated(false);
  list_->setItemsExpandable(false);
  list_->setExpandsOnDoubleClick(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setUniformRowHeights(true);
  list_->header()->setStretchLastSection(true);
  list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

  QFont bold = list_->font();
  bold.setBold(true);
  for (size_t i = 0; i < days_.size(); ++i) {
    const agenda_day& day = days_[i];
    auto* heading = new QTreeWidgetItem(list_, {QString::fromStdString(day.heading)});
    heading->setFont(0, bold);
    heading->setData(0, day_role, static_cast<int>(i));
    // The heading stretches over both columns; its items use one column for the kind and one for
    // the text.
    heading->setFirstColumnSpanned(true);
    for (const agenda_item& item : day.items) {
      auto* row = new QTreeWidgetItem(
          heading, {QString::fromStdString(item.kind), QString::fromStdString(item.text)});
      row->setData(0, day_role, static_cast<int>(i));
    }
  }
  // The items are not expandable, so the headings stay open as they are expanded here.
  list_->expandAll();
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  // Focus given to the window goes to the list, which then takes the arrow keys and Enter.
  setFocusProxy(list_);

  // Enter or a double click on any row opens its day's report.
  connect(list_, &QTreeWidget::itemActivated, this, &agenda_window::open_row);
  close_key_ = new QAction(QStringLiteral("Close"), this);
  close_key_->setShortcut(QKeySequence(Qt::Key_Escape));
  // As a window shortcut, Escape closes only the agenda window that is active.
  close_key_->setShortcutContext(Qt::WindowShortcut);
  connect(close_key_, &QAction::triggered, this, &QWidget::close);
  addAction(close_key_);

  // Room for a long entry and a month's worth of lines, within the screen.
  const QFontMetrics metrics = fontMetrics();
  // The window starts 90 average characters wide and 32 lines high.
  QSize size(metrics.averageCharWidth() * 90, metrics.height() * 32);
  if (const QScreen* screen = owner != nullptr && owner->screen() != nullptr
                                  ? owner->screen()
                                  : QGuiApplication::primaryScreen()) {
    // The size is bounded by the screen's available area less one line height across and three
    // line heights down.
    size = size.boundedTo(screen->availableGeometry().size() -
                          QSize(metrics.height(), 3 * metrics.height()));
  }
  resize(size);
}

QTreeWidgetItem* agenda_window::heading_item(size_t day) const {
  // This relies on the headings being the top-level items in the same order as days_; an index
  // past the end gives null.
  return day < days_.size() ? list_->topLevelItem(static_cast<int>(day)) : nullptr;
}

void agenda_window::open_row(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  const int index = item->data(0, day_role).toInt();
  // A row whose stored index falls outside days_ is ignored.
  if (index < 0 || static_cast<size_t>(index) >= days_.size()) return;
  const agenda_day& day = days_[static_cast<size_t>(index)];
  emit day_chosen(day.month, day.day, day.year);
}

agenda_window* open_agenda(main_window& owner, int32_t days) {
  const shell_state& state = shell();
  // When no event type is on, no report runs; the message box blocks the whole application until
  // it is dismissed.
  if (!state.flags.any()) {
    // As choosing a day says it.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"),
                    QStringLiteral("No event types selected!"), QMessageBox::Ok, &owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return nullptr;
  }
  const std::tm now = local_now();
  const auto month = static_cast<int16_t>(now.tm_mon + 1);
  const auto day = static_cast<int16_t>(now.tm_mday);
  // Only the year is clamped, to 1 through LAST_YEAR; the month and day are used as they stand.
  const auto year = static_cast<int16_t>(std::clamp(now.tm_year + 1900, 1, int{LAST_YEAR}));
  const report_request request = report_request_for(state.flags, month, day, year);
  const report_environment env = report_environment_for(state.data_dir, show_diagnostic);

  std::optional<std::vector<agenda_day>> agenda;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    agenda = make_agenda(request, days, env);
    QApplication::restoreOverrideCursor();
  }
  // Abandoned: "Too Many Errors!" has been shown.
  if (!agenda || agenda->empty()) return nullptr;

  const agenda_day& first = agenda->front();
  const agenda_day& last = agenda->back();
  // The title comes from the first and last days actually produced.
  const QString title = QStringLiteral("Agenda, %1 to %2")
                            .arg(report_title(first.month, first.day, first.year),
                                 report_title(last.month, last.day, last.year));
  auto* window = new agenda_window(std::move(*agenda), title, &owner);
  // Because owner is the context object, the connection ends with it, so the captured reference is
  // only used while owner exists.
  QObject::connect(window, &agenda_window::day_chosen, &owner,
                   [&owner](int chosen_month, int chosen_day, int chosen_year) {
                     // The calendar moves to the day, and the main window makes
                     // its report as Enter on the calendar would.
                     shell().calendar.show_today(static_cast<int16_t>(chosen_month),
                                                 static_cast<int16_t>(chosen_day),
                                                 static_cast<int16_t>(chosen_year));
                     owner.report_selected_day();
                   });
  window->show();
  window->activateWindow();
  return window;
}

}  // namespace daybrim
