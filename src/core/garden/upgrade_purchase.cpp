// SPDX-License-Identifier: GPL-3.0-or-later
// Buying upgrades one tier at a time, and the note that says what the new tier gives.
#include "core/garden/upgrade_purchase.h"

#include <algorithm>

#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/garden/farmer.h"
#include "core/garden/field.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/world/weather_forecast.h"

namespace hedgeloom {

// All checks come before the first write, which is what lets a failure leave the state untouched.
// After payment the tier is stored, then the effects that need immediate work are run, then the
// message is built.
UpgradeBuyResult purchaseUpgrade(GameState& state, std::string_view id, TimeMs now,
                                 Random& random) {
  const auto fail = [](std::string error) {
    return UpgradeBuyResult{false, std::move(error), std::nullopt};
  };
  const UpgradeDef* upgrade = findUpgrade(id);
  if (!upgrade) return fail(msg("item_unknown", {{"id", std::string(id)}}));

  const int64_t current = upgradeTier(state, id);
  const std::string name = upgradeName(id);
  // Also protects the index below: owning as many tiers as the table lists would point past its
  // end.
  if (current >= static_cast<int64_t>(upgrade->tiers.size())) {
    return fail(
        msg("upgrade_maxed", {{"emoji", upgrade->emoji}, {"name", name}, {"tier", current}}));
  }
  // The owned tier doubles as the zero-based index of the next one. With tier 2 owned, index 2 is
  // the third row.
  const UpgradeTierDef& next = upgrade->tiers[static_cast<size_t>(current)];
  const int64_t level = farmerLevel(state);
  if (level < next.level) {
    return fail(
        msg("item_locked",
            {{"emoji", upgrade->emoji}, {"name", name}, {"need", next.level}, {"level", level}}));
  }
  // Credits equal to the price are enough, and the subtraction below then leaves 0.
  if (state.credits < next.price) {
    return fail(msg("need_credits", {{"cost", next.price}, {"credits", state.credits}}));
  }

  state.credits -= next.price;
  // The number stored comes from the table row, while the lookup above uses the owned tier as an
  // index. Rows must therefore be numbered 1, 2, 3 in order for the two to agree.
  state.upgrades[std::string(id)] = next.tier;
  // Both follow-up calls run after the tier is stored, so they work on a state that already owns
  // the upgrade.
  if (id == "weathercal") ensureWeatherForecast(state, random);
  if (id == "fieldrow") expandExtraRow(state, now, random);

  // Chosen from the tier held before the purchase: the first tier is announced as bought, later
  // ones as upgraded.
  const std::string key = current == 0 ? "upgrade_bought" : "upgrade_upgraded";
  return UpgradeBuyResult{true, std::nullopt,
                          msg(key, {{"emoji", upgrade->emoji},
                                    {"name", name},
                                    {"tier", next.tier},
                                    {"price", next.price},
                                    {"note", upgradePurchaseNote(id, next.tier)}})};
}

// Expects the tier just bought, not the one before it, so the numbers in the note describe the new
// effect.
std::string upgradePurchaseNote(std::string_view id, int64_t tier) {
  if (id == "weathercal") {
    const UpgradeTierDef* row = findUpgradeTier(id, tier);
    // A tier missing from the table gives no note, because the forecast length has to come from
    // its row.
    if (!row) return {};
    return msgFor("upgrade_note_weathercal", row->forecastCycles,
                  {{"reli", weathercalReliability(tier)}, {"cycles", row->forecastCycles}});
  }
  if (id == "loyalcard") return msg("upgrade_note_loyalcard");
  if (id == "cookskill") {
    return msg("upgrade_note_cookskill", {{"pct", cookSuccessPercentForTier(tier)}});
  }
  if (id == "harvestskill") {
    // The percentage is the tier plus one, so tier 3 shows 4; a negative tier is treated as 0 and
    // shows 1.
    return msg("upgrade_note_harvestskill", {{"pct", std::max<int64_t>(tier, 0) + 1}});
  }
  if (id == "yieldskill") return msg("upgrade_note_yieldskill", {{"n", yieldBonusForTier(tier)}});
  if (id == "fieldrow") return msg("upgrade_note_fieldrow");
  if (id == "hive") {
    return msg("upgrade_note_hive", {{"grow", hiveGrowReducePercentForTier(tier)},
                                     {"pest", hivePestReducePercentForTier(tier)}});
  }
  return {};
}

}  // namespace hedgeloom
