// SPDX-License-Identifier: GPL-3.0-or-later
// The farmer XP table, dish unlocks and counter capacity.
#include <gtest/gtest.h>

#include "core/content/progression.h"

namespace hedgeloom {
namespace {

// Pins the farmer level curve, the XP of the best dish unlocked at a level and the number of
// customers at the counter. The XP table is indexed by level and holds running totals, so the cost
// of one level is the difference between two neighbours.
TEST(FarmerXpTableTest, TotalsPerLevel) {
  const std::vector<int64_t>& table = farmerXpTable();
  ASSERT_EQ(table.size(), 36u);
  struct Case {
    int64_t level;
    int64_t total;
  };
  const Case cases[] = {{0, 0},   {1, 0},     {2, 14},     {3, 58},    {4, 144},
                        {5, 282}, {10, 2056}, {20, 13844}, {35, 62812}};
  for (const Case& c : cases) {
    EXPECT_EQ(table[static_cast<size_t>(c.level)], c.total) << "level " << c.level;
  }
}

TEST(FarmerXpTableTest, StepsRoundHalvesAwayFromZero) {
  const std::vector<int64_t>& table = farmerXpTable();
  // The step into level L + 1 is nearest(14 × L^1.65).
  EXPECT_EQ(table[3] - table[2], 44);
  // 14 × 3^1.65 is about 85.8, which rounds to 86 and lifts the total from 58 to 144.
  EXPECT_EQ(table[4] - table[3], 86);
  EXPECT_EQ(table[35] - table[34], 4711);
  // Starts at 2 because levels 0 and 1 both have a total of 0.
  for (size_t level = 2; level < table.size(); ++level) {
    EXPECT_GT(table[level], table[level - 1]) << level;
  }
}

// The result is the best among the dishes unlocked so far, not the newest: popcorn arrives at
// level 9 with 22, but level 9 already gives 34. Below level 0 nothing is unlocked.
TEST(DishUnlockTest, BestServingXpAtLevel) {
  struct Case {
    int64_t level;
    int64_t xp;
  };
  const Case cases[] = {{-1, 0}, {0, 10},  {1, 12},  {2, 12},  {3, 14},  {4, 16},  {5, 22},
                        {9, 34}, {10, 38}, {18, 64}, {25, 64}, {29, 88}, {30, 88}, {35, 144}};
  for (const Case& c : cases) EXPECT_EQ(bestUnlockedDishXp(c.level), c.xp) << c.level;
}

TEST(DishUnlockTest, TableOrderAndLookups) {
  ASSERT_EQ(dishUnlocks().size(), 25u);
  EXPECT_EQ(dishUnlocks().begin()->first, "fodder");
  EXPECT_EQ((dishUnlocks().end() - 1)->first, "coconut_curry");
  ASSERT_NE(findDishUnlock("popcorn"), nullptr);
  EXPECT_EQ(findDishUnlock("popcorn")->level, 9);
  EXPECT_EQ(findDishUnlock("popcorn")->xp, 22);
  EXPECT_EQ(findDishUnlock("carrot"), nullptr);
}

// The cases sit on both sides of each step, 9 to 10 and 20 to 21. Past level 35 the count stays at
// 4.
TEST(CounterCapacityTest, CustomersPerLevel) {
  const std::pair<int64_t, int64_t> cases[] = {{1, 2},  {9, 2},  {10, 3}, {20, 3},
                                               {21, 4}, {35, 4}, {99, 4}};
  for (const auto& [level, customers] : cases) {
    EXPECT_EQ(maxCustomers(level), customers) << level;
  }
}

}  // namespace
}  // namespace hedgeloom
