// SPDX-License-Identifier: GPL-3.0-or-later
// Transcripts of plant, water, fert, spray, shoo and harvest: targets chosen without an argument,
// bad slots, quest events and saves.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "core/garden/inventory.h"

namespace hedgeloom {
namespace {

using testing::Arrange;
using testing::CommandTest;
using testing::kNow;
using testing::planted;
using testing::Session;

// A carrot planted long enough ago to be ripe, and one planted just now.
PlotSlot ripeCarrot() {
  // The age is 10'000'000 ms, about 2 h 46 min, measured against a session clock that stays at
  // kNow.
  return planted("carrot", kNow - 10'000'000);
}
// Its age is zero and the clock never moves, so it keeps growing however many commands a test
// runs.
PlotSlot youngCarrot() {
  return planted("carrot", kNow);
}
// Works on its own copy and sets only the pest flag, so it can wrap a ripe or a growing plant
// without changing its age.
PlotSlot withPests(PlotSlot plot) {
  plot.pest = true;
  return plot;
}

// One command on a fresh garden: what it logs and how many saves it asked for.
struct Case {
  const char* label;
  // May be nullptr, for a garden left as the Session constructor made it.
  Arrange setup;
  std::string line;
  // Compared in full and in order, kinds included; the echo of the command is already cut off by
  // run().
  std::vector<GameLogLine> expected;
  // Zero or one: run() compares the state before and after the command and counts one save however
  // many plots changed.
  int saves;
};

void check(const Case& c) {
  Session s;
  // An empty std::function throws when called, hence the test. The setup runs after the
  // constructor and so only states what differs from 24 empty plots.
  if (c.setup) c.setup(s.ctx.state);
  EXPECT_EQ(s.run(c.line), c.expected) << c.label;
  EXPECT_EQ(s.saves, c.saves) << c.label;
}

using CareCommandsTest = CommandTest;

// The argument is quoted back as typed, in the same words for each command that takes a slot here.
const GameLogLine kInvalidSlotX{"invalid slot \"x\"", "error"};

// Slot numbers in commands and answers start at 1, so @3 is slots[2]. Without a number the first
// empty plot is taken: with a stone on plot 1 and a carrot on plot 2, the plant goes to plot 3.
// The answer shows the stock left after planting, so 2 carrots become ×1. Refusals cost nothing
// and ask for no save.
TEST_F(CareCommandsTest, Plant) {
  const Arrange carrots = [](GameState& s) { s.inventory.stock["carrot"] = 2; };
  const Case cases[] = {
      {"named plot, plant word lowercased",
       carrots,
       "plant Carrot 3",
       {{"planted 🥕 Carrot @3 (stock ×1) · 🟫🟡 (Tired)", "success"}},
       1},
      {"first empty plot",
       [](GameState& s) {
         s.inventory.stock["carrot"] = 1;
         s.slots[0] = testing::obstacle("stone");
         s.slots[1] = youngCarrot();
       },
       "p carrot",
       {{"planted 🥕 Carrot @3 (stock ×0) · 🟫🟡 (Tired)", "success"}},
       1},
      {"no stock",
       nullptr,
       "plant tomato",
       {{"no tomato in stock — shop buy tomato (selection kept)", "error"}},
       0},
      {"no argument", nullptr, "plant", {{"unknown plant \"\"", "error"}}, 0},
      {"unknown plant as typed",
       carrots,
       "plant Spade 2",
       {{"unknown plant \"Spade\"", "error"}},
       0},
      {"slot 0", carrots, "plant carrot 0", {{"invalid slot \"0\"", "error"}}, 0},
      {"slot past the field", carrots, "plant carrot 25", {{"invalid slot \"25\"", "error"}}, 0},
      {"fraction", carrots, "plant carrot 2.5", {{"invalid slot \"2.5\"", "error"}}, 0},
      {"word", carrots, "plant carrot x", {kInvalidSlotX}, 0},
      {"obstacle",
       [](GameState& s) {
         // A carrot is in stock, so the weed is the only thing in the way.
         s.inventory.stock["carrot"] = 1;
         s.slots[0] = testing::obstacle("weed");
       },
       "plant carrot 1",
       {{"slot 1 blocked", "error"}},
       0},
      {"no empty plot",
       [](GameState& s) {
         s.inventory.stock["carrot"] = 1;
         // Every plot is filled, which leaves the search for an empty one without a result.
         for (PlotSlot& plot : s.slots) plot = testing::obstacle("stone");
       },
       "plant carrot",
       {{"no empty plots", "error"}},
       0},
      {"hive word places a hive",
       [](GameState& s) { s.inventory.items["beehive"] = 1; },
       "plant hive 5",
       {{"placed 🐝 Hive @5 (hives ×0)", "success"}},
       1},
      {"hive word without a hive",
       nullptr,
       "plant ul 5",
       {{"no hive in tools — tools buy beehive", "error"}},
       0},
  };
  for (const Case& c : cases) check(c);
}

// The seed is selected although planting fails for lack of stock, and it is stored in lower case.
// The selection lives in the context and not in the game state, so it does not count as a save.
TEST_F(CareCommandsTest, PlantSelectsTheSeedEvenWithoutStock) {
  Session s;
  s.run("plant Tomato");
  EXPECT_EQ(s.ctx.selectedSeed, "tomato");
  s.run("plant nonsense");
  EXPECT_EQ(s.ctx.selectedSeed, "tomato") << "an unknown plant leaves the selection alone";
}

// Without a number, water goes through the growing plots in order and skips ripe and infested ones
// silently. A full plot still counts as a target: it answers with a warning and the batch goes on
// to plot 5. Named directly, a skipped plot explains itself, as ripe plot 2 does.
TEST_F(CareCommandsTest, Water) {
  // Plot 1 grows, 2 is ripe, 3 has pests, 4 is fully watered, 5 grows.
  const Arrange field = [](GameState& s) {
    s.inventory.items["watercan"] = 5;
    s.slots[0] = youngCarrot();
    s.slots[1] = ripeCarrot();
    s.slots[2] = withPests(youngCarrot());
    s.slots[3] = youngCarrot();
    // Four is the limit shown as (1/4) in the answers, so one more watering is refused.
    s.slots[3].waters = 4;
    s.slots[4] = youngCarrot();
  };
  const Case cases[] = {
      {"every growing plot, full ones answer",
       field,
       "water",
       {{"watered 🥕 @1 (1/4) · −1💧", "success"},
        {"slot 4 max water", "warning"},
        {"watered 🥕 @5 (1/4) · −1💧", "success"}},
       1},
      {"nothing growing",
       [](GameState& s) {
         // Charges are at hand, so the warning can only come from having no plot to water.
         s.inventory.items["watercan"] = 5;
         s.slots[0] = ripeCarrot();
         s.slots[1] = withPests(youngCarrot());
       },
       "w",
       {{"nothing to water", "warning"}},
       0},
      {"a ripe plot by number", field, "water 2", {{"slot 2 ready — harvest", "warning"}}, 0},
      {"an empty plot by number", field, "water 9", {{"slot 9 empty", "error"}}, 0},
      {"out of charges",
       [](GameState& s) { s.slots[0] = youngCarrot(); },
       "water",
       {{"no water charges — tools buy watercan", "error"}},
       0},
      {"bad slot", field, "water x", {kInvalidSlotX}, 0},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(CareCommandsTest, FertSprayShoo) {
  // One pesticide for two infested plots, 1 and 3, with a clean plot between them. Spray clears
  // plot 1 and reports the shortage at plot 3, yet still asks for a save because the first plot
  // changed. Shoo needs no pesticide and reaches both.
  const Arrange infested = [](GameState& s) {
    s.inventory.items["pesticide"] = 1;
    s.slots[0] = withPests(youngCarrot());
    s.slots[1] = youngCarrot();
    s.slots[2] = withPests(youngCarrot());
  };
  const Case cases[] = {
      {"fert needs a slot", nullptr, "fert", {{"usage: fert <slot>", "error"}}, 0},
      {"fert lifts a tired soil",
       [](GameState& s) {
         s.inventory.items["fertilizer"] = 1;
         // Tired soil, so the answer has a mood to lift; it goes to Fresh in one step.
         s.slots[0] = planted("carrot", kNow, "loam", "tired");
       },
       "fertilizer 1",
       {{"fertilized 🥕 @1 · −1🧴 · soil → 🟢 Fresh", "success"}},
       1},
      {"fert on an empty plot", nullptr, "f 4", {{"slot 4 empty", "error"}}, 0},
      {"fert bad slot", nullptr, "fert x", {kInvalidSlotX}, 0},
      {"spray every infested plot until the pesticide runs out",
       infested,
       "spray",
       {{"sprayed 🥕 @1 · pests gone · −1🧪", "success"},
        {"no pesticide — tools buy pesticide", "error"}},
       1},
      {"spray a clean plot", infested, "pest 2", {{"slot 2 has no pests", "error"}}, 0},
      {"spray with no pests anywhere", nullptr, "spray", {{"no pests", "warning"}}, 0},
      {"spray bad slot", infested, "spray x", {kInvalidSlotX}, 0},
      {"shoo every infested plot",
       infested,
       "shoo",
       {{"shooing 🐛 @1 by hand · 20m · harvest −1", "success"},
        {"shooing 🐛 @3 by hand · 20m · harvest −1", "success"}},
       1},
      {"shoo with no pests anywhere", nullptr, "swat", {{"no pests", "warning"}}, 0},
      {"shoo bad slot", infested, "hand x", {kInvalidSlotX}, 0},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(CareCommandsTest, SprayCountsClearedPests) {
  Session s;
  // More than the two infested plots need, so the batch does not stop for lack of pesticide.
  s.ctx.state.inventory.items["pesticide"] = 3;
  s.ctx.state.slots[0] = withPests(youngCarrot());
  s.ctx.state.slots[5] = withPests(youngCarrot());
  s.run("spray");
  EXPECT_EQ(s.ctx.state.stats.pestsCleared, 2);
  EXPECT_EQ(s.saves, 1) << "one save for the whole batch";
}

// Shooing takes time and the pests stay meanwhile. A bare shoo passes over a plot already being
// handled and finds no pests, while naming the plot reports the running work. The full 20m are
// still left because the clock does not move between steps.
TEST_F(CareCommandsTest, ARunningShooIsNoTarget) {
  Session s;
  s.ctx.state.slots[0] = withPests(youngCarrot());
  s.play("shoo twice", {
                           {"shoo", {{"shooing 🐛 @1 by hand · 20m · harvest −1", "success"}}},
                           {"shoo", {{"no pests", "warning"}}},
                           {"shoo 1", {{"already shooing @1 · 20m left", "error"}}},
                       });
}

// A bare harvest takes the ripe plots in order. Infested plot 2 is ripe and so answers with a
// warning between the two harvests, growing plot 3 is skipped without a word, and plot 4 is still
// reached.
TEST_F(CareCommandsTest, Harvest) {
  const Arrange field = [](GameState& s) {
    s.slots[0] = ripeCarrot();
    s.slots[1] = withPests(ripeCarrot());
    s.slots[2] = youngCarrot();
    s.slots[3] = ripeCarrot();
  };
  // The yield of 3 relies on the session's fallback draw of 0.99, which rules out a bumper
  // harvest.
  const std::string carrotLine =
      "harvest 🥕 ×3 → stock · +1xp · 🟫 Loam · 🟢 Fresh · plant again or sell @2$";
  const Case cases[] = {
      {"every ripe plot, infested ones answer",
       field,
       "harvest",
       {{carrotLine, "success"},
        {"slot 2 infested — spray or shoo before harvest", "warning"},
        {carrotLine, "success"}},
       1},
      {"only an infested ripe plot",
       [](GameState& s) { s.slots[4] = withPests(ripeCarrot()); },
       "h",
       {{"slot 5 infested — spray or shoo before harvest", "warning"}},
       0},
      {"nothing ripe",
       [](GameState& s) { s.slots[0] = youngCarrot(); },
       "crop",
       {{"nothing ready", "warning"}},
       0},
      {"a growing plot by number", field, "harvest 3", {{"slot 3 not ready", "warning"}}, 0},
      {"slot 0", field, "harvest 0", {{"invalid slot \"0\"", "error"}}, 0},
  };
  for (const Case& c : cases) check(c);
}

// Stock counts carrots and harvested counts plots: two plots of 3 carrots give 6 in stock but only
// 2 harvested.
TEST_F(CareCommandsTest, HarvestFillsStockAndFreesThePlots) {
  Session s;
  s.ctx.state.slots[0] = ripeCarrot();
  s.ctx.state.slots[7] = ripeCarrot();
  s.run("harvest");
  EXPECT_EQ(stockCount(s.ctx.state, "carrot"), 6);
  EXPECT_EQ(s.ctx.state.slots[0].type, SlotType::empty);
  EXPECT_EQ(s.ctx.state.slots[7].type, SlotType::empty);
  EXPECT_EQ(s.ctx.state.harvested, 2);
}

// Both quests run in one session, so the second starts from the plots and the quest timing that
// the first left behind.
TEST_F(CareCommandsTest, CareFeedsTheQuest) {
  Session s;
  GameState& state = s.ctx.state;
  state.inventory.items["watercan"] = 9;
  state.slots[0] = youngCarrot();
  state.slots[1] = youngCarrot();
  state.slots[2] = ripeCarrot();
  state.slots[3] = ripeCarrot();
  // The goal is 3 and progress starts at 0. The first water reaches only the two growing plots and
  // logs a single quest line, 2/3, for the batch; watering plot 1 again makes 3 and pays the 10$
  // and 2 xp.
  state.quest = QuestState{"water", std::nullopt, 3, 10, 2, "water 3 plots", 0, "water-1"};
  s.play("water quest", {
                            {"water",
                             {{"watered 🥕 @1 (1/4) · −1💧", "success"},
                              {"watered 🥕 @2 (1/4) · −1💧", "success"},
                              {"quest 2/3: water 3 plots", "dim"}}},
                            {"water 1",
                             {{"watered 🥕 @1 (2/4) · −1💧", "success"},
                              {"quest complete: water 3 plots · +10$ · +2xp", "success"},
                              {"next quest in 5m", "system"}}},
                        });
  // Progress here counts harvested plots, not carrots: one plot yields 3 carrots but moves the
  // quest to 1/5.
  state.quest = QuestState{"harvest", "carrot", 5, 10, 2, "harvest 5 Carrot", 0, "harvest-1"};
  // Finishing the water quest announced another in 5m; this puts the due time back to the value of
  // a new session.
  state.questReadyAt = kNow * 2;
  s.play("harvest quest",
         {
             {"harvest 3",
              {{"harvest 🥕 ×3 → stock · +1xp · 🟫 Loam · 🟢 Fresh · plant "
                "again or sell @2$",
                "success"},
               {"quest 1/5: harvest 5 Carrot", "dim"}}},
         });
}

// Each line must give exactly one error and leave the whole state as it was. A command with a new
// numeric argument belongs in this list.
TEST_F(CareCommandsTest, BadInputIsRefusedWithoutChangingTheGame) {
  // The numbers cover zero, one past the 24 plots, fractions, negatives, words and a run of nines
  // too large for int64_t.
  const char* lines[] = {
      "plant carrot 0",
      "plant carrot 2.5",
      "plant carrot x",
      "plant carrot -1",
      "plant carrot 99999999999999999999",
      "water 0",
      "water 25",
      "w 2.5",
      "fert x",
      "fert 99999999999999999999",
      "spray 0",
      "shoo 2.5",
      "harvest x",
      "dig 0",
      "dig 99999999999999999999",
      "hive 2.5",
      "soil 0",
      "sell carrot 2.5",
      "sell carrot x",
      "sell carrot -1",
      "sell carrot 99999999999999999999",
      "sell watercan 0",
      "buy 99999999999999999999",
      "tools upgrade x",
      "shop buy x",
  };
  for (const char* line : lines) {
    Session s;
    GameState& state = s.ctx.state;
    // Money, stock, tools and suitable plots are all present, so a wrongly accepted argument would
    // have something to spend or change.
    state.credits = 500;
    state.inventory.stock["carrot"] = 3;
    for (const char* tool : {"watercan", "fertilizer", "pesticide", "dynamite", "beehive"}) {
      state.inventory.items[tool] = 2;
    }
    state.slots[0] = withPests(youngCarrot());
    state.slots[1] = ripeCarrot();
    state.slots[2] = testing::obstacle("stone");
    // A full copy, so a change in any compared field shows, not only in the ones set above.
    const GameState before = state;
    const std::vector<GameLogLine> answer = s.run(line);
    // Here ASSERT ends the whole test, leaving later lines unchecked, because the loop is in the
    // test body itself; it guards the answer[0] below.
    ASSERT_EQ(answer.size(), 1u) << line;
    EXPECT_EQ(answer[0].kind, "error") << line;
    EXPECT_EQ(state, before) << line;
    EXPECT_EQ(s.saves, 0) << line;
  }
}

}  // namespace
}  // namespace hedgeloom
