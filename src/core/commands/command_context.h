// SPDX-License-Identifier: GPL-3.0-or-later
// The state shared by all command handlers: the live game, the log, UI selections and callbacks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/commands/terminal_log.h"
#include "core/models/game_state.h"
#include "core/models/stealth_settings.h"
#include "core/save/write_result.h"

namespace hedgeloom {

// The zoom levels of the window, in percent, smallest first.
inline constexpr std::array<int, 4> kZoomOptions = {100, 125, 150, 175};
// True when `percent` is one of kZoomOptions.
bool isZoomOption(int64_t percent);

// The wall clock in milliseconds since the epoch.
TimeMs systemClockMs();

struct CommandContext {
  GameState state;
  TerminalLog log;
  std::optional<std::string>
      selectedSeed;                  // plant id or "beehive" placed by a click on an empty plot
  std::string view = "garden";       // garden, shop, tools, kitchen, inv
  std::string shopMode = "buy";      // buy, sell
  std::string toolsMode = "buy";     // buy, sell, upgrades
  std::string kitchenMode = "cook";  // cook, counter
  int uiScale = 100;                 // one of kZoomOptions; kept in memory only
  std::string author;                // credited by the author command; set from the build settings
  StealthSettings stealth;           // kept in the settings map, not in the game
  std::optional<TimeMs> seedGiftAt;  // the last seed given out of a dead end; in the settings map

  // Both start a write and give its outcome. Whoever runs the commands saves the game after each
  // one that changed it; a handler calls these only when it must know the outcome (a reset).
  std::function<WriteResult(const GameState&)> onSave;
  std::function<WriteResult()> onWipe;
  std::function<void(int)> onUiScale;
  // Asked before a zoom is applied: the reason it cannot be had (the window would not fit its
  // screen), or none.
  std::function<std::optional<std::string>(int percent)> refuseUiScale;

  // The clock every rule reads; tests replace it to jump in time.
  std::function<TimeMs()> clock = systemClockMs;

  TimeMs now() const { return clock(); }
  // Starts a save of the game (when a save callback is set; otherwise it counts as done).
  WriteResult save();
  // Starts removing the stored game (when a wipe callback is set; otherwise it counts as done).
  WriteResult wipe();
  int getUiScale() const { return uiScale; }

  struct ScaleResult {
    bool ok = false;
    std::optional<std::string> error;
  };
  // Accepts one of kZoomOptions and applies it to the window; refuses anything else, and what
  // refuseUiScale refuses.
  ScaleResult setUiScale(int percent);
};

}  // namespace hedgeloom
