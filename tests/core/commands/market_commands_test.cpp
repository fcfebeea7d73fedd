// SPDX-License-Identifier: GPL-3.0-or-later
// Transcripts of buy, sell, shop and tools: aliases, gates, prices, quantities and tabs.
#include <gtest/gtest.h>

#include "command_fixture.h"
#include "core/content/items.h"
#include "core/content/upgrades.h"
#include "core/garden/inventory.h"

namespace hedgeloom {
namespace {

using testing::Arrange;
using testing::CommandTest;
using testing::Session;

// One command on a fresh garden: what it logs, and where it leaves money, view and saves.
struct Case {
  const char* label;
  // Runs after the default 100 credits are set, so a setup that writes credits wins.
  Arrange setup;
  std::string line;
  // Holds the answers only, without the echoed "$ ..." line that the kitchen transcripts include.
  // Text and kind both have to match, in order.
  std::vector<GameLogLine> expected;
  // The exact balance, so a wrong price shows up even when the printed amount is right.
  int64_t creditsAfter;
  // "garden" stands for a view left alone, which is what a fresh session starts with.
  std::string viewAfter;
  // One command saves at most once in these cases: "sell *" sells two kinds of crop and still
  // expects 1. Refused commands and plain listings expect 0.
  int savesAfter;
};

class MarketCommandsTest : public CommandTest {
 protected:
  // Uses the fixture's own session, so the calls within one test build on each other, unlike
  // check, which starts a new session each time.
  std::vector<GameLogLine> run(const std::string& line) { return session.run(line); }
  void play(const std::string& label, const std::vector<testing::Step>& steps) {
    session.play(label, steps);
  }

  Session session;
  // Refers into session and so must stay declared after it, as members are initialised in
  // declaration order.
  CommandContext& ctx = session.ctx;

  // Runs the case on a fresh garden with 100 credits at level 1.
  static void check(const Case& c) {
    // A local session, separate from the fixture's, keeps money, stock and view from leaking from
    // one row of a table to the next.
    Session s;
    // Set before the setup is applied. owning and atLevel write the credits too and thereby
    // replace this amount.
    s.ctx.state.credits = 100;
    if (c.setup) c.setup(s.ctx.state);
    // The command runs inside this check, so it has to stay ahead of the ones below, which read
    // the state it leaves.
    EXPECT_EQ(s.run(c.line), c.expected) << c.label;
    EXPECT_EQ(s.ctx.state.credits, c.creditsAfter) << c.label;
    EXPECT_EQ(s.ctx.view, c.viewAfter) << c.label;
    EXPECT_EQ(s.saves, c.savesAfter) << c.label;
  }
};

// An empty function, which check tests for and skips: the row runs with the plain 100 credits.
const Arrange kNone;

// Writes the tier straight into the state without buying it, so neither price nor level gate
// applies and the player stays at level 1. The lambda copies its values because it runs long after
// this function has returned.
Arrange owning(std::string upgrade, int64_t tier = 1, int64_t credits = 100) {
  return [=](GameState& s) {
    s.upgrades[upgrade] = tier;
    s.credits = credits;
  };
}

// The table is indexed by level and holds the xp at which that level starts, so the player is
// exactly at the threshold. atLevel(1, 20) keeps the level and only changes the money. The level
// must not be negative, since it is cast to an unsigned index.
Arrange atLevel(int64_t level, int64_t credits) {
  return [=](GameState& s) {
    s.farmXp = farmerXpTable()[static_cast<size_t>(level)];
    s.credits = credits;
  };
}

TEST_F(MarketCommandsTest, EveryBuyAliasReachesItsId) {
  struct Alias {
    // The word after "buy"; several are in capitals or mixed case on purpose.
    const char* typed;
    // The id whose count or tier is looked up afterwards. "hive" means the upgrade here, because
    // the player does not own it yet.
    const char* id;
  };
  // Typed in capitals: aliases are matched after lowercasing.
  const Alias aliases[] = {
      {"WATER", "watercan"},
      {"Waters", "watercan"},
      {"can", "watercan"},
      {"fert", "fertilizer"},
      {"spray", "pesticide"},
      {"pest", "pesticide"},
      {"blast", "dynamite"},
      {"bomb", "dynamite"},
      {"TNT", "dynamite"},
      {"calendar", "weathercal"},
      {"almanac", "weathercal"},
      {"forecast", "weathercal"},
      {"loyalty", "loyalcard"},
      {"loyal", "loyalcard"},
      {"card", "loyalcard"},
      {"regulars", "loyalcard"},
      {"cooking", "cookskill"},
      {"chef", "cookskill"},
      {"cookery", "cookskill"},
      {"skill", "cookskill"},
      {"picking", "harvestskill"},
      {"picker", "harvestskill"},
      {"reaping", "harvestskill"},
      {"bumper", "harvestskill"},
      {"yield", "yieldskill"},
      {"heavier", "yieldskill"},
      {"bushel", "yieldskill"},
      {"basket", "yieldskill"},
      {"hive", "hive"},
      {"bees", "hive"},
      {"bee", "hive"},
      {"ul", "hive"},
      {"beehive", "beehive"},
      {"watercan", "watercan"},
      {"Carrot", "carrot"},
  };
  for (const Alias& a : aliases) {
    Session s;
    // High enough, together with the money below, that no row is refused for its level or price; a
    // failure then points at the alias.
    s.setLevel(35);
    s.ctx.state.credits = 1'000'000;
    // Beehives are locked until the hive upgrade is owned. The other rows must not get it, since
    // "hive" and "bees" buy a beehive instead of the upgrade once it is there.
    if (std::string(a.id) == "beehive") s.ctx.state.upgrades["hive"] = 1;
    s.run(std::string("buy ") + a.typed);
    const GameState& state = s.ctx.state;
    // The table mixes tools, plants and upgrades, which are counted in different places, so one
    // hit in any of them is enough. The count must be exactly 1. The tier given above belongs to
    // "hive" and cannot satisfy the "beehive" row.
    const bool gotIt = itemCount(state, a.id) == 1 || stockCount(state, a.id) == 1 ||
                       storedUpgradeTier(state, a.id) == 1;
    EXPECT_TRUE(gotIt) << a.typed << " should buy " << a.id;
  }
}

// Covers prices, counts and gates of the bare buy word. Tools, plants and beehives leave the view
// alone, while buying an upgrade opens the tools view. A refused purchase costs nothing and saves
// nothing.
TEST_F(MarketCommandsTest, Buying) {
  // The card's discount is worked out per piece and rounded in the player's favour: 65$ becomes
  // 58$, a 3$ charge becomes 2$, and three of those cost 6$. If the money does not cover the
  // count, as many as possible are bought: 20$ at 3$ each gives 6 grass for 18$ and leaves 2$.
  // With 2000$, two beehives at 970$ leave 60$. When not even one is affordable, the answer is the
  // same as for a single purchase.
  const Case cases[] = {
      {"a water charge, view kept",
       kNone,
       "buy water",
       {{"bought 💧 Water charge (−3$)", "success"}},
       97,
       "garden",
       1},
      {"the regulars card takes 10 % off tools",
       owning("loyalcard"),
       "buy dynamite",
       {{"bought 💣 Blast charge (−58$)", "success"}},
       42,
       "garden",
       1},
      {"the card saves at least one credit",
       owning("loyalcard"),
       "buy can",
       {{"bought 💧 Water charge (−2$)", "success"}},
       98,
       "garden",
       1},
      {"plants are never discounted",
       owning("loyalcard"),
       "buy carrot",
       {{"bought 🥕 Carrot (−8$)", "success"}},
       92,
       "garden",
       1},
      {"a count that is not a whole number is refused",
       kNone,
       "buy Carrot extra",
       {{"invalid quantity", "error"}},
       100,
       "garden",
       0},
      {"a count of 1 answers as a single purchase",
       kNone,
       "buy carrot 1",
       {{"bought 🥕 Carrot (−8$)", "success"}},
       92,
       "garden",
       1},
      {"a count buys that many",
       kNone,
       "buy grass 10",
       {{"bought 🌱 Grass ×10 (−30$)", "success"}},
       70,
       "garden",
       1},
      {"a count beyond the money buys what it pays for, and says so",
       atLevel(1, 20),
       "buy grass 10",
       {{"bought 🌱 Grass ×6 of 10 (−18$) — the money paid for no more", "success"}},
       2,
       "garden",
       1},
      {"a count of tools at the card's price",
       owning("loyalcard"),
       "buy can 3",
       {{"bought 💧 Water charge ×3 (−6$)", "success"}},
       94,
       "garden",
       1},
      {"a count of beehives once the hive is owned",
       owning("hive", 1, 2000),
       "buy bees 3",
       {{"bought 🐝 Hive ×2 of 3 (−1940$) — the money paid for no more", "success"}},
       60,
       "garden",
       1},
      {"a count of 0 is refused",
       kNone,
       "buy carrot 0",
       {{"invalid quantity", "error"}},
       100,
       "garden",
       0},
      {"a negative count is refused",
       kNone,
       "buy carrot -2",
       {{"invalid quantity", "error"}},
       100,
       "garden",
       0},
      {"a count with not even one affordable",
       atLevel(1, 7),
       "buy carrot 5",
       {{"need 8$ (have 7$)", "error"}},
       7,
       "garden",
       0},
      {"no id", kNone, "buy", {{"unknown item \"\"", "error"}}, 100, "garden", 0},
      {"unknown id", kNone, "buy Spade", {{"unknown item \"spade\"", "error"}}, 100, "garden", 0},
      {"a recipe is not sold here",
       kNone,
       "buy garden_stew",
       {{"unknown item \"garden_stew\"", "error"}},
       100,
       "garden",
       0},
      {"locked plant names both levels",
       kNone,
       "buy tomato",
       {{"🍅 Tomato locked — farmer lv 6 (you: 1)", "error"}},
       100,
       "garden",
       0},
      {"beehive without the hive upgrade names the upgrade",
       atLevel(35, 5000),
       "buy beehive",
       {{"🐝 Hive locked — unlock Hive first (tools → upgrades)", "error"}},
       5000,
       "garden",
       0},
      {"not enough credits",
       atLevel(1, 7),
       "buy carrot",
       {{"need 8$ (have 7$)", "error"}},
       7,
       "garden",
       0},
      {"an upgrade id buys the upgrade",
       atLevel(17, 6000),
       "buy hive",
       {{"unlocked 🐝 Hive T1 (−5270$) · 8 neighbors −10% grow time / −45% pests", "success"}},
       730,
       "tools",
       1},
      {"with the hive owned, hive buys a beehive",
       owning("hive", 1, 1000),
       "buy bees",
       {{"bought 🐝 Hive (−970$)", "success"}},
       30,
       "garden",
       1},
      {"upgrade gates are the upgrade's",
       kNone,
       "buy forecast",
       {{"📅 Weather calendar locked — farmer lv 7 (you: 1)", "error"}},
       100,
       "garden",
       0},
  };
  // Since every row starts afresh, the balances do not add up from one row to the next; each is
  // the row's own starting money minus its price.
  for (const Case& c : cases) check(c);
}

TEST_F(MarketCommandsTest, BuyingAPlantSelectsItsSeed) {
  // Enough for both carrots at 8$ each.
  ctx.state.credits = 100;
  run("buy carrot");
  run("buy carrot");
  EXPECT_EQ(stockCount(ctx.state, "carrot"), 2);
  // Buying alone selects the seed; no other command has been run here.
  EXPECT_EQ(ctx.selectedSeed, "carrot");
}

// "buy grass 10" used to buy one and say so; the count reaches the bags.
TEST_F(MarketCommandsTest, BuyingACountFillsTheBagsWithThatMany) {
  ctx.state.credits = 100;
  run("buy grass 10");
  // A tool between two plants: it is counted among the items, not in the stock that the plants go
  // to.
  run("buy water 4");
  // The count also has to get through the longer "shop buy" form.
  run("shop buy clover 2");
  EXPECT_EQ(stockCount(ctx.state, "grass"), 10);
  EXPECT_EQ(itemCount(ctx.state, "watercan"), 4);
  EXPECT_EQ(stockCount(ctx.state, "clover"), 2);
  // Written out per purchase: 10 grass at 3$, 4 water charges at 3$ and 2 clover at 5$.
  EXPECT_EQ(ctx.state.credits, 100 - 30 - 12 - 10);
  // The last plant bought is the one selected, not the first.
  EXPECT_EQ(ctx.selectedSeed, "clover");
}

TEST_F(MarketCommandsTest, ShopAndToolsTabs) {
  // A purchase through the wrong shop still goes ahead: first a hint with the right command, then
  // the normal answer. The view moves only on success, to the tab where the thing belongs, so
  // "shop buy fert" ends in tools, while the locked calendar gets its hint and stays in the
  // garden. Sub-commands are case-sensitive, and "shop SELL" therefore shows the buying side.
  // Cooking skill costs 85$: 100$ leaves 15$, and 84$ is refused.
  const Case cases[] = {
      {"shop",
       kNone,
       "shop",
       {{"── plant shop ── buy/sell crops · tools are a separate tab", "system"},
        {"balance: 100$", "success"}},
       100,
       "shop",
       0},
      {"store is shop",
       kNone,
       "store xyz",
       {{"── plant shop ── buy/sell crops · tools are a separate tab", "system"},
        {"balance: 100$", "success"}},
       100,
       "shop",
       0},
      {"shop sell desk",
       kNone,
       "apt s",
       {{"── plant sell desk ── click to sell 1 · keep stock to replant", "system"}},
       100,
       "shop",
       0},
      {"sub-commands are compared as typed",
       kNone,
       "shop SELL",
       {{"── plant shop ── buy/sell crops · tools are a separate tab", "system"},
        {"balance: 100$", "success"}},
       100,
       "shop",
       0},
      {"shop buy of a tool points at the tools tab and buys",
       kNone,
       "shop buy fert",
       {{"tools live in the tools tab — try: tools buy fertilizer", "warning"},
        {"bought 🧴 Fertilizer (−14$)", "success"}},
       86,
       "tools",
       1},
      {"shop buy of an upgrade points at the tools tab",
       kNone,
       "shop b calendar",
       {{"tools live in the tools tab — try: tools buy weathercal", "warning"},
        {"📅 Weather calendar locked — farmer lv 7 (you: 1)", "error"}},
       100,
       "garden",
       0},
      {"shop buy of a plant switches to the shop",
       kNone,
       "shop buy carrot",
       {{"bought 🥕 Carrot (−8$)", "success"}},
       92,
       "shop",
       1},
      {"shop buy without an id",
       kNone,
       "shop buy",
       {{"unknown item \"\"", "error"}},
       100,
       "garden",
       0},
      {"tools",
       kNone,
       "tools",
       {{"── tools ── water · fert · pesticide · blast", "system"}, {"balance: 100$", "success"}},
       100,
       "tools",
       0},
      {"tools scrap desk",
       kNone,
       "gear sell",
       {{"── tool scrap desk ── terrible rates · better to use them", "warning"}},
       100,
       "tools",
       0},
      {"tools buy of a plant points at the shop and buys",
       kNone,
       "tools buy carrot",
       {{"plants live in shop — try: shop buy carrot", "warning"},
        {"bought 🥕 Carrot (−8$)", "success"}},
       92,
       "shop",
       1},
      {"tools buy of a tool",
       kNone,
       "tool b tnt",
       {{"bought 💣 Blast charge (−65$)", "success"}},
       35,
       "tools",
       1},
      {"upgrade listing",
       kNone,
       "tools upgrades",
       {{"── upgrades ── permanent farm gear (calendar…)", "system"}, {"balance: 100$", "success"}},
       100,
       "tools",
       0},
      {"upgrade by alias",
       atLevel(3, 100),
       "tools up chef",
       {{"unlocked 👩\u200d🍳 Cooking skill T1 (−85$) · cook success 60%", "success"}},
       15,
       "tools",
       1},
      {"upgrade of a non-upgrade",
       kNone,
       "tools u carrot",
       {{"unknown item \"carrot\"", "error"}},
       100,
       "garden",
       0},
      {"upgrade the player cannot afford",
       atLevel(3, 84),
       "tools upgrade cookskill",
       {{"need 85$ (have 84$)", "error"}},
       84,
       "garden",
       0},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(MarketCommandsTest, SubTabsFollowTheCommand) {
  // Needed for the two water charges bought further down.
  ctx.state.credits = 100;
  // Without an id this lists the upgrades and selects their tab instead of buying one.
  run("tools upgrade");
  EXPECT_EQ(ctx.toolsMode, "upgrades");
  run("tools s");
  EXPECT_EQ(ctx.toolsMode, "sell");
  // The bare word resets the tab to buying, even when another one was selected before.
  run("tools");
  EXPECT_EQ(ctx.toolsMode, "buy");
  run("shop sell");
  EXPECT_EQ(ctx.shopMode, "sell");
  run("shop");
  EXPECT_EQ(ctx.shopMode, "buy");
  // Moves away from "buy" again; otherwise the next check could not tell an untouched tab from one
  // that the purchase had reset.
  run("tools upgrade");
  run("buy water");
  EXPECT_EQ(ctx.toolsMode, "upgrades") << "the bare buy word leaves the tabs alone";
  // The same purchase as before, but with the tools word in front, which does select the buying
  // tab.
  run("tools buy water");
  EXPECT_EQ(ctx.toolsMode, "buy");
}

TEST_F(MarketCommandsTest, Selling) {
  // Two crops and a tool, so that "sell *" has something to add up and also something it must
  // leave out.
  const Arrange stocked = [](GameState& s) {
    s.inventory.stock["carrot"] = 5;
    s.inventory.stock["onion"] = 2;
    s.inventory.items["watercan"] = 4;
  };
  // One crop next to a tool: the tool does not count as a second kind, so no summary line is
  // expected.
  const Arrange carrotsOnly = [](GameState& s) {
    s.inventory.stock["carrot"] = 5;
    s.inventory.items["dynamite"] = 1;
  };
  // Shared by the rows whose quantity cannot be read: a word, zero, a fraction, a negative number,
  // one with 20 digits, and "ALL" in capitals after a crop name.
  const std::vector<GameLogLine> invalid = {{"invalid quantity", "error"}};
  // Selling more than is owned is refused outright and not cut down to the stock, unlike buying
  // with too little money. "sell ALL" works in capitals, but "sell carrot ALL" does not. Carrots
  // and onions bring 2$ each, so 5 and 2 of them make the summary's ×7 and 14$. A scrapped charge
  // brings 1$, and the ×1 in its line is what is left of 4. A dish is not sold here: the command
  // opens the kitchen and changes no money.
  const Case cases[] = {
      {"no argument",
       stocked,
       "sell",
       {{"usage: sell <plant|tool> [n|all] · sell all (all crops)", "error"}},
       100,
       "garden",
       0},
      {"one by default",
       stocked,
       "sell carrot",
       {{"sold 🥕 ×1 @2$ → +2$ (stock ×4)", "success"}},
       102,
       "garden",
       1},
      {"n",
       stocked,
       "sell Carrot 2",
       {{"sold 🥕 ×2 @2$ → +4$ (stock ×3)", "success"}},
       104,
       "garden",
       1},
      {"all of one crop",
       stocked,
       "sell carrot all",
       {{"sold 🥕 ×5 @2$ → +10$ (stock ×0)", "success"}},
       110,
       "garden",
       1},
      {"more than owned",
       stocked,
       "sell carrot 6",
       {{"only have 5 carrot", "error"}},
       100,
       "garden",
       0},
      {"a word", stocked, "sell carrot x", invalid, 100, "garden", 0},
      {"zero", stocked, "sell carrot 0", invalid, 100, "garden", 0},
      {"a fraction", stocked, "sell carrot 2.5", invalid, 100, "garden", 0},
      {"negative", stocked, "sell carrot -2", invalid, 100, "garden", 0},
      {"huge", stocked, "sell carrot 99999999999999999999", invalid, 100, "garden", 0},
      {"quantity words are compared as typed", stocked, "sell carrot ALL", invalid, 100, "garden",
       0},
      {"a crop not owned",
       stocked,
       "sell potato",
       {{"only have 0 potato", "error"}},
       100,
       "garden",
       0},
      {"not a crop",
       stocked,
       "sell spade",
       {{"unknown crop \"spade\"", "error"}},
       100,
       "garden",
       0},
      {"a dish opens the counter",
       stocked,
       "sell garden_stew 2",
       {{"dishes sell at the kitchen counter — open counter & serve customers", "warning"}},
       100,
       "kitchen",
       0},
      {"tools are scrapped by alias",
       stocked,
       "sell water 3",
       {{"scrapped 💧 ×3 @1$ → +3$ (junk rate · had ×1)", "warning"}},
       103,
       "garden",
       1},
      {"scrapping more tools than owned",
       stocked,
       "sell watercan 9",
       {{"only have 4 watercan", "error"}},
       100,
       "garden",
       0},
      {"all with one kind: no summary",
       carrotsOnly,
       "sell all",
       {{"sold 🥕 ×5 @2$ → +10$ (stock ×0)", "success"}},
       110,
       "garden",
       1},
      {"all with two kinds: a summary",
       stocked,
       "sell *",
       {{"sold 🥕 ×5 @2$ → +10$ (stock ×0)", "success"},
        {"sold 🧅 ×2 @2$ → +4$ (stock ×0)", "success"},
        {"sold all crops · ×7 → +14$", "system"}},
       114,
       "garden",
       1},
      {"all with nothing in stock",
       kNone,
       "sell ALL",
       {{"no crops in stock to sell", "warning"}},
       100,
       "garden",
       0},
  };
  for (const Case& c : cases) check(c);
}

TEST_F(MarketCommandsTest, SellAllKeepsToolsAndNonPlantStock) {
  ctx.state.inventory.stock["carrot"] = 1;
  // Stock can hold ids that are no plants, so selling everything has to check each entry and not
  // just empty the list.
  ctx.state.inventory.stock["mystery"] = 3;  // not a plant: left alone
  ctx.state.inventory.items["dynamite"] = 2;
  run("sell all");
  // The sold-out carrot is expected to leave no entry behind, not one with a count of 0.
  EXPECT_EQ(ctx.state.inventory.stock, (OrderedMap<int64_t>{{"mystery", 3}}));
  EXPECT_EQ(ctx.state.inventory.items, (OrderedMap<int64_t>{{"dynamite", 2}}));
}

TEST_F(MarketCommandsTest, DishCounterSwitchesTheKitchenTab) {
  // No dish is in stock here; the name alone is enough to be sent to the counter.
  run("sell garden_stew");
  EXPECT_EQ(ctx.kitchenMode, "counter");
  EXPECT_EQ(ctx.view, "kitchen");
}

TEST_F(MarketCommandsTest, SalesCountTowardASellQuest) {
  // The second field limits the quest to carrots. Then come the goal (6), the rewards (40$ and 3
  // xp), the text and the progress (0).
  ctx.state.quest = QuestState{"sell", "carrot", 6, 40, 3, "sell 6 Carrot", 0, "sell-1"};
  // More than the goal needs, so the last sale overshoots it: 2 + 7 = 9 of 6 still completes the
  // quest once.
  ctx.state.inventory.stock["carrot"] = 9;
  ctx.state.inventory.stock["onion"] = 1;
  // The steps share one session. The onion sale prints no quest line because it is not the crop
  // asked for, and the final "sell all" finds only carrots, so it adds no summary.
  play("sell quest", {
                         {"sell carrot 2",
                          {{"sold 🥕 ×2 @2$ → +4$ (stock ×7)", "success"},
                           {"quest 2/6: sell 6 Carrot", "dim"}}},
                         {"sell onion", {{"sold 🧅 ×1 @2$ → +2$ (stock ×0)", "success"}}},
                         {"sell all",
                          {{"sold 🥕 ×7 @2$ → +14$ (stock ×0)", "success"},
                           {"quest complete: sell 6 Carrot · +40$ · +3xp", "success"},
                           {"next quest in 5m", "system"}}},
                     });
  // The three sales and the quest reward. The session starts without money, so the sum is the
  // whole balance.
  EXPECT_EQ(ctx.state.credits, 4 + 2 + 14 + 40);
}

TEST_F(MarketCommandsTest, PolishAnswers) {
  // Has to come before the first command, as the expected answers below are Polish.
  L10n::setInitial(AppLang::pl);
  // Too little for a carrot at 8$. Every step in the first group is refused, so the last one still
  // reports 2$.
  ctx.state.credits = 2;
  ctx.state.inventory.stock["carrot"] = 1;
  // Only the messages are translated: command words stay as they are, and the stock message names
  // the crop by its id, "carrot".
  play("polish", {
                     {"buy carrot", {{"potrzeba 8$ (masz 2$)", "error"}}},
                     {"sell carrot 2", {{"masz tylko 1 carrot", "error"}}},
                     {"sell",
                      {{"użycie: sell <roślina|narzędzie> [n|all] · sell all (wszystkie "
                        "plony)",
                        "error"}}},
                     {"tools buy carrot",
                      {{"rośliny są w sklepie — spróbuj: shop buy carrot", "warning"},
                       {"potrzeba 8$ (masz 2$)", "error"}}},
                 });
  // Replaces the 2$ from above in the same session. Two grass cost 6$ and leave 14$, which then
  // pays for 4 of the 10 asked for, at 12$.
  ctx.state.credits = 20;
  play("polish counts",
       {
           {"buy grass 2", {{"kupiono 🌱 Trawa ×2 (−6$)", "success"}}},
           {"buy grass 10",
            {{"kupiono 🌱 Trawa ×4 z 10 (−12$) — na więcej nie starczyło", "success"}}},
       });
}

}  // namespace
}  // namespace hedgeloom
