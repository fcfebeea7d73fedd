// SPDX-License-Identifier: GPL-3.0-or-later
// Care of the field: planting seeds, watering, fertilizing, spraying and shooing pests by hand.
#include "core/garden/care.h"

#include "core/content/plants.h"
#include "core/content/soils.h"
#include "core/garden/farmer.h"
#include "core/garden/grow.h"
#include "core/garden/inventory.h"
#include "core/garden/soil.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {
namespace {

bool onField(const GameState& state, int64_t index) {
  // The size is cast to signed so that a negative index is compared as a negative number; with 6
  // plots, 0 to 5 pass.
  return index >= 0 && index < static_cast<int64_t>(state.slots.size());
}

// The plant plot at `index`, or nullptr when the index is off the field or the plot holds no
// plant.
PlotSlot* plantPlot(GameState& state, int64_t index) {
  if (!onField(state, index)) return nullptr;
  PlotSlot& plot = state.slots[index];
  // Both conditions matter: callers pass the plot on to plantEmoji, which dereferences plantId
  // without checking it. The pointer refers into state.slots, so writes through it change the
  // state directly.
  return plot.type == SlotType::plant && plot.plantId ? &plot : nullptr;
}

// The plant's glyph; a plant id missing from the table shows as the id itself.
std::string plantEmoji(const PlotSlot& plot) {
  const std::string& id = *plot.plantId;
  const PlantDef* plant = findPlant(id);
  return plant ? plant->emoji : id;
}

bool shooDue(const PlotSlot& plot, TimeMs now) {
  // The end time itself already counts as due: with shooUntil at 6200000, a `now` of 6200000 ends
  // the shoo.
  return plot.pest && plot.shooUntil && now >= *plot.shooUntil;
}

// A shoo that has run its time: the pests are gone, and the next harvest yields one crop less.
void endShoo(PlotSlot& plot) {
  plot.pest = false;
  plot.shooUntil.reset();
  plot.shooYieldPenalty = true;
}

ActionResult slotEmpty(int64_t index) {
  return ActionResult::failure(msg("slot_empty", {{"n", index + 1}}));
}

}  // namespace

ActionResult plantSeed(GameState& state, const std::string& plantId, int64_t index, TimeMs now) {
  // The checks up to takeStock only read the state, so a refused planting leaves both stock and
  // plot as they were.
  const PlantDef* plant = findPlant(plantId);
  if (!plant) return ActionResult::failure(msg("plant_unknown", {{"plantId", plantId}}));
  if (stockCount(state, plantId) < 1) {
    // Planting from stock needs no level; the level only picks the hint for an empty stock.
    return ActionResult::failure(msg(
        plantUnlocked(state, plantId) ? "plant_no_stock" : "plant_locked", {{"plantId", plantId}}));
  }
  if (!onField(state, index)) return ActionResult::failure(msg("plant_bad_slot"));
  const int64_t n = index + 1;
  const PlotSlot& old = state.slots[index];
  if (old.type == SlotType::obstacle) return ActionResult::failure(msg("slot_blocked", {{"n", n}}));
  if (old.type == SlotType::plant) return ActionResult::failure(msg("slot_occupied", {{"n", n}}));
  // Stock is taken after the plot checks, so a blocked or occupied plot costs no seed, and before
  // the plot is written, so a failed take plants nothing.
  if (!takeStock(state, plantId, 1)) {
    return ActionResult::failure(msg("plant_no_stock_short", {{"plantId", plantId}}));
  }

  // This must be a copy: `old` refers to the slot that the next statement overwrites, and the mood
  // is compared again for the note.
  const std::string oldMood = old.moodId;
  // The whole slot is replaced; from the old plot only the soil and the worn mood carry over.
  state.slots[index] = PlotSlot::plant({.soilId = old.soilId,
                                        .moodId = degradeMoodId(oldMood),
                                        .moodAt = now,
                                        .plantId = plantId,
                                        .plantedAt = now,
                                        .shooUntil = std::nullopt});
  const PlotSlot& planted = state.slots[index];

  std::string note;
  // The notes are built after the slot is written, so the neighbour checks and the soil and mood
  // glyphs see the new planting.
  if (hasCompanion(state, index)) note += msg("note_companion");
  if (hasHiveNeighbor(state, index)) note += msg("note_hive");
  note += msg("note_soil",
              {{"soilEmoji", getSoil(planted).emoji}, {"moodEmoji", getMood(planted).emoji}});
  if (planted.moodId != oldMood) note += msg("note_mood", {{"moodName", moodName(planted.moodId)}});

  // The stock is read after the seed was taken, so planting from a stock of 3 reports 2 left.
  return ActionResult::success(msg("planted", {{"emoji", plant->emoji},
                                               {"name", plantName(plantId)},
                                               {"n", n},
                                               {"left", stockCount(state, plantId)},
                                               {"note", note}}));
}

int64_t findEmptySlot(const GameState& state) {
  for (size_t i = 0; i < state.slots.size(); ++i) {
    // Plots with an obstacle are skipped as well as planted ones. The result is a 0-based index,
    // while messages show index + 1.
    if (state.slots[i].type == SlotType::empty) return static_cast<int64_t>(i);
  }
  return -1;
}

BatchLogs waterSlots(GameState& state, const std::vector<int64_t>& indexes, TimeMs now) {
  BatchLogs result;
  // Each index is checked against the current state, so an index listed twice is watered twice, as
  // long as the plot stays under the limit.
  for (int64_t index : indexes) {
    const int64_t n = index + 1;
    PlotSlot* plot = plantPlot(state, index);
    if (!plot) {
      result.lines.push_back({msg("slot_empty", {{"n", n}}), LogKind::error});
      continue;
    }
    // A shoo whose time is up is ended first; otherwise pests that are already due to leave would
    // still block the watering until the next tickShoo.
    finishShooIfDue(*plot, now);
    if (plot->pest) {
      result.lines.push_back({msg("slot_has_pests", {{"n", n}}), LogKind::warning});
      continue;
    }
    if (isReady(state, index, now)) {
      result.lines.push_back({msg("slot_ready", {{"n", n}}), LogKind::warning});
      continue;
    }
    if (plot->waters >= kMaxWaterings) {
      result.lines.push_back({msg("slot_max_water", {{"n", n}}), LogKind::warning});
      continue;
    }
    // The charge is taken last, so a plot refused above uses none. When none is left, the loop
    // stops with one error line, the remaining plots get no line, and earlier waterings stand.
    if (!takeItem(state, "watercan")) {
      result.lines.push_back({msg("no_watercan"), LogKind::error});
      break;
    }
    plot->waters = saturatingAdd(plot->waters, 1);
    state.stats.watered = saturatingAdd(state.stats.watered, 1);
    result.lines.push_back({msg("watered", {{"emoji", plantEmoji(*plot)},
                                            {"n", n},
                                            {"water", plot->waters},
                                            {"max", kMaxWaterings}}),
                            LogKind::success});
    result.watered += 1;
  }
  return result;
}

ActionResult fertilizeSlot(GameState& state, int64_t index, TimeMs now) {
  const int64_t n = index + 1;
  PlotSlot* plot = plantPlot(state, index);
  if (!plot) return slotEmpty(index);
  if (plot->fert) return ActionResult::failure(msg("slot_already_fert", {{"n", n}}));
  if (isReady(state, index, now)) return ActionResult::failure(msg("already_ready"));
  // Taken only after the plot has passed its checks, so an already fertilized or ripe plot uses up
  // no fertilizer.
  if (!takeItem(state, "fertilizer")) return ActionResult::failure(msg("no_fertilizer"));

  const std::string oldMood = plot->moodId;
  plot->fert = true;
  plot->moodId = improveMoodId(oldMood);
  // The mood time restarts even when improveMoodId returns the same mood; only the note below
  // depends on a real change.
  plot->moodAt = now;
  std::string moodNote;
  if (plot->moodId != oldMood) {
    moodNote =
        msg("fert_mood_note", {{"emoji", getMood(*plot).emoji}, {"name", moodName(plot->moodId)}});
  }
  return ActionResult::success(
      msg("fertilized", {{"emoji", plantEmoji(*plot)}, {"n", n}, {"moodNote", moodNote}}));
}

ActionResult spraySlot(GameState& state, int64_t index, TimeMs now) {
  const int64_t n = index + 1;
  PlotSlot* plot = plantPlot(state, index);
  if (!plot) return slotEmpty(index);
  // If the shoo is already due, it ends here and the call fails with no pests left: no pesticide
  // is spent, and the harvest penalty stays.
  finishShooIfDue(*plot, now);
  if (!plot->pest) return ActionResult::failure(msg("slot_no_pests", {{"n", n}}));
  if (!takeItem(state, "pesticide")) return ActionResult::failure(msg("no_pesticide"));
  plot->pest = false;
  plot->shooUntil.reset();
  // This also drops a penalty left by an earlier, finished shoo when new pests are sprayed before
  // the harvest.
  plot->shooYieldPenalty = false;
  return ActionResult::success(msg("sprayed", {{"emoji", plantEmoji(*plot)}, {"n", n}}));
}

ActionResult shooSlot(GameState& state, int64_t index, TimeMs now) {
  const int64_t n = index + 1;
  PlotSlot* plot = plantPlot(state, index);
  if (!plot) return slotEmpty(index);
  finishShooIfDue(*plot, now);
  if (!plot->pest) return ActionResult::failure(msg("slot_no_pests", {{"n", n}}));
  // A due shoo was ended above, so one found here is still running; starting again would push its
  // end time back.
  if (plot->shooUntil && now < *plot->shooUntil) {
    return ActionResult::failure(
        msg("shoo_already", {{"n", n}, {"left", formatDur(saturatingSub(*plot->shooUntil, now))}}));
  }
  // The pests stay on the plot until this time, and waterSlots keeps refusing it. Started at
  // 5000000, the shoo is due at 6200000.
  plot->shooUntil = now + kShooDurationMs;
  return ActionResult::success(
      msg("shooed", {{"emoji", plantEmoji(*plot)}, {"n", n}, {"dur", formatDur(kShooDurationMs)}}));
}

// Watering, spraying and shooing call this before looking at `pest`, so they don't depend on when
// the tick last ran. Ending a shoo clears its time, so a repeated call returns false.
bool finishShooIfDue(PlotSlot& plot, TimeMs now) {
  if (!shooDue(plot, now)) return false;
  endShoo(plot);
  return true;
}

std::vector<GameLogLine> tickShoo(GameState& state, TimeMs now) {
  std::vector<GameLogLine> lines;
  for (size_t i = 0; i < state.slots.size(); ++i) {
    PlotSlot& plot = state.slots[i];
    // The plantId check protects plantEmoji below. A shoo that finishShooIfDue has already ended
    // is no longer due and is passed over here.
    if (plot.type != SlotType::plant || !plot.plantId || !shooDue(plot, now)) continue;
    endShoo(plot);
    state.stats.pestsCleared = saturatingAdd(state.stats.pestsCleared, 1);
    lines.push_back(
        {msg("shoo_done", {{"emoji", plantEmoji(plot)}, {"n", static_cast<int64_t>(i) + 1}}),
         LogKind::success});
  }
  return lines;
}

}  // namespace hedgeloom
