// SPDX-License-Identifier: GPL-3.0-or-later
// Planting and plot care commands: plant, water, fert, spray, shoo, harvest.
#include <utility>

#include "core/commands/router.h"
#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/garden/care.h"
#include "core/garden/grow.h"
#include "core/garden/harvest.h"
#include "core/garden/inventory.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "core/util/text.h"

namespace hedgeloom {
namespace {

bool isPlant(const PlotSlot& plot) {
  return plot.type == SlotType::plant;
}

}  // namespace

// Turns the optional plot argument into slot indexes. No value means the reason has already been
// logged, so callers just return; a returned list holds at least one index.
std::optional<std::vector<int64_t>> CommandRouter::_plotTargets(const Args& args,
                                                                const PlotFilter& wanted,
                                                                std::string_view noneKey) {
  const GameMessages& msg = ctx_.messages();
  if (!args.empty()) {
    SlotArg slot = _parseSlot(args[0]);
    if (slot.error) {
      _log(std::move(*slot.error), LogKind::error);
      return std::nullopt;
    }
    // A plot named by the player skips the `wanted` filter. The action behind the command
    // therefore has to judge that plot itself and give the refusal.
    return std::vector<int64_t>{slot.index};
  }
  std::vector<int64_t> out;
  for (int64_t i = 0; i < std::ssize(ctx_.state.slots); ++i) {
    // Indexes are gathered in ascending order, so batches work through the field from the first
    // plot on.
    if (wanted(ctx_.state.slots[static_cast<size_t>(i)], i)) out.push_back(i);
  }
  if (out.empty()) {
    _log(msg(noneKey), LogKind::warning);
    return std::nullopt;
  }
  return out;
}

void CommandRouter::_cmdPlant(const Args& args) {
  const GameMessages& msg = ctx_.messages();
  const std::string word = args.empty() ? std::string() : toLower(args[0]);
  // The word is matched by its route's handler, so whatever word leads to _cmdHive also works
  // after "plant". That word is dropped before the call: the arguments {hive word, "3"} arrive
  // there as {"3"}, with the plot in first place.
  if (const Route* route = routeFor(word); route && route->handler == &CommandRouter::_cmdHive) {
    _cmdHive(Args(args.begin() + 1, args.end()));
    return;
  }
  // The lookup uses the lower-cased word, while the message repeats the argument as it was typed.
  if (word.empty() || !findPlant(word)) {
    _log(msg("plant_unknown", {{"plantId", args.empty() ? std::string() : args[0]}}),
         LogKind::error);
    return;
  }
  GameState& state = ctx_.state;
  // The seed stays selected for clicks in the garden, even when none is in stock.
  ctx_.selectedSeed = word;
  // Stock is checked before any plot is looked at, so a player without the seed hears about that
  // even when the plot argument is wrong too.
  if (stockCount(state, word) == 0) {
    _log(msg("plant_no_stock_kept", {{"plantId", word}}), LogKind::error);
    return;
  }
  int64_t index = -1;
  if (args.size() < 2) {
    // Without a plot argument the seed goes to the plot findEmptySlot picks; a negative index
    // means there is none.
    index = findEmptySlot(state);
    if (index < 0) {
      _log(msg("no_empty_plots"), LogKind::error);
      return;
    }
  } else {
    SlotArg slot = _parseSlot(args[1]);
    if (slot.error) {
      _log(std::move(*slot.error), LogKind::error);
      return;
    }
    index = slot.index;
  }
  // A plot named by the player has only been parsed so far. Whether it can take the seed is
  // decided here, and a refusal comes back as result.error.
  ActionResult result = plantSeed(state, word, index, ctx_.now(), msg);
  if (!result.ok) {
    _log(result.error.value_or(""), LogKind::error);
    return;
  }
  _log(result.message.value_or(""), LogKind::success);
}

void CommandRouter::_cmdWater(const Args& args) {
  const GameMessages& msg = ctx_.messages();
  // The time is read once, so the filter and waterSlots judge ripeness at the same moment. With
  // two readings a plot could ripen in between and be handled differently by each.
  const TimeMs now = ctx_.now();
  // Fully watered plots stay in: they answer that they are full.
  const auto targets = _plotTargets(
      args,
      [&](const PlotSlot& plot, int64_t i) {
        return isPlant(plot) && !plot.pest && !isReady(ctx_.state, i, now);
      },
      "nothing_to_water");
  if (!targets) return;
  BatchLogs batch = waterSlots(ctx_.state, *targets, now, msg);
  for (GameLogLine& line : batch.lines) _log(std::move(line.text), line.kind);
  // The lines above are logged even when nothing was watered, but the quest event needs a positive
  // count. One event carries the total of the batch instead of one event per plot.
  if (batch.watered <= 0) return;
  _questEvent(QuestEvent{"water", std::nullopt, std::nullopt, batch.watered});
}

void CommandRouter::_cmdFert(const Args& args) {
  const GameMessages& msg = ctx_.messages();
  // Fertilizing has no "all plots" form: unlike watering or spraying, a bare command shows the
  // usage and changes nothing.
  if (args.empty()) {
    _log(msg("fert_usage"), LogKind::error);
    return;
  }
  SlotArg slot = _parseSlot(args[0]);
  if (slot.error) {
    _log(std::move(*slot.error), LogKind::error);
    return;
  }
  ActionResult result = fertilizeSlot(ctx_.state, slot.index, ctx_.now(), msg);
  if (!result.ok) {
    _log(result.error.value_or(""), LogKind::error);
    return;
  }
  _log(result.message.value_or(""), LogKind::success);
}

void CommandRouter::_cmdSpray(const Args& args) {
  const GameMessages& msg = ctx_.messages();
  const auto targets = _plotTargets(
      args, [](const PlotSlot& plot, int64_t) { return isPlant(plot) && plot.pest; }, "no_pests");
  if (!targets) return;
  int64_t sprayed = 0;
  // Each plot is sprayed on its own, and a refusal is logged without stopping the rest. Plots
  // sprayed before the refusal stay sprayed.
  for (int64_t index : *targets) {
    ActionResult result = spraySlot(ctx_.state, index, ctx_.now(), msg);
    if (!result.ok) {
      _log(result.error.value_or(""), LogKind::error);
      continue;
    }
    _log(result.message.value_or(""), LogKind::success);
    // Counted only after a successful spray; the saturating addition holds the statistic at its
    // limit instead of overflowing.
    ctx_.state.stats.pestsCleared = saturatingAdd(ctx_.state.stats.pestsCleared, 1);
    ++sprayed;
  }
}

void CommandRouter::_cmdShoo(const Args& args) {
  const GameMessages& msg = ctx_.messages();
  // Plots whose shoo is running (or due) are left to it.
  const auto targets = _plotTargets(
      args,
      [](const PlotSlot& plot, int64_t) { return isPlant(plot) && plot.pest && !plot.shooUntil; },
      "no_pests");
  if (!targets) return;
  int64_t started = 0;
  // The filter has already dropped plots with a shoo under way, but only for the bare command. A
  // plot named by number reaches shooSlot whatever its state, and a refusal there does not end the
  // loop.
  for (int64_t index : *targets) {
    ActionResult result = shooSlot(ctx_.state, index, ctx_.now(), msg);
    if (!result.ok) {
      _log(result.error.value_or(""), LogKind::error);
      continue;
    }
    _log(result.message.value_or(""), LogKind::success);
    ++started;
  }
}

void CommandRouter::_cmdHarvest(const Args& args) {
  const GameMessages& msg = ctx_.messages();
  // One reading of the clock serves both the ripeness filter and harvestSlots, so a plot picked as
  // ripe is harvested at that same time.
  const TimeMs now = ctx_.now();
  // Infested ripe plots stay in: they answer that they must be cleared first.
  const auto targets = _plotTargets(
      args, [&](const PlotSlot&, int64_t i) { return isReady(ctx_.state, i, now); },
      "nothing_ready");
  if (!targets) return;
  BatchLogs batch = harvestSlots(ctx_.state, *targets, now, *random_, msg);
  for (GameLogLine& line : batch.lines) _log(std::move(line.text), line.kind);
  // A batch of refusals alone, such as infested plots, still logs its lines but yields no units
  // and so sends no quest event.
  if (batch.harvestedUnits <= 0) return;
  _questEvent(QuestEvent{"harvest", std::move(batch.harvestedIds), std::nullopt, std::nullopt});
}

// With `toggles`, choosing the seed already selected clears the selection; without it, the same
// choice repeats the hint and keeps the seed. The id is compared exactly as given.
void CommandRouter::chooseSeed(const std::string& id, bool toggles) {
  const GameMessages& msg = ctx_.messages();
  if (toggles && ctx_.selectedSeed == id) {
    _log(msg("ui_seed_cleared"), LogKind::dim);
    ctx_.selectedSeed.reset();
    return;
  }
  if (isHiveSeed(id)) {
    _log(msg("ui_ready_to_place_hive", {{"emoji", itemEmoji(id)}, {"name", itemName(msg, id)}}),
         LogKind::dim);
  } else {
    const PlantDef* plant = findPlant(id);
    // An id without a plant definition is not refused: it shows "?" and is still selected below.
    const std::string emoji = plant ? plant->emoji : "?";
    // An empty stock changes only the hint. The seed is selected either way, matching _cmdPlant,
    // which also keeps a seed that has run out.
    _log(stockCount(ctx_.state, id) < 1
             ? msg("ui_seed_empty", {{"emoji", emoji}, {"id", id}})
             : msg("ui_ready_to_plant", {{"emoji", emoji}, {"name", plantName(msg, id)}}),
         LogKind::dim);
  }
  ctx_.selectedSeed = id;
}

}  // namespace hedgeloom
