// SPDX-License-Identifier: GPL-3.0-or-later
// Farmer experience and level, and the level gates of plants and tools.
#include "core/garden/farmer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/progression.h"
#include "core/content/upgrades.h"

namespace hedgeloom {

// Turns an experience total into a farmer level, which in turn gates plants and tools. Reads go
// through farmXpOf, which works out a total for a state that has none without storing it; a grant
// stores that total first and then adds to it. The level is not kept anywhere here but looked up
// again from the total on each call.
void ensureFarmXp(GameState& state) {
  if (!state.farmXp) state.farmXp = farmXpOf(state);
}

int64_t farmXpOf(const GameState& state) {
  if (state.farmXp) return *state.farmXp;
  // Saves from before experience existed: two xp per harvested plot.
  const int64_t harvested = std::clamp<int64_t>(state.harvested, 0, kCounterMax);
  // Clamped a second time because the doubled count can pass kCounterMax even when the count
  // itself does not. 30 harvested plots give 60 xp.
  return std::clamp<int64_t>(2 * harvested, 0, kCounterMax);
}

int64_t levelForXp(int64_t xp) {
  const std::vector<int64_t>& table = farmerXpTable();
  // Searching from the top makes the first threshold met the highest level reached. The table is
  // indexed by the level itself, so it needs an entry at kMaxFarmerLevel.
  for (int64_t level = kMaxFarmerLevel; level >= 1; --level) {
    if (table[static_cast<size_t>(level)] <= xp) return level;
  }
  return 1;
}

int64_t farmerLevel(const GameState& state) {
  return levelForXp(farmXpOf(state));
}

HarvestXpResult grantFarmXp(GameState& state, int64_t amount) {
  // Must come first: the addition below dereferences the optional.
  ensureFarmXp(state);
  const int64_t granted = std::clamp<int64_t>(amount, 0, kCounterMax);
  const int64_t before = farmerLevel(state);
  // The total is not capped, but it must not wrap around.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  *state.farmXp = *state.farmXp > kMax - granted ? kMax : *state.farmXp + granted;
  const int64_t after = farmerLevel(state);
  return HarvestXpResult{granted, after > before, after};
}

HarvestXpResult grantServeXp(GameState& state, std::string_view recipeId, int64_t qty) {
  const UnlockXp* unlock = findDishUnlock(recipeId);
  const int64_t portions = std::max<int64_t>(qty, 1);
  int64_t xp = (unlock ? unlock->xp : 0) * portions;
  // Larger orders earn half as much again.
  if (portions > 1) xp = static_cast<int64_t>(std::round(static_cast<double>(xp) * 1.5));
  // A dish worth 5 xp served three times gives 15, then 22.5, rounded to 23.
  return grantFarmXp(state, xp);
}

XpProgress xpProgress(const GameState& state) {
  const int64_t level = farmerLevel(state);
  // Returns before the table is read at level + 1, which the top level does not have.
  if (level >= kMaxFarmerLevel) return XpProgress{kMaxFarmerLevel, 0, 0, true};
  const std::vector<int64_t>& table = farmerXpTable();
  const int64_t floor = table[static_cast<size_t>(level)];
  const int64_t next = table[static_cast<size_t>(level + 1)];
  return XpProgress{level, farmXpOf(state) - floor, next - floor, false};
}

bool plantUnlocked(const GameState& state, std::string_view plantId) {
  const PlantDef* plant = findPlant(plantId);
  return plant && farmerLevel(state) >= plant->unlockLevel;
}

bool itemUnlocked(const GameState& state, std::string_view itemId) {
  const ItemDef* item = findItem(itemId);
  if (!item) return false;
  if (item->requiresUpgrade && storedUpgradeTier(state, *item->requiresUpgrade) < 1) return false;
  return farmerLevel(state) >= item->unlockLevel;
}

}  // namespace hedgeloom
