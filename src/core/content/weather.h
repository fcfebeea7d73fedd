// SPDX-License-Identifier: GPL-3.0-or-later
// The weather kinds, their weighted pick and their emoji.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// One weather kind. Immutable.
struct WeatherDef {
  std::string id;  // part of the save format: `weather.id` and forecast entries
  std::string emoji;
  double growMult = 1.0;    // on grow time while it lasts (below 1 is faster)
  double pestChance = 0.0;  // per pest check, before soil and hive factors
  int64_t weight = 0;       // relative weight in the pick
};

// The default kind wherever a stored id is unknown.
inline constexpr std::string_view kDefaultWeatherId = "clear";

// Every weather period lasts five minutes.
inline constexpr TimeMs kWeatherPeriodMs = 300000;

// All kinds keyed by id: sunny, clear, rain, drought, storm.
const OrderedMap<WeatherDef>& weatherDefs();
// The weather ids in table order.
const std::vector<std::string>& weatherIds();
// The kind `id`, or nullptr when there is none.
const WeatherDef* findWeather(std::string_view id);

// A weather id by weight (one double draw).
std::string pickWeightedWeatherId(Random& random);
// The kind's emoji, "❓" for an unknown id.
std::string weatherEmoji(std::string_view id);

}  // namespace hedgeloom
