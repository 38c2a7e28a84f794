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

// Tab stops of the text area in dialog units; stops past the last one follow
// every TAB_REPEAT_UNITS (8 average characters) from the left edge.
inline constexpr int TAB_STOP_UNITS[3] = {16, 52, 60};
inline constexpr int TAB_REPEAT_UNITS = 32;

// The report text as the text area shows it: line breaks at LF (and at CR LF
// or a lone CR, should a text carry them); UTF-8 when the bytes are valid
// UTF-8, Latin-1 otherwise.
QString report_display_text(const std::string& text);

// The text area. Only the navigation keys (arrows, Home, End, Page Up, Page
// Down, with Shift to select) reach the editor; typing, Backspace, Delete,
// Tab, cut, paste and every other key are swallowed, so the text cannot change.
class report_text_area : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit report_text_area(QWidget* parent = nullptr);

 signals:
  // A right click or the menu key: the window shows its own context menu
  // (Copy and Copy All) at `global_pos`.
  void context_menu_requested(QPoint global_pos);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

class output_window : public QMainWindow {
  Q_OBJECT
 public:
  // A top-level window titled `title` that takes over `text` (a report's
  // text, LF line ends). Deletes itself when closed.
  output_window(std::string text, const QString& title, const dialog_units& units);

  const std::string& report_text() const { return text_; }
  report_text_area* text_area() const { return area_; }
  // The items of the Edit menu: Copy, Copy All and Exit (which closes this
  // window only).
  QAction* copy_action() const { return copy_; }
  QAction* copy_all_action() const { return copy_all_; }
  QAction* exit_action() const { return exit_; }
  QMenu* edit_menu() const { return edit_menu_; }
  // The keys of the window beside the menu's: Ctrl+C copies as Copy does,
  // Ctrl+A selects the whole text.
  QAction* copy_key_action() const { return copy_key_; }
  QAction* select_all_action() const { return select_all_; }
  // The context menu of the text: Copy and Copy All, the menu's own items.
  QMenu* context_menu() const { return context_menu_; }

  // A size that shows the whole report (every line, the longest one whole),
  // and at least 80 average characters by 25 lines; the caller holds it
  // to the screen.
  QSize fitted_size() const;

 signals:
  // The window closes with a size other than the one it was shown in: the
  // user resized it.
  void resized_by_user(QSize size);

 public slots:
  // The selection to the clipboard; with nothing selected nothing is copied.
  void copy();
  // The whole text to the clipboard, leaving no selection behind.
  void copy_all();
  // Selects the whole text.
  void select_all();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  // Copy is greyed while nothing is selected.
  void update_copy_item();
  void show_context_menu(QPoint global_pos);

 private:
  std::string text_;
  dialog_units units_;
  report_text_area* area_ = nullptr;
  QMenu* edit_menu_ = nullptr;
  QMenu* context_menu_ = nullptr;
  QAction* copy_ = nullptr;
  QAction* copy_all_ = nullptr;
  QAction* exit_ = nullptr;
  QAction* copy_key_ = nullptr;
  QAction* select_all_ = nullptr;
  QSize shown_size_;
};

// The title of a report's window: "January 5, 1994".
QString report_title(int16_t month, int16_t day, int16_t year);

}  // namespace daybrim
