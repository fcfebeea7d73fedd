// SPDX-License-Identifier: GPL-3.0-or-later
// The recipe table and a new customer's patience.
#include "core/content/recipes.h"

#include <algorithm>
#include <cmath>

#include "core/content/progression.h"

namespace hedgeloom {

namespace {

// Base price of each dish in credits.
// clang-format off
const OrderedMap<int64_t>& basePrices() {
  // The keys must match the recipe ids in buildRecipes, which fetches each price from here with
  // at().
  static const OrderedMap<int64_t> table{
      {"fodder", 5},          {"clover_tea", 6},       {"carrot_juice", 9},
      {"onion_soup", 10},     {"green_salad", 11},     {"potato_mash", 13},
      {"cucumber_salad", 16}, {"garden_stew", 18},     {"tomato_salsa", 17},
      {"mushroom_soup", 19},  {"pepper_stirfry", 22},  {"popcorn", 14},
      {"corn_salad", 22},     {"ratatouille", 30},     {"strawberry_jam", 32},
      {"blueberry_jam", 36},  {"sunflower_oil", 34},   {"grape_juice", 48},
      {"applesauce", 42},     {"fruit_salad", 48},     {"pumpkin_soup", 52},
      {"peach_compote", 58},  {"banana_smoothie", 72}, {"guacamole", 78},
      {"coconut_curry", 95},
  };
  return table;
}
// clang-format on

struct RecipeRow {
  const char* id;
  TimeMs cookMs;
  const char* emoji;
  // A vector keeps the written order of the ingredients, which the loop in buildRecipes passes on
  // to the definition.
  std::vector<std::pair<const char*, int64_t>> needs;  // in taking order
};

// Joins three sources by recipe id: the rows below for ingredients and cook time, dishUnlocks()
// for level and XP, and basePrices() for the price. A new dish needs an entry in each of them.
OrderedMap<RecipeDef> buildRecipes() {
  // The level and serving XP come from the dish unlocks, the price from the base prices.
  // clang-format off
  const RecipeRow rows[] = {
      // id                 cookMs  emoji  needs
      {"fodder",           45000, "🥣", {{"grass", 3}}},
      {"clover_tea",       55000, "🍵", {{"clover", 2}}},
      {"carrot_juice",     75000, "🧃", {{"carrot", 3}}},
      {"onion_soup",      100000, "🍜", {{"onion", 3}}},
      {"green_salad",      60000, "🥗", {{"lettuce", 2}, {"onion", 1}}},
      {"potato_mash",     110000, "🥔", {{"potato", 2}, {"onion", 1}}},
      {"cucumber_salad",   70000, "🥒", {{"cucumber", 2}, {"onion", 1}, {"lettuce", 1}}},
      {"garden_stew",     150000, "🍲", {{"potato", 2}, {"carrot", 2}, {"onion", 1}}},
      {"tomato_salsa",     90000, "🫙", {{"tomato", 3}, {"onion", 1}}},
      {"mushroom_soup",   130000, "🥣", {{"mushroom", 3}, {"onion", 1}, {"potato", 1}}},
      {"pepper_stirfry",  100000, "🫑", {{"pepper", 2}, {"onion", 1}, {"tomato", 1}}},
      {"popcorn",          70000, "🍿", {{"corn", 2}}},
      {"corn_salad",       85000, "🌽", {{"corn", 2}, {"pepper", 1}, {"onion", 1}}},
      {"ratatouille",     180000, "🍆", {{"eggplant", 1}, {"tomato", 2}, {"onion", 1}, {"pepper", 1}}},
      {"strawberry_jam",  160000, "🍓", {{"strawberry", 4}}},
      {"blueberry_jam",   160000, "🫐", {{"blueberry", 4}}},
      {"sunflower_oil",   200000, "🫗", {{"sunflower", 3}}},
      {"grape_juice",     140000, "🍇", {{"grape", 4}}},
      {"applesauce",      150000, "🍎", {{"apple", 3}}},
      {"fruit_salad",      90000, "🍨", {{"melon", 1}, {"blueberry", 1}, {"grape", 1}}},
      {"pumpkin_soup",    200000, "🎃", {{"pumpkin", 1}, {"onion", 2}, {"potato", 1}}},
      {"peach_compote",   170000, "🍑", {{"peach", 2}, {"apple", 1}}},
      {"banana_smoothie",  80000, "🥤", {{"banana", 2}, {"blueberry", 1}, {"strawberry", 1}}},
      {"guacamole",        90000, "🥑", {{"avocado", 2}, {"tomato", 1}, {"onion", 1}}},
      {"coconut_curry",   280000, "🍛", {{"coconut", 1}, {"potato", 1}, {"onion", 1}, {"pepper", 1}}},
  };
  // clang-format on
  OrderedMap<RecipeDef> table;
  for (const RecipeRow& row : rows) {
    RecipeDef def;
    def.id = row.id;
    def.emoji = row.emoji;
    def.cookMs = row.cookMs;
    for (const auto& [plantId, count] : row.needs) def.needs.emplace(plantId, count);
    const UnlockXp* unlock = findDishUnlock(row.id);
    // Without an unlock entry a dish gets level 0 and no XP, so it would count as available from
    // the start.
    def.level = unlock ? unlock->level : 0;
    def.xp = unlock ? unlock->xp : 0;
    def.price = basePrices().at(row.id);
    table.emplace(def.id, std::move(def));
  }
  return table;
}

// A customer waits between 30 minutes and 4 hours.
constexpr TimeMs kMinPatienceMs = 1800000;
// Takes its value from the header constant, so the cap applied here and the one other code reads
// cannot drift apart.
constexpr TimeMs kMaxPatienceMs = kLongestPatienceMs;

}  // namespace

// The first call also fills the unlock and price tables, because buildRecipes reads them.
const OrderedMap<RecipeDef>& recipes() {
  static const OrderedMap<RecipeDef> table = buildRecipes();
  return table;
}

const std::vector<std::string>& recipeIds() {
  // Copied from the map once, so the ids follow the order of the rows in buildRecipes.
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> out;
    for (const auto& [id, def] : recipes()) out.push_back(id);
    return out;
  }();
  return ids;
}

const RecipeDef* findRecipe(std::string_view id) {
  auto it = recipes().find(std::string(id));
  // Unknown ids give nullptr; a found pointer refers to the static table and is not the caller's
  // to free.
  return it != recipes().end() ? &it->second : nullptr;
}

// Rounds up, so a fraction goes in the player's favour: fodder at 5 gives 9.75 and pays 10,
// coconut_curry at 95 gives 185.25 and pays 186.
int64_t recipePayPerDish(const RecipeDef& recipe) {
  return static_cast<int64_t>(std::ceil(static_cast<double>(recipe.price) * 1.95));
}

// The square root flattens the price gap: fodder at 5 weighs 4 and coconut_curry at 95 weighs 19,
// so a price 19 times higher gives less than five times the weight. The lower bound of 1 keeps
// even a dish priced 0 in the draw.
int64_t recipeOrderWeight(const RecipeDef& recipe) {
  return std::max<int64_t>(1, std::llround(2.0 * std::sqrt(static_cast<double>(recipe.price))));
}

// The draw comes before the look at qty, so the order size does not alter how many random numbers
// are used.
TimeMs rollCustomerPatienceMs(Random& random, int64_t qty) {
  TimeMs patience = kMinPatienceMs + random.nextInt(kMaxPatienceMs - kMinPatienceMs + 1);
  // Bigger orders are worth waiting for.
  if (qty > 1) patience = std::llround(static_cast<double>(patience) * 1.15);
  // Needed after the 15 % bonus: a draw of 4 hours would grow to 16560000 ms and is cut back to
  // 14400000. For larger orders, draws above roughly 3 hours 29 minutes all end at the cap.
  return std::clamp(patience, kMinPatienceMs, kMaxPatienceMs);
}

}  // namespace hedgeloom
