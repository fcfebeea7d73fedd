// SPDX-License-Identifier: GPL-3.0-or-later
// The line a returning player reads: what happened while the game was closed.
#include "core/world/away_summary.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/garden/garden_fixture.h"
#include "core/l10n/catalogs.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

// Runs a table of absences through awaySummary and compares the whole line in English and in
// Polish. Each case starts from one small game, copies it, and lets a callback edit the loaded
// copy, the caught-up copy or both. Plots and dishes are read from the caught-up game, while
// burned dishes, departed guests and weather show up as differences between the two. Time is
// passed in as a fixed kNow, so results do not depend on the real clock.
constexpr TimeMs kNow = 1'700'000'000'000;
constexpr int64_t kMinute = 60'000;
constexpr int64_t kHour = 60 * kMinute;

// A good dish (or a burned one) whose timer ended a minute ago, outcome decided by the tick.
BurnerJob finishedDish(bool good) {
  // The job started ten minutes before kNow and ended one minute before it. The true marks it as
  // already notified, and the last field holds the outcome.
  return BurnerJob{"carrot_juice", kNow - 10 * kMinute, kNow - kMinute, true, good};
}

// Plants `count` ripe carrots from plot `from` on.
void ripeCarrots(GameState& state, size_t count, size_t from = 0) {
  // Nothing checks the range here, so from + count must stay within the 24 plots the test loop
  // creates; the largest case uses 22.
  for (size_t i = from; i < from + count; ++i) {
    state.slots[i] = testing::planted("carrot", kNow - 10 * kHour);
  }
}

TEST(AwaySummaryTest, NamesWhatIsWaitingAndWhatChangedInBothLanguages) {
  struct Case {
    const char* label;
    // Signed, because one case passes a negative absence.
    int64_t awayMs;
    // Changes the loaded game and the caught-up game; both start as the same game.
    std::function<void(GameState& before, GameState& after)> setUp;
    // No value means no line at all, which differs from the quiet line saying that nothing
    // happened.
    std::optional<std::string> english;
    std::optional<std::string> polish;
  };
  const Case cases[] = {
      {"under ten minutes nothing is said, however much happened", 10 * kMinute - 1,
       [](GameState& before, GameState& after) {
         // These changes would be worth telling, so the missing line can only come from the
         // absence being one millisecond short of ten minutes.
         ripeCarrots(after, 3);
         after.stats.leftHungry = before.stats.leftHungry + 2;
       },
       std::nullopt, std::nullopt},
      {"ten minutes with nothing to tell", 10 * kMinute, [](GameState&, GameState&) {},
       "while you were away 10m: all quiet, nothing happened",
       "gdy cię nie było 10m: cisza, nic się nie wydarzyło"},
      {"everything at once, in a fixed order", 3 * kHour + 12 * kMinute,
       [](GameState& before, GameState& after) {
         before.weather.id = "sunny";
         after.weather.id = "rain";
         ripeCarrots(after, 7);
         after.kitchen.burners[0] = finishedDish(true);
         after.kitchen.burners[1] = finishedDish(true);
         // The failed dish is not among the 2 dishes ready. The "1 burned" comes from the counter
         // raised on the next line, from 2 to 3.
         after.kitchen.burners[2] = finishedDish(false);
         after.stats.burned = before.stats.burned + 1;
         after.stats.leftHungry = before.stats.leftHungry + 2;
       },
       "while you were away 3h12m: 🧺 7 plots ready · 🍲 2 dishes ready · 🔥 1 burned · "
       "🚶 "
       "2 "
       "guests left · ☀️→🌧️",
       "gdy cię nie było 3h12m: 🧺 7 poletek gotowych · 🍲 2 dania gotowe · 🔥 1 danie "
       "spalone "
       "· 🚶 2 goście odeszli · ☀️→🌧️"},
      {"two days, a field of ripe crops and a growing one", 48 * kHour,
       [](GameState&, GameState& after) {
         ripeCarrots(after, 11);
         // Planted one second before kNow, so it is still growing and the count stays at 11.
         after.slots[11] = testing::planted("carrot", kNow - 1000);
       },
       "while you were away 48h0m: 🧺 11 plots ready",
       "gdy cię nie było 48h0m: 🧺 11 poletek gotowych"},
      {"one of each", kHour,
       [](GameState& before, GameState& after) {
         ripeCarrots(after, 1);
         after.kitchen.burners[0] = finishedDish(true);
         after.stats.burned = before.stats.burned + 1;
         after.stats.leftHungry = before.stats.leftHungry + 1;
       },
       "while you were away 1h0m: 🧺 1 plot ready · 🍲 1 dish ready · 🔥 1 burned · 🚶 "
       "1 "
       "guest "
       "left",
       "gdy cię nie było 1h0m: 🧺 1 poletko gotowe · 🍲 1 danie gotowe · 🔥 1 danie "
       "spalone "
       "· "
       "🚶 1 gość odszedł"},
      {"Polish many-forms from five, and for the teens", 25 * kMinute,
       [](GameState& before, GameState& after) {
         // 12 ends in 2 yet takes the Polish many-form "poletek", as 13 does with "gości"; a rule
         // looking only at the last digit would fail here.
         ripeCarrots(after, 12);
         after.stats.burned = before.stats.burned + 5;
         after.stats.leftHungry = before.stats.leftHungry + 13;
       },
       "while you were away 25m: 🧺 12 plots ready · 🔥 5 burned · 🚶 13 guests left",
       "gdy cię nie było 25m: 🧺 12 poletek gotowych · 🔥 5 dań spalonych · 🚶 13 "
       "gości "
       "odeszło"},
      {"Polish few-forms come back after twenty", 25 * kMinute,
       [](GameState& before, GameState& after) {
         // 22 and 24 return to the few-forms "poletka" and "goście", unlike 12 and 13 in the case
         // above.
         ripeCarrots(after, 22);
         after.stats.burned = before.stats.burned + 3;
         after.stats.leftHungry = before.stats.leftHungry + 24;
       },
       "while you were away 25m: 🧺 22 plots ready · 🔥 3 burned · 🚶 24 guests left",
       "gdy cię nie było 25m: 🧺 22 poletka gotowe · 🔥 3 dania spalone · 🚶 24 goście "
       "odeszli"},
      {"old totals and a burned dish left from last time are not news", 2 * kHour,
       [](GameState& before, GameState& after) {
         // Both games get the same totals, so the differences are 0 even though the totals are
         // large.
         before.stats.burned = after.stats.burned = 40;
         before.stats.leftHungry = after.stats.leftHungry = 9;
         before.kitchen.burners[0] = after.kitchen.burners[0] = finishedDish(false);
       },
       "while you were away 2h0m: all quiet, nothing happened",
       "gdy cię nie było 2h0m: cisza, nic się nie wydarzyło"},
      {"crops that were ripe when the player left are still waiting", 2 * kHour,
       [](GameState& before, GameState& after) {
         // Ripe plots are counted as they stand now, not compared with the loaded game, so these
         // two are still reported.
         ripeCarrots(before, 2);
         ripeCarrots(after, 2);
       },
       "while you were away 2h0m: 🧺 2 plots ready",
       "gdy cię nie było 2h0m: 🧺 2 poletka gotowe"},
      {"a weather id the game does not know is not shown as a change", 2 * kHour,
       [](GameState& before, GameState& after) {
         // The ids differ, but a change needs both of them to be known, so no weather part
         // appears.
         before.weather.id = "hail";
         after.weather.id = "clear";
       },
       "while you were away 2h0m: all quiet, nothing happened",
       "gdy cię nie było 2h0m: cisza, nic się nie wydarzyło"},
      {"ripe plots with pests are not counted as ready but named apart", 10 * kMinute,
       [](GameState&, GameState& after) {
         ripeCarrots(after, 6);
         // Starts at 1, leaving plot 0 free of pests: 6 ripe plots split into 1 ready and 5
         // needing care.
         for (size_t i = 1; i < 6; ++i) after.slots[i].pest = true;
       },
       "while you were away 10m: 🧺 1 plot ready · 🐛 5 need pest care",
       "gdy cię nie było 10m: 🧺 1 poletko gotowe · 🐛 5 poletek ze szkodnikami"},
      {"only infested ripe plots, one and few forms", kHour,
       [](GameState&, GameState& after) {
         ripeCarrots(after, 1);
         after.slots[0].pest = true;
       },
       "while you were away 1h0m: 🐛 1 needs pest care",
       "gdy cię nie było 1h0m: 🐛 1 poletko ze szkodnikami"},
      {"a shoo that is over by now frees the plot; one still running does not", kHour,
       [](GameState&, GameState& after) {
         ripeCarrots(after, 3);
         for (size_t i = 0; i < 3; ++i) after.slots[i].pest = true;
         // The pest flag is still set here, but a shoo that ended a minute ago makes the plot
         // count as ready. Plot 1 has a minute left and plot 2 has no shoo, which gives the 2 that
         // need care.
         after.slots[0].shooUntil = kNow - kMinute;
         after.slots[1].shooUntil = kNow + kMinute;
       },
       "while you were away 1h0m: 🧺 1 plot ready · 🐛 2 need pest care",
       "gdy cię nie było 1h0m: 🧺 1 poletko gotowe · 🐛 2 poletka ze szkodnikami"},
      {"a growing plot with pests is not named", kHour,
       [](GameState&, GameState& after) {
         // Pests are named only on ripe plots, so this one leaves the line quiet.
         after.slots[0] = testing::planted("carrot", kNow - 1000);
         after.slots[0].pest = true;
       },
       "while you were away 1h0m: all quiet, nothing happened",
       "gdy cię nie było 1h0m: cisza, nic się nie wydarzyło"},
      {"a clock turned back is no absence", -5 * kHour,
       [](GameState&, GameState& after) { ripeCarrots(after, 1); }, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState before = testing::emptyField(24, kNow - 10 * kHour);
    // The callbacks write to burners 0 to 2 by index, so the slots must exist before setUp runs.
    before.kitchen.burners.resize(3);
    // Starting totals above zero show that the line reports differences: one more burned dish
    // makes the total 3 but must read "1 burned".
    before.stats.burned = 2;
    before.stats.leftHungry = 1;
    // The copy must come before setUp, so that whatever a callback changes on one side only
    // becomes a difference between the games.
    GameState after = before;
    c.setUp(before, after);
    EXPECT_EQ(awaySummary(before, after, c.awayMs, kNow, english), c.english);
    EXPECT_EQ(awaySummary(before, after, c.awayMs, kNow, polish), c.polish);
  }
}

}  // namespace
}  // namespace hedgeloom
