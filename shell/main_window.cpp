#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <cstring>
#include <optional>

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "report/kld.h"
#include "report/wo_util.h"
#include "shell/calendar_view.h"
#include "shell/shell_state.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";
}  // namespace

void today_date(int16_t* month, int16_t* day, int16_t* year) {
  const std::tm now = local_now();
  long y = static_cast<long>(now.tm_year) + 1900;
  if (y < FIRST_YEAR) y = FIRST_YEAR;
  if (y > LAST_YEAR) y = LAST_YEAR;
  *month = static_cast<int16_t>(now.tm_mon + 1);
  *day = static_cast<int16_t>(now.tm_mday);
  *year = static_cast<int16_t>(y);
}

main_window::main_window(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      units_(dialog_units::of_application()) {
  shell_state& state = shell();
  if (state.saved_main_window == nullptr) state.saved_main_window = this;

  setWindowTitle(QStringLiteral("Daybrim for Windows"));
  // The calendar takes every key: the window itself holds the focus.
  setFocusPolicy(Qt::StrongFocus);
  build_menu();

  calendar_ = new calendar_view(
      units_, [this](int id) { command(id); }, this);
  setCentralWidget(calendar_);
  // No sizing border: the window is as large as its menu and calendar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // Select today, keeping it as the wanted day.
  int16_t month = 1, day = 1, year = 1;
  today_date(&month, &day, &year);
  state.calendar.show_today(month, day, year);
  calendar_->show_model();
}

main_window::~main_window() {
  if (shell().saved_main_window == this) shell().saved_main_window = nullptr;
}

QAction* main_window::add_item(QMenu* menu, const QString& text, int id, bool checkable) {
  QAction* action = menu->addAction(text);
  action->setCheckable(checkable);
  // A checkable item's mark is the record of its setting: the command sets
  // it, not the click.
  connect(action, &QAction::triggered, this, [this, action, id, checkable] {
    if (checkable) action->setChecked(!action->isChecked());
    command(id);
  });
  actions_[id] = action;
  return action;
}

void main_window::build_menu() {
  QMenu* go_to = menuBar()->addMenu(QStringLiteral("&Go To"));
  // Accelerators reach the main window whatever window of the program has
  // the focus.
  QAction* today_item = add_item(go_to, QStringLiteral("&Today"), CMD_TODAY);
  today_item->setShortcut(QKeySequence(Qt::Key_F2));
  today_item->setShortcutContext(Qt::ApplicationShortcut);
  add_item(go_to, QStringLiteral("&Next Month"), CMD_NEXT);
  add_item(go_to, QStringLiteral("&Previous Month"), CMD_PREVIOUS);
  add_item(go_to, QStringLiteral("&Month/Year ..."), CMD_MONTH_YEAR);
  go_to->addSeparator();
  add_item(go_to, QStringLiteral("E&xit\tAlt+F4"), CMD_EXIT);

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  add_item(options, QStringLiteral("Event &Types ..."), CMD_EVENT_TYPES);
  options->addSeparator();
  add_item(options, QStringLiteral("Output Today's &Info on Startup"), CMD_AUTO_RETURN, true);
  options->addSeparator();
  add_item(options, QStringLiteral("Output to &File ..."), CMD_OUTPUT_FILE, true);
  add_item(options, QStringLiteral("Output to &Window"), CMD_OUTPUT_WINDOW, true);
  set_checked(CMD_OUTPUT_WINDOW, true);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  add_item(help, QStringLiteral("&Index\tF1"), CMD_HELP_INDEX);
  add_item(help, QStringLiteral("&Questions"), CMD_HELP_QUESTIONS);
  help->addSeparator();
  add_item(help, QStringLiteral("&About ALMAVOX..."), CMD_ABOUT);

  auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), this);
  copy->setContext(Qt::ApplicationShortcut);
  connect(copy, &QShortcut::activated, this, [this] { command(CMD_COPY); });
}

QAction* main_window::menu_action(int id) const {
  auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}

bool main_window::checked(int id) const {
  QAction* action = menu_action(id);
  return action != nullptr && action->isChecked();
}

void main_window::set_checked(int id, bool on) {
  if (QAction* action = menu_action(id)) action->setChecked(on);
}

void main_window::show_calendar() {
  calendar_->show_model();
}

bool main_window::command(int id) {
  calendar_model& calendar = shell().calendar;
  if (id >= 1 && id <= CALENDAR_CELLS) {
    if (!calendar.cell_visible(static_cast<int16_t>(id))) return false;
    day_command(id);
    return true;
  }
  switch (id) {
    case CMD_EXIT:
      close();
      return true;
    case CMD_NEXT:
      calendar.next_month();
      show_calendar();
      return true;
    case CMD_PREVIOUS:
      calendar.previous_month();
      show_calendar();
      return true;
    case CMD_OUTPUT_WINDOW:
      set_checked(CMD_OUTPUT_WINDOW, true);
      set_checked(CMD_OUTPUT_FILE, false);
      return true;
    case CMD_SAVE_EVENT_TYPES:
      save_event_types();
      return true;
    case CMD_TODAY:
      today();
      return true;
    case CMD_AUTO_RETURN:
      toggle_auto_return();
      return true;
    default:
      // Copy (101), the dialogs (201 to 203), help (204, 205) and output to
      // a file (207) are handled by the output windows, dialogs and help
      // that come with them; any other number is not a command.
      return false;
  }
}

void main_window::today() {
  int16_t month = 1, day = 1, year = 1;
  today_date(&month, &day, &year);
  shell().calendar.show_today(month, day, year);
  show_calendar();
}

void main_window::toggle_auto_return() {
  const bool on = !checked(CMD_AUTO_RETURN);
  set_checked(CMD_AUTO_RETURN, on);
  std::string error;
  if (!profile::write_string(shell().settings_path, SETTINGS_SECTION, AUTO_RETURN_KEY,
                             on ? "yes" : "no", &error)) {
    messages().show_message("The setting could not be saved (" + error + ").", "Error",
                            message_icon::exclamation);
  }
}

void main_window::save_event_types() {
  std::string error;
  if (!write_event_types(shell().settings_path, shell().flags, &error)) {
    messages().show_message("The event types could not be saved (" + error + ").", "Error",
                            message_icon::exclamation);
  }
}

void main_window::day_command(int cell) {
  // A report's message boxes are modal, so a second day command cannot
  // normally arrive during a run; should one come anyway, it is ignored
  // rather than run a report inside the report.
  if (report_running_) return;
  shell_state& state = shell();
  calendar_model& calendar = state.calendar;
  calendar.choose_cell(static_cast<int16_t>(cell));
  // The new selection shows before the report starts.
  show_calendar();
  calendar_->repaint();

  if (!state.flags.any()) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"),
                    QStringLiteral("No event types selected!"), QMessageBox::Ok, this);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return;
  }

  last_arguments_ =
      report_arguments(state.flags, static_cast<int16_t>(calendar.shown_month),
                       static_cast<int16_t>(calendar.selected_day), calendar.shown_year);
  std::vector<const char*> argv;
  argv.reserve(last_arguments_.size());
  for (const std::string& arg : last_arguments_) argv.push_back(arg.c_str());

  report_running_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  report_main(static_cast<int>(argv.size()), argv.data());
  std::optional<std::vector<char>> block = take_output_block();
  QApplication::restoreOverrideCursor();
  report_running_ = false;
  ++reports_run_;

  std::string text;
  if (block) text.assign(block->data(), strnlen(block->data(), block->size()));
  deliver_report(std::move(text));
}

void main_window::deliver_report(std::string text) {
  // The report's text with CR LF line ends; kept until output windows and
  // report files take it over.
  last_text_ = std::move(text);
}

void main_window::bring_to_front() {
  showNormal();
  raise();
  activateWindow();
  setFocus();
}

void main_window::keyPressEvent(QKeyEvent* event) {
  calendar_model& calendar = shell().calendar;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      command(calendar.selected_cell());
      return;
    case Qt::Key_PageUp:
      command(CMD_PREVIOUS);
      return;
    case Qt::Key_PageDown:
      command(CMD_NEXT);
      return;
    case Qt::Key_F1:
      command(CMD_HELP_INDEX);
      return;
    case Qt::Key_Left:
      calendar.one_day_back();
      break;
    case Qt::Key_Right:
      calendar.one_day_forward();
      break;
    case Qt::Key_Up:
      calendar.week_back();
      break;
    case Qt::Key_Down:
      calendar.week_forward();
      break;
    default:
      QMainWindow::keyPressEvent(event);
      return;
  }
  // The arrows only move the selection; no report runs.
  show_calendar();
  calendar_->repaint();
}

void main_window::closeEvent(QCloseEvent* event) {
  event->accept();
  // The program ends with its main window, whatever output windows are open.
  QCoreApplication::quit();
}

}  // namespace daybrim
