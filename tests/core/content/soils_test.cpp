// SPDX-License-Identifier: GPL-3.0-or-later
// The soil, mood and obstacle tables and the weighted soil and obstacle draws.
#include <gtest/gtest.h>

#include "core/content/soils.h"

namespace hedgeloom {
namespace {

// Pins the soil, mood and obstacle tables and the two weighted draws made from them. A draw takes
// one number from 0 up to 1, scales it by the sum of the weights and walks the table, taking off
// each row's weight until nothing is left. Row order therefore decides the result as much as the
// weights do, and moving a row changes what a given number yields. ScriptedRandom supplies that
// number and counts how often it was asked.
TEST(SoilTableTest, RollOrderAndSpotRows) {
  // The roll walks the table in this order (see the draws below).
  const std::vector<std::string> order{"loam", "sand", "clay", "rich"};
  std::vector<std::string> ids;
  for (const auto& [id, soil] : soilDefs()) {
    EXPECT_EQ(soil.id, id);
    ids.push_back(id);
  }
  EXPECT_EQ(ids, order);
  // Loam is the plain soil: it changes nothing.
  const SoilDef& loam = *findSoil("loam");
  EXPECT_EQ(loam.weight, 50);
  EXPECT_DOUBLE_EQ(loam.growFactor, 1.0);
  EXPECT_DOUBLE_EQ(loam.yieldMult, 1.0);
  EXPECT_DOUBLE_EQ(loam.pestFactor, 1.0);
  // The three values above are multipliers, neutral at 1; this one is neutral at 0.
  EXPECT_DOUBLE_EQ(loam.droughtResist, 0.0);
  const SoilDef& clay = *findSoil("clay");
  EXPECT_EQ(clay.weight, 20);
  EXPECT_DOUBLE_EQ(clay.growFactor, 1.18);
  EXPECT_DOUBLE_EQ(clay.droughtResist, 0.4);
  EXPECT_EQ(findSoil("mud"), nullptr);
}

TEST(MoodTableTest, LadderAndFactors) {
  const std::vector<std::string> ladder{"blessed", "fresh", "tired", "exhausted"};
  EXPECT_EQ(moodOrder(), ladder);
  // Makes sure that the index into ladder below stays in range while the mood table is checked
  // against the same order.
  ASSERT_EQ(soilMoods().size(), 4u);
  size_t i = 0;
  for (const auto& [id, mood] : soilMoods()) EXPECT_EQ(id, ladder[i++]);
  EXPECT_DOUBLE_EQ(findMood("blessed")->growFactor, 0.88);
  EXPECT_DOUBLE_EQ(findMood("blessed")->yieldMult, 1.2);
  EXPECT_DOUBLE_EQ(findMood("exhausted")->growFactor, 1.35);
  EXPECT_DOUBLE_EQ(findMood("exhausted")->yieldMult, 0.78);
  EXPECT_EQ(findMood("sad"), nullptr);
}

TEST(ObstacleTableTest, OrderSpotRowsAndTheHiveRow) {
  const std::vector<std::string> order{"weed", "stone", "stump", "rubble", "beehive"};
  std::vector<std::string> ids;
  for (const auto& [id, obstacle] : obstacles()) {
    EXPECT_EQ(obstacle.id, id);
    ids.push_back(id);
  }
  EXPECT_EQ(ids, order);
  EXPECT_EQ(findObstacle("stone")->cost, 28);
  EXPECT_EQ(findObstacle("stone")->weight, 10);
  EXPECT_EQ(findObstacle("rubble")->cost, 70);
  // A placed hive sits in the obstacle slot, but it costs nothing and is never drawn.
  EXPECT_EQ(findObstacle("beehive")->cost, 0);
  EXPECT_EQ(findObstacle("beehive")->weight, 0);
  EXPECT_EQ(findObstacle("rubble")->emoji, findSoil("clay")->emoji) << "they share the brick";
  EXPECT_EQ(findObstacle("boulder"), nullptr);
}

// A draw of 0.5 scales to 50, and taking off loam's 50 leaves exactly 0, so it is still loam. A
// draw of 0.7601 scales to 76.01; after 50 and 26 there is 0.01 left, which falls to clay.
TEST(SoilRollTest, WeightedWalkBoundaries) {
  struct Case {
    const char* label;
    double u;
    bool favorRich;
    const char* soil;
  };
  // Plain weights 50/26/20/4 of 100; favouring rich earth makes them 50/26/20/12 of 108. A
  // remainder of exactly 0 stays with the row just passed.
  const Case cases[] = {
      {"lowest draw", 0.0, false, "loam"},
      {"loam's upper edge", 0.5, false, "loam"},
      {"just past loam", 0.5000001, false, "sand"},
      {"just below sand's edge", 0.7599, false, "sand"},
      {"just past sand", 0.7601, false, "clay"},
      {"just below clay's edge", 0.9599, false, "clay"},
      {"just past clay", 0.9601, false, "rich"},
      {"highest draw", 0.9999999, false, "rich"},
      {"favoured: inside loam", 0.46, true, "loam"},
      {"favoured: past loam at 50/108", 0.47, true, "sand"},
      {"favoured: below clay's edge at 96/108", 0.888, true, "clay"},
      {"favoured: rich from 96/108", 0.89, true, "rich"},
      {"plain: the same draw is clay", 0.89, false, "clay"},
      {"favoured: highest draw", 0.9999999, true, "rich"},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({}, {c.u});
    EXPECT_EQ(rollSoilId(random, c.favorRich), c.soil) << c.label;
    // Favouring rich earth changes the weights but not the number of draws, so later draws from
    // the same generator keep their place.
    EXPECT_EQ(random.draws(), 1) << c.label;
    EXPECT_EQ(random.doubleDraws(), 1) << c.label;
  }
}

// The edges lie at 8, 18 and 21 of 23. A draw of 0.347 scales to 7.98 and is still weed, while
// 0.348 scales to 8.004 and is already stone.
TEST(ObstacleDrawTest, WeightedWalkNeverGivesAHive) {
  struct Case {
    const char* label;
    double u;
    const char* obstacle;
  };
  // Weights 8/10/3/2 of 23.
  const Case cases[] = {
      {"lowest draw", 0.0, "weed"},        {"just below 8/23", 0.347, "weed"},
      {"just past 8/23", 0.348, "stone"},  {"just below 18/23", 0.78, "stone"},
      {"just past 18/23", 0.79, "stump"},  {"just below 21/23", 0.91, "stump"},
      {"just past 21/23", 0.92, "rubble"}, {"highest draw", 0.9999999, "rubble"},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({}, {c.u});
    EXPECT_EQ(pickObstacleId(random), c.obstacle) << c.label;
    EXPECT_EQ(random.draws(), 1) << c.label;
  }
  // Sweeps the range in steps of a hundredth. The hive adds nothing to the sum of 23 and stands
  // last, so rubble takes up whatever remains before the walk could reach it.
  for (int i = 0; i < 100; ++i) {
    ScriptedRandom random({}, {i / 100.0});
    EXPECT_NE(pickObstacleId(random), "beehive") << i;
  }
}

}  // namespace
}  // namespace hedgeloom
