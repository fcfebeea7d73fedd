// SPDX-License-Identifier: GPL-3.0-or-later
// Status commands: inv, stats, quest, weather, forecast.
#include <algorithm>
#include <cmath>

#include "core/commands/router.h"
#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/recipes.h"
#include "core/content/soils.h"
#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/content/weather.h"
#include "core/garden/farmer.h"
#include "core/garden/field.h"
#include "core/garden/grow.h"
#include "core/garden/inventory.h"
#include "core/garden/quests.h"
#include "core/garden/soil.h"
#include "core/kitchen/cooking.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "core/util/text.h"
#include "core/world/weather_forecast.h"
#include "core/world/weather_info.h"

namespace hedgeloom {

namespace {

// What a plant row shows before its tags: "READY" or the time still to grow.
std::string plantStatus(const GameState& state, int64_t index, TimeMs now,
                        const GameMessages& msg) {
  // A ready plant returns here, so the arithmetic below only deals with plots that are still
  // growing.
  if (isReady(state, index, now)) return msg("stats_ready");
  const PlotSlot& slot = state.slots[static_cast<size_t>(index)];
  // A slot without a planting time counts as planted right now: the elapsed time is 0 and the full
  // effective grow time is shown.
  const TimeMs plantedAt = slot.plantedAt.value_or(now);
  const double left =
      effectiveGrowMs(state, index) - static_cast<double>(saturatingSub(now, plantedAt));
  // Rounds part-milliseconds up, so a plant with 0.4 ms to go is passed on as 1 and not as 0,
  // which would look finished while isReady still says no.
  return formatDur(msg, saturatingFromDouble(std::ceil(left)));
}

// Pests still bother a plot unless a shoo has run past its end (the tick finishes it later).
bool pestsActive(const PlotSlot& slot, TimeMs now) {
  // The end of a shoo is exclusive: with shooUntil at 5000, pests count as active at 4999 and no
  // longer at 5000, even though slot.pest is still set.
  return slot.pest && (!slot.shooUntil || now < *slot.shooUntil);
}

// Builds the emoji string that ends a plant's stats row, starting with a space. Pest, shoo,
// fertilizer, companion and hive tags depend on the plot; the soil and mood emoji are appended
// unconditionally, in that order.
std::string plantTags(const GameState& state, int64_t index, TimeMs now) {
  const PlotSlot& slot = state.slots[static_cast<size_t>(index)];
  std::string tags = " ";
  if (pestsActive(slot, now)) tags += "🐛";
  // While a shoo runs, pestsActive is still true, so the plot shows both the bug and the hand.
  // Both vanish together at shooUntil.
  if (slot.pest && slot.shooUntil && now < *slot.shooUntil) tags += "✋";
  if (slot.fert) tags += "🧴";
  if (hasCompanion(state, index)) tags += "🤝";
  if (hasHiveNeighbor(state, index)) tags += "🐝";
  tags += getSoil(slot).emoji;
  tags += getMood(slot).emoji;
  return tags;
}

// Turns one plot into a log line with its text and kind. `index` must lie within state.slots, and
// the plot must not be empty: whatever is not an obstacle is worded as a plant, so _cmdStats skips
// empty plots before calling.
GameLogLine plotStatsRow(const GameState& state, int64_t index, TimeMs now,
                         const GameMessages& msg) {
  const PlotSlot& slot = state.slots[static_cast<size_t>(index)];
  // Players count plots from 1, as parseSlotArg does, so index 0 is printed as plot 1.
  const int64_t n = index + 1;
  if (slot.type == SlotType::obstacle) {
    // The beehive is stored as an obstacle but has its own message without a cost, so it must be
    // picked out before the general obstacle row.
    if (isHiveObstacle(slot)) {
      const ObstacleDef& hive = *findObstacle("beehive");
      return {msg("hive_stats_row",
                  {{"n", n}, {"emoji", hive.emoji}, {"name", obstacleName(msg, hive.id)}}),
              std::string(LogKind::warning)};
    }
    // A missing or unknown obstacle id falls back to the stone row. The dereferences below
    // therefore rely on "stone" staying in the obstacle table.
    const ObstacleDef* def = findObstacle(slot.obstacleId.value_or(""));
    if (!def) def = findObstacle("stone");
    return {msg("stats_obstacle_row", {{"n", n},
                                       {"emoji", def->emoji},
                                       {"name", obstacleName(msg, def->id)},
                                       {"cost", def->cost}}),
            std::string(LogKind::warning)};
  }
  // A missing or unknown plant id does not stop the row: findPlant gives nullptr and the emoji
  // becomes "?".
  const std::string plantId = slot.plantId.value_or("");
  const PlantDef* plant = findPlant(plantId);
  const bool ready = isReady(state, index, now);
  // Readiness outranks pests: a ready plot with active pests is logged as a success, and only its
  // tags still show the bug.
  std::string_view kind = ready                    ? LogKind::success
                          : pestsActive(slot, now) ? LogKind::warning
                                                   : LogKind::dim;
  return {msg("stats_plant_row", {{"n", n},
                                  {"emoji", plant ? plant->emoji : std::string("?")},
                                  {"name", plantName(msg, plantId)},
                                  {"status", plantStatus(state, index, now, msg)},
                                  {"tags", plantTags(state, index, now)}}),
          std::string(kind)};
}

// Time left until `at`, never below zero.
std::string durUntil(TimeMs at, TimeMs now, const GameMessages& msg) {
  // An overdue moment shows as zero: with `at` 1000 and `now` 4000 the difference of -3000 is
  // raised to 0.
  return formatDur(msg, std::max<int64_t>(saturatingSub(at, now), 0));
}

}  // namespace

// Switches to the inventory view and logs the balance, then plants, tools, upgrades and dishes. A
// section without rows gets no heading.
void CommandRouter::_cmdInv(const Args&) {
  const GameMessages& msg = ctx_.messages();
  GameState& state = ctx_.state;
  ctx_.view = "inv";
  _log(msg("header_inventory"), LogKind::system);
  _log(msg("inv_balance", {{"credits", state.credits}, {"level", farmerLevel(state)}}),
       LogKind::success);

  // The same list decides whether the heading appears, supplies the rows and later helps decide
  // whether the bags are empty.
  const std::vector<std::string> plantsOwned = ownedStockIds(state);
  if (!plantsOwned.empty()) {
    _log(msg("inv_plants"), LogKind::dim);
    for (const std::string& id : plantsOwned) {
      // The unchecked dereference requires that ownedStockIds returns only ids found in the plant
      // table. The tool rows below do without that rule and show "?" for an unknown id.
      const PlantDef& plant = *findPlant(id);
      // This row prints the crop's id and not its localized name, padded to 11 UTF-16 units.
      _log(msg("inv_row_plant", {{"emoji", plant.emoji},
                                 {"id", padToUtf16Length(id, 11)},
                                 {"count", stockCount(state, id)},
                                 {"buy", plant.buyPrice},
                                 {"sell", plant.sellPrice}}),
           LogKind::dim);
    }
  }

  // Rows follow the sorted ids, not the bag's own iteration order or the shop order. A key present
  // in the bag gets a row whatever its count.
  std::vector<std::string> tools;
  for (const auto& [id, count] : state.inventory.items) tools.push_back(id);
  std::sort(tools.begin(), tools.end());
  if (!tools.empty()) {
    _log(msg("inv_tools"), LogKind::dim);
    for (const std::string& id : tools) {
      const ItemDef* item = findItem(id);
      _log(msg("inv_row_tool", {{"emoji", item ? item->emoji : std::string("?")},
                                {"name", padToUtf16Length(itemName(msg, id), 12)},
                                {"count", itemCount(state, id)}}),
           LogKind::dim);
    }
  }

  // The loop walks the whole upgrade table, so whether a heading is needed is known only at the
  // first owned tier; the flag makes it appear once, just before that row.
  bool headerShown = false;
  for (const std::string& id : upgradeIds()) {
    const int64_t tier = upgradeTier(state, id);
    if (tier <= 0) continue;
    if (!headerShown) _log(msg("inv_upgrades"), LogKind::dim);
    headerShown = true;
    _log(msg("inv_row_upgrade", {{"emoji", findUpgrade(id)->emoji},
                                 {"name", padToUtf16Length(upgradeName(msg, id), 12)},
                                 {"tier", tier},
                                 {"reli", upgradeStatusLabel(id, tier, msg)}}),
         LogKind::dim);
  }

  const std::vector<std::string> dishes = ownedPantryIds(state);
  if (!dishes.empty()) {
    _log(msg("inv_dishes"), LogKind::dim);
    for (const std::string& id : dishes) {
      // As with the plants, each id from ownedPantryIds must exist in the recipe table.
      const RecipeDef& recipe = *findRecipe(id);
      _log(msg("inv_row_dish", {{"emoji", recipe.emoji},
                                {"name", padToUtf16Length(recipeName(msg, id), 14)},
                                {"count", pantryCount(state, id)},
                                {"pay", recipePayPerDish(recipe)}}),
           LogKind::dim);
    }
  }

  // Owned upgrades alone still leave the bags empty.
  if (plantsOwned.empty() && tools.empty() && dishes.empty()) _log(msg("inv_empty"), LogKind::dim);
  // Logged even after the empty notice, since a seed can be chosen without owning anything.
  _log(msg("inv_selected", {{"id", ctx_.selectedSeed.value_or(msg("inv_none"))}}), LogKind::dim);
}

void CommandRouter::_cmdStats(const Args&) {
  const GameMessages& msg = ctx_.messages();
  GameState& state = ctx_.state;
  // One clock reading serves the weather, the quest and the plot rows, so the lines agree with
  // each other.
  const TimeMs now = ctx_.now();
  const WeatherDef& weather = weatherInfo(state, now);
  const std::optional<QuestState> quest = ensureQuest(state, now, *random_, msg);
  const XpProgress xp = xpProgress(state);

  // At the top level the into/need pair is replaced by a fixed text.
  const std::string xpText =
      xp.maxed ? msg("stats_xp_max") : msg("stats_xp", {{"into", xp.into}, {"need", xp.need}});
  _log(msg("stats_line", {{"emoji", weather.emoji},
                          {"name", weatherName(msg, weather.id)},
                          {"level", xp.level},
                          {"xp", xpText},
                          {"credits", state.credits},
                          {"rep", state.kitchenRep}}),
       LogKind::system);

  if (!quest) {
    _log(msg("stats_quest_wait", {{"dur", durUntil(state.questReadyAt, now, msg)}}), LogKind::dim);
  } else {
    _log(msg("stats_quest", {{"progress", quest->progress},
                             {"need", quest->need},
                             {"label", quest->label},
                             {"reward", quest->reward},
                             {"xp", quest->xpReward}}),
         LogKind::dim);
  }

  // Ready plants count as growing too, while obstacles and hives count as neither. Nine plots with
  // five plants, two empty plots and two stones print 5 and 2, so the numbers need not add up to
  // the field size.
  int64_t growing = 0;
  int64_t empty = 0;
  for (const PlotSlot& slot : state.slots) {
    if (slot.type == SlotType::plant) ++growing;
    if (slot.type == SlotType::empty) ++empty;
  }
  // "kinds" is the number of different crops in stock, not the number of units.
  _log(msg("stats_field", {{"growing", growing},
                           {"empty", empty},
                           {"harvested", state.harvested},
                           {"kinds", ownedStockIds(state).size()}}),
       LogKind::dim);
  _log(msg("stats_kitchen", {{"served", state.stats.served},
                             {"left", state.stats.leftHungry},
                             {"rep", state.kitchenRep},
                             {"cooked", state.stats.cooked},
                             {"burned", state.stats.burned}}),
       LogKind::dim);

  // Skipping empty plots keeps plotStatsRow's precondition and does not renumber the rest: if only
  // plots 1 and 3 are in use, the rows say 1 and 3.
  for (int64_t i = 0; i < static_cast<int64_t>(state.slots.size()); ++i) {
    if (state.slots[static_cast<size_t>(i)].type == SlotType::empty) continue;
    GameLogLine row = plotStatsRow(state, i, now, msg);
    _log(std::move(row.text), row.kind);
  }
}

void CommandRouter::_cmdQuest(const Args&) {
  const GameMessages& msg = ctx_.messages();
  GameState& state = ctx_.state;
  const TimeMs now = ctx_.now();
  const std::optional<QuestState> quest = ensureQuest(state, now, *random_, msg);
  // Without a quest there is only the wait until questReadyAt to report, worded as in stats but
  // with its own message.
  if (!quest) {
    _log(msg("quest_wait", {{"dur", durUntil(state.questReadyAt, now, msg)}}), LogKind::system);
  } else {
    _log(msg("quest_line", {{"label", quest->label}}), LogKind::system);
    _log(msg("quest_progress_line", {{"progress", quest->progress},
                                     {"need", quest->need},
                                     {"reward", quest->reward},
                                     {"xp", quest->xpReward}}),
         LogKind::dim);
  }
}

void CommandRouter::_cmdWeather(const Args&) {
  const GameMessages& msg = ctx_.messages();
  GameState& state = ctx_.state;
  const TimeMs now = ctx_.now();
  const WeatherDef& weather = weatherInfo(state, now);
  _log(msg("weather_line", {{"emoji", weather.emoji},
                            {"name", weatherName(msg, weather.id)},
                            {"blurb", weatherBlurb(msg, weather.id)}}),
       LogKind::system);
  // Only the weather's wait is capped (at 2^30 ms, about 298 h); quest waits show in full.
  _log(msg("weather_changes_in",
           {{"dur", formatDur(msg, std::clamp<int64_t>(saturatingSub(state.weather.nextAt, now), 0,
                                                       kCounterMax))}}),
       LogKind::dim);
}

// Owning the "weathercal" upgrade decides the outcome: with it the forecast is logged and the view
// stays as it is; without it one warning is logged and the upgrades sub-tab opens.
void CommandRouter::_cmdForecast(const Args&) {
  const GameMessages& msg = ctx_.messages();
  GameState& state = ctx_.state;
  const std::vector<std::string> lines = forecastStatusLines(state, ctx_.now(), *random_, msg);
  if (upgradeTier(state, "weathercal") > 0) {
    for (size_t i = 0; i < lines.size(); ++i) {
      // The first line is styled as the heading, the second as a success and the rest dim, so the
      // order of forecastStatusLines matters here.
      _log(lines[i], i == 0 ? LogKind::system : i == 1 ? LogKind::success : LogKind::dim);
    }
    return;
  }
  // Without the calendar the one line is the locked notice; show where to buy it.
  if (!lines.empty()) _log(lines.front(), LogKind::warning);
  // Both fields are needed: `view` picks the Tools tab and `toolsMode` the sub-tab within it.
  ctx_.toolsMode = "upgrades";
  ctx_.view = "tools";
}

}  // namespace hedgeloom
