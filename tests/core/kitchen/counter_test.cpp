// SPDX-License-Identifier: GPL-3.0-or-later
// The counter: customer draws, arrivals, leaving with reputation loss or grace, and serving.
#include <gtest/gtest.h>

#include <limits>

#include "core/kitchen/cooking.h"
#include "core/kitchen/counter.h"
#include "core/l10n/l10n.h"
#include "kitchen_fixture.h"

namespace hedgeloom {
namespace {

using testing::customer;
using testing::job;
using testing::kitchenAt;

// Checks how customers come to the counter, wait, get served or leave. tickKitchen() moves it all
// forward: it settles the burners, then removes customers whose time is up, then lets a new one in
// if the next check is due and there is room. Serving is a separate step that takes dishes from
// the pantry and pays credits, reputation and experience. Most tests script the random draws, so
// the order of draws is fixed here as well; a new draw in the middle would shift the values after
// it.
constexpr TimeMs kNow = 50000000;
constexpr TimeMs kHour = 3600000;

// The joiner U+200D and the selector U+FE0F cannot be seen in plain text. As escapes they stay
// visible, and a lost one would make the comparison with a customer's face fail.
const char* const kFarmer = "\U0001F468\u200D\U0001F33E";
const char* const kCook = "\U0001F469\u200D\U0001F373";
const char* const kBeardedMan = "\U0001F9D4\u200D\u2642\uFE0F";
const char* const kDetective = "\U0001F575\uFE0F";

class CounterTest : public ::testing::Test {
 protected:
  // Messages are compared as English text, so the global language is set before each test.
  void SetUp() override { L10n::setInitial(AppLang::en); }
};

TEST_F(CounterTest, CustomersOrderUnlockedDishesByPriceWeight) {
  // Level 1 offers fodder, clover tea and carrot juice with weights 4 : 5 : 6 (total 15).
  struct Case {
    double u;
    const char* recipeId;
  };
  // The draw is scaled to the total weight of 15: 0.26 gives 3.9 and falls within the 4 of fodder,
  // 0.27 gives 4.05 and falls to the tea. The tea ends at 4 + 5 = 9, and 0.6, right on that edge,
  // still belongs to it.
  const Case cases[] = {
      {0.0, "fodder"},     {0.26, "fodder"},       {0.27, "clover_tea"},
      {0.6, "clover_tea"}, {0.61, "carrot_juice"}, {0.9999, "carrot_juice"},
  };
  const GameState state = kitchenAt(1);
  for (const Case& c : cases) {
    ScriptedRandom random({}, {c.u});
    EXPECT_EQ(detail::pickCustomerRecipe(state, random), c.recipeId) << "u = " << c.u;
    EXPECT_EQ(random.draws(), 1) << "u = " << c.u;
  }
  // With the whole menu unlocked, a draw close to 1 must end on the last dish and not run past the
  // list.
  ScriptedRandom last({}, {0.9999});
  EXPECT_EQ(detail::pickCustomerRecipe(kitchenAt(35), last), "coconut_curry");
}

TEST_F(CounterTest, MakeCustomerDrawsInOrder) {
  struct Case {
    const char* label;
    int64_t level;
    std::vector<double> doubles;  // recipe, then portions when the dish allows two
    std::vector<int64_t> ints;    // face, name, patience, id number
    Customer expected;
    int doubleDraws;
  };
  // Patience is 1800000 ms plus the third integer: 12600000 gives 14400000 in the first row. A
  // second portion needs a draw below 0.22 and doubles the price, 2 * 10 = 20 for fodder. The id
  // is built from the arrival time and the last integer.
  const Case cases[] = {
      {"two portions of fodder",
       1,
       {0.0, 0.21},
       {9, 17, 12600000, 1234},
       {"c-50000000-1234", kFarmer, "Tess", "fodder", 2, 20, kNow, kNow + 14400000},
       2},
      {"a 0.22 draw orders one portion",
       1,
       {0.9999, 0.22},
       {8, 0, 0, 9998},
       {"c-50000000-9998", kDetective, "Rye", "carrot_juice", 1, 18, kNow, kNow + 1800000},
       2},
      {"level-5 dish: no portion draw",
       5,
       {0.9999},
       {11, 5, 1000000, 0},
       {"c-50000000-0", kBeardedMan, "Bram", "garden_stew", 1, 36, kNow, kNow + 2800000},
       1},
      {"the cook face",
       1,
       {0.0, 0.9},
       {10, 9, 0, 1},
       {"c-50000000-1", kCook, "Oat", "fodder", 1, 10, kNow, kNow + 1800000},
       2},
  };
  for (const Case& c : cases) {
    GameState state = kitchenAt(c.level, kNow);
    ScriptedRandom random;
    // The values are queued one at a time and used up in the order they were added, separately for
    // doubles and integers.
    for (double d : c.doubles) random.doubles({d});
    for (int64_t i : c.ints) random.ints({i});
    EXPECT_EQ(detail::makeCustomer(state, kNow, random), c.expected) << c.label;
    // The stew row expects a single double draw. A portion draw made for a dish that does not
    // allow two would shift the draws that follow.
    EXPECT_EQ(random.doubleDraws(), c.doubleDraws) << c.label;
    EXPECT_EQ(random.intDraws(), 4) << c.label;
  }
}

TEST_F(CounterTest, SpawnCustomerRespectsTheCounterSize) {
  // Level 9 has two places, and both are taken below.
  GameState state = kitchenAt(9, kNow);
  state.kitchen.counter.customers = {customer("Rye", "fodder", 1, 10, kNow, kHour),
                                     customer("Pip", "fodder", 1, 10, kNow, kHour)};
  ScriptedRandom random;
  EXPECT_EQ(spawnCustomer(state, kNow, random), std::nullopt);
  // A full counter is noticed before anything is drawn, so the random sequence stays untouched.
  EXPECT_EQ(random.draws(), 0);
  EXPECT_EQ(state.kitchen.counter.customers.size(), 2u);

  state.farmXp = farmerXpTable()[10];  // three places from level 10
  std::optional<Customer> c = spawnCustomer(state, kNow, random);
  ASSERT_TRUE(c.has_value());
  ASSERT_EQ(state.kitchen.counter.customers.size(), 3u);
  // New customers join at the end, so the counter keeps the order of arrival.
  EXPECT_EQ(state.kitchen.counter.customers.back(), *c);
}

TEST_F(CounterTest, ArrivalAtTheCheckTime) {
  struct Case {
    const char* label;
    double portionDraw;
    const char* line;
  };
  const Case cases[] = {
      {"one portion", 0.5, "🧔 Rye wants 🥣 Field fodder · pays 10$"},
      {"two portions", 0.1, "🧔 Rye wants 🥣 Field fodder ×2 · pays 20$"},
  };
  for (const Case& c : cases) {
    GameState state = kitchenAt(1, kNow - 1000);
    // The check is due when the time is reached, not only once it has passed.
    state.kitchen.counter.nextAt = kNow;
    // Integers in order: face, name, patience, id number, and 1234 for the next check. The doubles
    // pick the fodder and the number of portions.
    ScriptedRandom random({0, 0, 0, 42, 1234}, {0.0, c.portionDraw});

    std::vector<GameLogLine> lines = tickKitchen(state, kNow, random);
    EXPECT_EQ(lines, (std::vector<GameLogLine>{{c.line, "system"}})) << c.label;
    EXPECT_EQ(state.kitchen.counter.customers.size(), 1u) << c.label;
    // The next check is set 40000 ms ahead plus the last integer: 40000 + 1234 = 41234.
    EXPECT_EQ(state.kitchen.counter.nextAt, kNow + 41234) << c.label;
    EXPECT_EQ(state.lastActiveAt, kNow) << c.label;
  }
}

TEST_F(CounterTest, NoArrivalWhenFullOrNotYetDue) {
  struct Case {
    const char* label;
    int64_t level;
    int waiting;
    TimeMs nextAt;
    size_t customersAfter;
    TimeMs nextAtAfter;
  };
  // A full counter still sets its next check, otherwise the check would stay due on each tick. The
  // new time is counted from now and not from the old nextAt, as the row that was 5 ms late shows.
  const Case cases[] = {
      {"full at level 9", 9, 2, kNow, 2, kNow + 40000 + 777},
      {"full at level 21", 21, 4, kNow - 5, 4, kNow + 40000 + 777},
      {"room at level 10", 10, 2, kNow, 3, kNow + 40000 + 777},
      {"not yet due", 1, 0, kNow + 1, 0, kNow + 1},
  };
  for (const Case& c : cases) {
    GameState state = kitchenAt(c.level, kNow);
    for (int i = 0; i < c.waiting; ++i) {
      state.kitchen.counter.customers.push_back(customer("Rye", "fodder", 1, 10, kNow, kHour));
    }
    state.kitchen.counter.nextAt = c.nextAt;
    const bool arrives = c.customersAfter > static_cast<size_t>(c.waiting);
    ScriptedRandom random;
    // The double draws do not matter here. The fallback answers them, since the dish and with it
    // the number of draws depend on the level.
    random.fallback(0.5);
    if (arrives) {
      random.ints({0, 0, 0, 0, 777});  // face, name, patience, id, next check
    } else {
      random.ints({777});  // next check only
    }

    tickKitchen(state, kNow, random);
    EXPECT_EQ(state.kitchen.counter.customers.size(), c.customersAfter) << c.label;
    EXPECT_EQ(state.kitchen.counter.nextAt, c.nextAtAfter) << c.label;
    const bool due = c.nextAt <= kNow;
    // Five integers for an arrival, one for a due check at a full counter, none before the check
    // is due.
    EXPECT_EQ(random.intDraws(), arrives ? 5 : due ? 1 : 0) << c.label;
  }
}

TEST_F(CounterTest, CustomersWhoseTimeRanOutLeave) {
  struct Case {
    const char* label;
    int64_t rep;
    TimeMs away;  // since the last kitchen tick
    int64_t repAfter;
    std::vector<GameLogLine> summary;
  };
  // Each customer who leaves costs 3 reputation, so three cost 9. The loss stops at zero and the
  // line reports what was really lost, 5 out of 5 in the first row. With nothing to lose there is
  // no summary line. After more than 4 hours away nothing is lost, but exactly 4 hours still costs
  // the full amount.
  const Case cases[] = {
      {"loss stops at zero", 5, 1000, 0, {{"reputation −5 (3 left) · rep 0", "warning"}}},
      {"full loss", 20, 1000, 11, {{"reputation −9 (3 left) · rep 11", "warning"}}},
      {"nothing to lose", 0, 1000, 0, {}},
      {"three hours away", 20, 3 * kHour, 11, {{"reputation −9 (3 left) · rep 11", "warning"}}},
      {"exactly four hours away",
       20,
       4 * kHour,
       11,
       {{"reputation −9 (3 left) · rep 11", "warning"}}},
      {"four hours and 1 ms away",
       20,
       4 * kHour + 1,
       20,
       {{"3 left while away — no reputation loss (offline > 4h)", "dim"}}},
      {"six hours away",
       5,
       6 * kHour,
       5,
       {{"3 left while away — no reputation loss (offline > 4h)", "dim"}}},
  };
  for (const Case& c : cases) {
    GameState state = kitchenAt(5, kNow - c.away);
    // The next check is an hour off, so no arrival mixes into the expected lines.
    state.kitchen.counter.nextAt = kNow + kHour;
    state.kitchenRep = c.rep;
    // Rye's time ends exactly at kNow and he leaves, while Pip has 1 ms left and stays. Nell
    // wanted a dish that does not exist; she still leaves and counts, with "?" in place of the
    // icon.
    state.kitchen.counter.customers = {
        customer("Rye", "fodder", 1, 10, kNow - 2 * kHour, 2 * kHour),  // leaves right now
        customer("Pip", "garden_stew", 1, 36, kNow - kHour, kHour + 1, kFarmer),  // stays
        customer("Nell", "gruel", 1, 10, kNow - 5 * kHour, kHour),
        customer("Moss", "clover_tea", 1, 12, kNow - 3 * kHour, kHour, kCook),
    };
    ScriptedRandom random;

    std::vector<GameLogLine> lines = tickKitchen(state, kNow, random);
    std::vector<GameLogLine> expected = {
        {"🧔 Rye left hungry — wanted 🥣", "error"},
        {"🧔 Nell left hungry — wanted ?", "error"},
        {std::string(kCook) + " Moss left hungry — wanted 🍵", "error"},
    };
    expected.insert(expected.end(), c.summary.begin(), c.summary.end());
    EXPECT_EQ(lines, expected) << c.label;
    EXPECT_EQ(state.kitchenRep, c.repAfter) << c.label;
    // The counter of hungry customers goes up even when the long absence spares the reputation.
    EXPECT_EQ(state.stats.leftHungry, 3) << c.label;
    ASSERT_EQ(state.kitchen.counter.customers.size(), 1u) << c.label;
    EXPECT_EQ(state.kitchen.counter.customers[0].name, "Pip") << c.label;
    // Each tick stores its own time, from which the next one measures how long the player was
    // away.
    EXPECT_EQ(state.lastActiveAt, kNow) << c.label;
  }
}

TEST_F(CounterTest, TickRunsBurnersThenLeavingThenArrival) {
  GameState state = kitchenAt(1, kNow - 1000);
  // With only 1 point there is less to lose than the usual 3, so the line below says −1.
  state.kitchenRep = 1;
  state.kitchen.burners[1] = job("fodder", kNow - 45000, kNow);
  state.kitchen.counter.customers = {customer("Ash", "fodder", 1, 10, kNow - kHour, kHour)};
  state.kitchen.counter.nextAt = kNow;
  // The order of the phases decides who gets which integer: 10 settles the fodder as good, and the
  // five zeros go to the arrival and the next check. If the arrival came first, 10 would pick
  // another face. Six integers and two doubles make the 8 draws checked at the end.
  ScriptedRandom random({10, 0, 0, 0, 0, 0}, {0.0, 0.5});

  const std::vector<GameLogLine> expected = {
      {"🍳 burner 2 ready: 🥣 Field fodder — claim", "warning"},
      {"🧔 Ash left hungry — wanted 🥣", "error"},
      {"reputation −1 (1 left) · rep 0", "warning"},
      {"🧔 Rye wants 🥣 Field fodder · pays 10$", "system"},
  };
  EXPECT_EQ(tickKitchen(state, kNow, random), expected);
  EXPECT_TRUE(state.kitchen.burners[1]->notified);
  EXPECT_EQ(random.draws(), 8);
}

TEST_F(CounterTest, PatienceFraction) {
  const Customer c = customer("Rye", "fodder", 1, 10, 1000, 2000);
  struct Case {
    const char* label;
    TimeMs at;
    double frac;
  };
  // The value is the share of the waiting time still left. This customer leaves at 1000 + 2000 =
  // 3000, so at 2000 the share is 1000 / 2000 = 0.5; it is held between 0 and 1.
  const Case cases[] = {
      {"before arrival", 0, 1.0}, {"on arrival", 1000, 1.0},    {"halfway", 2000, 0.5},
      {"at leaving", 3000, 0.0},  {"after leaving", 9000, 0.0},
  };
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(customerPatienceFrac(c, k.at), k.frac) << k.label;
}

TEST_F(CounterTest, ServingGardenStewPaysTipRushReputationAndXp) {
  GameState state = kitchenAt(5, kNow);
  state.credits = 100;
  addPantry(state, "garden_stew");
  // The waiting window is 40 minutes, short enough for the highest rush pay, and 39 of 40 minutes
  // are left, well above the 0.55 needed for a tip.
  state.kitchen.counter.customers = {
      customer("Rye", "garden_stew", 1, 36, kNow - 60000, 40 * 60000)};

  auto r = serveCustomer(state, 0, kNow);
  ASSERT_TRUE(r.ok) << r.error.value_or("");
  EXPECT_EQ(*r.message, "🧔 Rye got 🍲×1 · +36$ · tip +7$ · rush +6$ · rep +10 · +22xp");
  // 100 + 36 for the dish + 7 tip + 6 rush = 149. The earned amount in the details is the sum of
  // the last three, 49.
  EXPECT_EQ(state.credits, 149);
  EXPECT_EQ(state.kitchenRep, 10);
  EXPECT_EQ(state.stats.served, 1);
  EXPECT_TRUE(state.kitchen.counter.customers.empty());
  EXPECT_TRUE(state.inventory.pantry.empty());
  EXPECT_EQ(*state.farmXp, farmerXpTable()[5] + 22);
  EXPECT_EQ(r.details.earned, 49);
  EXPECT_EQ(r.details.tip, 7);
  EXPECT_EQ(r.details.rush, 6);
  EXPECT_EQ(r.details.rep, 10);
  EXPECT_EQ(r.details.recipeId, "garden_stew");
  EXPECT_EQ(r.details.xp, 22);
  EXPECT_FALSE(r.details.leveled);
  EXPECT_EQ(r.details.level, 5);
}

TEST_F(CounterTest, ServingTwoPortionsGivesHalfAgainAsMuchXp) {
  GameState state = kitchenAt(1, kNow);
  addPantry(state, "fodder");
  addPantry(state, "fodder");
  addPantry(state, "fodder");
  // The customer's time ran out six hours ago. Serving does not check this; only a tick removes
  // customers, so a late one who is still at the counter can be served for the plain price.
  state.kitchen.counter.customers = {
      customer("Rye", "fodder", 2, 20, kNow - 10 * kHour, 14400000)};  // late: no tip, no rush

  auto r = serveCustomer(state, 0, kNow);
  ASSERT_TRUE(r.ok) << r.error.value_or("");
  EXPECT_EQ(*r.message, "🧔 Rye got 🥣×2 · +20$ · rep +10 · +24xp");
  EXPECT_EQ(state.credits, 20);
  EXPECT_EQ(pantryCount(state, "fodder"), 1);
  EXPECT_EQ(r.details.xp, 24);
  // The 24 points are enough to get from the start of level 1 to level 2, and the details report
  // the level after serving.
  EXPECT_TRUE(r.details.leveled);
  EXPECT_EQ(r.details.level, 2);
}

TEST_F(CounterTest, TipAndRushBounds) {
  // A 36$ order: tip 18 % → 7, rush 15 % → 6, 10 % → 4, 5 % → 2 (all rounded up).
  struct Case {
    const char* label;
    TimeMs window;
    TimeMs servedAfter;
    int64_t tip;
    int64_t rush;
  };
  // Each limit belongs to the better side, so 1 ms more drops to the next step. Rush depends on
  // the whole window and not on what is left of it: the row just under 0.55 loses the tip but
  // keeps the rush. Exactly 0.55 is (2000000 - 900000) / 2000000. After the leaving time both are
  // zero.
  const Case cases[] = {
      {"45 min window", 2700000, 0, 7, 6},
      {"45 min + 1 ms", 2700001, 0, 7, 4},
      {"90 min window", 5400000, 0, 7, 4},
      {"90 min + 1 ms", 5400001, 0, 7, 2},
      {"2 h window", 7200000, 0, 7, 2},
      {"2 h + 1 ms", 7200001, 0, 7, 0},
      {"patience left exactly 0.55", 2000000, 900000, 7, 6},
      {"patience left just under 0.55", 2000000, 900001, 0, 6},
      {"served after leaving time", 14400000, 15000000, 0, 0},
  };
  for (const Case& c : cases) {
    GameState state = kitchenAt(5, kNow);
    addPantry(state, "garden_stew");
    state.kitchen.counter.customers = {customer("Rye", "garden_stew", 1, 36, kNow, c.window)};

    auto r = serveCustomer(state, 0, kNow + c.servedAfter);
    ASSERT_TRUE(r.ok) << c.label;
    EXPECT_EQ(r.details.tip, c.tip) << c.label;
    EXPECT_EQ(r.details.rush, c.rush) << c.label;
    EXPECT_EQ(state.credits, 36 + c.tip + c.rush) << c.label;
    // A bonus of zero is left out of the message instead of being shown as +0$.
    EXPECT_EQ(r.message->find("tip") != std::string::npos, c.tip > 0) << c.label;
    EXPECT_EQ(r.message->find("rush") != std::string::npos, c.rush > 0) << c.label;
  }
}

TEST_F(CounterTest, ServeCustomerFailures) {
  struct Case {
    const char* label;
    int64_t index;
    const char* error;
    size_t customersAfter;
  };
  const Case cases[] = {
      {"index beyond the counter", 2, "no such customer", 2},
      {"negative index", -1, "no such customer", 2},
      {"too few dishes", 0, "need 🍲 ×2 (have 1) — cook first", 2},
      {"unknown dish: the customer goes", 1, "customer wanted unknown dish — left", 1},
  };
  for (const Case& c : cases) {
    GameState state = kitchenAt(5, kNow);
    addPantry(state, "garden_stew");
    // The pantry holds one stew and Rye wants two, so the order fails as a whole and the one dish
    // stays.
    state.kitchen.counter.customers = {customer("Rye", "garden_stew", 2, 72, kNow, kHour),
                                       customer("Pip", "gruel", 1, 10, kNow, kHour)};
    const GameState before = state;

    auto r = serveCustomer(state, c.index, kNow);
    EXPECT_FALSE(r.ok) << c.label;
    EXPECT_EQ(r.error.value_or("<none>"), c.error) << c.label;
    EXPECT_EQ(state.kitchen.counter.customers.size(), c.customersAfter) << c.label;
    // The customers were checked above, and in the last row one of them is gone. Putting the old
    // list back lets the next line compare the rest of the state.
    state.kitchen.counter.customers = before.kitchen.counter.customers;
    EXPECT_EQ(state, before) << c.label << ": nothing else changes";
  }
}

TEST_F(CounterTest, ReputationIsCapped) {
  struct Case {
    int64_t rep;
    int64_t after;
  };
  // A negative stored value counts as zero, so -7 becomes 10 and not 3. A value already above the
  // cap is brought down to it.
  const Case cases[] = {
      {0, 10}, {-7, 10}, {kCounterMax - 3, kCounterMax}, {kCounterMax + 5, kCounterMax}};
  for (const Case& c : cases) {
    GameState state = kitchenAt(1);
    state.kitchenRep = c.rep;
    // The full 10 is returned even when the cap swallows part or all of it, so this is not the
    // change in reputation.
    EXPECT_EQ(grantKitchenRep(state), 10) << c.rep;
    EXPECT_EQ(state.kitchenRep, c.after) << c.rep;
  }
}

TEST_F(CounterTest, ServeNextPrefersTheNamedDishThenAnyCoveredOrder) {
  struct Case {
    const char* label;
    std::optional<std::string> recipeId;
    bool stocked;
    bool empty;
    const char* served;  // name of the customer served, or the error
  };
  // The pantry has one salsa and two fodder. Rye is first but his stew is not covered, so Pip is
  // the first who can be served. A named dish only takes precedence if an order for it is covered;
  // otherwise the search goes on as if none had been named.
  const Case cases[] = {
      {"no dish named", std::nullopt, true, false, "Pip"},
      {"named dish with a covered order", "fodder", true, false, "Nell"},
      {"named dish not covered", "garden_stew", true, false, "Pip"},
      {"named dish nobody ordered", "popcorn", true, false, "Pip"},
      {"nothing covered", std::nullopt, false, false,
       "no matching dish in stock — cook their order"},
      {"nobody waiting", "fodder", true, true, "counter empty — wait for customers"},
  };
  for (const Case& c : cases) {
    GameState state = kitchenAt(6, kNow);
    if (c.stocked) {
      addPantry(state, "tomato_salsa");
      addPantry(state, "fodder");
      addPantry(state, "fodder");
    }
    if (!c.empty) {
      state.kitchen.counter.customers = {customer("Rye", "garden_stew", 1, 36, kNow, kHour),
                                         customer("Pip", "tomato_salsa", 1, 34, kNow, kHour),
                                         customer("Nell", "fodder", 2, 20, kNow, kHour)};
    }
    const auto before = state.kitchen.counter.customers;

    auto r = serveNext(state, kNow, c.recipeId);
    if (!r.ok) {
      EXPECT_EQ(r.error.value_or(""), c.served) << c.label;
      // A failed call leaves the customers and their order alone.
      EXPECT_EQ(state.kitchen.counter.customers, before) << c.label;
      continue;
    }
    EXPECT_NE(r.message->find(c.served), std::string::npos) << c.label << ": " << *r.message;
    EXPECT_EQ(state.kitchen.counter.customers.size(), 2u) << c.label;
  }
}

TEST_F(CounterTest, ExtremeSavedValuesSaturateInsteadOfOverflowing) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  GameState state = kitchenAt(5, kNow);
  // Subtracting this from kNow would exceed the range of int64_t, so the difference has to stop at
  // the maximum.
  state.lastActiveAt = kMin;  // reads as a very long time away
  state.credits = kMax - 5;
  addPantry(state, "garden_stew");
  state.kitchen.counter.customers = {
      Customer{"c-x", "\U0001F9D4", "Rye", "garden_stew", 1, kMax, kMin, kMax}};
  state.kitchen.burners[0] = job("fodder", kMin, kMax);

  ScriptedRandom random;
  // The dish and the customer both end at the maximum time, so neither is due and the tick has
  // nothing to report.
  EXPECT_TRUE(tickKitchen(state, kNow, random).empty());
  // The elapsed and the total time both stop at the maximum, so their ratio is 1.0, although the
  // true share is about one half.
  EXPECT_DOUBLE_EQ(burnerProgress(*state.kitchen.burners[0], kNow), 1.0);
  auto r = serveCustomer(state, 0, kNow);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.details.earned, kMax);
  // There was room for only 5 more credits, so the balance stops at the maximum instead of
  // wrapping to a negative number.
  EXPECT_EQ(state.credits, kMax);
}

}  // namespace
}  // namespace hedgeloom
