// SPDX-License-Identifier: GPL-3.0-or-later
// A new game's exact shape and draw order, and the repairs of a loaded game.
#include <gtest/gtest.h>

#include "core/content/progression.h"
#include "core/garden/new_game.h"
#include "core/util/random.h"
#include "garden_fixture.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// A fixed "now" for all the tests here. Its digits are repeated in the expected quest id
// "harvest-1700000000000", so the two must change together.
constexpr TimeMs kT = 1700000000000;

// Nothing is scripted, so the generator serves its default values. The fields compared exactly
// here are those that do not hang on the draws; for the plots only the number of obstacles and the
// shared fields are checked.
TEST(NewGameTest, StartingPosition) {
  ScriptedRandom random;
  const GameState state = createDefaultState(kT, random);

  EXPECT_EQ(state.credits, 28);
  EXPECT_EQ(state.inventory.stock,
            (OrderedMap<int64_t>{{"grass", 6}, {"clover", 2}, {"carrot", 1}}));
  EXPECT_EQ(state.inventory.items, (OrderedMap<int64_t>{{"watercan", 3}, {"pesticide", 1}}));
  EXPECT_TRUE(state.inventory.pantry.empty());
  // Two burners exist from the start, and an idle one is held as nullopt rather than left out of
  // the vector.
  EXPECT_EQ(state.kitchen.burners,
            (std::vector<std::optional<BurnerJob>>{std::nullopt, std::nullopt}));
  EXPECT_TRUE(state.kitchen.counter.customers.empty());
  // The first customer is due 40 seconds after the start, so the counter opens empty.
  EXPECT_EQ(state.kitchen.counter.nextAt, kT + 40000);
  // Clear weather starts now and is due to change after 300000 ms, which is five minutes.
  EXPECT_EQ(state.weather, (WeatherState{"clear", kT, kT + 300000, {}}));
  EXPECT_EQ(state.stats, GameStats{});
  EXPECT_EQ(state.harvested, 0);
  EXPECT_EQ(state.farmXp, 0);
  EXPECT_EQ(state.dug, 0);
  EXPECT_EQ(state.kitchenRep, 0);
  EXPECT_EQ(state.lastPestCheck, kT);
  EXPECT_EQ(state.lastActiveAt, kT);
  // Zero means that no cooldown is pending.
  EXPECT_EQ(state.questReadyAt, 0);
  EXPECT_TRUE(state.upgrades.empty());

  ASSERT_EQ(state.slots.size(), 24u);
  int obstacles = 0;
  for (const PlotSlot& slot : state.slots) {
    EXPECT_EQ(slot.moodId, "fresh");
    EXPECT_EQ(slot.moodAt, kT);
    EXPECT_EQ(slot.waters, 0);
    EXPECT_FALSE(slot.plantId);
    if (slot.type == SlotType::obstacle) {
      ++obstacles;
      // A hive is stored as an obstacle too, but it comes from the player placing one and must not
      // turn up among the starting junk.
      EXPECT_NE(slot.obstacleId, "beehive");
    } else {
      EXPECT_EQ(slot.type, SlotType::empty);
      EXPECT_FALSE(slot.obstacleId);
    }
  }
  // Nine of the 24 plots are blocked, which leaves 15 free.
  EXPECT_EQ(obstacles, 9);
}

// Pins the order in which random numbers are consumed. Moving or adding a draw in
// createDefaultState shifts every later value, so the soils, obstacle kinds or quest below would
// change.
TEST(NewGameTest, DrawsSoilsThenShuffleThenObstaclesThenTheFirstQuest) {
  // Soils: plot 0 sand, plot 1 clay, plot 23 rich, the rest loam. Then obstacle kinds.
  ScriptedRandom random;
  random.doubles({0.6, 0.9});
  // Plots 2 to 22 take 21 draws of 0.1; with the two before and the one after, that makes the 24
  // soil draws.
  for (int i = 2; i < 23; ++i) random.doubles({0.1});
  random.doubles({0.99});
  random.doubles({0.95, 0.9, 0.0});  // rubble, stump, weed; then stone from the fallback
  random.fallback(0.5);
  // Integer draws of 0 move every index one place down: the obstacles land on plots 1..9 in that
  // order. The 24th integer picks the first quest of the level.
  const GameState state = createDefaultState(kT, random);

  // One draw for each plot's soil, then one for the kind of each of the nine obstacles.
  EXPECT_EQ(random.doubleDraws(), 24 + 9);
  // Shuffling 24 plots takes 23 swaps, and one more integer picks the quest.
  EXPECT_EQ(random.intDraws(), 23 + 1);

  // Plot 0 is moved to the very end of the shuffled order, so it is not among the nine that get an
  // obstacle.
  EXPECT_EQ(state.slots[0], PlotSlot(SlotType::empty, "sand", "fresh", kT));
  EXPECT_EQ(state.slots[1], PlotSlot(SlotType::obstacle, "clay", "fresh", kT, "rubble"))
      << "an obstacle keeps the soil rolled for its plot";
  EXPECT_EQ(state.slots[2].obstacleId, "stump");
  EXPECT_EQ(state.slots[3].obstacleId, "weed");
  // Three of the nine kinds were scripted; the remaining six use the fallback of 0.5, which gives
  // stone.
  for (size_t i = 4; i <= 9; ++i) EXPECT_EQ(state.slots[i].obstacleId, "stone") << i;
  for (size_t i = 10; i < 24; ++i) EXPECT_EQ(state.slots[i].type, SlotType::empty) << i;
  // The last soil draw, 0.99, lands on the last plot, which shows that soils are rolled in plot
  // order and are not moved by the shuffle.
  EXPECT_EQ(state.slots[23].soilId, "rich");

  ASSERT_TRUE(state.quest);
  EXPECT_EQ(state.quest->type, "harvest");
  EXPECT_EQ(state.quest->plantId, "grass");
  EXPECT_EQ(state.quest->need, 8);
  EXPECT_EQ(state.quest->reward, 10);
  EXPECT_EQ(state.quest->xpReward, 25);
  EXPECT_EQ(state.quest->progress, 0);
  // The id joins the quest type and the time of the roll.
  EXPECT_EQ(state.quest->id, "harvest-1700000000000");
}

TEST(NewGameTest, ObstaclesFollowTheShuffle) {
  // Drawing j = k every time swaps nothing: the first nine plots become the obstacles.
  ScriptedRandom random;
  // The shuffle walks from the last index down to 1, and its draw may equal the current index. The
  // quest pick that follows is left to the default.
  for (int64_t k = 23; k >= 1; --k) random.ints({k});
  const GameState state = createDefaultState(kT, random);
  for (size_t i = 0; i < 24; ++i) {
    EXPECT_EQ(state.slots[i].type, i < 9 ? SlotType::obstacle : SlotType::empty) << i;
  }
}

// Real draws differ from run to run, so only facts that hold for any of them are checked: the
// size, the number of obstacles and the presence of a quest.
TEST(NewGameTest, TheSystemGeneratorKeepsTheShape) {
  SystemRandom random;
  const GameState state = createDefaultState(kT, random);
  int64_t obstacles = 0;
  for (const PlotSlot& slot : state.slots) obstacles += slot.type == SlotType::obstacle ? 1 : 0;
  EXPECT_EQ(state.slots.size(), 24u);
  EXPECT_EQ(obstacles, 9);
  EXPECT_TRUE(state.quest);
}

// One state carries several unrelated defects at once, so the repairs must work together and not
// disturb each other. The draw counts at the end show which of them used the generator.
TEST(HydrateTest, RepairsALoadedGame) {
  GameState state = emptyField(24);
  state.slots[3].soilId = "lava";
  state.slots[4].moodId = "grumpy";
  state.weather = WeatherState{"hail", 5, 300005, {"rain"}};
  // An absent xp value is rebuilt from the harvest count: 7 harvests give 14. That is why the
  // field is optional and not simply 0.
  state.farmXp.reset();
  state.harvested = 7;
  state.kitchen.burners = {std::nullopt};
  state.kitchen.counter.nextAt = 0;
  // The "weathercal" entry sits among the tools, but hydrate moves it to the upgrades and leaves
  // the watercans alone.
  state.inventory.items = {{"watercan", 2}, {"weathercal", 1}};
  // One level of this upgrade owes the field a row of eight plots, so 24 becomes 32.
  state.upgrades["fieldrow"] = 1;
  state.questReadyAt = kT - 1;

  ScriptedRandom random;
  hydrate(state, kT, random);

  EXPECT_EQ(state.slots[3].soilId, "loam");
  EXPECT_EQ(state.slots[4].moodId, "fresh");
  EXPECT_EQ(state.weather, (WeatherState{"clear", 5, 300005, {"rain"}}))
      << "only the id is replaced";
  EXPECT_EQ(state.farmXp, 14);
  EXPECT_EQ(state.kitchen.burners.size(), 2u);
  // A next-customer time of 0 counts as not scheduled and gets the same 40 seconds as a new game.
  EXPECT_EQ(state.kitchen.counter.nextAt, kT + 40000);
  EXPECT_EQ(state.inventory.items, (OrderedMap<int64_t>{{"watercan", 2}}));
  EXPECT_EQ(state.upgrades.at("weathercal"), 1);
  EXPECT_EQ(state.slots.size(), 32u);
  EXPECT_TRUE(state.quest) << "the cooldown is over";
  // The eight added plots account for 16 draws, two per plot; the single integer below is the
  // quest pick.
  EXPECT_EQ(random.doubleDraws(), 16);
  EXPECT_EQ(random.intDraws(), 1);
}

TEST(HydrateTest, TheFieldGrowsBeforeTheQuestIsRolled) {
  // No obstacles on three rows, so a dig quest is only possible once the owed fourth row of
  // junk is there. At level 1 the seventh template offered is "dig_early".
  GameState state = emptyField(24);
  state.upgrades["fieldrow"] = 1;
  // The seventh offer depends on the field: with nothing to dig, the same pick of 6 gives a water
  // quest. The type checked below therefore tells the two possible orders apart.
  ScriptedRandom random({6}, {});
  hydrate(state, kT, random);
  ASSERT_TRUE(state.quest);
  EXPECT_EQ(state.quest->type, "dig");
}

TEST(HydrateTest, KeepsACoolingDownQuestAwayAndAValidQuestInPlace) {
  GameState cooling = emptyField(24);
  // One millisecond short of the end is enough to keep the quest away.
  cooling.questReadyAt = kT + 1;
  ScriptedRandom random;
  hydrate(cooling, kT, random);
  EXPECT_FALSE(cooling.quest);
  EXPECT_EQ(random.draws(), 0);

  GameState active = emptyField(24);
  active.quest = QuestState{"water", std::nullopt, 6, 12, 21, "old label", 2, "water-5"};
  // The same generator is used again, so the zero draws checked below cover both calls.
  hydrate(active, kT, random);
  EXPECT_EQ(active.quest->id, "water-5");
  EXPECT_EQ(active.quest->progress, 2);
  EXPECT_EQ(random.draws(), 0);
}

// The quest still needs 3 − 1 = 2 obstacles. Only the stone counts, since a hive cannot be dug, so
// one is available for two and the quest is replaced.
TEST(HydrateTest, ReplacesADigQuestThatCanNoLongerBeFinished) {
  GameState state = emptyField(24);
  state.slots[0] = obstacle("stone");
  state.slots[1] = obstacle("beehive");
  state.quest = QuestState{"dig", std::nullopt, 3, 16, 30, "Clear obstacles: 3", 1, "dig-5"};
  ScriptedRandom random;
  hydrate(state, kT, random);
  ASSERT_TRUE(state.quest);
  EXPECT_NE(state.quest->type, "dig");
  EXPECT_EQ(state.quest->id, state.quest->type + "-" + std::to_string(kT));
}

// A clock set back (or a crafted file) leaves times far ahead: each comes back to the furthest the
// rules set it, so nothing waits a year; times within the rules stay as they are.
TEST(HydrateTest, BringsTimesFromTheFutureBackIntoRange) {
  // The LL suffix makes the product 64-bit; a year in milliseconds, 31536000000, does not fit in
  // 32 bits.
  constexpr TimeMs kYear = 365LL * 24 * 3600 * 1000;
  struct Case {
    const char* label;
    // Lambdas without captures convert to plain function pointers, so each row can name its own
    // field through a setter and a getter.
    void (*set)(GameState&, TimeMs at);
    TimeMs (*get)(const GameState&);
    // The limit differs by field. Things that have already happened, such as planting, may not lie
    // ahead of now at all, while a next customer may be up to 65 seconds away.
    TimeMs expectedAhead;        // how far ahead of now the time is afterwards
    bool usedUpWhenDue = false;  // a time due now is acted on (a quest rolled), not kept
  };
  const Case cases[] = {
      {"next customer", [](GameState& s, TimeMs at) { s.kitchen.counter.nextAt = at; },
       [](const GameState& s) { return s.kitchen.counter.nextAt; }, 65000},
      {"weather change", [](GameState& s, TimeMs at) { s.weather.nextAt = at; },
       [](const GameState& s) { return s.weather.nextAt; }, 300000},
      {"weather since", [](GameState& s, TimeMs at) { s.weather.since = at; },
       [](const GameState& s) { return s.weather.since; }, 0},
      {"next quest", [](GameState& s, TimeMs at) { s.questReadyAt = at; },
       [](const GameState& s) { return s.questReadyAt; }, 300000, true},
      {"last pest check", [](GameState& s, TimeMs at) { s.lastPestCheck = at; },
       [](const GameState& s) { return s.lastPestCheck; }, 0},
      {"last seen", [](GameState& s, TimeMs at) { s.lastActiveAt = at; },
       [](const GameState& s) { return s.lastActiveAt; }, 0},
      {"planted", [](GameState& s, TimeMs at) { s.slots[0].plantedAt = at; },
       [](const GameState& s) { return *s.slots[0].plantedAt; }, 0},
      {"soil mood", [](GameState& s, TimeMs at) { s.slots[0].moodAt = at; },
       [](const GameState& s) { return s.slots[0].moodAt; }, 0},
      {"shooing", [](GameState& s, TimeMs at) { s.slots[0].shooUntil = at; },
       [](const GameState& s) { return *s.slots[0].shooUntil; }, 1200000},
      {"dish started",
       [](GameState& s, TimeMs at) {
         // Both times of the dish are set to the same moment, but only the start is read back.
         s.kitchen.burners[0] = BurnerJob{.recipeId = "carrot_juice",
                                          .startedAt = at,
                                          .readyAt = at,
                                          .notified = false,
                                          .succeeded = std::nullopt};
       },
       [](const GameState& s) { return s.kitchen.burners[0]->startedAt; }, 0},
      {"guest arrived",
       [](GameState& s, TimeMs at) {
         s.kitchen.counter.customers.push_back(Customer{.id = "c1",
                                                        .face = "🧑",
                                                        .name = "Olek",
                                                        .recipeId = "carrot_juice",
                                                        .qty = 1,
                                                        .pay = 18,
                                                        .arrivedAt = at,
                                                        .leavesAt = at});
       },
       [](const GameState& s) { return s.kitchen.counter.customers[0].arrivedAt; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    for (const TimeMs ahead : {kYear, TimeMs{0}, TimeMs{-5000}}) {
      // Rolling the due quest clears its ready time, so there would be no kept value to compare.
      if (c.usedUpWhenDue && ahead <= 0) continue;
      GameState state = emptyField(24);
      // Plot 0 holds a plant so that the planting, mood and shooing rows act on an occupied plot.
      // The setter runs afterwards and overwrites the fixture's own time.
      state.slots[0] = planted("carrot", kT);
      c.set(state, kT + ahead);
      ScriptedRandom random;
      hydrate(state, kT, random);
      // A time already in range, or in the past, is left as it was.
      const TimeMs expected = ahead > c.expectedAhead ? kT + c.expectedAhead : kT + ahead;
      EXPECT_EQ(c.get(state), expected) << "set " << ahead << " ms ahead";
    }
  }
}

}  // namespace
}  // namespace hedgeloom
