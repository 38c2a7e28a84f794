// Pictures of almavox for the documentation: the calendar, each dialog and a
// report window, saved as PNG files into the folder named on the command
// line. On the offscreen platform each window is drawn alone (no title bar);
// on an X server with a window manager (Xvfb and openbox) the pictures are
// taken from the screen with the window's frame and caption, and one more
// shows the calendar beside a report window. Run with QT_SCALE_FACTOR=2 for
// the pictures at scale 2: their names end in "@2x".
//
// The clock stands at noon of December 12, 2026 (the calendar shows today
// marked and the 17th selected), the settings are those of a fresh start and
// the event files are the bundled ones.
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/clock.h"
#include "shell/calendar_view.h"
#include "shell/dialogs.h"
#include "shell/main_window.h"
#include "shell/output_window.h"
#include "shell/shell_state.h"

namespace {

std::time_t picture_clock() {
  std::tm noon{};
  noon.tm_year = 2026 - 1900;
  noon.tm_mon = 11;
  noon.tm_mday = 12;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  return std::mktime(&noon);
}

// Lets the window system and the window manager place and paint a window.
void settle(int ms = 300) {
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(ms);
  while (timer.isActive()) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool on_screen() {
  return QGuiApplication::platformName() == QStringLiteral("xcb");
}

// The window as the user sees it: from the screen with its frame when a
// window manager draws one, else the window's own drawing.
QImage picture_of(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
  settle();
  if (!on_screen()) return window.grab().toImage();
  QScreen* screen = window.screen();
  const QRect frame = window.frameGeometry();
  return screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
}

QString suffix() {
  const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  return ratio >= 1.5 ? QStringLiteral("@%1x").arg(qRound(ratio)) : QString();
}

bool save(const QImage& image, const QString& folder, const QString& name) {
  const QString path = folder + QLatin1Char('/') + name + suffix() + QStringLiteral(".png");
  // Plain RGB: the pictures have no transparency to keep.
  const bool saved = image.convertToFormat(QImage::Format_RGB32).save(path);
  std::printf("%s %s (%dx%d)\n", saved ? "wrote" : "could not write", qPrintable(path),
              image.width(), image.height());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: almavox_screenshots FOLDER\n");
    return 2;
  }
  char scratch[] = "/tmp/almavox-pictures-XXXXXX";
  if (mkdtemp(scratch) == nullptr) return 1;
  const std::string home = scratch;
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
  setenv("KLDDIR", DATA_DIR, 1);
  setenv("TZ", "EST5EDT", 1);
  daybrim::set_clock_source(&picture_clock);

  QApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  using namespace daybrim;
  shell().windows_version = 40;
  shell().settings_path = home + "/config/almavox.ini";

  main_window window;
  window.move(24, 24);
  // Today, December 12, is marked; the 17th is selected.
  for (int i = 0; i < 5; ++i) shell().calendar.one_day_forward();
  window.calendar()->show_model();
  bool ok = save(picture_of(window), folder, QStringLiteral("almavox-calendar"));

  {
    options_dialog dialog(window, shell().flags);
    ok = save(picture_of(dialog), folder, QStringLiteral("almavox-event-types")) && ok;
  }
  {
    month_year_dialog dialog(window, {12, 2026});
    ok = save(picture_of(dialog), folder, QStringLiteral("almavox-month-year")) && ok;
  }
  {
    about_dialog dialog(window);
    ok = save(picture_of(dialog), folder, QStringLiteral("almavox-about")) && ok;
  }

  // The report of the selected day in its window.
  window.report_selected_day();
  output_window* report = window.output_windows().at(0);
  report->move(window.frameGeometry().right() + 16, 24);
  ok = save(picture_of(*report), folder, QStringLiteral("almavox-report")) && ok;

  if (on_screen()) {
    // The calendar beside its report, as the program is first met.
    window.raise();
    settle();
    const QRect both =
        window.frameGeometry().united(report->frameGeometry()).adjusted(-8, -8, 8, 8);
    const QImage shot =
        window.screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height()).toImage();
    ok = save(shot, folder, QStringLiteral("almavox")) && ok;
  }
  QDir(QString::fromStdString(home)).removeRecursively();
  return ok ? 0 : 1;
}
