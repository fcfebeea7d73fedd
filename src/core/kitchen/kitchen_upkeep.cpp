// SPDX-License-Identifier: GPL-3.0-or-later
// Upkeep of the kitchen record: burners follow the farmer level, the counter has an arrival check.
#include "core/kitchen/kitchen_upkeep.h"

#include "core/garden/farmer.h"

namespace hedgeloom {
namespace {

// Farmer levels that each add a burner to the two every kitchen has.
constexpr int64_t kBurnerLevels[] = {13, 24};
constexpr int64_t kBaseBurners = 2;

}  // namespace

int64_t burnerCount(const GameState& state) {
  const int64_t level = farmerLevel(state);
  int64_t count = kBaseBurners;
  for (int64_t threshold : kBurnerLevels) {
    if (level >= threshold) ++count;
  }
  return count;
}

KitchenState& ensureKitchen(GameState& state, TimeMs now) {
  const auto wanted = static_cast<size_t>(burnerCount(state));
  auto& burners = state.kitchen.burners;
  while (burners.size() < wanted) burners.emplace_back(std::nullopt);
  // Only idle burners at the end go; a busy one is kept until it is emptied.
  while (burners.size() > wanted && !burners.back()) burners.pop_back();
  if (state.kitchen.counter.nextAt == 0) state.kitchen.counter.nextAt = now + kFirstArrivalDelayMs;
  return state.kitchen;
}

}  // namespace hedgeloom
