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

// The first `columns` characters of `line` (it is plain ASCII).
std::string cut(const std::string& line, int columns) {
  return line.size() > static_cast<size_t>(columns) ? line.substr(0, static_cast<size_t>(columns))
                                                    : line;
}

}  // namespace

HiddenScreen::HiddenScreen(bool colour, std::string user, Writer write)
    : colour_(colour),
      write_(std::move(write)),
      monitor_(static_cast<uint64_t>(std::time(nullptr)), std::move(user)) {}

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

void HiddenScreen::draw(TimeMs now) {
  const TerminalSize size = terminalSize();
  int rows = 24;
  int columns = 80;
  if (size.rows > 0 && size.columns > 0) {
    rows = size.rows;
    columns = size.columns;
  }
  std::string out = "\033[H";
  const std::vector<std::string> shown = lines(now, rows, columns);
  for (size_t i = 0; i < shown.size(); ++i) {
    const bool head = static_cast<int>(i) == kMonitorHeadLine;
    if (head && colour_) out += "\033[7m";
    out += shown[i];
    // The heads run the whole width in reverse video, as a monitor draws them.
    if (head && colour_) out += std::string(static_cast<size_t>(columns) - shown[i].size(), ' ');
    if (head && colour_) out += "\033[m";
    out += "\033[K";
    if (i + 1 < shown.size()) out += "\r\n";
  }
  out += "\033[J";
  write_(out);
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
