// Start-up benchmark program: runs the program's own start-up and ends at the
// first paint of the main window, printing the wall-clock time of that paint
// (nanoseconds since the epoch) so that a script can measure from the moment
// it launched the process.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "shell/main_window.h"
#include "shell/qt_message_port.h"
#include "shell/startup.h"

namespace {

class first_paint_watch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      std::printf("%lld\n", static_cast<long long>(
                                std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  static daybrim::qt_message_port port;
  daybrim::install_message_port(&port);  // for failed internal checks only

  first_paint_watch watch;
  daybrim::almavox_app almavox;
  if (!almavox.start([&watch](daybrim::main_window& w) { w.installEventFilter(&watch); })) {
    std::fputs("another copy is running\n", stderr);
    return 2;
  }
  return almavox.run();
}
