// SPDX-License-Identifier: GPL-3.0-or-later
// The shop and tools tabs: locks and which one shows, prices, the scrap desk, upgrade tiers, and
// the commands and warnings their clicks produce.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/upgrades.h"
#include "core/garden/inventory.h"
#include "present/shop_rows.h"
#include "present/tools_rows.h"
#include "ui/views/panel_fixture.h"
#include "ui/views/tabbed_panel_view.h"

namespace hedgeloom {
namespace {

using paneltest::gameAt;
using paneltest::ViewGame;

// Checks the shop and tools tabs at two levels. The first tests call the entry builders directly
// on a hand-made GameState and read the rows they return: lock, meta, value, tooltip and tap
// action. The view tests put a TabbedPanelView over a ViewGame controller and send real mouse
// clicks, then read the outcome from the command history, the log and the selected mode. The game
// is declared before the view because the view works on its controller and has to be destroyed
// first.
TEST(ShopBuyEntriesTest, LockedPlantsExplainTheirLevel) {
  GameState state = gameAt(1);
  addStock(state, "carrot", 4);
  const std::vector<PanelEntry> entries = shopBuyEntries(state);
  // Locked plants still get a row, so the count matches the whole plant table even at level 1.
  ASSERT_EQ(paneltest::rowsOf(entries).size(), plants().size());

  const PanelRowModel carrot = paneltest::rowTitled(entries, "Carrot");
  EXPECT_FALSE(carrot.locked);
  EXPECT_EQ(carrot.meta, "(×4)");
  EXPECT_EQ(carrot.value, "8$");
  EXPECT_EQ(toneColor(carrot.valueTone), palette::yellow);
  EXPECT_EQ(carrot.tooltip, "buy 8$ · sell 2$ · harvest returns several · keep some to replant");
  // The whole action is compared, not just its command, so a stray log line or mode switch on an
  // open row would show up too.
  EXPECT_EQ(carrot.tap, (RowAction{.command = "shop buy carrot"}));

  const PanelRowModel potato = paneltest::rowTitled(entries, "Potato");
  EXPECT_TRUE(potato.locked);
  EXPECT_EQ(potato.meta, "🔒 lv4");
  EXPECT_EQ(potato.value, "—");
  EXPECT_EQ(toneColor(potato.valueTone), palette::faint);
  EXPECT_EQ(potato.tooltip, "🥔 Potato · unlocks at farmer lv 4 (you: 1)");
  // A locked row swaps its command for a log pair of text and kind, so a click explains the lock
  // without running anything.
  EXPECT_EQ(potato.tap,
            (RowAction{.log = std::pair{std::string("🥔 locked — reach farmer lv 4"),
                                        std::string("warning")}}));
}

// An empty stock gives a single note in place of rows. With three carrots the value is the price
// of one, 2$, not of the whole stack.
TEST(ShopSellEntriesTest, StockRowsSellOneOrAll) {
  GameState empty = gameAt(1);
  EXPECT_EQ(paneltest::outline(shopSellEntries(empty)),
            (std::vector<std::string>{"~ no plant stock — harvest or buy first"}));

  GameState state = gameAt(1);
  addStock(state, "carrot", 3);
  const std::vector<PanelEntry> entries = shopSellEntries(state);
  // Stops the test before the index below can run past an empty list, and also shows that the note
  // is gone once there is stock.
  ASSERT_EQ(entries.size(), 1u);
  const PanelRowModel row = paneltest::rowsOf(entries)[0];
  EXPECT_EQ(row.meta, "×3");
  EXPECT_EQ(row.value, "2$");
  EXPECT_EQ(toneColor(row.valueTone), palette::green);
  EXPECT_EQ(row.tooltip, "click: sell 1 · shift+click: sell all\nkeep some to plant again");
  // The argument tells whether Shift is held: false picks the plain click, true the shift+click.
  EXPECT_EQ(row.actionFor(false).command, "sell carrot 1");
  EXPECT_EQ(row.actionFor(true).command, "sell carrot all");
}

// The card takes 10% off and the shown price drops the fraction: 65$ becomes 58.5 and shows 58$,
// while 3$ becomes 2.7 and shows 2$. The hive row depends on an upgrade, not on the farmer level,
// so it can be unlocked at level 1.
TEST(ToolsBuyEntriesTest, PricesAndLocks) {
  struct Case {
    const char* label;
    bool loyalcard;
    bool hive;
    std::string item;
    std::string title;
    bool locked;
    std::optional<std::string> meta;
    std::string value;
  };
  const Case cases[] = {
      {"list price", false, false, "dynamite", "Blast charge", false, "(×0)", "65$"},
      {"card discount", true, false, "dynamite", "Blast charge", false, "(×0)", "58$"},
      {"card saves at least one", true, false, "watercan", "Water charge", false, "(×0)", "2$"},
      {"hive upgrade missing", false, false, "beehive", "Hive", true, "🔒 Hive", "—"},
      {"hive upgrade owned", true, true, "beehive", "Hive", false, "(×0)", "873$"},
  };
  for (const Case& c : cases) {
    GameState state = gameAt(1);
    // An upgrade that is not owned is left out of the state altogether, so these cases cover a
    // missing entry and not a stored zero.
    if (c.loyalcard) state.upgrades["loyalcard"] = 1;
    if (c.hive) state.upgrades["hive"] = 1;
    const PanelRowModel row = paneltest::rowTitled(toolsBuyEntries(state), c.title);
    EXPECT_EQ(row.locked, c.locked) << c.label;
    EXPECT_EQ(row.meta, c.meta) << c.label;
    EXPECT_EQ(row.value, c.value) << c.label;
    if (c.locked) {
      EXPECT_FALSE(row.tap.command) << c.label;
      EXPECT_EQ(row.tap.log->second, "warning") << c.label;
    } else {
      EXPECT_EQ(row.tap.command, "tools buy " + c.item) << c.label;
    }
  }
}

// The card is owned here so that the tip is built while a discount applies: the charge would cost
// 58$, yet the tip must still quote 10$ for scrap. The outline also fixes the order of the desk,
// with the locked hive listed last.
TEST(ToolsBuyEntriesTest, BuyBackTipShowsThePlainScrapPriceAndTheUpgradeLockExplainsItself) {
  GameState state = gameAt(1);
  state.upgrades["loyalcard"] = 1;
  const std::vector<PanelEntry> entries = toolsBuyEntries(state);
  EXPECT_EQ(paneltest::outline(entries),
            (std::vector<std::string>{"Water charge", "Fertilizer", "Pesticide", "Blast charge",
                                      "Hive"}));
  EXPECT_EQ(paneltest::rowTitled(entries, "Blast charge").tooltip,
            "Clear one obstacle free — sometimes lucky soil.\nsell-back scrap: 10$ (bad deal)");
  const PanelRowModel hive = paneltest::rowTitled(entries, "Hive");
  EXPECT_EQ(hive.tooltip, "🐝 Hive · unlock Hive first (tools → upgrades)");
  EXPECT_EQ(hive.tap.log->first, "🐝 locked — unlock Hive first");
}

TEST(ToolsSellEntriesTest, WarnsBeforeTheToolsAndSaysNothingWhenThereAreNone) {
  GameState empty = gameAt(1);
  EXPECT_EQ(paneltest::outline(toolsSellEntries(empty)),
            (std::vector<std::string>{"~ no spare tools — buy desk or dig loot"}));

  // The blast charge is added first but must come out second: rows follow the order of the buy
  // desk, not the order of adding. Two separate additions of the water charge end up in one row
  // marked ×2.
  GameState state = gameAt(1);
  addItem(state, "dynamite");
  addItem(state, "watercan");
  addItem(state, "watercan");
  const std::vector<PanelEntry> entries = toolsSellEntries(state);
  EXPECT_EQ(paneltest::outline(entries),
            (std::vector<std::string>{"~ scrap sell — terrible rates, last resort", "Water charge",
                                      "Blast charge"}));
  const PanelRowModel watercan = paneltest::rowTitled(entries, "Water charge");
  EXPECT_EQ(watercan.meta, "×2");
  EXPECT_EQ(watercan.value, "1$");
  EXPECT_EQ(watercan.tooltip, "scrap 1$ ea (bought @3$)\nclick: sell 1 · shift+click: sell all");
  EXPECT_EQ(watercan.actionFor(false).command, "sell watercan 1");
  EXPECT_EQ(watercan.actionFor(true).command, "sell watercan all");
}

// Owning a tier and reaching the next are checked apart. With T1 owned, level 7 shows a lock
// because T2 needs level 16, and level 16 itself is enough to open it. A stored tier of 9 on a
// one-tier card must read as T1 and offer no further purchase.
TEST(ToolsUpgradeEntriesTest, NextTierLockedOrMaxed) {
  struct Case {
    const char* label;
    int64_t level;
    std::string id;
    std::string title;
    int64_t owned;
    bool locked;
    std::string meta;
    std::string value;
    RowAction tap;
  };
  const Case cases[] = {
      {"first tier in reach",
       7,
       "weathercal",
       "Weather calendar",
       0,
       false,
       "unlock T1",
       "1370$",
       {.command = "tools upgrade weathercal"}},
      {"next tier in reach",
       16,
       "weathercal",
       "Weather calendar",
       1,
       false,
       "upgrade → T2",
       "2060$",
       {.command = "tools upgrade weathercal"}},
      {"next tier above the level",
       7,
       "weathercal",
       "Weather calendar",
       1,
       true,
       "🔒 lv16",
       "—",
       {.log = std::pair{std::string("📅 locked — reach farmer lv 16"), std::string("warning")}}},
      {"maxed calendar shows the forecast",
       35,
       "weathercal",
       "Weather calendar",
       3,
       false,
       "max T3",
       "almost always right",
       {.command = "forecast"}},
      {"maxed card stays on the tab",
       35,
       "loyalcard",
       "Regulars card",
       1,
       false,
       "max T1",
       "tools −10%",
       {.toolsMode = "upgrades"}},
      {"stored tier above the top counts as maxed",
       35,
       "loyalcard",
       "Regulars card",
       9,
       false,
       "max T1",
       "tools −10%",
       {.toolsMode = "upgrades"}},
  };
  for (const Case& c : cases) {
    GameState state = gameAt(c.level);
    if (c.owned > 0) state.upgrades[c.id] = c.owned;
    const std::vector<PanelEntry> entries = toolsUpgradeEntries(state);
    EXPECT_EQ(paneltest::outline(entries).front(), "~ permanent unlocks — buy once, upgrade later")
        << c.label;
    const PanelRowModel row = paneltest::rowTitled(entries, c.title);
    EXPECT_EQ(row.locked, c.locked) << c.label;
    EXPECT_EQ(row.meta, c.meta) << c.label;
    EXPECT_EQ(row.value, c.value) << c.label;
    // At the top tier a click no longer buys: the calendar runs the forecast, and the card just
    // selects the upgrades mode that is already open.
    EXPECT_EQ(row.tap, c.tap) << c.label;
  }
}

// The tip describes the tier about to be bought, T2, and gives the owned one in brackets.
TEST(ToolsUpgradeEntriesTest, BuyTipNamesTheNextTierAndTheOwnedOne) {
  GameState state = gameAt(16);
  state.upgrades["weathercal"] = 1;
  const PanelRowModel row = paneltest::rowTitled(toolsUpgradeEntries(state), "Weather calendar");
  EXPECT_EQ(row.tooltip, "Peek at the weather before it turns.\nnext T2 · can be wrong (now T1)");
}

TEST(ShopViewTest, SubtabsSwitchTheDeskAndClicksRunEchoedCommands) {
  GameState state = gameAt(1);
  addStock(state, "carrot", 3);
  ViewGame game(state);
  TabbedPanelView view(*game.controller, entriesTab("shop"));
  view.resize(480, 600);
  view.show();
  EXPECT_EQ(view.subtabs()->current(), "buy");
  paneltest::saveShot(view, "shop_buy");

  // A locked plant only warns.
  paneltest::clickWidget(paneltest::rowWidget(*view.list(), "Potato"));
  // The history holds commands while the warning goes to the log, so both are checked: nothing
  // ran, yet the player was told why.
  EXPECT_TRUE(game.history().empty());
  EXPECT_EQ(game.lastLog().kind, "warning");

  paneltest::clickWidget(paneltest::rowWidget(*view.list(), "Carrot"));
  // The game starts without money, so this shows that the click issued the command, not that the
  // purchase went through.
  EXPECT_EQ(game.history().back(), "shop buy carrot");

  // The click goes through the sub-tab bar itself, and both the controller's mode and the bar's
  // current entry have to follow it.
  QTest::mouseClick(view.subtabs(), Qt::LeftButton, {}, view.subtabs()->buttonRect(1).center());
  EXPECT_EQ(game.ctx().shopMode, "sell");
  EXPECT_EQ(view.subtabs()->current(), "sell");
  paneltest::saveShot(view, "shop_sell");
  PanelRow* carrot = paneltest::rowWidget(*view.list(), "Carrot");
  paneltest::clickWidget(carrot, true);
  EXPECT_EQ(game.history().back(), "sell carrot all");
  paneltest::clickWidget(carrot, false);
  EXPECT_EQ(game.history().back(), "sell carrot 1");
  // Clicks are echoed like typed commands.
  const auto& lines = game.ctx().log.lines();
  // Searches the whole log because the command's own output may come after the echoed line.
  EXPECT_NE(std::find(lines.begin(), lines.end(), LogLine{"$ sell carrot 1", "cmd", std::nullopt}),
            lines.end());
}

// Each sub-tab has a list of its own: scrolling the buy desk leaves the sell desk at its top (a
// click there sells the row the player sees), and coming back finds the buy desk where it was.
TEST(ShopViewTest, EachSubtabKeepsItsOwnScrollPosition) {
  // Twelve stocked plants in a view 160 px high make both desks longer than the view, so each has
  // something to scroll.
  GameState state = gameAt(35);
  for (const char* plant : {"grass", "clover", "carrot", "onion", "lettuce", "potato", "cucumber",
                            "tomato", "mushroom", "pepper", "corn", "eggplant"}) {
    addStock(state, plant, 2);
  }
  ViewGame game(state);
  TabbedPanelView view(*game.controller, entriesTab("shop"));
  view.resize(480, 160);
  view.show();
  // Lets the layout settle, since the scroll range is not reliable before that.
  QApplication::processEvents();
  QScrollBar* buyBar = view.list()->verticalScrollBar();
  // Without a range, top and bottom would be the same position and the checks below would prove
  // nothing.
  ASSERT_GT(buyBar->maximum(), 0);
  buyBar->setValue(buyBar->maximum());

  const auto select = [&](int index) {
    QTest::mouseClick(view.subtabs(), Qt::LeftButton, {},
                      view.subtabs()->buttonRect(index).center());
    QApplication::processEvents();
  };
  select(1);
  ASSERT_EQ(game.ctx().shopMode, "sell");
  EXPECT_GT(view.list()->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(view.list()->verticalScrollBar()->value(), 0);
  // A position that is neither the top nor copied from the buy desk, so the last check can tell a
  // remembered value from a reset or a shared one.
  view.list()->verticalScrollBar()->setValue(40);

  select(0);
  // Compares the scroll bar objects themselves: coming back must show the same list, not a new one
  // scrolled to a similar place.
  EXPECT_EQ(view.list()->verticalScrollBar(), buyBar);
  EXPECT_EQ(buyBar->value(), buyBar->maximum());
  select(1);
  EXPECT_EQ(view.list()->verticalScrollBar()->value(), 40);
}

TEST(ToolsViewTest, EachSubtabShowsItsListAndKeepsItsRowsAcrossTicks) {
  GameState state = gameAt(35);
  state.upgrades["weathercal"] = 3;
  addItem(state, "dynamite");
  ViewGame game(state);
  // Set before the view is built, so the view has to open on the mode the controller already
  // holds.
  game.controller->setToolsMode("upgrades");
  TabbedPanelView view(*game.controller, entriesTab("tools"));
  view.resize(480, 600);
  view.show();
  paneltest::saveShot(view, "tools_upgrades");

  const std::vector<QWidget*> before = view.list()->itemWidgets();
  game.controller->tickOnce();
  // Compares widget pointers, so a tick that rebuilt equal-looking rows would still fail.
  EXPECT_EQ(view.list()->itemWidgets(), before);

  paneltest::clickWidget(paneltest::rowWidget(*view.list(), "Weather calendar"));
  // Compares the full history, which shows that the tick and the mode change added no command of
  // their own.
  EXPECT_EQ(game.history(), (std::vector<std::string>{"forecast"}));

  // Goes through the first sub-tab to the second, so the view ends on the sell desk after two
  // switches.
  for (int i : {0, 1}) {
    QTest::mouseClick(view.subtabs(), Qt::LeftButton, {}, view.subtabs()->buttonRect(i).center());
  }
  EXPECT_EQ(game.ctx().toolsMode, "sell");
  paneltest::saveShot(view, "tools_sell");
  paneltest::clickWidget(paneltest::rowWidget(*view.list(), "Blast charge"), true);
  EXPECT_EQ(game.history().back(), "sell dynamite all");
}

}  // namespace
}  // namespace hedgeloom
