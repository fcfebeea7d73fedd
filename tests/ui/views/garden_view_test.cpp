// SPDX-License-Identifier: GPL-3.0-or-later
// The garden tab as a widget: real clicks on tiles and seed buttons, the grid's geometry, and a
// look at what it paints.
#include "ui/views/garden_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/content/plants.h"
#include "core/garden/field.h"
#include "ui/views/plot_grid.h"
#include "ui/views/stock_rail.h"
#include "ui/views/view_fixture.h"

namespace hedgeloom {
namespace {

using testing::ControllerHarness;
using testing::emptyField;
using testing::kNow;
using testing::logTexts;
using testing::obstacle;
using testing::planted;

// Slot 1 a stone, slot 2 a young carrot, slot 3 an empty plot, slot 4 a placed hive.
GameState smallFarm() {
  // 24 slots make three rows of eight. Slots are indexed from 0 here, while commands and the
  // tests' expected texts count plots from 1.
  GameState state = emptyField(24, kNow);
  state.slots[0] = obstacle("stone");
  state.slots[1] = planted("carrot", kNow - 10'000);
  state.slots[3] = obstacle("beehive");
  // The only thing in stock, so the rail starts with exactly one seed button.
  state.inventory.stock["carrot"] = 2;
  return state;
}

// A shown garden view on the small farm. The tests act through real clicks or through the
// controller, then read the command history, the log and the widgets.
class GardenViewTest : public ::testing::Test {
 protected:
  GardenViewTest() : game(smallFarm()), view(*game) {
    view.resize(490, 200);
    view.show();
  }

  // Takes the slot index from 0. tileRect is in the grid's coordinates, so the click goes to the
  // grid and not to the view around it.
  void clickTile(int64_t index) {
    QTest::mouseClick(&view.grid(), Qt::LeftButton, {}, PlotGrid::tileRect(index).center());
  }

  // Matches a whole log entry, not a part of one.
  bool logged(const std::string& text) {
    const auto texts = logTexts(*game);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  // Declared before the view, which is built on its controller: members are built in this order
  // and destroyed in reverse, so the controller outlives the view.
  ControllerHarness game;
  GardenView view;
};

TEST_F(GardenViewTest, ClicksRunTheTilesCommandThroughTheHistory) {
  // Index 1 is the young carrot, plot 2 in the command. Clicking a growing plant waters it.
  clickTile(1);
  EXPECT_EQ(game->history().entries(), std::vector<std::string>{"water 2"});
  EXPECT_FALSE(logged("$ water 2")) << "only digs are echoed";

  clickTile(0);
  EXPECT_EQ(game->history().entries().back(), "dig 1");
  EXPECT_TRUE(logged("$ dig 1"));

  // A placed hive is dug up like the stone, but its command carries the extra word "blast".
  clickTile(3);
  EXPECT_EQ(game->history().entries().back(), "dig 4 blast");
  EXPECT_TRUE(logged("$ dig 4 blast"));
}

TEST_F(GardenViewTest, SecondClickOnAnObstacleSendsTheDigAgain) {
  clickTile(0);
  clickTile(0);
  // Counts the echoes, because logged() only tells whether there is at least one. Each matching
  // entry adds 1.
  int echoes = 0;
  for (const std::string& text : logTexts(*game)) echoes += text == "$ dig 1";
  EXPECT_EQ(echoes, 2);
}

TEST_F(GardenViewTest, EmptyPlotPlantsTheSelectedSeedOnly) {
  // With no seed selected, a click on an empty plot must not run any command at all.
  clickTile(2);
  EXPECT_TRUE(game->history().entries().empty());
  game->toggleSeed("carrot");
  clickTile(2);
  EXPECT_EQ(game->history().entries(), std::vector<std::string>{"plant carrot 3"});
}

TEST_F(GardenViewTest, ClicksInTheGapsDoNothing) {
  const QRect first = PlotGrid::tileRect(0);
  // right() is the last pixel inside the tile, 33, so two more is 35, in the middle of the gap
  // from 34 to 36. The next tile starts at 37.
  QTest::mouseClick(&view.grid(), Qt::LeftButton, {},
                    QPoint(first.right() + 2, first.center().y()));
  QTest::mouseClick(&view.grid(), Qt::LeftButton, {},
                    QPoint(first.center().x(), first.bottom() + 2));
  EXPECT_TRUE(game->history().entries().empty());
}

TEST_F(GardenViewTest, SeedButtonsToggleTheSelection) {
  auto& rail = view.rail();
  ASSERT_EQ(rail.buttons().size(), 1u);
  SeedButton* carrot = rail.buttons()[0];
  EXPECT_EQ(carrot->toolTip().split('\n').size(), 3);
  QTest::mouseClick(carrot, Qt::LeftButton);
  EXPECT_EQ(game->ctx().selectedSeed, "carrot");
  EXPECT_TRUE(logged("ready to plant: 🥕 Carrot"));
  // A second click on the same button clears the choice instead of selecting the seed again.
  QTest::mouseClick(carrot, Qt::LeftButton);
  EXPECT_EQ(game->ctx().selectedSeed, std::nullopt);
  EXPECT_TRUE(logged("no seed selected — tap garden to harvest / water"));
}

TEST_F(GardenViewTest, RailFollowsTheStock) {
  // No refresh is called here: the edit itself has to bring the rail up to date. Items are listed
  // after seeds, so the hive becomes the second button.
  game->edit([](CommandContext& ctx) { ctx.state.inventory.items["beehive"] = 1; });
  ASSERT_EQ(view.rail().buttons().size(), 2u);
  EXPECT_EQ(view.rail().buttons()[1]->id(), "beehive");

  // Both stores have to be empty before the note takes the place of the buttons.
  game->edit([](CommandContext& ctx) {
    ctx.state.inventory.stock.clear();
    ctx.state.inventory.items.clear();
  });
  EXPECT_TRUE(view.rail().buttons().empty());
  ASSERT_NE(view.rail().emptyNote(), nullptr);
  EXPECT_EQ(view.rail().emptyNote()->text(), QStringLiteral("buy plants in shop"));
}

// What a rail shows: each button's id, face, selection and tip, and the header.
std::vector<std::string> railShown(const StockRail& rail) {
  // Takes the first label found in the rail as the header. The buttons follow in their order on
  // the rail, so a changed order counts as a difference too.
  std::vector<std::string> shown{rail.findChild<QLabel*>()->text().toStdString()};
  for (const SeedButton* button : rail.buttons()) {
    const SeedButtonFace& face = button->face();
    shown.push_back(button->id() + " " + face.emoji + " " + face.name + " " +
                    std::to_string(face.count) + (button->selected() ? " selected" : "") + " " +
                    button->toolTip().toStdString());
  }
  return shown;
}

// After each step the long-lived rail is compared with one built from scratch on the same
// controller. A change the old rail wrongly skipped shows up as a differing line.
TEST_F(GardenViewTest, TheRailShowsWhatAFreshRailShowsAfterEachChange) {
  // The rail skips the seconds that change nothing it shows; none of these may be skipped.
  const struct {
    const char* label;
    std::function<void(GameController&)> change;
  } steps[] = {
      {"a second passes",
       [this](GameController& c) {
         // The clock has to move before the tick, so that the tick sees a new second.
         game.now += 1'000;
         c.tickOnce();
       }},
      {"a seed bought", [](GameController& c) { c.runCommand("buy carrot 1"); }},
      {"a seed chosen", [](GameController& c) { c.toggleSeed("carrot"); }},
      {"the count moves alone",
       [](GameController& c) {
         // The seed and its button stay and just the number changes, so comparing the list of ids
         // would not be enough to notice it.
         c.edit([](CommandContext& ctx) { ctx.state.inventory.stock["carrot"] = 7; });
       }},
      {"another language", [](GameController& c) { c.runCommand("lang pl"); }},
      {"a seed planted by a click", [this](GameController&) { clickTile(2); }},
      {"the choice cleared", [](GameController& c) { c.toggleSeed("carrot"); }},
  };
  // Gives the farm money up front for the step that buys a seed.
  game->edit([](CommandContext& ctx) { ctx.state.credits = 1'000; });
  // The steps build on each other, so their order matters: the click plants only because the seed
  // was chosen earlier, and the last toggle clears that same choice.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label);
    step.change(*game);
    // Built after the change, so it cannot hold anything from before it.
    StockRail fresh(*game);
    fresh.refresh();
    EXPECT_EQ(railShown(view.rail()), railShown(fresh));
  }
}

TEST_F(GardenViewTest, RailScrollsWhenTheButtonsDoNotFit) {
  // One of every plant makes the list taller than the 200-pixel view.
  game->edit([](CommandContext& ctx) {
    for (const std::string& id : plantIds()) ctx.state.inventory.stock[id] = 1;
  });
  ASSERT_EQ(view.rail().buttons().size(), plantIds().size());
  auto* scroll = view.rail().findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // The list and then the scroll area settle their layouts one event round each.
  QApplication::processEvents();
  QApplication::processEvents();
  // A maximum above 0 means that part of the list lies outside the visible area.
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  // The last button keeps its full height: the list must scroll rather than squeeze its buttons.
  EXPECT_EQ(view.rail().buttons().back()->height(), SeedButton::kHeight);
}

TEST_F(GardenViewTest, FourthRowAppearsWithTheExtraRow) {
  // Eight tiles of 34 and seven gaps of 3 make 293 across; three rows and two gaps make 108 down.
  EXPECT_EQ(view.grid().size(), QSize(293, 3 * 34 + 2 * 3));
  game->edit([](CommandContext& ctx) {
    SystemRandom random;
    expandExtraRow(ctx.state, kNow, random);
  });
  EXPECT_EQ(view.grid().size(), QSize(293, 4 * 34 + 3 * 3));
  // Index 31 is the last tile of the new row, plot 32. The row is filled with the help of a random
  // source, so just the start of the command is checked and any word after it is accepted.
  clickTile(31);
  EXPECT_EQ(game->history().entries().back().rfind("dig 32", 0), 0u);
}

// Three rows sit centred at the right edge; four rows sit at the top right, their first row level
// with the first seed button under the rail's header.
TEST_F(GardenViewTest, GridSitsAtTheRightEdgeCentredOrLevelWithTheFirstSeed) {
  struct Case {
    const char* label;
    QSize view;
    bool extraRow;
    QRect grid;  // in the view
  };
  // With three rows, x is 490 - 293 = 197 and y is (200 - 108) / 2 = 46, or 76 in the taller pane.
  // In the view 300 wide the right edge would put the grid at 7, under the 108-wide rail, so it
  // stays at 116 and runs past the view's edge.
  const Case cases[] = {
      {"three rows", {490, 200}, false, {197, 46, 293, 108}},
      {"three rows, taller pane", {490, 260}, false, {197, 76, 293, 108}},
      {"four rows", {490, 200}, true, {197, 15, 293, 145}},
      {"four rows, narrow view: never under the rail", {300, 200}, true, {116, 15, 293, 145}},
  };
  for (const Case& c : cases) {
    // The extra row is added once and stays for the cases after it, so the three-row cases have to
    // come first.
    if (c.extraRow && !extraRowOwned(game->state())) {
      game->edit([](CommandContext& ctx) {
        SystemRandom random;
        expandExtraRow(ctx.state, kNow, random);
      });
    }
    view.resize(c.view);
    // Lets pending layout work finish before positions are read.
    QApplication::processEvents();
    EXPECT_EQ(view.grid().geometry(), c.grid) << c.label;
    EXPECT_EQ(view.rail().geometry(), QRect(0, 0, 108, c.view.height())) << c.label;
    if (c.extraRow) {
      // Stops the test here if the rail is empty, since front() needs at least one button.
      ASSERT_FALSE(view.rail().buttons().empty());
      const SeedButton& first = *view.rail().buttons().front();
      // The button lies deeper in the rail, so its position is mapped to the view before it is
      // compared with the grid's.
      EXPECT_EQ(first.mapTo(&view, QPoint(0, 0)).y(), view.grid().y()) << c.label;
    }
  }
}

TEST(PlotGridGeometry, TilesSitEightToARowWithThreePixelGaps) {
  EXPECT_EQ(PlotGrid::tileRect(0), QRect(0, 0, 34, 34));
  EXPECT_EQ(PlotGrid::tileRect(7), QRect(7 * 37, 0, 34, 34));
  EXPECT_EQ(PlotGrid::tileRect(8), QRect(0, 37, 34, 34));
  // Index 31 is column 7 of row 3. A tile and its gap take 37, giving 7 * 37 = 259 and 3 * 37 =
  // 111.
  EXPECT_EQ(PlotGrid::tileRect(31), QRect(259, 111, 34, 34));
  EXPECT_EQ(PlotGrid::gridSize(3), QSize(293, 108));
}

// The painted grid, checked at a few pixels well inside the tile fills; set HEDGELOOM_SHOTS to a
// folder to keep the picture for a look.
TEST(GardenViewPicture, PaintsTileBackgroundsFromTheState) {
  // The fourth row needs both the 32 slots and the upgrade below. Pixels are checked on tiles 0,
  // 3, 4 and 5; the other tiles appear in the saved pictures.
  GameState state = emptyField(32, kNow);
  state.upgrades["fieldrow"] = 1;
  state.slots[0] = obstacle("stone");
  state.slots[1] = PlotSlot(SlotType::empty, "sand", "blessed", 0);
  state.slots[2] = PlotSlot(SlotType::empty, "clay", "exhausted", 0);
  state.slots[3] = PlotSlot(SlotType::empty, "rich", "tired", 0);
  state.slots[4] = planted("carrot", kNow - 500'000);  // ready
  state.slots[5] = planted("tomato", kNow - 500'000);
  // This tile is ripe and infested at once, to show which look wins.
  state.slots[5].pest = true;  // ready, but pests win
  state.slots[6] = planted("onion", kNow - 20'000);
  state.slots[6].pest = true;
  state.slots[6].shooUntil = kNow + 600'000;
  state.slots[7] = obstacle("beehive");
  state.slots[8] = planted("lettuce", kNow - 30'000);
  state.slots[8].fert = true;
  state.slots[9] = planted("carrot", kNow - 1'000);
  state.slots[24] = obstacle("rubble");
  state.inventory.stock["carrot"] = 3;
  state.inventory.stock["tomato"] = 1;
  state.inventory.items["beehive"] = 1;
  ControllerHarness game(std::move(state));
  game->selectSeed("carrot");
  GardenView view(*game);
  view.resize(420, 160);
  // grab() renders the widget into a picture without it being shown on screen.
  const QImage shot = view.grab().toImage();
  if (const QByteArray dir = qgetenv("HEDGELOOM_SHOTS"); !dir.isEmpty()) {
    shot.save(QString::fromUtf8(dir) + "/garden_view.png");
    // The grid alone, enlarged three times to 879 x 435.
    view.grid().grab().scaled(293 * 3, 145 * 3).save(QString::fromUtf8(dir) + "/garden_grid.png");
  }
  const QImage grid = view.grid().grab().toImage();
  // Four rows at one pixel per unit. The checks below use tileRect coordinates as pixel positions,
  // so a picture of another size must stop the test.
  ASSERT_EQ(grid.size(), QSize(293, 145));
  // Allows each colour channel to be off by up to 3, which absorbs rounding in gradients.
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 &&
           std::abs(a.blue() - b.blue()) <= 3;
  };
  // A point at 30% of a tile's height on its horizontal centre line lies in the soil gradient.
  auto fillAt = [&](int64_t index) {
    // For tile 5 this reads the pixel at (5 * 37 + 17, 30) = (202, 30).
    const QRect tile = PlotGrid::tileRect(index);
    return grid.pixelColor(tile.left() + 17, tile.top() + 30);
  };
  EXPECT_TRUE(near(fillAt(5), QColor(0x1A, 0x12, 0x10))) << "pest fill";
  EXPECT_TRUE(near(fillAt(3), QColor(0x0D, 0x15, 0x11))) << "rich soil gradient near its end";
  // The obstacle's second band starts light again after 35% of the diagonal (measured on the
  // left, clear of the symbol and the caption).
  const QRect stone = PlotGrid::tileRect(0);
  // The two points lie on either side of the band's edge: counted along the diagonal from the top
  // left, (6 + 16) / 68 is about 0.32 and (9 + 17) / 68 about 0.38.
  const QColor beforeEdge = grid.pixelColor(stone.left() + 6, stone.top() + 16);
  const QColor afterEdge = grid.pixelColor(stone.left() + 9, stone.top() + 17);
  EXPECT_GT(afterEdge.red(), beforeEdge.red());
  // Borders: red on pests, green on ready.
  const QColor pestBorder =
      grid.pixelColor(PlotGrid::tileRect(5).left() + 17, PlotGrid::tileRect(5).top());
  const QColor readyBorder =
      grid.pixelColor(PlotGrid::tileRect(4).left() + 17, PlotGrid::tileRect(4).top());
  // Compares channels instead of exact colours, so a border may change its shade as long as it
  // stays clearly red or green.
  EXPECT_GT(pestBorder.red(), pestBorder.green());
  EXPECT_GT(readyBorder.green(), readyBorder.red());
}

}  // namespace
}  // namespace hedgeloom
