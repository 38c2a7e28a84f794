#include "shell/output_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTextOption>

#include "platform/check.h"
#include "shell/calendar_view.h"

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";

// Page Up, Page Down, End, Home and the four arrows: the keys that only move
// the caret (and, with Shift, extend the selection).
bool is_navigation_key(int key) {
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      return true;
    default:
      return false;
  }
}

// The window's default size: 80 average characters by 25 lines.
constexpr int DEFAULT_WIDTH_UNITS = 320;
constexpr int DEFAULT_HEIGHT_UNITS = 200;
}  // namespace

QString report_display_text(const std::string& text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString shown = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  // Event files written on older systems may be Latin-1: show their bytes
  // as they are rather than as replacement characters.
  if (utf8.hasError())
    shown = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

QString report_title(int16_t month, int16_t day, int16_t year) {
  const char* name = string_resource(month);
  DAYBRIM_ASSERT(name != nullptr);
  return QString::asprintf("%s %d, %d", name, static_cast<int>(day), static_cast<int>(year));
}

report_text_area::report_text_area(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  // Read-only, yet with a caret that the keyboard moves and selects with.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(false);
  setUndoRedoEnabled(false);
  setAcceptDrops(false);
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool report_text_area::event(QEvent* event) {
  // A key that is not a navigation key is not claimed ahead of the
  // shortcuts: F2 and Ctrl+Insert reach the main window and Alt+letter opens
  // the menu, whatever the editor would otherwise do with them.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!is_navigation_key(key->key())) {
      event->ignore();
      return true;
    }
  }
  return QPlainTextEdit::event(event);
}

void report_text_area::keyPressEvent(QKeyEvent* event) {
  if (is_navigation_key(event->key())) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  // Everything else (characters, Backspace, Delete, Tab, cut, paste, select
  // all) is answered here and goes no further.
  event->accept();
}

void report_text_area::inputMethodEvent(QInputMethodEvent* event) {
  event->ignore();
}

output_window::output_window(std::string text, const QString& title, const dialog_units& units)
    : QMainWindow(nullptr), text_(std::move(text)) {
  setObjectName(QStringLiteral("KLDData"));
  setAttribute(Qt::WA_DeleteOnClose);
  // The program ends with its calendar, not with its last output window.
  setAttribute(Qt::WA_QuitOnClose, false);
  setWindowTitle(title);

  edit_menu_ = menuBar()->addMenu(QStringLiteral("&Edit"));
  // The shortcut texts are shown only: Ctrl+Insert reaches this window by way
  // of the main window, and Alt+F4 is the window manager's.
  copy_ = edit_menu_->addAction(QStringLiteral("&Copy\tCtrl+Ins"));
  copy_all_ = edit_menu_->addAction(QStringLiteral("Copy &All"));
  edit_menu_->addSeparator();
  exit_ = edit_menu_->addAction(QStringLiteral("E&xit\tAlt+F4"));
  connect(copy_, &QAction::triggered, this, &output_window::copy);
  connect(copy_all_, &QAction::triggered, this, &output_window::copy_all);
  connect(exit_, &QAction::triggered, this, &output_window::close);
  connect(edit_menu_, &QMenu::aboutToShow, this, &output_window::update_copy_item);

  area_ = new report_text_area(this);
  setCentralWidget(area_);
  setFocusProxy(area_);

  // Three tab stops in dialog units; further tabs every 8 characters.
  QTextOption option = area_->document()->defaultTextOption();
  QList<QTextOption::Tab> tabs;
  for (int stop : TAB_STOP_UNITS)
    tabs.append(QTextOption::Tab(units.x(stop), QTextOption::LeftTab));
  option.setTabs(tabs);
  option.setTabStopDistance(units.x(TAB_REPEAT_UNITS));
  option.setWrapMode(QTextOption::NoWrap);
  area_->document()->setDefaultTextOption(option);
  area_->setPlainText(report_display_text(text_));

  resize(units.size(DEFAULT_WIDTH_UNITS, DEFAULT_HEIGHT_UNITS));
  update_copy_item();
}

void output_window::update_copy_item() {
  copy_->setEnabled(area_->textCursor().hasSelection());
}

void output_window::copy() {
  area_->copy();
}

void output_window::copy_all() {
  QGuiApplication::clipboard()->setText(area_->toPlainText());
  // No selection is left behind; the caret and the view stay where they
  // were.
  QTextCursor cursor = area_->textCursor();
  cursor.clearSelection();
  area_->setTextCursor(cursor);
}

void output_window::focusInEvent(QFocusEvent* event) {
  QMainWindow::focusInEvent(event);
  area_->setFocus();
}

}  // namespace daybrim
