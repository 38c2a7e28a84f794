#include "shell/output_window.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStringDecoder>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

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

// A line as wide as any report line can be: no line is broken.
constexpr qreal UNLIMITED_LINE = 1e6;

// The window's smallest default size: 80 average characters by 25 lines.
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

void report_text_area::contextMenuEvent(QContextMenuEvent* event) {
  // Not the editor's own menu (Undo, Paste, Delete make no sense here).
  emit context_menu_requested(event->globalPos());
  event->accept();
}

output_window::output_window(std::string text, const QString& title, const dialog_units& units)
    : QMainWindow(nullptr), text_(std::move(text)), units_(units) {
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

  // The keys that every other program's text windows have, beside the
  // menu's: Ctrl+C does what Copy does, Ctrl+A selects all.
  copy_key_ = new QAction(QStringLiteral("Copy"), this);
  copy_key_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  copy_key_->setShortcutContext(Qt::WindowShortcut);
  connect(copy_key_, &QAction::triggered, this, &output_window::copy);
  addAction(copy_key_);
  select_all_ = new QAction(QStringLiteral("Select All"), this);
  select_all_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  select_all_->setShortcutContext(Qt::WindowShortcut);
  connect(select_all_, &QAction::triggered, this, &output_window::select_all);
  addAction(select_all_);

  area_ = new report_text_area(this);
  setCentralWidget(area_);
  setFocusProxy(area_);

  // The context menu holds the Edit menu's two copy items.
  context_menu_ = new QMenu(this);
  context_menu_->addAction(copy_);
  context_menu_->addAction(copy_all_);
  connect(area_, &report_text_area::context_menu_requested, this,
          &output_window::show_context_menu);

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

  resize(fitted_size());
  update_copy_item();
}

QSize output_window::fitted_size() const {
  // Each line laid out as the text area lays it out (its font, its tab
  // stops, no wrapping): the widest line and the height of them all.
  const QTextDocument* document = area_->document();
  const QTextOption option = document->defaultTextOption();
  qreal widest = 0;
  qreal height = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    QTextLayout layout(block.text(), document->defaultFont());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(UNLIMITED_LINE);
      widest = std::max(widest, line.naturalTextWidth());
      height += line.height();
    }
    layout.endLayout();
  }
  // Around the text: the document's margins, the caret, the area's frame
  // and both scroll bars (always shown); above it, the menu bar. The text
  // area counts its last line as shown only with a pixel to spare.
  const int margin = static_cast<int>(std::ceil(2 * document->documentMargin())) + 1;
  const int frame = 2 * area_->frameWidth();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
  const int caret = area_->cursorWidth() + 1;
  const QSize needed(
      static_cast<int>(std::ceil(widest)) + margin + frame + bar + caret,
      static_cast<int>(std::ceil(height)) + margin + frame + bar + menuBar()->sizeHint().height());
  return needed.expandedTo(units_.size(DEFAULT_WIDTH_UNITS, DEFAULT_HEIGHT_UNITS));
}

void output_window::select_all() {
  area_->selectAll();
}

void output_window::show_context_menu(QPoint global_pos) {
  update_copy_item();
  context_menu_->popup(global_pos);
}

void output_window::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!shown_size_.isValid()) shown_size_ = size();
}

void output_window::closeEvent(QCloseEvent* event) {
  // A maximized window tells the size it has when it is not.
  const QSize now = isMaximized() || isFullScreen() ? normalGeometry().size() : size();
  if (shown_size_.isValid() && now.isValid() && now != shown_size_) emit resized_by_user(now);
  QMainWindow::closeEvent(event);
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
