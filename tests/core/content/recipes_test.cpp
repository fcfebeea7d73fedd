// SPDX-License-Identifier: GPL-3.0-or-later
// The recipe table, its derived pay and order weight, and a new customer's patience.
#include <gtest/gtest.h>

#include "core/content/plants.h"
#include "core/content/progression.h"
#include "core/content/recipes.h"

namespace hedgeloom {
namespace {

using Needs = std::vector<std::pair<std::string, int64_t>>;

// Copies the ingredients into a plain list of pairs, so that comparing two of them also compares
// the order. The same ingredients listed in another order would fail.
Needs needsOf(const RecipeDef& recipe) {
  return Needs(recipe.needs.begin(), recipe.needs.end());
}

TEST(RecipeTableTest, SpotRowsWithIngredientsInTakingOrder) {
  struct Case {
    const char* id;
    TimeMs cookMs;
    int64_t level, price, xp, pay, weight;
    Needs needs;
  };
  const Case cases[] = {
      {"fodder", 45000, 0, 5, 8, 10, 4, {{"grass", 3}}},
      {"garden_stew", 150000, 5, 18, 22, 36, 8, {{"potato", 2}, {"carrot", 2}, {"onion", 1}}},
      {"popcorn", 70000, 9, 14, 22, 28, 7, {{"corn", 2}}},
      {"ratatouille",
       180000,
       10,
       30,
       38,
       59,
       11,
       {{"eggplant", 1}, {"tomato", 2}, {"onion", 1}, {"pepper", 1}}},
      {"fruit_salad", 90000, 22, 48, 60, 94, 14, {{"melon", 1}, {"blueberry", 1}, {"grape", 1}}},
      {"coconut_curry",
       280000,
       35,
       95,
       144,
       186,
       19,
       {{"coconut", 1}, {"potato", 1}, {"onion", 1}, {"pepper", 1}}},
  };
  for (const Case& c : cases) {
    const RecipeDef* recipe = findRecipe(c.id);
    // Stops here for an unknown id, since every line below dereferences the pointer.
    ASSERT_NE(recipe, nullptr) << c.id;
    EXPECT_EQ(recipe->cookMs, c.cookMs) << c.id;
    EXPECT_EQ(recipe->level, c.level) << c.id;
    EXPECT_EQ(recipe->price, c.price) << c.id;
    EXPECT_EQ(recipe->xp, c.xp) << c.id;
    EXPECT_EQ(recipePayPerDish(*recipe), c.pay) << c.id;
    EXPECT_EQ(recipeOrderWeight(*recipe), c.weight) << c.id;
    EXPECT_EQ(needsOf(*recipe), c.needs) << c.id;
  }
}

// A dish's level and XP stand both in the recipe and in the unlock table, so a change to one needs
// the same change in the other. The test also ties recipeIds to the order of the recipe table.
TEST(RecipeTableTest, EveryRecipeIsCookableFromRealCropsAndMatchesItsUnlock) {
  ASSERT_EQ(recipes().size(), 25u);
  // Equal sizes keep the running index in the loop below within recipeIds.
  ASSERT_EQ(recipeIds().size(), 25u);
  EXPECT_EQ(recipeIds().front(), "fodder");
  EXPECT_EQ(recipeIds().back(), "coconut_curry");
  size_t i = 0;
  for (const auto& [id, recipe] : recipes()) {
    EXPECT_EQ(id, recipeIds()[i++]);
    EXPECT_EQ(id, recipe.id);
    EXPECT_FALSE(recipe.needs.empty()) << id;
    for (const auto& [plantId, count] : recipe.needs) {
      EXPECT_NE(findPlant(plantId), nullptr) << id << " needs " << plantId;
      EXPECT_GE(count, 1) << id;
    }
    const UnlockXp* unlock = findDishUnlock(id);
    ASSERT_NE(unlock, nullptr) << id;
    EXPECT_EQ(recipe.level, unlock->level) << id;
    EXPECT_EQ(recipe.xp, unlock->xp) << id;
  }
  // The menu and the unlock table list the dishes in the same order.
  auto unlock = dishUnlocks().begin();
  for (const std::string& id : recipeIds()) EXPECT_EQ((unlock++)->first, id);
}

// Two dishes may have the same emoji, so an emoji cannot serve to identify a recipe. A crop id is
// not a recipe id either.
TEST(RecipeTableTest, FodderAndMushroomSoupShareTheBowl) {
  EXPECT_EQ(findRecipe("fodder")->emoji, findRecipe("mushroom_soup")->emoji);
  EXPECT_EQ(findRecipe("carrot"), nullptr);
}

// Patience is 30 minutes plus the draw, multiplied by 1.15 for an order of two and capped at four
// hours. The middle draw gives 1 800 000 + 3 000 000 = 4 800 000 for one portion and 5 520 000 for
// two.
TEST(CustomerPatienceTest, DrawScaledForBigOrdersAndClamped) {
  struct Case {
    const char* label;
    int64_t draw;  // offset above 30 minutes
    int64_t qty;
    TimeMs patience;
  };
  const Case cases[] = {
      {"single, lowest draw", 0, 1, 1800000},
      {"single, highest draw", 12600000, 1, 14400000},
      {"single, middle", 3000000, 1, 4800000},
      {"two portions, lowest draw", 0, 2, 2070000},
      {"two portions, middle", 3000000, 2, 5520000},
      {"two portions capped", 12200000, 2, 14400000},  // 14 000 000 × 1.15 = 16 100 000
      {"no portions count as one", 0, 0, 1800000},
  };
  for (const Case& c : cases) {
    ScriptedRandom random({c.draw}, {});
    EXPECT_EQ(rollCustomerPatienceMs(random, c.qty), c.patience) << c.label;
    // Together with the next check this allows exactly one draw, a whole number. An extra one
    // would shift the results of everything else that shares the generator.
    EXPECT_EQ(random.draws(), 1) << c.label;
    EXPECT_EQ(random.intDraws(), 1) << c.label;
  }
}

TEST(CustomerPatienceTest, DrawsOverTheWholeInclusiveRange) {
  // The bound of the draw is one above the span, so four hours itself can come up.
  class BoundSpy final : public Random {
   public:
    // Records the bound and answers with the largest value it permits, which drives the patience
    // to its upper end: 12 600 000 + 1 800 000 = 14 400 000.
    int64_t nextInt(int64_t n) override {
      bound = n;
      return n - 1;
    }
    double nextDouble() override { return 0.0; }
    int64_t bound = 0;
  } spy;
  EXPECT_EQ(rollCustomerPatienceMs(spy, 1), 14400000);
  // nextInt excludes its bound. With 12 600 000 here, the longest patience would fall one
  // millisecond short of four hours.
  EXPECT_EQ(spy.bound, 12600001);
}

}  // namespace
}  // namespace hedgeloom
