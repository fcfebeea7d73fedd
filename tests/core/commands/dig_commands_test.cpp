// SPDX-License-Identifier: GPL-3.0-or-later
// Transcripts of dig (with its confirmation), hive and soil.
#include <gtest/gtest.h>

#include <set>

#include "command_fixture.h"
#include "core/garden/inventory.h"
#include "core/util/display_width.h"

namespace hedgeloom {
namespace {

using testing::CommandTest;
using testing::Session;
using testing::Step;

// Plays typed lines against a small prepared field and compares every logged line, text and kind,
// with a transcript. Digging takes two steps: the first line only asks and leaves a question
// pending in the router, and a repeat or a confirm word carries it out. The tests therefore also
// check credits, the dug count and the number of lines that changed the game, since a question
// must change none of them. The hive and soil commands act at once and need no confirmation. Each
// test or table row starts its own session, while the steps within one transcript build on each
// other.
const GameLogLine kHint{"click obstacle again · or type confirm (y) · cancel to abort", "dim"};
const GameLogLine kAskStone{"clear ⚠ 🪨 Stone @4 for 28$?", "warning"};
const GameLogLine kClearedStone{"cleared 🪨 Stone @4 (−28) · 🟫 Loam", "success"};

// A stone on plot 4, weeds on plot 5, a hive on plot 7; 100 credits.
class DigCommandsTest : public CommandTest {
 protected:
  // Call this before any further setup of a test, because it overwrites credits and three plots.
  // The slots vector counts from 0 and the commands from 1, so slots[3] is the plot typed as 4.
  static void field(Session& s) {
    GameState& state = s.ctx.state;
    state.credits = 100;
    state.slots[3] = testing::obstacle("stone");
    state.slots[4] = testing::obstacle("weed");
    state.slots[6] = testing::obstacle("beehive");
  }
};

TEST_F(DigCommandsTest, ConfirmationFlows) {
  struct Flow {
    const char* label;
    // Blast charges owned at the start; 0 leaves the inventory without an entry.
    int64_t dynamite;
    std::vector<Step> steps;
    int64_t creditsAfter;
    // Cleared and blasted obstacles both count as dug, but a blasted hive does not.
    int64_t dugAfter;
    // Lines that changed the GameState. Asking, cancelling and refusals are not among them, so a
    // pending question is not part of the saved game.
    int saves;
  };
  // A question is tied to its plot and its method: dig 5 or "dig 4 blast" after "dig 4" asks anew
  // instead of clearing. Other commands and unknown words drop it, but a dig that fails, such as
  // "dig 1" on an empty plot, leaves it standing. Digging the stone costs 28, so 100 credits
  // become 72; blasting it costs a charge and no money. Without charges a stone is still asked
  // about and refused on confirm, whereas a hive is refused at once.
  const Flow flows[] = {
      {"the same dig twice clears",
       0,
       {{"dig 4", {kAskStone, kHint}}, {"dig 4", {kClearedStone}}},
       72,
       1,
       1},
      {"rm is dig", 0, {{"rm 4", {kAskStone, kHint}}, {"RM 4", {kClearedStone}}}, 72, 1, 1},
      {"confirm words",
       0,
       {{"dig 4", {kAskStone, kHint}},
        {"y", {kClearedStone}},
        {"yes", {{"nothing to confirm", "dim"}}}},
       72,
       1,
       1},
      {"blast after dig asks anew",
       0,
       {{"dig 4", {kAskStone, kHint}},
        {"dig 4 blast", {{"blast 🪨 Stone @4 with 💣?", "warning"}, kHint}},
        {"confirm", {{"no blast charges", "error"}}}},
       100,
       0,
       0},
      {"another plot asks about that plot",
       0,
       {{"dig 4", {kAskStone, kHint}},
        {"dig 5", {{"clear ⚠ 🌿 Wild Weeds @5 for 10$?", "warning"}, kHint}},
        {"dig 4", {kAskStone, kHint}},
        {"confirm", {kClearedStone}}},
       72,
       1,
       1},
      {"any other command drops the question",
       0,
       {{"dig 4", {kAskStone, kHint}},
        {"water", {{"nothing to water", "warning"}}},
        {"confirm", {{"nothing to confirm", "dim"}}}},
       100,
       0,
       0},
      {"an unknown word drops it too",
       0,
       {{"dig 4", {kAskStone, kHint}},
        {"Foo", {{"not found: foo", "error"}}},
        {"dig 4", {kAskStone, kHint}}},
       100,
       0,
       0},
      {"cancel",
       0,
       {{"dig 4", {kAskStone, kHint}},
        {"cancel", {{"cancelled", "dim"}}},
        {"y", {{"nothing to confirm", "dim"}}}},
       100,
       0,
       0},
      {"a failed dig leaves the question behind",
       0,
       {{"dig 4", {kAskStone, kHint}},
        {"dig 1", {{"slot 1 has no obstacle", "error"}}},
        {"dig 4", {kClearedStone}}},
       72,
       1,
       1},
      {"blasting a stone",
       1,
       {{"dig 4 blast", {{"blast 🪨 Stone @4 with 💣?", "warning"}, kHint}},
        {"dig 4 blast",
         {{"blasted 🪨 Stone @4 · −1💣 · revealed 💚 Rich earth", "success"}}}},
       100,
       1,
       1},
      {"blast words are compared as typed",
       1,
       {{"dig 4 BLAST", {kAskStone, kHint}},
        {"dig 4 dynamite", {{"blast 🪨 Stone @4 with 💣?", "warning"}, kHint}}},
       100,
       0,
       0},
      {"a hive needs blasting",
       1,
       {{"dig 7", {{"slot 7 is a hive — dig won't work. blast it (the hive is lost)", "error"}}},
        {"dig 7 dynamite", {{"blast 🐝 Hive @7 with 💣? the hive is lost", "warning"}, kHint}},
        {"dig 7 dynamite",
         {{"blasted 🐝 Hive @7 · −1💣 · hive lost · 🟫 Loam", "success"}}}},
       100,
       0,
       1},
      {"a hive without charges is refused before asking",
       0,
       {{"dig 7 blast", {{"no blast charges", "error"}}}, {"y", {{"nothing to confirm", "dim"}}}},
       100,
       0,
       0},
  };
  for (const Flow& flow : flows) {
    Session s;
    field(s);
    // Set directly on the inventory, after field and before the first step, so it does not count
    // as a save.
    if (flow.dynamite > 0) s.ctx.state.inventory.items["dynamite"] = flow.dynamite;
    s.play(flow.label, flow.steps);
    EXPECT_EQ(s.ctx.state.credits, flow.creditsAfter) << flow.label;
    EXPECT_EQ(s.ctx.state.dug, flow.dugAfter) << flow.label;
    EXPECT_EQ(s.saves, flow.saves) << flow.label;
  }
}

// The field has 24 plots numbered from 1, so 0 and 25 are the nearest numbers outside it.
TEST_F(DigCommandsTest, BadArguments) {
  struct Case {
    const char* line;
    GameLogLine answer;
  };
  const Case cases[] = {
      {"dig", {"usage: dig <slot>   or   dig <slot> blast", "error"}},
      {"dig 1", {"slot 1 has no obstacle", "error"}},
      {"dig x", {"invalid slot \"x\"", "error"}},
      {"dig 0", {"invalid slot \"0\"", "error"}},
      {"dig 25", {"invalid slot \"25\"", "error"}},
  };
  for (const Case& c : cases) {
    Session s;
    field(s);
    EXPECT_EQ(s.run(c.line), std::vector<GameLogLine>{c.answer}) << c.line;
    // A refused line must not leave a question that a later "y" would carry out.
    EXPECT_FALSE(s.router.hasPending()) << c.line;
  }
}

TEST_F(DigCommandsTest, DiggingWithoutMoneyChangesNothing) {
  Session s;
  field(s);
  // One less than the 28 the stone costs. The question is still asked; the money is checked only
  // when the dig is confirmed.
  s.ctx.state.credits = 27;
  // Copied after all setup, so the comparison at the end covers the whole game and not only the
  // credits.
  const GameState before = s.ctx.state;
  s.play("short", {{"dig 4", {kAskStone, kHint}}, {"dig 4", {{"need 28$ (have 27$)", "error"}}}});
  EXPECT_EQ(s.ctx.state, before);
  EXPECT_EQ(s.saves, 0);
}

// Both obstacles go, yet the quest moves by one: blasting the hive logs no quest line, and digging
// the stone then gives 1/2. Had the hive counted, the stone would have finished the quest.
TEST_F(DigCommandsTest, DiggingFeedsTheQuestButABlastedHiveDoesNot) {
  Session s;
  field(s);
  // A single charge, used up by the hive; the stone is then dug for money.
  s.ctx.state.inventory.items["dynamite"] = 1;
  // Enough obstacles stay on the field for the quest to remain open after one dig.
  s.ctx.state.slots[10] = testing::obstacle("rubble");
  s.ctx.state.quest = QuestState{"dig", std::nullopt, 2, 30, 4, "dig out 2 obstacles", 0, "dig-1"};
  s.play("dig quest",
         {
             {"dig 7 blast", {{"blast 🐝 Hive @7 with 💣? the hive is lost", "warning"}, kHint}},
             {"y", {{"blasted 🐝 Hive @7 · −1💣 · hive lost · 🟫 Loam", "success"}}},
             {"dig 4", {kAskStone, kHint}},
             {"y", {kClearedStone, {"quest 1/2: dig out 2 obstacles", "dim"}}},
         });
}

// Ownership is checked before the slot, so "hive 2" without a hive gets the same answer as a bare
// "hive". Placing takes one from the stock: 2 owned leaves the ×1 in the answer.
TEST_F(DigCommandsTest, Hive) {
  struct Case {
    const char* label;
    int64_t hives;
    std::string line;
    std::vector<GameLogLine> expected;
    int saves;
  };
  const Case cases[] = {
      {"none owned", 0, "hive", {{"no hive in tools — tools buy beehive", "error"}}, 0},
      {"none owned, slot given",
       0,
       "hive 2",
       {{"no hive in tools — tools buy beehive", "error"}},
       0},
      {"no slot selects the hive",
       1,
       "beehive",
       {{"usage: hive <slot>   (or click an empty plot)", "dim"},
        {"ready to place: 🐝 Hive", "dim"}},
       0},
      {"placed", 2, "ul 2", {{"placed 🐝 Hive @2 (hives ×1)", "success"}}, 1},
      {"on an obstacle", 1, "hive 4", {{"slot 4 blocked", "error"}}, 0},
      {"bad slot", 1, "hive x", {{"invalid slot \"x\"", "error"}}, 0},
  };
  for (const Case& c : cases) {
    Session s;
    field(s);
    // Starts away from the garden so that a switch of view can be seen.
    s.ctx.view = "shop";
    if (c.hives > 0) s.ctx.state.inventory.items["beehive"] = c.hives;
    EXPECT_EQ(s.run(c.line), c.expected) << c.label;
    EXPECT_EQ(s.saves, c.saves) << c.label;
    // Owning a hive is enough: the hive is selected and the garden shown for each such row, even
    // when the slot is blocked or invalid and also after a successful placing. The row without a
    // slot has 0 saves, so selection and view lie outside the saved game.
    const bool selected = c.hives > 0;
    EXPECT_EQ(s.ctx.selectedSeed == "beehive", selected) << c.label;
    EXPECT_EQ(s.ctx.view, selected ? "garden" : "shop") << c.label;
  }
}

// The names are padded to the widest one shown, at least 10 cells: the Polish soils ("Ziemia
// ogrodowa") used to push their counts out of the column.
TEST_F(DigCommandsTest, FieldSummaryLinesUpItsCountsInEveryLanguage) {
  struct Case {
    const char* label;
    AppLang lang;
    std::vector<GameLogLine> expected;
  };
  // The rows come in the same order in both languages, so they are not sorted by their translated
  // names. Both lists add up to the 24 plots. Loam is 20: the 24 less two sand, one clay and one
  // rich, with the unknown "mud" counted in. Fresh is 20 too: the 24 less two tired, one blessed
  // and one exhausted, with "grumpy" counted in.
  const Case cases[] = {
      {"English",
       AppLang::en,
       {{"── field soils ──", "system"},
        {"  🧱 Clay       ×1", "dim"},
        {"  🟫 Loam       ×20", "dim"},
        {"  💚 Rich earth ×1", "dim"},
        {"  🟨 Sand       ×2", "dim"},
        {"moods:", "dim"},
        {"  ✨ Blessed    ×1", "dim"},
        {"  🔴 Exhausted  ×1", "dim"},
        {"  🟢 Fresh      ×20", "dim"},
        {"  🟡 Tired      ×2", "dim"},
        {"tip: soil <slot> · help soil", "dim"}}},
      {"Polish: letters with diacritics take one cell, the widest name sets the column",
       AppLang::pl,
       {{"── gleby pola ──", "system"},
        {"  🧱 Glina           ×1", "dim"},
        {"  🟫 Ziemia ogrodowa ×20", "dim"},
        {"  💚 Żyzna ziemia    ×1", "dim"},
        {"  🟨 Piasek          ×2", "dim"},
        {"nastroje:", "dim"},
        {"  ✨ Błogosławiona   ×1", "dim"},
        {"  🔴 Wyjałowiona     ×1", "dim"},
        {"  🟢 Świeża          ×20", "dim"},
        {"  🟡 Zmęczona        ×2", "dim"},
        {"wskazówka: soil <slot> · help soil", "dim"}}},
  };
  for (const Case& c : cases) {
    // Replaces the English chosen in SetUp; TearDown puts it back after the last row.
    L10n::setInitial(c.lang);
    Session s;
    std::vector<PlotSlot>& slots = s.ctx.state.slots;
    slots[0].soilId = "sand";
    // Soil and mood under an obstacle count like those of a free plot, as do those of the planted
    // plot below.
    slots[1] = PlotSlot(SlotType::obstacle, "sand", "tired", 0, "stone");
    slots[2].soilId = "clay";
    slots[3] = testing::planted("carrot", 0, "rich", "blessed");
    slots[4].soilId = "mud";  // not a soil: counts as loam
    slots[5].moodId = "tired";
    slots[6].moodId = "exhausted";
    slots[7].moodId = "grumpy";  // not a mood: counts as fresh
    const std::vector<GameLogLine> lines = s.run("soil");
    EXPECT_EQ(lines, c.expected) << c.label;
    // The summary only reads: unknown soil and mood ids are counted as defaults but not rewritten
    // in the field.
    EXPECT_EQ(s.saves, 0) << c.label;
    // Every count starts in the same terminal column.
    std::set<int> columns;
    for (const GameLogLine& line : lines) {
      // find gives a byte offset, while icons and Polish letters take several bytes each. The text
      // before the sign is therefore measured with displayWidth, in terminal cells. Headings and
      // the tip have no such sign and are skipped.
      const size_t times = line.text.find("×");
      if (times != std::string::npos) columns.insert(displayWidth(line.text.substr(0, times)));
    }
    // Exactly one column also rules out an empty set, so the check cannot pass when no counts were
    // printed.
    EXPECT_EQ(columns.size(), 1u) << c.label;
  }
}

// Soils and moods with no plots get no row. The longest name here, Fresh, has 5 letters, so the
// column shows the minimum width of 10 at work.
TEST_F(DigCommandsTest, NewFieldHasOneMoodRow) {
  Session s;
  EXPECT_EQ(s.run("dirt"), (std::vector<GameLogLine>{{"── field soils ──", "system"},
                                                     {"  🟫 Loam       ×24", "dim"},
                                                     {"moods:", "dim"},
                                                     {"  🟢 Fresh      ×24", "dim"},
                                                     {"tip: soil <slot> · help soil", "dim"}}));
}

TEST_F(DigCommandsTest, PlotReport) {
  struct Case {
    const char* label;
    std::string line;
    std::vector<GameLogLine> expected;
  };
  // Builds the five lines of a plot report, whose kinds are the same whatever the plot holds: the
  // heading is system, the soil and mood line success, the rest dim.
  const auto report = [](int n, std::string describe, std::string soilBlurb, std::string moodBlurb,
                         std::string status) {
    return std::vector<GameLogLine>{{"── slot " + std::to_string(n) + " soil ──", "system"},
                                    {"  " + describe, "success"},
                                    {"  " + soilBlurb, "dim"},
                                    {"  mood: " + moodBlurb, "dim"},
                                    {"  status: " + status, "dim"}};
  };
  // The status depends on what occupies the plot, while soil and mood are reported even beneath an
  // obstacle. A plant id without an entry is shown as "?" instead of an icon.
  const Case cases[] = {
      {"empty", "soil 1",
       report(1, "🟫 Loam · 🟢 Fresh", "ordinary, dependable soil", "ready for a healthy crop",
              "fallow (recovering if tired)")},
      {"obstacle", "ground 4",
       report(4, "🟫 Loam · 🟢 Fresh", "ordinary, dependable soil", "ready for a healthy crop",
              "buried under obstacle — dig to use")},
      {"planted", "soil 2",
       report(2, "🧱 Clay · 🟡 Tired", "heavy soil for patient hands",
              "needs rest — rotate plots", "growing 🥕")},
      {"unknown plant", "soil 3",
       report(3, "🟫 Loam · 🟢 Fresh", "ordinary, dependable soil", "ready for a healthy crop",
              "growing ?")},
      {"bad slot", "soil 99", {{"invalid slot \"99\"", "error"}}},
  };
  for (const Case& c : cases) {
    Session s;
    field(s);
    s.ctx.state.slots[1] = testing::planted("carrot", 0, "clay", "tired");
    // No known plant has this id; it stands in plot 3, clear of the obstacles that field places.
    s.ctx.state.slots[2] = testing::planted("truffle");
    EXPECT_EQ(s.run(c.line), c.expected) << c.label;
  }
}

TEST_F(DigCommandsTest, PolishAnswers) {
  // Comes after SetUp has chosen English and before any line runs, because answers are worded when
  // they are logged.
  L10n::setInitial(AppLang::pl);
  Session s;
  field(s);
  const GameLogLine hint{
      "kliknij przeszkodę ponownie · lub wpisz confirm (y) · cancel aby przerwać", "dim"};
  // One session runs throughout, so order matters: "n" answers the question of the "dig 5" before
  // it. Command words stay as they are inside the Polish answers, as in "fert <slot>".
  s.play("polish",
         {
             {"dig 4", {{"usunąć ⚠ 🪨 Kamień @4 za 28$?", "warning"}, hint}},
             {"dig 4", {{"usunięto 🪨 Kamień @4 (−28) · 🟫 Ziemia ogrodowa", "success"}}},
             {"dig 5", {{"usunąć ⚠ 🌿 Dzikie chwasty @5 za 10$?", "warning"}, hint}},
             {"n", {{"anulowano", "dim"}}},
             {"hive", {{"brak ula w tools — tools buy beehive", "error"}}},
             {"w", {{"nie ma czego podlewać", "warning"}}},
             {"spray", {{"brak szkodników", "warning"}}},
             {"h", {{"nic nie jest gotowe", "warning"}}},
             {"fert", {{"użycie: fert <slot>", "error"}}},
             {"soil 1",
              {{"── gleba slotu 1 ──", "system"},
               {"  🟫 Ziemia ogrodowa · 🟢 Świeża", "success"},
               {"  zwykła, pewna ziemia", "dim"},
               {"  nastrój: gotowa na zdrowy plon", "dim"},
               {"  status: ugór (regeneruje się, gdy zmęczona)", "dim"}}},
         });
}

}  // namespace
}  // namespace hedgeloom
