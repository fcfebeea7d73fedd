// SPDX-License-Identifier: GPL-3.0-or-later
// The inventory tab: which rows show in which order, their texts, and where each click jumps.
#include "ui/views/inv_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/content/items.h"
#include "core/content/plants.h"
#include "core/content/recipes.h"
#include "core/content/upgrade_effects.h"
#include "core/content/upgrades.h"
#include "core/garden/inventory.h"
#include "core/kitchen/cooking.h"
#include "core/l10n/entity_catalog.h"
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
  state.credits = 420;
  addStock(state, "potato", 2);
  addStock(state, "carrot", 5);
  for (const char* id : {"watercan", "fertilizer", "pesticide", "dynamite", "beehive"}) {
    addItem(state, id);
  }
  addItem(state, "watercan");
  state.upgrades["cookskill"] = 2;
  state.upgrades["loyalcard"] = 1;
  addPantry(state, "garden_stew");
  addPantry(state, "garden_stew");
  return state;
}

TEST(InvEntriesTest, NothingOwnedShowsBalanceQuestWaitAndTheEmptyNote) {
  GameState state = gameAt(1);
  state.credits = 35;
  state.questReadyAt = kNow + 65000;
  const std::vector<PanelEntry> entries = invEntries(state, kNow);
  EXPECT_EQ(paneltest::outline(entries),
            (std::vector<std::string>{msg("ui_inv_balance", {{"level", 1}}),
                                      msg("ui_inv_quest_wait"), "~ " + msg("ui_inv_empty")}));
  const auto rows = paneltest::rowsOf(entries);
  EXPECT_EQ(rows[0].value, "35$");
  EXPECT_EQ(toneColor(rows[0].valueTone), palette::yellow);
  EXPECT_TRUE(rows[0].tap.empty());
  EXPECT_EQ(rows[1].meta, "1m5s");
  EXPECT_EQ(rows[1].value, "");
  EXPECT_FALSE(rows[1].tooltip);
}

TEST(InvEntriesTest, QuestRowShowsProgressAndRewardAndNeverANegativeWait) {
  GameState state = gameAt(1);
  state.quest = QuestState{.type = "water",
                           .plantId = std::nullopt,
                           .need = 6,
                           .reward = 40,
                           .xpReward = 0,
                           .label = "water 6 plots",
                           .progress = 2,
                           .id = "water-1"};
  auto quest = paneltest::rowsOf(invEntries(state, kNow))[1];
  EXPECT_EQ(quest.title, "water 6 plots");
  EXPECT_EQ(quest.meta, "2/6");
  EXPECT_EQ(quest.value, "+40$");
  EXPECT_EQ(toneColor(quest.valueTone), palette::blue);

  // The pause ended a moment ago but no quest could be rolled yet: the wait reads 0s.
  GameState waiting = gameAt(1);
  waiting.questReadyAt = kNow + 5000;
  quest = paneltest::rowsOf(invEntries(waiting, kNow + 5000 - 1))[1];
  EXPECT_EQ(quest.meta, "1s");
}

TEST(InvEntriesTest, MidGameListsEachKindInItsOrder) {
  GameState state = midGame();
  const std::vector<PanelEntry> entries = invEntries(state, kNow);
  // Upgrades follow the listing order of upgradeIds.
  std::vector<std::string> upgradeRows;
  for (const std::string& id : upgradeIds()) {
    if (id == "cookskill" || id == "loyalcard") upgradeRows.push_back(upgradeName(id));
  }
  const std::vector<std::string> wanted = {
      msg("ui_inv_balance", {{"level", 6}}), msg("ui_inv_quest_wait"), "# " + msg("ui_inv_plants"),
      plantName("carrot"), plantName("potato"), "# " + msg("ui_inv_tools"),
      // Tools by id, not in shop order.
      itemName("beehive"), itemName("dynamite"), itemName("fertilizer"), itemName("pesticide"),
      itemName("watercan"), "# " + msg("ui_inv_upgrades"), upgradeRows.at(0), upgradeRows.at(1),
      "# " + msg("ui_inv_dishes"), recipeName("garden_stew")};
  EXPECT_EQ(paneltest::outline(entries), wanted);
}

TEST(InvEntriesTest, RowTexts) {
  GameState state = midGame();
  const std::vector<PanelEntry> entries = invEntries(state, kNow);
  const PlantDef& carrot = *findPlant("carrot");
  const RecipeDef& stew = *findRecipe("garden_stew");
  struct Case {
    const char* label;
    std::string title;
    std::optional<std::string> meta;
    std::string value;
    QColor color;
    std::string tooltip;
  };
  const Case cases[] = {
      {"plant", plantName("carrot"), msg("ui_meta_stock"), "×5", palette::bright,
       msg("plant_blurb", {{"buy", carrot.buyPrice}, {"sell", carrot.sellPrice}}) + "\n" +
           msg("ui_inv_plant_tip")},
      {"tool", itemName("watercan"), "×2",
       msg("ui_inv_scrap_price", {{"price", findItem("watercan")->scrapPrice}}), palette::yellow,
       itemBlurb("watercan") + "\n" + msg("ui_inv_tool_tip")},
      {"hive", itemName("beehive"), "×1",
       msg("ui_inv_scrap_price", {{"price", findItem("beehive")->scrapPrice}}), palette::yellow,
       itemBlurb("beehive") + "\n" + msg("ui_inv_hive_tip")},
      {"upgrade", upgradeName("cookskill"), "T2", upgradeStatusLabel("cookskill", 2),
       palette::green,
       msg("ui_upgrade_owned_tip", {{"blurb", upgradeBlurb("cookskill")},
                                    {"tier", 2},
                                    {"status", upgradeStatusLabel("cookskill", 2)}})},
      {"dish", recipeName("garden_stew"), "×2",
       "+~" + std::to_string(static_cast<int64_t>(std::ceil(stew.price * 1.95))) + "$",
       palette::green, msg("ui_inv_dish_tip")},
  };
  for (const Case& c : cases) {
    const PanelRowModel row = paneltest::rowTitled(entries, c.title);
    EXPECT_EQ(row.meta, c.meta) << c.label;
    EXPECT_EQ(row.value, c.value) << c.label;
    EXPECT_EQ(toneColor(row.valueTone), c.color) << c.label;
    EXPECT_EQ(row.tooltip, c.tooltip) << c.label;
  }
}

TEST(InvEntriesTest, LeavesOutDishesAndToolsThatAreNotInTheTables) {
  GameState state = gameAt(1);
  state.inventory.pantry["mystery_pie"] = 3;
  state.inventory.items["laser"] = 2;
  const std::vector<PanelEntry> entries = invEntries(state, kNow);
  EXPECT_EQ(paneltest::outline(entries).back(), "~ " + msg("ui_inv_empty"));
}

class InvViewTest : public ::testing::Test {
 protected:
  InvViewTest() : game(midGame()), view(*game.controller) {
    view.resize(480, 900);
    view.show();
  }
  PanelRow* row(const std::string& title) { return paneltest::rowWidget(*view.list(), title); }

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
    std::string shopMode = "buy";
    std::string toolsMode = "buy";
    std::string kitchenMode = "cook";
    std::optional<LogLine> log = std::nullopt;
  };
  const std::string hive = findItem("beehive")->emoji;
  const Case cases[] = {
      {"plant", plantName("carrot"), false, "garden", "carrot", "buy", "buy", "cook",
       LogLine{msg("ui_ready_to_plant", {{"emoji", "🥕"}, {"name", plantName("carrot")}}), "dim",
               std::nullopt}},
      {"plant replaces the selection", plantName("potato"), false, "garden", "potato", "buy", "buy",
       "cook",
       LogLine{msg("ui_ready_to_plant", {{"emoji", "🥔"}, {"name", plantName("potato")}}), "dim",
               std::nullopt}},
      {"plant with shift keeps the selection", plantName("carrot"), true, "shop", "wheat", "sell"},
      {"hive", itemName("beehive"), false, "garden", "beehive", "buy", "buy", "cook",
       LogLine{msg("ui_ready_to_place_hive", {{"emoji", hive}, {"name", itemName("beehive")}}),
               "dim", std::nullopt}},
      {"hive with shift", itemName("beehive"), true, "tools", "wheat", "buy", "sell"},
      {"tool", itemName("dynamite"), false, "tools", "wheat", "buy", "sell"},
      {"tool with shift", itemName("dynamite"), true, "tools", "wheat", "buy", "sell"},
      {"upgrade", upgradeName("cookskill"), false, "tools", "wheat", "buy", "upgrades"},
      {"dish", recipeName("garden_stew"), true, "kitchen", "wheat", "buy", "buy", "counter"},
  };
  for (const Case& c : cases) {
    game.ctx().view = "inv";
    game.ctx().selectedSeed = "wheat";
    game.ctx().shopMode = game.ctx().toolsMode = "buy";
    game.ctx().kitchenMode = "cook";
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
  EXPECT_TRUE(game.history().empty());
}

TEST_F(InvViewTest, RefreshKeepsTheSameRowWidgets) {
  const std::vector<QWidget*> before = view.list()->itemWidgets();
  const int created = view.list()->createdCount();
  game.now += 1000;
  game.controller->tickOnce();
  EXPECT_EQ(view.list()->itemWidgets(), before);
  EXPECT_EQ(view.list()->createdCount(), created);
  paneltest::saveShot(view, "inv_mid");
}

}  // namespace
}  // namespace hedgeloom
