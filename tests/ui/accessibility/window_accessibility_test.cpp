// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the window, through the toolkit's accessibility API: names,
// roles and states of the painted controls in both languages, the field as a table whose cells
// act like clicks, the rows and burners and customer cards, and the log that announces its lines.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/controller/game_controller.h"
#include "core/garden/garden_fixture.h"
#include "core/garden/inventory.h"
#include "core/kitchen/cooking.h"
#include "core/l10n/l10n.h"
#include "ui/accessibility/accessibility.h"
#include "ui/accessibility/status_voice.h"
#include "ui/shell/game_canvas.h"
#include "ui/shell/game_window.h"
#include "ui/shell/title_bar.h"
#include "ui/terminal/terminal_pane.h"
#include "ui/views/kitchen_view.h"
#include "ui/views/panel_fixture.h"
#include "ui/views/plot_grid.h"

namespace hedgeloom {
namespace {

using paneltest::kNow;

// A level-13 game (three burners) on a crafted field of 24 plots: plot 5 grows a carrot planted
// 20 s ago, plot 12 is a stone, the rest is empty loam; 12 carrots in stock, carrot locked.
GameState craftedGame() {
  // Slots count from zero and plot numbers from one, so slots[4] is plot 5 and slots[11] is plot
  // 12. Many expected strings below follow from the values set here: the carrot planted 20 s ago
  // reads "1m20s left" because 20 s of its 100 s have passed, and the stock of 12 appears in the
  // names of the seed button and the shop row. Changing a value here means changing those strings.
  GameState state = paneltest::gameAt(13);
  state.slots = testing::emptyField(24, kNow).slots;
  state.weather = WeatherState{"clear", kNow, kNow + 300000, {}};
  state.slots[4] = testing::planted("carrot", kNow - 20'000);
  state.slots[11] = testing::obstacle("stone");
  state.credits = 500;
  addStock(state, "carrot", 12);
  state.inventory.items["watercan"] = 3;
  return state;
}

// `object` must not be null, because the failure message reads its name. A missing interface is
// recorded as a failure and null is still returned, since a function with a result cannot use
// ASSERT. Qt keeps the interface in its own cache, so callers do not delete it.
QAccessibleInterface* accessible(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(iface, nullptr) << object->objectName().toStdString();
  return iface;
}

// The first interface under `root` (depth first, through children as a screen reader walks
// them) with this role and name; null when there is none.
QAccessibleInterface* findByName(QAccessibleInterface* root, QAccessible::Role role,
                                 const QString& name) {
  // A null root counts as nothing found, so the result of a failed lookup can be passed straight
  // in, and the recursion may meet a null child.
  if (!root) return nullptr;
  // The node is tested before its children, so an ancestor wins over a descendant with the same
  // role and name. The name must match in full, including any stock count or selection mark in it.
  if (root->role() == role && root->text(QAccessible::Name) == name) return root;
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* found = findByName(root->child(i), role, name)) return found;
  }
  return nullptr;
}

// All names under `root` with this role, in tree order.
void namesWithRole(QAccessibleInterface* root, QAccessible::Role role, QStringList& names) {
  // Names are appended to what the list already holds; the caller passes an empty list to get only
  // this tree's names.
  if (!root) return;
  if (root->role() == role) names << root->text(QAccessible::Name);
  for (int i = 0; i < root->childCount(); ++i) namesWithRole(root->child(i), role, names);
}

// The ASSERTs leave only this helper, not the test that called it: after a failed press the test
// runs on, and its next checks fail as well.
void press(QAccessibleInterface* iface) {
  ASSERT_NE(iface, nullptr);
  ASSERT_NE(iface->actionInterface(), nullptr);
  // The whole list is compared, so a control that offers a second action beside the press fails
  // here too.
  ASSERT_EQ(iface->actionInterface()->actionNames(),
            QStringList{QAccessibleActionInterface::pressAction()});
  iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Holds a game and a bare canvas without the game window around it. Tests read the canvas through
// accessibility interfaces, act through those or through the controller, and then check the game's
// state, its history or the interfaces again.
class WindowAccessibilityTest : public ::testing::Test {
 protected:
  WindowAccessibilityTest() : game(craftedGame()) {
    // The language is shared by the whole process, so it is set before the canvas is built and the
    // first names are English.
    L10n::setInitial(AppLang::en);
    // The selected carrot decides several results: its seed button reads "selected", the tooltip
    // of an empty plot offers to plant it, and pressing an empty plot plants it.
    game.edit([](CommandContext& ctx) { ctx.selectedSeed = "carrot"; });
    canvas = std::make_unique<GameCanvas>(*game.controller);
    canvas->show();
  }
  ~WindowAccessibilityTest() override {
    // The canvas goes first, so none of its views is alive when the language is set back for the
    // next test.
    canvas.reset();
    L10n::setInitial(AppLang::en);
  }

  // As the player does: the "lang" command, after which every view reads the game again.
  void switchTo(AppLang lang) {
    game.controller->runCommand(lang == AppLang::en ? "lang en" : "lang pl");
  }
  QAccessibleInterface* root() { return accessible(canvas.get()); }
  QAccessibleInterface* field() { return accessible(canvas->findChild<PlotGrid*>()); }
  const std::vector<std::string>& history() const { return game.history(); }

  // Declared before the canvas, which is built on this game's controller, so the game is
  // constructed first and destroyed last.
  paneltest::ViewGame game;
  std::unique_ptr<GameCanvas> canvas;
};

TEST_F(WindowAccessibilityTest, EveryShellControlHasANameAndRoleInBothLanguages) {
  struct Case {
    const char* object;
    QAccessible::Role role;
    const char* english;
    const char* polish;
  };
  const Case cases[] = {
      {"traffic:red", QAccessible::Button, "close the game", "zamknij grę"},
      {"traffic:yellow", QAccessible::Button, "close the game (there is no minimise)",
       "zamknij grę (nie ma minimalizacji)"},
      // The green dot and the button at the far end do the same, under names of their own.
      {"traffic:green", QAccessible::Button, "green dot: collapse", "zielona kropka: zwiń"},
      {"chrome", QAccessible::Button, "collapse", "zwiń"},
      {"tabs", QAccessible::PageTabList, "tabs", "karty"},
      {"tab:garden", QAccessible::PageTab, "garden", "ogród"},
      {"tab:shop", QAccessible::PageTab, "shop", "sklep"},
      {"tab:tools", QAccessible::PageTab, "tools", "narzędzia"},
      {"tab:kitchen", QAccessible::PageTab, "kitchen", "kuchnia"},
      {"tab:inv", QAccessible::PageTab, "inv", "ekwipunek"},
      {"terminalPane", QAccessible::EditableText, "game log", "dziennik gry"},
  };
  for (const AppLang lang : {AppLang::en, AppLang::pl}) {
    switchTo(lang);
    for (const Case& c : cases) {
      auto* widget = canvas->findChild<QWidget*>(c.object);
      ASSERT_NE(widget, nullptr) << c.object;
      QAccessibleInterface* iface = accessible(widget);
      const char* expected = lang == AppLang::en ? c.english : c.polish;
      EXPECT_EQ(iface->role(), c.role) << c.object;
      EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), expected) << c.object;
      // A reader walking down from the window meets it.
      EXPECT_NE(findByName(root(), c.role, QString::fromUtf8(expected)), nullptr) << c.object;
    }
    QAccessibleInterface* input = accessible(canvas->findChild<QLineEdit*>());
    EXPECT_EQ(input->role(), QAccessible::EditableText);
    EXPECT_EQ(input->text(QAccessible::Name).toStdString(),
              lang == AppLang::en ? "command" : "polecenie");
    EXPECT_EQ(field()->text(QAccessible::Name).toStdString(),
              lang == AppLang::en ? "field" : "pole");
  }
}

TEST_F(WindowAccessibilityTest, TheSelectedTabFollowsTheViewAndATabPressShowsIt) {
  // Collects every selected tab instead of stopping at the first, so comparing with a list of one
  // name also catches two selected tabs or none. It reads the tab list anew on each call.
  const auto selectedTabs = [&] {
    QStringList selected;
    QAccessibleInterface* list = accessible(canvas->findChild<QWidget*>("tabs"));
    for (int i = 0; i < list->childCount(); ++i) {
      QAccessibleInterface* tab = list->child(i);
      // A tab has to be reported as something to select, not as a button that can be checked.
      EXPECT_TRUE(tab->state().selectable);
      EXPECT_FALSE(tab->state().checkable);
      if (tab->state().selected) selected << tab->text(QAccessible::Name);
    }
    return selected;
  };
  EXPECT_EQ(selectedTabs(), QStringList{"garden"});
  press(accessible(canvas->findChild<QWidget*>("tab:kitchen")));
  // The view's id stays "kitchen" in either language; only the name read out changes, to "kuchnia"
  // below.
  EXPECT_EQ(game.ctx().view, "kitchen");
  EXPECT_EQ(selectedTabs(), QStringList{"kitchen"});
  switchTo(AppLang::pl);
  EXPECT_EQ(selectedTabs(), QStringList{"kuchnia"});
}

TEST_F(WindowAccessibilityTest, SeedButtonsAreTogglesThatSayStockAndPressLikeAClick) {
  QAccessibleInterface* seed = findByName(root(), QAccessible::CheckBox, "Carrot, 12 in stock");
  ASSERT_NE(seed, nullptr);
  EXPECT_TRUE(seed->state().checkable);
  EXPECT_TRUE(seed->state().checked);
  switchTo(AppLang::pl);
  EXPECT_EQ(seed->text(QAccessible::Name).toStdString(), "Marchew, zapas 12");
  switchTo(AppLang::en);
  press(seed);
  EXPECT_EQ(game.ctx().selectedSeed, std::nullopt);
  EXPECT_EQ(seed->text(QAccessible::Name).toStdString(), "Carrot, 12 in stock");
  EXPECT_FALSE(seed->state().checked);
}

TEST_F(WindowAccessibilityTest, TheFieldIsATableOfPlotCells) {
  QAccessibleInterface* table = field();
  EXPECT_EQ(table->role(), QAccessible::Table);
  QAccessibleTableInterface* cells = table->tableInterface();
  ASSERT_NE(cells, nullptr);
  EXPECT_EQ(cells->rowCount(), 3);
  EXPECT_EQ(cells->columnCount(), 8);
  EXPECT_EQ(table->childCount(), 24);
  // Rows run from 0 to 2 and columns from 0 to 7. One step past either end gives null, not a cell
  // from the next row.
  EXPECT_EQ(cells->cellAt(3, 0), nullptr);
  EXPECT_EQ(cells->cellAt(0, 8), nullptr);

  struct Case {
    int row;
    int column;
    const char* english;
    const char* polish;
  };
  // The plot number is row × 8 + column + 1: row 1, column 3 gives 8 + 3 + 1 = 12, the stone. The
  // last case is the far corner, 2 × 8 + 7 + 1 = 24.
  const Case cases[] = {
      {0, 2, "plot 3: empty, Loam, Fresh", "poletko 3: puste, Ziemia ogrodowa, Świeża"},
      {0, 4, "plot 5: Carrot, 1m20s left, water 0/4, Loam, Fresh",
       "poletko 5: Marchew, zostało 1m20s, woda 0/4, Ziemia ogrodowa, Świeża"},
      {1, 3, "plot 12: Stone, dig 28$", "poletko 12: Kamień, kopanie 28$"},
      {2, 7, "plot 24: empty, Loam, Fresh", "poletko 24: puste, Ziemia ogrodowa, Świeża"},
  };
  for (const AppLang lang : {AppLang::en, AppLang::pl}) {
    switchTo(lang);
    for (const Case& c : cases) {
      QAccessibleInterface* cell = cells->cellAt(c.row, c.column);
      ASSERT_NE(cell, nullptr) << c.english;
      EXPECT_EQ(cell->role(), QAccessible::Cell);
      EXPECT_EQ(cell->text(QAccessible::Name).toStdString(),
                lang == AppLang::en ? c.english : c.polish);
      EXPECT_EQ(cell->parent(), table);
      // The place among the table's children is the plot's slot index, one less than its number:
      // 11 for plot 12. Parent, child index and row and column must agree, as a reader may move by
      // any of them.
      EXPECT_EQ(table->indexOfChild(cell), c.row * 8 + c.column);
      QAccessibleTableCellInterface* place = cell->tableCellInterface();
      ASSERT_NE(place, nullptr);
      EXPECT_EQ(place->rowIndex(), c.row);
      EXPECT_EQ(place->columnIndex(), c.column);
    }
  }
  // The loop ended in Polish, and the description below is compared in English.
  switchTo(AppLang::en);
  // The description is the tile's tooltip.
  EXPECT_EQ(cells->cellAt(0, 2)->text(QAccessible::Description).toStdString(),
            "slot 3\nempty plot\n🟫 Loam · 🟢 Fresh\nordinary, dependable soil\n"
            "mood: ready for a healthy crop\nplant: 🥕 Carrot (stock ×12)\n"
            "buy 8$ · sell 2$ · harvest returns several · keep some to replant\n"
            "click to plant (−1 stock · soil gets more tired)");
  // A cell sits where its tile is drawn.
  const QRect tile = cells->cellAt(1, 3)->rect();
  auto* grid = canvas->findChild<PlotGrid*>();
  // The cell's rectangle is in screen coordinates, hence mapToGlobal. The expected rectangle
  // borrows the cell's own size, so this line checks only the position; the next one checks the
  // size.
  EXPECT_EQ(tile, QRect(grid->mapToGlobal(PlotGrid::tileRect(11).topLeft()), tile.size()));
  EXPECT_EQ(tile.size(), QSize(PlotGrid::kTile, PlotGrid::kTile));
}

TEST_F(WindowAccessibilityTest, PressingACellRunsTheCommandOfAClick) {
  struct Case {
    // The slot index: 11 is turned into row 11 / 8 = 1 and column 11 % 8 = 3, while the command
    // names plot 12.
    int index;
    const char* command;  // as the history keeps it
    std::function<bool(const GameState&)> done;
  };
  // The cases run in order on one game, and the dig comes last because it leaves a question open
  // that the second press below answers. Its check expects the obstacle to be still there after
  // one press.
  const Case cases[] = {
      {2, "plant carrot 3",
       [](const GameState& s) {
         return s.slots[2].plantId == std::optional<std::string>("carrot");
       }},
      {4, "water 5", [](const GameState& s) { return s.slots[4].waters == 1; }},
      {11, "dig 12", [](const GameState& s) { return s.slots[11].type == SlotType::obstacle; }},
  };
  QAccessibleTableInterface* cells = field()->tableInterface();
  for (const Case& c : cases) {
    press(cells->cellAt(c.index / 8, c.index % 8));
    // Stops the test here if nothing was run, since back() on an empty history is undefined.
    ASSERT_FALSE(history().empty()) << c.command;
    EXPECT_EQ(history().back(), c.command);
    EXPECT_TRUE(c.done(game.state())) << c.command;
  }
  // The dig waits for its confirmation, as after one click; a second press confirms it.
  EXPECT_EQ(game.lastLog().text, "click obstacle again · or type confirm (y) · cancel to abort");
  // Read after the planting, the watering and the first dig press, so the difference below is the
  // cost of the confirmed dig alone: the 28$ that the stone's name announced.
  const int64_t credits = game.state().credits;
  press(cells->cellAt(1, 3));
  EXPECT_EQ(game.state().slots[11].type, SlotType::empty);
  EXPECT_EQ(game.state().credits, credits - 28);
  // rfind with position 0 tests only the start of the name; the soil and its state after the
  // digging are left open.
  EXPECT_EQ(cells->cellAt(1, 3)->text(QAccessible::Name).toStdString().rfind("plot 12: empty, ", 0),
            0u);
}

TEST_F(WindowAccessibilityTest, ShopRowsAndSubtabsReadAndAct) {
  game.controller->setView("shop");
  QStringList tabs;
  namesWithRole(root(), QAccessible::PageTab, tabs);
  // The order is that of the tree: the five tabs of the shell, then the shop's own two. Both kinds
  // have the PageTab role, so a new sub-tab changes this list.
  EXPECT_EQ(tabs, (QStringList{"garden", "shop", "tools", "kitchen", "inv", "buy", "sell"}));

  // The name holds the stock count, so after the purchase the row has to be looked up under a new
  // name, with ×13 in place of ×12.
  QAccessibleInterface* carrot = findByName(root(), QAccessible::Button, "Carrot, 8$, (×12)");
  ASSERT_NE(carrot, nullptr);
  EXPECT_EQ(carrot->text(QAccessible::Description).toStdString(),
            "buy 8$ · sell 2$ · harvest returns several · keep some to replant");
  press(carrot);
  EXPECT_EQ(history().back(), "shop buy carrot");
  EXPECT_EQ(stockCount(game.state(), "carrot"), 13);

  switchTo(AppLang::pl);
  EXPECT_NE(findByName(root(), QAccessible::Button, "Marchew, 8$, (×13)"), nullptr);
  QAccessibleInterface* sell = findByName(root(), QAccessible::PageTab, "sprzedaj");
  ASSERT_NE(sell, nullptr);
  EXPECT_FALSE(sell->state().selected);
  // The sub-tab is found by its Polish name but sets the mode "sell", which does not depend on the
  // language. The same interface is read again after the press, so it has to report the new
  // selection.
  press(sell);
  EXPECT_EQ(game.ctx().shopMode, "sell");
  EXPECT_TRUE(sell->state().selected);
}

TEST_F(WindowAccessibilityTest, BurnersAndCustomersReadAndAct) {
  game.edit([](CommandContext& ctx) {
    ctx.state.kitchen.burners = {std::nullopt,
                                 BurnerJob{"carrot_juice", kNow - 75000, kNow, false, true}};
    ctx.state.kitchen.counter.customers = {
        Customer{"c-Ada", "🧔", "Ada", "carrot_juice", 1, 20, kNow, kNow + 60000}};
  });
  game.controller->setKitchenMode("cook");
  game.controller->setView("kitchen");
  QStringList burners;
  namesWithRole(root(), QAccessible::Button, burners);
  EXPECT_TRUE(burners.contains("burner 1: idle")) << burners.join(" | ").toStdString();
  QAccessibleInterface* ready =
      findByName(root(), QAccessible::Button, "burner 2: Carrot juice, READY, click claim");
  ASSERT_NE(ready, nullptr) << burners.join(" | ").toStdString();
  press(ready);
  EXPECT_EQ(history().back(), "claim 2");

  game.controller->setKitchenMode("counter");
  QStringList counter;
  namesWithRole(root(), QAccessible::Button, counter);
  EXPECT_NE(findByName(root(), QAccessible::Grouping, "customers"), nullptr);
  QAccessibleInterface* card =
      findByName(root(), QAccessible::Button, "Ada: Carrot juice, +20$, ready, tap, 1m");
  ASSERT_NE(card, nullptr) << counter.join(" | ").toStdString();
  press(card);
  EXPECT_EQ(history().back(), "serve 1");
}

// Every control of every tab and sub-tab: what a reader can press or pick has a name, in both
// languages, and nothing is left as an unnamed check box or push button.
TEST_F(WindowAccessibilityTest, EveryControlOfEveryTabHasAName) {
  game.edit([](CommandContext& ctx) {
    ctx.state.kitchen.counter.customers = {
        Customer{"c-Ada", "🧔", "Ada", "carrot_juice", 1, 20, kNow, kNow + 60000}};
    ctx.state.kitchen.burners = {std::nullopt,
                                 BurnerJob{"carrot_juice", kNow - 1000, kNow + 60000, false, {}}};
    addPantry(ctx.state, "carrot_juice");
  });
  struct Place {
    const char* view;
    const char* mode;  // the sub-tab, where the tab has them
  };
  const Place places[] = {{"garden", ""},      {"shop", "buy"},        {"shop", "sell"},
                          {"tools", "buy"},    {"tools", "sell"},      {"tools", "upgrades"},
                          {"kitchen", "cook"}, {"kitchen", "counter"}, {"inv", ""}};
  for (const AppLang lang : {AppLang::en, AppLang::pl}) {
    switchTo(lang);
    for (const Place& place : places) {
      GameController& controller = *game.controller;
      const std::string view = place.view;
      if (view == "shop") controller.setShopMode(place.mode);
      if (view == "tools") controller.setToolsMode(place.mode);
      if (view == "kitchen") controller.setKitchenMode(place.mode);
      controller.setView(view);
      // The view shown before goes as the event loop would remove it.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      const std::string where = view + " " + place.mode;
      int pressable = 0;
      const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* iface) {
        const QAccessible::Role role = iface->role();
        const bool acts =
            iface->actionInterface() && iface->actionInterface()->actionNames().contains(
                                            QAccessibleActionInterface::pressAction());
        if (acts) ++pressable;
        if (acts || role == QAccessible::Button || role == QAccessible::CheckBox ||
            role == QAccessible::PageTab || role == QAccessible::Cell ||
            role == QAccessible::EditableText || role == QAccessible::Grouping ||
            role == QAccessible::StatusBar) {
          EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty())
              << where << ": role " << role << " of "
              << (iface->object() ? iface->object()->objectName().toStdString() : "an item");
        }
        for (int i = 0; i < iface->childCount(); ++i) visit(iface->child(i));
      };
      visit(root());
      // The dots, the expand button and the five tabs, at least, besides the tab's own.
      EXPECT_GT(pressable, 8) << where;
    }
  }
}

// What a screen reader is told about the log: removed and inserted text, with its place.
struct Heard {
  QAccessible::Event type;
  // Counted in characters from the start of the log's text, with line breaks included.
  int position;
  std::string text;
  // Lets EXPECT_EQ compare whole lists, so the number and the order of the events are checked
  // along with their content.
  bool operator==(const Heard&) const = default;
};
// Found by the test library through the argument's namespace, so it must stay in the same one as
// Heard. Whatever is not an insertion prints as "remove", which holds because the listener below
// records just these two types.
void PrintTo(const Heard& heard, std::ostream* out) {
  *out << (heard.type == QAccessible::TextInserted ? "insert" : "remove") << " @" << heard.position
       << " \"" << heard.text << "\"";
}

TEST_F(WindowAccessibilityTest, TheLogIsTextThatAnnouncesNewLines) {
  auto* pane = canvas->findChild<QWidget*>("terminalPane");
  // Starts from one known line, because the positions expected below are counted from its five
  // characters.
  game.edit([](CommandContext& ctx) {
    ctx.log.clear();
    ctx.log.log("first", "dim");
  });
  QAccessibleInterface* log = accessible(pane);
  QAccessibleTextInterface* text = log->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(log->state().readOnly);
  // The log is one text and has no child for each line; a reader moves through it by character
  // positions.
  EXPECT_EQ(log->childCount(), 0);
  EXPECT_EQ(text->text(0, -1).toStdString(), "first");

  std::vector<Heard> heard;
  // Takes the events directly from announceLogChange, so no screen reader has to be running. The
  // event type decides the cast, other types are passed over, and the texts are copied into
  // `heard` during the call.
  const AccessibleEventSink listen = [&](QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextInserted) {
      auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
      heard.push_back(
          {event->type(), insert->changePosition(), insert->textInserted().toStdString()});
    } else if (event->type() == QAccessible::TextRemoved) {
      auto* remove = static_cast<QAccessibleTextRemoveEvent*>(event);
      heard.push_back(
          {event->type(), remove->changePosition(), remove->textRemoved().toStdString()});
    }
  };
  // Makes one change to the log, announces it and returns only the events of that change.
  // Everything done inside one edit is announced together, however many lines it adds.
  const auto step = [&](const std::function<void(TerminalLog&)>& change) {
    heard.clear();
    game.edit([&](CommandContext& ctx) { change(ctx.log); });
    announceLogChange(pane, listen);
    return heard;
  };
  // The first call takes note of the log as it is.
  EXPECT_EQ(step([](TerminalLog&) {}), std::vector<Heard>{});
  // "first" is 5 characters long, so the new text goes in at 5. It begins with a line break
  // because the last line of the log does not end with one. Two lines logged in one edit give one
  // event.
  EXPECT_EQ(step([](TerminalLog& l) {
              l.log("second", "dim");
              l.log("third", "success");
            }),
            (std::vector<Heard>{{QAccessible::TextInserted, 5, "\nsecond\nthird"}}));
  EXPECT_EQ(text->text(0, -1).toStdString(), "first\nsecond\nthird");
  // 5 for "first", 7 for "\nsecond" and 6 for "\nthird" make 18.
  EXPECT_EQ(text->characterCount(), 18);
  // Nothing changed since the last announcement, so the lines already told are not told again.
  EXPECT_EQ(step([](TerminalLog&) {}), std::vector<Heard>{});
  // The removal comes first, and the insertion's position refers to the text left after it. That
  // text is empty, so "fresh" goes in at 0 without a line break before it.
  EXPECT_EQ(step([](TerminalLog& l) {
              l.clear();
              l.log("fresh", "dim");
            }),
            (std::vector<Heard>{{QAccessible::TextRemoved, 0, "first\nsecond\nthird"},
                                {QAccessible::TextInserted, 0, "fresh"}}));
  // A full log drops its oldest line for each new one.
  step([](TerminalLog& l) {
    // Starts at 1 because "fresh" already takes one place: the log ends up exactly full, with
    // nothing dropped yet.
    for (size_t i = 1; i < TerminalLog::maxLines; ++i) l.log("line " + std::to_string(i), "dim");
  });
  EXPECT_EQ(step([](TerminalLog& l) { l.log("newest", "dim"); }),
            (std::vector<Heard>{{QAccessible::TextRemoved, 0, "fresh\n"},
                                {QAccessible::TextInserted, 1682, "\nnewest"}}));
  EXPECT_TRUE(text->text(0, -1).startsWith("line 1\nline 2\n"));
  EXPECT_TRUE(text->text(0, -1).endsWith("line 199\nnewest"));
}

// The log's text says what its emoji stand for, and each name lies where its emoji is drawn.
TEST_F(WindowAccessibilityTest, TheLogSaysTheNamesBehindTheEmoji) {
  auto* pane = canvas->findChild<TerminalPane*>("terminalPane");
  game.edit([](CommandContext& ctx) {
    ctx.log.clear();
    ctx.log.log("harvest 🌱 ×2 → stock", "success");
    ctx.log.log("  [2] 🌱 Grass · READY 🐛🟫🟢", "success");
  });
  QAccessibleTextInterface* text = accessible(pane)->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, -1).toStdString(),
            "harvest Grass ×2 → stock\n  [2] Grass · READY pests Loam Fresh");
  // "Grass" is drawn where the seedling is, and the text after it where it is drawn.
  EXPECT_EQ(text->characterRect(8), text->characterRect(10));
  EXPECT_LT(text->characterRect(10).x(), text->characterRect(14).x());
}

// F7 takes the keyboard into the shown tab: Up and Down walk its controls, each focused as a
// reader follows it and named as it is said; Enter does what a click does; Left and Right choose
// the sub-tab, Page Down the next tab; Esc gives the keys back to the command field.
TEST_F(WindowAccessibilityTest, TheKeyboardWalksTheShownTab) {
  canvas->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(canvas.get()));
  auto* input = canvas->findChild<QLineEdit*>("prompt");
  ASSERT_NE(input, nullptr);
  game.controller->setView("shop");
  input->setFocus();
  const auto focusedName = [] {
    QWidget* focused = QApplication::focusWidget();
    QAccessibleInterface* described =
        focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
    return described ? described->text(QAccessible::Name).toStdString() : std::string();
  };
  const auto key = [](int code) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(code));
    QCoreApplication::processEvents();
  };
  key(Qt::Key_F7);
  EXPECT_EQ(focusedName(), "sub-tabs");
  key(Qt::Key_Down);
  EXPECT_EQ(focusedName(), "Grass, 3$, (×0)");
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  EXPECT_EQ(focusedName(), "Carrot, 8$, (×12)");
  key(Qt::Key_Return);
  EXPECT_EQ(history().back(), "shop buy carrot");
  EXPECT_EQ(focusedName(), "Carrot, 8$, (×13)");
  // Past the last row the focus stays on it; the rows below the fold are scrolled to.
  for (int i = 0; i < 40; ++i) key(Qt::Key_Down);
  EXPECT_EQ(focusedName(), "Coconut, —, locked lv35") << focusedName();
  key(Qt::Key_Home);
  key(Qt::Key_Right);
  EXPECT_EQ(game.ctx().shopMode, "sell");
  key(Qt::Key_PageDown);
  EXPECT_EQ(game.ctx().view, "tools");
  key(Qt::Key_Escape);
  EXPECT_TRUE(input->hasFocus());
  // The rows take no focus from a click while the keyboard is in the command field.
  for (QWidget* widget : canvas->findChildren<QWidget*>()) {
    if (dynamic_cast<PanelRow*>(widget)) {
      EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
    }
  }
}

// F6 hands the keys to the log; the arrows move a caret line by line through the text a reader
// gets (the lines without their emoji), whose characters are where they are drawn; Esc gives the
// keys back to the command field with what was typed there.
TEST_F(WindowAccessibilityTest, TheLogIsReadLineByLineWithTheReviewKey) {
  canvas->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(canvas.get()));
  auto* pane = canvas->findChild<TerminalPane*>("terminalPane");
  auto* input = canvas->findChild<QLineEdit*>("prompt");
  ASSERT_NE(pane, nullptr);
  ASSERT_NE(input, nullptr);
  game.edit([](CommandContext& ctx) {
    ctx.log.clear();
    ctx.log.log("🧑 Wren wants 🥣 Field fodder · pays 10$", "system");
    ctx.log.log("second", "dim");
    ctx.log.log("third", "dim");
  });
  input->setFocus();
  QTest::keyClicks(input, "plan");

  QTest::keyClick(input, Qt::Key_F6);
  ASSERT_TRUE(pane->hasFocus());
  QAccessibleInterface* log = accessible(pane);
  QAccessibleTextInterface* text = log->textInterface();
  EXPECT_TRUE(log->state().focusable);
  EXPECT_TRUE(log->state().focused);
  EXPECT_EQ(text->text(0, -1).toStdString(), "Wren wants Field fodder · pays 10$\nsecond\nthird");
  // The caret starts on the newest line.
  EXPECT_EQ(text->cursorPosition(), 42);
  struct Move {
    Qt::Key key;
    int caret;
    const char* line;
  };
  const Move moves[] = {
      {Qt::Key_Up, 35, "second"},
      {Qt::Key_Up, 0, "Wren wants Field fodder · pays 10$"},
      {Qt::Key_Up, 0, "Wren wants Field fodder · pays 10$"},
      {Qt::Key_End, 34, "Wren wants Field fodder · pays 10$"},
      {Qt::Key_Right, 35, "second"},
      {Qt::Key_Down, 42, "third"},
  };
  for (const Move& move : moves) {
    QTest::keyClick(pane, move.key);
    EXPECT_EQ(text->cursorPosition(), move.caret) << move.line;
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end)
                  .trimmed()
                  .toStdString(),
              move.line);
  }
  // Flat review finds each character where it is drawn, and the character at a point.
  for (const int offset : {0, 5, 35, 44}) {
    const QRect box = text->characterRect(offset);
    ASSERT_FALSE(box.isEmpty()) << offset;
    EXPECT_EQ(text->offsetAtPoint(box.center()), offset) << offset;
  }
  EXPECT_LT(text->characterRect(0).x(), text->characterRect(5).x());
  EXPECT_LT(text->characterRect(0).y(), text->characterRect(35).y());

  QTest::keyClick(pane, Qt::Key_Escape);
  EXPECT_TRUE(input->hasFocus());
  EXPECT_EQ(input->text().toStdString(), "plan");
  EXPECT_EQ(text->cursorPosition(), text->characterCount());
}

// The title bar's summary is a status bar in words, and each change of the game gives one
// utterance of what it brought.
TEST_F(WindowAccessibilityTest, TheStatusBarSaysTheSummaryAndTheNews) {
  StatusVoice* voice = canvas->titleBar()->statusVoice();
  QAccessibleInterface* bar = accessible(voice);
  EXPECT_EQ(bar->role(), QAccessible::StatusBar);
  EXPECT_TRUE(bar->text(QAccessible::Name).startsWith("Clear, 500$, level 13, 0 ready, 0 waiting"))
      << bar->text(QAccessible::Name).toStdString();
  // Nothing is said before the window has the keyboard; then first the greeting and the hint.
  game.controller->runCommand("stats");
  EXPECT_EQ(voice->lastSaid().toStdString(), "");
  canvas->activateWindow();
  QApplication::setActiveWindow(canvas.get());
  ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->isActiveWindow(); }));
  game.controller->runCommand("help");
  // The lines so far (here those of "stats", with the markers of its plots) and the hint.
  EXPECT_TRUE(voice->lastSaid().contains("bal 500$")) << voice->lastSaid().toStdString();
  EXPECT_TRUE(voice->lastSaid().contains("[5] Carrot, 1m20s, Loam, Fresh."))
      << voice->lastSaid().toStdString();
  EXPECT_TRUE(voice->lastSaid().endsWith("type help and press Enter for the quick loop"))
      << voice->lastSaid().toStdString();
  game.controller->runCommand("plant carrot 1");
  EXPECT_EQ(voice->lastSaid().toStdString(), "planted Carrot @1 (stock ×11), Loam (Tired)");
  // A tab asked for is said with its rows as the terminal prints them, also when it is shown
  // already; a tab switched to by a click too.
  for (int twice = 0; twice < 2; ++twice) {
    game.controller->runCommand("shop");
    EXPECT_TRUE(voice->lastSaid().startsWith("── plant shop ──"))
        << voice->lastSaid().toStdString();
    EXPECT_TRUE(voice->lastSaid().contains("── shop ── [buy], sell. Grass (×"))
        << voice->lastSaid().toStdString();
    EXPECT_TRUE(voice->lastSaid().contains("Blueberry locked lv14"))
        << voice->lastSaid().toStdString();
  }
  game.controller->setView("tools");
  EXPECT_TRUE(voice->lastSaid().startsWith("── tools ── [buy], sell, upgrades. Water charge (×"))
      << voice->lastSaid().toStdString();
  switchTo(AppLang::pl);
  EXPECT_EQ(voice->lastSaid().toStdString(), "język → polski (pl)");
  EXPECT_TRUE(bar->text(QAccessible::Name).startsWith("Pogodnie, 500$, poziom 13"))
      << bar->text(QAccessible::Name).toStdString();
}

// At every size the window holds the canvas, whether shown directly or through the stretch: one
// window for readers, the canvas inside it, and the command field focused.
TEST(WindowTreeTest, TheCanvasStaysInsideTheWindowAtEveryZoom) {
  L10n::setInitial(AppLang::en);
  paneltest::ViewGame game(craftedGame());
  GameWindow window(*game.controller);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const double zoom : {1.0, 1.25, 1.5, 1.75, 1.0}) {
    SCOPED_TRACE(zoom);
    window.setSize(static_cast<int>(GameCanvas::kWidth * zoom),
                   static_cast<int>(GameCanvas::kExpandedHeight * zoom));
    QTest::qWait(20);
    EXPECT_EQ(window.stretched(), zoom != 1.0);
    QAccessibleInterface* app = accessible(qApp);
    int windows = 0;
    for (int i = 0; i < app->childCount(); ++i) {
      QAccessibleInterface* child = app->child(i);
      EXPECT_NE(child->object(), window.canvas());
      if (child->object() == &window) ++windows;
    }
    EXPECT_EQ(windows, 1);
    QAccessibleInterface* shown = accessible(&window);
    ASSERT_EQ(shown->childCount(), 1);
    EXPECT_EQ(shown->child(0)->object(), window.canvas());
    EXPECT_EQ(accessible(window.canvas())->parent(), shown);
    QAccessibleInterface* input = accessible(window.canvas()->findChild<QLineEdit*>("prompt"));
    EXPECT_EQ(input->text(QAccessible::Name).toStdString(), "command");
    EXPECT_TRUE(input->state().focused);
  }
}

}  // namespace
}  // namespace hedgeloom
