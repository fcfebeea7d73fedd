// SPDX-License-Identifier: GPL-3.0-or-later
// Cooking on burners: starting a dish, deciding how it turned out, claiming it into the pantry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/recipes.h"
#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// True when the recipe exists and the farmer has reached its level.
bool recipeUnlocked(const GameState& state, std::string_view recipeId);

// One "need_item" text per ingredient (in recipe order) whose stock is short; empty when all is
// there. An unknown recipe gives the single "recipe_unknown" text.
std::vector<std::string> missingNeeds(const GameState& state, std::string_view recipeId);

// What startCook did: the burner (0-based) the dish went on.
struct CookStarted {
  int64_t burner = 0;
};
using StartCookResult = ResultWith<CookStarted>;

// What claimBurner took off a burner: a good dish (`qty` 1 went to the pantry) or a burned one
// (`pct`: the success percent it was cooked with).
struct BurnerClaim {
  std::string recipeId;
  int64_t qty = 0;
  bool burned = false;
  int64_t pct = 0;
};
using ClaimResult = ResultWith<BurnerClaim>;

// Takes the ingredients from stock and puts the dish on the first idle burner. Fails, changing
// nothing, for an unknown or locked recipe, missing ingredients, or when every burner is busy.
StartCookResult startCook(GameState& state, std::string_view recipeId, TimeMs now);

// The outcome of a job: none while it cooks; otherwise decided once, with one draw in [0, 100)
// below the cook success percent meaning a good dish, and never drawn again. Deciding a burned
// dish counts it in the `burned` statistic. REQUIRES: `job` belongs to `state`'s kitchen.
std::optional<bool> resolveBurnerOutcome(GameState& state, BurnerJob& job, TimeMs now,
                                         Random& random);

// Decides every ready burner that is still undecided, in burner order.
void resolveReadyBurners(GameState& state, TimeMs now, Random& random);

// Empties a ready burner (0-based index): a good dish goes to the pantry, a burned one is thrown
// away; both are a successful claim, told apart by `burned`.
ClaimResult claimBurner(GameState& state, int64_t index, TimeMs now, Random& random);

// Claims every ready burner in order: one line per claim ("success" for a good dish, "warning"
// for a burned one), or one dim line when nothing was ready. `claimed` counts good dishes.
ClaimReadyResult claimReady(GameState& state, TimeMs now, Random& random);

// How far the dish has cooked, 0..1.
double burnerProgress(const BurnerJob& job, TimeMs now);
// Ready and decided good / ready and decided burned. An undecided ready dish is neither.
bool isBurnerSuccess(const BurnerJob& job, TimeMs now);
bool isBurnerBurned(const BurnerJob& job, TimeMs now);

// The kitchen tick's burner step: decides and announces each finished dish exactly once
// ("burner_ready" as a warning, "burner_burned" as an error) and marks it notified.
std::vector<GameLogLine> announceReadyBurners(GameState& state, TimeMs now, Random& random);

// The pantry bag: finished dishes by recipe id.
int64_t pantryCount(const GameState& state, const std::string& recipeId);
bool takePantry(GameState& state, const std::string& recipeId, int64_t n);
void addPantry(GameState& state, const std::string& recipeId);

// The recipe ids held in the pantry, sorted as text; keys that are not recipes are left out.
std::vector<std::string> ownedPantryIds(const GameState& state);

// Ingredients as emoji and quantity, "🥔2 🥕2 🧅1" ("?" for a plant that does not exist).
std::string formatNeeds(const OrderedMap<int64_t>& needs);
// Ingredients as emoji, stock and quantity, "🥔1/2 🥕2/2 🧅0/1".
std::string formatNeedsHave(const GameState& state, const OrderedMap<int64_t>& needs);
// The recipe line of the kitchen view: ingredients, dish and what customers pay for one.
std::string recipeBlurb(const RecipeDef& recipe);

}  // namespace hedgeloom
