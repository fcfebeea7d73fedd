// SPDX-License-Identifier: GPL-3.0-or-later
// Tab completion through the router: command words, first arguments and listings of several.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../garden/garden_fixture.h"
#include "core/commands/router.h"
#include "core/garden/inventory.h"
#include "core/l10n/l10n.h"

namespace hedgeloom {
namespace {

// Each row pairs a typed line with the outcome of completing it: a replacement line returned to
// the caller, one line of candidates written to the log, or neither when nothing fits. The shared
// check builds a new context, garden and router per row, so rows cannot influence each other and
// may stand in any order. A separate test needs no garden and compares the offered words with the
// route table itself, so a command added to one side alone shows up there.
struct Completion {
  const char* label;
  const char* line;
  // Changes the garden before completion runs. A row with {} holds an empty std::function, which
  // check has to test for, since calling one throws.
  std::function<void(GameState&)> setup;
  // The whole line after completion, not just the added letters. nullopt means the typed line gets
  // no replacement, as when several words match.
  std::optional<std::string> result;
  const char* listing;  // the one dim line logged, or nullptr for none
};

class AutocompleteTest : public ::testing::Test {
 protected:
  // The language is set through a static call and outlives a test, so it is set again before each
  // one.
  void SetUp() override { L10n::setInitial(AppLang::en); }

  void check(const Completion& c) {
    CommandContext ctx;
    ctx.state = testing::emptyField();  // farmer level 1
    if (c.setup) c.setup(ctx.state);
    CommandRouter router(ctx, std::make_shared<SystemRandom>());
    // Read after setup and just before completing, so the comparison below covers only what
    // autocomplete itself does to the log.
    const auto revision = ctx.log.revision();

    EXPECT_EQ(router.autocomplete(c.line), c.result) << c.label;
    if (c.listing) {
      ASSERT_EQ(ctx.log.lines().size(), 1u) << c.label;
      EXPECT_EQ(ctx.log.lines()[0].text, c.listing) << c.label;
      EXPECT_EQ(ctx.log.lines()[0].kind, "dim") << c.label;
    } else {
      EXPECT_EQ(ctx.log.revision(), revision) << c.label << ": nothing may be logged";
    }
  }
};

// One match returns the word plus a blank, ready for an argument: "pl" gives "plant ". Several
// matches return nothing and are logged in offer order, joined by two blanks. Command words match
// without regard to case, and the result takes the lower-case spelling. A leading blank makes the
// first piece empty, so " pl" is no longer a command word being typed.
TEST_F(AutocompleteTest, CommandWords) {
  const Completion cases[] = {
      {"single match gets a blank", "pl", {}, "plant ", nullptr},
      {"typed case is folded", "HARV", {}, "harvest ", nullptr},
      {"leading blank makes two pieces", " pl", {}, std::nullopt, nullptr},
      {"several are listed in offer order",
       "s",
       {},
       std::nullopt,
       "spray  shoo  shop  serve  sell  stats  soil"},
      {"c lists five", "c", {}, std::nullopt, "confirm  cancel  cook  claim  clear"},
      {"no match", "x", {}, std::nullopt, nullptr},
      {"the hiding words work when typed but are never offered", "ste", {}, std::nullopt, nullptr},
      {"nor is notify", "no", {}, std::nullopt, nullptr},
      {"unoffered alias is not completed", "newg", {}, std::nullopt, nullptr},
      {"a whole word still completes", "help", {}, "help ", nullptr},
      {"empty field lists all 32",
       "",
       {},
       std::nullopt,
       "plant  dig  hive  confirm  cancel  water  fert  spray  shoo  harvest  shop  tools  "
       "kitchen  cook  claim  serve  sell  buy  inv  garden  stats  weather  forecast  soil  "
       "quest  zoom  lang  author  about  reset  clear  help"},
  };
  for (const Completion& c : cases) check(c);
}

// Completion reads its words from the route table: every word it offers runs a command, and
// every command is offered unless it is one of the words kept out of sight.
TEST(CompletionAndRoutesTest, Agree) {
  const std::vector<std::string_view> offered = CommandRouter::offeredWords();
  for (std::string_view word : offered) {
    // commandWord gives an empty view for a word that no route knows.
    EXPECT_FALSE(CommandRouter::commandWord(word).empty())
        << word << " is offered but runs nothing";
    EXPECT_EQ(std::count(offered.begin(), offered.end(), word), 1) << word << " is offered twice";
  }
  std::vector<std::string_view> hidden;
  for (std::string_view word : CommandRouter::commandWords()) {
    // An alias resolves to a different word than itself. Skipping it leaves the main words, so
    // unoffered aliases do not count as hidden.
    if (CommandRouter::commandWord(word) != word) continue;  // an alias
    if (std::find(offered.begin(), offered.end(), word) == offered.end()) hidden.push_back(word);
  }
  // Compared as a vector, so the order of the route table matters here as well as the two words. A
  // new command that is not offered fails this until it is added to the list.
  EXPECT_EQ(hidden, (std::vector<std::string_view>{"stealth", "notify"}));
}

TEST_F(AutocompleteTest, FirstArguments) {
  auto carrotsAndClover = [](GameState& s) {
    addStock(s, "clover", 2);
    addStock(s, "carrot", 1);
  };
  auto carrotsOnly = [](GameState& s) { addStock(s, "carrot", 1); };
  // Tools and crops are added in the reverse of the expected order: potato before grass, pesticide
  // before watercan. The listing therefore cannot simply follow the order of adding.
  auto toolsAndCrops = [](GameState& s) {
    addItem(s, "pesticide");
    addItem(s, "watercan");
    addStock(s, "potato", 3);
    addStock(s, "grass", 1);
  };
  // The command decides what becomes of the first word. zoom and cook keep it as typed ("Size 17"
  // gives "Size 175"), while sell, lang and help write their main word ("? u" gives "help
  // upgrades"). zoom, lang and help add no blank after the argument; sell and cook do. A trailing
  // blank opens a further empty piece, so "sell carrot " has three pieces and gets nothing.
  const Completion cases[] = {
      {"zoom lists the four", "zoom 1", {}, std::nullopt, "100  125  150  175"},
      {"zoom single keeps no blank", "zoom 12", {}, "zoom 125", nullptr},
      {"zoom alias keeps its word", "Size 17", {}, "Size 175", nullptr},
      {"zoom value is not case folded", "zoom x", {}, std::nullopt, nullptr},
      {"lang alias completes to lang", "język e", {}, "lang en", nullptr},
      {"lang both codes", "lang ", {}, std::nullopt, "en  pl"},
      {"help alias", "? u", {}, "help upgrades", nullptr},
      {"the hiding page is not offered", "help st", {}, "help stats", nullptr},
      {"help topic lowercased", "help C", {}, std::nullopt, "companions  clicks  cmds"},
      {"sell in plant table order", "sell c", carrotsAndClover, std::nullopt, "clover  carrot"},
      {"sell single", "sell c", carrotsOnly, "sell carrot ", nullptr},
      {"sell lists all, crops then tools", "sell ", toolsAndCrops, std::nullopt,
       "all  grass  potato  watercan  pesticide"},
      {"sell all", "SELL A", {}, "sell all ", nullptr},
      {"cook only unlocked recipes", "cook c", {}, std::nullopt, "clover_tea  carrot_juice"},
      {"cook keeps the typed word", "Recipe f", {}, "Recipe fodder ", nullptr},
      {"cook matching only locked recipes", "cook cu", {}, std::nullopt, nullptr},
      {"word without arguments", "water 3", {}, std::nullopt, nullptr},
      {"three pieces", "plant carrot 3", carrotsOnly, std::nullopt, nullptr},
      {"trailing blank after the argument", "sell carrot ", carrotsOnly, std::nullopt, nullptr},
  };
  for (const Completion& c : cases) check(c);
}

// What plant, buy and the shop and tools words take after them: crops in stock, what the level
// allows buying, owned tools. Plot numbers are never offered.
TEST_F(AutocompleteTest, WhatToPlantBuyAndScrap) {
  auto cropsAndTools = [](GameState& s) {
    addStock(s, "grass", 2);
    addStock(s, "potato", 1);
    addItem(s, "watercan");
    addItem(s, "pesticide");
  };
  auto grassOnly = [](GameState& s) { addStock(s, "grass", 1); };
  auto topLevelWithHive = [](GameState& s) {
    // Far beyond the top level, so no crop is held back by level.
    s.farmXp = 1000000000;
    // The upgrade opens buying a beehive; the beehive added next is an owned one, which is what
    // plant offers.
    s.upgrades["hive"] = 1;
    addItem(s, "beehive");
    addStock(s, "carrot", 1);
  };
  // shop and tools complete a third piece after buy or its short form b, and tools also after sell
  // or s. The sub-command must match in case, so "shop BUY " gets nothing. Selling from tools
  // rewrites the whole line: "tools s pe" becomes "sell pesticide ". Level and upgrade limit what
  // is offered: "buy co" finds nothing to list at level 1 beyond its allowed crops, but corn and
  // coconut at the top.
  const Completion cases[] = {
      {"plant one crop in stock", "plant g", grassOnly, "plant grass ", nullptr},
      {"plant lists what is in stock", "plant ", cropsAndTools, std::nullopt, "grass  potato"},
      {"plant alias keeps its word", "P po", cropsAndTools, "P potato ", nullptr},
      {"plant nothing in stock", "plant ", {}, std::nullopt, nullptr},
      {"plant a crop not in stock", "plant c", grassOnly, std::nullopt, nullptr},
      {"plant offers an owned beehive", "plant ", topLevelWithHive, std::nullopt,
       "carrot  beehive"},
      {"plant never offers plots", "plant grass ", grassOnly, std::nullopt, nullptr},
      {"hive takes only a plot", "hive ", topLevelWithHive, std::nullopt, nullptr},
      {"buy at level 1, crops then tools",
       "buy ",
       {},
       std::nullopt,
       "grass  clover  carrot  watercan  fertilizer  pesticide  dynamite"},
      {"buy single", "buy ca", {}, "buy carrot ", nullptr},
      {"buy typed case is folded", "BUY Dy", {}, "buy dynamite ", nullptr},
      {"buy a crop above the level", "buy on", {}, std::nullopt, nullptr},
      {"buy a tool that needs an upgrade", "buy be", {}, std::nullopt, nullptr},
      {"buy at the top level", "buy co", topLevelWithHive, std::nullopt, "corn  coconut"},
      {"shop buy lists crops only", "shop buy ", {}, std::nullopt, "grass  clover  carrot"},
      {"shop b single keeps the words", "Store b cl", {}, "Store b clover ", nullptr},
      {"shop buy at the top level", "shop buy coc", topLevelWithHive, "shop buy coconut ", nullptr},
      {"shop sub-command is compared as typed", "shop BUY ", {}, std::nullopt, nullptr},
      {"shop sell takes nothing", "shop sell ", cropsAndTools, std::nullopt, nullptr},
      {"tools buy lists tools only",
       "tools buy ",
       {},
       std::nullopt,
       "watercan  fertilizer  pesticide  dynamite"},
      {"tools buy with the hive upgrade", "gear buy b", topLevelWithHive, "gear buy beehive ",
       nullptr},
      {"tools sell lists owned tools", "tools sell ", cropsAndTools, std::nullopt,
       "watercan  pesticide"},
      {"tools sell completes to the selling word", "tools s pe", cropsAndTools, "sell pesticide ",
       nullptr},
      {"tools sell with no tools", "tools sell ", grassOnly, std::nullopt, nullptr},
      {"four pieces", "shop buy carrot ", {}, std::nullopt, nullptr},
  };
  for (const Completion& c : cases) check(c);
}

}  // namespace
}  // namespace hedgeloom
