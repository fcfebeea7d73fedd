// SPDX-License-Identifier: GPL-3.0-or-later
// The built window program on real display servers: an X server (Xvfb, driven with xdotool as a
// player's mouse and keyboard) and a Wayland compositor without a screen (weston's headless
// backend). A second start brings the running window forward instead of opening another.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>
#include <sys/types.h>
#include <csignal>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontends/x_server.h"

namespace {

using hedgeloom::testing::startXvfb;
using hedgeloom::testing::stopProcess;

constexpr int kStartMs = 60000;  // a sanitizer build starts slowly on a busy machine

using hedgeloom::testing::toolOutput;

// A private home, data folder and runtime folder (0700, as the session makes it).
struct Session {
  Session() {
    EXPECT_TRUE(home.isValid());
    runtime = home.path() + "/runtime";
    EXPECT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CACHE_HOME", home.path() + "/cache");
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("LANG", "en_US.UTF-8");
    env.remove("LC_ALL");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("XDG_ACTIVATION_TOKEN");
    env.remove("DESKTOP_STARTUP_ID");
    // A sanitizer build reports leaks of the system libraries the window loads as a failure.
    env.insert("LSAN_OPTIONS", QString("suppressions=") + HEDGELOOM_LSAN_SUPPRESSIONS);
  }

  QString saveFile() const { return home.path() + "/data/hedgeloom/hedgeloom-state-v11.json"; }
  QString save() const {
    QFile file(saveFile());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // Whether the running window listens for a second start.
  bool listening() const {
    return !QDir(runtime).entryList({"hedgeloom-*.socket"}, QDir::System).isEmpty();
  }
  // A second `hedgeloom`, run to its end; its exit status. It says nothing, or the one line
  // `saying` (after the program's name).
  int secondStart(const QProcessEnvironment& extra, const std::string& saying = "") const {
    QProcessEnvironment second = env;
    for (const QString& key : extra.keys()) second.insert(key, extra.value(key));
    QProcess process;
    process.setProcessEnvironment(second);
    process.start(HEDGELOOM_WINDOW_PROGRAM, {});
    EXPECT_TRUE(process.waitForFinished(kStartMs));
    const std::string said = process.readAllStandardError().toStdString();
    if (saying.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_EQ(said, std::string(HEDGELOOM_WINDOW_PROGRAM) + ": " + saying + "\n");
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  QTemporaryDir home;
  QString runtime;
  QProcessEnvironment env;
};

class XWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty()) {
      GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/setup installs them)";
    }
    const QString display = startXvfb(xserver, session.env);
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";
    session.env.insert("DISPLAY", display);
    session.env.insert("QT_QPA_PLATFORM", "xcb");
  }
  void TearDown() override {
    stopProcess(game);
    stopProcess(xserver);
  }

  std::optional<QString> xdotool(const QStringList& args) {
    return toolOutput("xdotool", args, session.env);
  }
  // The window's geometry as "x y width height".
  QString geometry() {
    const std::optional<QString> out = xdotool({"getwindowgeometry", "--shell", window});
    if (!out) return {};
    QString x, y, w, h;
    for (const QString& line : out->split('\n')) {
      if (line.startsWith("X=")) x = line.mid(2);
      if (line.startsWith("Y=")) y = line.mid(2);
      if (line.startsWith("WIDTH=")) w = line.mid(6);
      if (line.startsWith("HEIGHT=")) h = line.mid(7);
    }
    return x + " " + y + " " + w + " " + h;
  }
  QString size() { return geometry().section(' ', 2, 3); }

  // Starts the window on a new game and waits until it is shown expanded and answers on its socket.
  void startGame() {
    game.setProcessEnvironment(session.env);
    game.start(HEDGELOOM_WINDOW_PROGRAM, {});
    ASSERT_TRUE(game.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const std::optional<QString> found =
              xdotool({"search", "--onlyvisible", "--name", "^Hedgeloom$"});
          if (found && !found->isEmpty()) window = found->section('\n', 0, 0);
          return !window.isEmpty() && session.listening();
        },
        kStartMs))
        << game.readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return size() == "520 540"; }, 10000))
        << size().toStdString();
  }

  Session session;
  QProcess xserver;
  QProcess game;
  QString window;
};

TEST_F(XWindowTest, ASecondStartBringsTheWindowForwardAndCtrlQSaves) {
  startGame();
  if (HasFatalFailure()) return;

  // The player types a command into the window.
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
  ASSERT_TRUE(xdotool({"type", "--delay", "20", "lang pl"}));
  ASSERT_TRUE(xdotool({"key", "Return"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return session.save().contains("\"locale\": \"pl\""); }, 20000))
      << session.save().toStdString();

  // Collapses it with the green dot, then starts the game again.
  ASSERT_TRUE(xdotool({"mousemove", "--window", window, "45", "20", "click", "1"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return size() == "520 46"; }, 10000)) << size().toStdString();
  QProcessEnvironment launcher;
  launcher.insert("DESKTOP_STARTUP_ID", "menu-1_TIME0");
  EXPECT_EQ(session.secondStart(launcher), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return size() == "520 540"; }, 10000)) << size().toStdString();
  EXPECT_EQ(game.state(), QProcess::Running);

  // Dragging the title bar moves the window (here the window follows the pointer itself: the
  // bare X server has no window manager to move it).
  const QString before = geometry();
  ASSERT_TRUE(xdotool({"mousemove", "--window", window, "250", "20", "mousedown", "1"}));
  for (int step = 0; step < 4; ++step) {
    ASSERT_TRUE(xdotool({"mousemove_relative", "--", "15", "10"}));
    QThread::msleep(50);
  }
  ASSERT_TRUE(xdotool({"mouseup", "1"}));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return geometry().section(' ', 0, 1) != before.section(' ', 0, 1); }, 5000))
      << before.toStdString() << " → " << geometry().toStdString();

  // Ctrl+Q ends the game normally.
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
  ASSERT_TRUE(xdotool({"key", "ctrl+q"}));
  ASSERT_TRUE(game.waitForFinished(20000));
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
  EXPECT_TRUE(session.save().contains("\"game-state\"")) << session.save().toStdString();
  EXPECT_FALSE(session.listening()) << "the socket is removed at the end";
}

TEST_F(XWindowTest, CtrlShiftEExpandsAndCollapsesWithTheCommandFieldFocused) {
  startGame();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
  // With text in the command field: the key is the window's, not the field's.
  ASSERT_TRUE(xdotool({"type", "--delay", "20", "stats"}));
  ASSERT_TRUE(xdotool({"key", "ctrl+shift+e"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return size() == "520 46"; }, 10000)) << size().toStdString();
  ASSERT_TRUE(xdotool({"key", "ctrl+shift+e"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return size() == "520 540"; }, 10000)) << size().toStdString();
  // Expanded again, the keys go to the command field, which kept the half-typed line ("stats"
  // becomes the ignored second argument of lang).
  ASSERT_TRUE(xdotool({"key", "Home"}));
  ASSERT_TRUE(xdotool({"type", "--delay", "20", "lang pl "}));
  ASSERT_TRUE(xdotool({"key", "Return"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return session.save().contains("\"locale\": \"pl\""); }, 20000))
      << session.save().toStdString();
}

TEST_F(XWindowTest, TheHideKeyWorksFromAnyWindowAndSaysWhenAnotherProgramHasIt) {
  const auto startOne = [&](QProcess& process, const Session& where) {
    process.setProcessEnvironment(where.env);
    process.start(HEDGELOOM_WINDOW_PROGRAM, {});
    EXPECT_TRUE(process.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return where.listening(); }, kStartMs))
        << process.readAllStandardError().toStdString();
  };
  const auto name = [&](const QString& id) { return xdotool({"getwindowname", id}).value_or(""); };
  const auto gameWindows = [&] {
    return xdotool({"search", "--onlyvisible", "--name", "^(Hedgeloom|proc-monitor)$"})
        .value_or("")
        .split('\n', Qt::SkipEmptyParts);
  };

  startOne(game, session);
  ASSERT_TRUE(QTest::qWaitFor([&] { return gameWindows().size() == 1; }, kStartMs));
  window = gameWindows().front();

  // With the window focused.
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
  ASSERT_TRUE(xdotool({"key", "ctrl+shift+g"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return name(window) == "proc-monitor"; }, 5000));
  ASSERT_TRUE(xdotool({"key", "ctrl+shift+g"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return name(window) == "Hedgeloom"; }, 5000));

  // Another program (here a second game on a save of its own) has the focus: the key still
  // reaches the first, which holds it; the second says once that it could not have it.
  Session other;
  other.env.insert("DISPLAY", session.env.value("DISPLAY"));
  other.env.insert("QT_QPA_PLATFORM", "xcb");
  QProcess second;
  startOne(second, other);
  ASSERT_TRUE(QTest::qWaitFor([&] { return gameWindows().size() == 2; }, kStartMs));
  QString otherWindow;
  for (const QString& id : gameWindows()) {
    if (id != window) otherWindow = id;
  }
  QByteArray said;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        second.waitForReadyRead(100);
        said += second.readAllStandardError();
        return said.contains("another program holds Ctrl+Shift+G");
      },
      10000))
      << said.toStdString();
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", otherWindow}));
  ASSERT_TRUE(xdotool({"key", "ctrl+shift+g"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return name(window) == "proc-monitor"; }, 5000));
  EXPECT_EQ(name(otherWindow), "Hedgeloom");
  ASSERT_TRUE(xdotool({"key", "ctrl+shift+g"}));
  EXPECT_TRUE(QTest::qWaitFor([&] { return name(window) == "Hedgeloom"; }, 5000));

  // Quitting gives the key back: a game started afterwards takes it without a word.
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
  ASSERT_TRUE(xdotool({"key", "ctrl+q"}));
  ASSERT_TRUE(game.waitForFinished(20000));
  Session third;
  third.env.insert("DISPLAY", session.env.value("DISPLAY"));
  third.env.insert("QT_QPA_PLATFORM", "xcb");
  QProcess later;
  startOne(later, third);
  QTest::qWait(500);
  EXPECT_FALSE(later.readAllStandardError().contains("Ctrl+Shift+G"));
  stopProcess(later);
  stopProcess(second);
}

// Whether some process holds the lock beside `saveFile` (read from /proc/locks, which, unlike
// trying the lock, cannot get in the way of the game taking it).
bool saveLockHeld(const QString& saveFile) {
  struct stat lock {};
  if (::stat(QFile::encodeName(saveFile + ".lock").constData(), &lock) != 0) return false;
  QFile locks("/proc/locks");
  if (!locks.open(QIODevice::ReadOnly)) return false;
  const QString inode = ":" + QString::number(lock.st_ino);
  for (const QString& line : QString::fromUtf8(locks.readAll()).split('\n')) {
    const QStringList fields = line.simplified().split(' ');
    if (fields.size() > 5 && fields[1] == "FLOCK" && fields[5].endsWith(inode)) return true;
  }
  return false;
}

TEST_F(XWindowTest, ASecondStartWhileTheFirstIsStillStartingBringsItForward) {
  // A launcher clicked twice: the second start comes while the first has the save but no window.
  game.setProcessEnvironment(session.env);
  game.start(HEDGELOOM_WINDOW_PROGRAM, {});
  ASSERT_TRUE(game.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return saveLockHeld(session.saveFile()); }, kStartMs));
  EXPECT_EQ(session.secondStart({}), 0);
  EXPECT_TRUE(session.listening());
  EXPECT_EQ(game.state(), QProcess::Running) << game.readAllStandardError().toStdString();
  const std::optional<QString> windows =
      xdotool({"search", "--onlyvisible", "--name", "^Hedgeloom$"});
  ASSERT_TRUE(windows.has_value());
  EXPECT_EQ(windows->split('\n', Qt::SkipEmptyParts).size(), 1) << windows->toStdString();
}

// Started from the desktop's menu while the terminal version plays: standard error goes nowhere
// a player looks, so the reason comes in a small dialog too, in the saved language; closing it
// ends the start.
TEST_F(XWindowTest, AStartWhileTheTerminalVersionRunsShowsWhyInADialog) {
  ASSERT_TRUE(QDir().mkpath(session.home.path() + "/data/hedgeloom"));
  QFile saved(session.saveFile());
  ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
  saved.write(R"({"meta": {"locale": "pl"}})");
  saved.close();
  QProcess terminal;
  terminal.setProcessEnvironment(session.env);
  terminal.start(HEDGELOOM_TTY_PROGRAM, {});
  ASSERT_TRUE(terminal.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] { return saveLockHeld(session.saveFile()); }, kStartMs));

  game.setProcessEnvironment(session.env);
  QElapsedTimer sinceStart;
  sinceStart.start();
  game.start(HEDGELOOM_WINDOW_PROGRAM, {});
  ASSERT_TRUE(game.waitForStarted());
  std::string errors;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        errors += game.readAllStandardError().toStdString();
        const std::optional<QString> found =
            xdotool({"search", "--onlyvisible", "--name", "^Hedgeloom$"});
        if (found && !found->isEmpty()) window = found->section('\n', 0, 0);
        return !window.isEmpty();
      },
      kStartMs))
      << errors;
  // At once: the lock says the terminal version holds the game, so there is no window to wait
  // for (a window that is still starting is given five seconds).
  EXPECT_LT(sinceStart.elapsed(), 4500);
  // A dialog, not the game: small, and waiting for the player.
  const QStringList box = size().split(' ');
  ASSERT_EQ(box.size(), 2) << size().toStdString();
  EXPECT_LT(box[0].toInt(), 520);
  EXPECT_LT(box[1].toInt(), 300);
  EXPECT_EQ(game.state(), QProcess::Running);
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
  ASSERT_TRUE(xdotool({"key", "Return"}));
  ASSERT_TRUE(game.waitForFinished(20000));
  EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(game.exitCode(), 1);
  errors += game.readAllStandardError().toStdString();
  EXPECT_NE(errors.find(": gra jest już uruchomiona w innym oknie lub terminalu\n"),
            std::string::npos)
      << errors;
  EXPECT_EQ(terminal.state(), QProcess::Running) << "the game in the terminal goes on";
  terminal.write("quit\n");
  terminal.closeWriteChannel();
  EXPECT_TRUE(terminal.waitForFinished(20000));
}

// A regression: with saving failing, Ctrl+Q closed the window at once and the last changes were
// lost without a word. Now the player is asked: keep playing (the default) or quit and lose them.
TEST_F(XWindowTest, QuittingWhileSavesFailAsksBeforeLosingChanges) {
  startGame();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
  // A folder where the save file was: no write can land from here on.
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(session.saveFile()); }, 20000));
  ASSERT_TRUE(QFile::remove(session.saveFile()));
  ASSERT_TRUE(QDir().mkdir(session.saveFile()));
  ASSERT_TRUE(xdotool({"type", "--delay", "20", "buy grass"}));
  ASSERT_TRUE(xdotool({"key", "Return"}));
  QTest::qWait(1500);  // the write fails, the tick tells the player

  // The dialog: another window named like the game's, small.
  const auto findDialog = [&]() -> QString {
    QString dialog;
    [[maybe_unused]] const bool shown = QTest::qWaitFor(
        [&] {
          const std::optional<QString> found =
              xdotool({"search", "--onlyvisible", "--name", "^Hedgeloom$"});
          if (!found) return false;
          for (const QString& id : found->split('\n', Qt::SkipEmptyParts)) {
            if (id != window) dialog = id;
          }
          return !dialog.isEmpty();
        },
        20000);
    return dialog;
  };
  ASSERT_TRUE(xdotool({"key", "ctrl+q"}));
  QString dialog = findDialog();
  ASSERT_FALSE(dialog.isEmpty()) << game.readAllStandardError().toStdString();
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", dialog}));
  ASSERT_TRUE(xdotool({"key", "Return"}));  // "Keep playing"
  QTest::qWait(1000);
  EXPECT_EQ(game.state(), QProcess::Running) << "keep playing";

  ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
  ASSERT_TRUE(xdotool({"key", "ctrl+q"}));
  dialog = findDialog();
  ASSERT_FALSE(dialog.isEmpty());
  ASSERT_TRUE(xdotool({"windowfocus", "--sync", dialog}));
  ASSERT_TRUE(xdotool({"key", "Tab", "space"}));  // "Quit and lose the last changes"
  ASSERT_TRUE(game.waitForFinished(20000));
  EXPECT_EQ(game.exitCode(), 1);
  const std::string errors = game.readAllStandardError().toStdString();
  EXPECT_NE(errors.find(": the last changes could not be saved to " +
                        session.saveFile().toStdString() + " and are lost\n"),
            std::string::npos)
      << errors;
}

TEST_F(XWindowTest, ATerminateSignalEndsTheGameAsTheCloseButtonDoes) {
  // Logging out, `kill` and Ctrl-C in the terminal that started it.
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(signal);
    QProcess running;
    running.setProcessEnvironment(session.env);
    running.start(HEDGELOOM_WINDOW_PROGRAM, {});
    ASSERT_TRUE(running.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return session.listening(); }, kStartMs))
        << running.readAllStandardError().toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(running.processId()), signal), 0);
    ASSERT_TRUE(running.waitForFinished(20000));
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0) << running.readAllStandardError().toStdString();
    EXPECT_TRUE(session.save().contains("\"game-state\"")) << session.save().toStdString();
    EXPECT_FALSE(session.listening()) << "the socket is removed at the end";
  }
}

// A display that is not there, or does not answer: one line on standard error that names the
// display and the terminal version, exit status 1, and no abort with the toolkit's page.
TEST(WindowWithoutDisplayTest, OneLineOnStandardErrorAndStatusOne) {
  struct Case {
    const char* label;
    std::vector<std::pair<QString, QString>> env;
    const char* names;
  };
  const std::vector<Case> cases = {
      {"none at all", {}, "DISPLAY is not set"},
      {"an X display nobody serves", {{"DISPLAY", ":97"}}, "DISPLAY=:97"},
      {"an X display on a host that does not answer",
       {{"DISPLAY", "127.0.0.1:97"}},
       "DISPLAY=127.0.0.1:97"},
      {"a Wayland display nobody serves",
       {{"WAYLAND_DISPLAY", "nobody-here"}, {"QT_QPA_PLATFORM", "wayland"}},
       "WAYLAND_DISPLAY=nobody-here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Session session;
    session.env.remove("QT_QPA_PLATFORM");
    for (const auto& [name, value] : c.env) session.env.insert(name, value);
    QProcess game;
    game.setProcessEnvironment(session.env);
    game.start(HEDGELOOM_WINDOW_PROGRAM, {});
    ASSERT_TRUE(game.waitForFinished(kStartMs));
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 1);
    EXPECT_EQ(game.readAllStandardOutput().toStdString(), "");
    const QString said = QString::fromUtf8(game.readAllStandardError());
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
    EXPECT_TRUE(said.endsWith("play in the terminal with hedgeloom-tty\n")) << said.toStdString();
    EXPECT_TRUE(said.contains(c.names)) << said.toStdString();
  }
}

TEST(WaylandWindowTest, StartsMapsItsSurfaceSavesAndAnswersASecondStart) {
  if (QStandardPaths::findExecutable("weston").isEmpty()) {
    GTEST_SKIP() << "weston is needed (scripts/setup installs it)";
  }
  Session session;
  QProcess compositor;
  compositor.setProcessEnvironment(session.env);
  compositor.start("weston", {"--backend=headless-backend.so", "--socket=hedgeloom-test",
                              "--idle-time=0", "--width=1024", "--height=768"});
  ASSERT_TRUE(compositor.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return QFileInfo::exists(session.runtime + "/hedgeloom-test"); }, 20000))
      << compositor.readAllStandardError().toStdString();

  session.env.insert("WAYLAND_DISPLAY", "hedgeloom-test");
  session.env.insert("QT_QPA_PLATFORM", "wayland");
  // Written once the first frame has been painted, which a compositor asks for only after it
  // has mapped the window's surface.
  const QString firstFrame = session.home.path() + "/first-frame";
  session.env.insert("HEDGELOOM_FIRST_FRAME_FILE", firstFrame);
  QProcess game;
  game.setProcessEnvironment(session.env);
  game.start(HEDGELOOM_WINDOW_PROGRAM, {});
  ASSERT_TRUE(game.waitForStarted());
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(firstFrame).size() > 0; }, kStartMs))
      << game.readAllStandardError().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return session.listening(); }, 10000));
  EXPECT_TRUE(session.save().contains("\"game-state\"")) << session.save().toStdString();

  // Weston's headless backend has no keyboard to give the window (and weston 10 no activation):
  // the second start says that the window asks for attention.
  QProcessEnvironment launcher;
  launcher.insert("XDG_ACTIVATION_TOKEN", "token-from-the-launcher");
  EXPECT_EQ(session.secondStart(launcher,
                                "the desktop kept the focus on another window; the "
                                "game's window asks for attention"),
            0);
  EXPECT_EQ(game.state(), QProcess::Running) << game.readAllStandardError().toStdString();

  stopProcess(game);
  stopProcess(compositor);
}

}  // namespace
