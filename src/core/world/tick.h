// SPDX-License-Identifier: GPL-3.0-or-later
// The one-second world tick: weather, shooing, pests, soil rest, kitchen and quests in one call.
#pragma once

#include <vector>

#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// Pests are rolled at most this often; a longer gap still gives a single roll.
inline constexpr TimeMs kPestCheckIntervalMs = 50000;

// Moves the world on to `now`, in this order: the game's times moved back when the clock went back
// since the last tick (followClockSetBack), weather rotation (with rain blessings), finished
// shoos, the pest check, soil rest, the kitchen, and a new quest once the pause is over. Every
// step draws from `random`. Returns the lines to log, in step order; none when nothing happened.
std::vector<GameLogLine> tickWorldSystems(GameState& state, TimeMs now, Random& random);

// Rolls pests on growing plants unless the last roll was less than 50 s ago: one double draw per
// plant that is not ready and has no pests yet, in plot order.
std::vector<GameLogLine> maybeSpawnPests(GameState& state, TimeMs now, Random& random);

}  // namespace hedgeloom
