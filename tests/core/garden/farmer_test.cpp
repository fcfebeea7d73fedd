// SPDX-License-Identifier: GPL-3.0-or-later
// Farmer experience: derivation from old saves, levels, grants, progress and unlock gates.
#include <gtest/gtest.h>

#include <limits>

#include "core/content/progression.h"
#include "core/garden/farmer.h"
#include "garden_fixture.h"

namespace hedgeloom {
namespace {

using testing::emptyField;

// Follows farmer experience from the saved total through the level and progress derived from it to
// the unlock checks for plants and tools. Most tests build their state here: an empty optional
// stands for a save without a total, whose experience is then derived from the harvest count at
// two per plot. Levels come from a table of thresholds, and grants change the total that later
// level reads depend on.
GameState withXp(std::optional<int64_t> xp, int64_t harvested = 0) {
  GameState state = emptyField();
  state.farmXp = xp;
  state.harvested = harvested;
  return state;
}

// Largest value the total can hold, used to check that a grant stops there instead of overflowing.
constexpr int64_t kMaxXp = std::numeric_limits<int64_t>::max();

// The table is indexed by the level itself, not by level minus one, and the index is not checked
// here.
int64_t xpForLevel(int64_t level) {
  return farmerXpTable()[static_cast<size_t>(level)];
}

TEST(FarmerXpTest, UnsetXpIsDerivedFromHarvestedPlots) {
  struct Case {
    const char* label;
    std::optional<int64_t> farmXp;
    int64_t harvested;
    int64_t expected;
  };
  // The huge count would double past kCounterMax and is held there. A set total of 3 wins even
  // though 7 harvests would give 14.
  const Case cases[] = {
      {"two xp per harvested plot", std::nullopt, 7, 14},
      {"negative harvest count gives 0", std::nullopt, -5, 0},
      {"huge harvest count is clamped", std::nullopt, kCounterMax, kCounterMax},
      {"a set total is kept", 3, 7, 3},
  };
  for (const Case& c : cases) {
    GameState state = withXp(c.farmXp, c.harvested);
    EXPECT_EQ(farmXpOf(state), c.expected) << c.label;
    // Writes the derived value into the field, after which the harvest count no longer matters.
    ensureFarmXp(state);
    EXPECT_EQ(state.farmXp, c.expected) << c.label;
  }
  // Seven harvests give 14, exactly the threshold of level 2, and the level is right without
  // ensureFarmXp being called first.
  EXPECT_EQ(farmerLevel(withXp(std::nullopt, 7)), 2);
}

TEST(FarmerXpTest, LevelIsTheHighestTableEntryReached) {
  struct Case {
    const char* label;
    int64_t xp;
    int64_t level;
  };
  // A threshold counts as soon as it is reached: 13 is still level 1, 14 is level 2. The result
  // stays between 1 and 35 for any total.
  const Case cases[] = {
      {"nothing yet", 0, 1},
      {"negative total", -20, 1},
      {"one short of level 2", 13, 1},
      {"exactly level 2", 14, 2},
      {"level 10", 2056, 10},
      {"top level", 62812, 35},
      {"beyond the top", 10000000, 35},
  };
  for (const Case& c : cases) EXPECT_EQ(farmerLevel(withXp(c.xp)), c.level) << c.label;
}

TEST(FarmerXpTest, GrantClampsTheAmountAndReportsLevelUps) {
  struct Case {
    const char* label;
    std::optional<int64_t> before;
    int64_t amount;
    HarvestXpResult expected;
    int64_t after;
  };
  // The amount is limited to 0 up to kCounterMax, but the total may grow past that. Near the top
  // of the type the total stops at the maximum while the result still reports the full 10. A jump
  // over many levels counts as one level-up. A negative total is added to, not reset: -100 becomes
  // -90.
  const Case cases[] = {
      {"crossing into level 2", 10, 10, {10, true, 2}, 20},
      {"staying in level 1", 0, 13, {13, false, 1}, 13},
      {"negative grants nothing", 10, -4, {0, false, 1}, 10},
      {"capped per grant", 0, kCounterMax + 5, {kCounterMax, true, 35}, kCounterMax},
      {"the total is not capped", kCounterMax, 10, {10, false, 35}, kCounterMax + 10},
      {"the total never wraps around", kMaxXp - 5, 10, {10, false, 35}, kMaxXp},
      {"a damaged negative total", -100, 10, {10, false, 1}, -90},
  };
  for (const Case& c : cases) {
    GameState state = withXp(c.before);
    const HarvestXpResult r = grantFarmXp(state, c.amount);
    EXPECT_EQ(r.xp, c.expected.xp) << c.label;
    EXPECT_EQ(r.leveledUp, c.expected.leveledUp) << c.label;
    EXPECT_EQ(r.level, c.expected.level) << c.label;
    EXPECT_EQ(state.farmXp, c.after) << c.label;
  }
}

TEST(FarmerXpTest, GrantDerivesAnUnsetTotalFirst) {
  GameState state = withXp(std::nullopt, 7);
  const HarvestXpResult r = grantFarmXp(state, 1);
  EXPECT_EQ(state.farmXp, 15);
  // The 7 harvests already made level 2 at 14, so going to 15 is no level-up. Measuring from 0
  // would wrongly report one.
  EXPECT_FALSE(r.leveledUp);
}

TEST(FarmerXpTest, ServingXpScalesWithPortions) {
  struct Case {
    const char* label;
    const char* recipeId;
    int64_t qty;
    int64_t xp;
  };
  // One fodder gives 8; two give 16 and half of that again, so 24. An unknown recipe grants
  // nothing and leaves the total at 0.
  const Case cases[] = {
      {"one fodder", "fodder", 1, 8},
      {"two fodder earn half as much again", "fodder", 2, 24},
      {"three carrot juices", "carrot_juice", 3, 54},
      {"zero portions count as one", "clover_tea", 0, 10},
      {"unknown recipe", "mud_pie", 2, 0},
  };
  for (const Case& c : cases) {
    GameState state = withXp(0);
    EXPECT_EQ(grantServeXp(state, c.recipeId, c.qty).xp, c.xp) << c.label;
    EXPECT_EQ(state.farmXp, c.xp) << c.label;
  }
}

TEST(FarmerXpTest, ProgressWithinTheLevel) {
  struct Case {
    const char* label;
    std::optional<int64_t> xp;
    int64_t harvested;
    XpProgress expected;
  };
  // The third value is the width of the level, not what is still missing. Level 3 starts at 58, so
  // 100 is 42 into it, and level 4 begins 86 after the start, at 144. At the top both numbers are
  // 0 and only the flag tells it apart, so a caller must check the flag before dividing.
  const Case cases[] = {
      {"start", 0, 0, {1, 0, 14, false}},
      {"inside level 3", 100, 0, {3, 42, 86, false}},
      {"derived from harvests", std::nullopt, 7, {2, 0, 44, false}},
      {"last level below the top", xpForLevel(34), 0, {34, 0, 4711, false}},
      {"top level", 70000, 0, {35, 0, 0, true}},
  };
  for (const Case& c : cases) {
    const XpProgress p = xpProgress(withXp(c.xp, c.harvested));
    EXPECT_EQ(p.level, c.expected.level) << c.label;
    EXPECT_EQ(p.into, c.expected.into) << c.label;
    EXPECT_EQ(p.need, c.expected.need) << c.label;
    EXPECT_EQ(p.maxed, c.expected.maxed) << c.label;
  }
}

TEST(FarmerXpTest, PlantAndToolGates) {
  GameState start = withXp(0);
  // Exactly the threshold of level 2, where onion opens.
  GameState level2 = withXp(14);
  GameState withHive = withXp(0);
  withHive.upgrades["hive"] = 1;
  GameState hiveZero = withXp(0);
  hiveZero.upgrades["hive"] = 0;

  EXPECT_TRUE(plantUnlocked(start, "carrot")) << "level 1 reaches unlock level 1";
  EXPECT_FALSE(plantUnlocked(start, "onion"));
  EXPECT_TRUE(plantUnlocked(level2, "onion"));
  EXPECT_FALSE(plantUnlocked(level2, "kale")) << "unknown plant";

  EXPECT_TRUE(itemUnlocked(start, "watercan"));
  EXPECT_FALSE(itemUnlocked(start, "beehive")) << "needs the hive upgrade";
  // This farmer has no experience at all, so it is the upgrade that opens the beehive.
  EXPECT_TRUE(itemUnlocked(withHive, "beehive"));
  EXPECT_FALSE(itemUnlocked(hiveZero, "beehive")) << "a stored tier 0 is not owned";
  EXPECT_FALSE(itemUnlocked(start, "shovel")) << "unknown tool";
}

}  // namespace
}  // namespace hedgeloom
