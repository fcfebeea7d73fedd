// SPDX-License-Identifier: GPL-3.0-or-later
// Processes the window tests start beside the game: an X server of their own, and stopping what
// they started.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace hedgeloom::testing {

// The environment of a program run as a desktop user whose home is `home`: the data, cache,
// config and runtime folders inside it (the runtime folder made, 0700), speaking `lang`, with no
// Wayland display and the sanitizer's suppressions. Empty when the runtime folder cannot be made.
inline QProcessEnvironment desktopUserEnvironment(const QString& home, const QString& lang) {
  const QString runtime = home + "/runtime";
  if (!QDir().mkpath(runtime)) return {};
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  env.insert("XDG_DATA_HOME", home + "/data");
  env.insert("XDG_CACHE_HOME", home + "/cache");
  env.insert("XDG_CONFIG_HOME", home + "/config");
  env.insert("XDG_RUNTIME_DIR", runtime);
  env.insert("LANG", lang);
  env.remove("LC_ALL");
  env.remove("LC_MESSAGES");
  env.remove("WAYLAND_DISPLAY");
#ifdef HEDGELOOM_LSAN_SUPPRESSIONS
  env.insert("LSAN_OPTIONS", QString("suppressions=") + HEDGELOOM_LSAN_SUPPRESSIONS);
#endif
  return env;
}

// Stops a process the test started, and waits for it.
inline void stopProcess(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(10000)) {
    process.kill();
    process.waitForFinished(10000);
  }
}

// Starts Xvfb as `server` in `env` on a free display; the display's name (":N") once it accepts
// clients, or empty. Without -noreset the server starts afresh whenever its last client leaves and
// drops whoever connects meanwhile: the game starting while an xdotool call ends would find no
// server ("could not connect to display"). `screen` is the screen's size and depth.
inline QString startXvfb(QProcess& server, const QProcessEnvironment& env,
                         const QString& screen = "1024x768x24") {
  server.setProcessEnvironment(env);
  server.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"});
  if (!server.waitForStarted()) return {};
  if (!QTest::qWaitFor([&] { return server.canReadLine() || server.waitForReadyRead(100); },
                       20000)) {
    return {};
  }
  const QString number = QString::fromUtf8(server.readLine()).trimmed();
  if (number.isEmpty() ||
      !QTest::qWaitFor([&] { return QFile::exists("/tmp/.X11-unix/X" + number); }, 20000)) {
    return {};
  }
  return ":" + number;
}

// What `program` run with `args` in `env` printed, trimmed; none when it failed.
inline std::optional<QString> toolOutput(const QString& program, const QStringList& args,
                                         const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return std::nullopt;
  }
  return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Waits until a window manager owns the screen's manager selection on the display of `env`.
inline bool waitForWindowManager(const QProcessEnvironment& env) {
  return QTest::qWaitFor(
      [&] {
        return toolOutput("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, env)
            .value_or("")
            .contains("window id");
      },
      20000);
}

// A desktop user's X session with openbox: Xvfb as `server`, the manager as `wm`, both in the
// environment of a user whose home is `home`. That environment, with DISPLAY and Qt's X11
// platform set, once the manager runs; empty when something did not start.
inline QProcessEnvironment startOpenboxSession(QProcess& server, QProcess& wm,
                                               const QString& home) {
  QProcessEnvironment env = desktopUserEnvironment(home, "en_US.UTF-8");
  if (env.isEmpty()) return {};
  const QString display = startXvfb(server, env);
  if (display.isEmpty()) return {};
  env.insert("DISPLAY", display);
  env.insert("QT_QPA_PLATFORM", "xcb");
  wm.setProcessEnvironment(env);
  wm.start("openbox", {"--sm-disable"});
  if (!wm.waitForStarted() || !waitForWindowManager(env)) return {};
  return env;
}

#ifdef HEDGELOOM_WINDOW_PROGRAM
// The window program as another local `user` can start it: the build's own file where that user
// can reach it, else a copy of it in `holder` (a checkout inside a folder only its owner may
// enter keeps the build out of other users' reach).
inline QString windowProgramFor(const QString& user, const QTemporaryDir& holder) {
  const QString program = HEDGELOOM_WINDOW_PROGRAM;
  QProcess check;
  check.start("runuser", {"-u", user, "--", "test", "-x", program});
  if (check.waitForFinished(20000) && check.exitStatus() == QProcess::NormalExit &&
      check.exitCode() == 0) {
    return program;
  }
  const QFileDevice::Permissions everyoneRuns =
      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
      QFile::ReadOther | QFile::ExeOther;
  const QString copy = holder.path() + "/hedgeloom";
  QFile::remove(copy);
  if (!QFile::copy(program, copy)) return program;
  QFile::setPermissions(holder.path(), everyoneRuns);
  QFile::setPermissions(copy, everyoneRuns);
  return copy;
}
#endif

}  // namespace hedgeloom::testing
