// SPDX-License-Identifier: GPL-3.0-or-later
// Small garden states for the rule tests: a field of empty loam plots in clear weather.
#pragma once

#include <string>

#include "core/models/game_state.h"

namespace hedgeloom::testing {

// `count` empty "loam" / "fresh" plots, clear weather, farm xp 0.
inline GameState emptyField(int64_t count = 24, TimeMs at = 0) {
  GameState state;
  for (int64_t i = 0; i < count; ++i)
    state.slots.emplace_back(SlotType::empty, "loam", "fresh", at);
  state.weather = WeatherState{"clear", at, at + 300000, {}};
  state.farmXp = 0;
  return state;
}

// A plant plot on `soilId` with mood `moodId`, planted at `plantedAt`.
inline PlotSlot planted(const std::string& plantId, TimeMs plantedAt = 0,
                        const std::string& soilId = "loam", const std::string& moodId = "fresh") {
  PlotSlot::PlantArgs args;
  args.soilId = soilId;
  args.moodId = moodId;
  args.moodAt = plantedAt;
  args.plantId = plantId;
  args.plantedAt = plantedAt;
  return PlotSlot::plant(args);
}

// An obstacle plot of kind `obstacleId`.
inline PlotSlot obstacle(const std::string& obstacleId) {
  return PlotSlot(SlotType::obstacle, "loam", "fresh", 0, obstacleId);
}

}  // namespace hedgeloom::testing
