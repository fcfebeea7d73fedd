// SPDX-License-Identifier: GPL-3.0-or-later
// The plots of the field: empty plots, random soils and obstacles, and the fourth row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/soils.h"  // rollSoilId, pickObstacleId
#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// A new empty plot; a soil or mood id that is not in the tables becomes "loam" or "fresh".
PlotSlot makeEmptyPlot(std::string_view soilId, std::string_view moodId, TimeMs at);

// True when the plot holds a placed hive.
bool isHiveObstacle(const PlotSlot& slot);

// Obstacle plots that can be dug or blasted for a quest: every obstacle except placed hives.
int64_t countObstacles(const GameState& state);

// Gives an owner of the "fieldrow" upgrade its fourth row, and records the upgrade for a field
// that already has it; plots beyond the 32nd are dropped.
void ensureFieldSize(GameState& state, TimeMs now, Random& random);

// Appends obstacle plots up to 32 (for each: obstacle draw, then soil draw) and records the
// "fieldrow" upgrade at tier 1.
void expandExtraRow(GameState& state, TimeMs now, Random& random);

// True when the field has (or is owed) its fourth row.
bool extraRowOwned(const GameState& state);

// Rows the garden view draws: 4 with the extra row, else 3.
int64_t gridRowsFor(const GameState& state);

// Replaces soil and mood ids that are not in the tables with "loam" and "fresh".
std::vector<PlotSlot>& normalizeSlotsSoil(std::vector<PlotSlot>& slots);

}  // namespace hedgeloom
