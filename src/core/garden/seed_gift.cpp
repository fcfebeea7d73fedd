// SPDX-License-Identifier: GPL-3.0-or-later
// The way back from a dead end: one seed of the cheapest crop, at most once a day.
#include "core/garden/seed_gift.h"

#include <algorithm>

#include "core/content/plants.h"
#include "core/garden/farmer.h"
#include "core/garden/field.h"
#include "core/garden/inventory.h"
#include "core/garden/obstacles.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {
namespace {

// The cheapest crop the shop sells at the player's level (the first in table order on a tie).
const PlantDef* cheapestSeed(const GameState& state) {
  // Stays null when no crop in the table is unlocked; callers have to handle that.
  const PlantDef* cheapest = nullptr;
  for (const auto& [id, plant] : plants()) {
    if (!plantUnlocked(state, id)) continue;
    if (!cheapest || plant.buyPrice < cheapest->buyPrice) cheapest = &plant;
  }
  return cheapest;
}

// Looks at the counts rather than at whether the bag is empty, so entries left at zero do not
// count as owned.
bool hasCountAboveZero(const OrderedMap<int64_t>& bag) {
  return std::any_of(bag.begin(), bag.end(), [](const auto& entry) { return entry.second > 0; });
}

}  // namespace

bool stuckWithoutSeeds(const GameState& state) {
  const Inventory& inventory = state.inventory;
  if (hasCountAboveZero(inventory.stock) || hasCountAboveZero(inventory.items) ||
      hasCountAboveZero(inventory.pantry)) {
    return false;
  }
  for (const PlotSlot& slot : state.slots) {
    if (slot.type == SlotType::plant) return false;
    // Hives are passed over because digging refuses them, and blasting needs a tool, which the
    // inventory check above has already ruled out.
    if (slot.type != SlotType::obstacle || isHiveObstacle(slot)) continue;
    const ObstacleDef* obstacle = getObstacle(slot);
    if (obstacle && state.credits >= obstacle->cost) return false;
  }
  for (const std::optional<BurnerJob>& job : state.kitchen.burners) {
    // An undecided outcome counts as a possible dish, since an empty value also differs from
    // false. Only a dish known to be burned is ignored.
    if (job && job->succeeded != false) return false;
  }
  const PlantDef* seed = cheapestSeed(state);
  // With no crop on sale this is false, so a true result guarantees that cheapestSeed finds one.
  // At a price of 10, a player with 9 credits is stuck and one with 10 is not.
  return seed && state.credits < seed->buyPrice;
}

std::optional<SeedGift> giveSeedIfStuck(GameState& state, TimeMs now,
                                        std::optional<TimeMs> lastGiftAt) {
  // Exactly 24 hours after the last gift the difference is no longer below the interval, and a
  // gift is possible again.
  if (lastGiftAt && *lastGiftAt <= now && saturatingSub(now, *lastGiftAt) < kSeedGiftIntervalMs) {
    return std::nullopt;
  }
  if (!stuckWithoutSeeds(state)) return std::nullopt;
  // Dereferenced without a check because stuckWithoutSeeds has just returned true, and nothing has
  // changed since.
  const PlantDef& seed = *cheapestSeed(state);
  // Only the stock is updated. The time of the gift is not recorded here, so the caller must keep
  // it and pass it in next time.
  addStock(state, seed.id, 1);
  return SeedGift{
      seed.id,
      {msg("seed_gift", {{"emoji", seed.emoji}, {"name", plantName(seed.id)}, {"id", seed.id}}),
       "system"}};
}

}  // namespace hedgeloom
