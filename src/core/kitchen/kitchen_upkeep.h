// SPDX-License-Identifier: GPL-3.0-or-later
// Upkeep of the kitchen record: burners follow the farmer level, the counter has an arrival check.
#pragma once

#include <cstdint>

#include "core/models/game_state.h"

namespace hedgeloom {

// Delay from a new or repaired kitchen to its first customer-arrival check.
inline constexpr TimeMs kFirstArrivalDelayMs = 40000;

// 2 burners, 3 from farmer level 13, 4 from level 24.
int64_t burnerCount(const GameState& state);

// Adds idle burners up to burnerCount, drops idle burners from the end above it (a busy burner
// stops the shrinking), and schedules the first arrival check 40 s ahead when none is set.
KitchenState& ensureKitchen(GameState& state, TimeMs now);

}  // namespace hedgeloom
