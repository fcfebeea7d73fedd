// SPDX-License-Identifier: GPL-3.0-or-later
// The weather table, its weighted pick and the weather emoji.
#include <gtest/gtest.h>

#include "core/content/weather.h"

namespace hedgeloom {
namespace {

TEST(WeatherTableTest, PickOrderAndSpotRows) {
  const std::vector<std::string> order{"sunny", "clear", "rain", "drought", "storm"};
  EXPECT_EQ(weatherIds(), order);
  ASSERT_EQ(weatherDefs().size(), order.size());
  int64_t totalWeight = 0;
  for (const auto& [id, def] : weatherDefs()) {
    EXPECT_EQ(def.id, id);
    totalWeight += def.weight;
  }
  EXPECT_EQ(totalWeight, 100) << "the pick boundaries below are shares of this total";
  // Clear is the plain weather and the one a new game starts in.
  EXPECT_EQ(kDefaultWeatherId, "clear");
  EXPECT_DOUBLE_EQ(findWeather("clear")->growMult, 1.0);
  EXPECT_DOUBLE_EQ(findWeather("clear")->pestChance, 0.04);
  EXPECT_EQ(findWeather("clear")->weight, 40);
  EXPECT_DOUBLE_EQ(findWeather("storm")->growMult, 1.45);
  EXPECT_DOUBLE_EQ(findWeather("storm")->pestChance, 0.11);
  EXPECT_EQ(findWeather("storm")->weight, 8);
  EXPECT_EQ(findWeather("snow"), nullptr);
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
