// SPDX-License-Identifier: GPL-3.0-or-later
// The current weather lookup: an unknown stored kind restarts as a fresh clear period.
#include <gtest/gtest.h>

#include "core/content/weather.h"
#include "core/world/weather_info.h"

namespace hedgeloom {
namespace {

TEST(WeatherInfoTest, UnknownKindStartsAFreshClearPeriod) {
  GameState state;
  state.weather = WeatherState{"hail", 10, 20, {"rain", "storm"}};
  state.harvested = 3;
  const WeatherDef& def = weatherInfo(state, 5000);
  EXPECT_EQ(def.id, "clear");
  EXPECT_EQ(state.weather, (WeatherState{"clear", 5000, 305000, {}}));
  EXPECT_EQ(state.farmXp, 6) << "the farmer xp is derived on the way";
}

TEST(WeatherInfoTest, KnownKindIsLeftAlone) {
  GameState state;
  state.weather = WeatherState{"storm", 10, 20, {"rain"}};
  state.farmXp = 40;
  EXPECT_EQ(weatherInfo(state, 5000).id, "storm");
  EXPECT_EQ(state.weather, (WeatherState{"storm", 10, 20, {"rain"}}));
  EXPECT_EQ(state.farmXp, 40);
}

}  // namespace
}  // namespace hedgeloom
