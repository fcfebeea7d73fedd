// SPDX-License-Identifier: GPL-3.0-or-later
// Transcripts of the status commands: inv, stats, quest and weather typed into the router.
#include <gtest/gtest.h>

#include <functional>

#include "../garden/garden_fixture.h"
#include "core/commands/router.h"
#include "core/garden/inventory.h"
#include "core/kitchen/cooking.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

using testing::obstacle;
using testing::planted;

// Runs typed status commands on a small game whose clock stands still at kNow, and compares the
// text and kind of each line logged after the echo. For every transcript, play() builds a new
// context, applies the case's setup, creates a router, lets an optional hook prepare it and then
// runs the input. The context is a fixture member, so a test can still read the view, the tools
// mode or the save count after play() returns. Times in the setups are offsets from kNow, which
// makes the waits in the expected lines exact.
constexpr TimeMs kNow = 70000000;

// An active quest with 2 of 5 done, paying 20$ and 8xp. The values are positional, so a change in
// the field order of QuestState would change what the transcripts print.
QuestState waterQuest() {
  return QuestState{"water", std::nullopt, 5, 20, 8, "Water plots 5×", 2, "water-1"};
}

struct Transcript {
  const char* label;
  // May be empty: play() tests it before the call and then keeps the game as it built it.
  std::function<void(CommandContext&)> setup;
  const char* input;
  std::vector<GameLogLine> log;  // after the echo line
};

class StatusCommandsTest : public ::testing::Test {
 protected:
  // The expected texts are English and the language is global state, so it is set before each
  // test.
  void SetUp() override { L10n::setInitial(AppLang::en); }

  // Runs the input on a small game (24 empty loam plots, 28$, farmer level 1) and compares
  // everything logged after the echo.
  void play(const Transcript& t, const std::function<void(CommandRouter&)>& prepare = {}) {
    // Several cases run on one fixture object. Without this reset, the log and view of the
    // previous case would leak into the next.
    ctx = CommandContext{};
    ctx.state = testing::emptyField(24, kNow);
    ctx.state.credits = 28;
    ctx.clock = [] { return kNow; };
    saves = 0;
    // Counts the call and reports a write that has already succeeded, so no real file is involved.
    ctx.onSave = [this](const GameState&) {
      ++saves;
      return finishedWrite(true);
    };
    // The setup changes the context before the router exists; the hook below needs the router
    // itself and so runs after it is built.
    if (t.setup) t.setup(ctx);
    CommandRouter router(ctx, std::make_shared<SystemRandom>());
    if (prepare) prepare(router);
    router.run(t.input);

    const auto& log = ctx.log.lines();
    // One more than expected, for the echo. A wrong count leaves play() here, before the loop
    // could index past the end, and prints the real log.
    ASSERT_EQ(log.size(), t.log.size() + 1) << t.label << dump();
    EXPECT_EQ(log[0].text, std::string("$ ") + t.input) << t.label;
    for (size_t i = 0; i < t.log.size(); ++i) {
      EXPECT_EQ(log[i + 1].text, t.log[i].text) << t.label << ", line " << i + 1;
      EXPECT_EQ(log[i + 1].kind, t.log[i].kind) << t.label << ", line " << i + 1;
    }
  }

  std::string dump() const {
    std::string out;
    // Kind and text are both printed, since a transcript can fail on either.
    for (const LogLine& line : ctx.log.lines()) out += "\n  [" + line.kind + "] " + line.text;
    return out;
  }

  CommandContext ctx;
  int saves = 0;
};

TEST_F(StatusCommandsTest, InventoryListsBagsUpgradesAndDishes) {
  const GameLogLine header{"── inventory ──", "system"};
  const GameLogLine balance{"  balance: 28$ · farmer lv 1", "success"};
  const Transcript cases[] = {
      {"starting bags, plants in table order and tools sorted by id",
       [](CommandContext& c) {
         // Added as carrot, grass, clover but expected as grass, clover, carrot, so insertion
         // order must not show through.
         addStock(c.state, "carrot", 1);
         addStock(c.state, "grass", 6);
         addStock(c.state, "clover", 2);
         // The second watercan raises the count to ×2 instead of adding a row, and pesticide,
         // added last, still comes before it.
         addItem(c.state, "watercan");
         addItem(c.state, "watercan");
         addItem(c.state, "pesticide");
         c.selectedSeed = "grass";
       },
       "inv",
       {header,
        balance,
        {"  plants (plant or sell):", "dim"},
        {"    🌱 grass       ×6  buy 3$ / sell 1$", "dim"},
        {"    \u2618\uFE0F clover      ×2  buy 5$ / sell 2$", "dim"},
        {"    🥕 carrot      ×1  buy 8$ / sell 2$", "dim"},
        {"  tools:", "dim"},
        {"    🧪 Pesticide    ×1", "dim"},
        {"    💧 Water charge ×2", "dim"},
        {"selected: grass", "dim"}}},
      {"only upgrades still count as empty; long names are not cut",
       [](CommandContext& c) {
         // The expected rows pad upgrade names to 12 characters and then leave two blanks before
         // the tier. "Hive" gets 8 blanks of padding; "Weather calendar" has 16 characters, gets
         // none and pushes its tier to the right.
         c.state.upgrades["hive"] = 1;
         c.state.upgrades["weathercal"] = 2;
       },
       "inventory",
       {header,
        balance,
        {"  upgrades:", "dim"},
        {"    📅 Weather calendar  T2 · can be wrong", "dim"},
        {"    🐝 Hive          T1 · −10% grow · −45% pests", "dim"},
        {"  empty", "dim"},
        {"selected: none", "dim"}}},
      {"dishes sorted by id with the price of one order",
       [](CommandContext& c) {
         // Fodder is added last and listed first. The stew row says ×2 but ~36$, the price of one
         // order and not of both.
         addPantry(c.state, "garden_stew");
         addPantry(c.state, "garden_stew");
         addPantry(c.state, "fodder");
         // The last line prints the selected id as it is, although this setup adds no bag of it.
         c.selectedSeed = "beehive";
       },
       "i",
       {header,
        balance,
        {"  dishes (serve at counter):", "dim"},
        {"    🥣 Field fodder   ×1  ~10$ order", "dim"},
        {"    🍲 Garden stew    ×2  ~36$ order", "dim"},
        {"selected: beehive", "dim"}}},
  };
  for (const Transcript& t : cases) {
    play(t);
    // Each of the three spellings, inv, inventory and i, must open the same view.
    EXPECT_EQ(ctx.view, "inv") << t.label;
  }
}

// A field with one of each kind of row: a ready plant on clay, a shooed plot, a shoo past its
// end, companions, a plot beside a hive, the hive, a stump and an unknown obstacle.
void busyField(CommandContext& c) {
  GameState& s = c.state;
  // Planted 1000 seconds before kNow, long enough for the carrot to show as READY.
  s.slots[0] = planted("carrot", kNow - 1000000, "clay", "tired");
  s.slots[2] = planted("grass", kNow - 17000);
  s.slots[2].pest = true;
  s.slots[2].fert = true;
  // Five seconds still to run, so this row carries the ✋ sign next to the pest sign.
  s.slots[2].shooUntil = kNow + 5000;
  // The row for this plot ends in the same 🟫🟢 as the plots planted with no soil or mood given.
  s.slots[4] = planted("grass", kNow, "mud", "glum");
  s.slots[4].pest = true;
  // One millisecond past its end: ✋ is gone from the row, while the pest sign stays.
  s.slots[4].shooUntil = kNow - 1;
  // Lettuce and onion stand on neighbouring indexes, and both rows get the 🤝 sign.
  s.slots[6] = planted("lettuce", kNow);
  s.slots[7] = planted("onion", kNow);
  s.slots[7].pest = true;
  // Eight indexes before the hive at 20; of the plant rows, this one alone gets the 🐝 sign.
  s.slots[12] = planted("grass", kNow);
  s.slots[20] = obstacle("beehive");
  s.slots[21] = obstacle("stump");
  // No known obstacle has this id, and the expected row falls back to Stone with its dig price of
  // 28.
  s.slots[22] = obstacle("lava");
  s.harvested = 12;
  s.kitchenRep = 3;
  s.stats.served = 1;
  s.stats.leftHungry = 2;
  s.stats.cooked = 3;
  s.stats.burned = 4;
  addStock(s, "carrot", 2);
  addStock(s, "grass", 1);
  s.quest = waterQuest();
}

// Row numbers are the index plus 1. Six plants and three obstacles fill nine of the 24 plots,
// which gives growing 6 and free 15; the ready carrot still counts as growing. Stock kinds counts
// kinds and not bags, so two carrots and one grass make 2.
TEST_F(StatusCommandsTest, StatsGivesOverviewAndOneRowPerOccupiedPlot) {
  play({"busy field",
        busyField,
        "stats",
        {{"🌤️ Clear · lv 1 (0/14xp) · bal 28$ · rep 3", "system"},
         {"quest: 2/5 Water plots 5× (+20$ · 8xp)", "dim"},
         {"growing 6 · free 15 · harvests 12 · stock kinds: 2", "dim"},
         {"kitchen: served 1 · left hungry 2 · cooked 3 · burned 4 · rep 3", "dim"},
         {"  [1] 🥕 Carrot · READY 🧱🟡", "success"},
         {"  [3] 🌱 Grass · 47s 🐛✋🧴🟫🟢", "warning"},
         {"  [5] 🌱 Grass · 1m25s 🟫🟢", "dim"},
         {"  [7] 🥬 Lettuce · 1m57s 🤝🟫🟢", "dim"},
         {"  [8] 🧅 Onion · 2m55s 🐛🤝🟫🟢", "warning"},
         {"  [13] 🌱 Grass · 47s 🐝🟫🟢", "dim"},
         {"21. 🐝 Hive — blast only (lost)", "warning"},
         {"  [22] ⚠ 🪵 Tree Stump dig 48", "warning"},
         {"  [23] ⚠ 🪨 Stone dig 28", "warning"}}});
  EXPECT_EQ(saves, 0) << "stats does not save";
}

// Waits below an hour are written in minutes and seconds, longer ones in hours and minutes, with
// no unit for days: 61000 ms is 1m1s, and 400 times 3600000 ms is 400h0m.
TEST_F(StatusCommandsTest, StatsHeaderAndQuestLine) {
  const GameLogLine field{"growing 0 · free 24 · harvests 0 · stock kinds: 0", "dim"};
  const GameLogLine kitchen{"kitchen: served 0 · left hungry 0 · cooked 0 · burned 0 · rep 0",
                            "dim"};
  const Transcript cases[] = {
      {"quest cooling down",
       [](CommandContext& c) { c.state.questReadyAt = kNow + 61000; },
       "ls",
       {{"🌤️ Clear · lv 1 (0/14xp) · bal 28$ · rep 0", "system"},
        {"quest: next in 1m1s", "dim"},
        field,
        kitchen}},
      {"a wait beyond 298 hours is shown in full",
       [](CommandContext& c) { c.state.questReadyAt = kNow + 400 * 3600000LL; },
       "stats",
       {{"🌤️ Clear · lv 1 (0/14xp) · bal 28$ · rep 0", "system"},
        {"quest: next in 400h0m", "dim"},
        field,
        kitchen}},
      {"top level shows MAX",
       [](CommandContext& c) {
         // The largest counter value gives level 35, where MAX takes the place of the xp fraction.
         c.state.farmXp = kCounterMax;
         c.state.quest = waterQuest();
         c.state.weather.id = "storm";
       },
       "ps",
       {{"⛈️ Storm · lv 35 (MAX) · bal 28$ · rep 0", "system"},
        {"quest: 2/5 Water plots 5× (+20$ · 8xp)", "dim"},
        field,
        kitchen}},
  };
  for (const Transcript& t : cases) play(t);
}

TEST_F(StatusCommandsTest, StatsRollsTheQuestOnceTheCooldownIsOver) {
  CommandContext& c = ctx;
  c.state = testing::emptyField(24, kNow);
  c.clock = [] { return kNow; };
  // Equal to the clock's time, so the test fixes the boundary: a cooldown that ends now is already
  // over.
  c.state.questReadyAt = kNow;
  // The quest is drawn at random here, so the expected line is put together from the rolled quest
  // instead of being written out as a transcript.
  CommandRouter router(c, std::make_shared<SystemRandom>());
  router.run("status");
  // Stops the test if nothing was rolled, because the lines below dereference the quest.
  ASSERT_TRUE(c.state.quest);
  ASSERT_GE(c.log.lines().size(), 3u);
  // Index 2 follows the echo and the header. A new quest starts with progress 0.
  EXPECT_EQ(c.log.lines()[2].text, "quest: 0/" + std::to_string(c.state.quest->need) + " " +
                                       c.state.quest->label + " (+" +
                                       std::to_string(c.state.quest->reward) + "$ · " +
                                       std::to_string(c.state.quest->xpReward) + "xp)");
}

// An active quest answers with two lines, a wait with one. The extra 60000 ms in the last case
// turns 400h0m into 400h1m, which shows that the minutes survive next to a large hour count.
TEST_F(StatusCommandsTest, QuestShowsTheQuestOrTheWait) {
  const Transcript cases[] = {
      {"active quest",
       [](CommandContext& c) { c.state.quest = waterQuest(); },
       "quest",
       {{"quest: Water plots 5×", "system"}, {"progress 2/5 · reward 20$ · 8xp", "dim"}}},
      {"cooling down",
       [](CommandContext& c) { c.state.questReadyAt = kNow + 61000; },
       "contract",
       {{"next quest in 1m1s", "system"}}},
      {"a wait beyond 298 hours",
       [](CommandContext& c) { c.state.questReadyAt = kNow + 400 * 3600000LL + 60000; },
       "quest",
       {{"next quest in 400h1m", "system"}}},
  };
  for (const Transcript& t : cases) play(t);
}

TEST_F(StatusCommandsTest, WeatherShowsKindAndTimeToTheNextChange) {
  const Transcript cases[] = {
      {"right after a rotation",
       [](CommandContext& c) {
         // Exactly 300000 ms remain, written as 5m: zero seconds are dropped here, whereas 400h0m
         // keeps its zero minutes.
         c.state.weather = WeatherState{"rain", kNow, kNow + 300000, {}};
       },
       "weather",
       {{"🌧️ Rain: rain wakes the garden", "system"}, {"changes in 5m", "dim"}}},
      {"a change already due",
       [](CommandContext& c) {
         // Five seconds overdue. The wait stops at 0s instead of going negative, and the command
         // still reports the old weather.
         c.state.weather = WeatherState{"sunny", 0, kNow - 5000, {}};
       },
       "weather",
       {{"☀️ Sunny: crops stretch toward the light", "system"}, {"changes in 0s", "dim"}}},
      {"unknown kind starts a clear period",
       [](CommandContext& c) {
         // The unknown id is replaced and not just shown as clear: the due time was already past,
         // yet the answer says 5m, so a new period has begun.
         c.state.weather = WeatherState{"hail", 0, kNow - 5000, {}};
       },
       "weather",
       {{"🌤️ Clear: ordinary growing weather", "system"}, {"changes in 5m", "dim"}}},
  };
  for (const Transcript& t : cases) play(t);
}

TEST_F(StatusCommandsTest, ForecastShowsTheCalendarOrWhereToBuyIt) {
  struct Case {
    Transcript transcript;
    const char* view;
    const char* toolsMode;
  };
  const Case cases[] = {
      {{"no calendar: the locked notice opens the upgrades list",
        {},
        "forecast",
        {{"no weather calendar yet — unlock at farmer lv 7 for 1370$ (tools → upgrades)",
          "warning"}}},
       "tools",
       "upgrades"},
      {{"tier 1 with a full forecast",
        [](CommandContext& c) {
          // Tier 1 looks 3 cycles ahead and the list already holds three, so all the kinds shown
          // come from the setup.
          c.state.upgrades["weathercal"] = 1;
          c.state.weather.forecast = {"rain", "sunny", "storm"};
          c.state.weather.nextAt = kNow + 61000;
        },
        "weathercal",
        {{"📅 Weather calendar T1 · often wrong · 3 cycles ahead", "system"},
         {"now 🌤️   ·   next  🌧️ → ☀️ → ⛈️", "success"},
         {"changes in 1m1s", "dim"}}},
       "garden",
       "buy"},
      {{"tier 2 fills a short forecast first",
        [](CommandContext& c) {
          // Tier 2 looks 4 cycles ahead but only three are stored. The fourth is drawn while the
          // command runs, and the scripted source makes it a storm, hence ⛈️ twice at the end.
          c.state.upgrades["weathercal"] = 2;
          c.state.weather.forecast = {"rain", "sunny", "storm"};
          c.state.weather.nextAt = kNow - 1;
        },
        "forecast",
        {{"📅 Weather calendar T2 · can be wrong · 4 cycles ahead", "system"},
         {"now 🌤️   ·   next  🌧️ → ☀️ → ⛈️ → ⛈️", "success"},
         {"changes in 0s", "dim"}}},
       "garden",
       "buy"},
  };
  for (const Case& c : cases) {
    // The random source has to be swapped between building the router and running the input, which
    // is what the hook of play() is for.
    play(c.transcript, [](CommandRouter& router) {
      // Every weighted pick lands on the last kind, the storm.
      auto random = std::make_unique<ScriptedRandom>();
      random->fallback(0.999);
      router.setRandom(std::move(random));
    });
    EXPECT_EQ(ctx.view, c.view) << c.transcript.label;
    EXPECT_EQ(ctx.toolsMode, c.toolsMode) << c.transcript.label;
  }
}

}  // namespace
}  // namespace hedgeloom
