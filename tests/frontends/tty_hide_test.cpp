// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal version hiding under tmux, as many people run it: Ctrl-G shows a process monitor
// on the alternate screen, any key brings back the screen with its scroll-back and the half-typed
// line, and the pane's title reads "proc-monitor" until the game ends.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <map>
#include <optional>

namespace {

class TmuxGame {
 public:
  TmuxGame() : socket_("hedgeloom-hide-" + QString::number(QCoreApplication::applicationPid())) {}
  ~TmuxGame() { tmux({"kill-server"}); }

  std::optional<QString> tmux(const QStringList& args) const {
    QProcess process;
    process.start("tmux", QStringList{"-L", socket_, "-f", "/dev/null"} + args);
    if (!process.waitForFinished(10000) || process.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
  }
  // `env` is set on top, as "NAME=value NAME=value".
  bool start(const QTemporaryDir& home, const QString& env = {}) {
    // The shell had a title of its own, which the game gives back at its end.
    const QString command =
        QString(
            "printf '\\033]2;my-shell\\007'; exec env HOME=%1 XDG_DATA_HOME=%1/data "
            "LANG=en_US.UTF-8 USER=anna TERM=tmux-256color "
            "LSAN_OPTIONS=suppressions=%2 %4 %3")
            .arg(home.path(), HEDGELOOM_LSAN_SUPPRESSIONS, HEDGELOOM_TTY_PROGRAM, env);
    return tmux({"new-session", "-d", "-s", "s", "-x", "100", "-y", "30", command}).has_value() &&
           tmux({"set-option", "-g", "remain-on-exit", "on"}).has_value();
  }
  QString screen() const { return tmux({"capture-pane", "-p", "-t", "s"}).value_or(""); }
  // The screen and all the scroll-back.
  QString everything() const {
    return tmux({"capture-pane", "-p", "-t", "s", "-S", "-"}).value_or("");
  }
  QString title() const {
    return tmux({"display-message", "-p", "-t", "s", "#{pane_title}"}).value_or("").trimmed();
  }
  bool keys(const QStringList& keys) const {
    return tmux(QStringList{"send-keys", "-t", "s"} + keys).has_value();
  }
  bool waitForScreen(const std::function<bool(const QString&)>& wanted) const {
    return QTest::qWaitFor([&] { return wanted(screen()); }, 30000);
  }

 private:
  QString socket_;
};

TEST(TtyHideTest, CtrlGHidesUnderTmuxAndAnyKeyBringsTheScreenBack) {
  if (QStandardPaths::findExecutable("tmux").isEmpty()) {
    GTEST_SKIP() << "tmux is needed (scripts/setup installs it)";
  }
  QTemporaryDir home;
  TmuxGame game;
  ASSERT_TRUE(game.start(home));
  ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("pm ~/jobs $"); }))
      << game.screen().toStdString();
  EXPECT_EQ(game.title(), "proc-monitor");

  // Enough output to scroll, and a half-typed line.
  ASSERT_TRUE(game.keys({"-l", "help garden"}));
  ASSERT_TRUE(game.keys({"Enter"}));
  ASSERT_TRUE(game.keys({"-l", "help cmds"}));
  ASSERT_TRUE(game.keys({"Enter"}));
  ASSERT_TRUE(game.keys({"-l", "plant gra"}));
  ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("$ plant gra"); }));
  const QString before = game.everything();
  ASSERT_TRUE(before.contains("── garden ──")) << before.toStdString();

  ASSERT_TRUE(game.keys({"C-g"}));
  ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("PID USER"); }))
      << game.screen().toStdString();
  const QString hidden = game.screen();
  EXPECT_TRUE(hidden.startsWith("top - ")) << hidden.toStdString();
  EXPECT_TRUE(hidden.contains("anna")) << hidden.toStdString();
  for (const char* word : {"plant", "garden", "pm ~/jobs", "help", "hedgeloom", "crop"}) {
    EXPECT_FALSE(hidden.contains(word, Qt::CaseInsensitive)) << word;
  }
  // Live: the table moves on with the clock.
  EXPECT_TRUE(QTest::qWaitFor([&] { return game.screen() != hidden; }, 5000));

  ASSERT_TRUE(game.keys({"x"}));
  ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("$ plant gra"); }))
      << game.screen().toStdString();
  EXPECT_EQ(game.everything().toStdString(), before.toStdString());
  // The key only brought the game back; the line goes on as it was.
  ASSERT_TRUE(game.keys({"-l", "ss 1"}));
  ASSERT_TRUE(game.keys({"Enter"}));
  EXPECT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("$ plant grass 1"); }))
      << game.screen().toStdString();

  ASSERT_TRUE(game.keys({"-l", "quit"}));
  ASSERT_TRUE(game.keys({"Enter"}));
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return game.tmux({"display-message", "-p", "-t", "s", "#{pane_dead}"})
                   .value_or("")
                   .trimmed() == "1";
      },
      20000));
  EXPECT_EQ(game.title(), "my-shell");
}

// A regression: the keys that arrived with the one that brought the game back were dropped with
// it, so a player who went on typing at once lost the start of the line.
TEST(TtyHideTest, KeysTypedRightAfterTheWakingKeyAreKept) {
  if (QStandardPaths::findExecutable("tmux").isEmpty()) {
    GTEST_SKIP() << "tmux is needed (scripts/setup installs it)";
  }
  const struct {
    const char* label;
    QStringList wake;  // the waking key and what follows, sent in one piece
    QString typed;
  } cases[] = {
      {"a letter", {"-l", "xweather"}, "weather"},
      {"an arrow key", {"-l", "\x1b[Ainv"}, "inv"},
      {"a letter beyond ASCII", {"-l", "żstats"}, "stats"},
  };
  QTemporaryDir home;
  TmuxGame game;
  ASSERT_TRUE(game.start(home));
  ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("pm ~/jobs $"); }));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(game.keys({"C-g"}));
    ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("PID USER"); }));
    ASSERT_TRUE(game.keys(c.wake));
    const QString line = "pm ~/jobs $ " + c.typed;
    EXPECT_TRUE(game.waitForScreen([&](const QString& s) { return s.split('\n').contains(line); }))
        << game.screen().toStdString();
    ASSERT_TRUE(game.keys({"C-u"}));
  }
  ASSERT_TRUE(game.keys({"-l", "quit"}));
  ASSERT_TRUE(game.keys({"Enter"}));
}

TEST(TtyHideTest, DisguisedTmuxAndPsSeeAProcessMonitor) {
  if (QStandardPaths::findExecutable("tmux").isEmpty()) {
    GTEST_SKIP() << "tmux is needed (scripts/setup installs it)";
  }
  QTemporaryDir home;
  for (const bool disguised : {false, true}) {
    SCOPED_TRACE(disguised ? "disguised" : "as itself");
    TmuxGame game;
    ASSERT_TRUE(game.start(home));
    ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("pm ~/jobs $"); }));
    const auto shows = [&](const char* format) {
      return game.tmux({"display-message", "-p", "-t", "s", format}).value_or("").trimmed();
    };
    const QString pid = shows("#{pane_pid}");
    const auto proc = [&](const char* file) {
      QFile f("/proc/" + pid + "/" + file);
      QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
      while (text.endsWith('\0') || text.endsWith('\n')) text.chop(1);
      return QString::fromUtf8(text.replace('\0', ' '));
    };
    const QString name = disguised ? "proc-monitor" : "hedgeloom-tty";
    for (const bool hidden : {false, true}) {
      SCOPED_TRACE(hidden ? "hidden" : "shown");
      if (hidden) {
        ASSERT_TRUE(game.keys({"C-g"}));
        ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("PID USER"); }));
      }
      // tmux names its window after the process as it checks it now and then.
      EXPECT_TRUE(QTest::qWaitFor([&] { return shows("#{window_name}") == name; }, 10000))
          << shows("#{window_name}").toStdString();
      EXPECT_EQ(shows("#{pane_current_command}"), name);
      EXPECT_EQ(proc("comm"), name);
      if (disguised) {
        EXPECT_EQ(proc("cmdline"), "proc-monitor");
      } else {
        EXPECT_TRUE(proc("cmdline").endsWith("hedgeloom-tty")) << proc("cmdline").toStdString();
      }
    }
    ASSERT_TRUE(game.keys({"x"}));
    ASSERT_TRUE(game.keys({"-l", disguised ? "quit" : "stealth disguise on"}));
    ASSERT_TRUE(game.keys({"Enter"}));
    if (!disguised) {
      ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("next start"); }));
      // Not before the next start.
      EXPECT_EQ(proc("comm"), "hedgeloom-tty");
      ASSERT_TRUE(game.keys({"-l", "quit"}));
      ASSERT_TRUE(game.keys({"Enter"}));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows("#{pane_dead}") == "1"; }, 20000));
  }
}

// The figures of a hidden screen that only grow on a real machine: the uptime in minutes and
// each process's TIME+ in hundredths of a second.
std::map<QString, int64_t> growingFigures(const QString& screen) {
  std::map<QString, int64_t> figures;
  const QRegularExpression up(R"(up (?:(\d+) days?, +)?(?:(\d+):(\d+)|(\d+) min),)");
  if (const QRegularExpressionMatch m = up.match(screen); m.hasMatch()) {
    figures["uptime"] = m.captured(1).toLongLong() * 1440 + m.captured(2).toLongLong() * 60 +
                        m.captured(3).toLongLong() + m.captured(4).toLongLong();
  }
  const QRegularExpression row(R"(^ *(\d+) \S+ +[\d.]+ +[\d.]+ +(\d+):(\d\d)\.(\d\d) (.+)$)",
                               QRegularExpression::MultilineOption);
  for (auto it = row.globalMatch(screen); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    figures["TIME+ of " + m.captured(1) + " " + m.captured(5).trimmed()] =
        (m.captured(2).toLongLong() * 60 + m.captured(3).toLongLong()) * 100 +
        m.captured(4).toLongLong();
  }
  return figures;
}

TEST(TtyHideTest, TheHiddenMonitorIsTheMachinesAndGoesOnAcrossRestarts) {
  if (QStandardPaths::findExecutable("tmux").isEmpty()) {
    GTEST_SKIP() << "tmux is needed (scripts/setup installs it)";
  }
  QTemporaryDir home;
  std::map<QString, int64_t> before;
  // The game's clock a minute on at the second start, and an hour back at the third (a clock
  // set back): the machine's figures do not follow it.
  const QString faketime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1";
  QStringList clocks = {""};
  if (QFile::exists(faketime)) {
    for (const char* offset : {"+60s", "-3600s"}) {
      clocks << QString("LD_PRELOAD=%1 FAKETIME=%2 ASAN_OPTIONS=verify_asan_link_order=0")
                    .arg(faketime, offset);
    }
  }
  for (int start = 0; start < clocks.size(); ++start) {
    SCOPED_TRACE("start " + std::to_string(start) + " " + clocks[start].toStdString());
    TmuxGame game;
    ASSERT_TRUE(game.start(home, clocks[start]));
    ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("pm ~/jobs $"); }));
    ASSERT_TRUE(game.keys({"C-g"}));
    ASSERT_TRUE(game.waitForScreen([](const QString& s) { return s.contains("PID USER"); }));
    QString screen = game.screen();
    // The machine's own memory, as top shows it.
    QFile meminfo("/proc/meminfo");
    if (meminfo.open(QIODevice::ReadOnly)) {
      const QString total = QString::fromLatin1(meminfo.readLine()).section(' ', -2, -2);
      EXPECT_TRUE(screen.contains(QString::number(total.toDouble() / 1024, 'f', 1) + " total"))
          << screen.toStdString();
    }
    std::map<QString, int64_t> figures = growingFigures(screen);
    ASSERT_GE(figures.size(), 20u) << screen.toStdString();
    for (const auto& [figure, value] : before) {
      ASSERT_TRUE(figures.contains(figure)) << figure.toStdString();
      EXPECT_GE(figures[figure], value) << figure.toStdString() << " went back on a restart";
    }
    // A few seconds of the monitor, then the game ends.
    for (int second = 0; second < 3; ++second) {
      QTest::qWait(1000);
      screen = game.screen();
      const std::map<QString, int64_t> later = growingFigures(screen);
      for (const auto& [figure, value] : figures) {
        if (later.contains(figure)) {
          EXPECT_GE(later.at(figure), value) << figure.toStdString();
        }
      }
      for (const auto& [figure, value] : later) figures[figure] = std::max(figures[figure], value);
    }
    before = figures;
    ASSERT_TRUE(game.keys({"x"}));
    ASSERT_TRUE(game.keys({"-l", "quit"}));
    ASSERT_TRUE(game.keys({"Enter"}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return game.tmux({"display-message", "-p", "-t", "s", "#{pane_dead}"})
                     .value_or("")
                     .trimmed() == "1";
        },
        20000));
  }
}

}  // namespace
