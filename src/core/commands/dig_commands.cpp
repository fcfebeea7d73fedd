// SPDX-License-Identifier: GPL-3.0-or-later
// Dig, hive and soil commands.
#include <algorithm>
#include <map>
#include <utility>

#include "core/commands/router.h"
#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/soils.h"
#include "core/garden/field.h"
#include "core/garden/inventory.h"
#include "core/garden/obstacles.h"
#include "core/garden/soil.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/display_width.h"
#include "core/util/text.h"

namespace hedgeloom {
namespace {

// The narrowest name column of the field summary, in terminal cells.
constexpr int kSoilNameColumn = 10;

}  // namespace

// Checks the request and then only asks; the clearing itself happens in _runDig once the question
// is confirmed.
void CommandRouter::_cmdDig(const Args& args) {
  if (args.empty()) {
    _log(msg("dig_usage"), LogKind::error);
    return;
  }
  SlotArg slot = _parseSlot(args[0]);
  if (slot.error) {
    _log(std::move(*slot.error), LogKind::error);
    return;
  }
  const int64_t index = slot.index;
  // Slots are indexed from 0 but shown from 1: index 3 is plot 4 in the messages.
  const int64_t n = index + 1;
  const PlotSlot& plot = ctx_.state.slots[static_cast<size_t>(index)];
  if (plot.type != SlotType::obstacle) {
    _log(msg("slot_no_obstacle", {{"n", n}}), LogKind::error);
    return;
  }
  // The second word is compared as typed, so "dig 4 BLAST" counts as a plain dig.
  const bool blast = args.size() > 1 && (args[1] == "blast" || args[1] == "dynamite");
  const bool hive = isHiveObstacle(plot);
  if (hive && !blast) {
    _log(msg("hive_dig_need_blast", {{"n", n}}), LogKind::error);
    return;
  }
  // Only the hive is checked for charges up front; for other obstacles clearing finds out.
  if (hive && itemCount(ctx_.state, "dynamite") == 0) {
    _log(msg("no_blast_charges"), LogKind::error);
    return;
  }
  // The same dig asked twice is its own confirmation.
  if (pending_ && pending_->slot == index && pending_->blast == blast) {
    _doConfirm();
    return;
  }
  // Another question may still be open here, for a different plot or method; it is dropped before
  // the new one is asked.
  _cancelPending(true);

  const ObstacleDef* def = getObstacle(plot);
  // An obstacle without a definition is still asked about, with an empty emoji, the name looked up
  // for an empty id and a cost of 0.
  const std::string emoji = def ? def->emoji : std::string();
  const std::string name = obstacleName(def ? def->id : std::string());
  std::string question;
  if (blast) {
    question = msg(hive ? "dig_confirm_blast_hive" : "dig_confirm_blast",
                   {{"emoji", emoji}, {"name", name}, {"n", n}});
  } else {
    question = msg("dig_confirm_clear",
                   {{"emoji", emoji}, {"name", name}, {"n", n}, {"cost", def ? def->cost : 0}});
  }
  // The lambda copies the index and the method instead of holding `plot`, since it runs later,
  // when the field may have changed. The same two values are handed over separately so that a
  // repeated command can be recognised.
  _askConfirm(
      std::move(question), [this, index, blast] { _runDig(index, blast); }, index, blast);
}

void CommandRouter::_runDig(int64_t index, bool blast) {
  // The state and the clock are read at confirmation, not when the question was asked, so
  // clearObstacle decides on the field as it is now and can still refuse.
  ClearResult result = clearObstacle(ctx_.state, index, ctx_.now(), blast, *random_);
  if (!result.ok) {
    _log(result.error.value_or(""), LogKind::error);
    return;
  }
  _log(result.message.value_or(""), LogKind::success);
  // Success alone does not count for the quest; details.dug must be set as well.
  if (result.details.dug) {
    _questEvent(QuestEvent{"dig", std::nullopt, std::nullopt, 1});
  }
}

void CommandRouter::_cmdHive(const Args& args) {
  // Stock is checked before anything is selected, so a player without a hive keeps the current
  // seed and view. After this check the hive stays selected even if the plot argument turns out
  // wrong. The command is also reached through _cmdPlant.
  if (itemCount(ctx_.state, kHiveSeedId) == 0) {
    _log(msg("hive_none"), LogKind::error);
    return;
  }
  // A click on an empty plot in the garden now places a hive.
  ctx_.selectedSeed = kHiveSeedId;
  ctx_.view = "garden";
  if (args.empty()) {
    _log(msg("hive_usage"), LogKind::dim);
    _log(msg("ui_ready_to_place_hive",
             {{"emoji", itemEmoji(kHiveSeedId)}, {"name", itemName(kHiveSeedId)}}),
         LogKind::dim);
    return;
  }
  SlotArg slot = _parseSlot(args[0]);
  if (slot.error) {
    _log(std::move(*slot.error), LogKind::error);
    return;
  }
  ActionResult result = placeHive(ctx_.state, slot.index);
  if (!result.ok) {
    _log(result.error.value_or(""), LogKind::error);
    return;
  }
  _log(result.message.value_or(""), LogKind::success);
}

void CommandRouter::_cmdSoil(const Args& args) {
  const GameState& state = ctx_.state;
  if (args.empty()) {
    // Sorted by id, so the rows come in the same order in every language.
    std::map<std::string, int64_t> soils;
    std::map<std::string, int64_t> moods;
    for (const PlotSlot& plot : state.slots) {
      // A missing key starts at 0, so only soils and moods present in the field get a row. Each
      // plot adds one to both maps, so each set of counts sums to the number of plots.
      ++soils[getSoil(plot).id];
      ++moods[getMood(plot).id];
    }
    // Names are padded to the widest one shown (at least 10 cells), so the counts line up in
    // every language ("Ziemia ogrodowa" takes 15).
    int column = kSoilNameColumn;
    // Both maps are measured before any row is printed, which gives soils and moods one shared
    // column.
    for (const auto& [id, count] : soils) column = std::max(column, displayWidth(soilName(id)));
    for (const auto& [id, count] : moods) column = std::max(column, displayWidth(moodName(id)));
    const auto padded = [column](const std::string& name) {
      // Padding is counted in terminal cells, not bytes, because accented letters take more than
      // one byte. In a column of 10, a name 4 cells wide gets 6 blanks. The lower bound of 0 keeps
      // a negative number out of the conversion to size_t.
      return name + std::string(static_cast<size_t>(std::max(0, column - displayWidth(name))), ' ');
    };
    _log(msg("header_field_soils"), LogKind::system);
    for (const auto& [id, count] : soils) {
      const SoilDef* soil = findSoil(id);
      _log(msg("soil_count_row", {{"emoji", soil ? soil->emoji : std::string()},
                                  {"name", padded(soilName(id))},
                                  {"count", count}}),
           LogKind::dim);
    }
    _log(msg("soil_moods_label"), LogKind::dim);
    for (const auto& [id, count] : moods) {
      const SoilMoodDef* mood = findMood(id);
      _log(msg("soil_mood_row", {{"emoji", mood ? mood->emoji : std::string()},
                                 {"name", padded(moodName(id))},
                                 {"count", count}}),
           LogKind::dim);
    }
    _log(msg("soil_tip"), LogKind::dim);
    return;
  }

  SlotArg slot = _parseSlot(args[0]);
  if (slot.error) {
    _log(std::move(*slot.error), LogKind::error);
    return;
  }
  const PlotSlot& plot = state.slots[static_cast<size_t>(slot.index)];
  _log(msg("header_slot_soil", {{"n", slot.index + 1}}), LogKind::system);
  _log("  " + describeSoil(plot), LogKind::success);
  _log(msg("soil_blurb_line", {{"blurb", soilBlurb(getSoil(plot).id)}}), LogKind::dim);
  _log(msg("soil_mood_line", {{"blurb", moodBlurb(getMood(plot).id)}}), LogKind::dim);
  // The closing line depends on what occupies the plot; the soil and mood lines above are shown
  // for every type.
  switch (plot.type) {
    case SlotType::empty:
      _log(msg("soil_status_fallow"), LogKind::dim);
      break;
    case SlotType::obstacle:
      _log(msg("soil_status_buried"), LogKind::dim);
      break;
    case SlotType::plant: {
      // The plant id is optional and may have no definition; in both cases the line shows "?"
      // instead of an emoji.
      const PlantDef* plant = plot.plantId ? findPlant(*plot.plantId) : nullptr;
      _log(msg("soil_status_growing", {{"emoji", plant ? plant->emoji : std::string("?")}}),
           LogKind::dim);
      break;
    }
  }
}

}  // namespace hedgeloom
