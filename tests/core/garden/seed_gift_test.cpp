// SPDX-License-Identifier: GPL-3.0-or-later
// The seed given out of a dead end: when a game counts as stuck, and at most once a day.
#include "core/garden/seed_gift.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/garden/garden_fixture.h"
#include "core/garden/inventory.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

// Checks the rescue for a player who can neither earn nor buy a seed. The tests start from
// deadEnd(), change at most a few things in it, and ask stuckWithoutSeeds() or giveSeedIfStuck()
// for a verdict. The time of the last gift is passed in as an argument, while the gift itself
// lands in the state's stock. Times are offsets from the fixed kNow, so no result depends on the
// real clock.
constexpr TimeMs kNow = 1'800'000'000'000;
constexpr TimeMs kHour = 60 * 60 * 1000;

// A field with nothing on it, no tools, no dishes and 2 credits: one short of a grass seed.
GameState deadEnd() {
  GameState state = testing::emptyField(24, kNow);
  // The tables below turn on this amount: 3 credits already buy a seed and end the dead end.
  state.credits = 2;
  return state;
}

PlotSlot obstacle(const std::string& id) {
  return PlotSlot(SlotType::obstacle, "loam", "fresh", kNow, id);
}

TEST(SeedGiftTest, OnlyAGameWithNoWayToEarnIsStuck) {
  struct Case {
    const char* label;
    std::function<void(GameState&)> change;
    bool stuck;
  };
  const std::vector<Case> cases = {
      {"nothing at all", [](GameState&) {}, true},
      {"a crop in stock", [](GameState& s) { addStock(s, "carrot", 1); }, false},
      {"a crop growing", [](GameState& s) { s.slots[3] = testing::planted("grass", kNow); }, false},
      {"a tool to scrap", [](GameState& s) { addItem(s, "pesticide"); }, false},
      {"a dish in the pantry", [](GameState& s) { s.inventory.pantry["garden_stew"] = 1; }, false},
      {"a dish cooking",
       [](GameState& s) {
         // No outcome is stored yet (nullopt), so the dish may still turn out good, and that is
         // enough not to be stuck.
         s.kitchen.burners[0] = BurnerJob{"garden_stew", kNow, kNow + 1, false, std::nullopt};
       },
       false},
      {"only a burned dish on a burner",
       [](GameState& s) {
         // The last value, false, records a burned outcome. Such a dish can only be tossed, so it
         // is no way to earn.
         s.kitchen.burners[0] = BurnerJob{"garden_stew", kNow, kNow + 1, true, false};
       },
       true},
      {"a weed and a stone the money does not pay to dig",
       [](GameState& s) {
         s.slots[0] = obstacle("weed");
         s.slots[1] = obstacle("stone");
       },
       true},
      {"a weed, and 10 credits to dig it (enough for a seed too)",
       [](GameState& s) {
         s.slots[0] = obstacle("weed");
         s.credits = 10;
       },
       false},
      {"a stone too dear to dig", [](GameState& s) { s.slots[0] = obstacle("stone"); }, true},
      {"a placed hive (only dynamite clears it)",
       [](GameState& s) { s.slots[0] = obstacle("beehive"); }, true},
      {"money for the cheapest seed", [](GameState& s) { s.credits = 3; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = deadEnd();
    c.change(state);
    EXPECT_EQ(stuckWithoutSeeds(state), c.stuck);
  }
}

TEST(SeedGiftTest, AStuckGameGetsOneGrassSeedAtMostOnceADay) {
  struct Case {
    const char* label;
    std::optional<TimeMs> lastGiftAt;
    bool given;
  };
  // The wait is over at exactly 24 hours. The last row has a negative age, kNow - (kNow + 5 h) =
  // -5 h, which a plain "less than a day ago" test would refuse, so a gift time in the future must
  // not block a new gift.
  const std::vector<Case> cases = {
      {"never given before", std::nullopt, true},
      {"given an hour ago", kNow - kHour, false},
      {"given 23 hours ago", kNow - 23 * kHour, false},
      {"given a day ago", kNow - 24 * kHour, true},
      {"given 'tomorrow' (the clock was set back)", kNow + 5 * kHour, true},
  };
  for (const AppLang lang : {AppLang::en, AppLang::pl}) {
    L10n::setInitial(lang);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.label);
      GameState state = deadEnd();
      const std::optional<SeedGift> gift = giveSeedIfStuck(state, kNow, c.lastGiftAt);
      ASSERT_EQ(gift.has_value(), c.given);
      EXPECT_EQ(stockCount(state, "grass"), c.given ? 1 : 0);
      // The gift is a seed in stock; the money stays as it was.
      EXPECT_EQ(state.credits, 2);
      if (!gift) continue;
      EXPECT_EQ(gift->plantId, "grass");
      EXPECT_EQ(gift->line.kind, "system");
      EXPECT_NE(gift->line.text.find(lang == AppLang::pl ? "Trawa" : "Grass"), std::string::npos)
          << gift->line.text;
      // This phrase is expected unchanged in Polish too, while the plant name is translated.
      EXPECT_NE(gift->line.text.find("plant grass"), std::string::npos) << gift->line.text;
    }
  }
  // The language is set globally, so without this reset Polish would stay on for later tests in
  // the same process.
  L10n::setInitial(AppLang::en);
}

TEST(SeedGiftTest, AGameThatIsNotStuckGetsNothing) {
  GameState state = deadEnd();
  state.credits = 3;
  EXPECT_FALSE(giveSeedIfStuck(state, kNow, std::nullopt).has_value());
  EXPECT_TRUE(state.inventory.stock.empty());
}

}  // namespace
}  // namespace hedgeloom
