// SPDX-License-Identifier: GPL-3.0-or-later
// The kitchen tab: burner rows and when they can be claimed, recipe rows, customer cards and
// their borders, pantry chips, and the commands the clicks run.
#include "ui/views/kitchen_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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

// Builds a burner's job. Leaving out the last argument means the outcome has not been decided yet,
// which differs from false, a burned dish.
BurnerJob job(const std::string& recipeId, TimeMs startedAt, TimeMs readyAt,
              std::optional<bool> succeeded = std::nullopt) {
  return BurnerJob{recipeId, startedAt, readyAt, false, succeeded};
}

// The customer's id is derived from the name, so two guests in one test need different names to
// get different ids.
Customer guest(const std::string& name, const std::string& recipeId, int64_t qty, int64_t pay,
               TimeMs arrivedAt, TimeMs leavesAt) {
  return Customer{"c-" + name, "🧔", name, recipeId, qty, pay, arrivedAt, leavesAt};
}

TEST(BurnerRowsTest, OnlyFinishedBurnersCanBeClaimed) {
  GameState state = gameAt(13);  // three burners from this level
  // The four burners are idle, halfway (30 s of 60 s gone), finished exactly at kNow, and finished
  // 1 ms earlier. The third one fixes the boundary: a job whose ready time equals the current time
  // already counts as done.
  state.kitchen.burners = {std::nullopt, job("carrot_juice", kNow - 30000, kNow + 30000),
                           job("carrot_juice", kNow - 75000, kNow, true),
                           job("mystery_pie", kNow - 75000, kNow - 1, false)};
  const std::vector<BurnerRowModel> rows = burnerRows(state, kNow, english);
  // The loop below indexes the cases by row number, so a wrong count has to stop the test here.
  ASSERT_EQ(rows.size(), 4u);  // a busy burner above the level's count is kept
  struct Case {
    const char* label;
    bool idle;
    std::string dish;
    double progress;
    bool success;
    bool burned;
    std::string status;
    std::optional<std::string> command;
  };
  // A recipe missing from the table falls back to "?" and its raw id, and its burner can still be
  // cleared. Idle and cooking burners have no command, so a click on them has nothing to run.
  const Case cases[] = {
      {"idle", true, "", 0, false, false, "idle", std::nullopt},
      {"cooking", false, "🧃 Carrot juice", 0.5, false, false, "30s", std::nullopt},
      {"ready", false, "🧃 Carrot juice", 1, true, false, "READY · click claim", "claim 3"},
      {"burned, not in the recipe table", false, "? mystery_pie", 1, false, true,
       "BURNED · click to toss", "claim 4"},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const Case& c = cases[i];
    // Burner numbers start at 1 and the claim command uses the same number: index 2 gives number 3
    // and "claim 3".
    EXPECT_EQ(rows[i].number, static_cast<int64_t>(i + 1)) << c.label;
    EXPECT_EQ(rows[i].idle, c.idle) << c.label;
    EXPECT_EQ(rows[i].dish, c.dish) << c.label;
    EXPECT_DOUBLE_EQ(rows[i].progress, c.progress) << c.label;
    EXPECT_EQ(rows[i].success, c.success) << c.label;
    EXPECT_EQ(rows[i].burned, c.burned) << c.label;
    EXPECT_EQ(rows[i].status, c.status) << c.label;
    EXPECT_EQ(rows[i].command, c.command) << c.label;
  }
}

// The controller settles a finished dish before the views draw it, and keeps the outcome.
TEST(BurnerRowsTest, AFinishedDishIsSettledBeforeItIsDrawn) {
  GameState state = gameAt(1);
  // The job is due at kNow but carries no outcome, so the value checked below can only come from
  // the controller.
  state.kitchen.burners = {job("carrot_juice", kNow - 75000, kNow), std::nullopt};
  ViewGame game(std::move(state));
  game.controller->setView("kitchen");
  // The outcome is required before the row is built, since the row's success and burned flags are
  // compared next.
  ASSERT_TRUE(game.state().kitchen.burners[0]->succeeded.has_value());
  const BurnerRowModel row = burnerRows(game.state(), kNow, english).front();
  // Exactly one of the two must be set. Which one is left open, because the test does not fix the
  // result of the burn check.
  EXPECT_NE(row.success, row.burned);
  // Good or burned, a settled dish is taken off the burner by the same command.
  EXPECT_EQ(row.command, "claim 1");
}

TEST(BurnersHeadingTest, CountsBurnersAndCookSuccess) {
  GameState state = gameAt(1);
  // This is the rate at level 1 with no upgrades owned.
  EXPECT_EQ(burnersHeading(state, english), "burners · 2 · cook 50%");
}

TEST(RecipeEntriesTest, LockedShortAndReadyRecipes) {
  GameState state = gameAt(1);
  // One carrot of the three needed makes Carrot juice short, while three blades of grass are
  // exactly enough for Field fodder. Onion soup is held back by level, whatever is in stock.
  addStock(state, "carrot", 1);
  addStock(state, "grass", 3);
  const std::vector<PanelEntry> entries = recipeEntries(state, english);
  const std::vector<std::string> outline = paneltest::outline(entries);
  EXPECT_EQ(outline[0], "~ more burners unlock as you level · dishes can burn without cook skill");
  EXPECT_EQ(outline[1], "# recipes");
  EXPECT_EQ(outline[2], "Field fodder");

  struct Case {
    const char* label;
    std::string title;
    bool locked;
    bool faded;
    std::string meta;
    std::string value;
    // An action carries either a command to run or a line to log.
    RowAction tap;
  };
  // Faded and locked are separate states. A short recipe is faded and still sends its cook
  // command, while a locked one hides its price behind "—" and only logs the level it needs.
  const Case cases[] = {
      {"all there", "Field fodder", false, false, "🌱3/3", "+~10$", {.command = "cook fodder"}},
      {"short still cooks",
       "Carrot juice",
       false,
       true,
       "🥕1/3",
       "+~18$",
       {.command = "cook carrot_juice"}},
      {"locked only warns",
       "Onion soup",
       true,
       false,
       "🔒 lv2",
       "—",
       {.log = std::pair{std::string("🍜 locked — farmer lv 2"), std::string("warning")}}},
  };
  for (const Case& c : cases) {
    const PanelRowModel row = paneltest::rowTitled(entries, c.title);
    EXPECT_EQ(row.locked, c.locked) << c.label;
    EXPECT_EQ(row.faded, c.faded) << c.label;
    EXPECT_EQ(row.meta, c.meta) << c.label;
    EXPECT_EQ(row.value, c.value) << c.label;
    // The whole action is compared, so a locked row that also carried a cook command would fail.
    EXPECT_EQ(row.tap, c.tap) << c.label;
  }
  // An open recipe explains ingredients, pay and the burn check; a locked one gives only its name
  // and the level that opens it.
  EXPECT_EQ(paneltest::rowTitled(entries, "Carrot juice").tooltip,
            "Sweet juice straight from the garden.\n"
            "🥕3 → 🧃 · customers pay ~18$\n"
            "click to start cooking · burn check happens when the timer ends");
  EXPECT_EQ(paneltest::rowTitled(entries, "Onion soup").tooltip,
            "🍜 Onion soup · unlocks at farmer lv 2");
}

TEST(CustomerCardsTest, OrderPayStatusAndBorder) {
  GameState state = gameAt(21);
  // A single portion is in the pantry. Ada and Bo each want one and both cards read ready, so the
  // cards do not reserve portions for one another; Cy wants two and is one short.
  addPantry(state, "carrot_juice");
  const TimeMs hour = 3600000;
  // Patience is the time left divided by the whole stay. Bo arrived 60 minutes ago and leaves in
  // 6, so 6 / 66 remains; Ada has 30 of 60 minutes left, which is 0.5. Bo and Cy have the same
  // times, so the different borders come from the stock alone.
  state.kitchen.counter.customers = {
      guest("Ada", "carrot_juice", 1, 18, kNow - hour / 2, kNow + hour / 2),
      guest("Bo", "carrot_juice", 1, 18, kNow - hour, kNow + hour / 10),  // hurry, but ready
      guest("Cy", "carrot_juice", 2, 40, kNow - hour, kNow + hour / 10),  // hurry
      guest("Di", "mystery_pie", 3, 9, kNow - hour, kNow + hour),
  };
  const std::vector<CustomerCardModel> cards = customerCards(state, kNow, english);
  struct Case {
    const char* label;
    std::string dish;
    std::string status;
    double patience;
    CardBorder border;
  };
  // The quantity is added to the dish only above one portion, so Ada's card has no "×1".
  const Case cases[] = {
      {"ready", "🧃Carrot juice", "ready · tap · 30m", 0.5, CardBorder::ready},
      {"ready wins over hurry", "🧃Carrot juice", "ready · tap · 6m", 6.0 / 66,
       CardBorder::ready},
      {"two portions, short", "🧃Carrot juice ×2", "stock 1/2 · 6m", 6.0 / 66,
       CardBorder::hurry},
      {"unknown dish", "?mystery_pie ×3", "stock 0/3 · 1h0m", 0.5, CardBorder::plain},
  };
  ASSERT_EQ(cards.size(), 4u);
  for (size_t i = 0; i < cards.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(cards[i].dishEmoji + cards[i].dishText, c.dish) << c.label;
    EXPECT_EQ(cards[i].status, c.status) << c.label;
    // Patience is a quotient such as 6 / 66, so it is compared with a small tolerance.
    EXPECT_NEAR(cards[i].patience, c.patience, 1e-9) << c.label;
    EXPECT_EQ(cards[i].border, c.border) << c.label;
    // Cards keep the order of the customer list and the serve command counts from 1, so card and
    // customer must not be sorted apart.
    EXPECT_EQ(cards[i].command, "serve " + std::to_string(i + 1)) << c.label;
  }
  EXPECT_EQ(cards[2].pay, "+40$");
}

TEST(PantryChipsTest, WantedDishesStandOut) {
  GameState state = gameAt(5);
  // Onion soup goes in first but its chip is expected second, so the chips do not follow the order
  // of adding.
  addPantry(state, "onion_soup");
  addPantry(state, "carrot_juice");
  addPantry(state, "carrot_juice");
  // Four portions of a dish that is not in the recipe table must give no chip.
  state.inventory.pantry["mystery_pie"] = 4;
  state.kitchen.counter.customers = {guest("Ada", "onion_soup", 1, 20, kNow, kNow + 60000)};
  // The flag marks a dish some customer has ordered: Ada wants onion soup, so only the 🍜 chip has
  // it.
  EXPECT_EQ(pantryChips(state),
            (std::vector<PantryChipModel>{{"🧃 ×2", false}, {"🍜 ×1", true}}));
  // One customer is waiting and the counter has two places at this level, hence "1/2".
  EXPECT_EQ(counterStatus(state, english),
            "counter 1/2 · rep 0 · cook what they want · tips for fast service");
}

TEST(KitchenBarTest, FillsItsShareInTheOutcomeColour) {
  struct Case {
    const char* label;
    KitchenBar bar;
    QColor left;
  };
  // The bar's values are the share, then success, then burned. With both flags false the dish is
  // still cooking.
  const Case cases[] = {
      {"burned", {0.5, false, true}, palette::red},
      {"good", {0.5, true, false}, palette::green},
      {"cooking starts yellow", {0.5, false, false}, palette::yellow},
  };
  for (const Case& c : cases) {
    // At 100 pixels wide one pixel is one percent: a share of 0.5 fills up to about x = 50, so x =
    // 1 lies in the fill and x = 80 outside it.
    QImage image(100, 3, QImage::Format_ARGB32);
    // A black ground keeps the faint track dark, which is what the limit of 40 on the grey value
    // relies on.
    image.fill(Qt::black);
    QPainter painter(&image);
    c.bar.paint(painter, QRectF(0, 0, 100, 3));
    // Painting has to be finished before pixels are read from the image.
    painter.end();
    const QColor left(image.pixel(1, 1));
    // The tolerance lets the fill be slightly off the pure palette colour near its left edge.
    EXPECT_NEAR(left.red(), c.left.red(), 12) << c.label;
    EXPECT_NEAR(left.green(), c.left.green(), 12) << c.label;
    EXPECT_NEAR(left.blue(), c.left.blue(), 12) << c.label;
    // Past the share only the faint track shows.
    EXPECT_LT(qGray(image.pixel(80, 1)), 40) << c.label;
  }
}

// Shows the whole kitchen tab on a live controller, so that clicks pass through the real widgets
// and end as commands in the game's history.
class KitchenViewTest : public ::testing::Test {
 protected:
  KitchenViewTest() : game(midKitchen()), view(*game.controller, kitchenTab()) {
    view.resize(480, 500);
    view.show();
  }
  // Static because the constructor calls it while the game member is still being built.
  static GameState midKitchen() {
    GameState state = gameAt(1);
    addStock(state, "carrot", 4);
    // The outcome is fixed as good in advance, so the burner is sure to end up ready and not
    // burned. The second burner is left free for the cook click, and the four carrots cover the
    // three that Carrot juice takes.
    state.kitchen.burners = {job("carrot_juice", kNow - 30000, kNow + 30000, true), std::nullopt};
    return state;
  }
  // Finds a burner row by zero-based position. Other widgets in the list are skipped without being
  // counted, because the counter only advances once the cast has succeeded. Returns null when
  // there are fewer burner rows than asked for.
  BurnerRow* burner(int index) {
    int seen = 0;
    for (QWidget* widget : view.list()->itemWidgets()) {
      auto* row = dynamic_cast<BurnerRow*>(widget);
      if (row && seen++ == index) return row;
    }
    return nullptr;
  }
  // Returns null when the list holds no stage, so a test has to check it before use.
  CounterStage* stage() {
    for (QWidget* widget : view.list()->itemWidgets()) {
      if (auto* s = dynamic_cast<CounterStage*>(widget)) return s;
    }
    return nullptr;
  }

  // Declared before the view, which is built on this game's controller and must be destroyed
  // first.
  ViewGame game;
  TabbedPanelView view;
};

TEST_F(KitchenViewTest, CookClicksRunCookAndClaimOnlyOnceDone) {
  EXPECT_EQ(view.subtabs()->current(), "cook");
  paneltest::saveShot(view, "kitchen_cook");
  // The burner is at half time, so the click must not reach the command history.
  paneltest::clickWidget(burner(0));
  EXPECT_TRUE(game.history().empty());

  // The game is at level 1 and the recipe opens at 2: the click leaves a warning in the log but
  // runs nothing.
  paneltest::clickWidget(paneltest::rowWidget(*view.list(), "Onion soup"));
  EXPECT_TRUE(game.history().empty());
  EXPECT_EQ(game.lastLog().kind, "warning");

  paneltest::clickWidget(paneltest::rowWidget(*view.list(), "Carrot juice"));
  EXPECT_EQ(game.history().back(), "cook carrot_juice");

  // The timer ends: the same row turns ready and claims.
  BurnerRow* first = burner(0);
  // Moves the clock exactly to the job's ready time; the tick then lets the controller update the
  // view.
  game.now += 30000;
  game.controller->tickOnce();
  // The row must be updated in place and not replaced, otherwise the pointer used for the next
  // click would be stale.
  EXPECT_EQ(burner(0), first);
  EXPECT_EQ(first->model().status, "READY · click claim");
  paneltest::clickWidget(first);
  EXPECT_EQ(game.history().back(), "claim 1");
  paneltest::saveShot(view, "kitchen_cook_ready");
}

TEST_F(KitchenViewTest, CounterShowsTheStageAndServesTheClickedCard) {
  // Clicks the second tab through its drawn rectangle, so the tab layout and the mode change are
  // tested together.
  QTest::mouseClick(view.subtabs(), Qt::LeftButton, {}, view.subtabs()->buttonRect(1).center());
  EXPECT_EQ(game.ctx().kitchenMode, "counter");
  // The stage is dereferenced on the next lines, so a missing one has to end the test.
  ASSERT_NE(stage(), nullptr);
  EXPECT_EQ(stage()->height(), 56 + 4);  // empty: the short stage
  paneltest::saveShot(view, "kitchen_counter_empty");

  game.edit([](CommandContext& ctx) {
    addPantry(ctx.state, "carrot_juice");
    ctx.state.kitchen.counter.customers = {
        guest("Ada", "carrot_juice", 1, 18, kNow - 60000, kNow + 3600000),
        guest("Bo", "onion_soup", 2, 40, kNow - 3000000, kNow + 600000)};
  });
  // Lets the pending events run after the edit, so that the stage's height and card rectangles
  // belong to the new customers.
  QApplication::processEvents();
  ASSERT_EQ(stage()->model().size(), 2u);
  EXPECT_GE(stage()->height(), 72);
  paneltest::saveShot(view, "kitchen_counter");

  // Bo's card is clicked although the pantry holds no onion soup: the card still sends its
  // command, with the number of the clicked card and not of the first customer who can be served.
  paneltest::clickWidget(stage(), false, stage()->cardRect(1).center());
  EXPECT_EQ(game.history().back(), "serve 2");
  paneltest::clickWidget(stage(), false, stage()->cardRect(0).center());
  EXPECT_EQ(game.history().back(), "serve 1");
}

}  // namespace
}  // namespace hedgeloom

namespace hedgeloom {
namespace {

// What a finished burner and the customers' cards show, in both languages: the dish stays whole
// while the bar beside it keeps the larger share, and a card keeps the time left whatever else it
// gives up.
TEST(KitchenTextsTest, BurnerAndCardTextsFitInBothLanguages) {
  // The expected texts come in two sets: "waiting" for the order that is one portion short,
  // "ready" for the one the pantry covers.
  struct Case {
    const char* label;
    AppLang lang;
    int rowWidth;  // 486: the kitchen list at the window's own size
    const char* dish;
    const char* status;
    const char* waitingName;
    const char* waitingDish;
    const char* waitingStatus;
    const char* readyDish;
    const char* readyStatus;
  };
  const Case cases[] = {
      {"English", AppLang::en, 486, "🍜 Onion soup", "READY · click claim", "Bartholomew th…",
       "Garden stew ×2", "stock 1/2 · 4m12s", "Onion soup", "ready · tap · 4m12s"},
      {"Polish", AppLang::pl, 486, "🍜 Zupa cebulowa", "GOTOWE · kliknij, aby odebrać",
       "Bartholomew th…", "Gulasz war… ×2", "zapas 1/2 · 4m12s", "Zupa cebulowa", "gotowe · 4m12s"},
      {"English, narrow row", AppLang::en, 300, "🍜 Onion …", "READY · click claim",
       "Bartholomew th…", "Garden stew ×2", "stock 1/2 · 4m12s", "Onion soup",
       "ready · tap · 4m12s"},
  };
  for (const Case& c : cases) {
    const GameMessages& lang = GameMessages::forLang(c.lang);
    GameState state = gameAt(21);
    addPantry(state, "onion_soup");
    addPantry(state, "garden_stew");
    state.kitchen.burners = {job("onion_soup", kNow - 100000, kNow - 1000, true), std::nullopt};
    // Both leave in 252000 ms, which is 4 minutes 12 seconds, the time part of each expected
    // status. One garden stew against an order of two gives "1/2", while the single onion soup
    // makes Barbara's order ready.
    state.kitchen.counter.customers = {
        guest("Bartholomew the Third", "garden_stew", 2, 41, kNow - 60000, kNow + 252000),
        guest("Barbara", "onion_soup", 1, 23, kNow - 60000, kNow + 252000)};

    // The layout is a plain result computed from the row model and a width, so fitting can be
    // checked without showing a widget.
    const BurnerRowLayout burner = layoutBurnerRow(burnerRows(state, kNow, lang)[0], c.rowWidth);
    EXPECT_EQ(burner.dish.toStdString(), c.dish) << c.label;
    EXPECT_EQ(burner.status.toStdString(), c.status) << c.label;
    // A dish is cut only when the bar beside it has no more room than the dish.
    if (burner.dish.endsWith(QStringLiteral("…"))) {
      EXPECT_LE(burner.barBox.width(), burner.dishBox.width()) << c.label;
    }
    // From left to right the row holds dish, bar and status; together these two checks keep the
    // boxes from overlapping.
    EXPECT_LE(burner.dishBox.right(), burner.barBox.left()) << c.label;
    EXPECT_LE(burner.barBox.right(), burner.statusBox.left()) << c.label;

    const std::vector<CustomerCardModel> cards = customerCards(state, kNow, lang);
    ASSERT_EQ(cards.size(), 2u) << c.label;
    const CustomerCardTexts waiting = customerCardTexts(cards[0]);
    EXPECT_EQ(waiting.name.toStdString(), c.waitingName) << c.label;
    EXPECT_EQ(waiting.dish.toStdString(), c.waitingDish) << c.label;
    EXPECT_EQ(waiting.status.toStdString(), c.waitingStatus) << c.label;
    const CustomerCardTexts ready = customerCardTexts(cards[1]);
    // This name fits whole in both languages, so it needs no column in the cases, unlike the
    // longer one that is cut.
    EXPECT_EQ(ready.name.toStdString(), "Barbara") << c.label;
    EXPECT_EQ(ready.dish.toStdString(), c.readyDish) << c.label;
    EXPECT_EQ(ready.status.toStdString(), c.readyStatus) << c.label;
  }
}

// A card whose order does not fit cuts the dish's name, never its quantity.
TEST(KitchenTextsTest, TheOrdersQuantityStaysWhenTheDishGivesWay) {
  struct Case {
    const char* label;
    AppLang lang;
    const char* recipe;
    int64_t qty;
    const char* dish;
  };
  // The "×2" takes its room from the name: "Sałatka og… ×2" keeps 10 letters and spaces of the
  // dish. A single portion has no quantity to protect, so "Kompot brzoskw…" uses the full width
  // and keeps 14.
  const Case cases[] = {
      {"Polish salad for two", AppLang::pl, "green_salad", 2, "Sałatka og… ×2"},
      {"Polish stew for three", AppLang::pl, "garden_stew", 3, "Gulasz war… ×3"},
      {"English salad for two fits whole", AppLang::en, "green_salad", 2, "Garden salad ×2"},
      {"one portion is cut as before", AppLang::pl, "peach_compote", 1, "Kompot brzoskw…"},
  };
  for (const Case& c : cases) {
    const GameMessages& lang = GameMessages::forLang(c.lang);
    GameState state = gameAt(21);
    // The pantry is not stocked here, since only the dish line is checked and not the status.
    state.kitchen.counter.customers = {
        guest("Ada", c.recipe, c.qty, 41, kNow - 60000, kNow + 252000)};
    const std::vector<CustomerCardModel> cards = customerCards(state, kNow, lang);
    ASSERT_EQ(cards.size(), 1u) << c.label;
    EXPECT_EQ(customerCardTexts(cards[0]).dish.toStdString(), c.dish) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
