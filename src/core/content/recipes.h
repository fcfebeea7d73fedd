// SPDX-License-Identifier: GPL-3.0-or-later
// The dishes of the kitchen: ingredients, cook time, unlock level, price and serving XP.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/game_state.h"
#include "core/util/random.h"

namespace hedgeloom {

// One dish. Immutable.
struct RecipeDef {
  std::string id;  // part of the save format: pantry keys, burner jobs, customer orders
  std::string emoji;
  int64_t level = 0;  // farmer level from which it can be cooked and ordered
  TimeMs cookMs = 0;
  OrderedMap<int64_t> needs;  // plant id → crops taken from stock, in taking order
  int64_t price = 0;          // base price of one dish
  int64_t xp = 0;             // farmer XP per dish served
};

// All recipes keyed by id, in menu order (25).
const OrderedMap<RecipeDef>& recipes();
// The recipe ids in menu order.
const std::vector<std::string>& recipeIds();
// The recipe `id`, or nullptr when there is none.
const RecipeDef* findRecipe(std::string_view id);

// What a customer pays per dish: ceil(price × 1.95).
int64_t recipePayPerDish(const RecipeDef& recipe);
// How often customers order the dish, relative to others: max(1, nearest(2 × √price)).
int64_t recipeOrderWeight(const RecipeDef& recipe);

// How long a new customer waits, 30 min to 4 h; 15 % longer for orders of more than one dish.
// One integer draw.
TimeMs rollCustomerPatienceMs(Random& random, int64_t qty);
// The longest patience rollCustomerPatienceMs gives.
inline constexpr TimeMs kLongestPatienceMs = 14400000;

}  // namespace hedgeloom
