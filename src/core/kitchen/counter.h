// SPDX-License-Identifier: GPL-3.0-or-later
// The kitchen counter: customers arrive, wait, get served or leave; the kitchen's part of the tick.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// A gap since the last kitchen tick longer than this counts as being away: customers who leave
// then cost no reputation.
inline constexpr TimeMs kKitchenOfflineGraceMs = 14400000;
// The longest wait for the next arrival check the counter rolls.
inline constexpr TimeMs kLongestArrivalWaitMs = 65000;
// Reputation gained per served customer and lost per customer who leaves while the player is
// around.
inline constexpr int64_t kServeRep = 10;
inline constexpr int64_t kLeaveRepLoss = 3;

// The kitchen's part of the world tick, in order: upkeep, finished dishes, customers whose
// patience ran out, at most one arrival, and `lastActiveAt` = now.
std::vector<GameLogLine> tickKitchen(GameState& state, TimeMs now, Random& random);

// Adds a new customer unless the counter is full for the farmer level.
std::optional<Customer> spawnCustomer(GameState& state, TimeMs now, Random& random);

// The steps below are exposed only so tests can pin them down.
namespace detail {

// A new customer arriving now. Draws, in order: the dish, the portions (only for dishes of level
// 3 or below), the face, the name, the patience, the id number.
Customer makeCustomer(GameState& state, TimeMs now, Random& random);

// One unlocked recipe, weighted by price (one double draw); "fodder", without a draw, when none is
// unlocked.
std::string pickCustomerRecipe(const GameState& state, Random& random);

}  // namespace detail

// The share of the customer's patience still left, 0..1.
double customerPatienceFrac(const Customer& customer, TimeMs now);

// Adds the reputation of one served customer (capped) and returns how much that is.
int64_t grantKitchenRep(GameState& state);

// What serving a customer paid and gave: credits earned (pay plus tip plus rush), reputation,
// farmer XP and whether it reached a new level.
struct ServedCustomer {
  int64_t earned = 0;
  int64_t tip = 0;
  int64_t rush = 0;
  int64_t rep = 0;
  std::string recipeId;
  int64_t xp = 0;
  bool leveled = false;
  int64_t level = 1;
};
using ServeResult = ResultWith<ServedCustomer>;

// Serves the customer at `index` (0-based) from the pantry: pay, a tip for quick service, a bonus
// for impatient guests, reputation and farmer XP.
ServeResult serveCustomer(GameState& state, int64_t index, TimeMs now);

// Serves the first customer whose order the pantry covers, preferring those who ordered
// `recipeId` when it is given.
ServeResult serveNext(GameState& state, TimeMs now,
                      const std::optional<std::string>& recipeId = std::nullopt);

}  // namespace hedgeloom
