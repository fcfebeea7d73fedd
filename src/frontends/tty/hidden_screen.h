// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's hiding place: the alternate screen with a live process monitor on it, and the
// terminal's title, which reads "proc-monitor" while the game runs.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"
#include "present/process_monitor.h"

namespace hedgeloom {

// The monitor is drawn whole when it is shown and when the terminal's size changed; every other
// second only the characters that changed are written (the clock and a few figures), as a
// terminal over a slow line and a screen reader reading what changes both need.
class HiddenScreen {
 public:
  // Where the screen's bytes go (the terminal's output, in order with everything else).
  using Writer = std::function<void(std::string_view)>;
  struct Size {
    int rows = 24;
    int columns = 80;
    bool operator==(const Size&) const = default;
  };
  // The terminal's size now.
  using SizeSource = std::function<Size()>;
  // `colour`: whether the column heads may be drawn in reverse video. `size` is the size of the
  // terminal on standard output when not given.
  HiddenScreen(bool colour, ProcessMonitor monitor, Writer write, SizeSource size = {});

  bool shown() const { return shown_; }
  // Switches to the alternate screen (the main screen, its scroll-back and the prompt stay as
  // they are) and draws the monitor at `now`.
  void show(TimeMs now);
  // Brings the monitor up to `now` when shown.
  void refresh(TimeMs now);
  // Back to the main screen as it was.
  void leave();

  // The monitor's lines for a terminal `rows` × `columns` at `now` (for tests).
  std::vector<std::string> lines(TimeMs now, int rows, int columns);

  // Whether `term` (the TERM variable) names a terminal that takes a title (OSC 2) and keeps a
  // stack of them, so the title can be given back.
  static bool takesTitle(const char* term);
  // Sets the title to "proc-monitor", keeping the old one on the terminal's title stack; and
  // gives it back.
  static std::string titleStart();
  static std::string titleEnd();

 private:
  void draw(TimeMs now);
  // The whole line `row` (from 0) as it is drawn afresh.
  std::string wholeLine(int row, const std::string& text, int columns) const;

  bool colour_;
  Writer write_;
  SizeSource size_;
  bool shown_ = false;
  ProcessMonitor monitor_;
  // What the terminal shows, once drawn: its lines and the size they were laid out for.
  std::vector<std::string> drawn_;
  std::optional<Size> drawnSize_;
};

}  // namespace hedgeloom
