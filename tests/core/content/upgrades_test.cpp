// SPDX-License-Identifier: GPL-3.0-or-later
// The upgrade tables, owned-tier lookups and the legacy weather-calendar migration.
#include <gtest/gtest.h>

#include "core/content/upgrades.h"

namespace hedgeloom {
namespace {

// Checks the upgrade table itself, the lookups by id and tier, the reading of owned tiers from a
// GameState, and the move of an old tool entry into the upgrades map. The table tests need no
// state, while the others build a fresh one per row. Throughout, tiers count from 1, and 0 means
// not owned.
TEST(UpgradeTableTest, KeyOrderAndTierCounts) {
  struct Case {
    const char* id;
    size_t tiers;
  };
  // The rows stand in the table's own iteration order, which is not alphabetical. A reordered
  // table fails here even if its contents are the same.
  const Case cases[] = {{"weathercal", 3}, {"loyalcard", 1}, {"cookskill", 9}, {"harvestskill", 6},
                        {"yieldskill", 2}, {"fieldrow", 1},  {"hive", 4}};
  // Must stop the test on a mismatch, because the loop below advances the iterator once per row
  // and could run past the end.
  ASSERT_EQ(upgrades().size(), std::size(cases));
  auto it = upgrades().begin();
  for (const Case& c : cases) {
    EXPECT_EQ(it->first, c.id);
    EXPECT_EQ(it->second.tiers.size(), c.tiers) << c.id;
    for (size_t i = 0; i < it->second.tiers.size(); ++i) {
      // Tiers are numbered without gaps, so tier n sits at index n - 1.
      EXPECT_EQ(it->second.tiers[i].tier, static_cast<int64_t>(i + 1)) << c.id;
    }
    ++it;
  }
}

TEST(UpgradeTableTest, TiersTakeLevelPriceAndEffectsFromTheirRow) {
  struct Case {
    const char* id;
    int64_t tier;
    UpgradeTierDef expected;
  };
  // The values follow the order of the comparisons below: tier, level, price, reliability,
  // forecast cycles, success, grow reduction, pest reduction. The harvestskill and yieldskill rows
  // hold zeros in the effect columns, as their effects follow from the tier number.
  const Case cases[] = {
      {"weathercal", 1, {1, 7, 1370, 60, 3, 0, 0, 0}},
      {"weathercal", 3, {3, 25, 3190, 92, 5, 0, 0, 0}},
      {"loyalcard", 1, {1, 10, 3640, 0, 0, 0, 0, 0}},
      {"cookskill", 1, {1, 3, 85, 0, 0, 60, 0, 0}},
      {"cookskill", 9, {9, 33, 5180, 0, 0, 100, 0, 0}},
      {"harvestskill", 6, {6, 30, 8790, 0, 0, 0, 0, 0}},
      {"yieldskill", 2, {2, 32, 18940, 0, 0, 0, 0, 0}},
      {"fieldrow", 1, {1, 14, 6380, 0, 0, 0, 0, 0}},
      {"hive", 3, {3, 30, 11470, 0, 0, 0, 20, 55}},
      {"hive", 4, {4, 34, 16280, 0, 0, 0, 20, 60}},
  };
  for (const Case& c : cases) {
    const UpgradeTierDef* row = findUpgradeTier(c.id, c.tier);
    // A missing row ends the test here, before the pointer is used.
    ASSERT_NE(row, nullptr) << c.id << " T" << c.tier;
    const UpgradeTierDef& e = c.expected;
    const std::string label = std::string(c.id) + " T" + std::to_string(c.tier);
    EXPECT_EQ(row->tier, e.tier) << label;
    EXPECT_EQ(row->level, e.level) << label;
    EXPECT_EQ(row->price, e.price) << label;
    EXPECT_EQ(row->reliabilityPercent, e.reliabilityPercent) << label;
    EXPECT_EQ(row->forecastCycles, e.forecastCycles) << label;
    EXPECT_EQ(row->successPercent, e.successPercent) << label;
    EXPECT_EQ(row->growReducePercent, e.growReducePercent) << label;
    EXPECT_EQ(row->pestReducePercent, e.pestReducePercent) << label;
    // The two shortcut lookups have to agree with the row found above.
    EXPECT_EQ(upgradeUnlockLevel(c.id, c.tier), e.level) << label;
    EXPECT_EQ(upgradeTierPrice(c.id, c.tier), e.price) << label;
  }
}

// Tier 0 has no row although it is a valid stored value, so callers must expect null for an
// upgrade that is not owned.
TEST(UpgradeTableTest, MissingUpgradesAndTiersGiveNothing) {
  EXPECT_EQ(findUpgrade("watercan"), nullptr);
  EXPECT_EQ(findUpgradeTier("cookskill", 0), nullptr);
  EXPECT_EQ(findUpgradeTier("cookskill", 10), nullptr);
  EXPECT_EQ(findUpgradeTier("nope", 1), nullptr);
}

TEST(UpgradeTableTest, ListingOrderFollowsFirstTierLevel) {
  // Sorted by the level of tier 1, not by table order: cookskill opens at 3, weathercal at 7,
  // loyalcard at 10 and fieldrow at 14.
  const std::vector<std::string> expected{"harvestskill", "cookskill", "weathercal", "loyalcard",
                                          "fieldrow",     "hive",      "yieldskill"};
  EXPECT_EQ(upgradeIds(), expected);
}

TEST(UpgradeTierTest, ClampsTheStoredTier) {
  struct Case {
    const char* label;
    const char* id;
    std::optional<int64_t> stored;
    int64_t tier;
  };
  // The upper bound is the number of tiers, so cookskill 12 becomes 9. An unknown id has no such
  // number and is only kept from going below 0.
  const Case cases[] = {
      {"absent", "cookskill", std::nullopt, 0},
      {"zero", "cookskill", 0, 0},
      {"negative", "cookskill", -3, 0},
      {"in range", "cookskill", 4, 4},
      {"above the top tier", "cookskill", 12, 9},
      {"single-tier upgrade", "loyalcard", 2, 1},
      {"unknown id keeps the stored value", "mystery", 5, 5},
      {"unknown id, negative", "mystery", -1, 0},
  };
  for (const Case& c : cases) {
    GameState state;
    if (c.stored) state.upgrades[c.id] = *c.stored;
    EXPECT_EQ(upgradeTier(state, c.id), c.tier) << c.label;
    EXPECT_EQ(upgradeOwned(state, c.id), c.tier > 0) << c.label;
    // The stored value comes back unclamped, -3 included; only a missing entry reads as 0.
    EXPECT_EQ(storedUpgradeTier(state, c.id), c.stored.value_or(0)) << c.label;
  }
}

TEST(LegacyWeathercalTest, MovesTheOldToolIntoTheUpgrade) {
  struct Case {
    const char* label;
    std::optional<int64_t> itemCount;  // the old "weathercal" entry of the tools bag
    std::optional<int64_t> storedTier;
    std::optional<int64_t> tierAfter;  // none: no upgrade entry
  };
  // With a tool in the bag, the tier becomes at least 1 and at most 3, so a stored 0 rises and a
  // stored 7 drops. The number of tools doesn't matter. A count of 0 removes the key without
  // creating an upgrade.
  const Case cases[] = {
      {"tool held, no upgrade", 1, std::nullopt, 1},
      {"several tools", 4, std::nullopt, 1},
      {"tool held, higher tier kept", 1, 3, 3},
      {"tool held, tier above the top clamps", 1, 7, 3},
      {"tool held, tier 0 rises to 1", 1, 0, 1},
      {"zero count only loses the key", 0, std::nullopt, std::nullopt},
      {"no tool changes nothing", std::nullopt, 2, 2},
  };
  for (const Case& c : cases) {
    GameState state;
    state.inventory.items["watercan"] = 3;
    if (c.itemCount) state.inventory.items["weathercal"] = *c.itemCount;
    state.inventory.items["pesticide"] = 1;
    if (c.storedTier) state.upgrades["weathercal"] = *c.storedTier;

    migrateLegacyWeathercalItem(state);

    EXPECT_FALSE(state.inventory.items.contains("weathercal")) << c.label;
    ASSERT_EQ(state.inventory.items.size(), 2u) << c.label;
    // The bag keeps insertion order; sorted by key, pesticide would come first. The migration must
    // leave that order alone.
    EXPECT_EQ(state.inventory.items.begin()->first, "watercan") << c.label;
    auto tier = state.upgrades.find("weathercal");
    if (c.tierAfter) {
      // The iterator is read on the next line, so a missing entry has to end the test here.
      ASSERT_NE(tier, state.upgrades.end()) << c.label;
      EXPECT_EQ(tier->second, *c.tierAfter) << c.label;
    } else {
      EXPECT_EQ(tier, state.upgrades.end()) << c.label;
    }
  }
}

}  // namespace
}  // namespace hedgeloom
