// SPDX-License-Identifier: GPL-3.0-or-later
// The built window program under real window managers the tests start themselves: openbox,
// mutter, xfwm4 and kwin_x11 on an X server of their own (each skipped where it is not
// installed), sway (a tiling Wayland compositor) as a throwaway user.
// Sizes and their hints, the icon, a drag by the title bar, and a second start while another
// window has the focus.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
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

// ---- X11: openbox, mutter, xfwm4 and kwin_x11 ----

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
    // The icon where an install puts it, before the system's folders (mutter's settings schemas).
    env.insert("XDG_DATA_DIRS", home.path() + "/share:/usr/local/share:/usr/share");
    installIcons(home.path() + "/share");
    const QString display = startXvfb(xserver, env);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    wm.setProcessEnvironment(env);
    if (QString(GetParam()) == "mutter") {
      wm.start("mutter", {"--replace", "--x11", "--sm-disable"});
    } else {
      wm.start(GetParam(), {});
    }
    ASSERT_TRUE(wm.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rootProperty("_NET_SUPPORTING_WM_CHECK").contains("window id"); }, 30000))
        << wm.state() << " " << wm.readAllStandardOutput().toStdString()
        << wm.readAllStandardError().toStdString();
  }
  void TearDown() override {
    stopProcess(other);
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
  // X, Y, WIDTH and HEIGHT of `id` (the game's window by default).
  QStringList geometry(const QString& id = {}) {
    QStringList values;
    for (const QString& line :
         tool("xdotool", {"getwindowgeometry", "--shell", id.isEmpty() ? window : id})
             .split('\n')) {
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

  // Another program's window, clicked by the player so that it has the focus. It covers the
  // screen, and the game with it (mutter marks only a window out of sight as asking for
  // attention).
  void focusAnotherWindow() {
    if (other.state() == QProcess::NotRunning) {
      other.setProcessEnvironment(env);
      other.start("xmessage", {"-geometry", "1024x768+0+0", "another program"});
      ASSERT_TRUE(other.waitForStarted());
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          otherWindow = tool("xdotool", {"search", "--onlyvisible", "--class", "Xmessage"})
                            .section('\n', 0, 0);
          return !otherWindow.isEmpty();
        },
        20000));
    QTest::qWait(300);
    // A corner of it the game's window does not cover (xfwm4 maps a new window under the focused
    // one).
    const QStringList game = geometry(window);
    const QStringList others = geometry(otherWindow);
    ASSERT_EQ(game.size(), 4);
    ASSERT_EQ(others.size(), 4);
    const QRect covered(game[0].toInt(), game[1].toInt(), game[2].toInt(), game[3].toInt());
    const QRect shown(others[0].toInt(), others[1].toInt(), others[2].toInt(), others[3].toInt());
    const QRect inner = shown.adjusted(20, 20, -20, -20);
    QPoint spot = inner.topLeft();
    for (const QPoint corner :
         {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
      if (!covered.contains(corner)) spot = corner;
    }
    spot -= shown.topLeft();
    tool("xdotool", {"mousemove", "--window", otherWindow, QString::number(spot.x()),
                     QString::number(spot.y()), "click", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return active() == otherWindow; }, 10000))
        << active().toStdString() << " is active, not " << otherWindow.toStdString();
  }

  // A second `hedgeloom` on the same save, run to its end.
  Ran secondStart(const QString& startupId = {}) {
    QProcessEnvironment second = env;
    if (!startupId.isEmpty()) second.insert("DESKTOP_STARTUP_ID", startupId);
    return run(HEDGELOOM_WINDOW_PROGRAM, {}, second);
  }

  QTemporaryDir home;
  QProcessEnvironment env;
  QProcess xserver;
  QProcess wm;
  QProcess game;
  QProcess other;
  QString window;
  QString otherWindow;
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

  // Dragged by the title bar 90 px right and 60 px down: the window moves exactly as far, so the
  // spot grabbed stays under the pointer.
  QTest::qWait(1000);  // the sanitizer build settles after its first frame
  const QStringList before = geometry();
  ASSERT_EQ(before.size(), 4);
  tool("xdotool", {"mousemove", "--window", window, "250", "20", "mousedown", "1"});
  QTest::qWait(200);
  for (int step = 0; step < 6; ++step) {
    tool("xdotool", {"mousemove_relative", "--", "15", "10"});
    QTest::qWait(60);
  }
  QTest::qWait(200);
  tool("xdotool", {"mouseup", "1"});
  const auto moved = [&] {
    const QStringList after = geometry();
    return after.size() == 4 ? QString("%1 %2")
                                   .arg(after[0].toInt() - before[0].toInt())
                                   .arg(after[1].toInt() - before[1].toInt())
                             : QString();
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return moved() == "90 60"; }, 5000)) << moved().toStdString();

  // Zoomed and collapsed, the hints follow the new size.
  tool("xdotool", {"windowfocus", "--sync", window});
  tool("xdotool", {"type", "--delay", "20", "zoom 125"});
  tool("xdotool", {"key", "Return"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return size() == "650 675"; }, 10000)) << size().toStdString();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return property(window, "WM_NORMAL_HINTS").contains("maximum size: 650 by 675"); },
      5000));
  tool("xdotool", {"key", "ctrl+shift+e"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return size() == "650 58"; }, 10000)) << size().toStdString();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return property(window, "WM_NORMAL_HINTS").contains("maximum size: 650 by 58"); },
      5000));
}

TEST_P(XDesktopTest, ASecondStartTakesTheFocusFromAnotherWindow) {
  startGame();
  if (HasFatalFailure()) return;
  focusAnotherWindow();
  if (HasFatalFailure()) return;
  // Typed in a terminal, without a startup id: the window comes forward with the keyboard.
  const Ran typed = secondStart();
  EXPECT_EQ(typed.status, 0);
  EXPECT_EQ(typed.errors.toStdString(), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return active() == window; }, 10000))
      << active().toStdString() << " is active, not " << window.toStdString();

  // From a launcher, with its startup id: the same, and the window carries the id.
  focusAnotherWindow();
  if (HasFatalFailure()) return;
  const Ran launched = secondStart("launcher-2_TIME0");
  EXPECT_EQ(launched.status, 0);
  EXPECT_EQ(launched.errors.toStdString(), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return active() == window; }, 10000))
      << active().toStdString() << " is active, not " << window.toStdString();
  EXPECT_TRUE(property(window, "_NET_STARTUP_ID").contains("launcher-2_TIME0"));
}

// mutter and KWin weigh the request's time against the player's last input: a launch older than the
// click on another window is refused, the window asks for attention, and the second start says
// so in one line.
TEST_P(XDesktopTest, ALaunchOlderThanTheLastClickAsksForAttention) {
  if (QString(GetParam()) != "mutter" && QString(GetParam()) != "kwin_x11") {
    GTEST_SKIP() << "openbox and xfwm4 raise a window that asks, whatever its time";
  }
  startGame();
  if (HasFatalFailure()) return;
  focusAnotherWindow();
  if (HasFatalFailure()) return;
  const Ran launched = secondStart("launcher-3_TIME1");
  EXPECT_EQ(launched.status, 0);
  EXPECT_TRUE(launched.errors.toStdString().ends_with(kAttention)) << launched.errors.toStdString();
  EXPECT_EQ(launched.errors.count('\n'), 1);
  EXPECT_EQ(active(), otherWindow);
  EXPECT_TRUE(property(window, "_NET_WM_STATE").contains("_NET_WM_STATE_DEMANDS_ATTENTION"))
      << property(window, "_NET_WM_STATE").toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, XDesktopTest,
                         ::testing::Values("openbox", "mutter", "xfwm4", "kwin_x11"));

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
    program = hedgeloom::testing::windowProgramFor(user.name, programCopy);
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
  // The process whose toplevel has the focus (0: none of the game's).
  qint64 focusedPid() {
    for (const QJsonObject& node : toplevels()) {
      if (node.value("focused").toBool()) return node.value("pid").toInteger();
    }
    return 0;
  }
  bool urgent(qint64 pid) {
    for (const QJsonObject& node : toplevels()) {
      if (node.value("pid").toInteger() == pid) return node.value("urgent").toBool();
    }
    return false;
  }
#ifdef HEDGELOOM_ACTIVATION_TOKEN_PROGRAM
  // A token from the compositor, as a launcher asks for one.
  QString token() {
    return as(HEDGELOOM_ACTIVATION_TOKEN_PROGRAM, {}).trimmed();
  }
#endif
  // A second start on the first game's save, run to its end: what it said (after the program's
  // name). Its exit status is 0.
  std::string secondStart(const QString& token = {}) {
    QProcess second;
    QStringList env = client + QStringList{"XDG_DATA_HOME=" + user.home.path() + "/data"};
    if (!token.isEmpty()) env << "XDG_ACTIVATION_TOKEN=" + token;
    user.start(second, program, {}, env);
    EXPECT_TRUE(second.waitForFinished(kStartMs));
    EXPECT_EQ(second.exitCode(), 0);
    const std::string said = second.readAllStandardError().toStdString();
    const std::string name = program.toStdString();
    return said.starts_with(name) ? said.substr(name.size()) : said;
  }
  // The process of the first toplevel shown.
  qint64 firstPid() {
    const std::vector<QJsonObject> found = toplevels();
    return found.empty() ? 0 : found.front().value("pid").toInteger();
  }
  // Typed as a player types, on a keyboard of its own that wtype adds to sway's seat; the window
  // is given a moment to take the new keyboard before the first key.
  void type(const QString& text) {
    as("wtype", {"-s", "600", "-d", "20", text, "-k", "Return"});
  }
  void collapseKey() {
    as("wtype", {"-s", "600", "-M", "ctrl", "-M", "shift", "-k", "e", "-m", "shift", "-m", "ctrl"});
  }

  ThrowawayUser user;
  // The window program as the user can start it.
  QTemporaryDir programCopy;
  QString program;
  QString runtime;
  QString swaysock;
  QStringList base;
  QStringList client;
  QProcess sway;
  QProcess game;
  QProcess other;
};

TEST_F(SwayTest, FloatsAtItsOwnSizeThroughZoomCollapseAndComesForwardWithAToken) {
  user.start(game, program, {},
             client + QStringList{"XDG_DATA_HOME=" + user.home.path() + "/data"});
  ASSERT_TRUE(game.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return firstPid() != 0; }, kStartMs))
      << game.readAllStandardError().toStdString();
  const qint64 pid = firstPid();
  // Floating at the window's own size, without a rule of the player's, and without sway's frame.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shape(pid) == "floating_con 520 540"; }, 10000))
      << shape(pid).toStdString();

  // The sizes follow zoom and collapse.
  QTest::qWait(1500);  // the sanitizer build settles after its first frame
  type("zoom 125");
  EXPECT_TRUE(QTest::qWaitFor([&] { return shape(pid) == "floating_con 650 675"; }, 10000))
      << shape(pid).toStdString();
  // Sway's headless output is 1280×720: at 150 % the window would not fit, and stays as it is.
  type("zoom 150");
  QTest::qWait(1000);
  EXPECT_EQ(shape(pid).toStdString(), "floating_con 650 675");
  collapseKey();
  EXPECT_TRUE(QTest::qWaitFor([&] { return shape(pid) == "floating_con 650 58"; }, 10000))
      << shape(pid).toStdString();

  // Another window takes the focus. A second start without a token from a launcher (typed in a
  // terminal): the window asks sway for a token itself, and sway's default rule for activation
  // (focus_on_window_activation urgent) marks it; the focus stays, and the second start says so
  // in one line.
  user.start(other, program, {},
             client + QStringList{"XDG_DATA_HOME=" + user.home.path() + "/other"});
  ASSERT_TRUE(other.waitForStarted());
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return toplevels().size() == 2 && focusedPid() != pid; }, kStartMs));
  const qint64 otherPid = focusedPid();
  EXPECT_EQ(secondStart(), kAttention);
  EXPECT_TRUE(QTest::qWaitFor([&] { return urgent(pid); }, 5000));
  EXPECT_EQ(focusedPid(), otherPid);
  // Started again, the window is expanded.
  EXPECT_TRUE(QTest::qWaitFor([&] { return shape(pid) == "floating_con 650 675"; }, 10000))
      << shape(pid).toStdString();

#ifdef HEDGELOOM_ACTIVATION_TOKEN_PROGRAM
  // From a launcher, with a token the compositor made. Sway's own rule for such a request
  // (focus_on_window_activation) is "urgent" by default: the window is marked, the focus stays,
  // and the second start says so.
  EXPECT_EQ(secondStart(token()), kAttention);
  EXPECT_TRUE(QTest::qWaitFor([&] { return urgent(pid); }, 5000));
  EXPECT_NE(focusedPid(), pid);
  // Where the player lets activation focus, the window takes the focus, without a word.
  as("swaymsg", {"focus_on_window_activation", "focus"});
  EXPECT_EQ(secondStart(token()), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return focusedPid() == pid; }, 5000));
#endif
  // There a start typed in a terminal takes the focus too.
  as("swaymsg", {"focus_on_window_activation", "focus"});
  as("swaymsg", {QString("[pid=%1] focus").arg(otherPid)});
  ASSERT_TRUE(QTest::qWaitFor([&] { return focusedPid() == otherPid; }, 5000));
  EXPECT_EQ(secondStart(), "");
  EXPECT_TRUE(QTest::qWaitFor([&] { return focusedPid() == pid; }, 5000));
}

}  // namespace
