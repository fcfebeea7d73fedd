// SPDX-License-Identifier: GPL-3.0-or-later
// Soil and mood: lookups with fallbacks, the mood ladder, rest on empty plots, rain blessings.
#include <gtest/gtest.h>

#include "core/content/soils.h"
#include "core/garden/soil.h"
#include "core/l10n/catalogs.h"
#include "core/l10n/l10n.h"
#include "core/util/random.h"
#include "garden_fixture.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// Checks how a plot's soil and mood affect it and how the mood changes over time. The lookup tests
// read factors and texts from a single plot, while the regeneration and blessing tests run a tick
// over a whole field and compare both the plots and the returned log lines. Rest is measured from
// a plot's moodAt, which a change of mood sets anew. Blessings draw from a scripted random source,
// so the order in which plots are visited is part of what is checked.
TEST(SoilTest, MoodLadderSteps) {
  struct Case {
    const char* mood;
    const char* worse;
    const char* better;
  };
  const Case cases[] = {
      {"blessed", "fresh", "blessed"}, {"fresh", "tired", "fresh"},
      {"tired", "exhausted", "fresh"}, {"exhausted", "exhausted", "tired"},
      {"soggy", "tired", "fresh"},     {"", "tired", "fresh"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(degradeMoodId(c.mood), c.worse) << c.mood;
    EXPECT_EQ(improveMoodId(c.mood), c.better) << c.mood;
  }
}

TEST(SoilTest, UnknownIdsAreScoredAsLoamAndFresh) {
  // Neither id exists. Each lookup falls back on its own, so a damaged save still yields neutral
  // factors (1.0, 1.0 and 0.0) and a readable description.
  const PlotSlot damaged(SlotType::empty, "lava", "grumpy", 0);
  EXPECT_EQ(getSoil(damaged).id, "loam");
  EXPECT_EQ(getMood(damaged).id, "fresh");
  EXPECT_DOUBLE_EQ(soilGrowFactor(damaged), 1.0);
  EXPECT_DOUBLE_EQ(soilYieldMult(damaged), 1.0);
  EXPECT_DOUBLE_EQ(soilDroughtResist(damaged), 0.0);
  EXPECT_EQ(describeSoil(damaged, english), "🟫 Loam · 🟢 Fresh");
}

TEST(SoilTest, SoilAndMoodFactorsMultiply) {
  const PlotSlot clayTired(SlotType::empty, "clay", "tired", 0);
  // One factor comes from the soil and one from the mood: 1.18 * 1.12 = 1.3216 here, and 1.18 *
  // 0.92 = 1.0856 for the yield.
  EXPECT_DOUBLE_EQ(soilGrowFactor(clayTired), 1.18 * 1.12);
  EXPECT_DOUBLE_EQ(soilYieldMult(clayTired), 1.18 * 0.92);
  EXPECT_DOUBLE_EQ(soilDroughtResist(clayTired), 0.4);
}

TEST(SoilTest, DescriptionNamesSoilAndMood) {
  const PlotSlot slot(SlotType::empty, "rich", "blessed", 0);
  EXPECT_EQ(describeSoil(slot, english), "💚 Rich earth · ✨ Blessed");
  EXPECT_EQ(describeSoil(PlotSlot(SlotType::empty, "loam", "fresh", 0), polish),
            "🟫 Ziemia ogrodowa · 🟢 Świeża");
}

TEST(SoilTest, CloverCountsOnlyOrthogonallyAndOnlyAsAPlant) {
  GameState state = emptyField();
  // The field is 8 plots wide: plot 9 is row 1, column 1, so plot 1 lies straight above it (9 - 8)
  // and plot 0 only touches its corner.
  state.slots[9] = planted("clover");
  EXPECT_TRUE(hasCloverNeighbor(state, 1)) << "above";
  EXPECT_TRUE(hasCloverNeighbor(state, 10)) << "right of it";
  EXPECT_FALSE(hasCloverNeighbor(state, 0)) << "diagonal";
  EXPECT_FALSE(hasCloverNeighbor(state, 9)) << "itself";
  state.slots[9] = planted("grass");
  EXPECT_FALSE(hasCloverNeighbor(state, 1)) << "another plant";
}

TEST(SoilRegenTest, AWornPlotRecoversAfterFullRest) {
  struct Case {
    const char* label;
    TimeMs elapsed;
    const char* mood;
    size_t lines;
  };
  const Case cases[] = {
      {"one millisecond short", 149999, "tired", 0},
      {"exactly the rest", 150000, "fresh", 1},
  };
  for (const Case& c : cases) {
    GameState state = emptyField();
    state.slots[0].moodId = "tired";
    // A start other than 0 shows that the rest is counted from moodAt: the plot recovers at
    // 151000, not at 150000.
    state.slots[0].moodAt = 1000;
    const auto lines = tickSoilRegen(state, 1000 + c.elapsed, english);
    EXPECT_EQ(state.slots[0].moodId, c.mood) << c.label;
    EXPECT_EQ(lines.size(), c.lines) << c.label;
  }
}

TEST(SoilRegenTest, RecoveryLineAndRestartedClock) {
  GameState state = emptyField();
  state.slots[4].moodId = "exhausted";
  state.slots[4].moodAt = 0;
  const auto lines = tickSoilRegen(state, 150000, english);
  ASSERT_EQ(lines.size(), 1u);
  // Log lines number plots from 1, so index 4 reads as @5.
  EXPECT_EQ(lines[0].text, "soil @5 recovered → 🟡 Tired");
  EXPECT_EQ(lines[0].kind, "dim");
  EXPECT_EQ(state.slots[4].moodAt, 150000);
  // The clock was restarted at 150000, so only 149999 ms have passed here and the second step is
  // due at 300000.
  EXPECT_TRUE(tickSoilRegen(state, 299999, english).empty()) << "each step restarts the clock";
  EXPECT_EQ(tickSoilRegen(state, 300000, english).size(), 1u);
  EXPECT_EQ(state.slots[4].moodId, "fresh");
}

TEST(SoilRegenTest, CloverHalvesTheRest) {
  GameState state = emptyField();
  state.slots[0].moodId = "exhausted";
  state.slots[1] = planted("clover");
  // Beside clover the rest is 75000 ms instead of 150000, and this is one millisecond short of it.
  tickSoilRegen(state, 74999, english);
  EXPECT_EQ(state.slots[0].moodId, "exhausted");
  tickSoilRegen(state, 75000, english);
  EXPECT_EQ(state.slots[0].moodId, "tired");
  // The first step restarted the clock at 75000, so the second halved rest ends at 150000.
  tickSoilRegen(state, 150000, english);
  EXPECT_EQ(state.slots[0].moodId, "fresh");
}

TEST(SoilRegenTest, OnlyEmptyWornPlotsRecover) {
  GameState state = emptyField(8);
  state.slots[0] = planted("grass", 0, "loam", "tired");
  state.slots[1] = obstacle("stone");
  state.slots[1].moodId = "exhausted";
  state.slots[2].moodId = "blessed";
  state.slots[3].moodId = "fresh";
  // An unknown mood improves to fresh, as in the ladder test, so this plot recovers like a worn
  // one.
  state.slots[4].moodId = "soggy";  // not on the ladder
  // Far more than a full rest has passed, so a plot that keeps its mood does so because of its
  // kind or mood, not for lack of time.
  const auto lines = tickSoilRegen(state, 1000000, english);
  EXPECT_EQ(state.slots[0].moodId, "tired");
  EXPECT_EQ(state.slots[1].moodId, "exhausted");
  EXPECT_EQ(state.slots[2].moodId, "blessed");
  EXPECT_EQ(state.slots[2].moodAt, 0) << "a blessing is never touched";
  EXPECT_EQ(state.slots[4].moodId, "fresh");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "soil @5 recovered → 🟢 Fresh");
}

TEST(SoilBlessingTest, OneDrawPerEmptyFreshPlotInPlotOrder) {
  GameState state = emptyField(8);
  state.slots[0] = planted("grass");
  state.slots[1] = obstacle("weed");
  state.slots[3].moodId = "tired";
  state.slots[5].moodId = "blessed";
  state.slots.resize(7);  // three empty fresh plots (2, 4, 6) and four others
  // The draws go to plots 2, 4 and 6 in that order, so 0.04 blesses plot 4. A draw spent on a
  // planted, blocked, tired or blessed plot would shift the values and bless the wrong one.
  ScriptedRandom random({}, {0.9, 0.04, 0.9});
  const auto lines = maybeBlessSoils(state, 5000, random, english);
  EXPECT_EQ(random.doubleDraws(), 3);
  EXPECT_EQ(random.intDraws(), 0);
  EXPECT_EQ(state.slots[2].moodId, "fresh");
  EXPECT_EQ(state.slots[4].moodId, "blessed");
  EXPECT_EQ(state.slots[4].moodAt, 5000);
  EXPECT_EQ(state.slots[6].moodId, "fresh");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "✨ soil blessed @5 — plant for a jackpot cycle");
  EXPECT_EQ(lines[0].kind, "warning");
}

TEST(SoilBlessingTest, ChanceIsStrictAndHigherBesideClover) {
  struct Case {
    const char* label;
    bool clover;
    double draw;
    bool blessed;
  };
  // A plot is blessed when the draw is below the chance, so a draw equal to it fails. The same
  // 0.10 fails without clover and succeeds beside it.
  const Case cases[] = {
      {"just under 5 %", false, 0.0499, true},           {"exactly 5 %", false, 0.05, false},
      {"10 % without clover", false, 0.10, false},       {"10 % beside clover", true, 0.10, true},
      {"exactly 14 % beside clover", true, 0.14, false},
  };
  for (const Case& c : cases) {
    // Without clover, plot 1 is empty and fresh as well and takes a draw of its own after the
    // scripted one. Only plot 0, which is drawn for first, is checked.
    GameState state = emptyField(2);
    if (c.clover) state.slots[1] = planted("clover");
    ScriptedRandom random({}, {c.draw});
    maybeBlessSoils(state, 0, random, english);
    EXPECT_EQ(state.slots[0].moodId == "blessed", c.blessed) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
