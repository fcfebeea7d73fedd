// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the screen tests in a QApplication on the xcb platform, connected to an Xvfb server that
// this process starts on a free display and stops at the end; with HEDGELOOM_SCREEN_SERVER=wayland
// on the wayland platform instead, connected to a headless weston of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/theme/stealth_theme.h"

namespace {

// The server and the display it chose.
struct Server {
  pid_t pid = -1;
  std::string display;
};

// Starts `Xvfb -displayfd`, which picks a free display and writes its number once it accepts
// connections. An empty display means it did not start.
Server startXvfb() {
  int ready[2];
  if (pipe(ready) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(ready[0]);
    const std::string fd = std::to_string(ready[1]);
    // The server ends with this process, even when a test crashes.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The server's own chatter (missing fonts, keyboard maps) stays out of the test output, and
    // it holds no pipe of the test runner open.
    const int quiet = open("/dev/null", O_RDWR);
    if (quiet < 0) _exit(127);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2560x2160x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(ready[1]);
  std::string number;
  char c = 0;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (number.empty()) {
    waitpid(pid, nullptr, 0);
    return {};
  }
  return {pid, ":" + number};
}

// Starts weston's headless backend with its socket in `runtime`; empty when it did not start.
Server startWeston(const QString& runtime) {
  const std::string socket = "hedgeloom-screen";
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int quiet = open("/dev/null", O_RDWR);
    if (quiet < 0) _exit(127);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
    execlp("weston", "weston", "--backend=headless-backend.so", ("--socket=" + socket).c_str(),
           "--idle-time=0", "--width=1024", "--height=768", static_cast<char*>(nullptr));
    _exit(127);
  }
  const QString path = runtime + "/" + QString::fromStdString(socket);
  if (!QTest::qWaitFor([&] { return QFileInfo::exists(path); }, 20000)) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return {};
  }
  return {pid, socket};
}

void stopServer(const Server& server) {
  if (server.pid <= 0) return;
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  const bool wayland = qgetenv("HEDGELOOM_SCREEN_SERVER") == "wayland";
  QTemporaryDir runtime;  // a session's runtime folder (0700) for the compositor's socket
  Server server;
  if (wayland) {
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    server = startWeston(runtime.path());
    if (server.display.empty()) {
      std::fprintf(stderr,
                   "screen_tests: could not start weston (install it with scripts/setup: "
                   "packages weston, qt6-wayland)\n");
      return 1;
    }
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", QByteArray::fromStdString(server.display));
    qputenv("QT_QPA_PLATFORM", "wayland");
    qunsetenv("DISPLAY");
  } else {
    server = startXvfb();
    if (server.display.empty()) {
      std::fprintf(stderr,
                   "screen_tests: could not start Xvfb (install it with scripts/setup: package "
                   "xvfb)\n");
      return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(server.display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
  }
  int status = 1;
  {
    QApplication app(argc, argv);
    // A blinking caret would change the picture between two grabs.
    QApplication::setCursorFlashTime(0);
    hedgeloom::registerThemeFonts();
    hedgeloom::installStealthTheme(app);
    ::testing::InitGoogleTest(&argc, argv);
    status = RUN_ALL_TESTS();
  }
  stopServer(server);
  return status;
}
