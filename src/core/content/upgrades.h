// SPDX-License-Identifier: GPL-3.0-or-later
// The tiered upgrades: their tiers with unlock levels and prices, and the owned-tier lookups.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"

namespace hedgeloom {

// One tier of an upgrade. Fields an upgrade does not use hold 0.
struct UpgradeTierDef {
  int64_t tier = 0;                // 1-based
  int64_t level = 0;               // farmer level needed to buy it
  int64_t price = 0;               // credits
  int64_t reliabilityPercent = 0;  // weathercal: chance that the announced weather comes true
  int64_t forecastCycles = 0;      // weathercal: forecast length
  int64_t successPercent = 0;      // cookskill: chance that a dish succeeds
  int64_t growReducePercent = 0;   // hive: off the grow time of plots next to a hive
  int64_t pestReducePercent = 0;   // hive: off the pest chance of plots next to a hive
};

// One upgrade. The length of `tiers` is its highest tier.
struct UpgradeDef {
  std::string id;  // part of the save format: keys of the `upgrades` map
  std::string emoji;
  std::vector<UpgradeTierDef> tiers;  // tier 1 first
};

// All upgrades keyed by id: weathercal, loyalcard, cookskill, harvestskill, yieldskill, fieldrow,
// hive.
const OrderedMap<UpgradeDef>& upgrades();
// The upgrade `id`, or nullptr when there is none.
const UpgradeDef* findUpgrade(std::string_view id);
// The tier `tier` of upgrade `id`, or nullptr when either does not exist.
const UpgradeTierDef* findUpgradeTier(std::string_view id, int64_t tier);
// The upgrade ids by the unlock level of their first tier, then by id: the listing order.
const std::vector<std::string>& upgradeIds();

// Farmer level and price of a tier. REQUIRES: the id and tier exist.
int64_t upgradeUnlockLevel(std::string_view id, int64_t tier);
int64_t upgradeTierPrice(std::string_view id, int64_t tier);

// The tier exactly as stored in the state's `upgrades` map, 0 when absent.
int64_t storedUpgradeTier(const GameState& state, std::string_view id);
// The owned tier: 0 when the stored value is absent or not positive, else the stored value capped
// at the upgrade's highest tier (uncapped for an unknown id).
int64_t upgradeTier(const GameState& state, std::string_view id);
// upgradeTier(state, id) > 0.
bool upgradeOwned(const GameState& state, std::string_view id);

// Older saves kept the weather calendar as a tool: drops the "weathercal" key from the `items`
// bag and, when it held any, makes sure the weathercal upgrade is owned (at least tier 1).
void migrateLegacyWeathercalItem(GameState& state);

}  // namespace hedgeloom
