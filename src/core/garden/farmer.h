// SPDX-License-Identifier: GPL-3.0-or-later
// Farmer experience and level, and the level gates of plants and tools.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/models/game_state.h"

namespace hedgeloom {

// Derives `farmXp` from `harvested` (2 xp per harvested plot, clamped to [0, kCounterMax]) when it
// has never been set; otherwise leaves it alone.
void ensureFarmXp(GameState& state);

// The experience total, derived from `harvested` as ensureFarmXp would when it is still unset.
int64_t farmXpOf(const GameState& state);

// The level (1..35) reached with `xp` experience.
int64_t levelForXp(int64_t xp);

// The farmer level of the state, 1..35.
int64_t farmerLevel(const GameState& state);

// Adds `amount` (clamped to [0, kCounterMax]) to the experience and reports the level after it.
// Logs nothing: the caller reports a level-up.
HarvestXpResult grantFarmXp(GameState& state, int64_t amount);

// Grants the serving xp of `qty` portions of `recipeId` (0 for an unknown recipe); an order of more
// than one portion earns half as much again.
HarvestXpResult grantServeXp(GameState& state, std::string_view recipeId, int64_t qty);

// Level, xp into the level and the span of the level; `maxed` at the top level.
XpProgress xpProgress(const GameState& state);

// True when the plant exists and the farmer has reached its unlock level.
bool plantUnlocked(const GameState& state, std::string_view plantId);

// True when the tool exists, its required upgrade (if any) is owned and the farmer has reached
// its unlock level.
bool itemUnlocked(const GameState& state, std::string_view itemId);

}  // namespace hedgeloom
