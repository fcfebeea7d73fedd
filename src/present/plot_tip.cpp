// SPDX-License-Identifier: GPL-3.0-or-later
// The hover text of a plot tile: what the plot holds and what a click on it will do.
#include "present/plot_tip.h"

#include <cmath>
#include <vector>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/soils.h"
#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/garden/care.h"
#include "core/garden/field.h"
#include "core/garden/grow.h"
#include "core/garden/inventory.h"
#include "core/garden/obstacles.h"
#include "core/garden/soil.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"
#include "present/plot_face.h"

namespace hedgeloom {

namespace {

// The separator goes only between parts, so there is none at the end, and an empty list gives an
// empty text.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

std::string plantBlurb(const PlantDef& plant, const GameMessages& msg) {
  return msg("plant_blurb", {{"buy", plant.buyPrice}, {"sell", plant.sellPrice}});
}

// Appends to the heading already in `lines`: first the plot itself, then what the selected seed
// would do here. Each way out ends with the line that fits the selection.
void emptyPlotLines(const GameState& state, const PlotSlot& plot,
                    const std::optional<std::string>& selectedSeed, std::vector<std::string>& lines,
                    const GameMessages& msg) {
  lines.push_back(msg("plot_empty"));
  lines.push_back(describeSoil(plot, msg));
  lines.push_back(soilBlurb(msg, getSoil(plot).id));
  lines.push_back(msg("plot_mood", {{"blurb", moodBlurb(msg, getMood(plot).id)}}));

  // The hive seed is handled before the plant lookup because it is an item: its name, blurb and
  // quantity come from the item functions, while plant seeds are counted with stockCount.
  if (selectedSeed && isHiveSeed(*selectedSeed)) {
    lines.push_back(msg("plot_hive_selected", {{"emoji", itemEmoji(kHiveSeedId)},
                                               {"name", itemName(msg, kHiveSeedId)},
                                               {"qty", itemCount(state, kHiveSeedId)}}));
    lines.push_back(itemBlurb(msg, kHiveSeedId));
    lines.push_back(msg("plot_click_place_hive"));
    return;
  }
  // No selection and an id that is not a plant both end up null here and give the same "no seed"
  // line.
  const PlantDef* plant = selectedSeed ? findPlant(*selectedSeed) : nullptr;
  if (!plant) {
    lines.push_back(msg("plot_no_seed"));
    return;
  }
  lines.push_back(msg("plot_plant_selected", {{"emoji", plant->emoji},
                                              {"name", plantName(msg, plant->id)},
                                              {"qty", stockCount(state, plant->id)}}));
  lines.push_back(plantBlurb(*plant, msg));
  lines.push_back(msg("plot_click_plant"));
}

void obstacleLines(const GameState& state, const PlotSlot& plot, std::vector<std::string>& lines,
                   const GameMessages& msg) {
  const std::string id = plot.obstacleId.value_or("");
  const ObstacleDef* known = findObstacle(id);
  lines.push_back((known ? known->emoji : "⚠") + " " + obstacleName(msg, id));
  // Built once for both branches, which place it differently: after the aura for a hive, after the
  // dig cost for the rest.
  const std::string underneath = msg("plot_underneath", {{"soil", describeSoil(plot, msg)}});

  // Returns before the dig lines, because a hive is removed by blasting only and must not show a
  // digging price.
  if (isHiveObstacle(plot)) {
    // The tier belongs to the whole game state, not to this plot, so the tooltips of all hives
    // show the same percentages.
    const int64_t tier = upgradeTier(state, "hive");
    lines.push_back(msg("plot_hive_blast_only"));
    lines.push_back(msg("plot_hive_aura", {{"grow", hiveGrowReducePercentForTier(tier)},
                                           {"pest", hivePestReducePercentForTier(tier)}}));
    lines.push_back(underneath);
    lines.push_back(msg("plot_click_blast_hive"));
    return;
  }
  // An id missing from the table is dug at the stone's price, so that is the price shown.
  lines.push_back(msg("plot_dig_cost", {{"cost", getObstacle(plot)->cost}}));
  lines.push_back(underneath);
  // The blasting hint appears from one charge upwards; the digging line below is shown either way.
  if (const int64_t charges = itemCount(state, "dynamite"); charges >= 1) {
    lines.push_back(msg("plot_blast_hint", {{"n", charges}}));
  }
  lines.push_back(msg("plot_click_dig"));
}

void plantLines(const GameState& state, int64_t index, TimeMs now, std::vector<std::string>& lines,
                const GameMessages& msg) {
  const PlotSlot& plot = state.slots[static_cast<size_t>(index)];
  const PlantDef* plant = plot.plantId ? findPlant(*plot.plantId) : nullptr;
  // Without a known plant the tooltip stops after this one line, leaving out soil, pests, growth
  // and tags.
  if (!plant) {
    lines.push_back(msg("plot_unknown_plant"));
    return;
  }
  lines.push_back(plant->emoji + " " + plantName(msg, plant->id));
  lines.push_back(describeSoil(plot, msg));
  lines.push_back(plantBlurb(*plant, msg));

  // Pests with no shoo started: both remedies are offered, and the return keeps growth and tags
  // out of the text.
  if (plot.pest && !plot.shooUntil) {
    lines.push_back(msg("plot_pest"));
    lines.push_back(msg("plot_click_spray"));
    lines.push_back(msg("plot_click_shoo"));
    return;
  }
  // A running shoo shows its countdown and no click line. Once its time is up, neither pest branch
  // matches, even with plot.pest still set, and the text goes on to growth. Together the two
  // branches cover what pestsActive reports, so tooltip and tile agree.
  if (shooing(plot, now)) {
    lines.push_back(msg("plot_pest"));
    lines.push_back(
        msg("plot_shoo", {{"left", formatDur(msg, saturatingSub(*plot.shooUntil, now))}}));
    return;
  }

  const double progress = slotProgress(state, index, now);
  if (progress >= 1) {
    lines.push_back(msg("plot_ready"));
    lines.push_back(msg("plot_click_harvest"));
  } else {
    // Rounded down, so a growing crop is not shown as complete: a progress of 0.996 reads 99, not
    // 100.
    const auto pct = static_cast<int64_t>(std::floor(progress * 100));
    lines.push_back(
        msg("plot_growing",
            {{"pct", pct}, {"left", formatDur(msg, plotRemainingMs(state, index, now))}}));
    lines.push_back(msg("plot_click_water"));
  }

  // The water tag is always present, so the joined line is never empty. The tags follow both
  // branches above and so also describe a ripe crop, whose tile shows only the check mark.
  std::vector<std::string> tags{
      msg("plot_tag_water", {{"n", plot.waters}, {"max", kMaxWaterings}})};
  // These three tags put into words the small marks that plotFace adds to a growing crop's
  // caption, in the same order; keep the two in step.
  if (plot.fert) tags.push_back(msg("plot_tag_fert"));
  if (hasCompanion(state, index)) tags.push_back(msg("plot_tag_companion"));
  if (hasHiveNeighbor(state, index)) tags.push_back(msg("plot_tag_hive"));
  lines.push_back(joined(tags, " · "));
}

}  // namespace

std::string plotTip(const GameState& state, int64_t index, TimeMs now,
                    const std::optional<std::string>& selectedSeed, const GameMessages& msg) {
  const PlotSlot& plot = state.slots[static_cast<size_t>(index)];
  // Players count plots from 1, so index 0 reads as plot 1. Starting the list with this line keeps
  // the heading first, as the helpers only append.
  std::vector<std::string> lines{msg("plot_slot", {{"n", index + 1}})};
  // Only the plant case needs `index` and `now`, since its growth depends on time and on
  // neighbouring plots; the other two work from the plot itself.
  switch (plot.type) {
    case SlotType::empty:
      emptyPlotLines(state, plot, selectedSeed, lines, msg);
      break;
    case SlotType::obstacle:
      obstacleLines(state, plot, lines, msg);
      break;
    case SlotType::plant:
      plantLines(state, index, now, lines, msg);
      break;
  }
  return joined(lines, "\n");
}

}  // namespace hedgeloom
