#include "shell/main_window.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "report/output_sink.h"
#include "report/report.h"
#include "shell/agenda_window.h"
#include "shell/calendar_view.h"
#include "shell/dialogs.h"
#include "shell/export_dialog.h"
#include "shell/fitted_layout.h"
#include "shell/help_window.h"
#include "shell/output_window.h"
#include "shell/qt_message_port.h"
#include "shell/shell_state.h"

namespace daybrim {

namespace {

// A menu item connected to a slot of the window.
template <typename Slot>
QAction* add_item(QMenu* menu, main_window* window, const QString& text, Slot slot,
                  bool checkable = false) {
  QAction* action = menu->addAction(text);
  action->setCheckable(checkable);
  QObject::connect(action, &QAction::triggered, window, slot);
  return action;
}

// A report's diagnostic as its message box: the stop sign for the last one
// ("Too Many Errors!", caption "Abort"), the exclamation mark for the others.
void show_diagnostic(const diagnostic& d) {
  show_message_box(
      d.text, d.caption,
      d.icon == diagnostic_icon::hand ? message_icon::hand : message_icon::exclamation);
}

}  // namespace

main_window::main_window(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      units_(dialog_units::of_application()) {
  shell_state& state = shell();
  if (state.saved_main_window == nullptr) state.saved_main_window = this;

  setWindowTitle(QString::fromLatin1(PROGRAM_NAME));
  // The calendar takes every key: the window itself holds the focus.
  setFocusPolicy(Qt::StrongFocus);
  build_menu();

  // The calendar is at least as wide as the caption and the menu bar need.
  calendar_ = new calendar_view(
      units_, std::max(caption_width_needed(windowTitle()), menuBar()->sizeHint().width()), this);
  connect(calendar_, &calendar_view::previous_month_clicked, this, &main_window::previous_month);
  connect(calendar_, &calendar_view::next_month_clicked, this, &main_window::next_month);
  connect(calendar_, &calendar_view::title_clicked, this, &main_window::choose_month_year);
  connect(calendar_, &calendar_view::cell_clicked, this, &main_window::choose_day);
  setCentralWidget(calendar_);
  // No sizing border: the window is as large as its menu and calendar (and
  // the status line, which shows only while reports go to a file).
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->hide();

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

void main_window::build_menu() {
  main_window_commands& c = commands_;
  QMenu* go_to = menuBar()->addMenu(QStringLiteral("&Go To"));
  c.today = add_item(go_to, this, QStringLiteral("&Today\tF2"), &main_window::show_today);
  // Accelerators reach the main window whatever window of the program has
  // the focus.
  c.today->setShortcut(QKeySequence(Qt::Key_F2));
  c.today->setShortcutContext(Qt::ApplicationShortcut);
  c.next_month = add_item(go_to, this, QStringLiteral("&Next Month"), &main_window::next_month);
  c.previous_month =
      add_item(go_to, this, QStringLiteral("&Previous Month"), &main_window::previous_month);
  c.month_year =
      add_item(go_to, this, QStringLiteral("&Month/Year ..."), &main_window::choose_month_year);
  go_to->addSeparator();
  // Looking ahead: the agenda of the next days, and a range of days as a
  // calendar file.
  c.agenda_week =
      add_item(go_to, this, QStringLiteral("&Agenda, Next 7 Days"), &main_window::show_agenda_week);
  c.agenda_month = add_item(go_to, this, QStringLiteral("Agenda, Next &30 Days"),
                            &main_window::show_agenda_month);
  c.export_calendar = add_item(go_to, this, QStringLiteral("&Export to Calendar File ...\tCtrl+E"),
                               &main_window::export_to_calendar_file);
  c.export_calendar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  go_to->addSeparator();
  c.exit = add_item(go_to, this, QStringLiteral("E&xit\tAlt+F4"), &main_window::close);

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  c.event_types =
      add_item(options, this, QStringLiteral("Event &Types ..."), &main_window::choose_event_types);
  options->addSeparator();
  c.auto_return = add_item(options, this, QStringLiteral("Output Today's &Info on Startup"),
                           &main_window::toggle_auto_return, true);
  options->addSeparator();
  c.output_to_file = add_item(options, this, QStringLiteral("Output to &File ..."),
                              &main_window::choose_output_file, true);
  c.output_to_window = add_item(options, this, QStringLiteral("Output to &Window"),
                                &main_window::output_to_window, true);

  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  c.help_index = add_item(help, this, QStringLiteral("&Index\tF1"), &main_window::show_help_index);
  c.help_questions =
      add_item(help, this, QStringLiteral("&Questions"), &main_window::show_help_questions);
  help->addSeparator();
  c.about = add_item(help, this, QStringLiteral("&About ALMAVOX..."), &main_window::show_about);

  c.copy = new QAction(QStringLiteral("Copy"), this);
  c.copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
  c.copy->setShortcutContext(Qt::ApplicationShortcut);
  connect(c.copy, &QAction::triggered, this, &main_window::copy_in_active_window);
  addAction(c.copy);

  update_marks();
}

void main_window::update_marks() {
  // A checkable item's mark shows its record: a click that toggled it is
  // set right by the slot it triggers, which may keep the old state (a
  // cancelled file chooser).
  commands_.auto_return->setChecked(auto_return_);
  commands_.output_to_file->setChecked(output_to_file_);
  commands_.output_to_window->setChecked(!output_to_file_);
}

void main_window::set_auto_return(bool on) {
  auto_return_ = on;
  update_marks();
}

void main_window::show_calendar() {
  calendar_->show_model();
}

void main_window::show_today() {
  int16_t month = 1, day = 1, year = 1;
  today_date(&month, &day, &year);
  shell().calendar.show_today(month, day, year);
  show_calendar();
}

void main_window::next_month() {
  shell().calendar.next_month();
  show_calendar();
}

void main_window::previous_month() {
  shell().calendar.previous_month();
  show_calendar();
}

void main_window::choose_month_year() {
  calendar_model& calendar = shell().calendar;
  const std::optional<month_and_year> chosen = run_month_year_dialog(
      *this, {static_cast<int16_t>(calendar.shown_month), calendar.shown_year});
  if (!chosen) return;
  // The month update keeps wanted_day: the selected day stays where it was
  // as far as the new month allows. No report runs.
  calendar.show_month(chosen->month, chosen->year);
  show_calendar();
  calendar_->update();
}

void main_window::show_agenda_week() {
  open_agenda(*this, 7);
}

void main_window::show_agenda_month() {
  open_agenda(*this, 30);
}

void main_window::export_to_calendar_file() {
  run_calendar_export(*this);
}

void main_window::choose_event_types() {
  const std::optional<event_types> chosen = run_event_types_dialog(*this, shell().flags);
  if (!chosen) return;
  // The new flags take effect with the next report; all five settings are
  // written, changed or not.
  shell().flags = *chosen;
  save_event_types();
}

void main_window::save_event_types() {
  std::string error;
  if (!write_event_types(shell().settings_path, shell().flags, &error)) {
    show_message_box("The event types could not be saved (" + error + ").", "Error",
                     message_icon::exclamation);
  }
}

void main_window::toggle_auto_return() {
  set_auto_return(!auto_return_);
  std::string error;
  if (!profile::write_string(shell().settings_path, SETTINGS_SECTION, AUTO_RETURN_KEY,
                             auto_return_ ? "yes" : "no", &error)) {
    show_message_box("The setting could not be saved (" + error + ").", "Error",
                     message_icon::exclamation);
  }
}

void main_window::output_to_window() {
  output_to_file_ = false;
  update_marks();
  statusBar()->clearMessage();
  statusBar()->hide();
}

void main_window::show_file_notice(const QString& lead, const QString& name,
                                   const QString& full_text) {
  QStatusBar* line = statusBar();
  line->show();
  // The line is as wide as the calendar: a long file name is cut in its
  // middle, and the whole text is the line's tooltip.
  const QFontMetrics metrics = line->fontMetrics();
  const int room = calendar_->width() - 2 * metrics.height() - metrics.horizontalAdvance(lead);
  line->showMessage(lead + metrics.elidedText(name, Qt::ElideMiddle, room));
  line->setToolTip(full_text);
}

QString main_window::file_notice() const {
  return statusBar()->isVisible() ? statusBar()->currentMessage() : QString();
}

QString main_window::file_notice_detail() const {
  return statusBar()->isVisible() ? statusBar()->toolTip() : QString();
}

void main_window::choose_output_file() {
  // The marks change only once a file is chosen.
  update_marks();
  shell_state& state = shell();
  std::optional<std::string> chosen = choose_file_
                                          ? choose_file_(*this, state.output_file_name)
                                          : run_output_file_dialog(*this, state.output_file_name);
  // Cancelled: the mode and the file stay as they were.
  if (!chosen || chosen->empty()) return;
  // A file that exists but may not be written is not taken.
  if (::access(chosen->c_str(), F_OK) == 0 && ::access(chosen->c_str(), W_OK) != 0) {
    show_message_box("The file \"" + *chosen + "\" is read-only. Please choose another one.",
                     "Output to File", message_icon::exclamation);
    return;
  }
  state.output_file_name = *chosen;
  output_to_file_ = true;
  update_marks();
  // The status line shows while reports go to a file, and names it.
  const QString path = QString::fromLocal8Bit(state.output_file_name);
  show_file_notice(QStringLiteral("Reports go to "), QFileInfo(path).fileName(),
                   QStringLiteral("Reports go to %1").arg(path));
}

bool main_window::choose_day(int cell) {
  if (cell < 1 || cell > CALENDAR_CELLS) return false;
  calendar_model& calendar = shell().calendar;
  if (!calendar.cell_visible(static_cast<int16_t>(cell))) return false;
  // A report's message boxes are modal, so a second day cannot normally be
  // chosen during a run; should one come anyway, it is ignored rather than
  // run a report inside the report.
  if (report_running_) return true;
  calendar.choose_cell(static_cast<int16_t>(cell));
  // The new selection shows before the report starts.
  show_calendar();
  calendar_->repaint();

  if (!shell().flags.any()) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"),
                    QStringLiteral("No event types selected!"), QMessageBox::Ok, this);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return true;
  }
  run_report();
  return true;
}

void main_window::report_selected_day() {
  choose_day(shell().calendar.selected_cell());
}

void main_window::run_report() {
  const shell_state& state = shell();
  const calendar_model& calendar = state.calendar;
  last_request_ =
      report_request_for(state.flags, static_cast<int16_t>(calendar.shown_month),
                         static_cast<int16_t>(calendar.selected_day), calendar.shown_year);
  const report_environment env = report_environment_for(state.data_dir, show_diagnostic);

  // The hourglass stays until the report is in its window or its file.
  struct running_report {
    explicit running_report(bool& flag) : running(flag) {
      running = true;
      QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~running_report() {
      QApplication::restoreOverrideCursor();
      running = false;
    }
    bool& running;
  } running(report_running_);

  last_result_ = make_report(last_request_, env);
  ++reports_run_;
  // A report abandoned at its tenth error has said so in its last box
  // ("Too Many Errors!"), and one whose date was refused has said why: they
  // open no window and write no file, and the program goes on.
  if (last_result_.abandoned || last_result_.text.empty()) return;
  deliver_report(last_result_.text);
}

void main_window::deliver_report(std::string text) {
  if (output_to_file_) {
    // A report file has the CR LF line ends of its format.
    const std::string& name = shell().output_file_name;
    std::string error;
    if (write_report_file(name, with_crlf(text), &error)) {
      // Said on the status line, not in a box to be closed after every
      // click.
      const calendar_model& calendar = shell().calendar;
      const QString path = QString::fromLocal8Bit(name);
      show_file_notice(
          QStringLiteral("Written to "), QFileInfo(path).fileName(),
          QStringLiteral("The report of %1 was written to %2")
              .arg(report_title(static_cast<int16_t>(calendar.shown_month),
                                static_cast<int16_t>(calendar.selected_day), calendar.shown_year),
                   path));
      return;
    }
    // The report is not lost: it opens in a window instead. The status
    // line no longer speaks of an earlier report written.
    const QString path = QString::fromLocal8Bit(name);
    show_file_notice(QStringLiteral("Not written to "), QFileInfo(path).fileName(),
                     QStringLiteral("The last report could not be written to %1").arg(path));
    show_message_box("The report could not be written to the file \"" + name + "\" (" + error +
                         "). It is shown in a window instead.",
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
  // The size the user last gave a report window; without one, room for the
  // whole report. Either way within the screen.
  const std::optional<window_size> kept = read_report_window_size(shell().settings_path);
  QSize size = kept ? QSize(kept->width, kept->height) : window->fitted_size();
  window->resize(size.boundedTo(report_window_room(*window)));
  connect(window, &output_window::resized_by_user, this, &main_window::keep_report_window_size);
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

void main_window::keep_report_window_size(QSize size) {
  // Not worth a message when it fails: the next window just opens in the
  // size it would have had.
  write_report_window_size(shell().settings_path, {size.width(), size.height()});
}

QSize report_window_room(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
  // The window's frame is not known before it is shown: a line's width is
  // left for its borders, three lines' height for its title bar and borders.
  const int line = window.fontMetrics().height();
  const QSize frame(line, 3 * line);
  return screen->availableGeometry().size() - frame;
}

void main_window::copy_in_active_window() {
  // Ctrl+Insert always arrives here; the copy belongs to the output window
  // that is active.
  if (auto* output = qobject_cast<output_window*>(QApplication::activeWindow())) output->copy();
}

void main_window::show_about() {
  run_about_dialog(*this);
}

void main_window::show_help_index() {
  show_help(false);
}

void main_window::show_help_questions() {
  show_help(true);
}

void main_window::show_help(bool questions) {
  const std::string path = help_file_path(shell().data_dir);
  std::string message;
  const bool shown =
      questions ? daybrim::show_help(path, help_request::keyword, HELP_QUESTIONS_KEYWORD, &message)
                : daybrim::show_help(path, help_request::index, {}, &message);
  if (!shown) show_message_box(message, "Help", message_icon::exclamation);
}

QFileDialog* make_output_file_dialog(QWidget* owner, const std::string& current) {
  auto* dialog = new QFileDialog(owner, QStringLiteral("Output to File"));
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters({QStringLiteral("Text files (*.txt)"), QStringLiteral("All Files (*.*)")});
  dialog->selectNameFilter(QStringLiteral("Text files (*.txt)"));
  // A name typed without an extension gets ".txt".
  dialog->setDefaultSuffix(QStringLiteral("txt"));
  if (current != "*.*" && !current.empty()) {
    dialog->selectFile(QString::fromLocal8Bit(current));
  } else {
    // Nothing chosen yet: the home folder, not the data folder, is where
    // reports belong.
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
      report_selected_day();
      return;
    case Qt::Key_PageUp:
      previous_month();
      return;
    case Qt::Key_PageDown:
      next_month();
      return;
    case Qt::Key_F1:
      show_help_index();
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
