// SPDX-License-Identifier: GPL-3.0-or-later
// The one-second world tick: weather, shooing, pests, soil rest, kitchen and quests in one call.
#include "core/world/tick.h"

#include "core/content/plants.h"
#include "core/content/soils.h"
#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/content/weather.h"
#include "core/garden/care.h"
#include "core/garden/grow.h"
#include "core/garden/quests.h"
#include "core/garden/soil.h"
#include "core/kitchen/counter.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "core/world/clock_back.h"
#include "core/world/weather_forecast.h"
#include "core/world/weather_info.h"

namespace hedgeloom {

namespace {

// Moves the whole world forward by one tick and gathers what the player should read about it.
// tickWorldSystems runs the weather first, so the pest check after it already uses the new
// weather, and append moves the lines of the steps onto the end of one list in that order. The
// steps share nothing but the state and the random generator. Pest rolls are held back by
// state.lastPestCheck, so ticking more often does not bring more pests.
void append(std::vector<GameLogLine>& lines, std::vector<GameLogLine> more) {
  for (GameLogLine& line : more) lines.push_back(std::move(line));
}

}  // namespace

std::vector<GameLogLine> maybeSpawnPests(GameState& state, TimeMs now, Random& random) {
  ensureMeta(state, now);
  if (saturatingSub(now, state.lastPestCheck) < kPestCheckIntervalMs) return {};
  state.lastPestCheck = now;
  const WeatherDef& weather = weatherInfo(state, now);
  // The stored tier as is: a tier outside the table takes nothing off.
  const double hiveMult = hivePestMultForTier(storedUpgradeTier(state, "hive"));

  std::vector<GameLogLine> lines;
  for (int64_t i = 0; i < std::ssize(state.slots); ++i) {
    // A plant missing from the table counts as ready, so it never catches pests.
    if (state.slots[static_cast<size_t>(i)].type != SlotType::plant) continue;
    if (state.slots[static_cast<size_t>(i)].pest || slotProgress(state, i, now) >= 1.0) continue;
    PlotSlot& slot = state.slots[static_cast<size_t>(i)];
    double chance = getSoil(slot).pestFactor * weather.pestChance;
    if (hasHiveNeighbor(state, i)) chance *= hiveMult;
    if (random.nextDouble() >= chance) continue;
    slot.pest = true;
    const PlantDef* plant = findPlant(slot.plantId.value_or(""));
    lines.push_back(
        {msg("pests_spawned", {{"emoji", plant ? plant->emoji : std::string("?")}, {"n", i + 1}}),
         LogKind::warning});
  }
  return lines;
}

std::vector<GameLogLine> tickWorldSystems(GameState& state, TimeMs now, Random& random) {
  std::vector<GameLogLine> lines;
  // A clock that went back since the last tick would leave every timer waiting that long.
  followClockSetBack(state, now);

  WeatherRotateResult rotation = maybeRotateWeather(state, now, random);
  if (rotation.changedTo) {
    const WeatherDef& weather = *rotation.changedTo;
    lines.push_back({msg("weather_changed", {{"emoji", weather.emoji},
                                             {"name", weatherName(weather.id)},
                                             {"blurb", weatherBlurb(weather.id)}}),
                     LogKind::system});
  }
  append(lines, std::move(rotation.lines));

  append(lines, tickShoo(state, now));
  append(lines, maybeSpawnPests(state, now, random));
  append(lines, tickSoilRegen(state, now));
  append(lines, tickKitchen(state, now, random));

  // Only a quest rolled after the pause is announced; a replaced one is not.
  const bool hadQuest = state.quest.has_value();
  ensureQuest(state, now, random);
  if (!hadQuest && state.quest) {
    lines.push_back({msg("quest_new", {{"label", state.quest->label},
                                       {"reward", state.quest->reward},
                                       {"xp", state.quest->xpReward}}),
                     LogKind::system});
  }
  return lines;
}

}  // namespace hedgeloom
