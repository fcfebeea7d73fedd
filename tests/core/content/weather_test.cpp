// SPDX-License-Identifier: GPL-3.0-or-later
// The weather table, its weighted pick and the weather emoji.
#include <gtest/gtest.h>

#include "core/content/weather.h"

namespace hedgeloom {
namespace {

TEST(WeatherTableTest, RowsInPickOrder) {
  struct Case {
    const char* id;
    double growMult, pestChance;
    int64_t weight;
  };
  const Case cases[] = {{"sunny", 0.82, 0.025, 20},
                        {"clear", 1.0, 0.04, 40},
                        {"rain", 0.88, 0.03, 20},
                        {"drought", 1.32, 0.055, 12},
                        {"storm", 1.45, 0.11, 8}};
  ASSERT_EQ(weatherDefs().size(), std::size(cases));
  ASSERT_EQ(weatherIds().size(), std::size(cases));
  size_t i = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(weatherIds()[i++], c.id);
    const WeatherDef* def = findWeather(c.id);
    ASSERT_NE(def, nullptr) << c.id;
    EXPECT_EQ(def->id, c.id);
    EXPECT_DOUBLE_EQ(def->growMult, c.growMult) << c.id;
    EXPECT_DOUBLE_EQ(def->pestChance, c.pestChance) << c.id;
    EXPECT_EQ(def->weight, c.weight) << c.id;
  }
  EXPECT_EQ(findWeather("snow"), nullptr);
  EXPECT_NE(findWeather(kDefaultWeatherId), nullptr);
}

TEST(WeatherPickTest, WeightedWalkBoundaries) {
  struct Case {
    const char* label;
    double u;
    const char* weather;
  };
  // Weights 20/40/20/12/8 of 100. A remainder of exactly 0 moves on to the next kind.
  const Case cases[] = {
      {"lowest draw", 0.0, "sunny"},
      {"just below 0.2", 0.1999999, "sunny"},
      {"exactly 0.2", 0.2, "clear"},
      {"just below 0.6", 0.5999999, "clear"},
      {"inside rain", 0.7, "rain"},
      {"inside drought", 0.85, "drought"},
      {"just below 0.92", 0.9199999, "drought"},
      {"storm", 0.93, "storm"},
      {"highest draw", 0.999, "storm"},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({}, {c.u});
    EXPECT_EQ(pickWeightedWeatherId(random), c.weather) << c.label;
    EXPECT_EQ(random.draws(), 1) << c.label;
    EXPECT_EQ(random.doubleDraws(), 1) << c.label;
  }
}

TEST(WeatherEmojiTest, KnownKindsAndTheQuestionMark) {
  EXPECT_EQ(weatherEmoji("rain"), findWeather("rain")->emoji);
  const char* unknown[] = {"", "snow", "Rain"};
  for (const char* id : unknown) EXPECT_EQ(weatherEmoji(id), "❓") << id;
}

}  // namespace
}  // namespace hedgeloom
