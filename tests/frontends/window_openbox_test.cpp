// SPDX-License-Identifier: GPL-3.0-or-later
// The built window program under a real window manager (openbox on Xvfb, driven with xdotool): it
// comes back where the player left it, and a command typed after reading back shows its answer.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "frontends/x_server.h"

namespace {

using hedgeloom::testing::desktopUserEnvironment;
using hedgeloom::testing::startXvfb;
using hedgeloom::testing::stopProcess;

constexpr int kStartMs = 60000;  // a sanitizer build starts slowly on a busy machine

class OpenboxWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) {
        GTEST_SKIP() << tool << " is needed (scripts/setup installs it)";
      }
    }
    ASSERT_TRUE(home.isValid());
    env = hedgeloom::testing::startOpenboxSession(xserver, windowManager, home.path());
    ASSERT_FALSE(env.isEmpty()) << "Xvfb or openbox did not start";
  }
  void TearDown() override {
    stopProcess(game);
    stopProcess(windowManager);
    stopProcess(xserver);
  }

  // What a tool printed, or none when it failed.
  std::optional<QString> tool(const QString& program, const QStringList& args) {
    return hedgeloom::testing::toolOutput(program, args, env);
  }
  bool xdotool(const QStringList& args) { return tool("xdotool", args).has_value(); }

  // The window's top-left corner on the screen, as "x y".
  QString position() {
    const std::optional<QString> out = tool("xdotool", {"getwindowgeometry", "--shell", window});
    if (!out) return {};
    QString x, y;
    for (const QString& line : out->split('\n')) {
      if (line.startsWith("X=")) x = line.mid(2);
      if (line.startsWith("Y=")) y = line.mid(2);
    }
    return x + " " + y;
  }

  // Starts the window and waits until it is shown with the keyboard.
  void startGame() {
    window.clear();
    game.setProcessEnvironment(env);
    game.start(HEDGELOOM_WINDOW_PROGRAM, {});
    ASSERT_TRUE(game.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          const std::optional<QString> found =
              tool("xdotool", {"search", "--onlyvisible", "--name", "^Hedgeloom$"});
          if (found && !found->isEmpty()) window = found->section('\n', 0, 0);
          return !window.isEmpty();
        },
        kStartMs))
        << game.readAllStandardError().toStdString();
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
  }

  void quitGame() {
    ASSERT_TRUE(xdotool({"windowfocus", "--sync", window}));
    ASSERT_TRUE(xdotool({"key", "ctrl+q"}));
    ASSERT_TRUE(game.waitForFinished(30000));
    EXPECT_EQ(game.exitCode(), 0) << game.readAllStandardError().toStdString();
  }

  void typeLine(const QString& line) {
    ASSERT_TRUE(xdotool({"type", "--delay", "15", line}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
  }

  // What the X server shows of the log pane (above the footer, below the play pane), as raw
  // pixels; empty when it could not be read.
  QByteArray logPane() {
    QProcess grab;
    grab.setProcessEnvironment(env);
    grab.start("import",
               {"-window", window, "-crop", "496x196+12+312", "+repage", "-depth", "8", "rgb:-"});
    if (!grab.waitForFinished(20000) || grab.exitCode() != 0) return {};
    return grab.readAllStandardOutput();
  }

  QTemporaryDir home;
  QProcessEnvironment env;
  QProcess xserver;
  QProcess windowManager;
  QProcess game;
  QString window;
};

// Every start used to put the window back in the middle of the screen, wherever the player had
// dragged it.
TEST_F(OpenboxWindowTest, TheWindowComesBackWhereThePlayerLeftIt) {
  startGame();
  if (HasFatalFailure()) return;
  const QString first = position();
  ASSERT_FALSE(first.isEmpty());
  // The player moves the window to the top-left corner (what a drag does to it).
  ASSERT_TRUE(xdotool({"windowmove", window, "37", "53"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return position() == "37 53"; }, 10000))
      << position().toStdString();
  ASSERT_NE(first, "37 53");
  QTest::qWait(1500);  // the move settles and is kept
  quitGame();
  if (HasFatalFailure()) return;

  startGame();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(QTest::qWaitFor([&] { return position() == "37 53"; }, 10000))
      << position().toStdString();
  quitGame();
}

// After PageUp the log stayed where the reader had scrolled: a command's answer was not in view
// until PageDown. A typed command brings the log back to its end, as a terminal does.
TEST_F(OpenboxWindowTest, ACommandTypedAfterPageUpShowsItsAnswer) {
  startGame();
  if (HasFatalFailure()) return;
  for (int i = 0; i < 3; ++i) {
    typeLine("help");
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(xdotool({"key", "Prior"}));
  typeLine("quest");
  if (HasFatalFailure()) return;
  QTest::qWait(800);
  const QByteArray shown = logPane();
  ASSERT_EQ(shown.size(), 496 * 196 * 3);
  // At the end already: PageDown changes nothing on screen.
  ASSERT_TRUE(xdotool({"key", "Next"}));
  ASSERT_TRUE(xdotool({"key", "Next"}));
  QTest::qWait(800);
  EXPECT_TRUE(logPane() == shown) << "the answer to quest was not in view";
}

}  // namespace
