// SPDX-License-Identifier: GPL-3.0-or-later
// A month of play on a fixed clock: a scripted player and the world tick every hour. The
// log stays capped, the saved document does not grow with time, and every save reads back equal.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/garden/inventory.h"
#include "core/reliability/game_checks.h"

namespace hedgeloom {
namespace {

constexpr TimeMs kStepMs = 60 * 60 * 1000;
constexpr int kStepsPerDay = 24;
constexpr int kDays = 30;

// The first plot of `type` (1-based, as typed), or none.
std::optional<size_t> firstPlot(const GameState& state, SlotType type) {
  for (size_t i = 0; i < state.slots.size(); ++i)
    if (state.slots[i].type == type) return i + 1;
  return std::nullopt;
}

TEST(Soak, AMonthOfPlayKeepsTheLogCappedAndEverySaveReloadsEqual) {
  checks::CommandSession session;
  const GameState start = session.ctx.state;
  size_t firstWeekLargest = 0;
  size_t lastWeekLargest = 0;

  auto play = [&](const std::string& line) {
    std::optional<std::string> fault = session.run(line);
    ASSERT_EQ(fault, std::nullopt) << line;
  };

  for (int step = 0; step < kDays * kStepsPerDay; ++step) {
    const int day = step / kStepsPerDay;
    SCOPED_TRACE("day " + std::to_string(day) + ", step " + std::to_string(step));
    const GameState& state = session.ctx.state;
    play("harvest");
    if (stockCount(state, "carrot") < 2) play("buy carrot");
    if (auto empty = firstPlot(state, SlotType::empty))
      play("plant carrot " + std::to_string(*empty));
    // A carrot ripens well within the hour, so only what was just planted is still thirsty.
    if (itemCount(state, "watercan") < 1) play("buy watercan");
    play("water");
    for (size_t i = 0; i < state.slots.size(); ++i)
      if (state.slots[i].pest) play("spray " + std::to_string(i + 1));
    play("cook carrot_juice");
    play("claim");
    play("serve");
    if (auto obstacle = firstPlot(state, SlotType::obstacle); obstacle && step % 2 == 0) {
      play("dig " + std::to_string(*obstacle));
      play("confirm");
    }
    if (step % kStepsPerDay == 0) {
      play("sell all");
      for (const char* id : {"fieldrow", "yieldskill", "harvestskill", "watercan", "pesticide"})
        play(std::string("buy ") + id);
    }

    session.advance(kStepMs);
    ASSERT_EQ(session.tick(), std::nullopt);
    ASSERT_LE(session.ctx.log.lines().size(), 200u);

    // The game at the end of this hour, as the store would write it.
    const std::string save = encodeJsonText(serializeGameState(state));
    std::optional<Json> reread = parseJsonText(save);
    ASSERT_TRUE(reread.has_value());
    std::optional<GameState> reloaded = parseState(*reread, session.now);
    ASSERT_TRUE(reloaded.has_value());
    ASSERT_TRUE(*reloaded == state) << save;
    if (day < 7) firstWeekLargest = std::max(firstWeekLargest, save.size());
    if (day >= kDays - 7) lastWeekLargest = std::max(lastWeekLargest, save.size());
  }

  const GameState& end = session.ctx.state;
  EXPECT_GT(end.harvested, start.harvested + 50);
  EXPECT_GT(end.dug, start.dug);
  EXPECT_GT(end.stats.sold, start.stats.sold);
  EXPECT_GT(end.stats.watered, start.stats.watered + kDays * kStepsPerDay / 2);
  // Nothing in the document grows with time alone: the last week's saves are no larger than the
  // first week's, give or take a few lines.
  EXPECT_LE(lastWeekLargest, firstWeekLargest + 1024);
}

}  // namespace
}  // namespace hedgeloom
