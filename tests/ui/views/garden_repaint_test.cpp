// SPDX-License-Identifier: GPL-3.0-or-later
// The garden repaints only what changed: once a second most tiles and seed buttons stay as they
// are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <functional>

#include "ui/views/plot_grid.h"
#include "ui/views/stock_rail.h"
#include "ui/views/view_fixture.h"

namespace hedgeloom {
namespace {

using testing::ControllerHarness;
using testing::emptyField;
using testing::kNow;
using testing::obstacle;
using testing::planted;

// Collects the regions the grid is asked to paint.
class PaintLog : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

class PlotGridRepaintTest : public ::testing::Test {
 protected:
  PlotGridRepaintTest() : game(farm()), grid(*game) {
    grid.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.installEventFilter(&log);
    settle();
  }

  static GameState farm() {
    GameState state = emptyField(24, kNow);
    state.slots[1] = planted("carrot", kNow - 10'000);  // its timer moves every second
    state.slots[22] = obstacle("stone");
    return state;
  }

  // Lets pending paints happen, then forgets them.
  void settle() {
    QApplication::processEvents();
    log.painted = QRegion();
  }

  void tick(TimeMs ms) {
    game.now += ms;
    grid.refresh();
    QApplication::processEvents();
  }

  ControllerHarness game;
  PlotGrid grid;
  PaintLog log;
};

TEST_F(PlotGridRepaintTest, ASecondRepaintsTheGrowingTilesBarAndTimerOnly) {
  tick(1000);
  const QRect tile = PlotGrid::tileRect(1);
  EXPECT_FALSE(log.painted.isEmpty());
  EXPECT_TRUE((log.painted - QRegion(tile)).isEmpty()) << "nothing outside the tile";
  // The symbol keeps its pixels; the bar and the timer under it are repainted.
  EXPECT_FALSE(log.painted.intersects(QRect(tile.topLeft(), QSize(tile.width(), 12))));
  EXPECT_TRUE(log.painted.contains(QPoint(tile.center().x(), tile.bottom() - 8)));
  EXPECT_FALSE(log.painted.intersects(PlotGrid::tileRect(22)));
  // Its soil and mood stay, so no glow changes around it: the neighbours keep their pixels.
  for (const int64_t neighbour : {0, 2, 8, 9, 10}) {
    SCOPED_TRACE(neighbour);
    EXPECT_FALSE(log.painted.intersects(PlotGrid::tileRect(neighbour)));
  }
}

TEST_F(PlotGridRepaintTest, WhatIsOnScreenAfterEachSecondIsTheWholePicture) {
  // The pixels kept from earlier seconds plus the repainted parts make the same picture as
  // painting the grid afresh: through growth, ripening and a shoo hand.
  game->edit([](CommandContext& ctx) { ctx.state.slots[9] = planted("carrot", kNow); });
  for (int second = 0; second < 6; ++second) {
    SCOPED_TRACE(second);
    game->edit([&](CommandContext& ctx) {
      PlotSlot& growing = ctx.state.slots[1];
      PlotSlot& shooed = ctx.state.slots[9];
      if (second == 2) {
        shooed.pest = true;
        shooed.shooUntil = game.now + 2500;
      }
      if (second == 3) growing.plantedAt = kNow - 10'000'000;  // ripe
    });
    tick(1000);
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(grid.winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage fresh = grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), fresh.size());
    EXPECT_EQ(shown, fresh);
  }
}

TEST_F(PlotGridRepaintTest, TheGroundUnderATimerIsKeptAndFollowsWhatLiesUnderIt) {
  // A timer's strip copies the ground, glows and box it had a second before; each change of
  // what lies under it (a neighbour's glow, its own soil, pests, ripeness, the pointer) must show,
  // and what is on screen stays what painting the grid afresh gives.
  game->edit([](CommandContext& ctx) {
    ctx.state.slots[0].moodId = "blessed";
    ctx.state.slots[2].moodId = "exhausted";
    ctx.state.slots[9] = planted("carrot", kNow);
    ctx.state.slots[9].soilId = "clay";
  });
  const auto shownIsWhole = [this] {
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(grid.winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, grid.grab().toImage().convertToFormat(QImage::Format_RGB32));
  };
  const struct {
    const char* label;
    std::function<void()> change;
  } steps[] = {
      {"a second", [] {}},
      {"a neighbour's glow below",
       [this] {
         game->edit([](CommandContext& ctx) { ctx.state.slots[10].moodId = "exhausted"; });
       }},
      {"a neighbour's glow gone",
       [this] { game->edit([](CommandContext& ctx) { ctx.state.slots[0].moodId = "fresh"; }); }},
      {"its own soil",
       [this] { game->edit([](CommandContext& ctx) { ctx.state.slots[1].soilId = "sand"; }); }},
      {"pests",
       [this] {
         game->edit([](CommandContext& ctx) {
           ctx.state.slots[9].pest = true;
           ctx.state.slots[1].pest = true;
         });
       }},
      {"ripe",
       [this] {
         game->edit([](CommandContext& ctx) { ctx.state.slots[9].plantedAt = kNow - 10'000'000; });
       }},
      {"the pointer over a ticking tile",
       [this] { QTest::mouseMove(&grid, PlotGrid::tileRect(1).center()); }},
      {"the pointer gone", [this] { QTest::mouseMove(&grid, QPoint(-5, -5)); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label);
    step.change();
    // The change repaints its tiles whole; the next second paints the strips' new ground once,
    // and the seconds after it copy it.
    for (int second = 0; second < 2; ++second) {
      tick(1000);
      shownIsWhole();
    }
    const int painted = grid.lowerGroundsPainted();
    tick(1000);
    shownIsWhole();
    EXPECT_EQ(grid.lowerGroundsPainted(), painted);
  }
  EXPECT_GT(grid.lowerGroundsPainted(), 0);
}

TEST_F(PlotGridRepaintTest, NothingChangedNothingRepainted) {
  tick(0);
  EXPECT_TRUE(log.painted.isEmpty());
}

TEST_F(PlotGridRepaintTest, ANewObstacleAndAChangedMoodAreRepainted) {
  game->edit([](CommandContext& ctx) {
    ctx.state.slots[12] = obstacle("weed");
    ctx.state.slots[20].moodId = "exhausted";
  });
  tick(0);
  EXPECT_TRUE(log.painted.contains(PlotGrid::tileRect(12)));
  EXPECT_TRUE(log.painted.contains(PlotGrid::tileRect(20)));
  EXPECT_FALSE(log.painted.intersects(PlotGrid::tileRect(22)));
}

TEST(SeedButtonRepaintTest, RepaintsOnlyWhenItsCountOrSelectionChanges) {
  GameState state = emptyField(24, kNow);
  state.inventory.stock["carrot"] = 2;
  ControllerHarness game(state);
  SeedButton button(*game, "carrot");
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  PaintLog log;
  button.installEventFilter(&log);
  QApplication::processEvents();
  log.painted = QRegion();

  button.refresh();
  QApplication::processEvents();
  EXPECT_TRUE(log.painted.isEmpty()) << "nothing changed";

  game->edit([](CommandContext& ctx) { ctx.state.inventory.stock["carrot"] = 1; });
  button.refresh();
  QApplication::processEvents();
  EXPECT_FALSE(log.painted.isEmpty()) << "the count changed";

  log.painted = QRegion();
  game->selectSeed("carrot");
  button.refresh();
  QApplication::processEvents();
  EXPECT_FALSE(log.painted.isEmpty()) << "the selection changed";
}

}  // namespace
}  // namespace hedgeloom
