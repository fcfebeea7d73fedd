// SPDX-License-Identifier: GPL-3.0-or-later
// The weather calendar's forecast, the five-minute weather rotation and the forecast lines.
#pragma once

#include <string>
#include <vector>

#include "core/content/weather.h"
#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// Without the weather calendar the forecast is emptied. With it, the forecast is cut or filled
// (one weighted pick per missing entry, appended) to the owned tier's length.
void ensureWeatherForecast(GameState& state, Random& random);

// The weather id of the next period. Without the calendar one weighted pick. With it the forecast's
// head is taken off, the forecast refilled, and one reliability draw decides between the head and a
// fresh pick.
std::string resolveWeatherRotation(GameState& state, Random& random);

// Starts the next period once `nextAt` is reached (one rotation, however long the gap): the new
// period runs from `now` for five minutes. Rain rolls the soil blessings, also after rain.
// `changedTo` is set only when the kind changed.
WeatherRotateResult maybeRotateWeather(GameState& state, TimeMs now, Random& random);

// The forecast as emoji joined with " → ", or "—" when it is empty.
std::string formatForecastChain(const std::vector<std::string>& forecast);

// The `forecast` command's lines: one locked line without the calendar; otherwise status, icons
// and the time to the next change. Fills a short forecast first.
std::vector<std::string> forecastStatusLines(GameState& state, TimeMs now, Random& random);

}  // namespace hedgeloom
