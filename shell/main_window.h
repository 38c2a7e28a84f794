#pragma once
// The main window: the menu bar, the month calendar in the client area and
// the keys of the calendar. Every menu item and accelerator is an action
// connected to one of the window's slots; the calendar's buttons and cells
// are connected to the same slots. A chosen day's report is made here, from
// the event-type flags and the day, and delivered to a new output window or
// to the chosen report file.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "report/report.h"
#include "shell/dialog_units.h"

class QAction;
class QFileDialog;

namespace daybrim {

class calendar_view;
class output_window;

// The actions of the main window. All but Copy are items of the menu bar;
// Copy is the accelerator Ctrl+Insert alone.
struct main_window_commands {
  // "&Go To"
  QAction* today = nullptr;  // F2, from any window of the program
  QAction* next_month = nullptr;
  QAction* previous_month = nullptr;
  QAction* month_year = nullptr;
  QAction* agenda_week = nullptr;      // the agenda of the next 7 days
  QAction* agenda_month = nullptr;     // the agenda of the next 30 days
  QAction* export_calendar = nullptr;  // Ctrl+E: a range of days to an .ics file
  QAction* exit = nullptr;
  // "&Options"
  QAction* event_types = nullptr;
  QAction* auto_return = nullptr;       // checkable: today's report at start
  QAction* output_to_file = nullptr;    // checkable: the output mode
  QAction* output_to_window = nullptr;  // checkable: the output mode
  // "&Help"
  QAction* help_index = nullptr;
  QAction* help_questions = nullptr;
  QAction* about = nullptr;
  // Ctrl+Insert, from any window of the program
  QAction* copy = nullptr;
};

class main_window : public QMainWindow {
  Q_OBJECT
 public:
  explicit main_window(QWidget* parent = nullptr);
  ~main_window() override;

  const main_window_commands& commands() const { return commands_; }
  calendar_view* calendar() const { return calendar_; }
  const dialog_units& units() const { return units_; }

  // The check marks: "Output Today's Info on Startup", and the output mode
  // (a report file instead of a window).
  bool auto_return() const { return auto_return_; }
  void set_auto_return(bool on);
  bool output_to_file_mode() const { return output_to_file_; }

  // The last report made from this window: its request and its result (the
  // text with LF line ends, its diagnostics, abandoned or not).
  const report_request& last_report_request() const { return last_request_; }
  const report_result& last_report() const { return last_result_; }
  int reports_run() const { return reports_run_; }

  // Shows the calendar in its normal size, in front, with the focus: what a
  // second start of the program asks of the first.
  void bring_to_front();

  // The file chooser of "Output to File": returns the chosen file's name,
  // or nothing when the user cancels. `current` is the file reports go to
  // now ("*.*" before any was chosen). Tests put their own in its place.
  using file_chooser =
      std::function<std::optional<std::string>(main_window&, const std::string& current)>;
  void set_file_chooser(file_chooser chooser) { choose_file_ = std::move(chooser); }

  // The output windows opened by this window's reports that are still open,
  // oldest first.
  std::vector<output_window*> output_windows() const;

  // While reports go to a file, the status line below the calendar names
  // it: the file chosen, then the file each report was written to. The
  // notice as shown (a long name cut in its middle), and in full (the
  // line's tooltip); empty while reports go to windows.
  QString file_notice() const;
  QString file_notice_detail() const;

 public slots:
  // A day cell, 1 to 42, was chosen: its day is selected and its report
  // made. Returns false, doing nothing, for a cell that shows no day.
  bool choose_day(int cell);
  // Enter, and the start-up's report of today: the selected day's report.
  void report_selected_day();

  void show_today();
  void next_month();
  void previous_month();
  void choose_month_year();
  // The agenda windows of the next 7 and 30 days (shell/agenda_window.h).
  void show_agenda_week();
  void show_agenda_month();
  // Export to Calendar File (shell/export_dialog.h).
  void export_to_calendar_file();
  void choose_event_types();
  void toggle_auto_return();
  void choose_output_file();
  void output_to_window();
  void show_help_index();
  void show_help_questions();
  void show_about();
  // Ctrl+Insert: the active output window copies its selection; on the
  // calendar itself nothing happens.
  void copy_in_active_window();
  // A report window's size changed by the user: later ones open in it.
  void keep_report_window_size(QSize size);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_menu();
  void update_marks();
  void show_calendar();
  void save_event_types();
  void run_report();
  void deliver_report(std::string text);
  void open_output_window(std::string text);
  void show_help(bool questions);
  void show_file_notice(const QString& lead, const QString& name, const QString& full_text);

  dialog_units units_;
  calendar_view* calendar_ = nullptr;
  main_window_commands commands_;
  // The records behind the check marks.
  bool auto_return_ = false;
  bool output_to_file_ = false;
  report_request last_request_;
  report_result last_result_;
  int reports_run_ = 0;
  bool report_running_ = false;
  file_chooser choose_file_;
  std::vector<QPointer<output_window>> outputs_;
};

// The chooser "Output to File" as the program shows it: not the desktop's own
// dialog (so that it looks and behaves the same everywhere and tests can
// drive it), titled "Output to File", with the filters "TextFiles (*.txt)"
// and "All Files (*.*)", starting at `current` when that names a file and in
// the home folder otherwise. The caller owns the dialog.
QFileDialog* make_output_file_dialog(QWidget* owner, const std::string& current);

// The chooser run modally: the chosen name, or nothing when cancelled.
std::optional<std::string> run_output_file_dialog(main_window& owner, const std::string& current);

// The largest size a window may be given before it is shown: the screen's
// available area less room for the window's frame.
QSize report_window_room(const QWidget& window);

}  // namespace daybrim
