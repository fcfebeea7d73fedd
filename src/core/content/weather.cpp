// SPDX-License-Identifier: GPL-3.0-or-later
// The weather table and its weighted pick.
#include "core/content/weather.h"

namespace hedgeloom {

namespace {

OrderedMap<WeatherDef> buildWeather() {
  // Every emoji carries the emoji presentation selector U+FE0F.
  // clang-format off
  const WeatherDef rows[] = {
      // id         emoji                  growMult pestChance weight
      {"sunny",   "\u2600\uFE0F",          0.82,    0.025,     20},
      {"clear",   "\U0001F324\uFE0F",      1.0,     0.04,      40},
      {"rain",    "\U0001F327\uFE0F",      0.88,    0.03,      20},
      {"drought", "\U0001F3DC\uFE0F",      1.32,    0.055,     12},
      {"storm",   "\u26C8\uFE0F",          1.45,    0.11,       8},
  };
  // clang-format on
  OrderedMap<WeatherDef> table;
  for (const WeatherDef& row : rows) table.emplace(row.id, row);
  return table;
}

}  // namespace

const OrderedMap<WeatherDef>& weatherDefs() {
  static const OrderedMap<WeatherDef> table = buildWeather();
  return table;
}

const std::vector<std::string>& weatherIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (const auto& [id, def] : weatherDefs()) out.push_back(id);
    return out;
  }();
  return ids;
}

const WeatherDef* findWeather(std::string_view id) {
  auto it = weatherDefs().find(std::string(id));
  return it != weatherDefs().end() ? &it->second : nullptr;
}

std::string pickWeightedWeatherId(Random& random) {
  int64_t total = 0;
  for (const std::string& id : weatherIds()) total += findWeather(id)->weight;
  if (total < 1) return std::string(kDefaultWeatherId);
  // A remainder of exactly 0 moves on to the next kind: each kind owns [start, end) of the range.
  double r = random.nextDouble() * static_cast<double>(total);
  for (const std::string& id : weatherIds()) {
    r -= static_cast<double>(findWeather(id)->weight);
    if (r < 0) return id;
  }
  return weatherIds().back();
}

std::string weatherEmoji(std::string_view id) {
  const WeatherDef* def = findWeather(id);
  return def ? def->emoji : std::string("\u2753");
}

}  // namespace hedgeloom
