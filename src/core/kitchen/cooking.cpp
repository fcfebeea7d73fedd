// SPDX-License-Identifier: GPL-3.0-or-later
// Cooking on burners: starting a dish, deciding how it turned out, claiming it into the pantry.
#include "core/kitchen/cooking.h"

#include <algorithm>

#include "core/content/plants.h"
#include "core/content/upgrade_effects.h"
#include "core/garden/farmer.h"
#include "core/garden/inventory.h"
#include "core/kitchen/kitchen_upkeep.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {

namespace {

// The fallback is the caller's choice: missingNeeds shows the plant id, while the compact lists
// show a question mark.
std::string plantEmojiOr(std::string_view plantId, std::string_view fallback) {
  const PlantDef* plant = findPlant(plantId);
  return plant ? plant->emoji : std::string(fallback);
}

// Whole seconds still to wait, rounded up.
int64_t secondsLeft(TimeMs readyAt, TimeMs now) {
  const TimeMs ms = std::max<TimeMs>(saturatingSub(readyAt, now), 0);
  // Adding 999 before the division rounds up: 1 ms gives 1 second, 1000 ms gives 1, and 1001 ms
  // gives 2. A time already past was raised to 0 above and stays 0.
  return (ms + 999) / 1000;
}

}  // namespace

// An unknown recipe counts as locked.
bool recipeUnlocked(const GameState& state, std::string_view recipeId) {
  const RecipeDef* recipe = findRecipe(recipeId);
  return recipe && farmerLevel(state) >= recipe->level;
}

// An empty result means the recipe can be cooked from stock. An unknown recipe therefore returns
// its error text as an entry, so that it cannot be mistaken for one with nothing missing.
std::vector<std::string> missingNeeds(const GameState& state, std::string_view recipeId) {
  const RecipeDef* recipe = findRecipe(recipeId);
  if (!recipe) return {msg("recipe_unknown", {{"recipeId", recipeId}})};
  std::vector<std::string> out;
  for (const auto& [plantId, need] : recipe->needs) {
    const int64_t have = stockCount(state, plantId);
    if (have < need) {
      out.push_back(
          msg("need_item",
              {{"emoji", plantEmojiOr(plantId, plantId)}, {"need", need}, {"have", have}}));
    }
  }
  return out;
}

// Checks the recipe, the level, the crops and a free burner before it takes anything from stock.
// The burner is filled last, once all crops have been taken.
StartCookResult startCook(GameState& state, std::string_view recipeId, TimeMs now) {
  const RecipeDef* recipe = findRecipe(recipeId);
  if (!recipe) return ActionResult::failure(msg("recipe_unknown", {{"recipeId", recipeId}}));
  if (!recipeUnlocked(state, recipeId)) {
    return ActionResult::failure(msg("recipe_locked", {{"emoji", recipe->emoji}}));
  }
  const std::vector<std::string> missing = missingNeeds(state, recipeId);
  if (!missing.empty()) {
    std::string list;
    for (const std::string& text : missing) {
      if (!list.empty()) list += ", ";
      list += text;
    }
    return ActionResult::failure(msg("missing_needs", {{"list", list}}));
  }

  // Called before the search so that the burners looked at are those of the repaired kitchen.
  KitchenState& kitchen = ensureKitchen(state, now);
  auto idle = std::find_if(kitchen.burners.begin(), kitchen.burners.end(),
                           [](const std::optional<BurnerJob>& b) { return !b.has_value(); });
  // Must stay ahead of the crop loop, or a full kitchen would use up crops without starting a
  // dish.
  if (idle == kitchen.burners.end()) return ActionResult::failure(msg("all_burners_busy"));
  const int64_t b = idle - kitchen.burners.begin();

  // The stock was checked above, so every take succeeds; should one fail anyway, the crops
  // already taken go back so that a failure leaves the state as it was.
  OrderedMap<int64_t> taken;
  for (const auto& [plantId, need] : recipe->needs) {
    if (!takeStock(state, plantId, need)) {
      for (const auto& [backId, n] : taken) addStock(state, backId, n);
      return ActionResult::failure(msg("could_not_take", {{"id", plantId}}));
    }
    // Recorded only after a take has succeeded, so the rollback above returns exactly what was
    // removed.
    taken[plantId] += need;
  }

  // The job starts unannounced and with no outcome. Success is not rolled now but by
  // resolveBurnerOutcome once the ready time is reached.
  kitchen.burners[b] = BurnerJob{recipe->id, now, now + recipe->cookMs, false, std::nullopt};
  return StartCookResult::success(
      msg("cooking", {{"n", b + 1}, {"emoji", recipe->emoji}, {"name", recipeName(recipe->id)}}),
      CookStarted{b});
}

// Decides a dish once and stores the result in the job, so announcing, claiming and later calls
// agree. The success chance is the one in force at this moment, not when cooking began. Before the
// ready time it returns nothing and uses no draw.
std::optional<bool> resolveBurnerOutcome(GameState& state, BurnerJob& job, TimeMs now,
                                         Random& random) {
  if (now < job.readyAt) return std::nullopt;
  if (job.succeeded.has_value()) return job.succeeded;
  // The draw runs from 0 to 99, so at 80 percent the values 0 to 79 succeed.
  const bool good = random.nextInt(100) < cookSuccessPercent(state);
  job.succeeded = good;
  // Counted at the roll, not at the claim, so a burned dish is counted once even if it stays on
  // the burner.
  if (!good) state.stats.burned = saturatingAdd(state.stats.burned, 1);
  return good;
}

// Settles outcomes without marking dishes as announced, so announceReadyBurners still reports them
// later.
void resolveReadyBurners(GameState& state, TimeMs now, Random& random) {
  ensureKitchen(state, now);
  for (std::optional<BurnerJob>& burner : state.kitchen.burners) {
    if (burner) resolveBurnerOutcome(state, *burner, now, random);
  }
}

// Empties a ready burner whether the dish turned out well or burned. An idle or still cooking
// burner is left as it is.
ClaimResult claimBurner(GameState& state, int64_t index, TimeMs now, Random& random) {
  KitchenState& kitchen = ensureKitchen(state, now);
  if (index < 0 || index >= static_cast<int64_t>(kitchen.burners.size())) {
    return ActionResult::failure(msg("bad_burner"));
  }
  std::optional<BurnerJob>& burner = kitchen.burners[index];
  if (!burner) return ActionResult::failure(msg("burner_empty", {{"n", index + 1}}));
  if (now < burner->readyAt) {
    return ActionResult::failure(
        msg("burner_cooking", {{"n", index + 1}, {"s", secondsLeft(burner->readyAt, now)}}));
  }
  const RecipeDef* recipe = findRecipe(burner->recipeId);
  if (!recipe) {
    // The burner is freed even though the claim fails; otherwise a job with an unknown recipe
    // would block it for good.
    burner.reset();
    return ActionResult::failure(msg("recipe_broken"));
  }

  // Rolls now if nothing has settled the dish earlier. The ready time was checked above, so an
  // outcome exists and the false default does not come into play.
  const bool good = resolveBurnerOutcome(state, *burner, now, random).value_or(false);
  // Clears the job; the code below must not read it any more and uses the recipe definition
  // instead.
  burner.reset();
  const std::string name = recipeName(recipe->id);
  if (good) {
    addPantry(state, recipe->id);
    state.stats.cooked = saturatingAdd(state.stats.cooked, 1);
    return ClaimResult::success(
        msg("claimed", {{"emoji", recipe->emoji}, {"name", name}, {"qty", 1}}),
        BurnerClaim{recipe->id, 1, false, 0});
  }
  // This is the current chance, which may differ from the one used for the roll if the player's
  // skill has changed since.
  const int64_t pct = cookSuccessPercent(state);
  // Clearing a burned dish is a successful action too. Callers tell it apart by the burned flag
  // and the quantity of 0.
  return ClaimResult::success(
      msg("cleared_burned", {{"emoji", recipe->emoji}, {"name", name}, {"pct", pct}}),
      BurnerClaim{recipe->id, 0, true, pct});
}

ClaimReadyResult claimReady(GameState& state, TimeMs now, Random& random) {
  ensureKitchen(state, now);
  ClaimReadyResult result;
  bool any = false;
  for (size_t i = 0; i < state.kitchen.burners.size(); ++i) {
    const std::optional<BurnerJob>& burner = state.kitchen.burners[i];
    // Filters out idle and cooking burners, so a broken recipe is the one failure claimBurner can
    // still return below.
    if (!burner || now < burner->readyAt) continue;
    ClaimResult r = claimBurner(state, static_cast<int64_t>(i), now, random);
    // Set before the result is checked, because a broken recipe also frees its burner. If that was
    // the sole ready job, emptied is true while the log still says there was nothing to claim.
    result.emptied = true;
    if (!r.ok) continue;  // a broken recipe: its burner has been cleared
    const bool burned = r.details.burned;
    result.lines.push_back({*r.message, burned ? LogKind::warning : LogKind::success});
    // Burned dishes count here but not in claimed, so clearing just a burned one does not add the
    // nothing-to-claim line.
    any = true;
    if (!burned) result.claimed += 1;
  }
  if (!any) result.lines.push_back({msg("nothing_to_claim"), LogKind::dim});
  return result;
}

// The span is at least 1 ms, which avoids dividing by zero when start and ready time coincide.
// Started at 1000 and ready at 5000, a dish is at 0.25 at time 2000; times outside the span are
// held to 0 and 1.
double burnerProgress(const BurnerJob& job, TimeMs now) {
  const double span =
      static_cast<double>(std::max<TimeMs>(saturatingSub(job.readyAt, job.startedAt), 1));
  return std::clamp(static_cast<double>(saturatingSub(now, job.startedAt)) / span, 0.0, 1.0);
}

// A dish past its ready time with no outcome yet is neither a success nor burned, so resolve it
// before relying on this or isBurnerBurned.
bool isBurnerSuccess(const BurnerJob& job, TimeMs now) {
  return now >= job.readyAt && job.succeeded == true;
}

bool isBurnerBurned(const BurnerJob& job, TimeMs now) {
  return now >= job.readyAt && job.succeeded == false;
}

// Reports a finished dish once and leaves it on the burner to be claimed. This may be where the
// outcome is rolled; claimBurner then reuses the stored result.
std::vector<GameLogLine> announceReadyBurners(GameState& state, TimeMs now, Random& random) {
  std::vector<GameLogLine> lines;
  for (size_t i = 0; i < state.kitchen.burners.size(); ++i) {
    std::optional<BurnerJob>& burner = state.kitchen.burners[i];
    if (!burner || burner->notified || now < burner->readyAt) continue;
    const bool good = resolveBurnerOutcome(state, *burner, now, random).value_or(false);
    // Saved in the job, so repeated calls do not log the dish again.
    burner->notified = true;
    const RecipeDef* recipe = findRecipe(burner->recipeId);
    // A job with an unknown recipe is still announced, with a question mark and its raw id, and is
    // removed only when claimed.
    const std::string emoji = recipe ? recipe->emoji : "?";
    const std::string name = recipe ? recipeName(recipe->id) : burner->recipeId;
    const int64_t n = static_cast<int64_t>(i) + 1;
    if (good) {
      lines.push_back(
          {msg("burner_ready", {{"n", n}, {"emoji", emoji}, {"name", name}}), LogKind::warning});
    } else {
      lines.push_back(
          {msg("burner_burned",
               {{"n", n}, {"emoji", emoji}, {"name", name}, {"pct", cookSuccessPercent(state)}}),
           LogKind::error});
    }
  }
  return lines;
}

int64_t pantryCount(const GameState& state, const std::string& recipeId) {
  return bagCount(state.inventory.pantry, recipeId);
}

bool takePantry(GameState& state, const std::string& recipeId, int64_t n) {
  return bagTake(state.inventory.pantry, recipeId, n);
}

void addPantry(GameState& state, const std::string& recipeId) {
  bagAdd(state.inventory.pantry, recipeId, 1);
}

// Leaves out entries at zero and ids that no longer match a recipe. The result is sorted by id, so
// it does not depend on the order in which dishes were added.
std::vector<std::string> ownedPantryIds(const GameState& state) {
  std::vector<std::string> ids;
  for (const auto& [id, count] : state.inventory.pantry) {
    if (count >= 1 && findRecipe(id)) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Joins emoji and amount with single spaces, for example "🥕2 🍅1", in the order of the recipe's
// needs.
std::string formatNeeds(const OrderedMap<int64_t>& needs) {
  std::string out;
  for (const auto& [plantId, need] : needs) {
    if (!out.empty()) out += ' ';
    out += plantEmojiOr(plantId, "?") + std::to_string(need);
  }
  return out;
}

// Shows stock before need: one carrot in stock out of three needed reads "🥕1/3". The stock is not
// capped, so it can exceed the need.
std::string formatNeedsHave(const GameState& state, const OrderedMap<int64_t>& needs) {
  std::string out;
  for (const auto& [plantId, need] : needs) {
    if (!out.empty()) out += ' ';
    out += plantEmojiOr(plantId, "?") + std::to_string(stockCount(state, plantId)) + "/" +
           std::to_string(need);
  }
  return out;
}

std::string recipeBlurb(const RecipeDef& recipe) {
  return msg("recipe_blurb", {{"needs", formatNeeds(recipe.needs)},
                              {"emoji", recipe.emoji},
                              {"pay", recipePayPerDish(recipe)}});
}

}  // namespace hedgeloom
