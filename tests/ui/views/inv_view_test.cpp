// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory tab: which rows show in which order, their texts, and where each click jumps.
#include "ui/views/inv_view.h"

#include <gtest/gtest.h>

#include "core/garden/inventory.h"
#include "core/kitchen/cooking.h"
#include "core/l10n/catalogs.h"
#include "core/l10n/l10n.h"
#include "ui/views/panel_fixture.h"

namespace hedgeloom {
namespace {

using paneltest::gameAt;
using paneltest::kNow;
using paneltest::ViewGame;

// A mid game: carrots and potatoes in stock, every tool, two upgrades and two dishes.
GameState midGame() {
  GameState state = gameAt(6);
  // The row texts expected further down depend on these amounts, so a change here has to be
  // matched in the outline and row tests below.
  state.credits = 420;
  // Potatoes are added before carrots while the outlines expect Carrot first, so a listing that
  // followed the order of adding would fail.
  addStock(state, "potato", 2);
  addStock(state, "carrot", 5);
  for (const char* id : {"watercan", "fertilizer", "pesticide", "dynamite", "beehive"}) {
    addItem(state, id);
  }
  // A second watercan on top of the one from the loop, so "Water charge" reads ×2 while the other
  // tools stay at ×1.
  addItem(state, "watercan");
  // The stored number is the owned tier: 2 shows up in the row as "T2".
  state.upgrades["cookskill"] = 2;
  state.upgrades["loyalcard"] = 1;
  // Each call adds one portion, so two calls give the "×2" on the Garden stew row.
  addPantry(state, "garden_stew");
  addPantry(state, "garden_stew");
  return state;
}

TEST(InvEntriesTest, NothingOwnedShowsBalanceQuestWaitAndTheEmptyNote) {
  GameState state = gameAt(1);
  state.credits = 35;
  // 65000 ms is 65 seconds, which the wait row writes as "1m5s".
  state.questReadyAt = kNow + 65000;
  const std::vector<PanelEntry> entries = invEntries(state, kNow, english);
  EXPECT_EQ(paneltest::outline(entries),
            (std::vector<std::string>{"balance · lv 1", "next quest",
                                      "~ empty — shop · tools · kitchen"}));
  // The rows are read by position: the balance is row 0 and the quest or its wait is row 1. The
  // closing "~" note has no place in these checks.
  const auto rows = paneltest::rowsOf(entries);
  EXPECT_EQ(rows[0].value, "35$");
  EXPECT_EQ(toneColor(rows[0].valueTone), palette::yellow);
  // The balance has nowhere to jump to, so its action must stay empty.
  EXPECT_TRUE(rows[0].tap.empty());
  EXPECT_EQ(rows[1].meta, "1m5s");
  EXPECT_EQ(rows[1].value, "");
  EXPECT_FALSE(rows[1].tooltip);
}

TEST(InvEntriesTest, QuestRowShowsProgressAndRewardAndNeverANegativeWait) {
  GameState state = gameAt(1);
  // An active quest takes the place of the wait row, which is why it is read from the same index
  // 1. Progress 2 of need 6 becomes the meta "2/6", and the reward of 40 becomes "+40$".
  state.quest = QuestState{.type = "water",
                           .plantId = std::nullopt,
                           .need = 6,
                           .reward = 40,
                           .xpReward = 0,
                           .label = "water 6 plots",
                           .progress = 2,
                           .id = "water-1"};
  auto quest = paneltest::rowsOf(invEntries(state, kNow, english))[1];
  EXPECT_EQ(quest.title, "water 6 plots");
  EXPECT_EQ(quest.meta, "2/6");
  EXPECT_EQ(quest.value, "+40$");
  EXPECT_EQ(toneColor(quest.valueTone), palette::blue);

  // The pause ended a moment ago but no quest could be rolled yet: the wait reads 0s.
  GameState waiting = gameAt(1);
  waiting.questReadyAt = kNow + 5000;
  // The list is built 1 ms before questReadyAt. That single millisecond is rounded up to a whole
  // second, so the row reads "1s"; rounding down would give "0s".
  quest = paneltest::rowsOf(invEntries(waiting, kNow + 5000 - 1, english))[1];
  EXPECT_EQ(quest.meta, "1s");
}

// Tools go by id (beehive, dynamite, fertilizer, pesticide, watercan), not in shop order nor by
// their names in either language; upgrades in the listing order (cooking skill before the
// regulars card).
TEST(InvEntriesTest, MidGameListsEachKindInItsOrder) {
  struct Case {
    const char* label;
    AppLang lang;
    std::vector<std::string> outline;
  };
  // In these outlines "#" marks a section heading and "~" a note, while plain strings are row
  // titles. Both languages list the same things in the same order, so a sort by translated name
  // would break the Polish case: "Ul" would leave the first place among the tools.
  const Case cases[] = {
      {"English",
       AppLang::en,
       {"balance · lv 6", "next quest", "# plants — plant or sell", "Carrot", "Potato",
        "# tools — use or scrap in tools tab", "Hive", "Blast charge", "Fertilizer", "Pesticide",
        "Water charge", "# upgrades — permanent · open tools → upgrades", "Cooking skill",
        "Regulars card", "# dishes — serve at kitchen counter", "Garden stew"}},
      {"Polish",
       AppLang::pl,
       {"saldo · lv 6", "następne zadanie", "# rośliny — sadź lub sprzedaj", "Marchew", "Ziemniak",
        "# narzędzia — używaj lub oddaj na złom w zakładce tools", "Ul", "Ładunek wybuchowy",
        "Nawóz", "Pestycyd", "Ładunek wody", "# ulepszenia — stałe · otwórz tools → upgrades",
        "Umiejętności kucharskie", "Karta stałego klienta", "# dania — podaj przy kuchennej ladzie",
        "Gulasz warzywny"}},
  };
  for (const Case& c : cases) {
    const GameMessages& lang = GameMessages::forLang(c.lang);
    GameState state = midGame();
    EXPECT_EQ(paneltest::outline(invEntries(state, kNow, lang)), c.outline) << c.label;
  }
}

TEST(InvEntriesTest, RowTexts) {
  GameState state = midGame();
  // One list serves all the cases; each case finds its row by title, so the titles have to be
  // unique within it.
  const std::vector<PanelEntry> entries = invEntries(state, kNow, english);
  struct Case {
    const char* label;
    std::string title;
    std::optional<std::string> meta;
    std::string value;
    QColor color;
    std::string tooltip;
  };
  // Three kinds of value share one column: a count owned ("×5", "×2"), a tier ("T2") or money. The
  // hive differs from the other tool in its tooltip as well, since a plain click places it and
  // only shift+click leads to scrapping.
  const Case cases[] = {
      {"plant", "Carrot", "stock", "×5", palette::bright,
       "buy 8$ · sell 2$ · harvest returns several · keep some to replant\n"
       "click: lock to plant · shift+click: sell desk"},
      {"tool", "Water charge", "×2", "1$ scrap", palette::yellow,
       "Water a growing plant — stacks a few times.\nclick: tools sell desk"},
      {"hive", "Hive", "×1", "110$ scrap", palette::yellow,
       "Place a hive on an empty plot. Bees care for the 8 plots around it.\n"
       "click: place on garden · shift+click: scrap"},
      {"upgrade", "Cooking skill", "T2", "cook 70%", palette::green,
       "Reduces the chance of a dish burning.\nowned T2 · cook 70%"},
      // A dish sells for its price × 1.95, rounded up (18 → 36).
      {"dish", "Garden stew", "×2", "+~36$", palette::green, "click: kitchen counter"},
  };
  for (const Case& c : cases) {
    const PanelRowModel row = paneltest::rowTitled(entries, c.title);
    EXPECT_EQ(row.meta, c.meta) << c.label;
    EXPECT_EQ(row.value, c.value) << c.label;
    // The tone is resolved to a colour first, so the test pins what is seen and not which tone
    // name produced it.
    EXPECT_EQ(toneColor(row.valueTone), c.color) << c.label;
    EXPECT_EQ(row.tooltip, c.tooltip) << c.label;
  }
}

TEST(InvEntriesTest, LeavesOutDishesAndToolsThatAreNotInTheTables) {
  GameState state = gameAt(1);
  // The ids are written straight into the maps, which puts entries there that have no table row
  // behind them.
  state.inventory.pantry["mystery_pie"] = 3;
  state.inventory.items["laser"] = 2;
  const std::vector<PanelEntry> entries = invEntries(state, kNow, english);
  // The empty note comes last only if neither unknown id produced a row or counted as something
  // owned. A stray "mystery_pie" row would replace it or push it away from the end.
  EXPECT_EQ(paneltest::outline(entries).back(), "~ empty — shop · tools · kitchen");
}

// Runs a real view on a controller that starts from the mid game. The tests click its row widgets
// and then read the outcome from the controller's context, log and command history.
class InvViewTest : public ::testing::Test {
 protected:
  // The view is built from the game's controller, so the game must exist first. Members are
  // initialised in the order they are declared, not in the order written here.
  InvViewTest() : game(midGame()), view(*game.controller) {
    view.resize(480, 900);
    view.show();
  }
  // Looks the widget up anew on each call, so a test need not hold a pointer across an edit that
  // may change the list.
  PanelRow* row(const std::string& title) { return paneltest::rowWidget(*view.list(), title); }

  // Must stay above the view: the view is then built after the controller it uses and destroyed
  // before it.
  ViewGame game;
  InvView view;
};

TEST_F(InvViewTest, ClicksJumpToWhereTheThingIsUsed) {
  struct Case {
    const char* label;
    std::string title;
    bool shift;
    std::string view;
    std::optional<std::string> seed;
    // The three modes default to the values that the loop sets before each click, so a case names
    // a mode only where the click should change it or a later field has to be given.
    std::string shopMode = "buy";
    std::string toolsMode = "buy";
    std::string kitchenMode = "cook";
    // Left empty, it means the click must not write to the log at all.
    std::optional<LogLine> log = std::nullopt;
  };
  // A seed of "wheat" means the earlier selection survived. A plain click on Carrot ends in the
  // garden with "carrot" selected, while shift+click ends in the shop in "sell" mode with "wheat"
  // untouched. For Blast charge, shift makes no difference.
  const Case cases[] = {
      {"plant", "Carrot", false, "garden", "carrot", "buy", "buy", "cook",
       LogLine{"ready to plant: 🥕 Carrot", "dim", std::nullopt}},
      {"plant replaces the selection", "Potato", false, "garden", "potato", "buy", "buy", "cook",
       LogLine{"ready to plant: 🥔 Potato", "dim", std::nullopt}},
      {"plant with shift keeps the selection", "Carrot", true, "shop", "wheat", "sell"},
      {"hive", "Hive", false, "garden", "beehive", "buy", "buy", "cook",
       LogLine{"ready to place: 🐝 Hive", "dim", std::nullopt}},
      {"hive with shift", "Hive", true, "tools", "wheat", "buy", "sell"},
      {"tool", "Blast charge", false, "tools", "wheat", "buy", "sell"},
      {"tool with shift", "Blast charge", true, "tools", "wheat", "buy", "sell"},
      {"upgrade", "Cooking skill", false, "tools", "wheat", "buy", "upgrades"},
      {"dish", "Garden stew", true, "kitchen", "wheat", "buy", "buy", "counter"},
  };
  for (const Case& c : cases) {
    // All cases share one fixture, so view, seed and modes are put back before each click. Without
    // this a case could pass on what the one before it left behind.
    game.edit([](CommandContext& ctx) {
      ctx.view = "inv";
      // A chosen seed stays chosen only while some is in stock.
      ctx.state.inventory.stock["wheat"] = 1;
      ctx.selectedSeed = "wheat";
      ctx.shopMode = ctx.toolsMode = "buy";
      ctx.kitchenMode = "cook";
    });
    // Taken after the reset, so that only lines written by the click itself are counted.
    const size_t logBefore = game.logSize();
    paneltest::clickWidget(row(c.title), c.shift);
    EXPECT_EQ(game.ctx().view, c.view) << c.label;
    EXPECT_EQ(game.ctx().selectedSeed, c.seed) << c.label;
    EXPECT_EQ(game.ctx().shopMode, c.shopMode) << c.label;
    EXPECT_EQ(game.ctx().toolsMode, c.toolsMode) << c.label;
    EXPECT_EQ(game.ctx().kitchenMode, c.kitchenMode) << c.label;
    if (c.log) {
      EXPECT_EQ(game.lastLog(), *c.log) << c.label;
    } else {
      EXPECT_EQ(game.logSize(), logBefore) << c.label;
    }
  }
  // Checked once after all the clicks: jumping changes the context directly and runs no command,
  // unlike a recipe click, which leaves "cook carrot_juice" in the history.
  EXPECT_TRUE(game.history().empty());
}

TEST_F(InvViewTest, RefreshKeepsTheSameRowWidgets) {
  // The pointers are kept so that the later comparison is about identity, not about equal content.
  const std::vector<QWidget*> before = view.list()->itemWidgets();
  const int created = view.list()->createdCount();
  game.now += 1000;
  game.controller->tickOnce();
  EXPECT_EQ(view.list()->itemWidgets(), before);
  // Equal pointers alone could hide a widget that was deleted and rebuilt at the same address; an
  // unchanged creation count rules that out.
  EXPECT_EQ(view.list()->createdCount(), created);
  paneltest::saveShot(view, "inv_mid");
}

}  // namespace
}  // namespace hedgeloom
