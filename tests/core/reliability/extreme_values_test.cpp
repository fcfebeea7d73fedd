// SPDX-License-Identifier: GPL-3.0-or-later
// Saved values at the ends of the 64-bit range, as a hand-edited save can hold them: every sum of
// counts and money saturates instead of wrapping, and every difference of times gives a sensible
// answer. A wrapped sum or time would also stop these tests under the undefined-behaviour checks.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/garden/grow.h"
#include "core/util/saturating.h"
#include "core/util/text.h"
#include "game_checks.h"

namespace hedgeloom {
namespace {

// Drives a live game whose times, counters and money sit at the ends of the 64-bit range. Each row
// of the large table edits the state of a fresh CommandSession, hands back command lines, and is
// judged after those lines and its ticks have run. The session reports broken invariants after
// each line and tick, the row's own check looks at the state or the log, and a last scan searches
// the log for wrapped numbers. The second test calls the saturating helpers directly, with the
// exact results expected at the bounds.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// The first plot of `type` in `state` (0-based).
size_t firstPlot(const GameState& state, SlotType type) {
  for (size_t i = 0; i < state.slots.size(); ++i)
    if (state.slots[i].type == type) return i;
  // Without a match the result is one past the last plot. The callers index with it directly, so
  // the state must still have a plot of the type they ask for.
  return state.slots.size();
}

// A plot planted with grass at `plantedAt` on the first empty plot; its 1-based number.
std::string plantGrassAt(GameState& state, TimeMs plantedAt, bool pest = false) {
  // A planted plot is no longer empty, so a second call takes the next empty one. Soil and mood
  // are carried over from the old plot; everything about the plant is new.
  const size_t i = firstPlot(state, SlotType::empty);
  const PlotSlot old = state.slots[i];
  state.slots[i] = PlotSlot::plant({.soilId = old.soilId,
                                    .moodId = old.moodId,
                                    .moodAt = old.moodAt,
                                    .plantId = "grass",
                                    .plantedAt = plantedAt,
                                    .pest = pest,
                                    .shooUntil = std::nullopt,
                                    .shooYieldPenalty = false});
  // Commands count plots from 1, so tests that edit the plot afterwards go back with std::stoul(n)
  // - 1.
  return std::to_string(i + 1);
}

QuestState questOf(std::string type, std::optional<std::string> plantId, int64_t need,
                   int64_t progress, int64_t reward) {
  // The parameters give progress before reward, but the initializer needs reward right after need
  // and progress near the end. All three are int64_t, so swapping them would compile without a
  // word.
  return {std::move(type), std::move(plantId), need, reward, 5, "extreme", progress, "q-extreme"};
}

// The last line logged whose text starts with `prefix`, or "<none>".
std::string lastLineStartingWith(const CommandContext& ctx, const std::string& prefix) {
  std::string found = "<none>";
  // rfind with position 0 can match only at the start of the line, and each later match replaces
  // the earlier one.
  for (const LogLine& line : ctx.log.lines())
    if (line.text.rfind(prefix, 0) == 0) found = line.text;
  return found;
}

// The hours of a duration text such as "2561h4m", or -1.
int64_t hoursIn(const std::string& text, const std::string& prefix) {
  const size_t at = text.find(prefix);
  if (at == std::string::npos) return -1;
  const size_t start = at + prefix.size();
  const size_t h = text.find('h', start);
  if (h == std::string::npos) return -1;
  return parseInt(text.substr(start, h - start)).value_or(-1);
}

// arrange runs after the session has built and hydrated its game, so the values it sets reach the
// commands without that repair step.
struct ExtremeCase {
  const char* label;
  // Puts the extreme values into the loaded game; may give back lines to run.
  std::function<std::vector<std::string>(GameState&, TimeMs now)> arrange;
  int ticks;  // world ticks run afterwards, one second apart
  std::function<void(const checks::CommandSession&)> check;
};

TEST(ExtremeSavedValues, SumsSaturateAndTimesNeverWrap) {
  const ExtremeCase cases[] = {
      {"a quest reward on money near the limit",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         // Only 5 more fit below the limit, so the reward of 100 alone goes past it, before the
         // price of the sale is counted.
         s.credits = kMax - 5;
         s.quest = questOf("sell", "grass", 1, 0, 100);
         return {"sell grass 1"};
       },
       0, [](const checks::CommandSession& run) { EXPECT_EQ(run.ctx.state.credits, kMax); }},
      {"a quest reward at the limit",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         s.quest = questOf("sell", "grass", 1, 0, kMax);
         return {"sell grass 1"};
       },
       0, [](const checks::CommandSession& run) { EXPECT_EQ(run.ctx.state.credits, kMax); }},
      {"quest progress near the limit finishes the quest",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         // One unit is missing and three are sold. A wrapped sum would be kMin + 1, far below
         // need, and the quest would never finish. The check accepts either no quest or a new one
         // with another id.
         s.quest = questOf("sell", "grass", kMax, kMax - 1, 7);
         return {"sell grass 3"};
       },
       0,
       [](const checks::CommandSession& run) {
         EXPECT_TRUE(!run.ctx.state.quest || run.ctx.state.quest->id != "q-extreme");
       }},
      {"harvest, water and pest counters at the limit",
       [](GameState& s, TimeMs now) -> std::vector<std::string> {
         s.harvested = kMax;
         s.stats.watered = kMax;
         s.stats.pestsCleared = kMax;
         const std::string ripe = plantGrassAt(s, now - 86'400'000);
         // The young plant carries a pest so that spray has something to clear, while the plant
         // set 24 hours earlier is the one to harvest.
         const std::string young = plantGrassAt(s, now, true);
         return {"water " + young, "spray " + young, "harvest " + ripe};
       },
       0,
       [](const checks::CommandSession& run) {
         EXPECT_EQ(run.ctx.state.harvested, kMax);
         EXPECT_EQ(run.ctx.state.stats.watered, kMax);
         EXPECT_EQ(run.ctx.state.stats.pestsCleared, kMax);
       }},
      {"watering count of a plot at the limit",
       [](GameState& s, TimeMs now) -> std::vector<std::string> {
         const std::string n = plantGrassAt(s, now);
         s.slots[std::stoul(n) - 1].waters = kMax;
         return {"water " + n};
       },
       0,
       [](const checks::CommandSession& run) {
         // Counting past kMax would wrap to a negative number, which this catches on whichever
         // plot was watered.
         for (const PlotSlot& slot : run.ctx.state.slots) EXPECT_GE(slot.waters, 0);
       }},
      {"dug count at the limit",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         s.dug = kMax;
         const size_t i = firstPlot(s, SlotType::empty);
         s.slots[i] = PlotSlot(SlotType::obstacle, s.slots[i].soilId, s.slots[i].moodId,
                               s.slots[i].moodAt, "stone");
         return {"dig " + std::to_string(i + 1), "confirm"};
       },
       0, [](const checks::CommandSession& run) { EXPECT_EQ(run.ctx.state.dug, kMax); }},
      {"a plant set at the beginning of time is ripe",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         plantGrassAt(s, kMin);
         return {"stats"};
       },
       0,
       [](const checks::CommandSession& run) {
         const size_t i = firstPlot(run.ctx.state, SlotType::plant);
         EXPECT_TRUE(isReady(run.ctx.state, static_cast<int64_t>(i), run.now));
       }},
      {"a plant set at the end of time shows a long wait",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         // Every plant is moved, not just one: the check searches the whole log for "READY", and
         // the hour-old plants of the mid-game state could put it there.
         for (PlotSlot& slot : s.slots)
           if (slot.type == SlotType::plant) slot.plantedAt = kMax;
         return {"stats"};
       },
       2,
       [](const checks::CommandSession& run) {
         for (const LogLine& line : run.ctx.log.lines())
           EXPECT_EQ(line.text.find("READY"), std::string::npos) << line.text;
       }},
      {"mood and pest-check times at both ends",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         for (size_t i = 0; i < s.slots.size(); ++i) s.slots[i].moodAt = i % 2 ? kMin : kMax;
         s.lastPestCheck = kMin;
         return {"soil", "stats"};
       },
       3,
       [](const checks::CommandSession& run) {
         // The clock moves on one second before each tick, so the first tick runs at kSessionStart
         // + 1000. The two later ticks must leave that time alone, as the next check is not due
         // yet.
         EXPECT_EQ(run.ctx.state.lastPestCheck, checks::kSessionStart + 1000)
             << "an overdue check runs at the first tick";
       }},
      {"a pest check stored far ahead",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         s.lastPestCheck = kMax;
         return {};
       },
       3,
       [](const checks::CommandSession& run) {
         EXPECT_EQ(run.ctx.state.lastPestCheck, kMax) << "not due";
       }},
      {"a quest wait far ahead is shown in full",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         // With a quest still active there would be no wait to show.
         s.quest.reset();
         s.questReadyAt = kMax;
         return {"stats", "quest"};
       },
       0,
       [](const checks::CommandSession& run) {
         // (2^63 − 1 − now) ms is some 2.56 million hours; a cap would show 298h15m.
         EXPECT_GT(hoursIn(lastLineStartingWith(run.ctx, "quest: next in "), "next in "),
                   2'000'000);
         // stats and quest word the wait differently, hence the two prefixes. The bound of
         // 2,000,000 hours lies far above a capped 298.
         EXPECT_GT(hoursIn(lastLineStartingWith(run.ctx, "next quest in "), "quest in "),
                   2'000'000);
       }},
      {"a quest wait in the far past is over",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         s.quest.reset();
         // A wrapped kMin − now would come out as a huge positive wait. The quest is removed
         // first, so the one found by the check must have been given by the command.
         s.questReadyAt = kMin;
         return {"quest"};
       },
       0, [](const checks::CommandSession& run) { EXPECT_TRUE(run.ctx.state.quest.has_value()); }},
      {"a shoo running to the end of time",
       [](GameState& s, TimeMs now) -> std::vector<std::string> {
         const std::string n = plantGrassAt(s, now, true);
         s.slots[std::stoul(n) - 1].shooUntil = kMax;
         return {"shoo " + n, "stats"};
       },
       2,
       [](const checks::CommandSession& run) {
         EXPECT_NE(lastLineStartingWith(run.ctx, "$ shoo"), "<none>");
       }},
      {"weather changes at both ends: only its wait is capped",
       [](GameState& s, TimeMs) -> std::vector<std::string> {
         s.weather.nextAt = kMax;
         return {"weather"};
       },
       0,
       [](const checks::CommandSession& run) {
         EXPECT_EQ(lastLineStartingWith(run.ctx, "changes in"), "changes in 298h15m");
       }},
      {"counters of the kitchen at the limit",
       [](GameState& s, TimeMs now) -> std::vector<std::string> {
         s.stats.cooked = kMax;
         s.stats.burned = kMax;
         s.stats.served = kMax;
         s.stats.leftHungry = kMax;
         s.kitchen.burners[0] = BurnerJob{"garden_stew", kMin, kMin, false, true};
         // stateFault asks for one burner only, so a second job is set just where a second burner
         // exists.
         if (s.kitchen.burners.size() > 1)
           s.kitchen.burners[1] = BurnerJob{"garden_stew", kMin, now - 1, false, false};
         return {"claim all", "stats"};
       },
       3,
       [](const checks::CommandSession& run) {
         EXPECT_EQ(run.ctx.state.stats.cooked, kMax);
         EXPECT_EQ(run.ctx.state.stats.burned, kMax);
       }},
  };
  for (const ExtremeCase& c : cases) {
    SCOPED_TRACE(c.label);
    checks::CommandSession run;
    // All edits are done before the first line runs, because arrange returns its lines only at the
    // end.
    for (const std::string& line : c.arrange(run.ctx.state, run.now)) {
      const std::optional<std::string> fault = run.run(line);
      EXPECT_EQ(fault, std::nullopt) << line;
    }
    for (int i = 0; i < c.ticks; ++i) {
      run.advance(1000);
      EXPECT_EQ(run.tick(), std::nullopt);
    }
    c.check(run);
    // kMin is -9223372036854775808. The last three digits are left off so that numbers slightly
    // past the wrap are found too: kMax + 3 would wrap to -9223372036854775806.
    for (const LogLine& line : run.ctx.log.lines())
      EXPECT_EQ(line.text.find("-9223372036854775"), std::string::npos) << line.text;
  }
}

TEST(ExtremeSavedValues, TheSaturatingHelpersHoldAtTheBounds) {
  // Results that fit are not clamped: max + min is exactly -1. Negating kMin gives 2^63, one more
  // than kMax, so both 0 - min and min × -1 end at kMax. Doubles lose their fraction towards zero,
  // -2.5 giving -2, and those out of range must be clamped before the cast, which C++ leaves
  // undefined for them.
  const struct {
    const char* label;
    int64_t got;
    int64_t expected;
  } cases[] = {
      {"max + 1", saturatingAdd(kMax, 1), kMax},
      {"min + -1", saturatingAdd(kMin, -1), kMin},
      {"max + min", saturatingAdd(kMax, kMin), -1},
      {"min - 1", saturatingSub(kMin, 1), kMin},
      {"max - -1", saturatingSub(kMax, -1), kMax},
      {"0 - min", saturatingSub(0, kMin), kMax},
      {"now - min", saturatingSub(1'750'000'000'000, kMin), kMax},
      {"max × 2", saturatingMul(kMax, 2), kMax},
      {"max × -2", saturatingMul(kMax, -2), kMin},
      {"min × -1", saturatingMul(kMin, -1), kMax},
      {"3 × -4", saturatingMul(3, -4), -12},
      {"1e300 as an integer", saturatingFromDouble(1e300), kMax},
      {"-1e300 as an integer", saturatingFromDouble(-1e300), kMin},
      {"-2.5 as an integer", saturatingFromDouble(-2.5), -2},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.label;
}

}  // namespace
}  // namespace hedgeloom
