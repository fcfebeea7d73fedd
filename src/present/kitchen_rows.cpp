// SPDX-License-Identifier: GPL-3.0-or-later
// The kitchen tab's burner rows, recipe rows, customer cards and pantry chips.
#include "present/kitchen_rows.h"

#include <algorithm>

#include "core/commands/terminal_log.h"
#include "core/content/progression.h"
#include "core/content/recipes.h"
#include "core/content/upgrade_effects.h"
#include "core/garden/farmer.h"
#include "core/kitchen/cooking.h"
#include "core/kitchen/counter.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {

namespace {

// Below this share of patience left a card turns red, unless the order can be served.
constexpr double kHurryPatience = 0.28;

}  // namespace

// Burners, orders and the pantry store bare recipe ids, so the lookup may find nothing; the
// fallback still gives their rows something to draw.
std::string recipeEmojiOrUnknown(const std::string& id) {
  const RecipeDef* recipe = findRecipe(id);
  return recipe ? recipe->emoji : "?";
}

std::string recipeTitleOrId(const std::string& id, const GameMessages& msg) {
  return findRecipe(id) ? recipeName(msg, id) : id;
}

// ---- Cook sub-tab ----

std::string burnersHeading(const GameState& state, const GameMessages& msg) {
  // The count covers idle burners too, since an idle burner is an empty slot in the same list.
  return msg("ui_kitchen_burners", {{"n", state.kitchen.burners.size()}}) + " · " +
         msg("cookskill_effect", {{"pct", cookSuccessPercent(state)}});
}

// Rebuilds all rows from the state and the given time. Progress, outcome and time left are worked
// out from the same now, so one row cannot mix two moments.
std::vector<BurnerRowModel> burnerRows(const GameState& state, TimeMs now,
                                       const GameMessages& msg) {
  std::vector<BurnerRowModel> rows;
  int64_t number = 0;
  for (const std::optional<BurnerJob>& job : state.kitchen.burners) {
    // Numbered before the idle check, so idle burners use up a number as well. With the first
    // burner idle and the second done, the second row's command is "claim 2", its place among the
    // burners.
    BurnerRowModel row{.number = ++number};
    if (!job) {
      row.status = msg("ui_burner_idle");
      rows.push_back(std::move(row));
      continue;
    }
    row.idle = false;
    row.dish = recipeEmojiOrUnknown(job->recipeId) + " " + recipeTitleOrId(job->recipeId, msg);
    row.progress = burnerProgress(*job, now);
    // The end itself counts as done: a job ready at 5000 is done when now is 5000.
    row.done = now >= job->readyAt;
    row.success = isBurnerSuccess(*job, now);
    row.burned = isBurnerBurned(*job, now);
    // Burned is tested before success. When neither holds, the text is the time left: ready at
    // 9000 with now at 4000 gives 5000 ms to format.
    row.status = row.burned    ? msg("ui_burner_burned")
                 : row.success ? msg("ui_burner_ready")
                               : formatDur(msg, saturatingSub(job->readyAt, now));
    // Depends on done alone and not on the outcome, so a dish without a verdict yet can be claimed
    // too.
    if (row.done) row.command = "claim " + std::to_string(number);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<PanelEntry> recipeEntries(const GameState& state, const GameMessages& msg) {
  std::vector<PanelEntry> entries = {PanelEmptyModel{msg("ui_kitchen_burners_hint")},
                                     PanelSectionModel{msg("ui_kitchen_recipes")}};
  for (const std::string& id : recipeIds()) {
    // Dereferenced without the "?" fallback used elsewhere, because these ids come from the recipe
    // list itself and not from the game state.
    const RecipeDef& recipe = *findRecipe(id);
    const std::string name = recipeName(msg, id);
    const int64_t level = recipe.level;
    // A locked recipe keeps its place in the list. Its tap holds only a warning log line and no
    // command, so a click explains the needed level instead of trying to cook.
    if (!recipeUnlocked(state, id)) {
      entries.push_back(PanelRowModel{
          .emoji = recipe.emoji,
          .title = name,
          .meta = msg("ui_locked_lv", {{"level", level}}),
          .value = "—",
          .valueTone = Tone::faint,
          .locked = true,
          .tooltip = msg("ui_recipe_unlock_tip",
                         {{"emoji", recipe.emoji}, {"name", name}, {"level", level}}),
          .tap = {.log = std::pair{msg("ui_recipe_locked_log",
                                       {{"emoji", recipe.emoji}, {"level", level}}),
                                   std::string(LogKind::warning)}},
      });
      continue;
    }
    // The locked flag stays false here, so a row short of ingredients is drawn at 0.45 opacity and
    // one that can be cooked at 1.0, against 0.62 for locked rows.
    entries.push_back(PanelRowModel{
        .emoji = recipe.emoji,
        .title = name,
        .meta = formatNeedsHave(state, recipe.needs),
        .value = "+~" + std::to_string(recipePayPerDish(recipe)) + "$",
        .valueTone = Tone::green,
        // Short of ingredients: still clickable, the command says what is missing.
        .faded = !missingNeeds(state, id, msg).empty(),
        .tooltip = recipeFlavorBlurb(msg, id) + "\n" + recipeBlurb(recipe, msg) + "\n" +
                   msg("ui_cook_tip"),
        .tap = {.command = "cook " + id},
    });
  }
  return entries;
}

// ---- Counter sub-tab ----

std::vector<CustomerCardModel> customerCards(const GameState& state, TimeMs now,
                                             const GameMessages& msg) {
  std::vector<CustomerCardModel> cards;
  // Raised just before use in the command, so the first card says "serve 1". The number is a place
  // in the queue, so cards must be rebuilt when the queue changes.
  int index = 0;
  for (const Customer& customer : state.kitchen.counter.customers) {
    const int64_t have = pantryCount(state, customer.recipeId);
    // Each order is compared with the whole pantry stock; nothing is set aside for earlier cards.
    // With three of a dish, two customers who want two each are both shown as ready.
    const bool ready = have >= customer.qty;
    const double patience = customerPatienceFrac(customer, now);
    const std::string left = formatDur(msg, saturatingSub(customer.leavesAt, now));
    // Carries its own leading blank so that it can be appended directly: a quantity of 3 gives "
    // ×3", a quantity of 1 gives nothing.
    const std::string quantity = customer.qty >= 2 ? " ×" + std::to_string(customer.qty) : "";
    // The border looks at ready first, then at patience. With 0.2 patience left, having one of two
    // dishes gives the hurry border and having both gives the ready one; exactly 0.28 is still
    // plain.
    CustomerCardModel card{
        .face = customer.face,
        .name = customer.name,
        .dishEmoji = recipeEmojiOrUnknown(customer.recipeId),
        .dishText = recipeTitleOrId(customer.recipeId, msg) + quantity,
        .dishQty = quantity,
        .pay = creditGainText(customer.pay),
        .status = ready ? msg("ui_customer_ready", {{"left", left}})
                        : msg("ui_customer_wait",
                              {{"have", have}, {"qty", customer.qty}, {"left", left}}),
        .patience = patience,
        .ready = ready,
        // Green wins: an order that can be served is never shown as a hurry.
        .border = ready                       ? CardBorder::ready
                  : patience < kHurryPatience ? CardBorder::hurry
                                              : CardBorder::plain,
        .command = "serve " + std::to_string(++index),
    };
    cards.push_back(std::move(card));
  }
  return cards;
}

std::string counterStatus(const GameState& state, const GameMessages& msg) {
  // The capacity is derived from the farmer's level on every call, so it follows a level change
  // without being stored here.
  return msg("ui_counter_status", {{"n", state.kitchen.counter.customers.size()},
                                   {"cap", maxCustomers(farmerLevel(state))},
                                   {"rep", state.kitchenRep}});
}

std::vector<PantryChipModel> pantryChips(const GameState& state) {
  std::vector<PantryChipModel> chips;
  for (const std::string& id : ownedPantryIds(state)) {
    const auto& customers = state.kitchen.counter.customers;
    // Only the recipe is compared, not the quantity: one dish in the pantry is marked as wanted
    // even if the order asks for three.
    const bool wanted = std::any_of(customers.begin(), customers.end(),
                                    [&](const Customer& c) { return c.recipeId == id; });
    chips.push_back(
        {recipeEmojiOrUnknown(id) + " ×" + std::to_string(pantryCount(state, id)), wanted});
  }
  return chips;
}

}  // namespace hedgeloom
