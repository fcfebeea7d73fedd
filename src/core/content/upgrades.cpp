// SPDX-License-Identifier: GPL-3.0-or-later
// The upgrade tables and the owned-tier lookups.
#include "core/content/upgrades.h"

#include <algorithm>

namespace hedgeloom {

namespace {

// Farmer level needed for each tier, tier 1 first.
// clang-format off
const OrderedMap<std::vector<int64_t>>& unlockLevels() {
  // Each row needs as many levels as the upgrade has entries in buildUpgrades. A missing level
  // reads as 0 through tableValue, which would leave that tier without a level requirement in its
  // row.
  static const OrderedMap<std::vector<int64_t>> table{
      {"weathercal",   { 7, 16, 25}},
      {"loyalcard",    {10}},
      {"cookskill",    { 3,  4,  6,  8, 13, 18, 23, 28, 33}},
      {"harvestskill", { 1,  5, 11, 15, 21, 30}},
      {"yieldskill",   {19, 32}},
      {"fieldrow",     {14}},
      {"hive",         {17, 27, 30, 34}},
  };
  return table;
}

// Price of each tier in credits, tier 1 first.
const OrderedMap<std::vector<int64_t>>& tierPrices() {
  // Rows must match the unlock levels in id and length; a missing price would likewise read as 0.
  static const OrderedMap<std::vector<int64_t>> table{
      {"weathercal",   {1370, 2060, 3190}},
      {"loyalcard",    {3640}},
      {"cookskill",    {  85,  155,  380,  590,  980, 1570, 2340, 3520, 5180}},
      {"harvestskill", { 310,  670, 1680, 2890, 5240, 8790}},
      {"yieldskill",   {11270, 18940}},
      {"fieldrow",     {6380}},
      {"hive",         {5270, 7840, 11470, 16280}},
  };
  return table;
}
// clang-format on

// The effect fields of one tier; level and price come from the tables above.
struct TierEffect {
  int64_t reliabilityPercent = 0;
  int64_t forecastCycles = 0;
  int64_t successPercent = 0;
  int64_t growReducePercent = 0;
  int64_t pestReducePercent = 0;
};

// The helpers fill TierEffect by position, so a new or moved field there means changing all three
// of them.
TierEffect forecast(int64_t reliability, int64_t cycles) {
  return {reliability, cycles, 0, 0, 0};
}
TierEffect cooking(int64_t success) {
  return {0, 0, success, 0, 0};
}
TierEffect bees(int64_t grow, int64_t pest) {
  return {0, 0, 0, grow, pest};
}

// The length of the effects list alone decides how many tiers the upgrade gets. Levels and prices
// are looked up by id and tier, so the tables above must know the same id.
UpgradeDef makeUpgrade(std::string id, std::string emoji, const std::vector<TierEffect>& effects) {
  // The id is copied, not moved, because the loop below still needs it for its lookups.
  UpgradeDef def{id, std::move(emoji), {}};
  for (size_t i = 0; i < effects.size(); ++i) {
    const auto tier = static_cast<int64_t>(i + 1);
    const TierEffect& e = effects[i];
    // Values are matched to UpgradeTierDef by position and all of them are int64_t, so two swapped
    // entries would still compile. Keep this order in step with the struct.
    def.tiers.push_back({tier, upgradeUnlockLevel(id, tier), upgradeTierPrice(id, tier),
                         e.reliabilityPercent, e.forecastCycles, e.successPercent,
                         e.growReducePercent, e.pestReducePercent});
  }
  return def;
}

OrderedMap<UpgradeDef> buildUpgrades() {
  // Stands for a tier without numbers of its own. It still has to be listed once per tier, since
  // the entries are counted: six of them give harvestskill its six tiers.
  const TierEffect none;
  // clang-format off
  const UpgradeDef rows[] = {
      makeUpgrade("weathercal",   "📅", {forecast(60, 3), forecast(80, 4), forecast(92, 5)}),
      makeUpgrade("loyalcard",    "💳", {none}),
      // The cook is woman + zero-width joiner + frying pan.
      makeUpgrade("cookskill",    "\U0001F469\u200D\U0001F373",
                  {cooking(60), cooking(70), cooking(80), cooking(90), cooking(92), cooking(94),
                   cooking(96), cooking(98), cooking(100)}),
      makeUpgrade("harvestskill", "🌾", {none, none, none, none, none, none}),
      makeUpgrade("yieldskill",   "🧺", {none, none}),
      makeUpgrade("fieldrow",     "📐", {none}),
      makeUpgrade("hive",         "🐝", {bees(10, 45), bees(15, 50), bees(20, 55), bees(20, 60)}),
  };
  // clang-format on
  OrderedMap<UpgradeDef> table;
  for (const UpgradeDef& row : rows) table.emplace(row.id, row);
  return table;
}

int64_t tableValue(const OrderedMap<std::vector<int64_t>>& table, std::string_view id,
                   int64_t tier) {
  auto it = table.find(std::string(id));
  // The range check comes before the cast, because tier 0 would turn into a huge index. For hive,
  // tier 4 reads index 3 and gives level 34, while tier 5 gives 0.
  if (it == table.end() || tier < 1 || tier > static_cast<int64_t>(it->second.size())) return 0;
  return it->second[static_cast<size_t>(tier - 1)];
}

}  // namespace

const OrderedMap<UpgradeDef>& upgrades() {
  // Built on the first call and kept until the program ends, so the pointers from findUpgrade and
  // findUpgradeTier stay valid and can be held by callers.
  static const OrderedMap<UpgradeDef> table = buildUpgrades();
  return table;
}

const UpgradeDef* findUpgrade(std::string_view id) {
  auto it = upgrades().find(std::string(id));
  return it != upgrades().end() ? &it->second : nullptr;
}

const UpgradeTierDef* findUpgradeTier(std::string_view id, int64_t tier) {
  const UpgradeDef* def = findUpgrade(id);
  if (!def || tier < 1 || tier > static_cast<int64_t>(def->tiers.size())) return nullptr;
  return &def->tiers[static_cast<size_t>(tier - 1)];
}

const std::vector<std::string>& upgradeIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (const auto& [id, def] : upgrades()) out.push_back(id);
    // With the current levels the order is harvestskill (1), cookskill (3), weathercal (7),
    // loyalcard (10), fieldrow (14), hive (17), yieldskill (19). The comparison by id keeps the
    // order fixed should two upgrades ever start at the same level.
    std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
      const int64_t levelA = upgradeUnlockLevel(a, 1);
      const int64_t levelB = upgradeUnlockLevel(b, 1);
      return levelA != levelB ? levelA < levelB : a < b;
    });
    return out;
  }();
  return ids;
}

// Unknown ids and tiers give 0 rather than reading outside the tables.
int64_t upgradeUnlockLevel(std::string_view id, int64_t tier) {
  return tableValue(unlockLevels(), id, tier);
}

int64_t upgradeTierPrice(std::string_view id, int64_t tier) {
  return tableValue(tierPrices(), id, tier);
}

int64_t storedUpgradeTier(const GameState& state, std::string_view id) {
  auto it = state.upgrades.find(std::string(id));
  return it != state.upgrades.end() ? it->second : 0;
}

// Only the returned value is capped and the state stays as it is: a stored cookskill tier of 12
// reads as 9, while storedUpgradeTier still gives 12.
int64_t upgradeTier(const GameState& state, std::string_view id) {
  const int64_t stored = storedUpgradeTier(state, id);
  if (stored <= 0) return 0;
  const UpgradeDef* def = findUpgrade(id);
  // Without a row there is no highest tier to cap at, so a stored 7 under an unknown id stays 7
  // and counts as owned.
  if (!def || def->tiers.empty()) return stored;
  return std::clamp<int64_t>(stored, 1, static_cast<int64_t>(def->tiers.size()));
}

bool upgradeOwned(const GameState& state, std::string_view id) {
  return upgradeTier(state, id) > 0;
}

// Running this twice does no harm: the first run removes the key, so the second returns at once.
void migrateLegacyWeathercalItem(GameState& state) {
  auto it = state.inventory.items.find("weathercal");
  if (it == state.inventory.items.end()) return;
  // The count must be read before the erase, which makes the iterator invalid.
  const int64_t count = it->second;
  state.inventory.items.erase(it);
  if (count <= 0) return;
  // The number of calendars held does not matter: five of them still give tier 1. An upgrade
  // already at tier 2 stays at 2.
  const int64_t tier = std::max<int64_t>(upgradeTier(state, "weathercal"), 1);
  // The 3 is the number of weathercal tiers and has to follow the table when a tier is added.
  state.upgrades["weathercal"] = std::clamp<int64_t>(tier, 1, 3);
}

}  // namespace hedgeloom
