// SPDX-License-Identifier: GPL-3.0-or-later
// Growth: effective growth time of a planted plot and its progress.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/models/game_state.h"

namespace hedgeloom {

// Plant id → the plants that speed it up from an orthogonally adjacent plot. Directional.
const OrderedMap<std::vector<std::string>>& companionPlants();

// Milliseconds from planting to ready for plant plot `index`, with watering, weather, soil and
// mood, pests, fertilizer, companions and bees applied in that order. 0 for a plot that is not a
// plant, and for a plant id that is not in the table (such a plot is ready at once, so that a
// damaged save can still be harvested and the plot freed).
double effectiveGrowMs(const GameState& state, int64_t index);

// What one plot's growth depends on besides the clock, worked out once per change of the game:
// the views of the field read it every second for every plot, and the neighbours' crops and
// hives it looks at change only with the game.
struct PlotGrowth {
  double growMs = 0;       // effectiveGrowMs
  bool companion = false;  // hasCompanion
  bool hive = false;       // hasHiveNeighbor
  bool operator==(const PlotGrowth&) const = default;
};

// The growth of plot `index`: the same figures as the three functions it stands for.
PlotGrowth plotGrowth(const GameState& state, int64_t index);
// The growth of every plot of `state`, in order.
std::vector<PlotGrowth> fieldGrowth(const GameState& state);

// Progress of plant plot `slot` at `now` with growth `growth`, in [0, 1].
double slotProgress(const PlotSlot& slot, const PlotGrowth& growth, TimeMs now);

// Progress of plot `index` at `now`, in [0, 1]; 0 for a plot that is not a plant.
double slotProgress(const GameState& state, int64_t index, TimeMs now);

// True when plot `index` is a plant with progress 1.
bool isReady(const GameState& state, int64_t index, TimeMs now);

// The current weather's growth factor for this plot; the soil softens slow-downs.
double weatherMultForSlot(const GameState& state, const PlotSlot& slot);

// True when a plant that helps plot `index` grows orthogonally adjacent.
bool hasCompanion(const GameState& state, int64_t index);

// True when one of the eight surrounding plots holds a placed hive.
bool hasHiveNeighbor(const GameState& state, int64_t index);

}  // namespace hedgeloom
