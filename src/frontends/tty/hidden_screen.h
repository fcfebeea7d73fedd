// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's hiding place: the alternate screen with a live process monitor on it, and the
// terminal's title, which reads "proc-monitor" while the game runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"
#include "present/process_monitor.h"

namespace hedgeloom {

class HiddenScreen {
 public:
  // Where the screen's bytes go (the terminal's output, in order with everything else).
  using Writer = std::function<void(std::string_view)>;
  // `colour`: whether the column heads may be drawn in reverse video. The monitor's machine
  // figures come from `machine`.
  HiddenScreen(bool colour, std::string user, std::unique_ptr<MachineSource> machine, Writer write);

  bool shown() const { return shown_; }
  // Switches to the alternate screen (the main screen, its scroll-back and the prompt stay as
  // they are) and draws the monitor at `now`.
  void show(TimeMs now);
  // Draws the monitor again at `now` when shown.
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

  bool colour_;
  Writer write_;
  bool shown_ = false;
  ProcessMonitor monitor_;
};

}  // namespace hedgeloom
