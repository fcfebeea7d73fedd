// SPDX-License-Identifier: GPL-3.0-or-later
// Soil kinds and moods of plots: lookups, the mood ladder, rest and rain blessings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/l10n/messages.h"
#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

struct SoilDef;
struct SoilMoodDef;

// The plot's soil kind; "loam" when its id is not in the table.
const SoilDef& getSoil(const PlotSlot& slot);
// The plot's mood; "fresh" when its id is not in the table.
const SoilMoodDef& getMood(const PlotSlot& slot);

// Soil and mood together: growth time factor and harvest multiplier.
double soilGrowFactor(const PlotSlot& slot);
double soilYieldMult(const PlotSlot& slot);
// Share of a weather slow-down that the plot's soil cancels.
double soilDroughtResist(const PlotSlot& slot);

// One step down the ladder blessed → fresh → tired → exhausted; "tired" for an unknown id.
std::string degradeMoodId(std::string_view moodId);
// One step up the ladder, never into "blessed"; "fresh" for an unknown id.
std::string improveMoodId(std::string_view moodId);

// "🟫 Loam · 🟢 Fresh" in the language of `msg`.
std::string describeSoil(const PlotSlot& slot, const GameMessages& msg);

// True when an orthogonal neighbour of plot `index` grows clover.
bool hasCloverNeighbor(const GameState& state, int64_t index);

// Rest: an empty worn plot improves one mood step after 150 s (75 s beside clover).
std::vector<GameLogLine> tickSoilRegen(GameState& state, TimeMs now, const GameMessages& msg);

// Rain blessing: one double draw per empty fresh plot, in plot order.
std::vector<GameLogLine> maybeBlessSoils(GameState& state, TimeMs now, Random& random,
                                         const GameMessages& msg);

}  // namespace hedgeloom
