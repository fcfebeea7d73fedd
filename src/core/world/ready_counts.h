// SPDX-License-Identifier: GPL-3.0-or-later
// What is waiting for the player: ripe plots and finished dishes, as the title bar counts them.
#pragma once

#include <cstdint>

#include <vector>

#include "core/garden/grow.h"
#include "core/models/game_state.h"

namespace hedgeloom {

struct ReadyCounts {
  int64_t plots = 0;   // planted plots whose growth reached 1
  int64_t dishes = 0;  // burners holding a good dish whose timer has ended, waiting for "claim"

  bool operator==(const ReadyCounts&) const = default;
};

// The counts at `now`. A finished dish counts once its outcome is decided (the kitchen tick
// decides it); a burned one never counts.
ReadyCounts readyCounts(const GameState& state, TimeMs now);
// The same from the field's growth, worked out beforehand (one per plot, in order).
ReadyCounts readyCounts(const GameState& state, TimeMs now, const std::vector<PlotGrowth>& growth);

}  // namespace hedgeloom
