// SPDX-License-Identifier: GPL-3.0-or-later
// The world tick: the pest check's pace, eligibility and chances, step order, quiet ticks, quests
// after the pause and catching up after a long gap.
#include <gtest/gtest.h>

#include "../garden/garden_fixture.h"
#include "../log_line_printer.h"
#include "core/l10n/l10n.h"
#include "core/util/random.h"
#include "core/world/tick.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

constexpr TimeMs kNow = 50000000;
constexpr TimeMs kDay = 86400000;

class WorldTickTest : public ::testing::Test {
 protected:
  void SetUp() override { L10n::setInitial(AppLang::en); }
};

// A field whose only plant is a coconut (72 minutes to grow) planted at kNow, with the last pest
// roll 50 s ago.
GameState oneSlowPlant() {
  GameState state = emptyField(24, kNow);
  state.slots[0] = planted("coconut", kNow);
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
  const Case cases[] = {
      {"49.9 s apart roll once", kNow + 49900, kNow, 1},
      {"50 s apart roll twice", kNow + 50000, kNow + 50000, 2},
      {"a day apart roll once more; the ripe plant no longer draws", kNow + kDay, kNow + kDay, 1},
  };
  for (const Case& c : cases) {
    GameState state = oneSlowPlant();
    ScriptedRandom random;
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
  ScriptedRandom random;  // every double is 0

  const std::vector<GameLogLine> expected = {
      {"🐛 pests on 🌱 @5 — spray, shoo, or lose time", "warning"},
      {"🐛 pests on 🥕 @7 — spray, shoo, or lose time", "warning"},
  };
  EXPECT_EQ(maybeSpawnPests(state, kNow, random), expected);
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
    for (const double margin : {-1e-9, 1e-9}) {
      GameState state = emptyField(24, kNow);
      state.lastPestCheck = kNow - 50000;
      state.weather = WeatherState{c.weather, kNow, kNow + 300000, {}};
      state.slots[9] = planted("coconut", kNow, c.soil, c.mood);
      state.slots[c.besideHive ? 18 : 20] = obstacle("beehive");
      if (c.hiveTier > 0) state.upgrades["hive"] = c.hiveTier;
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
  state.slots[1].shooUntil = kNow;
  state.slots[2] = planted("grass", kNow);
  state.slots[3] = PlotSlot(SlotType::empty, "loam", "tired", kNow - 1000000);
  for (size_t i = 4; i < 8; ++i) state.slots[i] = obstacle("stone");
  state.kitchen.burners[0] = BurnerJob{"fodder", kNow - 60000, kNow - 1, false, std::nullopt};
  // Draws: the weather pick lands on rain, the one fresh empty plot is blessed, the growing grass
  // catches pests; integer draws are 0 (a good dish, the first quest of the pool).
  ScriptedRandom random({}, {0.7, 0.0, 0.0});
  random.fallback(0.99);

  const std::vector<GameLogLine> lines = tickWorldSystems(state, kNow, random);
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
    ScriptedRandom random;

    const std::vector<GameLogLine> lines = tickWorldSystems(state, kNow, random);
    ASSERT_FALSE(lines.empty()) << c.label;
    EXPECT_EQ(lines.front().text, "🐛 pests on 🥥 @1 — spray, shoo, or lose time") << c.label;
    EXPECT_EQ(lines.size(), c.announced ? 2u : 1u) << c.label;
    if (c.announced) {
      EXPECT_EQ(lines.back().text.rfind("new quest: ", 0), 0u) << c.label;
      EXPECT_EQ(lines.back().kind, "system") << c.label;
    }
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
  state.kitchen.counter.customers.push_back(
      Customer{"c-1", "🧔", "Ann", "fodder", 1, 10, kNow, kNow + 120000});
  state.quest = QuestState{"water", std::nullopt, 5, 20, 8, "Water plots 5×", 0, "water-1"};
  state.slots[0] = planted("coconut", kNow);
  const TimeMs later = kNow + kDay;
  ScriptedRandom random;
  random.fallback(0.99);  // no pests, no blessing

  tickWorldSystems(state, later, random);
  EXPECT_EQ(state.weather.since, later);
  EXPECT_EQ(state.weather.nextAt, later + 300000) << "a new five-minute period from now";
  EXPECT_EQ(state.lastPestCheck, later);
  EXPECT_EQ(state.lastActiveAt, later);
  EXPECT_TRUE(state.kitchen.counter.customers.size() <= 1u);
  EXPECT_EQ(state.stats.leftHungry, 1);
  EXPECT_EQ(state.kitchenRep, 20) << "leaving while the player was away costs nothing";

  // Five minutes less one millisecond later nothing rotates.
  const std::string kind = state.weather.id;
  tickWorldSystems(state, later + 299999, random);
  EXPECT_EQ(state.weather.since, later);
  EXPECT_EQ(state.weather.id, kind);
}

}  // namespace
}  // namespace hedgeloom
