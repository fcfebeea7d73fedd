// SPDX-License-Identifier: GPL-3.0-or-later
// The effects of owned upgrade tiers.
#include "core/content/upgrade_effects.h"

#include <algorithm>

#include "core/content/upgrades.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {

namespace {

// Chance that a dish succeeds without the cooking skill.
constexpr int64_t kBaseCookSuccessPercent = 50;

// Hive tiers are read as stored, so a stored tier without a row gives no effect.
const UpgradeTierDef* hiveTier(int64_t tier) {
  return findUpgradeTier("hive", tier);
}

}  // namespace

int64_t cookSuccessPercentForTier(int64_t tier) {
  if (tier <= 0) return kBaseCookSuccessPercent;
  const UpgradeTierDef* row = findUpgradeTier("cookskill", tier);
  // Unused tier fields hold 0, so a row without a success value gets the base 50 percent instead
  // of a chance of 0.
  if (!row || row->successPercent <= 0) return kBaseCookSuccessPercent;
  return std::min<int64_t>(row->successPercent, 100);
}

int64_t cookSuccessPercent(const GameState& state) {
  // upgradeTier caps the stored tier at the highest one, so an oversized stored value keeps the
  // top chance here; passed straight to cookSuccessPercentForTier it would find no row and give
  // 50.
  return cookSuccessPercentForTier(upgradeTier(state, "cookskill"));
}

int64_t hiveGrowReducePercentForTier(int64_t tier) {
  const UpgradeTierDef* row = hiveTier(tier);
  return row ? row->growReducePercent : 0;
}

int64_t hivePestReducePercentForTier(int64_t tier) {
  const UpgradeTierDef* row = hiveTier(tier);
  return row ? row->pestReducePercent : 0;
}

double hiveGrowMultForTier(int64_t tier) {
  // A reduction of 25 gives 0.75; a tier without a row reduces by 0 and leaves the factor at 1.0.
  return 1.0 - static_cast<double>(hiveGrowReducePercentForTier(tier)) / 100.0;
}

double hivePestMultForTier(int64_t tier) {
  return 1.0 - static_cast<double>(hivePestReducePercentForTier(tier)) / 100.0;
}

double harvestCritChanceForTier(int64_t tier) {
  // A negative tier counts as 0, so the chance starts at 0.01; tier 4 gives 5 / 100 = 0.05.
  return static_cast<double>(std::max<int64_t>(tier, 0) + 1) / 100.0;
}

int64_t yieldBonusForTier(int64_t tier) {
  if (tier <= 0) return 0;
  return tier == 1 ? 1 : 2;
}

int64_t yieldBonus(const GameState& state) {
  return yieldBonusForTier(upgradeTier(state, "yieldskill"));
}

int64_t toolBuyPrice(const GameState& state, int64_t basePrice) {
  if (!upgradeOwned(state, "loyalcard")) return basePrice;
  if (basePrice <= 0) return 0;
  // Multiplying before dividing leaves a single rounding down: 25 gives 225 / 10 = 22.
  int64_t price = basePrice * 9 / 10;
  // The card always saves at least one credit, but nothing becomes free.
  if (price >= basePrice) price = basePrice - 1;
  // A list price of 1 gives 9 / 10 = 0, which this raises back to 1.
  return std::max<int64_t>(price, 1);
}

// Tiers 2 and 3 have their own words; other values, above 3 included, end at the tier 1 words.
std::string weathercalReliability(int64_t tier) {
  if (tier == 2) return msg("weathercal_reli_2");
  if (tier == 3) return msg("weathercal_reli_3");
  return msg("weathercal_reli_1");
}

std::string upgradeStatusLabel(std::string_view id, int64_t tier) {
  if (id == "weathercal") return weathercalReliability(tier);
  if (id == "loyalcard") return msg("loyalcard_effect");
  if (id == "cookskill") return msg("cookskill_effect", {{"pct", cookSuccessPercentForTier(tier)}});
  if (id == "harvestskill") {
    // Same clamp and step as harvestCritChanceForTier, but in whole percent, so the two must
    // change together: tier 3 shows 4.
    return msg("harvestskill_effect", {{"pct", std::max<int64_t>(tier, 0) + 1}});
  }
  if (id == "yieldskill")
    return msgFor("yieldskill_effect", yieldBonusForTier(tier), {{"n", yieldBonusForTier(tier)}});
  if (id == "fieldrow") return msg("fieldrow_effect");
  if (id == "hive") {
    return msg("hive_effect", {{"grow", hiveGrowReducePercentForTier(tier)},
                               {"pest", hivePestReducePercentForTier(tier)}});
  }
  std::string label = "T";
  label += std::to_string(tier);
  return label;
}

}  // namespace hedgeloom
