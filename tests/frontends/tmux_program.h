// SPDX-License-Identifier: GPL-3.0-or-later
// The built terminal program inside tmux, as many players run it (over ssh too): keys go in with
// send-keys, the screen comes back with capture-pane, on a tmux server of the test's own.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

namespace hedgeloom::testing {

class TmuxProgram {
 public:
  static bool available() { return !QStandardPaths::findExecutable("tmux").isEmpty(); }

  // Starts the program in a detached session of `cols` × `rows` on a new tmux server, with
  // `env` on top of HOME, XDG_DATA_HOME and LANG=C.UTF-8. The terminal inside is tmux's own
  // ("tmux-256color"), without 24-bit colour.
  TmuxProgram(const QTemporaryDir& home, std::map<std::string, std::string> env = {},
              int cols = 100, int rows = 30) {
    static std::atomic<int> servers{0};
    socket_ = QString("hedgeloom-test-%1-%2").arg(::getpid()).arg(servers++);
    QStringList command = {"env",
                           "-u",
                           "NO_COLOR",
                           "-u",
                           "COLORTERM",
                           "-u",
                           "LC_ALL",
                           "HOME=" + home.path(),
                           "XDG_DATA_HOME=" + home.path() + "/data",
                           "LANG=C.UTF-8",
                           "TERM=tmux-256color"};
    for (const auto& [name, value] : env) {
      command << QString::fromStdString(name + "=" + value);
    }
    command << HEDGELOOM_TTY_PROGRAM;
    // No configuration file: the test sees tmux as it comes.
    started_ = tmux({"-f", "/dev/null", "new-session", "-d", "-s", "game", "-x",
                     QString::number(cols), "-y", QString::number(rows), command.join(' ')});
    if (started_) tmux({"set-option", "-t", "game", "remain-on-exit", "on"});
  }
  ~TmuxProgram() { tmux({"kill-server"}); }
  TmuxProgram(const TmuxProgram&) = delete;
  TmuxProgram& operator=(const TmuxProgram&) = delete;

  bool started() const { return started_; }

  // Sends one key or key name per call of send-keys ("C-r", "Enter", "Tab", "Up"), with a pause
  // after each: keys reach the program one at a time, as a person types them.
  void keys(const QStringList& names) {
    for (const QString& name : names) {
      tmux({"send-keys", "-t", "game", name});
      QTest::qWait(60);
    }
  }
  // Types `text` character by character.
  void type(const QString& text) {
    for (const QChar c : text) {
      tmux({"send-keys", "-t", "game", "-l", QString(c)});
      QTest::qWait(60);
    }
  }

  // The visible rows, trailing blanks removed.
  std::vector<std::string> rows() const {
    const QString out = output({"capture-pane", "-p", "-t", "game"});
    std::vector<std::string> lines;
    for (const QString& line : out.split('\n')) {
      QString row = line;
      while (row.endsWith(' ')) row.chop(1);
      lines.push_back(row.toStdString());
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // The screen with the scroll-back, for failure messages and counting.
  std::string screen() const {
    return output({"capture-pane", "-p", "-t", "game", "-S", "-300"}).toStdString();
  }
  // The row the cursor is on, and the cursor's column.
  std::string cursorRow() const {
    const std::vector<std::string> all = rows();
    const int row = cursor().second;
    return row >= 0 && row < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(row)]
                                                          : std::string();
  }
  std::pair<int, int> cursor() const {
    const QStringList xy =
        output({"display-message", "-p", "-t", "game", "#{cursor_x} #{cursor_y}"}).split(' ');
    if (xy.size() != 2) return {-1, -1};
    return {xy[0].toInt(), xy[1].toInt()};
  }
  int count(const std::string& text) const {
    int n = 0;
    for (const QString& line : QString::fromStdString(screen()).split('\n')) {
      n += line.toStdString().find(text) != std::string::npos;
    }
    return n;
  }
  // Waits up to 20 s for `ready`.
  template <typename Ready>
  bool waitUntil(Ready ready) {
    return QTest::qWaitFor(ready, 20000);
  }
  bool waitFor(const std::string& text) {
    return waitUntil([&] { return screen().find(text) != std::string::npos; });
  }
  // Whether the program has ended (the pane stays, showing how).
  bool exited() const {
    return output({"display-message", "-p", "-t", "game", "#{pane_dead}"}) == "1";
  }

 private:
  bool tmux(const QStringList& args) const {
    QProcess process;
    process.start("tmux", QStringList{"-L", socket_} + args);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
  }
  QString output(const QStringList& args) const {
    QProcess process;
    process.start("tmux", QStringList{"-L", socket_} + args);
    if (!process.waitForFinished(10000)) return {};
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    if (out.endsWith('\n')) out.chop(1);
    return out;
  }

  QString socket_;
  bool started_ = false;
};

}  // namespace hedgeloom::testing
