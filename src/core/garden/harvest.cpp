// SPDX-License-Identifier: GPL-3.0-or-later
// Harvesting ready plots into stock: the yield, the bumper roll, the shoo penalty and the xp.
#include "core/garden/harvest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/content/plants.h"
#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/garden/care.h"
#include "core/garden/farmer.h"
#include "core/garden/field.h"
#include "core/garden/grow.h"
#include "core/garden/inventory.h"
#include "core/garden/soil.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {
namespace {

// Fertilizer and a full watering each raise the crop count by a share, rounded up.
constexpr double kFertYieldFactor = 1.4;
constexpr double kFullWaterYieldFactor = 1.08;

// A plant id missing from the table (a damaged save) still harvests, so the plot is freed: one
// unit before modifiers, 1 xp, a replant price of 0, shown by its id.
struct CropFacts {
  std::string emoji;
  int64_t baseYield = 1;
  int64_t sellPrice = 0;
  int64_t harvestXp = 1;
};

CropFacts cropFacts(const std::string& plantId) {
  const PlantDef* plant = findPlant(plantId);
  if (!plant) return CropFacts{.emoji = plantId};
  return CropFacts{.emoji = plant->emoji,
                   .baseYield = plant->baseYield,
                   .sellPrice = plant->sellPrice,
                   .harvestXp = plant->harvestXp};
}

// Crops before soil, bonus and bumper: fertilizer first, then the full watering, each rounded up.
int64_t careYield(int64_t baseYield, bool fert, int64_t waters) {
  double y = static_cast<double>(baseYield);
  if (fert) y = std::ceil(y * kFertYieldFactor);
  if (waters >= kMaxWaterings) y = std::ceil(y * kFullWaterYieldFactor);
  return static_cast<int64_t>(y);
}

}  // namespace

BatchLogs harvestSlots(GameState& state, const std::vector<int64_t>& indexes, TimeMs now,
                       Random& random) {
  BatchLogs result;
  const auto plotCount = static_cast<int64_t>(state.slots.size());
  for (int64_t index : indexes) {
    const int64_t n = index + 1;
    bool onField = index >= 0 && index < plotCount;
    if (!onField || state.slots[index].type != SlotType::plant || !state.slots[index].plantId ||
        !isReady(state, index, now)) {
      result.lines.push_back({msg("slot_not_ready", {{"n", n}}), LogKind::warning});
      continue;
    }
    PlotSlot& plot = state.slots[index];
    finishShooIfDue(plot, now);
    if (plot.pest) {
      result.lines.push_back({msg("slot_infested", {{"n", n}}), LogKind::warning});
      continue;
    }

    const std::string plantId = *plot.plantId;
    const CropFacts crop = cropFacts(plantId);
    const bool fertilized = plot.fert;
    const bool penalty = plot.shooYieldPenalty;

    int64_t y = careYield(crop.baseYield, fertilized, plot.waters);
    int64_t bonus = std::clamp<int64_t>(yieldBonus(state), 0, 2);
    auto g = static_cast<int64_t>(std::round(static_cast<double>(y + bonus) * soilYieldMult(plot)));
    g = std::max<int64_t>(g, 1);
    const bool crit =
        random.nextDouble() < harvestCritChanceForTier(upgradeTier(state, "harvestskill"));
    if (crit) g *= 2;
    if (penalty) g = std::max<int64_t>(g - 1, 1);

    const std::string soilText = describeSoil(plot);
    state.slots[index] = makeEmptyPlot(plot.soilId, plot.moodId, now);

    addStock(state, plantId, g);
    state.harvested = saturatingAdd(state.harvested, 1);
    HarvestXpResult xp = grantFarmXp(state, std::clamp<int64_t>(crop.harvestXp, 1, kCounterMax));
    result.harvestedIds.push_back(plantId);

    std::string line = msg("harvest", {{"emoji", crop.emoji}, {"count", g}});
    if (crit) line += msg("harvest_crit");
    if (fertilized) line += msg("harvest_fert");
    if (penalty) line += msg("harvest_shoo");
    line += msg("harvest_xp", {{"xp", xp.xp}});
    line += msg("harvest_soil", {{"soil", soilText}});
    line += msg("harvest_replant", {{"price", crop.sellPrice}});
    result.lines.push_back({std::move(line), crit ? LogKind::warning : LogKind::success});
    if (xp.leveledUp) {
      result.lines.push_back({msg("level_up", {{"level", xp.level}}), LogKind::warning});
    }
    result.harvestedUnits += g;
  }
  return result;
}

}  // namespace hedgeloom
