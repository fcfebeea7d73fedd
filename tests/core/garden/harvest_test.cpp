// SPDX-License-Identifier: GPL-3.0-or-later
// Harvesting: the yield table, soil, upgrades, the bumper roll and the shoo penalty, and the lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/garden/harvest.h"
#include "core/garden/inventory.h"
#include "core/l10n/catalogs.h"
#include "core/l10n/l10n.h"
#include "garden_fixture.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// Long enough for any crop to be ready, even with pests on a slow soil.
constexpr TimeMs kLongAfter = 100'000'000;

// The rule texts are checked in English.
GameState field() {
  // Sets no language: the texts here come from the `english` catalog that each test hands to
  // harvestSlots.
  return emptyField();
}

// A bumper needs a draw below the chance. 0.5 is far above both the 1 % base and the 7 % of
// harvest skill 6, the highest used here.
constexpr double kNoBumper = 0.5;

// The kind comes first because it varies with the result: a plain harvest is a success line, a
// bumper harvest a warning line.
std::vector<std::string> textsOf(const std::vector<GameLogLine>& lines) {
  std::vector<std::string> texts;
  for (const GameLogLine& line : lines) texts.push_back(line.kind + ": " + line.text);
  return texts;
}

// Crops from one plot on fresh loam, without upgrades and without a bumper harvest.
int64_t plainHarvest(const std::string& plantId, bool fert, int64_t waters) {
  GameState state = field();
  state.slots[0] = planted(plantId);
  state.slots[0].fert = fert;
  state.slots[0].waters = waters;
  ScriptedRandom random({}, {kNoBumper});
  BatchLogs result = harvestSlots(state, {0}, kLongAfter, random, english);
  // The state starts without stock, so what was stored must equal the count the batch reports.
  EXPECT_EQ(stockCount(state, plantId), result.harvestedUnits);
  return result.harvestedUnits;
}

TEST(HarvestYieldTest, FertilizerAndFullWateringRoundUp) {
  struct Row {
    const char* plantId;
    int64_t baseYield;
    int64_t plain, fert, watered, both;
  };
  // clang-format off
  const Row rows[] = {
      {"grass",    2, 2,  3, 3,  4},
      {"carrot",   3, 3,  5, 4,  6},
      {"potato",   4, 4,  6, 5,  7},
      {"eggplant", 5, 5,  7, 6,  8},
      {"melon",    6, 6,  9, 7, 10},
      {"coconut",  7, 7, 10, 8, 11},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(r.plantId);
    EXPECT_EQ(plainHarvest(r.plantId, false, 0), r.plain);
    EXPECT_EQ(plainHarvest(r.plantId, true, 0), r.fert);
    EXPECT_EQ(plainHarvest(r.plantId, false, 4), r.watered);
    EXPECT_EQ(plainHarvest(r.plantId, true, 4), r.both);
    EXPECT_EQ(plainHarvest(r.plantId, false, 3), r.plain) << "only a full watering counts";
  }
}

// After the care steps the soil factor is applied and rounded to the nearest number, the yield
// bonus is added, a bumper doubles the result and the shoo penalty comes last. A penalised bumper
// carrot is therefore 3 × 2 − 1 = 5, where the other order would give (3 − 1) × 2 = 4. The bonus
// lies inside the doubling: 10 becomes 20. The result never drops below 1.
TEST(HarvestYieldTest, SoilUpgradesBumperAndPenaltyApplyInOrder) {
  struct Case {
    const char* label;
    const char* plantId;
    const char* soilId;
    const char* moodId;
    bool fert;
    int64_t waters;
    int64_t yieldskill, harvestskill;
    bool penalty;
    // Compared strictly with the chance: 0.0099 is a bumper at 1 %, 0.01 is not.
    double draw;
    int64_t crops;
  };
  // clang-format off
  const Case cases[] = {
      {"tired loam rounds 2.76 up",         "carrot", "loam", "tired",     false, 0, 0, 0, false, 0.5,  3},
      {"rich, fresh, cared for, bonus 2",   "carrot", "rich", "fresh",     true,  4, 2, 0, false, 0.5, 10},
      {"the same with a bumper",            "carrot", "rich", "fresh",     true,  4, 2, 0, false, 0.0, 20},
      {"yield bonus is capped at 2",        "carrot", "loam", "fresh",     false, 0, 9, 0, false, 0.5,  5},
      {"yield tier 1 adds one",             "carrot", "loam", "fresh",     false, 0, 1, 0, false, 0.5,  4},
      {"blessed soil lifts the count",      "carrot", "loam", "blessed",   false, 0, 0, 0, false, 0.5,  4},
      {"poor soil still gives 1",           "grass",  "sand", "exhausted", false, 0, 0, 0, false, 0.5,  1},
      {"the penalty never goes below 1",    "grass",  "sand", "exhausted", false, 0, 0, 0, true,  0.5,  1},
      {"the penalty follows the bumper",    "carrot", "loam", "fresh",     false, 0, 0, 0, true,  0.0,  5},
      {"the penalty alone",                 "carrot", "loam", "fresh",     false, 0, 0, 0, true,  0.5,  2},
      {"just under the 1 % bumper chance",  "carrot", "loam", "fresh",     false, 0, 0, 0, false, 0.0099, 6},
      {"at the 1 % bumper chance",          "carrot", "loam", "fresh",     false, 0, 0, 0, false, 0.01, 3},
      {"harvest skill 6 gives 7 %",         "carrot", "loam", "fresh",     false, 0, 0, 6, false, 0.0699, 6},
      {"and not more",                      "carrot", "loam", "fresh",     false, 0, 0, 6, false, 0.07, 3},
      {"an unknown soil counts as loam",    "carrot", "moon", "fresh",     false, 0, 0, 0, false, 0.5,  3},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    state.slots[0] = planted(c.plantId, 0, c.soilId, c.moodId);
    state.slots[0].fert = c.fert;
    state.slots[0].waters = c.waters;
    state.slots[0].shooYieldPenalty = c.penalty;
    // Tier 0 stands for an upgrade that was never bought, so the key is left out instead of stored
    // as 0.
    if (c.yieldskill > 0) state.upgrades["yieldskill"] = c.yieldskill;
    if (c.harvestskill > 0) state.upgrades["harvestskill"] = c.harvestskill;
    ScriptedRandom random({}, {c.draw});
    BatchLogs result = harvestSlots(state, {0}, kLongAfter, random, english);
    EXPECT_EQ(result.harvestedUnits, c.crops);
    EXPECT_EQ(stockCount(state, c.plantId), c.crops);
    // The bumper roll is made once for the plot, whatever the soil, upgrades or penalty.
    EXPECT_EQ(random.draws(), 1);
  }
}

TEST(HarvestSlotsTest, SkipsPlotsThatAreNotReadyOrInfestedWithoutDrawing) {
  GameState state = field();
  state.slots[0] = obstacle("stone");
  state.slots[1] = planted("carrot", 150'000);  // not ready yet
  state.slots[2] = planted("carrot");
  state.slots[2].pest = true;
  // Both infested carrots are 200 s old, past the 180 s a carrot with pests needs, so they are
  // stopped by the pests and not by their age.
  state.slots[3] = planted("carrot");
  state.slots[3].pest = true;
  state.slots[3].shooUntil = 200'001;  // still running at the harvest
  const GameState before = state;
  ScriptedRandom random;
  // An obstacle, a free plot and an index off the field all read "not ready" here, where watering
  // calls them empty. The shoo at index 3 has 1 ms left, so its pests still count.
  BatchLogs result = harvestSlots(state, {0, 1, 2, 3, 4, 24}, 200'000, random, english);
  EXPECT_EQ(textsOf(result.lines), (std::vector<std::string>{
                                       "warning: slot 1 not ready",
                                       "warning: slot 2 not ready",
                                       "warning: slot 3 infested — spray or shoo before harvest",
                                       "warning: slot 4 infested — spray or shoo before harvest",
                                       "warning: slot 5 not ready",
                                       "warning: slot 25 not ready",
                                   }));
  EXPECT_EQ(random.draws(), 0);
  EXPECT_EQ(result.harvestedUnits, 0);
  EXPECT_TRUE(result.harvestedIds.empty());
  // Refused plots are left as they were, including the running shoo.
  EXPECT_EQ(state, before);
}

TEST(HarvestSlotsTest, EmptiesThePlotAndReportsEverything) {
  GameState state = field();
  state.slots[6] = planted("carrot", 0, "loam", "tired");
  state.slots[6].fert = true;
  state.slots[6].shooYieldPenalty = true;
  state.farmXp = 13;  // one short of level 2
  // A draw of 0.0 is below any bumper chance, which adds CRIT! to the line and turns its kind into
  // warning.
  ScriptedRandom random({}, {0.0});
  BatchLogs result = harvestSlots(state, {6}, kLongAfter, random, english);
  // 3 → ⌈4.2⌉ = 5, × 0.92 = 4.6 → 5, bumper 10, penalty 9.
  EXPECT_EQ(textsOf(result.lines),
            (std::vector<std::string>{
                "warning: harvest 🥕 ×9 → stock CRIT! 🧴 ✋−1 · +1xp · "
                "🟫 Loam · 🟡 Tired · plant "
                "again or sell @2$",
                "warning: ★ farmer level 2! check the shop for new crops",
            }));
  // Harvesting does not wear the soil, as planting does that: tired stays tired. Only the mood
  // time moves to the harvest. The fertilizer and penalty marks go with the plant.
  EXPECT_EQ(state.slots[6], PlotSlot(SlotType::empty, "loam", "tired", kLongAfter))
      << "the plot keeps its soil and mood";
  // Counts harvested plots, not crops: nine carrots add 1. The xp is likewise given once per plot,
  // so 13 + 1 reaches level 2.
  EXPECT_EQ(state.harvested, 1);
  EXPECT_EQ(state.farmXp, 14);
  EXPECT_EQ(result.harvestedIds, (std::vector<std::string>{"carrot"}));
}

TEST(HarvestSlotsTest, APlainHarvestIsASuccessLine) {
  GameState state = field();
  state.slots[0] = planted("coconut", 0, "clay", "fresh");
  // Without a bumper, fertilizer or penalty the line has none of their marks. The 10 xp stay below
  // the 14 of level 2, so no second line follows.
  ScriptedRandom random({}, {kNoBumper});
  BatchLogs result = harvestSlots(state, {0}, kLongAfter, random, english);
  // 7 × 1.18 = 8.26 → 8; coconuts give 10 xp.
  EXPECT_EQ(textsOf(result.lines),
            (std::vector<std::string>{
                "success: harvest 🥥 ×8 → stock · +10xp · 🧱 Clay · 🟢 Fresh "
                "· plant again or sell @38$"}));
}

TEST(HarvestSlotsTest, ADueShooIsFinishedByTheHarvestWithItsPenalty) {
  GameState state = field();
  state.slots[0] = planted("carrot");
  state.slots[0].pest = true;
  // Due exactly at the harvest time. The shoo has to be finished before the pest check, or the
  // plot would be refused as infested. The penalty it sets already counts in this harvest: 3 − 1 =
  // 2.
  state.slots[0].shooUntil = 300'000;
  ScriptedRandom random({}, {kNoBumper});
  // A carrot with pests needs 180 s to ripen.
  BatchLogs result = harvestSlots(state, {0}, 300'000, random, english);
  ASSERT_EQ(result.lines.size(), 1u);
  EXPECT_NE(result.lines[0].text.find("harvest 🥕 ×2 → stock ✋−1 ·"), std::string::npos)
      << result.lines[0].text;
  EXPECT_EQ(result.lines[0].text.find("gone"), std::string::npos) << "no shoo line";
  // Stays 0 because a shoo finished by another action is not counted; tickShoo does the counting.
  EXPECT_EQ(state.stats.pestsCleared, 0);
  EXPECT_EQ(state.slots[0].type, SlotType::empty);
  EXPECT_FALSE(state.slots[0].shooYieldPenalty) << "the penalty is used up with the plant";
}

TEST(HarvestSlotsTest, OneDrawAndOneIdPerHarvestedPlot) {
  GameState state = field();
  state.slots[0] = planted("carrot");
  state.slots[1] = planted("onion");
  state.slots[2] = planted("carrot");
  // The draws are used in the order of the indices given, 2, 1, 0, so the 0.0 goes to the onion
  // and doubles its 3 to 6. A carrot id is listed twice, once per plot.
  ScriptedRandom random({}, {0.5, 0.0, 0.5});
  BatchLogs result = harvestSlots(state, {2, 1, 0}, kLongAfter, random, english);
  EXPECT_EQ(result.harvestedIds, (std::vector<std::string>{"carrot", "onion", "carrot"}));
  EXPECT_EQ(result.harvestedUnits, 3 + 6 + 3);
  EXPECT_EQ(stockCount(state, "carrot"), 6);
  EXPECT_EQ(stockCount(state, "onion"), 6);
  EXPECT_EQ(result.watered, 0);
  EXPECT_EQ(random.draws(), 3);
  EXPECT_EQ(state.harvested, 3);
}

TEST(HarvestSlotsTest, APlantMissingFromTheTableFreesThePlot) {
  GameState state = field();
  state.slots[0] = planted("mandrake", 0, "sand", "exhausted");
  ScriptedRandom random({}, {kNoBumper});
  // A plant without a table row counts as ready after just 1000 ms. Otherwise it could never be
  // harvested and would block the plot. It gives one crop and 1 xp, and its bare id stands in for
  // the emoji.
  BatchLogs result = harvestSlots(state, {0}, 1000, random, english);
  ASSERT_EQ(result.harvestedIds, (std::vector<std::string>{"mandrake"}));
  EXPECT_EQ(result.harvestedUnits, 1);
  EXPECT_EQ(state.slots[0].type, SlotType::empty);
  EXPECT_EQ(state.farmXp, 1);
  EXPECT_NE(result.lines[0].text.find("harvest mandrake ×1 → stock"), std::string::npos);
}

}  // namespace
}  // namespace hedgeloom
