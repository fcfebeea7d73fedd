// SPDX-License-Identifier: GPL-3.0-or-later
// The way back from a dead end: one seed of the cheapest crop for a player left with nothing to
// grow, cook, dig or sell and too little money for a seed.
#pragma once

#include <optional>

#include "core/models/game_state.h"

namespace hedgeloom {

// A gift is given at most once in this long, so it never replaces the market.
inline constexpr TimeMs kSeedGiftIntervalMs = 24 * 60 * 60 * 1000;

// Whether no play can earn anything: no crop in stock or growing, no dish in the pantry or on a
// burner (a burned one aside), no obstacle the credits pay to dig, no tool to scrap, and fewer
// credits than the cheapest seed on sale.
bool stuckWithoutSeeds(const GameState& state);

// When the game is stuck and the last gift (`lastGiftAt`, none when there never was one) is a day
// or more ago, adds one seed of the cheapest crop on sale to the stock and returns its id and the
// line to log. A last gift ahead of `now` (a clock set back) counts as long ago.
struct SeedGift {
  std::string plantId;
  GameLogLine line;
};
std::optional<SeedGift> giveSeedIfStuck(GameState& state, TimeMs now,
                                        std::optional<TimeMs> lastGiftAt);

}  // namespace hedgeloom
