// almavox: the desktop almanac. A month calendar whose days open their
// reports; see startup.cpp for the order of the start.
#include <daybrim_version.h>

#include <QApplication>
#include <cstdio>
#include <cstring>

#include "shell/dialogs.h"
#include "shell/qt_message_port.h"
#include "shell/startup.h"

namespace {

constexpr const char* usage_text =
    "Usage: almavox [--help | --version | Qt options]\n"
    "The desktop almanac of Daybrim: a month calendar whose days open their\n"
    "reports (the four calendars, moon phases, birthdays, events, holidays).\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "In the calendar: the arrow keys move the selected day, Page Up and Page\n"
    "Down the month, Enter shows the day's report, F1 the help, F2 today.\n"
    "See almavox(1) for the menus, the settings file and the environment.\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before any window or display is opened.
  if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage_text, stdout);
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("almavox %s\n", daybrim::version);
    return 0;
  }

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
