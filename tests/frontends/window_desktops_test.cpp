// SPDX-License-Identifier: GPL-3.0-or-later
// The built window program under real window managers the tests start themselves: openbox on an
// X server of its own, sway (a tiling Wayland compositor) as a throwaway user. Sizes and their
// hints, the icon, zoom, and a second start while another window has the focus.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "frontends/x_server.h"

namespace {

using hedgeloom::testing::desktopUserEnvironment;
using hedgeloom::testing::startXvfb;
using hedgeloom::testing::stopProcess;

constexpr int kStartMs = 60000;  // a sanitizer build starts slowly on a busy machine
const std::string kAttention =
    ": the desktop kept the focus on another window; the game's window asks for attention\n";

struct Ran {
  int status = -1;
  QString out;
  QString errors;
};

Ran run(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(program, args);
  Ran ran;
  if (!process.waitForFinished(kStartMs)) {
    stopProcess(process);
    return ran;
  }
  ran.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  ran.out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
  ran.errors = QString::fromUtf8(process.readAllStandardError());
  return ran;
}

// The installed icon, where a desktop's data folders hold it (hicolor theme, PNG sizes).
void installIcons(const QString& share) {
  for (const int size : {16, 32, 48}) {
    const QString folder = QString("%1/icons/hicolor/%2x%2/apps").arg(share).arg(size);
    QDir().mkpath(folder);
    QFile::copy(
        QString("%1/data/icons/hicolor/%2x%2/hedgeloom.png").arg(HEDGELOOM_SOURCE_DIR).arg(size),
        folder + "/hedgeloom.png");
  }
}

// ---- X11: openbox ----

class XDesktopTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xprop", "xmessage", GetParam()}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) {
        GTEST_SKIP() << tool << " is needed (scripts/setup installs it)";
      }
    }
    ASSERT_TRUE(home.isValid());
    env = desktopUserEnvironment(home.path(), "en_US.UTF-8");
    env.remove("XDG_ACTIVATION_TOKEN");
    env.remove("DESKTOP_STARTUP_ID");
    env.insert("XDG_DATA_DIRS", home.path() + "/share");
    installIcons(home.path() + "/share");
    const QString display = startXvfb(xserver, env);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    wm.setProcessEnvironment(env);
    wm.start(GetParam(), {});
    ASSERT_TRUE(wm.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rootProperty("_NET_SUPPORTING_WM_CHECK").contains("window id"); }, 30000))
        << wm.state() << " " << wm.readAllStandardOutput().toStdString()
        << wm.readAllStandardError().toStdString();
  }
  void TearDown() override {
    stopProcess(game);
    stopProcess(wm);
    stopProcess(xserver);
  }

  QString tool(const QString& program, const QStringList& args) {
    return run(program, args, env).out;
  }
  QString rootProperty(const QString& name) { return tool("xprop", {"-root", name}); }
  QString property(const QString& id, const QString& name) {
    return tool("xprop", {"-id", id, name});
  }
  // The window manager's active window, as xdotool names windows (decimal).
  QString active() { return tool("xdotool", {"getactivewindow"}); }
  QStringList geometry() {
    QStringList values;
    for (const QString& line :
         tool("xdotool", {"getwindowgeometry", "--shell", window}).split('\n')) {
      for (const char* key : {"X=", "Y=", "WIDTH=", "HEIGHT="}) {
        if (line.startsWith(key)) values << line.mid(static_cast<int>(std::strlen(key)));
      }
    }
    return values;
  }
  QString size() { return geometry().mid(2).join(' '); }

  void startGame() {
    game.setProcessEnvironment(env);
    game.start(HEDGELOOM_WINDOW_PROGRAM, {});
    ASSERT_TRUE(game.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          window = tool("xdotool", {"search", "--onlyvisible", "--name", "^Hedgeloom$"})
                       .section('\n', 0, 0);
          return !window.isEmpty() && !QDir(home.path() + "/runtime")
                                           .entryList({"hedgeloom-*.socket"}, QDir::System)
                                           .isEmpty();
        },
        kStartMs))
        << game.readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return size() == "520 540"; }, 10000))
        << size().toStdString();
  }

  QTemporaryDir home;
  QProcessEnvironment env;
  QProcess xserver;
  QProcess wm;
  QProcess game;
  QString window;
};

TEST_P(XDesktopTest, FixedSizesAndTheInstalledIcon) {
  startGame();
  if (HasFatalFailure()) return;
  // The size hints say what the window is: one size, no other.
  const QString hints = property(window, "WM_NORMAL_HINTS");
  EXPECT_TRUE(hints.contains("minimum size: 520 by 540")) << hints.toStdString();
  EXPECT_TRUE(hints.contains("maximum size: 520 by 540")) << hints.toStdString();
  // The task bar's icon is the installed one.
  const QString icon = property(window, "_NET_WM_ICON");
  EXPECT_TRUE(icon.contains("Icon (32 x 32)")) << icon.left(200).toStdString();

  // Collapsed, the hints follow the new size.
  tool("xdotool", {"windowfocus", "--sync", window});
  tool("xdotool", {"key", "ctrl+shift+e"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return size() == "520 46"; }, 10000)) << size().toStdString();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return property(window, "WM_NORMAL_HINTS").contains("maximum size: 520 by 46"); },
      5000));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, XDesktopTest, ::testing::Values("openbox"));

// ---- sway, a tiling Wayland compositor ----

// A throwaway user: sway refuses to run as root.
struct ThrowawayUser {
  ThrowawayUser() {
    name = QString("hlsway%1").arg(::getpid());
    ok = run("useradd", {"-M", "-d", home.path(), name}, QProcessEnvironment::systemEnvironment())
             .status == 0;
    if (ok) {
      run("chown", {"-R", name, home.path()}, QProcessEnvironment::systemEnvironment());
      QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  }
  ~ThrowawayUser() {
    if (ok) run("userdel", {name}, QProcessEnvironment::systemEnvironment());
  }
  // `program` as this user, in `env`.
  void start(QProcess& process, const QString& program, const QStringList& args,
             const QStringList& env) const {
    process.start("runuser",
                  QStringList{"-u", name, "--", "env", "-i"} + env + QStringList{program} + args);
  }

  QTemporaryDir home;
  QString name;
  bool ok = false;
};

class SwayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"sway", "swaymsg", "wtype", "runuser", "useradd"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) {
        GTEST_SKIP() << tool << " is needed (scripts/setup installs it)";
      }
    }
    if (::geteuid() != 0) GTEST_SKIP() << "a throwaway user for sway needs root";
    ASSERT_TRUE(user.ok);
    const QString h = user.home.path();
    runtime = h + "/runtime";
    QFile config(h + "/sway-config");
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("xwayland disable\n");
    config.close();
    // The folders the user's programs need, made by that user.
    QProcess prepare;
    user.start(prepare, "mkdir", {"-m", "700", "-p", runtime, h + "/data", h + "/other"}, {});
    ASSERT_TRUE(prepare.waitForFinished(20000));
    base = {"PATH=/usr/bin:/bin", "HOME=" + h, "XDG_RUNTIME_DIR=" + runtime, "LANG=C.UTF-8"};
    user.start(sway, "sway", {"-c", h + "/sway-config"},
               base + QStringList{"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1"});
    ASSERT_TRUE(sway.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const QStringList ipc = QDir(runtime).entryList({"sway-ipc.*"}, QDir::System);
          if (!ipc.isEmpty()) swaysock = runtime + "/" + ipc.front();
          return !swaysock.isEmpty() && QFileInfo::exists(runtime + "/wayland-1");
        },
        30000))
        << sway.readAllStandardError().toStdString();
    client =
        base + QStringList{"WAYLAND_DISPLAY=wayland-1", "QT_QPA_PLATFORM=wayland",
                           "SWAYSOCK=" + swaysock,
                           QString("LSAN_OPTIONS=suppressions=") + HEDGELOOM_LSAN_SUPPRESSIONS};
  }
  void TearDown() override {
    stopProcess(other);
    stopProcess(game);
    stopProcess(sway);
  }

  QString as(const QString& program, const QStringList& args, const QStringList& extra = {}) {
    QProcess process;
    user.start(process, program, args, client + extra);
    process.waitForFinished(kStartMs);
    return QString::fromUtf8(process.readAllStandardOutput());
  }
  // The game's toplevels in sway's tree, by process id.
  std::vector<QJsonObject> toplevels() {
    std::vector<QJsonObject> found;
    std::vector<QJsonObject> todo{
        QJsonDocument::fromJson(as("swaymsg", {"-r", "-t", "get_tree"}).toUtf8()).object()};
    while (!todo.empty()) {
      const QJsonObject node = todo.back();
      todo.pop_back();
      if (node.value("app_id").toString() == "io.hedgeloom.Hedgeloom") found.push_back(node);
      for (const char* key : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(key).toArray()) todo.push_back(child.toObject());
      }
    }
    return found;
  }
  // "type width height" of the game's toplevel of process `pid`.
  QString shape(qint64 pid) {
    for (const QJsonObject& node : toplevels()) {
      if (node.value("pid").toInteger() != pid) continue;
      const QJsonObject rect = node.value("rect").toObject();
      return QString("%1 %2 %3")
          .arg(node.value("type").toString())
          .arg(rect.value("width").toInt())
          .arg(rect.value("height").toInt());
    }
    return {};
  }
  // The process of the first toplevel shown.
  qint64 firstPid() {
    const std::vector<QJsonObject> found = toplevels();
    return found.empty() ? 0 : found.front().value("pid").toInteger();
  }
  void type(const QString& text) {
    as("wtype", {text});
    as("wtype", {"-k", "Return"});
  }

  ThrowawayUser user;
  QString runtime;
  QString swaysock;
  QStringList base;
  QStringList client;
  QProcess sway;
  QProcess game;
  QProcess other;
};

TEST_F(SwayTest, FloatsAtItsOwnSizeAndAnswersASecondStart) {
  user.start(game, HEDGELOOM_WINDOW_PROGRAM, {},
             client + QStringList{"XDG_DATA_HOME=" + user.home.path() + "/data"});
  ASSERT_TRUE(game.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstPid() != 0; }, kStartMs))
      << game.readAllStandardError().toStdString();
  const qint64 pid = firstPid();
  // Floating at the window's own size, without a rule of the player's, and without sway's frame.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shape(pid) == "floating_con 520 540"; }, 10000))
      << shape(pid).toStdString();

  // Another window takes the focus; a second start answers, and where sway keeps the focus
  // where it is (no activation token from a launcher), it says so in one line.
  user.start(other, HEDGELOOM_WINDOW_PROGRAM, {},
             client + QStringList{"XDG_DATA_HOME=" + user.home.path() + "/other"});
  ASSERT_TRUE(other.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return toplevels().size() == 2; }, kStartMs));
  QProcess second;
  user.start(second, HEDGELOOM_WINDOW_PROGRAM, {},
             client + QStringList{"XDG_DATA_HOME=" + user.home.path() + "/data"});
  ASSERT_TRUE(second.waitForFinished(kStartMs));
  EXPECT_EQ(second.exitCode(), 0);
  const std::string said = second.readAllStandardError().toStdString();
  EXPECT_TRUE(said.empty() || said.ends_with(kAttention)) << said;
}

}  // namespace
