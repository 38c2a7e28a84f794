/*
 * Shows messages to the user as modal Qt boxes and ends the process for the platform's message
 * port. show_message and abort_program both go through show_message_box, which uses box_icon to
 * turn the platform's icon into Qt's. end_program and abort_program flush the standard streams and
 * then call _Exit, so no destructors or atexit handlers run.
 */
#include "shell/qt_message_port.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace daybrim {

namespace {
constexpr const char* module_name = "almavox";

// A value outside the three named icons falls out of the switch and gets no icon.
QMessageBox::Icon box_icon(message_icon icon) {
  switch (icon) {
    case message_icon::exclamation:
      return QMessageBox::Warning;
    case message_icon::hand:
      return QMessageBox::Critical;
    case message_icon::information:
      return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}
}  // namespace

void show_message_box(const std::string& text, const std::string& caption, message_icon icon) {
  QMessageBox box(box_icon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  // A message during a report shows the arrow over its box, not the
  // report's hourglass.
  const bool busy = QApplication::overrideCursor() != nullptr;
  // The arrow is pushed only when some override cursor is already active, and the restore pops
  // just that arrow, so the earlier cursor comes back when the box closes.
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (busy) QApplication::restoreOverrideCursor();
}

void qt_message_port::show_message(const std::string& text, const std::string& caption,
                                   message_icon icon) {
  show_message_box(text, caption, icon);
}

void qt_message_port::end_program(int status) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

void qt_message_port::abort_program() {
  // The box blocks until it is closed, so the process ends only after the user has seen it. The
  // same text then goes to stderr.
  show_message_box("abnormal program termination", "almavox", message_icon::hand);
  std::fputs("abnormal program termination\n", stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(abnormal_exit_status);
}

}  // namespace daybrim
