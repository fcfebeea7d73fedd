// SPDX-License-Identifier: GPL-3.0-or-later
// The alternate screen with the process monitor, and the terminal's title.
#include "frontends/tty/hidden_screen.h"

#include <cstdio>
#include <ctime>
#include <string_view>

#include "frontends/tty/terminal_size.h"

namespace hedgeloom {

namespace {

// Alternate screen with the cursor saved, hidden cursor; and back.
constexpr std::string_view kEnter = "\033[?1049h\033[?25l";
constexpr std::string_view kLeave = "\033[?25h\033[?1049l";

std::string clockText(TimeMs now) {
  const std::time_t seconds = static_cast<std::time_t>(now / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// The characters of `line`, one cell each (the user's name may be beyond ASCII).
std::vector<std::string_view> cells(std::string_view line) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < line.size();) {
    size_t end = i + 1;
    while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
    out.push_back(line.substr(i, end - i));
    i = end;
  }
  return out;
}

// The first `columns` characters of `line`.
std::string cut(const std::string& line, int columns) {
  const std::vector<std::string_view> all = cells(line);
  if (all.size() <= static_cast<size_t>(columns)) return line;
  std::string out;
  for (size_t i = 0; i < static_cast<size_t>(columns); ++i) out += all[i];
  return out;
}

std::string moveTo(int row, int column) {
  return "\033[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// Unchanged characters between two changes shorter than this are written again rather than
// jumped over: a jump costs as many bytes.
constexpr size_t kJumpCost = 7;

// The terminal's size, or 24 × 80 where it tells none.
HiddenScreen::Size screenSize() {
  const TerminalSize size = terminalSize();
  if (size.rows > 0 && size.columns > 0) return {.rows = size.rows, .columns = size.columns};
  return {};
}

}  // namespace

HiddenScreen::HiddenScreen(bool colour, ProcessMonitor monitor, Writer write, SizeSource size)
    : colour_(colour),
      write_(std::move(write)),
      size_(size ? std::move(size) : SizeSource(screenSize)),
      monitor_(std::move(monitor)) {}

std::vector<std::string> HiddenScreen::lines(TimeMs now, int rows, int columns) {
  monitor_.advanceTo(now);
  std::vector<std::string> lines =
      monitorLines(monitor_.snapshot(), clockText(now), std::max(0, rows - kMonitorHeadLine - 1));
  for (std::string& line : lines) line = cut(line, columns);
  return lines;
}

void HiddenScreen::show(TimeMs now) {
  if (shown_) return;
  shown_ = true;
  write_(kEnter);
  drawnSize_.reset();
  draw(now);
}

void HiddenScreen::refresh(TimeMs now) {
  if (shown_) draw(now);
}

void HiddenScreen::leave() {
  if (!shown_) return;
  shown_ = false;
  write_(kLeave);
}

std::string HiddenScreen::wholeLine(int row, const std::string& text, int columns) const {
  std::string out = moveTo(row, 0);
  const int width = static_cast<int>(cells(text).size());
  // The heads run the whole width in reverse video, as a monitor draws them.
  if (row == kMonitorHeadLine && colour_) {
    out += "\033[7m" + text + std::string(static_cast<size_t>(std::max(0, columns - width)), ' ');
    return out + "\033[m";
  }
  out += text;
  // After the last column the cursor still stands on it, and clearing from there would take the
  // last character away.
  if (width < columns) out += "\033[K";
  return out;
}

void HiddenScreen::draw(TimeMs now) {
  const Size size = size_();
  std::vector<std::string> shown = lines(now, size.rows, size.columns);
  std::string out;
  if (drawnSize_ != size) {
    // Afresh: the whole screen.
    out = "\033[H\033[J";
    for (size_t i = 0; i < shown.size(); ++i) {
      out += wholeLine(static_cast<int>(i), shown[i], size.columns);
    }
  } else {
    for (size_t i = 0; i < shown.size(); ++i) {
      const int row = static_cast<int>(i);
      const std::string was = i < drawn_.size() ? drawn_[i] : std::string();
      if (shown[i] == was) continue;
      if (row == kMonitorHeadLine) {
        out += wholeLine(row, shown[i], size.columns);
        continue;
      }
      const std::vector<std::string_view> now = cells(shown[i]);
      const std::vector<std::string_view> before = cells(was);
      // Runs of changed characters, joined over short stretches of unchanged ones.
      size_t column = 0;
      while (column < now.size()) {
        if (column < before.size() && now[column] == before[column]) {
          ++column;
          continue;
        }
        size_t end = column + 1;  // after the run's last changed character
        size_t same = 0;
        for (size_t probe = end; probe < now.size() && same < kJumpCost; ++probe) {
          if (probe < before.size() && now[probe] == before[probe]) {
            ++same;
          } else {
            same = 0;
            end = probe + 1;
          }
        }
        out += moveTo(row, static_cast<int>(column));
        for (size_t c = column; c < end; ++c) out += now[c];
        column = end;
      }
      // A shorter line than before: the rest of the old one goes.
      if (now.size() < before.size()) out += moveTo(row, static_cast<int>(now.size())) + "\033[K";
    }
    // Fewer lines than before: the ones below go.
    if (shown.size() < drawn_.size()) out += moveTo(static_cast<int>(shown.size()), 0) + "\033[J";
  }
  drawn_ = std::move(shown);
  drawnSize_ = size;
  if (!out.empty()) write_(out);
}

bool HiddenScreen::takesTitle(const char* term) {
  if (!term) return false;
  const std::string_view name(term);
  for (std::string_view prefix : {"xterm", "tmux", "screen", "rxvt", "alacritty", "foot", "kitty",
                                  "vte", "gnome", "konsole", "wezterm"}) {
    if (name.substr(0, prefix.size()) == prefix) return true;
  }
  return false;
}

std::string HiddenScreen::titleStart() {
  // Push the title on the stack, then set ours.
  return "\033[22;0t\033]2;proc-monitor\007";
}

std::string HiddenScreen::titleEnd() {
  return "\033[23;0t";
}

}  // namespace hedgeloom
