// SPDX-License-Identifier: GPL-3.0-or-later
// Farmer progression: XP per level, dish unlock levels with their serving XP, counter capacity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"

namespace hedgeloom {

// Entry L is the total farm XP at which level L is reached (levels 0..35; 0 and 1 are 0). The step
// from level L to L + 1 costs nearest(14 × L^1.65).
const std::vector<int64_t>& farmerXpTable();

// From which farmer level a dish can be cooked, and the XP per dish served.
struct UnlockXp {
  int64_t level = 0;
  int64_t xp = 0;
};

// Recipe id → unlock level and serving XP, in recipe order.
const OrderedMap<UnlockXp>& dishUnlocks();
// The dish unlock of `recipeId`, or nullptr when there is none.
const UnlockXp* findDishUnlock(std::string_view recipeId);

// The largest serving XP among dishes unlocked at `level`; 0 when none is.
int64_t bestUnlockedDishXp(int64_t level);

// How many customers the counter holds at a farmer level: 2, 3 from level 10, 4 from level 21.
int64_t maxCustomers(int64_t level);

}  // namespace hedgeloom
