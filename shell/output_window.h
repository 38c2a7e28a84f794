#pragma once
// An output window: the text of one report in a read-only text area that the
// user can scroll, select and copy but not change. Each report opens its own
// window; the window owns its report's text until it is closed.

#include <QMainWindow>
#include <QPlainTextEdit>
#include <string>

#include "shell/dialog_units.h"

class QAction;

namespace daybrim {

// Command numbers of the output window's menu.
enum output_command_id : int {
  OUT_CMD_COPY = 101,
  OUT_CMD_COPY_ALL = 102,
  OUT_CMD_EXIT = 103,
};

// Tab stops of the text area in dialog units; stops past the last one follow
// every TAB_REPEAT_UNITS (8 average characters) from the left edge.
inline constexpr int TAB_STOP_UNITS[3] = {16, 52, 60};
inline constexpr int TAB_REPEAT_UNITS = 32;

// The report text as the text area shows it: CR LF and lone CR become line
// breaks; UTF-8 when the bytes are valid UTF-8, Latin-1 otherwise.
QString report_display_text(const std::string& text);

// The text area. Only the navigation keys (arrows, Home, End, Page Up, Page
// Down, with Shift to select) reach the editor; typing, Backspace, Delete,
// Tab, cut, paste and every other key are swallowed, so the text cannot change.
class report_text_area : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit report_text_area(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
};

class output_window : public QMainWindow {
  Q_OBJECT
 public:
  // A top-level window titled `title` that takes over `text` (CR LF line
  // ends, as the output sink made it). Deletes itself when closed.
  output_window(std::string text, const QString& title, const dialog_units& units);

  // Acts on 101 (copy the selection), 102 (copy all) and 103 (close);
  // returns false for any other number.
  bool command(int id);

  const std::string& report_text() const { return text_; }
  report_text_area* text_area() const { return area_; }
  QAction* menu_action(int id) const;
  QMenu* edit_menu() const { return edit_menu_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void update_copy_item();

  std::string text_;
  report_text_area* area_ = nullptr;
  QMenu* edit_menu_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* copy_all_ = nullptr;
  QAction* exit_ = nullptr;
};

// The title of a report's window: "January 5, 1994".
QString report_title(int16_t month, int16_t day, int16_t year);

}  // namespace daybrim
