// SPDX-License-Identifier: GPL-3.0-or-later
// The current weather of a state, repaired when its stored id is unknown.
#include "core/world/weather_info.h"

#include <string>
#include <utility>

#include "core/content/weather.h"
#include "core/garden/farmer.h"

namespace hedgeloom {

void ensureMeta(GameState& state, TimeMs now) {
  if (!findWeather(state.weather.id)) {
    state.weather = WeatherState{std::string(kDefaultWeatherId), now, now + kWeatherPeriodMs, {}};
  }
  ensureFarmXp(state);
}

const WeatherDef& weatherInfo(GameState& state, TimeMs now) {
  ensureMeta(state, now);
  return weatherInfo(std::as_const(state));
}

const WeatherDef& weatherInfo(const GameState& state) {
  const WeatherDef* weather = findWeather(state.weather.id);
  return weather ? *weather : *findWeather(kDefaultWeatherId);
}

}  // namespace hedgeloom
