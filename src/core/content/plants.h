// SPDX-License-Identifier: GPL-3.0-or-later
// The crops that can be grown: growth time, prices, yield, unlock level and harvest XP.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"

namespace hedgeloom {

// One crop. Immutable.
struct PlantDef {
  std::string id;  // part of the save format: stock keys, plots, quests, recipes
  std::string emoji;
  TimeMs growMs = 0;        // base time from planting to ready
  int64_t buyPrice = 0;     // one seed in the plant shop
  int64_t sellPrice = 0;    // one crop sold
  int64_t baseYield = 0;    // crops per harvest before modifiers
  int64_t unlockLevel = 0;  // farmer level at which the seed may be bought
  int64_t harvestXp = 0;    // farmer XP per harvested plot
};

// All plants keyed by id, in shop order (23 rows).
const OrderedMap<PlantDef>& plants();
// The plant ids in table order.
const std::vector<std::string>& plantIds();
// The plant `id`, or nullptr when there is none.
const PlantDef* findPlant(std::string_view id);

}  // namespace hedgeloom
