// SPDX-License-Identifier: GPL-3.0-or-later
// Kitchen upkeep: burners follow the farmer level, busy burners survive, first arrival check.
#include <gtest/gtest.h>

#include "core/content/progression.h"
#include "core/kitchen/kitchen_upkeep.h"

namespace hedgeloom {
namespace {

// The level is used directly as an index into the XP table, so it must be a valid one. The nonzero
// nextAt stands for an arrival check that is already set, which ensureKitchen leaves alone.
GameState atLevel(int64_t level) {
  GameState state;
  state.farmXp = farmerXpTable()[static_cast<size_t>(level)];
  state.kitchen.counter.nextAt = 1;
  return state;
}

BurnerJob busy(const char* recipeId) {
  return BurnerJob{recipeId, 0, 1000, false, std::nullopt};
}

TEST(KitchenUpkeepTest, BurnersFollowTheFarmerLevel) {
  struct Case {
    int64_t level;
    int64_t burners;
  };
  // The levels sit on both sides of each step: 12 still gives two burners and 13 gives three, 23
  // gives three and 24 gives four.
  const Case cases[] = {{1, 2}, {12, 2}, {13, 3}, {23, 3}, {24, 4}, {35, 4}};
  for (const Case& c : cases) {
    GameState state = atLevel(c.level);
    EXPECT_EQ(burnerCount(state), c.burners) << "level " << c.level;
    EXPECT_EQ(std::ssize(ensureKitchen(state, 0).burners), c.burners) << "level " << c.level;
  }
}

TEST(KitchenUpkeepTest, ExtraBurnersGoOnlyFromTheEndAndOnlyWhenIdle) {
  GameState state = atLevel(5);
  // Level 5 allows two burners, so two of these four slots are surplus. Slot 2 is idle, but the
  // busy slot 3 behind it blocks the trimming.
  state.kitchen.burners = {busy("fodder"), std::nullopt, std::nullopt, busy("clover_tea")};

  ensureKitchen(state, 0);
  ASSERT_EQ(state.kitchen.burners.size(), 4u) << "a busy last burner stops the shrinking";
  EXPECT_EQ(state.kitchen.burners[0], busy("fodder"));

  // With slot 3 idle too, slots 3 and 2 go. Idle slot 1 stays because it is within the two
  // allowed.
  state.kitchen.burners[3].reset();
  ensureKitchen(state, 0);
  ASSERT_EQ(state.kitchen.burners.size(), 2u);
  EXPECT_EQ(state.kitchen.burners[0], busy("fodder")) << "busy burners are never dropped";
}

TEST(KitchenUpkeepTest, CounterGetsAnArrivalCheckOnlyWhenItHasNone) {
  GameState unset = atLevel(1);
  unset.kitchen.counter.nextAt = 0;
  // Zero means no check is set, so one is planned 40000 ms after now: 5000 + 40000 = 45000.
  EXPECT_EQ(ensureKitchen(unset, 5000).counter.nextAt, 45000);

  GameState set = atLevel(1);
  set.kitchen.counter.nextAt = 123;
  EXPECT_EQ(ensureKitchen(set, 5000).counter.nextAt, 123);
}

}  // namespace
}  // namespace hedgeloom
