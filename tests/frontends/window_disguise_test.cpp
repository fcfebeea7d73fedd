// SPDX-License-Identifier: GPL-3.0-or-later
// The disguise as the desktop sees it: the window program under a real window manager (openbox
// on Xvfb) read with xprop, wmctrl and xdotool, on a Wayland compositor (sway) read with
// swaymsg, and the process as ps and tmux read it, before and while the game is hidden.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <optional>

#include "frontends/x_server.h"

namespace {

using hedgeloom::testing::desktopUserEnvironment;
using hedgeloom::testing::startXvfb;
using hedgeloom::testing::stopProcess;

constexpr int kStartMs = 60000;  // a sanitizer build starts slowly on a busy machine

// Runs `program` with `args` in `env`; its standard output, or none when it failed.
std::optional<QString> run(const QString& program, const QStringList& args,
                           const QProcessEnvironment& env, const QByteArray& input = {}) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  if (!process.waitForStarted()) return std::nullopt;
  if (!input.isEmpty()) process.write(input);
  process.closeWriteChannel();
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return std::nullopt;
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Turns the disguise on in the save of `env` the way a player does, with the command.
bool turnDisguiseOn(const QProcessEnvironment& env) {
  const std::optional<QString> out =
      run(HEDGELOOM_TTY_PROGRAM, {}, env, "stealth disguise on\nquit\n");
  return out && out->contains("proc-monitor");
}

// What /proc says about process `pid`: its name and its command line (arguments joined by
// blanks).
QString processName(qint64 pid) {
  QFile file(QString("/proc/%1/comm").arg(pid));
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}
QString commandLine(qint64 pid) {
  QFile file(QString("/proc/%1/cmdline").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray text = file.readAll();
  while (text.endsWith('\0')) text.chop(1);
  return QString::fromUtf8(text.replace('\0', ' '));
}

class XDisguiseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "wmctrl"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) {
        GTEST_SKIP() << tool << " is needed (scripts/setup installs it)";
      }
    }
    env = hedgeloom::testing::startOpenboxSession(xserver, wm, home.path());
    ASSERT_FALSE(env.isEmpty()) << "Xvfb or openbox did not start";
  }
  void TearDown() override {
    stopProcess(game);
    stopProcess(wm);
    stopProcess(xserver);
  }

  // Starts the window program and waits for its window titled `title`; its id, or empty.
  QString startGame(const QString& title) {
    game.setProcessEnvironment(env);
    game.start(HEDGELOOM_WINDOW_PROGRAM, {});
    if (!game.waitForStarted()) return {};
    QString id;
    (void)QTest::qWaitFor(
        [&] {
          id = run("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"}, env)
                   .value_or("")
                   .section('\n', 0, 0)
                   .trimmed();
          return !id.isEmpty() || game.state() != QProcess::Running;
        },
        kStartMs);
    return id;
  }

  // Everything the desktop can read about the game's windows: the window's and its client
  // leader's properties, every window's name on the display, the window manager's list.
  QString whatTheDesktopSees(const QString& window) {
    QString seen;
    seen += "xprop window: " + run("xprop", {"-id", window}, env).value_or("(failed)") + "\n";
    const QString leader = run("xprop", {"-id", window, "WM_CLIENT_LEADER"}, env)
                               .value_or("")
                               .section(' ', -1)
                               .trimmed();
    seen += "xprop leader: " + run("xprop", {"-id", leader}, env).value_or("(failed)") + "\n";
    seen += "xwininfo: " + run("xwininfo", {"-root", "-tree"}, env).value_or("(failed)") + "\n";
    seen += "wmctrl: " + run("wmctrl", {"-l", "-x"}, env).value_or("(failed)") + "\n";
    seen += "xdotool: " + run("xdotool", {"getwindowname", window}, env).value_or("(failed)");
    return seen;
  }

  QTemporaryDir home;
  QProcessEnvironment env;
  QProcess xserver;
  QProcess wm;
  QProcess game;
};

TEST_F(XDisguiseTest, NothingTheDesktopSeesNamesTheGameBeforeOrWhileHidden) {
  ASSERT_TRUE(turnDisguiseOn(env));
  const QString window = startGame("proc-monitor");
  ASSERT_FALSE(window.isEmpty()) << game.readAllStandardError().toStdString();

  const QString shown = whatTheDesktopSees(window);
  EXPECT_FALSE(shown.contains("hedgeloom", Qt::CaseInsensitive)) << shown.toStdString();
  EXPECT_TRUE(shown.contains("WM_CLASS(STRING) = \"proc-monitor\", \"proc-monitor\""))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains("_OB_APP_TITLE(UTF8_STRING) = \"proc-monitor\""));
  EXPECT_TRUE(shown.contains("_NET_WM_ICON(CARDINAL)")) << "a system monitor's icon";
  EXPECT_TRUE(shown.contains("xdotool: proc-monitor"));
  // ps and top read these.
  EXPECT_EQ(processName(game.processId()), "proc-monitor");
  EXPECT_EQ(commandLine(game.processId()), "proc-monitor");

  ASSERT_TRUE(run("xdotool", {"key", "ctrl+shift+g"}, env));
  QTest::qWait(500);
  const QString hidden = whatTheDesktopSees(window);
  EXPECT_FALSE(hidden.contains("hedgeloom", Qt::CaseInsensitive)) << hidden.toStdString();
  EXPECT_TRUE(hidden.contains("xdotool: proc-monitor"));
}

TEST_F(XDisguiseTest, WithoutTheDisguiseTheWindowIsTheGamesOwn) {
  const QString window = startGame("Hedgeloom");
  ASSERT_FALSE(window.isEmpty()) << game.readAllStandardError().toStdString();
  const QString shown = whatTheDesktopSees(window);
  EXPECT_TRUE(shown.contains("WM_CLASS(STRING) = \"hedgeloom\"")) << shown.toStdString();
  // Hidden, the title alone changes.
  ASSERT_TRUE(run("xdotool", {"key", "ctrl+shift+g"}, env));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return run("xdotool", {"getwindowname", window}, env).value_or("").trimmed() ==
               "proc-monitor";
      },
      10000));
}

// sway refuses to run as root: the compositor and the game run as a user made for the test.
TEST(WaylandDisguiseTest, TheAppIdNamesNoDesktopFileOfTheGame) {
  for (const char* tool : {"sway", "swaymsg", "useradd", "runuser"}) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      GTEST_SKIP() << tool << " is needed (scripts/setup installs sway)";
    }
  }
  if (::geteuid() != 0) GTEST_SKIP() << "making a user for sway needs root";
  QTemporaryDir home;
  QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                         QFile::ExeOther | QFile::ReadOther);
  QProcessEnvironment env = desktopUserEnvironment(home.path(), "en_US.UTF-8");
  ASSERT_FALSE(env.isEmpty());
  ASSERT_TRUE(turnDisguiseOn(env));
  const QString user = QString("hlsway%1").arg(::getpid());
  ASSERT_TRUE(run("useradd", {"-M", "-d", home.path(), user}, env));
  struct Cleanup {
    QString user;
    QProcessEnvironment env;
    ~Cleanup() { run("userdel", {user}, env); }
  } cleanup{user, env};
  ASSERT_TRUE(run("chown", {"-R", user, home.path()}, env));
  QFile config(home.filePath("sway.conf"));
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write("xwayland disable\n");
  config.close();

  env.insert("WLR_BACKENDS", "headless");
  env.insert("WLR_LIBINPUT_NO_DEVICES", "1");
  env.remove("DISPLAY");
  QProcess sway;
  sway.setProcessEnvironment(env);
  sway.start("runuser", {"-u", user, "--", "sway", "-c", config.fileName()});
  ASSERT_TRUE(sway.waitForStarted());
  const QDir runtime(env.value("XDG_RUNTIME_DIR"));
  QString socket;
  QString ipc;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const QString& name : runtime.entryList(QDir::System)) {
          if (name.startsWith("wayland-") && !name.endsWith(".lock")) socket = name;
          if (name.startsWith("sway-ipc")) ipc = runtime.filePath(name);
        }
        return !socket.isEmpty() && !ipc.isEmpty();
      },
      20000))
      << "sway did not start";
  env.insert("WAYLAND_DISPLAY", socket);
  env.insert("SWAYSOCK", ipc);
  env.insert("QT_QPA_PLATFORM", "wayland");
  QProcess game;
  game.setProcessEnvironment(env);
  const QTemporaryDir programCopy;
  game.start("runuser",
             {"-u", user, "--", hedgeloom::testing::windowProgramFor(user, programCopy)});
  ASSERT_TRUE(game.waitForStarted());
  QString tree;
  const bool mapped = QTest::qWaitFor(
      [&] {
        tree = run("runuser", {"-u", user, "--", "swaymsg", "-t", "get_tree"}, env).value_or("");
        return tree.contains("\"app_id\"") || game.state() != QProcess::Running;
      },
      kStartMs);
  stopProcess(game);
  stopProcess(sway);
  ASSERT_TRUE(mapped) << tree.toStdString();
  EXPECT_TRUE(tree.contains("\"app_id\": \"proc-monitor\"")) << tree.toStdString();
  EXPECT_TRUE(tree.contains("\"name\": \"proc-monitor\"")) << tree.toStdString();
  EXPECT_FALSE(tree.contains("hedgeloom", Qt::CaseInsensitive)) << tree.toStdString();
}

}  // namespace
