// SPDX-License-Identifier: GPL-3.0-or-later
// Harvesting ready plots into stock: the yield, the bumper roll, the shoo penalty and the xp.
#pragma once

#include <cstdint>
#include <vector>

#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// Harvests the plots at `indexes`, in order. Each ready, pest-free plot becomes an empty plot on
// the same soil and mood, its crops go into stock and its plant's harvest xp is granted; a plot
// whose shoo is due is finished first (and harvested with the penalty). One bumper draw is made
// per harvested plot. Plots that are not ready or still infested get a warning line.
BatchLogs harvestSlots(GameState& state, const std::vector<int64_t>& indexes, TimeMs now,
                       Random& random);

}  // namespace hedgeloom
