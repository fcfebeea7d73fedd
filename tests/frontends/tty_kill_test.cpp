// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal program under a stream of saving commands poured in as fast as it reads them, while
// its reader misbehaves. Killed outright, the save file stays a complete document and lacks only
// what was confirmed in the moment before the kill; a reader that goes away or stops reading
// neither kills the program nor makes it deaf to signals, and every confirmed purchase is kept.
// The figures go into the reliability notes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/save/json_text.h"

namespace {

using hedgeloom::Json;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A kill loses what was confirmed since the last write that completed: a span of time (at most two
// writes are ever outstanding), not a number of purchases, which depends on the disk and the pace
// of the commands. Any disk that completes a synced write of a small file well within a second
// keeps everything confirmed longer ago than this before the kill.
constexpr milliseconds kLongestLoss{2000};
// How long a program whose reader stalls may take to leave after a signal: the loop answers at
// once; the rest is the final save, in a sanitizer build on a shared machine.
constexpr milliseconds kLongestLeaving{5000};

struct Spawned {
  pid_t pid = -1;
  int input = -1;   // the program's standard input
  int output = -1;  // its standard output
};

Spawned spawnTty(const std::string& home) {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("LANG", "en_US.UTF-8", 1);
    unsetenv("LC_ALL");
    execl(HEDGELOOM_TTY_PROGRAM, HEDGELOOM_TTY_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  return {pid, in[1], out[0]};
}

std::string saveFile(const QTemporaryDir& home) {
  return (home.path() + "/data/hedgeloom/hedgeloom-state-v11.json").toStdString();
}

std::optional<Json> readSave(const QTemporaryDir& home) {
  QFile in(QString::fromStdString(saveFile(home)));
  if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
  std::optional<Json> root = hedgeloom::parseJsonText(in.readAll().toStdString());
  if (!root || !root->is_object() || !root->contains("game-state")) return std::nullopt;
  return root;
}

int64_t grassInStock(const Json& root) {
  const Json& stock = root.at("game-state").at("inventory").at("stock");
  return stock.contains("grass") ? stock.at("grass").get<int64_t>() : 0;
}

// Pours "buy grass" lines into the program's input from a thread of its own until destroyed.
class Pourer {
 public:
  explicit Pourer(int input) : input_(input) {
    thread_ = std::thread([this] {
      std::string burst;
      for (int i = 0; i < 64; ++i) burst += "buy grass\n";
      ssize_t n;
      while (!stop_ && (n = write(input_, burst.data(), burst.size())) > 0) poured_ += n;
    });
  }
  // The input is closed, so a write the program does not take fails and the thread ends.
  ~Pourer() {
    stop_ = true;
    close(input_);
    thread_.join();
  }

  // Waits until the program has taken no more input for a second: it has stopped reading.
  void waitUntilTheProgramStopsReading(milliseconds limit) const {
    const Clock::time_point deadline = Clock::now() + limit;
    int64_t last = -1;
    while (Clock::now() < deadline && poured_ != last) {
      last = poured_;
      std::this_thread::sleep_for(milliseconds(1000));
    }
  }

 private:
  int input_;
  std::atomic<int64_t> poured_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// The program's answers as read: when each purchase was confirmed.
struct Confirmations {
  std::vector<Clock::time_point> at;
  std::string pending;

  // Takes what `output` has, waiting at most `wait` for it; false at its end.
  bool readSome(int output, milliseconds wait) {
    pollfd ready{output, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return wait.count() > 0;
    char buffer[4096];
    const ssize_t got = read(output, buffer, sizeof buffer);
    if (got <= 0) return false;
    pending.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      if (pending.compare(0, 7, "bought ") == 0) at.push_back(Clock::now());
    }
    return true;
  }
  int64_t count() const { return static_cast<int64_t>(at.size()); }
};

// Waits at most `limit` for the program to end: its wait status, or none while it still runs.
std::optional<int> waitForExit(pid_t pid, milliseconds limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return std::nullopt;
}

struct KillOutcome {
  int64_t confirmed = 0;
  int64_t lost = 0;      // confirmed purchases the save file lacks
  milliseconds span{0};  // how long before the kill the first of them was confirmed
};

// Runs the program on `home`, pours "buy grass" lines into it and kills it once `confirmations`
// purchases have been printed.
std::optional<KillOutcome> killUnderAStream(const QTemporaryDir& home, int confirmations) {
  const std::optional<Json> before = readSave(home);
  if (!before) return std::nullopt;
  Spawned tty = spawnTty(home.path().toStdString());
  if (tty.pid < 0) return std::nullopt;
  Confirmations seen;
  {
    Pourer pour(tty.input);
    while (seen.count() < confirmations && seen.readSome(tty.output, milliseconds(1000))) {
    }
    kill(tty.pid, SIGKILL);
  }
  const Clock::time_point killedAt = Clock::now();
  waitpid(tty.pid, nullptr, 0);
  close(tty.output);
  if (seen.count() < confirmations) return std::nullopt;

  const std::optional<Json> after = readSave(home);
  if (!after) return std::nullopt;
  const int64_t stored = std::max<int64_t>(0, grassInStock(*after) - grassInStock(*before));
  KillOutcome outcome;
  outcome.confirmed = seen.count();
  outcome.lost = std::max<int64_t>(0, outcome.confirmed - stored);
  // Purchases run one after another, so the save holds the first ones: the lost are the last.
  if (outcome.lost > 0) {
    outcome.span =
        std::chrono::duration_cast<milliseconds>(killedAt - seen.at[static_cast<size_t>(stored)]);
  }
  return outcome;
}

// A first start writes a new game; then it gets money for every purchase the test makes.
void startARichGame(const QTemporaryDir& home) {
  Spawned first = spawnTty(home.path().toStdString());
  ASSERT_GT(first.pid, 0);
  close(first.input);
  char sink[4096];
  while (read(first.output, sink, sizeof sink) > 0) {
  }
  close(first.output);
  waitpid(first.pid, nullptr, 0);
  std::optional<Json> root = readSave(home);
  ASSERT_TRUE(root.has_value());
  (*root)["game-state"]["credits"] = int64_t{1} << 50;
  QFile out(QString::fromStdString(saveFile(home)));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
  out.write(QByteArray::fromStdString(hedgeloom::encodeJsonText(*root)));
}

TEST(TtyKillTest, AKillUnderAStreamOfSavingCommandsLosesOnlyTheLastMoment) {
  signal(SIGPIPE, SIG_IGN);
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  startARichGame(home);
  if (HasFatalFailure()) return;

  int64_t mostLost = 0;
  milliseconds longest{0};
  for (int confirmations : {300, 1500, 4000}) {
    const std::optional<KillOutcome> outcome = killUnderAStream(home, confirmations);
    ASSERT_TRUE(outcome.has_value()) << "after " << confirmations << " purchases";
    std::cout << "[   INFO   ] killed after " << outcome->confirmed
              << " confirmed purchases: " << outcome->lost << " lost, confirmed in the last "
              << outcome->span.count() << " ms\n";
    mostLost = std::max(mostLost, outcome->lost);
    longest = std::max(longest, outcome->span);
    EXPECT_LE(outcome->span, kLongestLoss) << "after " << confirmations << " purchases";
  }
  ::testing::Test::RecordProperty("most_purchases_lost", std::to_string(mostLost));
  ::testing::Test::RecordProperty("longest_loss_ms", std::to_string(longest.count()));
}

// A reader that goes away (`head`, a tee ended by Ctrl-C) or stops reading (a pipe into a program
// that never reads, a terminal stopped with Ctrl-S): the program keeps answering signals, leaves
// with its game saved, and the save holds every purchase the reader saw confirmed.
TEST(TtyKillTest, AReaderThatLeavesOrStallsLosesNothingAndHangsNothing) {
  struct Case {
    const char* label;
    int readBeforeLeaving;  // confirmations read before the reader closes; -1: it stops reading
    int signal;             // sent once the output has backed up
  };
  const std::vector<Case> cases = {
      {"the reader closes after 300 answers", 300, 0},
      {"the reader closes after 5000 answers", 5000, 0},
      {"the reader stalls, then SIGTERM", -1, SIGTERM},
      {"the reader stalls, then SIGHUP", -1, SIGHUP},
      {"the reader stalls, then SIGINT", -1, SIGINT},
  };
  signal(SIGPIPE, SIG_IGN);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    startARichGame(home);
    if (HasFatalFailure()) return;
    const std::optional<Json> before = readSave(home);
    ASSERT_TRUE(before.has_value());

    Spawned tty = spawnTty(home.path().toStdString());
    ASSERT_GT(tty.pid, 0);
    // A pipe as small as the system allows fills sooner.
    if (c.readBeforeLeaving < 0) fcntl(tty.output, F_SETPIPE_SZ, 4096);
    Confirmations seen;
    std::optional<int> status;
    Clock::time_point asked;
    {
      Pourer pour(tty.input);
      if (c.readBeforeLeaving >= 0) {
        while (seen.count() < c.readBeforeLeaving &&
               seen.readSome(tty.output, milliseconds(1000))) {
        }
        close(tty.output);
        asked = Clock::now();
        status = waitForExit(tty.pid, kLongestLeaving);
      } else {
        // Nothing is read: the pipe fills and stays full, and the program stops taking commands
        // while it runs on.
        pour.waitUntilTheProgramStopsReading(milliseconds(60000));
        EXPECT_EQ(waitpid(tty.pid, nullptr, WNOHANG), 0) << "the program ended by itself";
        asked = Clock::now();
        kill(tty.pid, c.signal);
        status = waitForExit(tty.pid, kLongestLeaving);
        // What it wrote is what a reader would have seen confirmed.
        while (seen.readSome(tty.output, milliseconds(200))) {
        }
        close(tty.output);
      }
    }
    const auto leaving = std::chrono::duration_cast<milliseconds>(Clock::now() - asked);
    if (!status) {
      kill(tty.pid, SIGKILL);
      waitpid(tty.pid, nullptr, 0);
      ADD_FAILURE() << "still running " << kLongestLeaving.count() << " ms later";
      continue;
    }
    std::cout << "[   INFO   ] " << c.label << ": ended within " << leaving.count() << " ms, "
              << seen.count() << " purchases confirmed\n";
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    const std::optional<Json> after = readSave(home);
    ASSERT_TRUE(after.has_value());
    EXPECT_GE(grassInStock(*after) - grassInStock(*before), seen.count());
    EXPECT_GE(seen.count(), std::max(c.readBeforeLeaving, 1));
  }
}

}  // namespace
