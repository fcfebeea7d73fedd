// SPDX-License-Identifier: GPL-3.0-or-later
// Obstacles on the field: digging them out for credits, blasting them, and placing hives.
#include "core/garden/obstacles.h"

#include <string>

#include "core/content/items.h"
#include "core/content/soils.h"
#include "core/garden/field.h"
#include "core/garden/inventory.h"
#include "core/garden/soil.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {
namespace {

// A dug weed hides a tool now and then, a water charge or a fertilizer with even odds.
constexpr double kWeedLootChance = 0.35;
// Second draw, made after a loot roll under 0.35 has hit. A dug weed thus yields a water charge or
// a fertilizer with a chance of 0.175 apiece.
constexpr double kWeedLootWaterShare = 0.5;

// Guards the direct slots[index] accesses below, because callers pass a raw index that may be
// negative or past the end.
bool onField(const GameState& state, int64_t index) {
  return index >= 0 && index < static_cast<int64_t>(state.slots.size());
}

// Expects clearObstacle to have checked the index and the obstacle. Taking the charge is the first
// step, so a player without one gets a failure with the plot untouched and no random draw spent.
ClearResult blastObstacle(GameState& state, int64_t index, TimeMs now, const ObstacleDef& def,
                          Random& random) {
  if (!takeItem(state, "dynamite")) return ActionResult::failure(msg("no_blast_charges"));
  PlotSlot& plot = state.slots[index];
  // Read before the plot is replaced below, because an emptied plot no longer tells whether a hive
  // stood there. The flag then decides the soil, the dug counter, the message and the returned
  // Clearing.
  const bool hive = isHiveObstacle(plot);
  // A hive keeps the soil it stood on; any other obstacle turns up a new one.
  const std::string soilId = hive ? plot.soilId : rollSoilId(random, true);
  state.slots[index] = makeEmptyPlot(soilId, "tired", now);
  const SoilDef& soil = getSoil(state.slots[index]);
  if (!hive) state.dug = saturatingAdd(state.dug, 1);
  return ClearResult::success(
      msg(hive ? "hive_blasted" : "blasted", {{"emoji", def.emoji},
                                              {"name", obstacleName(def.id)},
                                              {"n", index + 1},
                                              {"soilEmoji", soil.emoji},
                                              {"soilName", soilName(soil.id)}}),
      Clearing{!hive});
}

// Unlike a blast, this keeps the soil id and leaves the mood fresh. The price check comes before
// any change or draw, and credits equal to the cost are enough, so the subtraction cannot take the
// balance below zero.
ClearResult digObstacle(GameState& state, int64_t index, TimeMs now, const ObstacleDef& def,
                        Random& random) {
  if (state.credits < def.cost) {
    return ActionResult::failure(
        msg("need_credits", {{"cost", def.cost}, {"credits", state.credits}}));
  }
  state.credits -= def.cost;
  state.slots[index] = makeEmptyPlot(state.slots[index].soilId, "fresh", now);
  state.dug = saturatingAdd(state.dug, 1);

  std::string loot;
  // The id test comes first, so other obstacles consume no random number. A weed uses one draw on
  // a miss and two on a hit; reordering the conditions would shift the results of later rolls.
  if (def.id == "weed" && random.nextDouble() < kWeedLootChance) {
    const bool water = random.nextDouble() < kWeedLootWaterShare;
    addItem(state, water ? "watercan" : "fertilizer");
    loot = msg(water ? "loot_watercan" : "loot_fertilizer");
  }
  const SoilDef& soil = getSoil(state.slots[index]);
  return ClearResult::success(msg("cleared", {{"emoji", def.emoji},
                                              {"name", obstacleName(def.id)},
                                              {"n", index + 1},
                                              {"cost", def.cost},
                                              {"soilEmoji", soil.emoji},
                                              {"soilName", soilName(soil.id)},
                                              {"loot", loot}}),
                              Clearing{true});
}

}  // namespace

// A null result means "not an obstacle plot". An obstacle plot with a missing id is treated like
// one with an unknown id, so both can still be cleared at the price of a stone.
const ObstacleDef* getObstacle(const PlotSlot& plot) {
  if (plot.type != SlotType::obstacle) return nullptr;
  const ObstacleDef* def = plot.obstacleId ? findObstacle(*plot.obstacleId) : nullptr;
  return def ? def : findObstacle("stone");
}

ClearResult clearObstacle(GameState& state, int64_t index, TimeMs now, bool blast, Random& random) {
  // The range check must run before the slot is read. Plots off the field and plots without an
  // obstacle both end in the same not_obstacle failure.
  const ObstacleDef* def = onField(state, index) ? getObstacle(state.slots[index]) : nullptr;
  if (!def) return ActionResult::failure(msg("not_obstacle", {{"n", index + 1}}));
  if (isHiveObstacle(state.slots[index]) && !blast) {
    return ActionResult::failure(msg("hive_dig_need_blast", {{"n", index + 1}}));
  }
  // The definition comes from the lookup and is not part of the plot, so both helpers can still
  // use its emoji, id and cost after they have overwritten the slot.
  return blast ? blastObstacle(state, index, now, *def, random)
               : digObstacle(state, index, now, *def, random);
}

// Checks run from owning a hive, to the index, to what the plot holds. Nothing changes until all
// of them pass, so a refused placement does not cost the player the hive.
ActionResult placeHive(GameState& state, int64_t index) {
  if (itemCount(state, "beehive") < 1) return ActionResult::failure(msg("hive_none"));
  if (!onField(state, index)) return ActionResult::failure(msg("plant_bad_slot"));
  const int64_t n = index + 1;
  const PlotSlot& old = state.slots[index];
  if (old.type == SlotType::obstacle) return ActionResult::failure(msg("slot_blocked", {{"n", n}}));
  if (old.type == SlotType::plant) return ActionResult::failure(msg("slot_occupied", {{"n", n}}));
  if (!takeItem(state, "beehive")) return ActionResult::failure(msg("hive_none"));

  // The new plot is built in full from the old soil, mood and mood time before the assignment
  // overwrites the slot that "old" refers to. Do not reset the slot first, or those values would
  // be lost.
  state.slots[index] =
      PlotSlot(SlotType::obstacle, old.soilId, old.moodId, old.moodAt, std::string("beehive"));
  const ItemDef* hive = findItem("beehive");
  // The count is read after the hive was taken, so "left" is what remains: with two hives owned,
  // the message says 1.
  return ActionResult::success(msg("hive_placed", {{"emoji", hive ? hive->emoji : "🐝"},
                                                   {"name", itemName("beehive")},
                                                   {"n", n},
                                                   {"left", itemCount(state, "beehive")}}));
}

}  // namespace hedgeloom
