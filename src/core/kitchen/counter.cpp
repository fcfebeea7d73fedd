// SPDX-License-Identifier: GPL-3.0-or-later
// The kitchen counter: customers arrive, wait, get served or leave; the kitchen's part of the tick.
#include "core/kitchen/counter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/content/progression.h"
#include "core/content/recipes.h"
#include "core/garden/farmer.h"
#include "core/kitchen/cooking.h"
#include "core/kitchen/kitchen_upkeep.h"
#include "core/l10n/entity_catalog.h"
#include "core/l10n/l10n.h"
#include "core/util/saturating.h"

namespace hedgeloom {

namespace {

// Customer faces, in draw order. The last three are zero-width-joiner sequences: farmer (man +
// ear of rice), cook (woman + cooking), bearded man (bearded person + male sign).
constexpr std::array<std::string_view, 12> kFaces = {
    "\U0001F9D4",                    // bearded person
    "\U0001F469",                    // woman
    "\U0001F9D3",                    // older person
    "\U0001F468",                    // man
    "\U0001F467",                    // girl
    "\U0001F9D1",                    // person
    "\U0001F477",                    // construction worker
    "\U0001F9D9",                    // mage
    "\U0001F575\uFE0F",              // detective
    "\U0001F468\u200D\U0001F33E",    // farmer
    "\U0001F469\u200D\U0001F373",    // cook
    "\U0001F9D4\u200D\u2642\uFE0F",  // bearded man
};

// Customer names, in draw order.
constexpr std::array<std::string_view, 18> kNames = {
    "Rye", "Moss", "Pip",  "Nell", "Ash",  "Bram", "Cora", "Jude", "Wren",
    "Oat", "Sage", "Finn", "Lark", "Dove", "Reed", "Mira", "Cole", "Tess",
};

// Arrival checks come 40 to 65 s apart.
constexpr TimeMs kArrivalBaseMs = 40000;
constexpr int64_t kArrivalSpreadMs = 25000;
// Ties the public limit to the roll: 40000 + 25000 = 65000, so changing one number alone stops the
// build.
static_assert(kArrivalBaseMs + kArrivalSpreadMs == kLongestArrivalWaitMs);
// Two-portion orders: only dishes up to this level, with this chance.
constexpr int64_t kDoubleOrderMaxLevel = 3;
constexpr double kDoubleOrderChance = 0.22;
// A customer with at least this share of patience left tips 18 % of the order.
constexpr double kTipPatienceFrac = 0.55;

// ceil(amount × percent / 100), in exact integer arithmetic so that a bonus that comes out whole
// is not pushed up by a rounding error, and without overflow for any amount. An order that pays
// nothing earns no bonus.
int64_t percentRoundedUp(int64_t amount, int64_t percent) {
  if (amount <= 0) return 0;
  // The hundreds are divided out before multiplying, which prevents overflow for percents up to
  // 100; only the remainder is rounded up. At 18 %, 55 gives 0 + (990 + 99) / 100 = 10, and 250
  // gives 36 + (900 + 99) / 100 = 45.
  return amount / 100 * percent + (amount % 100 * percent + 99) / 100;
}

// Rush bonus percent by the customer's patience window: the less patient, the more they pay.
int64_t rushPercent(TimeMs window) {
  // The first match wins, so the limits must stay in rising order; a window of exactly 45 minutes
  // still earns 15.
  if (window <= 2700000) return 15;  // 45 min
  if (window <= 5400000) return 10;  // 90 min
  if (window <= 7200000) return 5;   // 2 h
  return 0;
}

std::string recipeEmojiOr(std::string_view recipeId, std::string_view fallback) {
  const RecipeDef* recipe = findRecipe(recipeId);
  return recipe ? recipe->emoji : std::string(fallback);
}

// The next arrival check in 40 to 65 seconds (one integer draw).
void scheduleNextCustomer(GameState& state, TimeMs now, Random& random) {
  // Counted from now, not from the missed check, so a long pause yields one check instead of a
  // backlog.
  state.kitchen.counter.nextAt = now + kArrivalBaseMs + random.nextInt(kArrivalSpreadMs);
}

}  // namespace

std::vector<GameLogLine> tickKitchen(GameState& state, TimeMs now, Random& random) {
  // Must run before nextAt is compared below: a new kitchen holds 0 there, and the first arrival
  // check would fire at once.
  KitchenState& kitchen = ensureKitchen(state, now);
  // Worked out before lastActiveAt is overwritten at the end. A gap of exactly 14400000 ms (4
  // hours) still counts as online, and so does a clock set back, since the difference is then
  // negative.
  const bool online = saturatingSub(now, state.lastActiveAt) <= kKitchenOfflineGraceMs;

  std::vector<GameLogLine> lines = announceReadyBurners(state, now, random);

  std::vector<Customer> staying;
  int64_t left = 0;
  int64_t lost = 0;
  // Customers still waiting move to a new list in their old order, which replaces the counter's
  // list after the loop, so nothing is erased while iterating.
  for (Customer& customer : kitchen.counter.customers) {
    if (now < customer.leavesAt) {
      staying.push_back(std::move(customer));
      continue;
    }
    left += 1;
    state.stats.leftHungry = saturatingAdd(state.stats.leftHungry, 1);
    lines.push_back({msg("customer_left", {{"face", customer.face},
                                           {"customer", customer.name},
                                           {"emoji", recipeEmojiOr(customer.recipeId, "?")}}),
                     LogKind::error});
    if (online) {
      // Negative reputation counts as 0 and the loss stops at what is left, so `lost` sums what
      // was really taken: from 4, three leavers cost 3, 1 and 0.
      const int64_t rep = std::max<int64_t>(state.kitchenRep, 0);
      const int64_t loss = std::min(rep, kLeaveRepLoss);
      state.kitchenRep = rep - loss;
      lost += loss;
    }
  }
  kitchen.counter.customers = std::move(staying);
  if (left > 0) {
    if (!online) {
      lines.push_back({msgFor("kitchen_rep_offline_grace", left, {{"n", left}}), LogKind::dim});
    } else if (lost > 0) {
      lines.push_back({msgFor("kitchen_rep_lost", left,
                              {{"n", left}, {"lost", lost}, {"rep", state.kitchenRep}}),
                       LogKind::warning});
    }
  }

  if (now >= kitchen.counter.nextAt) {
    const auto waiting = static_cast<int64_t>(kitchen.counter.customers.size());
    if (waiting < maxCustomers(farmerLevel(state))) {
      if (std::optional<Customer> c = spawnCustomer(state, now, random)) {
        const RecipeDef* recipe = findRecipe(c->recipeId);
        const std::string qtyNote = c->qty >= 2 ? msg("qty_note", {{"qty", c->qty}}) : "";
        lines.push_back({msg("customer_arrived", {{"face", c->face},
                                                  {"customer", c->name},
                                                  {"emoji", recipe ? recipe->emoji : "?"},
                                                  {"dish", recipeName(c->recipeId)},
                                                  {"qtyNote", qtyNote},
                                                  {"pay", c->pay}}),
                         LogKind::system});
      }
    }
    // Runs even when the counter was full, so the next try waits a fresh 40 to 65 s instead of
    // repeating on every tick.
    scheduleNextCustomer(state, now, random);
  }

  state.lastActiveAt = now;
  return lines;
}

std::optional<Customer> spawnCustomer(GameState& state, TimeMs now, Random& random) {
  KitchenState& kitchen = ensureKitchen(state, now);
  const auto waiting = static_cast<int64_t>(kitchen.counter.customers.size());
  if (waiting >= maxCustomers(farmerLevel(state))) return std::nullopt;
  Customer customer = detail::makeCustomer(state, now, random);
  kitchen.counter.customers.push_back(customer);
  return customer;
}

// Builds the customer without adding it to the counter. All draws share one random stream, so
// reordering them would give different customers for the same sequence of numbers.
Customer detail::makeCustomer(GameState& state, TimeMs now, Random& random) {
  Customer c;
  c.recipeId = detail::pickCustomerRecipe(state, random);
  const RecipeDef* recipe = findRecipe(c.recipeId);
  c.qty = 1;
  if (recipe && recipe->level <= kDoubleOrderMaxLevel) {
    c.qty = random.nextDouble() < kDoubleOrderChance ? 2 : 1;
  }
  c.face = std::string(kFaces[random.nextInt(static_cast<int64_t>(kFaces.size()))]);
  c.name = std::string(kNames[random.nextInt(static_cast<int64_t>(kNames.size()))]);
  const TimeMs patience = rollCustomerPatienceMs(random, c.qty);
  // Pay for the whole order is fixed on arrival; serving uses this stored value and does not look
  // up the price again. Two portions at 30 each store 60.
  c.pay = std::max<int64_t>(c.qty, 1) * (recipe ? recipePayPerDish(*recipe) : 0);
  c.id = "c-" + std::to_string(now) + "-" + std::to_string(random.nextInt(9999));
  c.arrivedAt = now;
  c.leavesAt = now + patience;
  return c;
}

// A random point below the total weight is reduced by each weight in turn, and the recipe that
// brings it to 0 or less is chosen. With weights 5, 3 and 2, a draw of 0.6 runs 6, 1, -2 and picks
// the second.
std::string detail::pickCustomerRecipe(const GameState& state, Random& random) {
  std::vector<const RecipeDef*> candidates;
  int64_t total = 0;
  for (const std::string& id : recipeIds()) {
    if (!recipeUnlocked(state, id)) continue;
    const RecipeDef* recipe = findRecipe(id);
    candidates.push_back(recipe);
    total += recipeOrderWeight(*recipe);
  }
  if (candidates.empty()) return "fodder";
  double r = random.nextDouble() * static_cast<double>(total);
  for (const RecipeDef* recipe : candidates) {
    r -= static_cast<double>(recipeOrderWeight(*recipe));
    if (r <= 0) return recipe->id;
  }
  // Covers a remainder still above 0 after the last weight, for example through rounding; the list
  // is not empty here.
  return candidates.back()->id;
}

// In a 1000 ms window, 600 ms before leaving gives 0.6. The window is at least 1, so equal times
// cannot divide by zero, and the clamp gives 0 once leavesAt has passed.
double customerPatienceFrac(const Customer& customer, TimeMs now) {
  const double window = static_cast<double>(
      std::max<TimeMs>(saturatingSub(customer.leavesAt, customer.arrivedAt), 1));
  return std::clamp(static_cast<double>(saturatingSub(customer.leavesAt, now)) / window, 0.0, 1.0);
}

int64_t grantKitchenRep(GameState& state) {
  const int64_t rep = std::clamp<int64_t>(state.kitchenRep, 0, kCounterMax);
  state.kitchenRep = std::min(rep + kServeRep, kCounterMax);
  return kServeRep;
}

// The refusals come before any payment, so a failed call leaves credits, reputation and statistics
// as they were.
ServeResult serveCustomer(GameState& state, int64_t index, TimeMs now) {
  KitchenState& kitchen = ensureKitchen(state, now);
  std::vector<Customer>& customers = kitchen.counter.customers;
  if (index < 0 || index >= static_cast<int64_t>(customers.size())) {
    return ActionResult::failure(msg("customer_none"));
  }
  // A copy, not a reference: the element is erased below while the message and the XP step still
  // need its fields.
  const Customer customer = customers[index];
  const RecipeDef* recipe = findRecipe(customer.recipeId);
  if (!recipe) {
    // An order whose recipe is not found cannot be served, so the customer is removed even though
    // the call fails; those behind move up one index.
    customers.erase(customers.begin() + index);
    return ActionResult::failure(msg("customer_unknown_dish"));
  }
  const int64_t have = pantryCount(state, recipe->id);
  if (have < customer.qty) {
    return ActionResult::failure(
        msg("need_dish", {{"emoji", recipe->emoji}, {"qty", customer.qty}, {"have", have}}));
  }
  if (!takePantry(state, recipe->id, customer.qty)) {
    return ActionResult::failure(msg("pantry_glitch"));
  }

  // Tip and rush are each taken from the base pay, not from one another. Pay 100 with 60 % of a 40
  // minute window left earns 100 + 18 + 15 = 133.
  const int64_t pay = customer.pay;
  const int64_t tip =
      customerPatienceFrac(customer, now) >= kTipPatienceFrac ? percentRoundedUp(pay, 18) : 0;
  // The full window from arrival to leaving, not the time left, so the rush bonus does not depend
  // on how quickly the customer is served.
  const TimeMs window = std::max<TimeMs>(saturatingSub(customer.leavesAt, customer.arrivedAt), 1);
  const int64_t rush = percentRoundedUp(pay, rushPercent(window));
  const int64_t earned = saturatingAdd(saturatingAdd(tip, pay), rush);
  state.credits = saturatingAdd(state.credits, earned);
  const int64_t rep = grantKitchenRep(state);
  customers.erase(customers.begin() + index);
  state.stats.served = saturatingAdd(state.stats.served, 1);

  std::string text = msg("served", {{"face", customer.face},
                                    {"customer", customer.name},
                                    {"emoji", recipe->emoji},
                                    {"qty", customer.qty},
                                    {"pay", pay}});
  if (tip > 0) text += msg("served_tip", {{"tip", tip}});
  if (rush > 0) text += msg("served_rush", {{"rush", rush}});
  if (rep > 0) text += msg("served_rep", {{"rep", rep}});
  const HarvestXpResult xp = grantServeXp(state, recipe->id, customer.qty);
  if (xp.xp > 0) text += msg("harvest_xp", {{"xp", xp.xp}});

  // Filled by position, so the order must match the fields of ServedCustomer; neighbours such as
  // earned and tip share a type, and a swap would still compile.
  return ServeResult::success(std::move(text), ServedCustomer{earned, tip, rush, rep, recipe->id,
                                                              xp.xp, xp.leveledUp, xp.level});
}

// Searches in list order, first for the preferred dish, then for any covered order. The iterator
// starts at end(), so a missing recipeId and a preference without a match both reach the second
// search.
ServeResult serveNext(GameState& state, TimeMs now, const std::optional<std::string>& recipeId) {
  const std::vector<Customer>& customers = ensureKitchen(state, now).counter.customers;
  // The pantry must hold the whole order: one dish in stock does not cover an order for two.
  auto covered = [&](const Customer& c) { return pantryCount(state, c.recipeId) >= c.qty; };
  auto it = customers.end();
  if (recipeId) {
    it = std::find_if(customers.begin(), customers.end(),
                      [&](const Customer& c) { return c.recipeId == *recipeId && covered(c); });
  }
  if (it == customers.end()) it = std::find_if(customers.begin(), customers.end(), covered);
  if (it != customers.end()) return serveCustomer(state, it - customers.begin(), now);
  return ActionResult::failure(msg(customers.empty() ? "counter_empty" : "no_matching_dish"));
}

}  // namespace hedgeloom
