// SPDX-License-Identifier: GPL-3.0-or-later
// Buying upgrades one tier at a time, and the note that says what the new tier gives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// Buys the next tier of upgrade `id`. Checks, first failure wins: unknown id, already at the top
// tier, farmer level below the tier's, not enough credits. A failure changes nothing. Buying the
// weather calendar fills the forecast at once; buying the extra row appends eight obstacle plots
// (drawn from `random`, placed at `now`).
UpgradeBuyResult purchaseUpgrade(GameState& state, std::string_view id, TimeMs now, Random& random);

// The short note appended to a purchase message (it starts with a space); empty for an upgrade
// without one.
std::string upgradePurchaseNote(std::string_view id, int64_t tier);

}  // namespace hedgeloom
