#pragma once
// The main window: the menu bar, the month calendar in the client area, the
// keys of the calendar and the command dispatcher that every menu item,
// button, key and accelerator ends in.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/dialog_units.h"

class QAction;
class QFileDialog;

namespace daybrim {

class calendar_view;
class output_window;

// Command numbers of the main window.
enum command_id : int {
  CMD_COPY = 101,
  CMD_EXIT = 103,
  CMD_NEXT = 110,
  CMD_PREVIOUS = 111,
  CMD_EVENT_TYPES = 201,
  CMD_MONTH_YEAR = 202,
  CMD_ABOUT = 203,
  CMD_HELP_INDEX = 204,
  CMD_HELP_QUESTIONS = 205,
  CMD_OUTPUT_FILE = 207,
  CMD_OUTPUT_WINDOW = 208,
  CMD_SAVE_EVENT_TYPES = 209,
  CMD_TODAY = 211,
  CMD_AUTO_RETURN = 212,
};

class main_window : public QMainWindow {
  Q_OBJECT
 public:
  explicit main_window(QWidget* parent = nullptr);
  ~main_window() override;

  // Acts on one command number; returns true when the command is known and
  // was acted on. Day commands are 1 to 42 (the cells).
  bool command(int id);

  // The menu item of a command (checkable for 207, 208 and 212); nullptr for
  // a command without one.
  QAction* menu_action(int id) const;
  bool checked(int id) const;
  void set_checked(int id, bool on);

  calendar_view* calendar() const { return calendar_; }
  const dialog_units& units() const { return units_; }

  // The last report run from this window: its argument vector and its text
  // (the output block as the engine left it, up to its terminating zero).
  const std::vector<std::string>& last_report_arguments() const { return last_arguments_; }
  const std::string& last_report_text() const { return last_text_; }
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

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_menu();
  QAction* add_item(QMenu* menu, const QString& text, int id, bool checkable = false);
  void day_command(int cell);
  void today();
  void toggle_auto_return();
  void save_event_types();
  void deliver_report(std::string text);
  void open_output_window(std::string text);
  void choose_output_file();
  void copy_in_active_window();
  void help(int id);
  void show_calendar();

  dialog_units units_;
  calendar_view* calendar_ = nullptr;
  std::map<int, QAction*> actions_;
  std::vector<std::string> last_arguments_;
  std::string last_text_;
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

// Today's date from the clock, with the year held to the calendar's range.
void today_date(int16_t* month, int16_t* day, int16_t* year);

}  // namespace daybrim
