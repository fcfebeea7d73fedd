// SPDX-License-Identifier: GPL-3.0-or-later
// Quests: labels, achievability, rolling, cooldown, and the lines of progress and completion.
#include <gtest/gtest.h>

#include "core/content/progression.h"
#include "core/content/quests.h"
#include "core/garden/quests.h"
#include "core/l10n/l10n.h"
#include "core/util/random.h"
#include "garden_fixture.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;

// Rolled quests carry this time in their id, so the literals ending in "-1000000" below depend on
// it.
constexpr TimeMs kNow = 1000000;

// Builds an active quest with a dummy label. Its id ends in "-1" while a rolled one ends in the
// time, which lets a test tell a kept quest from a replacement.
QuestState quest(const char* type, int64_t need, int64_t progress,
                 std::optional<std::string> plantId = std::nullopt, int64_t reward = 12,
                 int64_t xpReward = 21) {
  return QuestState{type,     std::move(plantId),      need, reward, xpReward, "label",
                    progress, std::string(type) + "-1"};
}

// Stones fill the plots from 0 and hives from 10, so more than ten stones would be overwritten by
// hives if both are asked for.
GameState withObstacles(int64_t stones, int64_t hives = 0) {
  GameState state = emptyField();
  for (int64_t i = 0; i < stones; ++i) state.slots[static_cast<size_t>(i)] = obstacle("stone");
  for (int64_t i = 0; i < hives; ++i)
    state.slots[static_cast<size_t>(10 + i)] = obstacle("beehive");
  return state;
}

// The table is indexed by the level itself, without subtracting one. The result is the farm xp
// that puts a state at that level.
int64_t xpForLevel(int64_t level) {
  return farmerXpTable()[static_cast<size_t>(level)];
}

// Restores English after a test switches the language.
struct LanguageGuard {
  // A destructor runs even when a fatal assertion leaves the test early, so Polish cannot leak
  // into the tests that follow.
  ~LanguageGuard() { L10n::setInitial(AppLang::en); }
};

// Unusual input still gives a label. An unknown type prints its raw name and the need, and a
// missing or unknown plant leaves the name empty, hence the two spaces in "Harvest  4×".
TEST(QuestLabelTest, LabelsByType) {
  struct Case {
    const char* type;
    int64_t need;
    std::optional<std::string> plantId;
    std::string expected;
  };
  const Case cases[] = {
      {"harvest", 4, "carrot", "Harvest Carrot 4×"},
      {"harvest_any", 8, std::nullopt, "Harvest any crop 8×"},
      {"sell", 8, "carrot", "Sell Carrot ×8"},
      {"cook", 2, std::nullopt, "Finish kitchen dishes: 2"},
      {"serve", 3, std::nullopt, "Serve counter customers: 3"},
      {"dig", 2, std::nullopt, "Clear obstacles: 2"},
      {"water", 6, std::nullopt, "Water plants 6×"},
      {"fish", 5, std::nullopt, "fish 5"},
      {"harvest", 4, std::nullopt, "Harvest  4×"},
      {"harvest", 4, "mandrake", "Harvest  4×"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(questLabelFor(c.type, c.need, c.plantId), c.expected) << c.type;
  }
}

// The label is rebuilt from the type and need, not translated from the stored text, which here is
// only a dummy. A state without a quest passes through unchanged.
TEST(QuestLabelTest, RelocalizeRebuildsTheStoredLabel) {
  LanguageGuard guard;
  GameState state = emptyField();
  state.quest = quest("water", 6, 0);
  L10n::setInitial(AppLang::pl);
  relocalizeQuest(state);
  EXPECT_EQ(state.quest->label, "Podlej rośliny 6×");

  GameState none = emptyField();
  relocalizeQuest(none);
  EXPECT_FALSE(none.quest);
}

// A template is measured by its whole need, an active quest by what is left of it. With two
// stones, the template's 2 and the active quest's 3 − 1 = 2 are both just covered; with one stone
// neither is, and three hives do not help.
TEST(QuestAchievableTest, DigQuestsNeedObstaclesOnTheField) {
  const QuestTemplate digEarly{"dig", std::nullopt, 2, 16, 0, 12};
  const QuestTemplate water{"water", std::nullopt, 6, 12, 0, 14};
  struct Case {
    const char* label;
    int64_t stones;
    int64_t hives;
    bool templateOk;
    bool stateOk;  // a dig quest needing 3 with progress 1
  };
  const Case cases[] = {
      {"none", 0, 0, false, false},
      {"one stone, hives do not count", 1, 3, false, false},
      {"two stones", 2, 0, true, true},
  };
  for (const Case& c : cases) {
    const GameState state = withObstacles(c.stones, c.hives);
    EXPECT_EQ(isQuestTemplateAchievable(state, digEarly), c.templateOk) << c.label;
    EXPECT_EQ(isQuestStateAchievable(state, quest("dig", 3, 1)), c.stateOk) << c.label;
    EXPECT_TRUE(isQuestTemplateAchievable(state, water)) << c.label;
    // Only digging depends on the field, so even a need of 100 is accepted for watering.
    EXPECT_TRUE(isQuestStateAchievable(state, quest("water", 100, 0))) << c.label;
  }

  // The template's need is scaled to the level first: 2 becomes 3 at level 5.
  GameState level5 = withObstacles(2);
  level5.farmXp = xpForLevel(5);
  // The two stones that were enough at level 1 no longer cover the scaled need of 3.
  EXPECT_FALSE(isQuestTemplateAchievable(level5, digEarly));
}

// The pool is filtered before anything is picked from it, so the number of offers, and with it the
// meaning of a given pick, changes with the field.
TEST(QuestPoolTest, DigTemplatesOnlyWhileThereIsSomethingToDig) {
  auto hasDig = [](const std::vector<QuestTemplate>& pool) {
    for (const QuestTemplate& t : pool) {
      if (t.type == "dig") return true;
    }
    return false;
  };
  const auto bare = achievableQuestPool(withObstacles(0));
  const auto rocky = achievableQuestPool(withObstacles(5));
  EXPECT_FALSE(hasDig(bare));
  EXPECT_TRUE(hasDig(rocky));
  // At this level exactly one template is about digging, and nothing else may disappear with it.
  EXPECT_EQ(bare.size() + 1, rocky.size());
  EXPECT_EQ(rocky.front().type, "harvest");
  EXPECT_EQ(rocky.front().plantId, "grass");
}

// A roll scales the chosen template to the farmer's level: the grass quest grows from 8 for 10
// credits at level 1 to 12 for 13 credits at level 5.
TEST(QuestRollTest, OneDrawScaledToTheLevel) {
  struct Case {
    const char* label;
    int64_t level;
    int64_t pick;
    const char* type;
    int64_t need;
    int64_t reward;
    int64_t xp;
  };
  // With obstacles on the field the level-5 offer starts harvest_grass, harvest_clover, ...;
  // dig_early is the eleventh.
  const Case cases[] = {
      {"grass at level 1", 1, 0, "harvest", 8, 10, 25},
      {"grass at level 5", 5, 0, "harvest", 12, 13, 52},
      {"dig at level 5", 5, 10, "dig", 3, 21, 30},
  };
  for (const Case& c : cases) {
    GameState state = withObstacles(5);
    state.farmXp = xpForLevel(c.level);
    // A nonzero time from the past, so that the reset to 0 checked below is visible.
    state.questReadyAt = 77;
    ScriptedRandom random({c.pick}, {});
    const QuestState q = rollQuest(state, kNow, random);
    // A single integer settles the quest; the scaling of need, reward and xp uses no randomness.
    EXPECT_EQ(random.draws(), 1) << c.label;
    EXPECT_EQ(q.type, c.type) << c.label;
    EXPECT_EQ(q.need, c.need) << c.label;
    EXPECT_EQ(q.reward, c.reward) << c.label;
    EXPECT_EQ(q.xpReward, c.xp) << c.label;
    EXPECT_EQ(q.progress, 0) << c.label;
    EXPECT_EQ(q.id, std::string(c.type) + "-1000000") << c.label;
    EXPECT_EQ(q.label, questLabelFor(q.type, q.need, q.plantId)) << c.label;
    // The quest is both returned and stored, and the two must agree.
    EXPECT_EQ(state.quest, q) << c.label;
    EXPECT_EQ(state.questReadyAt, 0) << c.label;
  }
}

// Goes through the picks 0 to 39 rather than trusting one lucky draw. The two hives are there
// because they are obstacles by type but cannot be dug.
TEST(QuestRollTest, NeverPicksDigWithoutObstacles) {
  for (int64_t pick = 0; pick < 40; ++pick) {
    GameState state = withObstacles(0, 2);
    ScriptedRandom random({pick}, {});
    EXPECT_NE(rollQuest(state, kNow, random).type, "dig") << pick;
  }
}

// The cooldown ends at its exact time: ready at kNow rolls a quest, kNow + 1 does not. The dig
// quest has 3 − 1 = 2 to go, so it survives with two stones and is replaced with one.
TEST(EnsureQuestTest, RollsOnlyAfterTheCooldownAndReplacesHopelessDigQuests) {
  struct Case {
    const char* label;
    std::optional<QuestState> active;
    TimeMs readyAt;
    int64_t stones;
    bool expectQuest;
    int draws;
    const char* expectedId;
  };
  const Case cases[] = {
      {"cooling down", std::nullopt, kNow + 1, 0, false, 0, nullptr},
      {"cooldown just over", std::nullopt, kNow, 0, true, 1, "harvest-1000000"},
      {"active quest kept", quest("water", 6, 2), 0, 0, true, 0, "water-1"},
      {"dig quest still possible", quest("dig", 3, 1), 0, 2, true, 0, "dig-1"},
      {"dig quest with too few obstacles", quest("dig", 3, 1), 0, 1, true, 1, "harvest-1000000"},
  };
  for (const Case& c : cases) {
    GameState state = withObstacles(c.stones);
    state.quest = c.active;
    state.questReadyAt = c.readyAt;
    // Without a script the integer draw is 0, which picks the first offer, a harvest quest.
    ScriptedRandom random;
    const auto result = ensureQuest(state, kNow, random);
    EXPECT_EQ(result.has_value(), c.expectQuest) << c.label;
    EXPECT_EQ(random.draws(), c.draws) << c.label;
    // A null id marks the row without a quest, where the result is empty and must not be
    // dereferenced.
    if (c.expectedId) {
      EXPECT_EQ(result->id, c.expectedId) << c.label;
    }
    EXPECT_EQ(result, state.quest) << c.label;
  }
}

// Starting the cooldown also removes the current quest, so a caller that still needs its reward or
// label has to read them first.
TEST(EnsureQuestTest, CooldownStartsFiveMinutesAhead) {
  GameState state = emptyField();
  state.quest = quest("water", 6, 6);
  beginQuestCooldown(state, kNow);
  EXPECT_FALSE(state.quest);
  EXPECT_EQ(state.questReadyAt, kNow + 300000);
}

TEST(AdvanceQuestTest, EventsCountOnlyTowardTheirOwnKindOfQuest) {
  // The fields are the event type, the plant ids of a harvest, the plant id of a sale and the
  // count. One event can harvest several plots, and a repeated id counts each time: two of these
  // three are carrots.
  const QuestEvent harvest{"harvest", std::vector<std::string>{"carrot", "carrot", "onion"},
                           std::nullopt, std::nullopt};
  struct Case {
    const char* label;
    QuestState active;
    QuestEvent event;
    int64_t progress;
  };
  // A missing count means different things: a finished dish counts as 1, a sale as 0. A negative
  // count is treated as nothing, so progress never goes down.
  const Case cases[] = {
      {"harvest counts its own plant", quest("harvest", 10, 0, "carrot"), harvest, 2},
      {"harvest_any counts every plot", quest("harvest_any", 10, 0), harvest, 3},
      {"harvest without ids", quest("harvest_any", 10, 0), {"harvest", {}, {}, {}}, 0},
      {"sell of the quest's crop", quest("sell", 10, 1, "carrot"), {"sell", {}, "carrot", 4}, 5},
      {"sell of another crop", quest("sell", 10, 1, "carrot"), {"sell", {}, "onion", 4}, 1},
      {"sell without a count", quest("sell", 10, 1, "carrot"), {"sell", {}, "carrot", {}}, 1},
      {"water", quest("water", 10, 0), {"water", {}, {}, 3}, 3},
      {"cook without a count", quest("cook", 10, 0), {"cook", {}, {}, {}}, 1},
      {"serve", quest("serve", 10, 0), {"serve", {}, {}, 1}, 1},
      {"water does not dig", quest("dig", 3, 0), {"water", {}, {}, 3}, 0},
      {"harvest does not sell", quest("sell", 10, 0, "carrot"), harvest, 0},
      {"a negative count takes nothing back", quest("water", 10, 5), {"water", {}, {}, -3}, 5},
  };
  for (const Case& c : cases) {
    // Five stones keep the dig row achievable; on a bare field its quest would be replaced before
    // the progress could be compared.
    GameState state = withObstacles(5);
    state.quest = c.active;
    ScriptedRandom random;
    const auto lines = advanceQuest(state, c.event, kNow, random);
    ASSERT_TRUE(state.quest) << c.label;
    EXPECT_EQ(state.quest->progress, c.progress) << c.label;
    // One line appears when the progress moved and none otherwise, so unrelated events stay silent
    // in the log.
    EXPECT_EQ(lines.size(), c.progress == c.active.progress ? 0u : 1u) << c.label;
  }
}

// Progress goes from 1 to 3 of 6, short of the need, so the only output is a dim status line with
// no payment or cooldown.
TEST(AdvanceQuestTest, ProgressLine) {
  GameState state = emptyField();
  state.quest = quest("water", 6, 1);
  state.quest->label = "Water plants 6×";
  SystemRandom random;
  const auto lines = advanceQuest(state, {"water", {}, {}, 2}, kNow, random);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (GameLogLine{"quest 3/6: Water plants 6×", "dim"}));
}

// Progress would reach 5 + 4 = 9 of 6, yet the reward is paid once. The lines come in a fixed
// order: completion, a level gained if there was one, then the wait for the next quest.
TEST(AdvanceQuestTest, CompletionPaysAndStartsTheCooldown) {
  struct Case {
    const char* label;
    int64_t xpBefore;
    // Zero stands for a quest without a stored xp reward. It is then worked out from the need and
    // the farmer's level, which gives 23 here, and the log shows that figure.
    int64_t xpReward;
    int64_t paidXp;
    std::vector<GameLogLine> lines;
  };
  const Case cases[] = {
      {"no level gained",
       20,
       21,
       21,
       {{"quest complete: Water plants 6× · +12$ · +21xp", "success"},
        {"next quest in 5m", "system"}}},
      {"level gained",
       0,
       21,
       21,
       {{"quest complete: Water plants 6× · +12$ · +21xp", "success"},
        {"★ farmer level 2! check the shop for new crops", "success"},
        {"next quest in 5m", "system"}}},
      {"xp scaled from the need at the current level",
       20,
       0,
       23,
       {{"quest complete: Water plants 6× · +12$ · +23xp", "success"},
        {"next quest in 5m", "system"}}},
  };
  for (const Case& c : cases) {
    GameState state = emptyField();
    state.credits = 100;
    // The starting xp decides whether a level is gained: 0 + 21 reaches level 2, while 20 + 21 =
    // 41 stays within the level already held.
    state.farmXp = c.xpBefore;
    state.quest = quest("water", 6, 5, std::nullopt, 12, c.xpReward);
    state.quest->label = "Water plants 6×";
    ScriptedRandom random;
    const auto lines = advanceQuest(state, {"water", {}, {}, 4}, kNow, random);
    EXPECT_EQ(lines, c.lines) << c.label;
    EXPECT_EQ(state.credits, 112) << c.label;
    EXPECT_EQ(state.farmXp, c.xpBefore + c.paidXp) << c.label;
    EXPECT_FALSE(state.quest) << c.label << ": the surplus is lost with the quest";
    EXPECT_EQ(state.questReadyAt, kNow + 300000) << c.label;
    // The next quest is not rolled on completion; that waits until the cooldown has passed.
    EXPECT_EQ(random.draws(), 0) << c.label;
  }
}

// Events during the cooldown are dropped, not saved up for the next quest.
TEST(AdvanceQuestTest, NothingDuringTheCooldown) {
  GameState state = emptyField();
  state.questReadyAt = kNow + 1;
  ScriptedRandom random;
  EXPECT_TRUE(advanceQuest(state, {"water", {}, {}, 2}, kNow, random).empty());
  EXPECT_FALSE(state.quest);
  EXPECT_EQ(random.draws(), 0);
}

// The quest is rolled first and the event applied second, so the watering that triggered the roll
// already counts and the new quest stands at 2, not 0.
TEST(AdvanceQuestTest, AQuestRolledWhenTheCooldownEndsCountsTheEvent) {
  // Level 1 without obstacles: the seventh template offered is "water_early".
  GameState state = emptyField();
  state.questReadyAt = kNow;
  ScriptedRandom random({6}, {});
  const auto lines = advanceQuest(state, {"water", {}, {}, 2}, kNow, random);
  ASSERT_TRUE(state.quest);
  EXPECT_EQ(state.quest->type, "water");
  EXPECT_EQ(state.quest->progress, 2);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], (GameLogLine{"quest 2/6: Water plants 6×", "dim"})) << "no new-quest line";
}

// The event belongs to the old quest's kind, so it does not carry over: the water quest that takes
// its place starts at 0 and nothing is logged.
TEST(AdvanceQuestTest, AHopelessDigQuestIsReplacedSilently) {
  // Even with this dig counted, 3 more obstacles are needed and only one is left.
  GameState state = withObstacles(1, 1);
  state.quest = quest("dig", 5, 1);
  ScriptedRandom random({6}, {});  // water_early among the templates without dig
  const auto lines = advanceQuest(state, {"dig", {}, {}, 1}, kNow, random);
  ASSERT_TRUE(state.quest);
  EXPECT_EQ(state.quest->type, "water");
  EXPECT_EQ(state.quest->progress, 0);
  EXPECT_TRUE(lines.empty());
}

// Regression: the dig that cleared the last needed obstacle used to make its own quest look
// impossible, so the quest was swapped away instead of completed.
TEST(AdvanceQuestTest, TheDigThatClearsTheLastNeededObstacleCompletesTheQuest) {
  // The field is as it looks after the dig: the plot is already cleared when the event arrives, so
  // no stone is left to count.
  GameState state = withObstacles(0);
  state.quest = quest("dig", 2, 1);
  const int64_t credits = state.credits;
  ScriptedRandom random;
  // The event brings progress from 1 to the needed 2. It has to be counted before the quest is
  // judged against the field, because one missing obstacle on an empty field looks hopeless.
  const auto lines = advanceQuest(state, {"dig", {}, {}, 1}, kNow, random);
  EXPECT_FALSE(state.quest) << "completed quests start the cooldown";
  EXPECT_GT(state.credits, credits);
  ASSERT_FALSE(lines.empty());
  // The first line must announce the completion; a silent replacement would have returned no
  // lines.
  EXPECT_EQ(lines[0].kind, "success");
}

}  // namespace
}  // namespace hedgeloom
