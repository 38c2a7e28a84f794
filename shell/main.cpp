// almavox: the desktop almanac. A month calendar whose days open their
// reports; see startup.cpp for the order of the start.
#include <QApplication>

#include "shell/dialogs.h"
#include "shell/qt_message_port.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("almavox"));
  // The calendar page "KLD" for every window of the program.
  QApplication::setWindowIcon(daybrim::program_icon());

  static daybrim::qt_message_port port;
  daybrim::install_message_port(&port);  // for failed internal checks only

  daybrim::almavox_app almavox;
  if (!almavox.start()) return daybrim::ANOTHER_COPY_STATUS;
  return almavox.run();
}
