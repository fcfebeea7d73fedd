// SPDX-License-Identifier: GPL-3.0-or-later
// The world tick: the pest check's pace, eligibility and chances, step order, quiet ticks, quests
// after the pause and catching up after a long gap.
#include <gtest/gtest.h>

#include "../garden/garden_fixture.h"
#include "../log_line_printer.h"
#include "core/garden/grow.h"
#include "core/l10n/l10n.h"
#include "core/util/random.h"
#include "core/world/tick.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// Runs the pest roll alone and the whole world tick on hand-built games, with scripted random
// numbers in place of chance. Doubles are used up in the order the steps draw them, so the scripts
// and the draw counts depend on which plots are eligible and on the order of the steps. Several
// steps have a time of their own in the state, such as lastPestCheck, questReadyAt or the
// counter's nextAt. Each test sets those it needs so that the right steps are due at kNow.
constexpr TimeMs kNow = 50000000;
constexpr TimeMs kDay = 86400000;

class WorldTickTest : public ::testing::Test {
 protected:
  // The expected log lines are English and the language is shared by the whole process, so it is
  // set before each test.
  void SetUp() override { L10n::setInitial(AppLang::en); }
};

// A field whose only plant is a coconut (72 minutes to grow) planted at kNow, with the last pest
// roll 50 s ago.
GameState oneSlowPlant() {
  GameState state = emptyField(24, kNow);
  state.slots[0] = planted("coconut", kNow);
  // Exactly 50000 ms have passed at kNow, which is enough for a roll: the bound is inclusive.
  state.lastPestCheck = kNow - 50000;
  return state;
}

TEST_F(WorldTickTest, PestsAreRolledAtMostEvery50Seconds) {
  struct Case {
    const char* label;
    TimeMs secondAt;
    TimeMs lastRoll;
    int draws;
  };
  // The first call draws once in every case. At 49900 ms the second call does nothing and leaves
  // the time of the last roll alone. After a day, 1728 intervals have passed, yet there is one
  // roll and not a series, and the coconut, ripe after 72 minutes, takes no draw in it.
  const Case cases[] = {
      {"49.9 s apart roll once", kNow + 49900, kNow, 1},
      {"50 s apart roll twice", kNow + 50000, kNow + 50000, 2},
      {"a day apart roll once more; the ripe plant no longer draws", kNow + kDay, kNow + kDay, 1},
  };
  for (const Case& c : cases) {
    GameState state = oneSlowPlant();
    ScriptedRandom random;
    // The draw must miss: an infested coconut would no longer be eligible and the second roll
    // would take no draw.
    random.fallback(0.99);
    EXPECT_TRUE(maybeSpawnPests(state, kNow, random).empty()) << c.label;
    EXPECT_TRUE(maybeSpawnPests(state, c.secondAt, random).empty()) << c.label;
    EXPECT_EQ(state.lastPestCheck, c.lastRoll) << c.label;
    EXPECT_EQ(random.doubleDraws(), c.draws) << c.label;
  }
}

TEST_F(WorldTickTest, OnlyGrowingPlantsWithoutPestsCatchThem) {
  GameState state = emptyField(24, kNow);
  state.lastPestCheck = kNow - 50000;
  state.slots[0] = planted("carrot", kNow - 1000000);  // ready
  state.slots[2] = obstacle("stone");
  state.slots[3] = planted("grass", kNow);
  state.slots[3].pest = true;
  state.slots[4] = planted("grass", kNow);
  state.slots[5] = planted("kale", kNow);  // not a plant of this game
  state.slots[6] = planted("carrot", kNow, "sand", "exhausted");
  // A zero draw is below any positive chance, so every eligible plot is infested and a plot left
  // alone was not eligible.
  ScriptedRandom random;  // every double is 0

  // Log lines number plots from 1, so slots 4 and 6 appear as @5 and @7.
  const std::vector<GameLogLine> expected = {
      {"🐛 pests on 🌱 @5 — spray, shoo, or lose time", "warning"},
      {"🐛 pests on 🥕 @7 — spray, shoo, or lose time", "warning"},
  };
  EXPECT_EQ(maybeSpawnPests(state, kNow, random), expected);
  // Ineligible plots must not use up a draw, or scripted numbers would reach the wrong plots.
  EXPECT_EQ(random.doubleDraws(), 2) << "one draw per eligible plot";
  EXPECT_TRUE(state.slots[4].pest);
  EXPECT_TRUE(state.slots[6].pest);
  EXPECT_FALSE(state.slots[0].pest);
  EXPECT_FALSE(state.slots[5].pest);
  EXPECT_EQ(state.slots[1].type, SlotType::empty);
  EXPECT_FALSE(state.slots[1].pest);
}

TEST_F(WorldTickTest, PestChanceFollowsSoilWeatherAndHives) {
  struct Case {
    const char* label;
    const char* soil;
    const char* mood;
    const char* weather;
    bool besideHive;
    int64_t hiveTier;
    double chance;
  };
  // The loam rows give the chance for each weather; soil and hive scale it. Sand in a storm is
  // 0.11 × 1.35 = 0.1485 and clay in clear weather 0.04 × 0.85 = 0.034. A tier-4 hive turns 0.11
  // into 0.044, a factor of 0.4, and a tier-1 hive turns 0.04 into 0.022, a factor of 0.55.
  const Case cases[] = {
      {"loam, sunny", "loam", "fresh", "sunny", false, 0, 0.025},
      {"loam, clear", "loam", "fresh", "clear", false, 0, 0.04},
      {"loam, rain", "loam", "fresh", "rain", false, 0, 0.03},
      {"loam, drought", "loam", "fresh", "drought", false, 0, 0.055},
      {"loam, storm", "loam", "fresh", "storm", false, 0, 0.11},
      {"sand, storm", "sand", "fresh", "storm", false, 0, 0.1485},
      {"clay, clear", "clay", "fresh", "clear", false, 0, 0.034},
      {"the mood does not count", "loam", "exhausted", "clear", false, 0, 0.04},
      {"beside a tier-4 hive", "loam", "fresh", "storm", true, 4, 0.044},
      {"beside a tier-1 hive", "loam", "fresh", "clear", true, 1, 0.022},
      {"a hive without the upgrade", "loam", "fresh", "clear", true, 0, 0.04},
      {"a tier-4 hive that is not adjacent", "loam", "fresh", "clear", false, 4, 0.04},
  };
  for (const Case& c : cases) {
    // A draw below the chance brings pests. Trying one just under and one just over fixes the
    // chance to within 1e-9.
    for (const double margin : {-1e-9, 1e-9}) {
      GameState state = emptyField(24, kNow);
      state.lastPestCheck = kNow - 50000;
      state.weather = WeatherState{c.weather, kNow, kNow + 300000, {}};
      state.slots[9] = planted("coconut", kNow, c.soil, c.mood);
      // Plot 18 counts as a neighbour of plot 9 and plot 20 does not, so the hive is present in
      // both kinds of case and only its place differs.
      state.slots[c.besideHive ? 18 : 20] = obstacle("beehive");
      if (c.hiveTier > 0) state.upgrades["hive"] = c.hiveTier;
      // Plot 9 is the only plant, so it receives the single scripted double.
      ScriptedRandom random({}, {c.chance + margin});
      maybeSpawnPests(state, kNow, random);
      EXPECT_EQ(state.slots[9].pest, margin < 0) << c.label << ", draw " << c.chance + margin;
    }
  }
}

TEST_F(WorldTickTest, ATickThatChangesNothingReturnsNoLines) {
  GameState state = emptyField(24, kNow);
  state.lastPestCheck = kNow - 1000;
  state.lastActiveAt = kNow - 1000;
  state.kitchen.counter.nextAt = kNow + 60000;
  state.quest = QuestState{"water", std::nullopt, 5, 20, 8, "Water plots 5×", 0, "water-1"};
  state.slots[0] = planted("coconut", kNow);
  SystemRandom random;
  EXPECT_TRUE(tickWorldSystems(state, kNow, random).empty());
  EXPECT_EQ(state.lastActiveAt, kNow) << "the kitchen step still records the tick";
}

TEST_F(WorldTickTest, LinesComeInStepOrder) {
  GameState state = emptyField(8, kNow);
  state.weather = WeatherState{"clear", kNow - 300000, kNow, {}};  // rotates now
  state.lastPestCheck = kNow - 50000;
  state.lastActiveAt = kNow - 1000;
  state.kitchen.counter.nextAt = kNow + 60000;
  state.questReadyAt = kNow;                          // the pause ends now
  state.slots[1] = planted("grass", kNow - 1000000);  // ready, shoo due
  state.slots[1].pest = true;
  // A shoo that ends exactly now counts as over, so this tick clears the pest.
  state.slots[1].shooUntil = kNow;
  state.slots[2] = planted("grass", kNow);
  state.slots[3] = PlotSlot(SlotType::empty, "loam", "tired", kNow - 1000000);
  // Stones fill the rest, which leaves plot 0 as the only fresh empty plot and the blessing step
  // with one candidate.
  for (size_t i = 4; i < 8; ++i) state.slots[i] = obstacle("stone");
  // The dish was ready a millisecond ago with its outcome unset and nobody notified, so this tick
  // has to settle it and announce it.
  state.kitchen.burners[0] = BurnerJob{"fodder", kNow - 60000, kNow - 1, false, std::nullopt};
  // Draws: the weather pick lands on rain, the one fresh empty plot is blessed, the growing grass
  // catches pests; integer draws are 0 (a good dish, the first quest of the pool).
  ScriptedRandom random({}, {0.7, 0.0, 0.0});
  // A fourth draw would get 0.99; the count at the end shows that none is made.
  random.fallback(0.99);

  const std::vector<GameLogLine> lines = tickWorldSystems(state, kNow, random);
  // The expected quest line below reads through state.quest, so the test must stop here if there
  // is none.
  ASSERT_TRUE(state.quest);
  const std::vector<GameLogLine> expected = {
      {"🌧️ weather → Rain: rain wakes the garden", "system"},
      {"✨ soil blessed @1 — plant for a jackpot cycle", "warning"},
      {"✋ 🐛 gone @2 · harvest −1 (min 1)", "success"},
      {"🐛 pests on 🌱 @3 — spray, shoo, or lose time", "warning"},
      {"soil @4 recovered → 🟢 Fresh", "dim"},
      {"🍳 burner 1 ready: 🥣 Field fodder — claim", "warning"},
      {"new quest: " + state.quest->label + " (reward " + std::to_string(state.quest->reward) +
           "$ · " + std::to_string(state.quest->xpReward) + "xp)",
       "system"},
  };
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(random.doubleDraws(), 3);
}

TEST_F(WorldTickTest, NewQuestIsAnnouncedOnlyAfterThePause) {
  struct Case {
    const char* label;
    std::optional<QuestState> quest;
    TimeMs readyAt;
    bool announced;
  };
  // The pause is over when questReadyAt equals the current time; one millisecond later is still
  // too early.
  const Case cases[] = {
      {"pause over", std::nullopt, kNow, true},
      {"pause still running", std::nullopt, kNow + 1, false},
      // No obstacles are left, so the dig quest is swapped for another one without a line.
      {"unfinishable quest replaced",
       QuestState{"dig", std::nullopt, 3, 40, 0, "Clear obstacles: 3", 0, "dig-1"}, 0, false},
  };
  for (const Case& c : cases) {
    GameState state = emptyField(24, kNow);
    state.lastPestCheck = kNow - 50000;
    state.lastActiveAt = kNow;
    state.kitchen.counter.nextAt = kNow + 60000;
    state.slots[0] = planted("coconut", kNow);  // catches pests: the quest line must follow it
    state.quest = c.quest;
    state.questReadyAt = c.readyAt;
    // Zero draws make sure the coconut is infested, so there is a pest line to compare the
    // position of the quest line with.
    ScriptedRandom random;

    const std::vector<GameLogLine> lines = tickWorldSystems(state, kNow, random);
    ASSERT_FALSE(lines.empty()) << c.label;
    EXPECT_EQ(lines.front().text, "🐛 pests on 🥥 @1 — spray, shoo, or lose time") << c.label;
    EXPECT_EQ(lines.size(), c.announced ? 2u : 1u) << c.label;
    if (c.announced) {
      // rfind with position 0 is a starts-with test, which leaves the choice of quest open.
      EXPECT_EQ(lines.back().text.rfind("new quest: ", 0), 0u) << c.label;
      EXPECT_EQ(lines.back().kind, "system") << c.label;
    }
    // The std::string makes this compare text; two const char* would compare addresses. Both other
    // cases must end with a quest.
    EXPECT_EQ(state.quest.has_value(), c.label != std::string("pause still running")) << c.label;
  }
}

TEST_F(WorldTickTest, ALongGapIsCaughtUpOnceByTheFirstTick) {
  GameState state = emptyField(24, kNow);
  state.weather = WeatherState{"clear", kNow - 300000, kNow, {}};
  state.lastPestCheck = kNow;
  state.lastActiveAt = kNow;
  state.kitchenRep = 20;
  state.kitchen.counter.nextAt = kNow + 60000;
  // Ann leaves two minutes after kNow, long before the tick a day later.
  state.kitchen.counter.customers.push_back(
      Customer{"c-1", "🧔", "Ann", "fodder", 1, 10, kNow, kNow + 120000});
  state.quest = QuestState{"water", std::nullopt, 5, 20, 8, "Water plots 5×", 0, "water-1"};
  state.slots[0] = planted("coconut", kNow);
  const TimeMs later = kNow + kDay;
  ScriptedRandom random;
  random.fallback(0.99);  // no pests, no blessing

  tickWorldSystems(state, later, random);
  EXPECT_EQ(state.weather.since, later);
  // The gap spans 288 five-minute periods, but the weather rotates once and its new period starts
  // from the tick, not from the old nextAt.
  EXPECT_EQ(state.weather.nextAt, later + 300000) << "a new five-minute period from now";
  EXPECT_EQ(state.lastPestCheck, later);
  EXPECT_EQ(state.lastActiveAt, later);
  // The next arrival has also fallen due during the gap, so one new guest may stand where Ann was.
  EXPECT_TRUE(state.kitchen.counter.customers.size() <= 1u);
  EXPECT_EQ(state.stats.leftHungry, 1);
  // The departure still counts in the statistics above; only the reputation is spared.
  EXPECT_EQ(state.kitchenRep, 20) << "leaving while the player was away costs nothing";

  // Five minutes less one millisecond later nothing rotates.
  const std::string kind = state.weather.id;
  tickWorldSystems(state, later + 299999, random);
  // The start time is checked along with the id because a rotation could pick the same weather
  // again.
  EXPECT_EQ(state.weather.since, later);
  EXPECT_EQ(state.weather.id, kind);
}

// What the player reads of the world at some time: the growth of the first three crops, whether
// they are ripe, and each time still to wait (or since the pest check).
struct SeenTimers {
  std::vector<double> growth;
  std::vector<bool> ripe;
  std::vector<TimeMs> waits;
  bool operator==(const SeenTimers&) const = default;
};

void PrintTo(const SeenTimers& seen, std::ostream* out) {
  *out << "growth";
  for (const double g : seen.growth) *out << " " << g;
  *out << ", ripe";
  for (const bool r : seen.ripe) *out << " " << r;
  *out << ", waits";
  for (const TimeMs w : seen.waits) *out << " " << w;
}

// A regression: with the clock set back while the game ran, every crop showed its growth plus the
// time set back, the weather and the guests waited that long, and crops ripe before a jump to 1970
// were no longer ripe. Now the tick after the jump leaves every timer with the time it had left.
TEST_F(WorldTickTest, AClockSetBackWhileTheGameRunsFreezesNothing) {
  constexpr TimeMs kAt = 1800000000000;  // 2027
  constexpr TimeMs kMinute = 60000;
  GameState before = emptyField(24, kAt - 40 * kMinute);
  before.slots[0] = planted("coconut", kAt - 30 * kMinute);  // about half grown
  before.slots[1] = planted("grass", kAt - 10 * kMinute);    // ripe
  before.slots[2] = planted("carrot", kAt - kMinute);
  before.slots[2].shooUntil = kAt + 5 * kMinute;
  before.kitchen.burners = {BurnerJob{.recipeId = "carrot_juice",
                                      .startedAt = kAt - kMinute,
                                      .readyAt = kAt + kMinute,
                                      .notified = false,
                                      .succeeded = std::nullopt},
                            std::nullopt};
  before.kitchen.counter.customers.push_back(Customer{.id = "c1",
                                                      .face = "🧑",
                                                      .name = "Olek",
                                                      .recipeId = "carrot_juice",
                                                      .qty = 1,
                                                      .pay = 18,
                                                      .arrivedAt = kAt - kMinute,
                                                      .leavesAt = kAt + 2 * kMinute});
  before.kitchen.counter.nextAt = kAt + 30000;
  before.weather.nextAt = kAt + 4 * kMinute;
  before.lastPestCheck = kAt - 10000;
  before.lastActiveAt = kAt;
  before.questReadyAt = kAt + 3 * kMinute;

  const auto seen = [](const GameState& state, TimeMs now) {
    SeenTimers out;
    for (int64_t i = 0; i < 3; ++i) {
      out.growth.push_back(slotProgress(state, i, now));
      out.ripe.push_back(isReady(state, i, now));
    }
    out.waits = {*state.slots[2].shooUntil - now,
                 state.kitchen.burners[0]->readyAt - now,
                 state.kitchen.counter.customers.empty()
                     ? -1
                     : state.kitchen.counter.customers[0].leavesAt - now,
                 state.kitchen.counter.nextAt - now,
                 state.weather.nextAt - now,
                 state.questReadyAt - now,
                 now - state.lastPestCheck};
    return out;
  };
  const auto tickAt = [](GameState state, TimeMs now) {
    ScriptedRandom random;
    random.fallback(0.99);
    tickWorldSystems(state, now, random);
    return state;
  };
  // The time between the last tick and the jump back cannot be told: the world stands where it
  // stood at that tick.
  const SeenTimers expected = seen(tickAt(before, kAt), kAt);
  ASSERT_EQ(expected.ripe, (std::vector<bool>{false, true, false}));

  const struct {
    const char* label;
    TimeMs tickAt;
  } cases[] = {
      {"a second back", kAt - 1000},
      {"a day back", kAt - kDay},
      {"back to 1970", 5000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const GameState after = tickAt(before, c.tickAt);
    EXPECT_EQ(seen(after, c.tickAt), expected);
    EXPECT_EQ(after.lastActiveAt, c.tickAt);
  }

  // A visit to 2100 and back: what happened there stays (the crops ripened, the guest left), and
  // nothing waits for 2100 afterwards.
  const TimeMs in2100 = 4102444800000;
  const GameState back = tickAt(tickAt(before, in2100), kAt + 1000);
  const SeenTimers afterVisit = seen(back, kAt + 1000);
  EXPECT_EQ(afterVisit.ripe, (std::vector<bool>{true, true, true}));
  for (const Customer& guest : back.kitchen.counter.customers) EXPECT_NE(guest.id, "c1");
  EXPECT_LE(afterVisit.waits[4], 300000) << "the weather";
  EXPECT_LE(afterVisit.waits[3], 65000) << "the next guest";
  EXPECT_GE(afterVisit.waits[6], 0) << "the pest check";
  EXPECT_LE(afterVisit.waits[5], 300000) << "the next quest";
}

}  // namespace
}  // namespace hedgeloom
