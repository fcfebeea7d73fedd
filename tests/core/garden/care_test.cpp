// SPDX-License-Identifier: GPL-3.0-or-later
// Planting, watering, fertilizing, spraying and shooing: the order of the checks and the effects.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/garden/care.h"
#include "core/garden/inventory.h"
#include "core/l10n/l10n.h"
#include "garden_fixture.h"

namespace hedgeloom {
namespace {

using testing::emptyField;
using testing::obstacle;
using testing::planted;

// The rule texts are checked in English.
GameState field() {
  // The language is process-wide, so setting it with each new field keeps a test independent of
  // whatever ran before it.
  L10n::setInitial(AppLang::en);
  return emptyField();
}

// Picks the error when the action was refused, so a test that expects a success message shows the
// refusal text when it fails.
std::optional<std::string> textOf(const ActionResult& result) {
  return result.ok ? result.message : result.error;
}

// Joins kind and text into one string, so a single list comparison checks the severity, the
// wording, the order and the number of lines.
std::vector<std::string> textsOf(const std::vector<GameLogLine>& lines) {
  std::vector<std::string> texts;
  for (const GameLogLine& line : lines) texts.push_back(line.kind + ": " + line.text);
  return texts;
}

// ---- planting ----

TEST(PlantSeedTest, TheFirstFailingCheckDecides) {
  struct Case {
    const char* label;
    const char* plantId;
    int64_t stock;  // of that plant
    int64_t index;
    const char* error;
  };
  // The checks run in the order plant id, stock, index range, plot content, and two rows carry two
  // faults at once to pin that order. Pepper without stock names the level gate instead of the
  // shop. The field has 24 plots, so index 24 is the first one past the end. Messages count slots
  // from 1, so index 2 reads "slot 3".
  const Case cases[] = {
      {"unknown plant, even on a bad slot", "carot", 0, 99, "unknown plant \"carot\""},
      {"no stock of an unlocked plant", "carrot", 0, 4, "no carrot in stock — shop buy carrot"},
      {"no stock of a locked plant", "pepper", 0, 4,
       "pepper locked — check shop for the level gate"},
      {"no stock comes before a bad slot", "carrot", 0, 99, "no carrot in stock — shop buy carrot"},
      {"past the last plot", "carrot", 1, 24, "bad slot"},
      {"negative index", "carrot", 1, -1, "bad slot"},
      {"an obstacle", "carrot", 1, 2, "slot 3 blocked"},
      {"a plant", "carrot", 1, 3, "slot 4 occupied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    state.slots[2] = obstacle("stone");
    state.slots[3] = planted("grass");
    addStock(state, c.plantId, c.stock);
    // Copied after the setup, so the comparison covers the stock and both filled plots as well.
    const GameState before = state;
    ActionResult result = plantSeed(state, c.plantId, c.index, 1000);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(state, before) << "a refused planting changes nothing";
  }
}

// Farm xp is 0 in this field, yet a coconut in stock can be planted. The level gate seen with
// pepper above turns up when the stock is missing.
TEST(PlantSeedTest, PlantingFromStockAsksForNoLevel) {
  GameState state = field();
  addStock(state, "coconut", 1);
  ActionResult result = plantSeed(state, "coconut", 0, 1000);
  EXPECT_TRUE(result.ok) << textOf(result).value_or("");
  EXPECT_EQ(state.slots[0].plantId, "coconut");
}

TEST(PlantSeedTest, WearsTheSoilAndNotesItsState) {
  struct Case {
    const char* label;
    const char* moodBefore;
    const char* moodAfter;
    const char* message;
  };
  // Planting moves the mood one step along blessed → fresh → tired → exhausted and stops there.
  // The mood name in brackets appears only if the mood changed, while the mood dot is printed
  // either way. An unknown mood wears as fresh would. The stock in the message is the count after
  // planting, 3 − 1 = 2.
  const Case cases[] = {
      {"fresh wears to tired", "fresh", "tired",
       "planted 🥕 Carrot @5 (stock ×2) · 🟫🟡 (Tired)"},
      {"a blessing spares one planting", "blessed", "fresh",
       "planted 🥕 Carrot @5 (stock ×2) · 🟫🟢 (Fresh)"},
      {"tired wears to exhausted", "tired", "exhausted",
       "planted 🥕 Carrot @5 (stock ×2) · 🟫🔴 (Exhausted)"},
      {"exhausted stays without a mood note", "exhausted", "exhausted",
       "planted 🥕 Carrot @5 (stock ×2) · 🟫🔴"},
      {"an unknown mood wears to tired", "sulky", "tired",
       "planted 🥕 Carrot @5 (stock ×2) · 🟫🟡 (Tired)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    state.slots[4] = PlotSlot(SlotType::empty, "loam", c.moodBefore, 10);
    addStock(state, "carrot", 3);
    ActionResult result = plantSeed(state, "carrot", 4, 5000);
    EXPECT_EQ(textOf(result), c.message);
    const PlotSlot& plot = state.slots[4];
    // planted() puts 5000 into both plantedAt and moodAt, so the expected plot has its mood time
    // moved on from 10 to the planting time.
    EXPECT_EQ(plot, planted("carrot", 5000, "loam", c.moodAfter));
    EXPECT_EQ(stockCount(state, "carrot"), 2);
  }
}

TEST(PlantSeedTest, NotesCompanionsAndBeesBeforeTheSoil) {
  GameState state = field();
  // With eight plots to a row, index 9 is the second plot of the second row, so index 10 is beside
  // it and index 0 touches it only at a corner. The beehive there shows that bees also count
  // diagonally.
  state.slots[9] = PlotSlot(SlotType::empty, "clay", "tired", 0);
  state.slots[10] = planted("onion");    // right of index 9: onions help carrots
  state.slots[0] = obstacle("beehive");  // above-left of index 9
  addStock(state, "carrot", 1);
  ActionResult result = plantSeed(state, "carrot", 9, 5000);
  EXPECT_EQ(textOf(result),
            "planted 🥕 Carrot @10 (stock ×0) · companion bonus ✓ · bees ✓ · 🧱🔴 "
            "(Exhausted)");
  // Planting the last seed removes the stock entry instead of leaving it at 0.
  EXPECT_FALSE(state.inventory.stock.contains("carrot"));
  EXPECT_EQ(state.slots[9].soilId, "clay");
}

// Obstacles and plants both count as taken. The result is an index from 0, not the slot number
// from 1 that the messages use, and −1 has to be checked before it is used as an index.
TEST(FindEmptySlotTest, ReturnsTheFirstEmptyPlotOrMinusOne) {
  GameState state = field();
  state.slots[0] = obstacle("weed");
  state.slots[1] = planted("grass");
  EXPECT_EQ(findEmptySlot(state), 2);
  for (PlotSlot& plot : state.slots) plot = obstacle("stone");
  EXPECT_EQ(findEmptySlot(state), -1);
}

// ---- watering ----

TEST(WaterSlotsTest, ReportsEachPlotThatCannotBeWateredAndGoesOn) {
  GameState state = field();
  state.slots[0] = obstacle("stone");
  state.slots[1] = planted("carrot", 1000);
  state.slots[1].pest = true;
  state.slots[2] = planted("grass", 0);  // ready at 47000
  state.slots[3] = planted("carrot", 1000);
  state.slots[3].waters = 4;
  state.slots[4] = planted("carrot", 1000);
  state.slots[4].waters = 2;
  bagAdd(state.inventory.items, "watercan", 5);

  // The lines follow the order of the indices given, not the plot order. An obstacle (index 0) and
  // an index off the field (30) are reported as empty, just like the free plot 5. Each refusal
  // leaves the batch running and costs nothing: only index 4 is watered, so one of the five
  // charges is used.
  BatchLogs result = waterSlots(state, {5, 0, 1, 2, 3, 4, 30}, 50000);
  EXPECT_EQ(textsOf(result.lines), (std::vector<std::string>{
                                       "error: slot 6 empty",
                                       "error: slot 1 empty",
                                       "warning: slot 2 has pests 🐛 — spray or shoo first",
                                       "warning: slot 3 ready — harvest",
                                       "warning: slot 4 max water",
                                       "success: watered 🥕 @5 (3/4) · −1💧",
                                       "error: slot 31 empty",
                                   }));
  EXPECT_EQ(result.watered, 1);
  EXPECT_EQ(state.slots[4].waters, 3);
  EXPECT_EQ(state.slots[3].waters, 4);
  EXPECT_EQ(state.stats.watered, 1);
  EXPECT_EQ(itemCount(state, "watercan"), 4);
  EXPECT_EQ(state.slots[4].moodId, "fresh") << "watering leaves the soil mood alone";
}

TEST(WaterSlotsTest, RunningOutOfChargesEndsTheBatch) {
  GameState state = field();
  for (int i : {0, 1, 2}) state.slots[i] = planted("carrot", 1000);
  bagAdd(state.inventory.items, "watercan", 1);

  // Plot 0 takes the only charge, and plot 1 then finds none. Unlike the per-plot problems, this
  // stops the loop: the empty index 3 gets no line and plot 2 is not tried.
  BatchLogs result = waterSlots(state, {0, 1, 3, 2}, 2000);
  EXPECT_EQ(textsOf(result.lines), (std::vector<std::string>{
                                       "success: watered 🥕 @1 (1/4) · −1💧",
                                       "error: no water charges — tools buy watercan",
                                   }));
  EXPECT_EQ(result.watered, 1);
  EXPECT_EQ(state.slots[1].waters, 0);
  // An item used up disappears from the bag, so the key must be gone and not hold 0.
  EXPECT_FALSE(state.inventory.items.contains("watercan"));
}

// The bag has no watercan here. A missing charge ends the whole batch, so the checks on the plot
// itself must come first; otherwise a full plot would stop the batch with an error about charges
// it doesn't need.
TEST(WaterSlotsTest, AFullPlotIsReportedBeforeTheMissingCharge) {
  GameState state = field();
  state.slots[0] = planted("carrot", 1000);
  state.slots[0].waters = 4;
  BatchLogs result = waterSlots(state, {0}, 2000);
  EXPECT_EQ(textsOf(result.lines), (std::vector<std::string>{"warning: slot 1 max water"}));
}

TEST(WaterSlotsTest, FinishesADueShooAndWatersWithoutAShooLine) {
  GameState state = field();
  state.slots[0] = planted("coconut", 1000);
  state.slots[0].pest = true;
  state.slots[0].shooUntil = 1'201'000;
  bagAdd(state.inventory.items, "watercan", 1);

  // The time equals shooUntil, so the shoo is due. It has to be finished before the pest check, or
  // the plot would be refused with the pest warning. Finishing it clears the pests but leaves the
  // −1 penalty for the harvest.
  BatchLogs result = waterSlots(state, {0}, 1'201'000);
  EXPECT_EQ(textsOf(result.lines),
            (std::vector<std::string>{"success: watered 🥥 @1 (1/4) · −1💧"}));
  EXPECT_FALSE(state.slots[0].pest);
  EXPECT_FALSE(state.slots[0].shooUntil);
  EXPECT_TRUE(state.slots[0].shooYieldPenalty);
  EXPECT_EQ(state.stats.pestsCleared, 0) << "only the tick counts a finished shoo";
}

// ---- fertilizing ----

TEST(FertilizeSlotTest, TheFirstFailingCheckDecides) {
  struct Case {
    const char* label;
    int64_t index;
    int64_t fertilizers;
    const char* error;
  };
  // Plot 1 empty, plot 2 fertilized and ready, plot 3 ready, plot 4 growing.
  const Case cases[] = {
      {"an empty plot", 0, 1, "slot 1 empty"},
      {"off the field", 40, 1, "slot 41 empty"},
      {"already fertilized comes before ready", 1, 1, "slot 2 already fertilized"},
      {"ready", 2, 1, "already ready — harvest"},
      {"no fertilizer", 3, 0, "no fertilizer — tools buy fertilizer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    // Grass is ripe at 47000, so plots 2 and 3 are ready at 60000. The coconut is still growing
    // then, which lets the last row get past the ready check and fail on the missing fertilizer.
    state.slots[1] = planted("grass", 0);
    state.slots[1].fert = true;
    state.slots[2] = planted("grass", 0);
    state.slots[3] = planted("coconut", 0);
    bagAdd(state.inventory.items, "fertilizer", c.fertilizers);
    const GameState before = state;
    ActionResult result = fertilizeSlot(state, c.index, 60000);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(state, before);
  }
}

TEST(FertilizeSlotTest, ImprovesTheMoodOneStepEvenWithPests) {
  struct Case {
    const char* label;
    const char* moodBefore;
    const char* moodAfter;
    const char* message;
  };
  // Fertilizer undoes one step of wear, with fresh as the upper end: blessed is kept but cannot be
  // reached this way. The soil note is printed only when the mood changed.
  const Case cases[] = {
      {"exhausted to tired", "exhausted", "tired",
       "fertilized 🥕 @1 · −1🧴 · soil → 🟡 Tired"},
      {"tired to fresh", "tired", "fresh", "fertilized 🥕 @1 · −1🧴 · soil → 🟢 Fresh"},
      {"fresh never becomes blessed", "fresh", "fresh", "fertilized 🥕 @1 · −1🧴"},
      {"blessed stays", "blessed", "blessed", "fertilized 🥕 @1 · −1🧴"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    state.slots[0] = planted("carrot", 1000, "loam", c.moodBefore);
    // Pests block watering but not fertilizing.
    state.slots[0].pest = true;
    bagAdd(state.inventory.items, "fertilizer", 2);
    ActionResult result = fertilizeSlot(state, 0, 7000);
    EXPECT_EQ(textOf(result), c.message);
    EXPECT_TRUE(state.slots[0].fert);
    EXPECT_EQ(state.slots[0].moodId, c.moodAfter);
    // The mood time moves from 1000 to 7000 in each row, even where the mood itself stays the
    // same.
    EXPECT_EQ(state.slots[0].moodAt, 7000);
    EXPECT_EQ(itemCount(state, "fertilizer"), 1);
  }
}

// ---- pests: spraying and shooing ----

TEST(SpraySlotTest, TheFirstFailingCheckDecides) {
  struct Case {
    const char* label;
    int64_t index;
    int64_t pesticides;
    const char* error;
  };
  // An obstacle is reported as an empty plot, as in watering. The last row has pests, so it
  // reaches the pesticide check, and none of the refusals may change the state.
  const Case cases[] = {
      {"an obstacle", 0, 1, "slot 1 empty"},
      {"no pests", 1, 1, "slot 2 has no pests"},
      {"no pesticide", 2, 0, "no pesticide — tools buy pesticide"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameState state = field();
    state.slots[0] = obstacle("weed");
    state.slots[1] = planted("carrot");
    state.slots[2] = planted("carrot");
    state.slots[2].pest = true;
    bagAdd(state.inventory.items, "pesticide", c.pesticides);
    const GameState before = state;
    EXPECT_EQ(spraySlot(state, c.index, 1000).error, c.error);
    EXPECT_EQ(state, before);
  }
}

TEST(SpraySlotTest, ClearsPestsARunningShooAndAnOldPenalty) {
  GameState state = field();
  state.slots[0] = planted("tomato");
  state.slots[0].pest = true;
  // Still running at time 1000. Spraying ends it early, so it never gets to set its own penalty.
  state.slots[0].shooUntil = 500'000;
  // Left over from an earlier shoo. Spraying lifts it too, so the plant is back to its full
  // harvest, which shooing cannot achieve.
  state.slots[0].shooYieldPenalty = true;
  bagAdd(state.inventory.items, "pesticide", 1);
  ActionResult result = spraySlot(state, 0, 1000);
  EXPECT_EQ(textOf(result), "sprayed 🍅 @1 · pests gone · −1🧪");
  EXPECT_FALSE(state.slots[0].pest);
  EXPECT_FALSE(state.slots[0].shooUntil);
  EXPECT_FALSE(state.slots[0].shooYieldPenalty);
  EXPECT_FALSE(state.inventory.items.contains("pesticide"));
}

// A refusal can still change the plot: the due shoo is finished before the pest check, so the
// pests are gone and the penalty is set although the spray returns an error. The pesticide is
// kept.
TEST(SpraySlotTest, ADueShooEndsFirstAndLeavesNothingToSpray) {
  GameState state = field();
  state.slots[0] = planted("tomato");
  state.slots[0].pest = true;
  state.slots[0].shooUntil = 500'000;
  bagAdd(state.inventory.items, "pesticide", 1);
  EXPECT_EQ(spraySlot(state, 0, 500'000).error, "slot 1 has no pests");
  EXPECT_TRUE(state.slots[0].shooYieldPenalty);
  EXPECT_EQ(itemCount(state, "pesticide"), 1);
}

TEST(ShooSlotTest, RunsTwentyMinutesAndCannotBeStartedTwice) {
  GameState state = field();
  state.slots[0] = planted("pepper");
  state.slots[0].pest = true;
  const TimeMs start = 10'000;

  ActionResult started = shooSlot(state, 0, start);
  EXPECT_EQ(textOf(started), "shooing 🐛 @1 by hand · 20m · harvest −1");
  // 1'200'000 ms are the 20 minutes in the message. The field holds the end time, not a duration.
  EXPECT_EQ(state.slots[0].shooUntil, start + 1'200'000);
  EXPECT_TRUE(state.slots[0].pest) << "the pests stay while the shoo runs";
  EXPECT_FALSE(state.slots[0].shooYieldPenalty);

  struct Case {
    const char* label;
    TimeMs now;
    const char* error;
  };
  // The time left is rounded up to whole seconds: 1 ms still shows 1s, so a running shoo is never
  // shown with 0s. After one second 1'199'000 ms remain, which is 19m59s. At the exact end the due
  // shoo is finished first, and then there are no pests left to shoo.
  const Case cases[] = {
      {"right after", start + 1000, "already shooing @1 · 19m59s left"},
      {"one millisecond before the end", start + 1'199'999, "already shooing @1 · 1s left"},
      {"at the end the shoo finishes first", start + 1'200'000, "slot 1 has no pests"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The last row finishes the shoo and so changes the state, so each row works on its own copy.
    GameState copy = state;
    EXPECT_EQ(shooSlot(copy, 0, c.now).error, c.error);
  }
}

TEST(ShooSlotTest, RefusesEmptyPlotsAndPlotsWithoutPests) {
  GameState state = field();
  state.slots[1] = planted("pepper");
  EXPECT_EQ(shooSlot(state, 0, 0).error, "slot 1 empty");
  EXPECT_EQ(shooSlot(state, 1, 0).error, "slot 2 has no pests");
  // The slot number is the index plus 1, so −1 reads "slot 0". It must be refused before the
  // vector is indexed.
  EXPECT_EQ(shooSlot(state, -1, 0).error, "slot 0 empty");
}

TEST(FinishShooIfDueTest, EndsOnlyAShooThatHasRunItsTime) {
  struct Case {
    const char* label;
    bool pest;
    std::optional<TimeMs> shooUntil;
    TimeMs now;
    bool ends;
  };
  // A shoo ends when the plot has pests, a shoo time is set and that time is not later than now.
  // The last row shows that a shoo time without pests is neither acted on nor cleared.
  const Case cases[] = {
      {"due exactly now", true, 5000, 5000, true},
      {"overdue", true, 5000, 9000, true},
      {"one millisecond early", true, 5000, 4999, false},
      {"pests but no shoo", true, std::nullopt, 9000, false},
      {"a stale shoo time without pests", false, 5000, 9000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PlotSlot plot = planted("carrot");
    plot.pest = c.pest;
    plot.shooUntil = c.shooUntil;
    const PlotSlot before = plot;
    EXPECT_EQ(finishShooIfDue(plot, c.now), c.ends);
    if (c.ends) {
      EXPECT_FALSE(plot.pest);
      EXPECT_FALSE(plot.shooUntil);
      EXPECT_TRUE(plot.shooYieldPenalty);
    } else {
      EXPECT_EQ(plot, before);
    }
  }
}

TEST(TickShooTest, FinishesEveryDueShooInPlotOrder) {
  GameState state = field();
  for (int i : {2, 5, 7}) {
    state.slots[i] = planted(i == 5 ? "onion" : "carrot");
    state.slots[i].pest = true;
  }
  // Plot index 5 was due earlier than index 2, yet index 2 is reported first: the lines follow the
  // plots, not the end times.
  state.slots[2].shooUntil = 3000;
  state.slots[5].shooUntil = 1000;
  state.slots[7].shooUntil = 3001;  // still running
  state.slots[9] = obstacle("weed");

  std::vector<GameLogLine> lines = tickShoo(state, 3000);
  EXPECT_EQ(textsOf(lines), (std::vector<std::string>{
                                "success: ✋ 🐛 gone @3 · harvest −1 (min 1)",
                                "success: ✋ 🐛 gone @6 · harvest −1 (min 1)",
                            }));
  EXPECT_EQ(state.stats.pestsCleared, 2);
  EXPECT_TRUE(state.slots[5].shooYieldPenalty);
  EXPECT_TRUE(state.slots[7].pest);
  // The same time is passed again. The first call cleared the pests and shoo times of both
  // finished plots, and index 7 still has 1 ms to run.
  EXPECT_TRUE(tickShoo(state, 3000).empty()) << "a finished shoo is reported once";
}

}  // namespace
}  // namespace hedgeloom
