// SPDX-License-Identifier: GPL-3.0-or-later
// The built terminal program on a pseudo-terminal, with what it writes rendered by a terminal
// emulator: tests read the screen's rows and cursor as a player would see them.
#pragma once

#include <QTemporaryDir>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hedgeloom::testing {

// One copy of the program on the slave side of a pseudo-terminal of `rows` × `cols`.
class ScreenProgram {
 public:
  struct Options {
    int rows = 24;
    int cols = 80;
    std::string term = "xterm-256color";
    std::map<std::string, std::string> env = {};  // set on top of HOME and XDG_DATA_HOME
    std::vector<std::string> unset = {};          // removed from the environment
    std::vector<std::string> args = {};
  };

  ScreenProgram(const QTemporaryDir& home, Options options) : options_(std::move(options)) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(options_.rows);
    size.ws_col = static_cast<unsigned short>(options_.cols);
    const std::string data = (home.path() + "/data").toStdString();
    const std::string homePath = home.path().toStdString();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      ::setenv("XDG_DATA_HOME", data.c_str(), 1);
      ::setenv("HOME", homePath.c_str(), 1);
      ::setenv("TERM", options_.term.c_str(), 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::unsetenv("LC_ALL");
      ::unsetenv("NO_COLOR");
      ::unsetenv("COLORTERM");
      for (const std::string& name : options_.unset) ::unsetenv(name.c_str());
      for (const auto& [name, value] : options_.env) ::setenv(name.c_str(), value.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(HEDGELOOM_TTY_PROGRAM)};
      for (std::string& arg : options_.args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(HEDGELOOM_TTY_PROGRAM, argv.data());
      ::_exit(127);
    }
    term_ = vterm_new(options_.rows, options_.cols);
    vterm_set_utf8(term_, 1);
    screen_ = vterm_obtain_screen(term_);
    callbacks_.sb_pushline = &ScreenProgram::pushLine;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~ScreenProgram() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
    if (term_) vterm_free(term_);
  }
  ScreenProgram(const ScreenProgram&) = delete;
  ScreenProgram& operator=(const ScreenProgram&) = delete;

  bool started() const { return pid_ > 0 && master_ >= 0; }
  pid_t pid() const { return pid_; }
  int master() const { return master_; }

  // Writes `keys` as typed, then gives the program a moment to draw what they do.
  void type(const std::string& keys) {
    // In pieces, reading what the program draws in between: a terminal's buffers are small, and
    // a program blocked on drawing reads no more keys.
    std::size_t done = 0;
    while (done < keys.size()) {
      pollfd poller{master_, POLLOUT, 0};
      if (::poll(&poller, 1, 100) > 0 && (poller.revents & POLLOUT)) {
        const std::size_t piece = std::min<std::size_t>(keys.size() - done, 256);
        const ssize_t written = ::write(master_, keys.data() + done, piece);
        if (written < 0) std::abort();
        done += static_cast<std::size_t>(written);
      }
      while (readSome(std::chrono::milliseconds(0))) {
      }
    }
    settle();
  }

  // Reads output until nothing more arrives for a short while.
  void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(150)) {
    while (readSome(quiet)) {
    }
  }

  // Reads until `ready` holds for the screen (true) or 20 s have passed (false).
  bool waitUntil(const std::function<bool()>& ready) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (!readSome(std::chrono::milliseconds(100)) && exited()) return ready();
    }
    return true;
  }
  // Reads until some row of the screen or the scrolled-off lines holds `text`.
  bool waitFor(const std::string& text) {
    return waitUntil([&] { return contains(text); });
  }

  // Row `row` of the screen as text, trailing blanks removed. A wide character counts once.
  std::string row(int row) const {
    std::vector<VTermScreenCell> cells(static_cast<std::size_t>(options_.cols));
    for (int col = 0; col < options_.cols; ++col) {
      vterm_screen_get_cell(screen_, VTermPos{row, col}, &cells[static_cast<std::size_t>(col)]);
    }
    return textOf(options_.cols, cells.data());
  }
  VTermScreenCell cell(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    return cell;
  }
  // Every row, one per line, with the lines scrolled off above: for failure messages.
  std::string dump() const {
    std::string text = "--- scrolled off:\n";
    for (const std::string& line : scrolled_) text += line + "\n";
    text += "--- screen:\n";
    for (int r = 0; r < options_.rows; ++r) text += std::to_string(r) + "|" + row(r) + "\n";
    const VTermPos at = cursor();
    text += "--- cursor at row " + std::to_string(at.row) + ", column " + std::to_string(at.col);
    return text;
  }
  bool contains(const std::string& text) const {
    for (const std::string& line : scrolled_) {
      if (line.find(text) != std::string::npos) return true;
    }
    for (int r = 0; r < options_.rows; ++r) {
      if (row(r).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // How many rows of the screen and the scrolled-off lines hold `text`.
  int count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : scrolled_) n += line.find(text) != std::string::npos;
    for (int r = 0; r < options_.rows; ++r) n += row(r).find(text) != std::string::npos;
    return n;
  }
  VTermPos cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(term_), &pos);
    return pos;
  }
  // The row the cursor is on.
  std::string cursorRow() const { return row(cursor().row); }
  // Everything the program wrote, as raw bytes.
  const std::string& written() const { return written_; }

  // Gives the terminal a new size, as a terminal window being resized would.
  void resize(int rows, int cols) {
    options_.rows = rows;
    options_.cols = cols;
    vterm_set_size(term_, rows, cols);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &size);
    settle();
  }

  // The terminal's line settings as the program leaves them.
  termios modes() const {
    termios modes{};
    ::tcgetattr(master_, &modes);
    return modes;
  }

  bool exited() {
    if (reaped_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return reaped_;
  }
  // Waits for the program to end; its exit status, or -1 (killed, or still running after 20 s).
  int wait() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!exited() && std::chrono::steady_clock::now() < deadline) {
      readSome(std::chrono::milliseconds(50));  // keep the terminal drained
    }
    settle(std::chrono::milliseconds(50));
    return reaped_ ? status_ : -1;
  }

 private:
  // Reads one chunk of output into the emulator; false when nothing came within `timeout`.
  bool readSome(std::chrono::milliseconds timeout) {
    pollfd poller{master_, POLLIN, 0};
    if (::poll(&poller, 1, static_cast<int>(timeout.count())) <= 0) return false;
    if (!(poller.revents & POLLIN)) return false;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;  // the program closed its terminal
    written_.append(buffer, static_cast<size_t>(n));
    vterm_input_write(term_, buffer, static_cast<size_t>(n));
    // Answers the terminal gives to queries (cursor position and the like) go back to the program.
    char answer[256];
    for (size_t got; (got = vterm_output_read(term_, answer, sizeof answer)) > 0;) {
      if (::write(master_, answer, got) < 0) break;
    }
    return true;
  }

  static int pushLine(int cols, const VTermScreenCell* cells, void* user) {
    static_cast<ScreenProgram*>(user)->scrolled_.push_back(textOf(cols, cells));
    return 1;
  }

  // A row of cells as text, trailing blanks removed; the cell after a wide character is skipped.
  static std::string textOf(int cols, const VTermScreenCell* cells) {
    std::string text;
    for (int col = 0; col < cols;) {
      const VTermScreenCell& cell = cells[col];
      if (cell.chars[0] == 0) {
        text += ' ';
      } else {
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) {
          appendUtf8(text, cell.chars[i]);
        }
      }
      col += cell.width > 0 ? cell.width : 1;
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  static void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }

  Options options_;
  pid_t pid_ = -1;
  int master_ = -1;
  bool reaped_ = false;
  int status_ = -1;
  VTerm* term_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  std::vector<std::string> scrolled_;
  std::string written_;
};

}  // namespace hedgeloom::testing
