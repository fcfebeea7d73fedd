// SPDX-License-Identifier: GPL-3.0-or-later
// The farmer XP table, the dish unlocks and the counter capacity.
#include "core/content/progression.h"

#include <algorithm>
#include <cmath>

namespace hedgeloom {

// Turns a farmer level into the numbers that depend on it: total XP, the dishes open at that level
// and the size of the counter. The XP totals and dish unlocks are static tables filled on first
// use. bestUnlockedDishXp scans the unlock table on each call, while maxCustomers checks a short
// list of thresholds.
const std::vector<int64_t>& farmerXpTable() {
  static const std::vector<int64_t> table = [] {
    // One slot more than the top level, so a level is its own index; slots 0 and 1 keep their
    // zero.
    std::vector<int64_t> totals(static_cast<size_t>(kMaxFarmerLevel + 1), 0);
    for (int64_t level = 2; level <= kMaxFarmerLevel; ++level) {
      // std::llround rounds halves away from zero.
      const int64_t step = std::llround(14.0 * std::pow(static_cast<double>(level - 1), 1.65));
      // Each total builds on the one before, so levels must be filled upwards: level 2 costs 14,
      // level 3 costs 44, which puts entry 3 at 58.
      totals[static_cast<size_t>(level)] = totals[static_cast<size_t>(level - 1)] + step;
    }
    return totals;
  }();
  return table;
}

const OrderedMap<UnlockXp>& dishUnlocks() {
  // clang-format off
  static const OrderedMap<UnlockXp> table{
      // recipe              level  xp
      {"fodder",           {  0,    8}},
      {"clover_tea",       {  0,   10}},
      {"carrot_juice",     {  1,   12}},
      {"onion_soup",       {  2,   12}},
      {"green_salad",      {  3,   14}},
      {"potato_mash",      {  4,   16}},
      {"cucumber_salad",   {  5,   20}},
      {"garden_stew",      {  5,   22}},
      {"tomato_salsa",     {  6,   24}},
      {"mushroom_soup",    {  7,   28}},
      {"pepper_stirfry",   {  8,   30}},
      {"popcorn",          {  9,   22}},
      {"corn_salad",       {  9,   34}},
      {"ratatouille",      { 10,   38}},
      {"strawberry_jam",   { 12,   44}},
      {"blueberry_jam",    { 14,   48}},
      {"sunflower_oil",    { 16,   44}},
      {"grape_juice",      { 18,   64}},
      {"applesauce",       { 20,   62}},
      {"fruit_salad",      { 22,   60}},
      {"pumpkin_soup",     { 26,   64}},
      {"peach_compote",    { 29,   88}},
      {"banana_smoothie",  { 31,  104}},
      {"guacamole",        { 33,  120}},
      {"coconut_curry",    { 35,  144}},
  };
  // clang-format on
  return table;
}

const UnlockXp* findDishUnlock(std::string_view recipeId) {
  auto it = dishUnlocks().find(std::string(recipeId));
  return it != dishUnlocks().end() ? &it->second : nullptr;
}

int64_t bestUnlockedDishXp(int64_t level) {
  int64_t best = 0;
  for (const auto& [id, unlock] : dishUnlocks()) {
    // All rows are compared because XP does not rise steadily with the level: at level 16 the new
    // sunflower_oil gives 44, but blueberry_jam from level 14 still wins with 48.
    if (unlock.level <= level) best = std::max(best, unlock.xp);
  }
  return best;
}

int64_t maxCustomers(int64_t level) {
  // (threshold level, customers), tried in order.
  struct Capacity {
    int64_t level;
    int64_t customers;
  };
  // Thresholds must run from high to low, as the first match returns: with 10 in front, level 25
  // would get 3 customers instead of 4.
  static constexpr Capacity kCapacities[] = {{21, 4}, {10, 3}};
  for (const Capacity& c : kCapacities) {
    if (level >= c.level) return c.customers;
  }
  return 2;
}

}  // namespace hedgeloom
