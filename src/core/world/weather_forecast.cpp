// SPDX-License-Identifier: GPL-3.0-or-later
// The weather calendar's forecast, the five-minute weather rotation and the forecast lines.
#include "core/world/weather_forecast.h"

#include <algorithm>

#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/content/weather.h"
#include "core/garden/soil.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "core/world/weather_info.h"

namespace hedgeloom {
namespace {

// Keeps a queue of upcoming weather ids in the state, uses it up one period at a time and turns it
// into text. Rotation takes the queue's front entry, tops the queue up at the back and lets a
// reliability draw decide whether that entry comes true. Without a calendar row the queue is
// emptied or ignored and the next weather is a plain weighted pick. The status lines top up the
// same queue, so asking for them can change the state and use random draws.
constexpr std::string_view kCalendarId = "weathercal";

// The owned calendar tier's row, or nullptr without the calendar.
const UpgradeTierDef* calendarTier(const GameState& state) {
  int64_t tier = upgradeTier(state, kCalendarId);
  if (tier <= 0) return nullptr;
  // An owned tier that has no row also gives nullptr, so callers treat it like no calendar.
  return findUpgradeTier(kCalendarId, tier);
}

// Brings the forecast to `cycles` entries: cuts the tail or appends weighted picks.
void fitForecast(std::vector<std::string>& forecast, int64_t cycles, Random& random) {
  // A negative count becomes 0 before the cast, which would otherwise turn it into a huge length.
  const auto length = static_cast<size_t>(std::max<int64_t>(cycles, 0));
  if (forecast.size() > length) forecast.resize(length);
  while (forecast.size() < length) forecast.push_back(pickWeightedWeatherId(random));
}

}  // namespace

void ensureWeatherForecast(GameState& state, Random& random) {
  const UpgradeTierDef* tier = calendarTier(state);
  if (!tier) {
    state.weather.forecast.clear();
    return;
  }
  fitForecast(state.weather.forecast, tier->forecastCycles, random);
}

std::string resolveWeatherRotation(GameState& state, Random& random) {
  const UpgradeTierDef* tier = calendarTier(state);
  if (!tier) return pickWeightedWeatherId(random);

  // Filled before the head is read, so the forecast is empty below only when the tier's row asks
  // for no cycles.
  ensureWeatherForecast(state, random);
  std::vector<std::string>& forecast = state.weather.forecast;
  std::string head;
  if (forecast.empty()) {
    head = pickWeightedWeatherId(random);
  } else {
    head = forecast.front();
    forecast.erase(forecast.begin());
  }
  fitForecast(forecast, tier->forecastCycles, random);

  // The announced weather comes true with the tier's reliability; otherwise a fresh pick, which
  // may still equal it by chance.
  const double u = random.nextDouble();
  // With a reliability of 75, a draw of 0.74 keeps the head and a draw of 0.75 picks afresh.
  if (u * 100.0 < static_cast<double>(tier->reliabilityPercent)) return head;
  return pickWeightedWeatherId(random);
}

WeatherRotateResult maybeRotateWeather(GameState& state, TimeMs now, Random& random) {
  // A repaired state gets `nextAt` one period after `now`, so it does not rotate in this same
  // call.
  ensureMeta(state, now);
  WeatherRotateResult result;
  if (now < state.weather.nextAt) return result;

  const std::string previous = state.weather.id;
  std::string next = resolveWeatherRotation(state, random);
  // Taken out before the whole weather struct is replaced, or the entries just refilled would be
  // lost.
  std::vector<std::string> forecast = std::move(state.weather.forecast);
  state.weather = WeatherState{next, now, now + kWeatherPeriodMs, std::move(forecast)};

  if (next == "rain") result.lines = maybeBlessSoils(state, now, random);
  if (next != previous) result.changedTo = findWeather(next);
  return result;
}

std::string formatForecastChain(const std::vector<std::string>& forecast) {
  if (forecast.empty()) return "—";
  std::string chain;
  for (const std::string& id : forecast) {
    if (!chain.empty()) chain += " → ";
    chain += weatherEmoji(id);
  }
  return chain;
}

std::vector<std::string> forecastStatusLines(GameState& state, TimeMs now, Random& random) {
  const int64_t tier = upgradeTier(state, kCalendarId);
  if (tier < 1) {
    const UpgradeTierDef* first = findUpgradeTier(kCalendarId, 1);
    return {msg("forecast_locked",
                {{"level", first ? first->level : 0}, {"price", first ? first->price : 0}})};
  }
  ensureWeatherForecast(state, random);
  // With no row for the owned tier, the forecast was just emptied: the lines show 0 cycles and
  // "—".
  const UpgradeTierDef* row = findUpgradeTier(kCalendarId, tier);
  const UpgradeDef* calendar = findUpgrade(kCalendarId);
  // An overdue change shows as 0 rather than a negative time.
  const int64_t left =
      std::clamp<int64_t>(saturatingSub(state.weather.nextAt, now), 0, kCounterMax);
  return {
      msgFor("forecast_status", row ? row->forecastCycles : 0,
             {{"emoji", calendar ? calendar->emoji : std::string()},
              {"name", upgradeName(kCalendarId)},
              {"tier", tier},
              {"reli", weathercalReliability(tier)},
              {"cycles", row ? row->forecastCycles : 0}}),
      msg("forecast_icons", {{"now", weatherEmoji(state.weather.id)},
                             {"chain", formatForecastChain(state.weather.forecast)}}),
      msg("forecast_changes_in", {{"dur", formatDur(left)}}),
  };
}

}  // namespace hedgeloom
