// SPDX-License-Identifier: GPL-3.0-or-later
// The hover text of a plot tile: what the plot holds and what a click on it will do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"

namespace hedgeloom {

// The tooltip of plot `index` (0-based) at `now` with `selectedSeed` locked in the stock rail,
// lines joined by "\n", in the language of `msg`.
// REQUIRES: 0 <= index < state.slots.size().
std::string plotTip(const GameState& state, int64_t index, TimeMs now,
                    const std::optional<std::string>& selectedSeed, const GameMessages& msg);

}  // namespace hedgeloom
