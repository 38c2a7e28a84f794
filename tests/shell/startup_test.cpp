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

#include "qt_support.h"
#include "shell/main_window.h"
#include "shell/single_instance.h"

namespace daybrim {
namespace {

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_shell_state();
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    saved_cwd_ = here;
    start_folder_ = testing::scratch_folder + "/start";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(start_folder_ + "/data")));
    ASSERT_EQ(chdir(start_folder_.c_str()), 0);
    settings_ = profile_path();
    std::remove(settings_.c_str());
  }
  void TearDown() override {
    app_.reset();
    std::remove(settings_.c_str());
    ASSERT_EQ(chdir(saved_cwd_.c_str()), 0);
  }

  static std::string profile_path() {
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/almavox.ini";
  }
  void write_settings(const std::string& text) {
    QDir().mkpath(QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME")));
    std::ofstream(settings_) << text;
  }

  std::unique_ptr<almavox_app> app_ = std::make_unique<almavox_app>();
  std::string saved_cwd_, start_folder_, settings_;
};

// Runs the program and waits for its end while this process keeps handling
// its own events (it may be the first copy the program talks to).
int run_program(int timeout_ms = 20000) {
  QProcess program;
  program.start(QStringLiteral(ALMAVOX_BINARY), {});
  if (!program.waitForStarted(timeout_ms)) return -1000;
  QElapsedTimer clock;
  clock.start();
  while (program.state() != QProcess::NotRunning && clock.elapsed() < timeout_ms) {
    QTest::qWait(10);
  }
  if (program.state() != QProcess::NotRunning) {
    program.kill();
    program.waitForFinished();
    return -2000;
  }
  return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -3000;
}

bool can_connect() {
  QLocalSocket socket;
  socket.connectToServer(single_instance::socket_name());
  return socket.waitForConnected(200);
}

TEST_F(Startup, WithoutSettingsFile) {
  ASSERT_TRUE(app_->start());
  char here[PATH_MAX];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  EXPECT_EQ(std::string(here), start_folder_ + "/data") << "the data folder is made current";
  EXPECT_EQ(shell().windows_version, 40);
  EXPECT_EQ(shell().settings_path, settings_);
  const event_types& flags = shell().flags;
  EXPECT_TRUE(flags.birthdays && flags.events && flags.religion && flags.monthly);
  EXPECT_FALSE(flags.personal);
  main_window* window = app_->window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->checked(CMD_AUTO_RETURN));
  EXPECT_EQ(window->reports_run(), 0);
  EXPECT_FALSE(std::ifstream(settings_).good()) << "start-up never writes the settings";
}

TEST_F(Startup, WithoutDataFolderStartsAnyway) {
  ASSERT_EQ(chdir(testing::scratch_folder.c_str()), 0);
  QDir(QString::fromStdString(testing::scratch_folder + "/data")).removeRecursively();
  ASSERT_TRUE(app_->start());
  char here[PATH_MAX];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  EXPECT_EQ(std::string(here), testing::scratch_folder);
}

TEST_F(Startup, AutoReturnRunsTodaysReport) {
  write_settings("[KLD]\nAutoReturn=yes\nPersonal=YES\nMonthly=no\n");
  ASSERT_TRUE(app_->start());
  main_window* window = app_->window();
  EXPECT_TRUE(window->checked(CMD_AUTO_RETURN));
  EXPECT_TRUE(window->checked(CMD_OUTPUT_WINDOW));
  ASSERT_EQ(window->reports_run(), 1);
  EXPECT_EQ(
      window->last_report_arguments(),
      (std::vector<std::string>{"kld", "-d", "1/31/2000", "-b", "-e", "-r", "-p", "-m", "32"}));
  EXPECT_FALSE(window->last_report_text().empty());
}

TEST_F(Startup, SecondCopyRaisesTheFirstAndEnds) {
  ASSERT_TRUE(app_->start());
  main_window* window = app_->window();
  ASSERT_TRUE(app_->instance()->listening());
  window->showMinimized();
  QTest::qWait(20);
  ASSERT_TRUE(window->isMinimized());

  EXPECT_EQ(run_program(), 255) << "the second copy ends with -1";
  QTRY_VERIFY_WITH_TIMEOUT(!window->isMinimized(), 5000);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->reports_run(), 0);
}

TEST_F(Startup, TwoProgramsAndAStaleSocket) {
  // A socket file left by a copy that crashed: bound, never listened on,
  // never removed.
  const std::string name = single_instance::socket_name().toStdString();
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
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
  while (!can_connect() && clock.elapsed() < 20000 && first.state() == QProcess::Running) {
    QTest::qWait(50);
  }
  ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
  ASSERT_TRUE(can_connect()) << "the first copy listens in spite of the stale socket";

  EXPECT_EQ(run_program(), 255);
  EXPECT_EQ(first.state(), QProcess::Running) << "the first copy runs on";
  first.kill();
  first.waitForFinished();
}

}  // namespace
}  // namespace daybrim
