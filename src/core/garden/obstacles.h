// SPDX-License-Identifier: GPL-3.0-or-later
// Obstacles on the field: digging them out for credits, blasting them, and placing hives.
#pragma once

#include <cstdint>

#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

struct ObstacleDef;

// The obstacle on an obstacle plot, with the stone standing in for an id not in the table;
// nullptr for any other plot.
const ObstacleDef* getObstacle(const PlotSlot& plot);

// What clearing an obstacle did: whether it counts as a dug plot.
struct Clearing {
  bool dug = false;
};
using ClearResult = ResultWith<Clearing>;

// Clears the obstacle on plot `index`. Digging costs the obstacle's price, keeps the soil and
// leaves it fresh; dug weeds may hide a tool (one or two draws). Blasting (`blast`) costs one
// blast charge, rolls a new soil with better odds for rich earth (one draw) and leaves it tired; a
// hive can only be blasted, keeps its soil and is lost. `dug` is false only for a blasted hive,
// which the `dug` counter does not count.
ClearResult clearObstacle(GameState& state, int64_t index, TimeMs now, bool blast, Random& random);

// Places one "beehive" tool on the empty plot `index`; the plot keeps its soil and mood.
ActionResult placeHive(GameState& state, int64_t index);

}  // namespace hedgeloom
