// The start of the program: the data folder, the settings, the automatic
// report of today, and one running copy per user (tested with the real
// program started as a second process).
#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <climits>
#include <cstdlib>
#include <fstream>

#include "calendar/gregorian.h"
#include "db/parser.h"
#include "qt_support.h"
#include "shell/main_window.h"
#include "shell/output_window.h"
#include "shell/single_instance.h"
#include "support/report_runner.h"
#include "support/scratch.h"

namespace daybrim {
namespace {

// Each test starts from a reset shell state and a data folder under the start folder, and builds
// an almavox_app rooted there. The settings file in XDG_CONFIG_HOME is removed before and after
// each test, so no test sees settings that another wrote. TearDown destroys the app before it
// removes the file.
class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_shell_state();
    start_folder_ = testing::scratch_folder + "/start";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(start_folder_ + "/data")));
    app_ = std::make_unique<almavox_app>(start_folder_);
    settings_ = profile_path();
    std::remove(settings_.c_str());
  }
  void TearDown() override {
    app_.reset();
    std::remove(settings_.c_str());
  }

  static std::string current_folder() {
    char here[PATH_MAX];
    // An empty string stands for a failed getcwd, such as a path longer than PATH_MAX.
    return getcwd(here, sizeof here) != nullptr ? here : "";
  }

  static std::string profile_path() {
    // XDG_CONFIG_HOME must be set for the test process, or this builds a string from a null
    // pointer.
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/almavox.ini";
  }
  void write_settings(const std::string& text) {
    // The config folder is made first, because an ofstream does not create missing folders and
    // would write no file.
    QDir().mkpath(QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME")));
    std::ofstream(settings_) << text;
  }

  std::unique_ptr<almavox_app> app_;
  std::string start_folder_, settings_;
};

// Runs the program and waits for its end while this process keeps handling
// its own events (it may be the first copy the program talks to).
int run_program(int timeout_ms = 20000) {
  QProcess program;
  program.start(QStringLiteral(ALMAVOX_BINARY), {});
  // The codes -1000, -2000 and -3000 mark no start, a timeout and an abnormal end. They cannot be
  // confused with the exit codes 0 to 255 that a process reports.
  if (!program.waitForStarted(timeout_ms)) return -1000;
  QElapsedTimer clock;
  clock.start();
  // waitForFinished would block this process's event loop. qWait keeps it turning, so a first copy
  // running here can answer the second copy's connection.
  while (program.state() != QProcess::NotRunning && clock.elapsed() < timeout_ms) {
    QTest::qWait(10);
  }
  // A program still running after the timeout is killed and reaped, so no stray copy outlives the
  // test.
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished();
    return -2000;
  }
  return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -3000;
}

// Connecting succeeds only if a process is listening on the name; a socket file alone does not let
// it connect.
bool can_connect() {
  QLocalSocket socket;
  socket.connectToServer(single_instance::socket_name());
  return socket.waitForConnected(200);
}

// --help and --version answer on standard output and end with status 0,
// before any window: with a platform that does not exist, opening one
// would fail.
TEST(CommandLine, HelpAndVersionOpenNoWindow) {
  // Each option is paired with the text its standard output must begin with.
  struct option_case {
    const char* option;
    const char* output_start;
  };
  const option_case cases[] = {
      {"--help", "Usage: almavox [--help | --version | Qt options]\n"},
      {"--version", "almavox 1.8\n"},
  };
  for (const option_case& c : cases) {
    SCOPED_TRACE(c.option);
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ALMAVOX_BINARY), {QString::fromLatin1(c.option)});
    ASSERT_TRUE(program.waitForFinished(20000));
    const std::string output = program.readAllStandardOutput().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    // An rfind from position 0 can only match at the start, so this checks a prefix.
    EXPECT_EQ(output.rfind(c.output_start, 0), 0u) << output;
  }
  // Only as the first argument; elsewhere it is one of Qt's, and the
  // program starts as usual (here it cannot: the platform is missing).
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
  program.setProcessEnvironment(env);
  // Here --version follows Qt's -style fusion pair, so it is not taken as the program's option.
  // The program then tries the missing platform: it must not end normally with 0, nor print the
  // version line.
  program.start(QStringLiteral(ALMAVOX_BINARY),
                {QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--version")});
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_FALSE(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0);
  EXPECT_EQ(program.readAllStandardOutput().toStdString().find("almavox 1.8"), std::string::npos);
}

TEST_F(Startup, WithoutSettingsFile) {
  const std::string before = current_folder();
  // start sets data_dir from the start folder and leaves the working directory unchanged.
  ASSERT_TRUE(app_->start());
  EXPECT_EQ(shell().data_dir, start_folder_ + "/data") << "reports look in the data folder first";
  EXPECT_EQ(current_folder(), before) << "the process stays where it is";
  EXPECT_EQ(shell().windows_version, 40);
  EXPECT_EQ(shell().settings_path, settings_);
  const event_types& flags = shell().flags;
  EXPECT_TRUE(flags.birthdays && flags.events && flags.religion && flags.monthly);
  EXPECT_FALSE(flags.personal);
  main_window* window = app_->window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->auto_return());
  EXPECT_FALSE(window->commands().auto_return->isChecked());
  EXPECT_EQ(window->reports_run(), 0);
  EXPECT_FALSE(std::ifstream(settings_).good()) << "start-up never writes the settings";
}

TEST_F(Startup, WithoutDataFolderStartsAnyway) {
  ASSERT_TRUE(QDir(QString::fromStdString(start_folder_ + "/data")).removeRecursively());
  ASSERT_TRUE(app_->start());
  ASSERT_NE(app_->window(), nullptr);
  EXPECT_TRUE(app_->window()->isVisible());
  // With the data folder removed, start still succeeds and leaves data_dir empty.
  EXPECT_EQ(shell().data_dir, "") << "reports look in the current folder";
}

TEST_F(Startup, AutoReturnRunsTodaysReport) {
  // AutoReturn and Personal are on and Monthly is off. start must then run exactly one report of
  // the clock's today into one output window titled with that date.
  write_settings("[KLD]\nAutoReturn=yes\nPersonal=YES\nMonthly=no\n");
  ASSERT_TRUE(app_->start());
  main_window* window = app_->window();
  EXPECT_TRUE(window->auto_return());
  EXPECT_TRUE(window->commands().auto_return->isChecked());
  EXPECT_TRUE(window->commands().output_to_window->isChecked());
  ASSERT_EQ(window->reports_run(), 1);
  // Today, all four sections, no monthly entries.
  const report_request& request = window->last_report_request();
  // The day is compared as the fixed day number of the test clock's today.
  EXPECT_EQ(request.day, fixed_from_gregorian_counting_on({1, 31, 2000}));
  EXPECT_TRUE(request.sections.want_birthdays && request.sections.want_events &&
              request.sections.want_religion && request.sections.want_personal);
  EXPECT_EQ(request.monthly_day, MONTHLY_NONE);
  EXPECT_NE(window->last_report().text.find("Monday, January 31, 2000"), std::string::npos)
      << window->last_report().text;
  ASSERT_EQ(window->output_windows().size(), 1u);
  EXPECT_EQ(window->output_windows()[0]->windowTitle(), QStringLiteral("January 31, 2000"));
}

TEST_F(Startup, AnUnknownZoneIsSaidOnceAtTheStart) {
  write_settings("[KLD]\nAutoReturn=yes\n");
  // TZ names a zone the program does not know. The warning appears once, during start, and not
  // again for the later report chosen below.
  testing::env_guard tz("TZ", std::string("Nowhere/Atlantis"));
  testing::message_box_watch boxes;
  ASSERT_TRUE(app_->start());
  main_window* window = app_->window();
  // January 6, 2000: a new moon, at 1:13 pm EST.
  window->choose_day(shell().calendar.cell_of_day(6));
  ASSERT_EQ(boxes.boxes.size(), 1u) << "not before every report";
  EXPECT_EQ(boxes.boxes[0].caption, "Warning");
  EXPECT_EQ(boxes.boxes[0].text,
            "unknown time zone 'Nowhere/Atlantis' in TZ; times are shown for EST5EDT");
  EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Information);
  // The report of today and the later one are made as usual, for EST5EDT.
  EXPECT_EQ(window->reports_run(), 2);
  EXPECT_EQ(window->output_windows().size(), 2u);
  EXPECT_TRUE(window->last_report().diagnostics.empty()) << "no error of the report";
  EXPECT_NE(window->last_report().text.find("New Moon (1:13 pm EST"), std::string::npos)
      << window->last_report().text;
  // The same request is run through the report helper with TZ plainly EST5EDT and the same search
  // path and working folder. It must give the identical text, so the fallback matches asking for
  // EST5EDT directly.
  testing::report_setup est5edt;
  est5edt.now = testing::clock_at(2000, 1, 31);
  est5edt.tz = "EST5EDT";
  est5edt.search_path = DATA_DIR;
  est5edt.working_dir = shell().data_dir;
  EXPECT_EQ(window->last_report().text,
            testing::run_request(window->last_report_request(), est5edt).text);
}

// The first copy must be listening before the second starts. Minimizing it lets the test see it
// being raised, and no report may run.
TEST_F(Startup, SecondCopyRaisesTheFirstAndEnds) {
  ASSERT_TRUE(app_->start());
  main_window* window = app_->window();
  ASSERT_TRUE(app_->instance()->listening());
  window->showMinimized();
  QTest::qWait(20);
  ASSERT_TRUE(window->isMinimized());

  // An exit of -1 is seen as 255, since exit statuses keep only their low eight bits.
  EXPECT_EQ(run_program(), 255) << "the second copy ends with -1";
  QTRY_VERIFY_WITH_TIMEOUT(!window->isMinimized(), 5000);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->reports_run(), 0);
}

TEST_F(Startup, TwoProgramsAndAStaleSocket) {
  // A socket file left by a copy that crashed: bound, never listened on,
  // never removed.
  const std::string name = single_instance::socket_name().toStdString();
  // The socket is bound at the instance's name but never listened on, then closed. The file stays,
  // but connections are refused, so can_connect must be false.
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path has a fixed size, and snprintf would cut a longer name.
  ASSERT_LT(name.size(), sizeof address.sun_path);
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name.c_str());
  ::unlink(name.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  ASSERT_FALSE(can_connect());

  QProcess first;
  first.start(QStringLiteral(ALMAVOX_BINARY), {});
  ASSERT_TRUE(first.waitForStarted());
  QElapsedTimer clock;
  clock.start();
  // Polls until the first copy listens, it ends, or 20 seconds pass; the state check stops early
  // if it crashed.
  while (!can_connect() && clock.elapsed() < 20000 && first.state() == QProcess::Running) {
    QTest::qWait(50);
  }
  ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
  ASSERT_TRUE(can_connect()) << "the first copy listens in spite of the stale socket";

  // The second copy finds the live listener, ends with 255 and leaves the first running. The first
  // is then killed and reaped.
  EXPECT_EQ(run_program(), 255);
  EXPECT_EQ(first.state(), QProcess::Running) << "the first copy runs on";
  first.kill();
  first.waitForFinished();
}

}  // namespace
}  // namespace daybrim
