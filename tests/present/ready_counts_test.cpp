// SPDX-License-Identifier: GPL-3.0-or-later
// Ripe plots and finished dishes as the title bar and the ready notice count them.
#include "present/ready_counts.h"

#include <gtest/gtest.h>

#include "present/tab_fixture.h"

namespace hedgeloom::presenttest {
namespace {

// Builds one small game per case and compares the pair of ripe plots and claimable dishes counted
// in it with the expected pair. Each case starts from a fresh level 3 game and is counted twice:
// from the state with an explicit time, and through a command context whose clock stands at that
// same time. Both ways must give the same pair.
TEST(ReadyCountsTest, CountsRipePlotsAndGoodDishesWaitingForAClaim) {
  struct Case {
    const char* label;
    std::function<void(GameState&)> setUp;
    ReadyCounts counts;
  };
  const Case cases[] = {
      {"an empty field and idle burners", [](GameState&) {}, {0, 0}},
      {"a ripe crop counts, a growing one does not",
       [](GameState& s) {
         // Planted 10'000 seconds ago, long enough for a carrot to ripen; the one second of the
         // next plot is not.
         s.slots[0] = testing::planted("carrot", kNow - 10'000'000);
         s.slots[1] = testing::planted("carrot", kNow - 1'000);
       },
       {1, 0}},
      {"a ripe crop under pests is still ripe",
       [](GameState& s) {
         s.slots[0] = testing::planted("carrot", kNow - 10'000'000);
         s.slots[0].pest = true;
       },
       {1, 0}},
      {"obstacles never count",
       [](GameState& s) { s.slots[0] = testing::obstacle("stone"); },
       {0, 0}},
      {"a good dish whose timer ended counts",
       [](GameState& s) {
         s.kitchen.burners[0] = BurnerJob{"carrot_juice", kNow - 60'000, kNow - 1, true, true};
       },
       {0, 1}},
      {"a burned dish does not",
       [](GameState& s) {
         s.kitchen.burners[0] = BurnerJob{"carrot_juice", kNow - 60'000, kNow - 1, true, false};
       },
       {0, 0}},
      {"a dish still cooking does not",
       [](GameState& s) {
         s.kitchen.burners[0] = BurnerJob{"carrot_juice", kNow - 1'000, kNow + 1'000, false, {}};
       },
       {0, 0}},
      {"a finished dish whose outcome is not decided yet waits for the tick",
       [](GameState& s) {
         // The timer ended 1 ms ago, as for the good dish above, but the flag before the outcome
         // is still false, so an ended timer alone is not enough to count.
         s.kitchen.burners[1] = BurnerJob{"carrot_juice", kNow - 60'000, kNow - 1, false, {}};
       },
       {0, 0}},
  };
  for (const Case& c : cases) {
    GameState state = gameAt(3);
    c.setUp(state);
    EXPECT_EQ(readyCounts(state, kNow), c.counts) << c.label;
    const CommandContext ctx = contextOver(state, "garden");
    EXPECT_EQ(readyCounts(ctx), c.counts) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom::presenttest
