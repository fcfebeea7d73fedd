// SPDX-License-Identifier: GPL-3.0-or-later
// The built terminal program at a real prompt: a pseudo-terminal types the keys and reads what
// the program draws, whatever locale the terminal was started with.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One copy of the program on the slave side of a pseudo-terminal.
class PtyProgram {
 public:
  PtyProgram(const QTemporaryDir& home, const char* lang) {
    const std::string data = (home.path() + "/data").toStdString();
    const std::string homePath = home.path().toStdString();
    pid_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      ::setenv("XDG_DATA_HOME", data.c_str(), 1);
      ::setenv("HOME", homePath.c_str(), 1);
      ::setenv("TERM", "xterm", 1);
      ::unsetenv("LC_ALL");
      ::unsetenv("LC_CTYPE");
      if (lang) {
        ::setenv("LANG", lang, 1);
      } else {
        ::unsetenv("LANG");
      }
      ::execl(HEDGELOOM_TTY_PROGRAM, HEDGELOOM_TTY_PROGRAM, static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~PtyProgram() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  bool started() const { return pid_ > 0 && master_ >= 0; }

  void type(const std::string& keys) {
    ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Reads until `text` has been drawn (true) or 20 s have passed (false).
  bool waitFor(const std::string& text) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (shown_.find(text) == std::string::npos) {
      if (Clock::now() > deadline || !readSome()) return false;
    }
    return true;
  }

  // Waits for the program to end; its exit status, or -1.
  int wait() {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      readSome();  // keep the terminal drained so the program never blocks on output
    }
    return -1;
  }

  const std::string& shown() const { return shown_; }

 private:
  bool readSome() {
    pollfd poller{master_, POLLIN, 0};
    if (::poll(&poller, 1, 100) < 0) return false;
    if (poller.revents & POLLIN) {
      char buffer[4096];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) return false;  // the program closed its terminal
      shown_.append(buffer, static_cast<size_t>(n));
    } else if (poller.revents & (POLLHUP | POLLERR)) {
      return false;
    }
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  bool reaped_ = false;
  std::string shown_;
};

TEST(TtyInteractiveTest, TypedNonAsciiTextReachesTheGameIntactInEveryLocale) {
  struct Case {
    const char* label;
    const char* lang;  // nullptr: no locale variables at all
  };
  const std::vector<Case> cases = {
      {"no locale set", nullptr},
      {"the C locale", "C"},
      {"a UTF-8 locale", "C.UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    PtyProgram program(home, c.lang);
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(program.waitFor("~/jobs")) << program.shown();
    program.type("lang język\r");
    EXPECT_TRUE(program.waitFor("unknown language \"język\"")) << program.shown();
    program.type("quit\r");
    EXPECT_EQ(program.wait(), 0) << program.shown();
  }
}

}  // namespace
