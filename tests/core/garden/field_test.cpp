// SPDX-License-Identifier: GPL-3.0-or-later
// Field plots: empty plots, hives, obstacle counts, the fourth row and soil repair.
#include <gtest/gtest.h>

#include "core/garden/field.h"
#include "core/util/random.h"
#include "garden_fixture.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// Soil and mood are looked up separately, so one unknown id doesn't discard the other: "lava"
// becomes "loam" while "exhausted" beside it stays, and "grumpy" becomes "fresh" while "sand"
// stays.
TEST(FieldTest, EmptyPlotKeepsKnownIdsAndRepairsUnknownOnes) {
  struct Case {
    const char* soil;
    const char* mood;
    const char* expectedSoil;
    const char* expectedMood;
  };
  const Case cases[] = {
      {"clay", "tired", "clay", "tired"},
      {"rich", "blessed", "rich", "blessed"},
      {"lava", "exhausted", "loam", "exhausted"},
      {"sand", "grumpy", "sand", "fresh"},
      {"", "", "loam", "fresh"},
  };
  for (const Case& c : cases) {
    const PlotSlot slot = makeEmptyPlot(c.soil, c.mood, 777);
    // Comparing whole slots also covers the time: the 777 handed to makeEmptyPlot must come back
    // as the slot's mood time.
    PlotSlot expected(SlotType::empty, c.expectedSoil, c.expectedMood, 777);
    EXPECT_EQ(slot, expected) << c.soil << "/" << c.mood;
  }
}

// Hives share the obstacle slot type with stones and weeds, so the two functions have to tell them
// apart by id. The count is 2 because only the stone and the weed qualify; the hive, the planted
// grass and the stray id on plot 4 are left out.
TEST(FieldTest, HivesAreObstaclePlotsButNotDiggableObstacles) {
  GameState state = emptyField(8);
  state.slots[0] = obstacle("beehive");
  state.slots[1] = obstacle("stone");
  state.slots[2] = obstacle("weed");
  state.slots[3] = planted("grass");
  state.slots[4].obstacleId = "beehive";  // stray id on an empty plot
  EXPECT_TRUE(isHiveObstacle(state.slots[0]));
  EXPECT_FALSE(isHiveObstacle(state.slots[1]));
  // The slot type is checked along with the id, so a leftover "beehive" id on an empty plot
  // doesn't make it a hive.
  EXPECT_FALSE(isHiveObstacle(state.slots[4]));
  EXPECT_EQ(countObstacles(state), 2);
}

TEST(FieldTest, FourthRowIsDrawnObstacleFirstThenSoil) {
  GameState state = emptyField(24);
  state.upgrades["fieldrow"] = 1;
  // Obstacle draw, soil draw, per plot: weed on rich earth, then rubble on sand, then the rest
  // stone on loam from the fallback.
  ScriptedRandom random({}, {0.0, 0.99, 0.95, 0.6});
  // The four scripted draws serve plots 24 and 25. The other six plots take twelve draws of 0.4,
  // which select stone for the obstacle and loam for the soil.
  random.fallback(0.4);
  ensureFieldSize(state, 4242, random);
  ASSERT_EQ(state.slots.size(), 32u);
  // Eight new plots at two draws each give 16. An additional draw, or a skipped one, would shift
  // every later plot to other values.
  EXPECT_EQ(random.doubleDraws(), 16);
  EXPECT_EQ(random.intDraws(), 0);
  // The first draw, 0.0, selects the weed and the second, 0.99, the rich soil. The mood is not
  // drawn, and 4242 is the time passed to ensureFieldSize.
  EXPECT_EQ(state.slots[24], PlotSlot(SlotType::obstacle, "rich", "fresh", 4242, "weed"));
  EXPECT_EQ(state.slots[25], PlotSlot(SlotType::obstacle, "sand", "fresh", 4242, "rubble"));
  for (size_t i = 26; i < 32; ++i) {
    EXPECT_EQ(state.slots[i], PlotSlot(SlotType::obstacle, "loam", "fresh", 4242, "stone")) << i;
  }
  EXPECT_EQ(state.upgrades.at("fieldrow"), 1);
}

// With 32 plots there is no row to add, so no random value is used, yet the upgrade must still be
// written as tier 1.
TEST(FieldTest, ExpandingAFullFieldOnlyRecordsTheUpgrade) {
  GameState state = emptyField(32);
  ScriptedRandom random;
  expandExtraRow(state, 0, random);
  EXPECT_EQ(state.slots.size(), 32u);
  EXPECT_EQ(random.draws(), 0);
  EXPECT_EQ(state.upgrades.at("fieldrow"), 1);
}

TEST(FieldTest, FieldSizeFollowsTheUpgradeAndTheStoredPlots) {
  struct Case {
    const char* label;
    int64_t plots;
    // nullopt means that the key is not in the map at all, which differs from a stored 0. The same
    // holds for expectedTier, so a stored 0 must stay 0 and a missing key must stay missing while
    // the field has three rows.
    std::optional<int64_t> storedTier;
    size_t expectedPlots;
    std::optional<int64_t> expectedTier;
  };
  const Case cases[] = {
      {"three rows without the upgrade", 24, std::nullopt, 24, std::nullopt},
      {"a stored tier 0 is not owned", 24, 0, 24, 0},
      {"upgrade owned: the row is added", 24, 1, 32, 1},
      {"four rows record the upgrade", 32, std::nullopt, 32, 1},
      {"surplus plots are dropped", 40, 1, 32, 1},
  };
  for (const Case& c : cases) {
    GameState state = emptyField(c.plots);
    if (c.storedTier) state.upgrades["fieldrow"] = *c.storedTier;
    ScriptedRandom random;
    // Size and tier correct each other here: tier 1 with 24 plots adds 8, while 32 plots without a
    // tier set it to 1. The 40-plot row is cut back to 32.
    ensureFieldSize(state, 0, random);
    EXPECT_EQ(state.slots.size(), c.expectedPlots) << c.label;
    // Looking the key up with find keeps "absent" apart from "stored as 0".
    const auto tier = state.upgrades.find("fieldrow");
    EXPECT_EQ(tier == state.upgrades.end() ? std::nullopt : std::optional(tier->second),
              c.expectedTier)
        << c.label;
  }
}

// Either sign of ownership is enough: a tier above 0, or 32 plots without the key.
TEST(FieldTest, ExtraRowOwnedByUpgradeOrByPlotCount) {
  struct Case {
    const char* label;
    int64_t plots;
    std::optional<int64_t> storedTier;
    bool owned;
  };
  const Case cases[] = {
      {"new game", 24, std::nullopt, false},
      {"stored tier 0", 24, 0, false},
      {"upgrade bought, row still owed", 24, 1, true},
      {"four rows without the upgrade", 32, std::nullopt, true},
  };
  for (const Case& c : cases) {
    GameState state = emptyField(c.plots);
    if (c.storedTier) state.upgrades["fieldrow"] = *c.storedTier;
    EXPECT_EQ(extraRowOwned(state), c.owned) << c.label;
    // The row count follows ownership and not the stored plots, so 24 plots with tier 1 already
    // report 4 rows.
    EXPECT_EQ(gridRowsFor(state), c.owned ? 4 : 3) << c.label;
  }
}

TEST(FieldTest, NormalizingReplacesUnknownSoilAndMoodOnEveryKindOfPlot) {
  std::vector<PlotSlot> slots = {PlotSlot(SlotType::empty, "lava", "tired", 5),
                                 planted("carrot", 0, "clay", "grumpy"), obstacle("stone")};
  slots[2].soilId = "";
  // Slots are repaired in place, one id at a time. Plot 0 changes its soil but keeps its mood and
  // mood time, and plot 1 changes its mood but keeps its clay and its carrot.
  normalizeSlotsSoil(slots);
  EXPECT_EQ(slots[0].soilId, "loam");
  EXPECT_EQ(slots[0].moodId, "tired");
  EXPECT_EQ(slots[0].moodAt, 5) << "the mood clock is kept";
  EXPECT_EQ(slots[1].soilId, "clay");
  EXPECT_EQ(slots[1].moodId, "fresh");
  EXPECT_EQ(slots[1].plantId, "carrot");
  EXPECT_EQ(slots[2].soilId, "loam");
  EXPECT_EQ(slots[2].obstacleId, "stone");
}

}  // namespace
}  // namespace hedgeloom
