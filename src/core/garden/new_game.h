// SPDX-License-Identifier: GPL-3.0-or-later
// A new game, and the repair step that every new or loaded game goes through.
#pragma once

#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// A new game at `now`: 24 plots with rolled soils, 9 of them under random obstacles, the starting
// money, seeds, tools, kitchen and weather, repaired by hydrate. Draws, in order: 24 soils,
// 23 shuffle draws, 9 obstacles, then whatever hydrate draws (the first quest).
GameState createDefaultState(TimeMs now, Random& random);

// Repairs a new or loaded state in place: unknown soils and moods, unknown weather, farmer xp,
// kitchen, the old weather-calendar tool, the field size and the quest. Returns the state.
GameState& hydrate(GameState& state, TimeMs now, Random& random);

// Brings saved times that lie further ahead of `now` than the rules ever set them (what a clock
// set back, or a crafted file, leaves) back to the furthest the rules allow, and times that must
// be past (when something was planted, started, arrived, last seen) back to `now`. Part of
// hydrate.
void bringTimesIntoRange(GameState& state, TimeMs now);

}  // namespace hedgeloom
