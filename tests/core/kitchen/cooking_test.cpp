// SPDX-License-Identifier: GPL-3.0-or-later
// Cooking on burners: starting, the outcome draw, claiming, announcing, pantry and need texts.
#include <gtest/gtest.h>

#include "core/garden/inventory.h"
#include "core/kitchen/cooking.h"
#include "core/l10n/l10n.h"
#include "kitchen_fixture.h"

namespace hedgeloom {
namespace {

using testing::job;
using testing::kitchenAt;

// Checks the life of a dish from crops to pantry. startCook() takes the crops and puts a job on a
// burner. Once the job's time is up, resolveBurnerOutcome() draws good or burned a single time and
// stores the result in the job, and both announcing and claiming rely on that stored result.
// Claiming then frees the burner and moves a good dish to the pantry. The random source is
// scripted, so the tests can also check that no draw is made where none is due.
constexpr TimeMs kNow = 1000000;
// Cooking time of a garden stew in milliseconds. A started job is expected to end exactly this
// long after its start.
constexpr TimeMs kStewMs = 150000;

// Level 5 (garden stew unlocked) with exactly one garden stew's worth of crops.
GameState stewKitchen() {
  // Level 5 is the lowest that unlocks the stew; at level 4 it is still locked.
  GameState state = kitchenAt(5, kNow);
  addStock(state, "potato", 2);
  addStock(state, "carrot", 2);
  addStock(state, "onion", 1);
  return state;
}

class CookingTest : public ::testing::Test {
 protected:
  // The expected messages are English, and the language is global state that another test may have
  // changed.
  void SetUp() override { L10n::setInitial(AppLang::en); }
};

TEST_F(CookingTest, RecipeUnlockedFollowsTheFarmerLevel) {
  struct Case {
    const char* label;
    int64_t level;
    const char* recipeId;
    bool unlocked;
  };
  // A dish is unlocked once the farmer level reaches the dish's own level. An unknown id stays
  // locked even at level 35, so it never passes as a dish without a level.
  const Case cases[] = {
      {"level-0 dish at level 1", 1, "fodder", true},
      {"level-1 dish at level 1", 1, "carrot_juice", true},
      {"level-2 dish at level 1", 1, "onion_soup", false},
      {"stew at level 4", 4, "garden_stew", false},
      {"stew at level 5", 5, "garden_stew", true},
      {"unknown recipe", 35, "gruel", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recipeUnlocked(kitchenAt(c.level), c.recipeId), c.unlocked) << c.label;
  }
}

TEST_F(CookingTest, StartCookFailsOnTheFirstFailingCheckAndChangesNothing) {
  struct Case {
    const char* label;
    int64_t level;
    const char* recipeId;
    bool stocked;
    bool burnersBusy;
    const char* error;
  };
  // Each row also fails the checks that come after the one it names, so the error text proves the
  // order: known recipe, level, crops, free burner. Only the last row has the crops, since
  // otherwise the missing ones would be reported first.
  const Case cases[] = {
      {"unknown recipe, all else wrong too", 1, "gruel", false, true, "unknown recipe \"gruel\""},
      {"locked before missing crops", 4, "garden_stew", false, true, "🍲 locked — keep leveling"},
      {"missing crops before busy burners", 5, "garden_stew", false, true,
       "missing: 🥔 need 2 (have 1), 🥕 need 2 (have 0)"},
      {"every burner busy", 5, "garden_stew", true, true, "all burners busy — claim or wait"},
  };
  for (const Case& c : cases) {
    GameState state = kitchenAt(c.level, kNow);
    if (c.stocked) {
      state = stewKitchen();
    } else {
      // One potato of two, no carrots, and more onions than the one needed. The error must list
      // the first two crops with their counts and leave out the onions.
      addStock(state, "potato", 1);
      addStock(state, "onion", 4);
    }
    if (c.burnersBusy) {
      // At level 5 the kitchen has two burners, so these two jobs leave no idle one.
      state.kitchen.burners = {job("fodder", kNow, kNow + 1), job("fodder", kNow, kNow + 1)};
    }
    const GameState before = state;

    auto r = startCook(state, c.recipeId, kNow);
    EXPECT_FALSE(r.ok) << c.label;
    EXPECT_EQ(r.error.value_or("<none>"), c.error) << c.label;
    EXPECT_FALSE(r.message.has_value()) << c.label;
    // The whole state is compared, so crops taken before a later check fails would show up here.
    EXPECT_EQ(state, before) << c.label << ": a failed cook takes nothing from stock";
  }
}

TEST_F(CookingTest, StartCookTakesTheCropsAndFillsTheFirstIdleBurner) {
  GameState state = stewKitchen();
  addStock(state, "onion", 1);  // one onion is left over
  // With burner 0 busy, the search for an idle one has to move on to index 1.
  state.kitchen.burners[0] = job("fodder", kNow - 10, kNow + 10);

  auto r = startCook(state, "garden_stew", kNow);
  ASSERT_TRUE(r.ok) << r.error.value_or("");
  EXPECT_EQ(*r.message, "🍳 burner 2: cooking 🍲 Garden stew…");
  // The details hold the index from 0, while the message counts burners from 1.
  EXPECT_EQ(r.details.burner, 1);
  ASSERT_TRUE(state.kitchen.burners[1].has_value());
  EXPECT_EQ(*state.kitchen.burners[1], job("garden_stew", kNow, kNow + kStewMs));
  // The entry is removed, not left at 0. Code that lists the stock can then take each entry as a
  // crop that is owned.
  EXPECT_FALSE(state.inventory.stock.contains("potato")) << "a used-up crop leaves the bag";
  EXPECT_FALSE(state.inventory.stock.contains("carrot"));
  EXPECT_EQ(stockCount(state, "onion"), 1);
}

TEST_F(CookingTest, MissingNeedsListsShortIngredientsInRecipeOrder) {
  GameState state = kitchenAt(5);
  addStock(state, "carrot", 2);
  addStock(state, "onion", 1);
  addStock(state, "potato", 1);
  // The carrots are exactly enough and the single onion too, so only the potato is listed.
  EXPECT_EQ(missingNeeds(state, "garden_stew"), std::vector<std::string>{"🥔 need 2 (have 1)"});
  addStock(state, "potato", 1);
  EXPECT_TRUE(missingNeeds(state, "garden_stew").empty());
  // An unknown recipe gives one entry with the error text. An empty list would read as "nothing
  // missing".
  EXPECT_EQ(missingNeeds(state, "gruel"), std::vector<std::string>{"unknown recipe \"gruel\""});
}

TEST_F(CookingTest, OutcomeDrawIsComparedWithTheCookSuccessPercent) {
  struct Case {
    const char* label;
    int64_t cookskill;
    int64_t draw;
    bool good;
  };
  // The dish is good when the draw is below the success percent: 50 without skill, 60 at tier 1.
  // At tier 9 even a draw of 99 succeeds, and a stored tier above the maximum still gives a sure
  // success.
  const Case cases[] = {
      {"no skill, 49 of 100", 0, 49, true}, {"no skill, 50 of 100", 0, 50, false},
      {"tier 1, 59 of 100", 1, 59, true},   {"tier 1, 60 of 100", 1, 60, false},
      {"tier 9, 99 of 100", 9, 99, true},   {"stored above max, 99", 12, 99, true},
  };
  for (const Case& c : cases) {
    GameState state = kitchenAt(5, kNow);
    // Tier 0 leaves the key out, so a missing upgrade has to count as no skill.
    if (c.cookskill > 0) state.upgrades["cookskill"] = c.cookskill;
    state.kitchen.burners[0] = job("garden_stew", kNow - kStewMs, kNow);
    ScriptedRandom random({c.draw}, {});

    std::optional<bool> o = resolveBurnerOutcome(state, *state.kitchen.burners[0], kNow, random);
    ASSERT_TRUE(o.has_value()) << c.label;
    EXPECT_EQ(*o, c.good) << c.label;
    EXPECT_EQ(state.kitchen.burners[0]->succeeded, c.good) << c.label;
    // The burned counter goes up when the outcome is drawn, not when the dish is tossed.
    EXPECT_EQ(state.stats.burned, c.good ? 0 : 1) << c.label;
    EXPECT_EQ(random.intDraws(), 1) << c.label;
  }
}

TEST_F(CookingTest, OutcomeIsUndecidedWhileCookingAndDrawnOnlyOnce) {
  GameState state = kitchenAt(5, kNow);
  state.kitchen.burners[0] = job("garden_stew", kNow, kNow + kStewMs);
  BurnerJob& stew = *state.kitchen.burners[0];
  // The first value burns the dish. The second would make it good, so a repeated draw would show
  // as a changed outcome.
  ScriptedRandom random({99, 0}, {});

  EXPECT_EQ(resolveBurnerOutcome(state, stew, kNow + kStewMs - 1, random), std::nullopt);
  EXPECT_EQ(random.draws(), 0) << "nothing is drawn before the dish is ready";
  EXPECT_EQ(resolveBurnerOutcome(state, stew, kNow + kStewMs, random), false);
  EXPECT_EQ(resolveBurnerOutcome(state, stew, kNow + kStewMs + 5000, random), false)
      << "a decided outcome never changes";
  EXPECT_EQ(random.draws(), 1);
  EXPECT_EQ(state.stats.burned, 1) << "a burned dish is counted once";
}

TEST_F(CookingTest, ClaimBurnerFailures) {
  struct Case {
    const char* label;
    int64_t index;
    std::optional<BurnerJob> burner;  // put on burner 1 (index 0)
    TimeMs at;
    const char* error;
  };
  // The remaining time is rounded up to whole seconds: 999 ms gives 1s and 1001 ms gives 2s. A
  // dish that is not ready therefore never reports 0s.
  const Case cases[] = {
      {"beyond the burners", 7, job("fodder", 0, kNow), kNow, "bad burner"},
      {"negative index", -1, job("fodder", 0, kNow), kNow, "bad burner"},
      {"idle burner", 0, std::nullopt, kNow, "burner 1 empty"},
      {"999 ms left rounds up", 0, job("fodder", 0, kNow), kNow - 999,
       "burner 1 still cooking (1s)"},
      {"1001 ms left", 0, job("fodder", 0, kNow), kNow - 1001, "burner 1 still cooking (2s)"},
  };
  for (const Case& c : cases) {
    GameState state = kitchenAt(5, kNow);
    state.kitchen.burners[0] = c.burner;
    const GameState before = state;
    ScriptedRandom random;
    auto r = claimBurner(state, c.index, c.at, random);
    EXPECT_FALSE(r.ok) << c.label;
    EXPECT_EQ(r.error.value_or("<none>"), c.error) << c.label;
    // These failures leave the job on its burner, unlike the broken recipe in the next test.
    EXPECT_EQ(state, before) << c.label;
    EXPECT_EQ(random.draws(), 0) << c.label;
  }
}

TEST_F(CookingTest, ClaimingABrokenRecipeClearsTheBurner) {
  GameState state = kitchenAt(5, kNow);
  // The job is ready but its recipe does not exist, so it can never become a dish. The claim
  // reports an error and still empties the burner, which would otherwise stay blocked for good.
  state.kitchen.burners[1] = job("gruel", 0, kNow);
  ScriptedRandom random;
  auto r = claimBurner(state, 1, kNow, random);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.value_or(""), "broken recipe — cleared burner");
  EXPECT_FALSE(state.kitchen.burners[1].has_value());
  EXPECT_TRUE(state.inventory.pantry.empty());
  EXPECT_EQ(random.draws(), 0);
}

TEST_F(CookingTest, ClaimingAGoodDishFillsThePantry) {
  GameState state = kitchenAt(5, kNow);
  state.kitchen.burners[0] = job("garden_stew", kNow - kStewMs, kNow);
  // A draw of 0 is below the 50 percent of a kitchen without skill, so the dish is good. The
  // outcome was not decided before, so the claim makes the draw itself.
  ScriptedRandom random({0}, {});

  auto r = claimBurner(state, 0, kNow, random);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(*r.message, "✓ claimed 🍲 Garden stew ×1 → counter stock");
  EXPECT_EQ(r.details.recipeId, "garden_stew");
  EXPECT_EQ(r.details.qty, 1);
  EXPECT_FALSE(r.details.burned);
  EXPECT_EQ(pantryCount(state, "garden_stew"), 1);
  EXPECT_EQ(state.stats.cooked, 1);
  EXPECT_FALSE(state.kitchen.burners[0].has_value());
}

TEST_F(CookingTest, ClaimingABurnedDishTossesItWithoutDrawingAgain) {
  GameState state = kitchenAt(5, kNow);
  state.upgrades["cookskill"] = 1;
  state.kitchen.burners[0] = job("garden_stew", kNow - kStewMs, kNow);
  // Tier 1 means 60 percent, and 60 is not below 60, so the dish burns. It is decided here before
  // the claim, as happens when a tick gets to it first.
  ScriptedRandom tick({60}, {});
  ASSERT_EQ(resolveBurnerOutcome(state, *state.kitchen.burners[0], kNow, tick), false);

  ScriptedRandom claim({0}, {});  // would be a good dish if it were drawn
  auto r = claimBurner(state, 0, kNow + 1, claim);
  ASSERT_TRUE(r.ok) << "tossing a burned dish is a successful claim";
  EXPECT_EQ(*r.message, "tossed burned 🍲 Garden stew");
  EXPECT_TRUE(r.details.burned);
  EXPECT_EQ(r.details.pct, 60);
  EXPECT_EQ(claim.draws(), 0);
  EXPECT_TRUE(state.inventory.pantry.empty());
  // Still 1: the dish was counted when its outcome was drawn, and tossing it adds nothing.
  EXPECT_EQ(state.stats.burned, 1);
  EXPECT_EQ(state.stats.cooked, 0);
  EXPECT_FALSE(state.kitchen.burners[0].has_value());
}

TEST_F(CookingTest, ClaimReadyClaimsReadyBurnersInOrder) {
  GameState state = kitchenAt(24, kNow);  // four burners
  state.kitchen.burners = {
      job("garden_stew", 0, kNow),            // ready, drawn good
      job("fodder", 0, kNow + 1),             // still cooking
      job("gruel", 0, kNow),                  // broken: cleared without a line
      job("clover_tea", 0, kNow - 5, false),  // ready, already burned
  };
  // One value is enough, because only the stew needs a draw: the fodder is not ready, the gruel
  // has no recipe and the tea is already decided.
  ScriptedRandom random({0}, {});

  ClaimReadyResult c = claimReady(state, kNow, random);
  // Only the good dish counts as claimed. The tossed one has a log line but is left out of the
  // number.
  EXPECT_EQ(c.claimed, 1);
  ASSERT_EQ(c.lines.size(), 2u);
  EXPECT_EQ(c.lines[0], (GameLogLine{"✓ claimed 🍲 Garden stew ×1 → counter stock", "success"}));
  EXPECT_EQ(c.lines[1], (GameLogLine{"tossed burned 🍵 Clover tea", "warning"}));
  EXPECT_TRUE(state.kitchen.burners[1].has_value()) << "a cooking dish stays";
  EXPECT_FALSE(state.kitchen.burners[0] || state.kitchen.burners[2] || state.kitchen.burners[3]);

  // The fodder is ready 1 ms later, so this second call at the same time finds nothing.
  ClaimReadyResult none = claimReady(state, kNow, random);
  EXPECT_EQ(none.claimed, 0);
  EXPECT_EQ(none.lines, (std::vector<GameLogLine>{{"nothing ready to claim", "dim"}}));
}

TEST_F(CookingTest, BurnerProgressAndReadiness) {
  const BurnerJob stew = job("garden_stew", 1000, 3000);
  struct Case {
    const char* label;
    TimeMs at;
    double progress;
  };
  // Progress is the elapsed share of the cooking time, (2000 - 1000) / (3000 - 1000) = 0.5 at
  // halfway, held between 0 and 1 outside that span.
  const Case cases[] = {
      {"before start", 0, 0.0}, {"at start", 1000, 0.0},   {"halfway", 2000, 0.5},
      {"ready", 3000, 1.0},     {"long after", 9000, 1.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(burnerProgress(stew, c.at), c.progress) << c.label;

  EXPECT_FALSE(isBurnerSuccess(stew, 3000) || isBurnerBurned(stew, 3000))
      << "an undecided ready dish is neither";
  EXPECT_TRUE(isBurnerSuccess(job("fodder", 0, 10, true), 10));
  // A stored outcome does not count before the dish is ready: at 9 of 10 ms it is neither a
  // success nor burned.
  EXPECT_FALSE(isBurnerSuccess(job("fodder", 0, 10, true), 9));
  EXPECT_TRUE(isBurnerBurned(job("fodder", 0, 10, false), 10));
  EXPECT_FALSE(isBurnerBurned(job("fodder", 0, 10, false), 9));
}

TEST_F(CookingTest, EachFinishedDishIsAnnouncedOnce) {
  GameState state = kitchenAt(24, kNow);
  state.kitchen.burners = {
      job("garden_stew", 0, kNow),     // decided now: good
      job("fodder", 0, kNow),          // decided now: burned
      job("gruel", 0, kNow, true),     // unknown recipe, already decided
      job("clover_tea", 0, kNow + 1),  // still cooking
  };
  // The draws go to burners 1 and 2 in order: 10 is below 50 and good, 80 is not and burns. The
  // gruel is already decided and the tea not ready, so neither uses a value.
  ScriptedRandom random({10, 80}, {});

  std::vector<GameLogLine> lines = announceReadyBurners(state, kNow, random);
  const std::vector<GameLogLine> expected = {
      {"🍳 burner 1 ready: 🍲 Garden stew — claim", "warning"},
      {"🔥 burner 2 burned 🥣 Field fodder — toss it (cook 50%)", "error"},
      {"🍳 burner 3 ready: ? gruel — claim", "warning"},
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(random.draws(), 2);
  // This flag keeps a dish from being announced again while it waits on the burner to be claimed.
  EXPECT_TRUE(state.kitchen.burners[0]->notified);
  EXPECT_FALSE(state.kitchen.burners[3]->notified);

  // The tea became ready at kNow + 1. Its draw is beyond the two scripted values, and the burned
  // count of 1 at the end shows that it comes out good.
  EXPECT_EQ(announceReadyBurners(state, kNow + 1000, random).size(), 1u)
      << "the fourth dish is announced once it is ready";
  EXPECT_TRUE(announceReadyBurners(state, kNow + 2000, random).empty())
      << "nothing is announced twice";
  EXPECT_EQ(state.stats.burned, 1);
}

TEST_F(CookingTest, PantryHelpersAndOwnedIds) {
  GameState state = kitchenAt(5);
  addPantry(state, "tomato_salsa");
  addPantry(state, "fodder");
  addPantry(state, "fodder");
  // An id that is not a recipe is left out of the owned list, even with a count above zero.
  state.inventory.pantry["gruel"] = 3;  // not a recipe
  EXPECT_EQ(pantryCount(state, "fodder"), 2);
  // Fodder comes first although the salsa was added first, so the list does not follow the order
  // of adding.
  EXPECT_EQ(ownedPantryIds(state), (std::vector<std::string>{"fodder", "tomato_salsa"}));
  // A request for more than is there takes nothing, which is why the single portion can still be
  // taken next.
  EXPECT_FALSE(takePantry(state, "tomato_salsa", 2));
  EXPECT_TRUE(takePantry(state, "tomato_salsa", 1));
  EXPECT_EQ(ownedPantryIds(state), (std::vector<std::string>{"fodder"}));
}

TEST_F(CookingTest, NeedTexts) {
  GameState state = kitchenAt(5);
  addStock(state, "potato", 1);
  addStock(state, "carrot", 2);
  const OrderedMap<int64_t>& stew = findRecipe("garden_stew")->needs;
  EXPECT_EQ(formatNeeds(stew), "🥔2 🥕2 🧅1");
  EXPECT_EQ(formatNeedsHave(state, stew), "🥔1/2 🥕2/2 🧅0/1");

  OrderedMap<int64_t> odd;
  // The unknown crop is put in before the carrot and is printed first with "?" as its icon. Its
  // stock counts as 0.
  odd["gruelroot"] = 2;
  odd["carrot"] = 1;
  EXPECT_EQ(formatNeeds(odd), "?2 🥕1");
  EXPECT_EQ(formatNeedsHave(state, odd), "?0/2 🥕2/1");

  EXPECT_EQ(recipeBlurb(*findRecipe("garden_stew")),
            "🥔2 🥕2 🧅1 → 🍲 · customers pay ~36$");
}

}  // namespace
}  // namespace hedgeloom
