// SPDX-License-Identifier: GPL-3.0-or-later
// Transcripts of the kitchen commands: kitchen, cook, claim and serve typed into the router.
#include <gtest/gtest.h>

#include <functional>

#include "../kitchen/kitchen_fixture.h"
#include "core/commands/router.h"
#include "core/garden/inventory.h"
#include "core/kitchen/cooking.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

using testing::customer;
using testing::job;
using testing::kitchenAt;

// Types kitchen commands into a real CommandRouter and compares the log, the selected tabs and
// whether the game state changed. For each Transcript, play builds a kitchen, applies the setup,
// takes a snapshot, runs the input lines in order on one router and then checks the outcome. Each
// case gets its own context, so cases can be reordered or added freely, while the lines inside one
// case build on each other. The clock stands still at this value, so job ends and customer
// arrivals are written relative to it, and even three hours earlier is still a positive time.
constexpr TimeMs kNow = 80000000;
constexpr TimeMs kHour = 3600000;

// A cook quest needing three dishes and a serve quest needing two.
QuestState cookQuest() {
  // After the empty item filter come the goal (3), the rewards (18$ and 10 xp), the text, the
  // progress so far (0) and an id. The claim cases print progress against this goal, as in "quest
  // 1/3".
  return QuestState{"cook", std::nullopt, 3, 18, 10, "Finish kitchen dishes: 3", 0, "cook-1"};
}
QuestState serveQuest() {
  // The goal of 2 lets a single transcript finish the quest by serving both customers, and the
  // completion line then prints the 28$ and 10 xp given here.
  return QuestState{"serve", std::nullopt, 2, 28, 10, "Serve counter customers: 2", 0, "serve-1"};
}

void stockStew(GameState& state) {
  // Together these amounts cover one Garden stew, so a case that uses them and still fails to cook
  // must fail for some other reason.
  addStock(state, "potato", 2);
  addStock(state, "carrot", 2);
  addStock(state, "onion", 1);
}

struct Transcript {
  // Added to every failed check, since all cases of a test run through the same lines of play and
  // could not be told apart otherwise.
  const char* label;
  // May be null, in which case the kitchen is used as built. It runs before the snapshot, so what
  // it changes does not count as a change made by the commands.
  std::function<void(GameState&)> setup;
  // All lines go to one router and one state. "serve NEXT", "serve any", "serve" therefore serves
  // Rye, then Pip, then finds the counter empty.
  std::vector<const char*> input;
  std::vector<GameLogLine> log;  // everything logged, echo lines included
  // The view after the last input line. Cases whose commands leave the view alone expect "garden"
  // here.
  const char* view;
  const char* kitchenMode;
  // Only compared with 0: the case that serves two customers says 2, but 1 would pass just as
  // well.
  int refreshes;  // above 0: the game changed (and is saved by whoever runs the commands)
};

class KitchenCommandsTest : public ::testing::Test {
 protected:
  // The expected lines are English text, so the language is fixed before each test.
  void SetUp() override { L10n::setInitial(AppLang::en); }

  void play(const Transcript& t) {
    CommandContext ctx;
    ctx.state = kitchenAt(5, kNow);
    // A fixed clock makes readiness exact: a job that ends at kNow can be claimed, and one that
    // ends at kNow + 1500 is still cooking.
    ctx.clock = [] { return kNow; };
    if (t.setup) t.setup(ctx.state);
    // Has to be copied after the setup and before the first command, otherwise the final
    // comparison would also see the setup's own changes.
    const GameState before = ctx.state;
    CommandRouter router(ctx, std::make_shared<SystemRandom>());

    for (const char* line : t.input) router.run(line);
    const std::vector<LogLine> log(ctx.log.lines().begin(), ctx.log.lines().end());
    // A fatal check, because the loop below indexes both lists with the same i. It ends only this
    // call of play, so the remaining cases still run. The dump shows the whole log, as a bare
    // count would not tell which line is extra or absent.
    ASSERT_EQ(log.size(), t.log.size()) << t.label << dump(log);
    for (size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].text, t.log[i].text) << t.label << ", line " << i;
      EXPECT_EQ(log[i].kind, t.log[i].kind) << t.label << ", line " << i;
    }
    EXPECT_EQ(ctx.view, t.view) << t.label;
    EXPECT_EQ(ctx.kitchenMode, t.kitchenMode) << t.label;
    // Compares whole states, so a command that fails or only prints must leave every compared part
    // of the state as the setup made it.
    EXPECT_EQ(!(ctx.state == before), t.refreshes > 0) << t.label;
  }

  // Puts each logged line on its own row with the kind in front, because a case can fail on the
  // kind alone.
  static std::string dump(const std::vector<LogLine>& log) {
    std::string out;
    for (const LogLine& line : log) out += "\n  [" + line.kind + "] " + line.text;
    return out;
  }
};

TEST_F(KitchenCommandsTest, KitchenShowsStatusOrOpensTheCounter) {
  // The command word is matched in any case, but the sub-command is not: "Counter" falls through
  // to the status. Cooking chance is 50% without the skill and 70% at tier 2. The last case sets
  // the xp for level 13, which allows a third burner that the stored list does not have yet;
  // printing the status adds it, so this plain listing counts as a change.
  const Transcript cases[] = {
      {"status",
       [](GameState& s) {
         s.kitchenRep = 30;
         s.upgrades["cookskill"] = 2;
         s.kitchen.counter.customers = {customer("Rye", "fodder", 1, 10, kNow, kHour)};
       },
       {"kitchen"},
       {{"$ kitchen", "cmd"},
        {"── kitchen ── cook · claim · serve at counter", "system"},
        {"burners 2 · waiting 1 · cook 70% · rep 30", "dim"}},
       "kitchen",
       "cook",
       0},
      {"counter tab",
       nullptr,
       {"kitchen counter"},
       {{"$ kitchen counter", "cmd"}, {"── counter ── serve waiting customers", "system"}},
       "kitchen",
       "counter",
       0},
      {"s is the counter too",
       nullptr,
       {"kitchen s"},
       {{"$ kitchen s", "cmd"}, {"── counter ── serve waiting customers", "system"}},
       "kitchen",
       "counter",
       0},
      {"Counter with a capital is just status",
       nullptr,
       {"kitchen Counter"},
       {{"$ kitchen Counter", "cmd"},
        {"── kitchen ── cook · claim · serve at counter", "system"},
        {"burners 2 · waiting 0 · cook 50% · rep 0", "dim"}},
       "kitchen",
       "cook",
       0},
      {"status repairs the burner list first",
       [](GameState& s) { s.farmXp = farmerXpTable()[13]; },
       {"KITCHEN whatever"},
       {{"$ KITCHEN whatever", "cmd"},
        {"── kitchen ── cook · claim · serve at counter", "system"},
        {"burners 3 · waiting 0 · cook 50% · rep 0", "dim"}},
       "kitchen",
       "cook",
       1},
  };
  for (const Transcript& t : cases) play(t);
}

TEST_F(KitchenCommandsTest, CookMatchesRecipeNames) {
  // Names are lowercased and dashes become underscores, which is why "Foo-Bar" is reported as
  // "foo_bar"; "GardenStew" shows that underscores may also be left out. A successful cook opens
  // the kitchen and so does the bare usage line, while an unknown or locked recipe leaves the
  // garden in view.
  const Transcript cases[] = {
      {"kitchen c with dashes",
       stockStew,
       {"kitchen c garden-stew"},
       {{"$ kitchen c garden-stew", "cmd"}, {"🍳 burner 1: cooking 🍲 Garden stew…", "success"}},
       "kitchen",
       "cook",
       1},
      {"case and missing underscores",
       stockStew,
       {"cook GardenStew"},
       {{"$ cook GardenStew", "cmd"}, {"🍳 burner 1: cooking 🍲 Garden stew…", "success"}},
       "kitchen",
       "cook",
       1},
      {"recipe alias, upper case with dash",
       stockStew,
       {"recipe GARDEN-STEW"},
       {{"$ recipe GARDEN-STEW", "cmd"}, {"🍳 burner 1: cooking 🍲 Garden stew…", "success"}},
       "kitchen",
       "cook",
       1},
      {"kitchen cook, second burner",
       [](GameState& s) {
         stockStew(s);
         // Keeps the first burner busy for one more second, so the stew has to go to the next one.
         // Index 0 in the list is burner 1 in the text.
         s.kitchen.burners[0] = job("fodder", kNow, kNow + 1000);
       },
       {"kitchen cook garden_stew"},
       {{"$ kitchen cook garden_stew", "cmd"}, {"🍳 burner 2: cooking 🍲 Garden stew…", "success"}},
       "kitchen",
       "cook",
       1},
      {"unknown name comes back folded",
       nullptr,
       {"cook Foo-Bar"},
       {{"$ cook Foo-Bar", "cmd"}, {"unknown recipe \"foo_bar\"", "error"}},
       "garden",
       "cook",
       0},
      {"a failed cook keeps the view",
       [](GameState& s) {
         stockStew(s);
         // The ingredients are in stock, so the level is what stops this cook.
         s.farmXp = 0;
       },
       {"cook garden_stew"},
       {{"$ cook garden_stew", "cmd"}, {"🍲 locked — keep leveling", "error"}},
       "garden",
       "cook",
       0},
      {"no recipe: usage",
       nullptr,
       {"cook"},
       {{"$ cook", "cmd"}, {"usage: cook <recipe> · open kitchen for the list", "dim"}},
       "kitchen",
       "cook",
       0},
  };
  for (const Transcript& t : cases) play(t);
}

TEST_F(KitchenCommandsTest, ClaimOneBurnerOrAll) {
  // Burner numbers start at 1. Zero, signed numbers and words get the usage line, while plain
  // digits beyond the list get "bad burner", even 20 digits that fit no 64-bit integer. "all" must
  // be lowercase. None of these commands changes the view, whether it succeeds or not.
  const Transcript cases[] = {
      {"zero is not a burner",
       nullptr,
       {"claim 0"},
       {{"$ claim 0", "cmd"}, {"usage: claim [burner|all]", "error"}},
       "garden",
       "cook",
       0},
      {"words are not burners",
       nullptr,
       {"claim x", "claim ALL"},
       {{"$ claim x", "cmd"},
        {"usage: claim [burner|all]", "error"},
        {"$ claim ALL", "cmd"},
        {"usage: claim [burner|all]", "error"}},
       "garden",
       "cook",
       0},
      {"beyond the burners",
       nullptr,
       {"claim 7"},
       {{"$ claim 7", "cmd"}, {"bad burner", "error"}},
       "garden",
       "cook",
       0},
      {"still cooking",
       [](GameState& s) { s.kitchen.burners[0] = job("fodder", kNow, kNow + 1500); },
       {"claim 1"},
       {{"$ claim 1", "cmd"}, {"burner 1 still cooking (2s)", "error"}},
       "garden",
       "cook",
       0},
      {"nothing ready: no quest event, no refresh",
       [](GameState& s) { s.quest = cookQuest(); },
       {"claim"},
       {{"$ claim", "cmd"}, {"nothing ready to claim", "dim"}},
       "garden",
       "cook",
       0},
      {"a burned dish is tossed without a quest event",
       [](GameState& s) {
         s.quest = cookQuest();
         // The last argument is the outcome, false for burned. Index 1 is what "claim 2" reaches.
         // The quest is set only to show that tossing a dish adds no progress line.
         s.kitchen.burners[1] = job("fodder", 0, kNow, false);
       },
       {"claim 2"},
       {{"$ claim 2", "cmd"}, {"tossed burned 🥣 Field fodder", "warning"}},
       "garden",
       "cook",
       1},
      {"a good dish counts for the quest",
       [](GameState& s) {
         s.quest = cookQuest();
         s.kitchen.burners[0] = job("garden_stew", 0, kNow, true);
       },
       {"claim 1"},
       {{"$ claim 1", "cmd"},
        {"✓ claimed 🍲 Garden stew ×1 → counter stock", "success"},
        {"quest 1/3: Finish kitchen dishes: 3", "dim"}},
       "garden",
       "cook",
       1},
      {"claim all counts every good dish once",
       [](GameState& s) {
         s.quest = cookQuest();
         s.kitchen.burners[0] = job("garden_stew", 0, kNow, true);
         // Two good dishes in one claim move the quest from 0 to 2 at once, so a single progress
         // line follows both claim lines.
         s.kitchen.burners[1] = job("fodder", 0, kNow, true);
       },
       {"claim all"},
       {{"$ claim all", "cmd"},
        {"✓ claimed 🍲 Garden stew ×1 → counter stock", "success"},
        {"✓ claimed 🥣 Field fodder ×1 → counter stock", "success"},
        {"quest 2/3: Finish kitchen dishes: 3", "dim"}},
       "garden",
       "cook",
       1},
      // The toss is saved: unsaved, the burned dish would be back at the next start.
      {"only burned dishes: no quest event, but the toss is saved",
       [](GameState& s) {
         s.quest = cookQuest();
         s.kitchen.burners[0] = job("garden_stew", 0, kNow, false);
       },
       {"kitchen claim"},
       {{"$ kitchen claim", "cmd"}, {"tossed burned 🍲 Garden stew", "warning"}},
       "garden",
       "cook",
       1},
      {"a signed number is no burner number, as with plots",
       [](GameState& s) { s.kitchen.burners[0] = job("garden_stew", 0, kNow, true); },
       {"claim +1", "claim -1"},
       {{"$ claim +1", "cmd"},
        {"usage: claim [burner|all]", "error"},
        {"$ claim -1", "cmd"},
        {"usage: claim [burner|all]", "error"}},
       "garden",
       "cook",
       0},
      {"a number too long for any burner",
       nullptr,
       {"claim 99999999999999999999"},
       {{"$ claim 99999999999999999999", "cmd"}, {"bad burner", "error"}},
       "garden",
       "cook",
       0},
  };
  for (const Transcript& t : cases) play(t);
}

TEST_F(KitchenCommandsTest, ServeByNumberDishOrNext) {
  // Rye waits for a stew (served quickly: tip and rush), Pip for a salsa (late: no bonus).
  auto counter = [](GameState& s) {
    // Table index 6 is the xp at which level 6 starts. Serving both customers and finishing the
    // quest gives 22 + 24 + 10 = 56 xp, and no level line is expected for it.
    s.farmXp = farmerXpTable()[6];
    s.quest = serveQuest();
    // The last two numbers are the arrival and the patience. Rye has just come; Pip has used 3 of
    // his 4 hours. Rye stands first, so "serve NEXT" picks him.
    s.kitchen.counter.customers = {
        customer("Rye", "garden_stew", 1, 36, kNow, 40 * 60000),
        customer("Pip", "tomato_salsa", 1, 34, kNow - 3 * kHour, 4 * kHour, "\U0001F9D3")};
  };
  // Captures counter by value and calls it first, so the two setups differ only in the pantry.
  auto stocked = [counter](GameState& s) {
    counter(s);
    addPantry(s, "garden_stew");
    addPantry(s, "tomato_salsa");
  };
  // A serving with a tip is logged as "warning" and one without as "success", so the kind has to
  // be given next to the text in each case.
  const char* const stewServed =
      "🧔 Rye got 🍲×1 · +36$ · tip +7$ · rush +6$ · rep +10 · +22xp";
  const char* const salsaServed = "🧓 Pip got 🫙×1 · +34$ · rep +10 · +24xp";
  // Unlike a failed cook or claim, a failed serve still opens the counter tab. Numbers outside the
  // list, 0 and 20 digits included, all answer "no such customer".
  const Transcript cases[] = {
      {"by number, with a tip: warning",
       stocked,
       {"serve 1"},
       {{"$ serve 1", "cmd"},
        {stewServed, "warning"},
        {"quest 1/2: Serve counter customers: 2", "dim"}},
       "kitchen",
       "counter",
       1},
      {"by number, no tip: success",
       stocked,
       {"order 2"},
       {{"$ order 2", "cmd"},
        {salsaServed, "success"},
        {"quest 1/2: Serve counter customers: 2", "dim"}},
       "kitchen",
       "counter",
       1},
      {"by dish name",
       stocked,
       {"serve Tomato-Salsa"},
       {{"$ serve Tomato-Salsa", "cmd"},
        {salsaServed, "success"},
        {"quest 1/2: Serve counter customers: 2", "dim"}},
       "kitchen",
       "counter",
       1},
      {"named dish not in the pantry serves whoever can be",
       [counter](GameState& s) {
         counter(s);
         // Only the salsa is in the pantry, so asking for the stew falls back to Pip, whose order
         // can be filled.
         addPantry(s, "tomato_salsa");
       },
       {"kitchen serve gardenstew"},
       {{"$ kitchen serve gardenstew", "cmd"},
        {salsaServed, "success"},
        {"quest 1/2: Serve counter customers: 2", "dim"}},
       "kitchen",
       "counter",
       1},
      {"next and any, then an empty counter",
       stocked,
       {"serve NEXT", "serve any", "serve"},
       {{"$ serve NEXT", "cmd"},
        {stewServed, "warning"},
        {"quest 1/2: Serve counter customers: 2", "dim"},
        {"$ serve any", "cmd"},
        {salsaServed, "success"},
        {"quest complete: Serve counter customers: 2 · +28$ · +10xp", "success"},
        {"next quest in 5m", "system"},
        {"$ serve", "cmd"},
        {"counter empty — wait for customers", "error"}},
       "kitchen",
       "counter",
       2},
      {"order not covered: error, counter tab, no refresh",
       counter,
       {"serve 1"},
       {{"$ serve 1", "cmd"}, {"need 🍲 ×1 (have 0) — cook first", "error"}},
       "kitchen",
       "counter",
       0},
      {"numbers outside the counter",
       stocked,
       {"serve 0", "serve 3", "serve 99999999999999999999"},
       {{"$ serve 0", "cmd"},
        {"no such customer", "error"},
        {"$ serve 3", "cmd"},
        {"no such customer", "error"},
        {"$ serve 99999999999999999999", "cmd"},
        {"no such customer", "error"}},
       "kitchen",
       "counter",
       0},
      {"nothing in the pantry for anyone",
       counter,
       {"serve"},
       {{"$ serve", "cmd"}, {"no matching dish in stock — cook their order", "error"}},
       "kitchen",
       "counter",
       0},
      {"a level gained by serving is announced",
       [stocked](GameState& s) {
         stocked(s);
         // One xp short of level 7, so Pip's 24 xp cross the line. It must follow stocked, which
         // sets the xp back to the start of level 6.
         s.farmXp = farmerXpTable()[7] - 1;
         // Without a quest, the level line comes directly after the serving line.
         s.quest.reset();
       },
       {"serve 2"},
       {{"$ serve 2", "cmd"},
        {salsaServed, "success"},
        {"★ farmer level 7! check the shop for new crops", "warning"}},
       "kitchen",
       "counter",
       1},
  };
  for (const Transcript& t : cases) play(t);
}

}  // namespace
}  // namespace hedgeloom
