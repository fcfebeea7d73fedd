// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's hidden screen, rendered by a terminal emulator second after second: it always
// shows the monitor as drawn afresh, and a second writes only what changed.
#include "frontends/tty/hidden_screen.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <memory>
#include <string>
#include <vector>

namespace hedgeloom {
namespace {

// Feeds the bytes of one hidden screen into a terminal emulator and compares the resulting rows,
// second by second, with the lines a twin screen returns. Both screens read the same uptime and
// size variables, so advancing or resizing once affects both. The bytes written are counted too,
// which bounds the cost of each refresh by the amount of text that changed.
constexpr TimeMs kStart = 1'700'000'000'000;

class FixedMachine : public MachineSource {
 public:
  explicit FixedMachine(std::shared_ptr<double> uptime) : uptime_(std::move(uptime)) {}
  // Read through the shared pointer, so the test moves time forward for each machine at once.
  std::optional<double> uptimeSeconds() override { return *uptime_; }
  MachineLoad load() override {
    MachineLoad load;
    load.load = std::array{0.42, 0.51, 0.48 + *uptime_ / 1e6};
    // The task count follows the uptime modulo 7, so it differs from one second to the next:
    // 273519 gives 301, 273520 gives 302.
    load.tasks = 300 + static_cast<int>(*uptime_) % 7;
    load.running = 2;
    return load;
  }

 private:
  std::shared_ptr<double> uptime_;
};

// A terminal emulator of `rows` × `columns` fed with the screen's bytes.
class Terminal {
 public:
  Terminal(int rows, int columns)
      : rows_(rows), columns_(columns), term_(vterm_new(rows, columns)) {
    vterm_set_utf8(term_, 1);
    screen_ = vterm_obtain_screen(term_);
    vterm_screen_reset(screen_, 1);
  }
  ~Terminal() { vterm_free(term_); }
  void write(std::string_view bytes) {
    vterm_input_write(term_, bytes.data(), bytes.size());
    written_ += bytes.size();
  }
  void resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    // The emulator's own size and the stored one must change together, as rows() reads cells by
    // the stored one.
    vterm_set_size(term_, rows, columns);
  }
  // The rows as text, trailing blanks removed, and the trailing empty rows left out.
  std::vector<std::string> rows() const {
    std::vector<std::string> out;
    for (int row = 0; row < rows_; ++row) {
      std::u32string text;
      for (int col = 0; col < columns_; ++col) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
        // A cell that was never written holds 0 and is read as a blank.
        text += cell.chars[0] ? static_cast<char32_t>(cell.chars[0]) : U' ';
      }
      // On a blank row the search returns npos, and adding 1 wraps to 0, so the whole row is
      // erased.
      text.erase(text.find_last_not_of(U' ') + 1);
      std::string utf8;
      for (char32_t c : text) {
        if (c < 0x80) {
          utf8 += static_cast<char>(c);
        } else {
          // The two-byte form reaches U+07FF, which covers Polish letters: ż, U+017C, becomes C5
          // BC.
          utf8 += static_cast<char>(0xC0 | (c >> 6));
          utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
      }
      out.push_back(utf8);
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
  }
  size_t written() const { return written_; }

 private:
  int rows_;
  int columns_;
  VTerm* term_;
  VTermScreen* screen_;
  size_t written_ = 0;
};

std::vector<std::string> trimmed(std::vector<std::string> lines) {
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// Characters that differ between two screens.
size_t changedCells(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  size_t count = 0;
  for (size_t row = 0; row < std::max(a.size(), b.size()); ++row) {
    const std::string x = row < a.size() ? a[row] : "";
    const std::string y = row < b.size() ? b[row] : "";
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
      // Compares bytes, so a changed two-byte letter can count twice. Positions that only one of
      // the rows has count as changed.
      count += i >= x.size() || i >= y.size() || x[i] != y[i];
    }
  }
  return count;
}

class HiddenScreenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HiddenScreenTest, EachSecondShowsTheWholeMonitorFromTheChangesAlone) {
  auto uptime = std::make_shared<double>(273519.0);
  HiddenScreen::Size size{.rows = 30, .columns = 100};
  Terminal terminal(size.rows, size.columns);
  // Each call builds a new monitor from the same arguments, so the two screens share no monitor
  // state but should show the same content.
  const auto monitor = [&] {
    return ProcessMonitor(11, GetParam(), std::make_unique<FixedMachine>(uptime));
  };
  HiddenScreen screen(
      true, monitor(), [&](std::string_view bytes) { terminal.write(bytes); },
      [&] { return size; });
  // Its twin, drawn afresh every second.
  HiddenScreen twin(
      false, monitor(), [](std::string_view) {}, [&] { return size; });

  screen.show(kStart);
  EXPECT_EQ(terminal.rows(), trimmed(twin.lines(kStart, size.rows, size.columns)));
  // The size of the first full drawing, the yardstick for the later limits.
  const size_t whole = terminal.written();
  std::vector<std::string> last = terminal.rows();
  size_t changesWritten = 0;
  for (int second = 1; second <= 120; ++second) {
    SCOPED_TRACE("second " + std::to_string(second));
    if (second == 60) {
      // Both screens get the size through a callback, so it has to change together with the
      // emulator before the refresh.
      size = {.rows = 20, .columns = 60};
      terminal.resize(size.rows, size.columns);
    }
    *uptime += 1;
    const TimeMs now = kStart + second * 1000LL;
    const size_t before = terminal.written();
    screen.refresh(now);
    const std::vector<std::string> expected = trimmed(twin.lines(now, size.rows, size.columns));
    // Stops at the first difference, since later seconds build on the same emulator contents.
    ASSERT_EQ(terminal.rows(), expected);
    const size_t bytes = terminal.written() - before;
    if (second == 60) {
      // The new size has 1200 cells against 3000, or 40% of them, so a full drawing should exceed
      // a third of the first one.
      EXPECT_GT(bytes, whole / 3) << "a new size is drawn whole";
    } else {
      const size_t cells = changedCells(last, expected);
      // Allows 16 bytes for each changed byte of text, cursor movement included. A second in which
      // nothing changes must write nothing.
      EXPECT_LE(bytes, 16 * cells) << cells << " characters changed";
      // Sums seconds 31 to 59, away from the first drawing and before the resize.
      if (second < 60 && second > 30) changesWritten += bytes;
    }
    last = expected;
  }
  // The second half-minute at the first size: a small part of drawing each second whole.
  EXPECT_LT(changesWritten, 30 * whole / 4) << "a whole screen is " << whole << " bytes";
}

// The second name has two-byte letters, so its byte length differs from its width in columns.
INSTANTIATE_TEST_SUITE_P(Users, HiddenScreenTest, ::testing::Values("anna", "zażółćgęśl"));

}  // namespace
}  // namespace hedgeloom
