// SPDX-License-Identifier: GPL-3.0-or-later
// The quest pool, the templates offered per level, and the level scaling of quests.
#include <gtest/gtest.h>

#include "core/content/plants.h"
#include "core/content/quests.h"

namespace hedgeloom {
namespace {

// Pins the pool of quest templates, the choice of templates for a level and the growth of a quest
// with the level. A template is offered when the level lies between its minLevel and maxLevel,
// both included. Its need and reward are then scaled by level, and the XP is worked out from the
// need that results. Rows are checked by position, so inserting or moving a template shifts the
// indexes used here.
TEST(QuestPoolTest, SizeOrderAndSpotRows) {
  const std::vector<QuestTemplate>& pool = questPool();
  ASSERT_EQ(pool.size(), 37u);
  struct Case {
    size_t index;
    const char* type;
    std::optional<std::string> plantId;
    int64_t need, reward, minLevel, maxLevel;
  };
  const Case cases[] = {
      {0, "harvest", "grass", 8, 10, 0, 6},
      {8, "harvest", "mushroom", 3, 24, 7, 16},
      {22, "harvest", "coconut", 1, 90, 35, 35},
      {23, "sell", "carrot", 8, 14, 1, 12},
      {26, "sell", "grape", 4, 40, 18, 32},
      {27, "cook", std::nullopt, 2, 18, 0, 14},
      {31, "dig", std::nullopt, 2, 16, 0, 12},
      {34, "water", std::nullopt, 10, 20, 10, 35},
      {36, "harvest_any", std::nullopt, 12, 35, 12, 35},
  };
  for (const Case& c : cases) {
    const QuestTemplate& t = pool[c.index];
    EXPECT_EQ(t.type, c.type) << c.index;
    EXPECT_EQ(t.plantId, c.plantId) << c.index;
    EXPECT_EQ(t.need, c.need) << c.index;
    EXPECT_EQ(t.reward, c.reward) << c.index;
    EXPECT_EQ(t.minLevel, c.minLevel) << c.index;
    EXPECT_EQ(t.maxLevel, c.maxLevel) << c.index;
  }
}

TEST(QuestPoolTest, CropQuestsNameARealPlantAndOthersNone) {
  for (const QuestTemplate& t : questPool()) {
    // The type is compared whole, so harvest_any does not count as a crop quest and must carry no
    // plant.
    const bool aboutACrop = t.type == "harvest" || t.type == "sell";
    // Compares both directions: a crop quest without a plant fails, and so does any other quest
    // that names one.
    ASSERT_EQ(t.plantId.has_value(), aboutACrop) << t.type;
    if (t.plantId) {
      EXPECT_NE(findPlant(*t.plantId), nullptr) << *t.plantId;
    }
    EXPECT_LE(t.minLevel, t.maxLevel) << t.type << " " << t.plantId.value_or("");
  }
}

TEST(QuestsForLevelTest, OffersTheTemplatesWhoseRangeHoldsTheLevel) {
  const std::vector<QuestTemplate> atOne = questsForLevel(1);
  // grass, clover, carrot, sell carrot, and the early cook/serve/dig/water/any quests.
  ASSERT_EQ(atOne.size(), 9u);
  // The filter keeps the order of the pool, so row 0 comes first and the harvest_any template
  // last.
  EXPECT_EQ(atOne.front().plantId, std::optional<std::string>("grass"));
  EXPECT_EQ(atOne[3].type, "sell");
  EXPECT_EQ(atOne.back().type, "harvest_any");

  const std::vector<QuestTemplate> atTop = questsForLevel(35);
  // No template reaches beyond level 35, so those offered there must all end there.
  for (const QuestTemplate& t : atTop) EXPECT_EQ(t.maxLevel, 35);
  EXPECT_EQ(atTop.front().plantId, std::optional<std::string>("pumpkin"));
}

// No range holds 36 or -1. The whole pool comes back instead of an empty list, which leaves
// something to choose from at any level.
TEST(QuestsForLevelTest, NoMatchGivesTheWholePool) {
  EXPECT_EQ(questsForLevel(36).size(), 37u);
  EXPECT_EQ(questsForLevel(-1).size(), 37u);
}

TEST(QuestScalingTest, NeedMultiplierPerLevel) {
  struct Case {
    int64_t level;
    double multiplier;
  };
  const Case cases[] = {{-4, 1.0},  {0, 1.0},   {1, 1.0},    {4, 1.0},  {5, 1.5},
                        {6, 2.375}, {9, 5.0},   {10, 5.5},   {19, 8.0}, {20, 9.0},
                        {35, 13.5}, {36, 13.5}, {1000, 13.5}};
  for (const Case& c : cases) {
    EXPECT_NEAR(questNeedMultiplier(c.level), c.multiplier, 1e-9) << c.level;
  }
}

TEST(QuestScalingTest, TemplatesScaledToTheLevel) {
  struct Case {
    const char* label;
    int64_t baseNeed, baseReward, level;
    int64_t need, reward, xp;
  };
  const Case cases[] = {
      // nearest(8 × 2.5 + 12 × 0.4) = nearest(24.8)
      {"grass at level 1", 8, 10, 1, 8, 10, 25},
      // nearest(8 × 2.5 + 12 × 0.7) = nearest(28.4)
      {"grass at level 2", 8, 10, 2, 8, 10, 28},
      // need nearest(12.0), reward nearest(13.0), xp 12 × 2.5 + 22
      {"grass at level 5", 8, 10, 5, 12, 13, 52},
      // need 3, reward nearest(20.8), xp nearest(29.5) rounds up
      {"dig early at level 5", 2, 16, 5, 3, 21, 30},
      // need nearest(13.5) = 14, reward nearest(90 × 8.5) = 765, xp 35 + 144
      {"coconut at level 35", 1, 90, 35, 14, 765, 179},
  };
  for (const Case& c : cases) {
    // The XP must be given the scaled need, not the base. For the dig quest at level 5 the need is
    // 2 × 1.5 = 3 and the XP 3 × 2.5 + 22 = 29.5, rounded to 30; the base need of 2 would give 27.
    const int64_t need = scaleQuestNeed(c.baseNeed, c.level);
    EXPECT_EQ(need, c.need) << c.label;
    EXPECT_EQ(scaleQuestReward(c.baseReward, c.level), c.reward) << c.label;
    EXPECT_EQ(scaleQuestXp(need, c.level), c.xp) << c.label;
  }
}

// A scaled value never falls below its base: -2 × 13.5 would be -27, so -2 is kept. A zero base
// stays zero, while XP has a floor of 6.
TEST(QuestScalingTest, ScalingNeverShrinksAndXpHasAFloor) {
  EXPECT_EQ(scaleQuestNeed(0, 35), 0);
  EXPECT_EQ(scaleQuestReward(0, 35), 0);
  EXPECT_EQ(scaleQuestNeed(-2, 35), -2) << "a negative base stays put rather than growing";
  EXPECT_EQ(scaleQuestXp(0, 1), 6) << "nearest(0 + 12 × 0.4) = 5 is lifted to the floor";
}

}  // namespace
}  // namespace hedgeloom
