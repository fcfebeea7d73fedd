// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal program killed while a stream of saving commands pours in, as fast as it reads
// them: the save file stays a complete document, and the purchases it had confirmed on screen but
// not yet stored are few. The figure goes into the README's reliability table.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "core/save/json_text.h"

namespace {

using hedgeloom::Json;

// Purchases a kill may lose: the ones confirmed since the last write that completed, and at most
// two writes are ever outstanding.
constexpr int64_t kMostLost = 400;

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

// Runs the program on `home`, pours "buy grass" lines into it and kills it once `confirmations`
// purchases have been printed. Gives how many confirmed purchases the save file lacks.
std::optional<int64_t> purchasesLostToAKill(const QTemporaryDir& home, int confirmations) {
  const std::optional<Json> before = readSave(home);
  if (!before) return std::nullopt;
  Spawned tty = spawnTty(home.path().toStdString());
  if (tty.pid < 0) return std::nullopt;

  std::atomic<bool> stop = false;
  std::thread pour([&] {
    std::string burst;
    for (int i = 0; i < 64; ++i) burst += "buy grass\n";
    while (!stop && write(tty.input, burst.data(), burst.size()) > 0) {
    }
  });
  int confirmed = 0;
  std::string pending;
  char buffer[4096];
  while (confirmed < confirmations) {
    const ssize_t got = read(tty.output, buffer, sizeof buffer);
    if (got <= 0) break;
    pending.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      if (pending.compare(0, 7, "bought ") == 0) ++confirmed;
    }
  }
  kill(tty.pid, SIGKILL);
  int status = 0;
  waitpid(tty.pid, &status, 0);
  stop = true;
  close(tty.input);  // the pouring thread's next write fails
  pour.join();
  close(tty.output);
  if (confirmed < confirmations) return std::nullopt;

  const std::optional<Json> after = readSave(home);
  if (!after) return std::nullopt;
  return std::max<int64_t>(0, confirmed - (grassInStock(*after) - grassInStock(*before)));
}

TEST(TtyKillTest, AKillUnderAStreamOfSavingCommandsLosesOnlyAFew) {
  signal(SIGPIPE, SIG_IGN);
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // A first start writes a new game; then it gets money for every purchase the test makes.
  {
    Spawned first = spawnTty(home.path().toStdString());
    ASSERT_GT(first.pid, 0);
    close(first.input);
    char sink[4096];
    while (read(first.output, sink, sizeof sink) > 0) {
    }
    close(first.output);
    int status = 0;
    waitpid(first.pid, &status, 0);
  }
  std::optional<Json> root = readSave(home);
  ASSERT_TRUE(root.has_value());
  (*root)["game-state"]["credits"] = int64_t{1} << 50;
  {
    QFile out(QString::fromStdString(saveFile(home)));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(QByteArray::fromStdString(hedgeloom::encodeJsonText(*root)));
  }

  int64_t most = 0;
  for (int confirmations : {300, 1500, 4000}) {
    const std::optional<int64_t> lost = purchasesLostToAKill(home, confirmations);
    ASSERT_TRUE(lost.has_value()) << "after " << confirmations << " purchases";
    std::cout << "[   INFO   ] killed after " << confirmations << " confirmed purchases: " << *lost
              << " lost\n";
    most = std::max(most, *lost);
    EXPECT_LE(*lost, kMostLost) << "after " << confirmations << " purchases";
  }
  ::testing::Test::RecordProperty("most_purchases_lost", std::to_string(most));
}

}  // namespace
