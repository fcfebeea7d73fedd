// SPDX-License-Identifier: GPL-3.0-or-later
// The plots of the field: empty plots, obstacles, and the fourth row.
#include "core/garden/field.h"

#include "core/content/upgrades.h"
#include "core/garden/grid.h"

namespace hedgeloom {

PlotSlot makeEmptyPlot(std::string_view soilId, std::string_view moodId, TimeMs at) {
  return PlotSlot(SlotType::empty, std::string(findSoil(soilId) ? soilId : "loam"),
                  std::string(findMood(moodId) ? moodId : "fresh"), at);
}

bool isHiveObstacle(const PlotSlot& slot) {
  return slot.type == SlotType::obstacle && slot.obstacleId == "beehive";
}

int64_t countObstacles(const GameState& state) {
  int64_t count = 0;
  for (const PlotSlot& slot : state.slots) {
    if (slot.type == SlotType::obstacle && !isHiveObstacle(slot)) ++count;
  }
  return count;
}

void ensureFieldSize(GameState& state, TimeMs now, Random& random) {
  if (std::ssize(state.slots) < kFullPlotCount) {
    if (upgradeTier(state, "fieldrow") > 0) expandExtraRow(state, now, random);
    return;
  }
  // A field that has its fourth row owns the upgrade, whatever the save says.
  state.upgrades["fieldrow"] = 1;
  state.slots.resize(static_cast<size_t>(kFullPlotCount));
}

void expandExtraRow(GameState& state, TimeMs now, Random& random) {
  // The new row comes buried in junk: obstacles first drawn, then the soil under them.
  while (std::ssize(state.slots) < kFullPlotCount) {
    std::string obstacleId = pickObstacleId(random);
    std::string soilId = rollSoilId(random);
    state.slots.emplace_back(SlotType::obstacle, std::move(soilId), "fresh", now,
                             std::move(obstacleId));
  }
  state.upgrades["fieldrow"] = 1;
}

bool extraRowOwned(const GameState& state) {
  return storedUpgradeTier(state, "fieldrow") >= 1 || std::ssize(state.slots) >= kFullPlotCount;
}

int64_t gridRowsFor(const GameState& state) {
  return extraRowOwned(state) ? 4 : 3;
}

std::vector<PlotSlot>& normalizeSlotsSoil(std::vector<PlotSlot>& slots) {
  for (PlotSlot& slot : slots) {
    if (!findSoil(slot.soilId)) slot.soilId = "loam";
    if (!findMood(slot.moodId)) slot.moodId = "fresh";
  }
  return slots;
}

}  // namespace hedgeloom
