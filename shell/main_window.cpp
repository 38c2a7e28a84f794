#include "shell/main_window.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "report/report.h"
#include "report/output_sink.h"
#include "shell/calendar_view.h"
#include "shell/dialogs.h"
#include "shell/help.h"
#include "shell/output_window.h"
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
  // Output windows and help go with the program.
  for (output_window* window : output_windows()) delete window;
  quit_help();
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
  QAction* today_item = add_item(go_to, QStringLiteral("&Today\tF2"), CMD_TODAY);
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
    case CMD_COPY:
      copy_in_active_window();
      return true;
    case CMD_EVENT_TYPES:
      run_event_types_dialog(*this);
      return true;
    case CMD_MONTH_YEAR:
      run_month_year_dialog(*this);
      return true;
    case CMD_ABOUT:
      run_about_dialog(*this);
      return true;
    case CMD_HELP_INDEX:
    case CMD_HELP_QUESTIONS:
      help(id);
      return true;
    case CMD_OUTPUT_FILE:
      choose_output_file();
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
      // Any other number is not a command of this window.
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
  // The hourglass stays until the report is in its window or its file.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  report_main(static_cast<int>(argv.size()), argv.data());
  std::optional<std::vector<char>> block = take_output_block();
  ++reports_run_;

  std::string text;
  if (block) text.assign(block->data(), strnlen(block->data(), block->size()));
  deliver_report(std::move(text));
  QApplication::restoreOverrideCursor();
  report_running_ = false;
}

void main_window::deliver_report(std::string text) {
  // The report's text with CR LF line ends.
  last_text_ = text;
  if (checked(CMD_OUTPUT_FILE)) {
    const std::string& name = shell().output_file_name;
    std::string error;
    if (write_report_file(name, text, &error)) return;
    // The report is not lost: it opens in a window instead.
    messages().show_message("The report could not be written to the file \"" + name + "\" (" +
                                error + "). It is shown in a window instead.",
                            "Output to File", message_icon::exclamation);
  }
  open_output_window(std::move(text));
}

void main_window::open_output_window(std::string text) {
  const calendar_model& calendar = shell().calendar;
  auto* window = new output_window(
      std::move(text),
      report_title(static_cast<int16_t>(calendar.shown_month),
                   static_cast<int16_t>(calendar.selected_day), calendar.shown_year),
      units_);
  window->setWindowIcon(program_icon());
  // Forget windows that were closed since.
  std::erase_if(outputs_, [](const QPointer<output_window>& w) { return w.isNull(); });
  outputs_.emplace_back(window);
  window->show();
  window->activateWindow();
}

std::vector<output_window*> main_window::output_windows() const {
  std::vector<output_window*> open;
  for (const QPointer<output_window>& w : outputs_) {
    if (!w.isNull()) open.push_back(w.data());
  }
  return open;
}

void main_window::copy_in_active_window() {
  // Ctrl+Insert always arrives here; the copy belongs to the output window
  // that is active. On the calendar itself it does nothing.
  if (auto* output = qobject_cast<output_window*>(QApplication::activeWindow()))
    output->command(CMD_COPY);
}

QFileDialog* make_output_file_dialog(QWidget* owner, const std::string& current) {
  auto* dialog = new QFileDialog(owner, QStringLiteral("Output to File"));
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters({QStringLiteral("TextFiles (*.txt)"), QStringLiteral("All Files (*.*)")});
  dialog->selectNameFilter(QStringLiteral("TextFiles (*.txt)"));
  if (current != "*.*" && !current.empty()) {
    dialog->selectFile(QString::fromLocal8Bit(current));
  } else {
    // The current folder is the data folder: not where reports belong.
    dialog->setDirectory(QDir::home());
  }
  return dialog;
}

std::optional<std::string> run_output_file_dialog(main_window& owner, const std::string& current) {
  std::unique_ptr<QFileDialog> dialog(make_output_file_dialog(&owner, current));
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front().toLocal8Bit().toStdString();
}

void main_window::choose_output_file() {
  shell_state& state = shell();
  std::optional<std::string> chosen = choose_file_
                                          ? choose_file_(*this, state.output_file_name)
                                          : run_output_file_dialog(*this, state.output_file_name);
  // Cancelled: the mode and the file stay as they were.
  if (!chosen || chosen->empty()) return;
  // A file that exists but may not be written is not taken.
  if (::access(chosen->c_str(), F_OK) == 0 && ::access(chosen->c_str(), W_OK) != 0) {
    messages().show_message("The file \"" + *chosen + "\" is read-only. Please choose another one.",
                            "Output to File", message_icon::exclamation);
    return;
  }
  state.output_file_name = *chosen;
  set_checked(CMD_OUTPUT_WINDOW, false);
  set_checked(CMD_OUTPUT_FILE, true);
}

void main_window::help(int id) {
  const std::string path = help_file_path();
  if (id == CMD_HELP_QUESTIONS)
    show_help(path, help_request::keyword, HELP_QUESTIONS_KEYWORD);
  else
    show_help(path, help_request::index);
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
  // The program ends with its main window, whatever output windows are open;
  // the help window goes with it.
  quit_help();
  for (output_window* window : output_windows()) window->close();
  QCoreApplication::quit();
}

}  // namespace daybrim
