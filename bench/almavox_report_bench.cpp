// Report benchmark program: times a chosen day of the main window, from the
// click to the first paint of the report's output window, the way a user
// waits for it. The event files come from the current folder and KLDDIR, as
// in the program started without a "data" folder.
//
//   almavox_report_bench [runs] [month/day/year]
//
// Prints the minimum, median and maximum in milliseconds and the size of the
// last report.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/calendar_view.h"
#include "shell/main_window.h"
#include "shell/output_window.h"
#include "shell/qt_message_port.h"
#include "shell/shell_state.h"

namespace {

// Notes the first paint of whatever it watches.
class paint_watch : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
  bool painted = false;
};

double milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  static daybrim::qt_message_port port;
  daybrim::install_message_port(&port);  // for failed internal checks only

  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  int month = 7, day = 4, year = 1994;
  if (argc > 2 && std::sscanf(argv[2], "%d/%d/%d", &month, &day, &year) != 3) {
    std::fputs("usage: almavox_report_bench [runs] [month/day/year]\n", stderr);
    return 2;
  }

  daybrim::main_window window;
  window.show();
  QApplication::processEvents();
  daybrim::calendar_model& calendar = daybrim::shell().calendar;
  calendar.show_today(static_cast<int16_t>(month), static_cast<int16_t>(day),
                      static_cast<int16_t>(year));
  window.calendar()->show_model();
  const int cell = calendar.cell_of_day(static_cast<int16_t>(day));

  std::vector<double> times;
  size_t report_bytes = 0;
  // One unmeasured run warms the file cache and the fonts.
  for (int i = 0; i <= runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    window.choose_day(cell);
    std::vector<daybrim::output_window*> shown = window.output_windows();
    if (shown.empty()) {
      std::fputs("no output window opened\n", stderr);
      return 1;
    }
    daybrim::output_window* output = shown.back();
    paint_watch watch;
    output->text_area()->viewport()->installEventFilter(&watch);
    QElapsedTimer guard;
    guard.start();
    while (!watch.painted && guard.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const auto end = std::chrono::steady_clock::now();
    if (!watch.painted) {
      std::fputs("the output window was never painted\n", stderr);
      return 1;
    }
    report_bytes = output->report_text().size();
    delete output;
    if (i > 0) times.push_back(milliseconds(end - start));
  }

  std::sort(times.begin(), times.end());
  std::printf(
      "day command %d/%d/%d to painted output window (%s, %d runs): min %.2f ms, "
      "median %.2f ms, max %.2f ms; report %zu bytes\n",
      month, day, year, qPrintable(QApplication::platformName()), runs, times.front(),
      times[times.size() / 2], times.back(), report_bytes);
  return 0;
}
