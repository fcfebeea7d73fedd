// SPDX-License-Identifier: GPL-3.0-or-later
// Growth: effective growth time with every factor, weather on soils, progress and readiness.
#include <gtest/gtest.h>

#include "core/garden/grow.h"
#include "garden_fixture.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// The factors multiply. Each watering takes 12 % off, up to four: 100000 × 0.52 × 1.12 for tired
// soil × 0.75 for fertilizer = 43680.
TEST(GrowTest, EffectiveGrowthTimeExamples) {
  struct Case {
    const char* label;
    int64_t waters;
    bool fert;
    bool pest;
    double expected;
  };
  // A carrot (100000 ms) on tired loam in clear weather.
  const Case cases[] = {
      {"plain", 0, false, false, 112000},
      {"watered four times and fertilized", 4, true, false, 43680},
      {"a fifth watering counts as four", 7, true, false, 43680},
      {"negative waterings count as none", -2, false, false, 112000},
      {"pests slow it down", 1, false, true, 100000 * 0.88 * 1.12 * 1.8},
      {"pests and fertilizer", 2, true, true, 100000 * 0.76 * 1.12 * 1.8 * 0.75},
  };
  for (const Case& c : cases) {
    GameState state = emptyField();
    state.slots[0] = planted("carrot", 0, "loam", "tired");
    // The field is written directly, so the cases can hold counts outside 0 to 4. The calculation
    // clamps them: 7 acts like 4 and -2 like 0.
    state.slots[0].waters = c.waters;
    state.slots[0].fert = c.fert;
    state.slots[0].pest = c.pest;
    // Floating-point products can differ in the last bits depending on the order of the factors,
    // hence a tolerance and not an exact match.
    EXPECT_NEAR(effectiveGrowMs(state, 0), c.expected, 1e-6) << c.label;
  }
}

// The onion on plot 10 is an orthogonal neighbour of plot 9 and the hive on plot 0 a diagonal one,
// so the companion and the bee bonus both apply.
TEST(GrowTest, EveryFactorTogether) {
  GameState state = emptyField();
  state.weather.id = "drought";
  state.upgrades["hive"] = 2;
  state.slots[9] = planted("carrot", 0, "clay", "tired");
  state.slots[9].waters = 2;
  state.slots[9].pest = true;
  state.slots[9].fert = true;
  state.slots[10] = planted("onion");
  state.slots[0] = obstacle("beehive");
  // In order: two waterings, drought on clay, clay soil times tired mood, pests, fertilizer,
  // companion, hive tier 2. The result is about 120900 ms. Clay counts twice, once in the softened
  // weather and once as a soil factor.
  const double expected = 100000 * 0.76 * 1.192 * (1.18 * 1.12) * 1.8 * 0.75 * 0.88 * 0.85;
  EXPECT_NEAR(effectiveGrowMs(state, 9), expected, 1e-6);
}

// Only the slowing part is softened: drought adds 0.32 on loam but 0.32 × 0.6 = 0.192 on clay.
// Factors below 1 stay whole, so "sunny" is 0.82 on clay and on sand alike.
TEST(GrowTest, WeatherSlowDownsAreSoftenedBySoil) {
  struct Case {
    const char* weather;
    const char* soil;
    double expected;
  };
  const Case cases[] = {
      {"drought", "clay", 1.192}, {"drought", "sand", 1.32}, {"drought", "loam", 1.32},
      {"storm", "rich", 1.396},   {"sunny", "clay", 0.82},   {"sunny", "sand", 0.82},
      {"rain", "clay", 0.88},     {"clear", "clay", 1.0},    {"hail", "sand", 1.0},
  };
  for (const Case& c : cases) {
    GameState state = emptyField();
    state.weather.id = c.weather;
    // The slot is passed on its own and isn't part of the state. An empty one will do, as the soil
    // is what varies here and the state supplies the weather.
    const PlotSlot slot(SlotType::empty, c.soil, "fresh", 0);
    EXPECT_NEAR(weatherMultForSlot(state, slot), c.expected, 1e-12)
        << c.weather << " on " << c.soil;
  }
}

// Help is one-way: a sunflower helps a coconut, but a coconut does not help a sunflower. Plots 7
// and 8 have adjacent numbers but lie at the end of one row and the start of the next, so they are
// not neighbours.
TEST(GrowTest, CompanionsHelpOnlyOrthogonallyAndOnlyInTheirOwnDirection) {
  struct Case {
    const char* label;
    const char* plant;
    const char* neighbour;
    int64_t plantAt;
    int64_t neighbourAt;
    bool helped;
  };
  const Case cases[] = {
      {"tomato beside carrot", "tomato", "carrot", 9, 10, true},
      {"tomato below carrot", "tomato", "carrot", 9, 1, true},
      {"coconut beside sunflower", "coconut", "sunflower", 9, 10, true},
      {"sunflower beside coconut", "sunflower", "coconut", 9, 10, false},
      {"diagonal carrot", "tomato", "carrot", 9, 0, false},
      {"no wrap to the next row", "tomato", "carrot", 7, 8, false},
      {"unrelated neighbour", "tomato", "grass", 9, 10, false},
  };
  for (const Case& c : cases) {
    GameState state = emptyField();
    state.slots[static_cast<size_t>(c.plantAt)] = planted(c.plant);
    state.slots[static_cast<size_t>(c.neighbourAt)] = planted(c.neighbour);
    EXPECT_EQ(hasCompanion(state, c.plantAt), c.helped) << c.label;
  }
  // Pins the size of the companion table, so adding or removing an entry there needs a change here
  // too.
  EXPECT_EQ(companionPlants().size(), 23u);

  GameState state = emptyField();
  state.slots[9] = planted("tomato");
  // Measured before the carrot is planted, so that the 0.88 is the only difference between the two
  // times.
  const double alone = effectiveGrowMs(state, 9);
  state.slots[10] = planted("carrot");
  EXPECT_NEAR(effectiveGrowMs(state, 9), alone * 0.88, 1e-6);
}

TEST(GrowTest, BeesHelpFromTheEightSurroundingPlotsAtTheStoredTier) {
  struct Case {
    const char* label;
    // An index of -1 stands for "no hive": the test then puts a stone on plot 0.
    int64_t hiveAt;
    std::optional<int64_t> tier;
    double factor;
  };
  const Case cases[] = {
      {"diagonal hive, tier 1", 0, 1, 0.90},       {"adjacent hive, tier 3", 10, 3, 0.80},
      {"hive two plots away", 11, 1, 1.0},         {"no upgrade", 0, std::nullopt, 1.0},
      {"stored tier beyond the table", 0, 5, 1.0}, {"a stone is no hive", -1, 1, 1.0},
  };
  for (const Case& c : cases) {
    GameState state = emptyField();
    state.slots[9] = planted("grass");
    // The baseline is taken before the upgrade and the hive are set, so the ratio afterwards is
    // the bee factor alone.
    const double base = effectiveGrowMs(state, 9);
    if (c.tier) state.upgrades["hive"] = *c.tier;
    if (c.hiveAt >= 0) {
      state.slots[static_cast<size_t>(c.hiveAt)] = obstacle("beehive");
    } else {
      state.slots[0] = obstacle("stone");
    }
    // Having a hive nearby doesn't depend on the upgrade. With no tier, or with tier 5, the hive
    // on plot 0 is still reported, but the growth factor stays 1.0. Plot 11 is two columns from
    // plot 9 and out of reach.
    EXPECT_EQ(hasHiveNeighbor(state, 9), c.hiveAt >= 0 && c.hiveAt != 11) << c.label;
    EXPECT_NEAR(effectiveGrowMs(state, 9), base * c.factor, 1e-6) << c.label;
  }
}

TEST(GrowTest, ProgressIsRecomputedFromThePlantingTime) {
  GameState state = emptyField();
  state.slots[0] = planted("carrot", 1000);  // 100000 ms on fresh loam
  // 60000 ms have passed since planting at 1000, out of 100000 needed.
  EXPECT_DOUBLE_EQ(slotProgress(state, 0, 61000), 0.6);
  state.slots[0].pest = true;
  // Pests stretch the needed time to 180000 ms, so the same 60000 ms are a third. Clearing them
  // brings 0.6 straight back, because no progress is stored that the pests could have eaten into.
  EXPECT_NEAR(slotProgress(state, 0, 61000), 0.6 / 1.8, 1e-12);
  state.slots[0].pest = false;
  EXPECT_DOUBLE_EQ(slotProgress(state, 0, 61000), 0.6);

  struct Case {
    const char* label;
    TimeMs now;
    double progress;
    bool ready;
  };
  // The carrot is ripe at 1000 + 100000 = 101000, inclusive. Progress is clamped at both ends, so
  // a clock before the planting time gives 0 and one long after gives 1.
  const Case cases[] = {
      {"before planting", 0, 0.0, false},
      {"one millisecond short", 100999, 0.99999, false},
      {"exactly grown", 101000, 1.0, true},
      {"long after", 5000000, 1.0, true},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(slotProgress(state, 0, c.now), c.progress, 1e-9) << c.label;
    EXPECT_EQ(isReady(state, 0, c.now), c.ready) << c.label;
  }
}

TEST(GrowTest, PlotsWithoutAGrowingPlant) {
  GameState state = emptyField();
  state.slots[1] = obstacle("stone");
  state.slots[2] = planted("carrot");
  state.slots[2].plantedAt.reset();
  // An empty plot and a stone both need 0 ms, but that must not be taken for "fully grown".
  for (int64_t index : {0, 1}) {
    EXPECT_EQ(effectiveGrowMs(state, index), 0.0) << index;
    EXPECT_EQ(slotProgress(state, index, 1000000), 0.0) << index;
    EXPECT_FALSE(isReady(state, index, 1000000)) << index;
  }
  EXPECT_EQ(slotProgress(state, 2, 1000000), 0.0) << "no planting time counts as now";
  // 24 is the first index past a field of 24 plots. Indexes outside the field get a neutral answer
  // from each of these functions.
  for (int64_t index : {-1, 24, 1000}) {
    EXPECT_EQ(slotProgress(state, index, 0), 0.0) << index;
    EXPECT_FALSE(isReady(state, index, 0)) << index;
    EXPECT_FALSE(hasCompanion(state, index)) << index;
    EXPECT_FALSE(hasHiveNeighbor(state, index)) << index;
  }
}

// A damaged save may hold a plant the tables do not know: it must not divide by zero or grow
// forever, so it counts as ready and can be harvested off the plot.
TEST(GrowTest, UnknownPlantFromADamagedSaveIsReadyAtOnce) {
  GameState state = emptyField();
  state.slots[0] = planted("mandrake", 1000);
  EXPECT_EQ(effectiveGrowMs(state, 0), 0.0);
  // No time has passed since planting and the needed time is 0, so a plain division would be 0 /
  // 0. The progress has to be 1 without dividing.
  EXPECT_EQ(slotProgress(state, 0, 1000), 1.0);
  EXPECT_TRUE(isReady(state, 0, 1000));
}

}  // namespace
}  // namespace hedgeloom
