// SPDX-License-Identifier: GPL-3.0-or-later
// What a click on a plot of the garden grid does: the command line it runs, as if typed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/models/game_state.h"

namespace hedgeloom {

// A command produced by a click. Only digs are echoed, so the log shows what needs confirming.
struct SlotClickCommand {
  std::string line;
  bool echo = false;

  bool operator==(const SlotClickCommand&) const = default;
};

// The command for a click on plot `index` (0-based) with `selectedSeed` locked in the stock rail,
// or none when the click does nothing. A shoo that is due counts as ended only once it was ended
// (see finishShooIfDue), so whoever runs the click ends it first.
std::optional<SlotClickCommand> slotClickCommand(const GameState& state, int64_t index, TimeMs now,
                                                 const std::optional<std::string>& selectedSeed);

}  // namespace hedgeloom
