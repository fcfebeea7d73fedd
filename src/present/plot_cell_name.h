// SPDX-License-Identifier: GPL-3.0-or-later
// A plot tile in one spoken line, for screen readers: what the tile shows, without its pictures.
#pragma once

#include <cstdint>
#include <string>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"

namespace hedgeloom {

// "plot 5: Carrot, 1m20s left, water 1/4, Loam, Tired" for plot `index` (0-based) at `now`, in
// the language of `msg`. The tile's tooltip (plotTip) gives the long form.
// REQUIRES: 0 <= index < state.slots.size().
std::string plotCellName(const GameState& state, int64_t index, TimeMs now,
                         const GameMessages& msg);

}  // namespace hedgeloom
