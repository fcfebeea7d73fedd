// SPDX-License-Identifier: GPL-3.0-or-later
// The stretched canvas: painted band by band it shows what Qt's own proxy shows, and kept on
// screen, with only what changed painted again, what a fresh paint shows.
#include "ui/shell/stretched_canvas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScreen>
#include <QTest>
#include <memory>
#include <string>

#include "bench/busy_garden.h"
#include "ui/shell/game_canvas.h"
#include "ui/shell/shell_fixture.h"
#include "ui/theme/image_diff.h"
#include "ui/theme/stealth_theme.h"

namespace hedgeloom {
namespace {

// Whether two pictures are the same, pixel for pixel.
::testing::AssertionResult samePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "the sizes differ";
  if (const double share = differingShare(a, b, 0); share > 0) {
    return ::testing::AssertionFailure() << share * 100 << " % of the pixels differ";
  }
  return ::testing::AssertionSuccess();
}

// A canvas shown stretched by `scale` through a graphics view, as the window shows it.
struct Stretched {
  Stretched(GameController& controller, qreal scale, QGraphicsProxyWidget* proxy)
      : canvas(new GameCanvas(controller)), item(proxy) {
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.setBackgroundBrush(palette::background);
    view.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                        QPainter::SmoothPixmapTransform);
    view.setViewportUpdateMode(dynamic_cast<StretchedCanvasItem*>(proxy)
                                   ? QGraphicsView::NoViewportUpdate
                                   : QGraphicsView::FullViewportUpdate);
    view.setScene(&scene);
    scene.setBackgroundBrush(palette::background);
    item->setWidget(canvas);
    scene.addItem(item);
    scene.setSceneRect(QRectF(QPointF(0, 0), canvas->size()));
    view.resize((QSizeF(canvas->size()) * scale).toSize());
    view.scale(scale, scale);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
  }

  // The viewport painted afresh into a picture.
  QImage painted() {
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }

  // What the viewport shows on screen, once every pending repaint is done.
  QImage shown() {
    for (int round = 0; round < 5; ++round) QApplication::processEvents();
    return view.screen()
        ->grabWindow(view.winId())
        .toImage()
        .copy(QRect(view.viewport()->mapTo(&view, QPoint(0, 0)), view.viewport()->size()))
        .convertToFormat(QImage::Format_RGB32);
  }

  // Whether the screen shows what a fresh paint shows.
  ::testing::AssertionResult shownAsPainted() {
    const QImage screen = shown();
    return samePixels(screen, painted());
  }

  QGraphicsView view;
  QGraphicsScene scene;
  GameCanvas* canvas;  // owned by the proxy
  QGraphicsProxyWidget* item;
};

class StretchedCanvasTest : public ::testing::TestWithParam<int>, public ShellFixture {
 protected:
  StretchedCanvasTest() {
    controller->edit([this](CommandContext& ctx) { ctx.state = bench::busyGarden(now); });
  }

  qreal scale() const { return GetParam() / 100.0; }

  void aSecondPasses() {
    now += 1'000;
    controller->tickOnce();
  }
};

TEST_P(StretchedCanvasTest, BandsShowWhatQtsOwnProxyShows) {
  Stretched plain(*controller, scale(), new QGraphicsProxyWidget);
  Stretched stretched(*controller, scale(), new StretchedCanvasItem(palette::background));
  EXPECT_TRUE(samePixels(stretched.painted(), plain.painted()));
  // And on screen, kept.
  EXPECT_TRUE(samePixels(stretched.shown(), plain.painted()));
}

TEST_P(StretchedCanvasTest, KeptOnScreenItShowsWhatAFreshPaintShows) {
  auto* item = new StretchedCanvasItem(palette::background);
  Stretched stretched(*controller, scale(), item);
  EXPECT_TRUE(stretched.shownAsPainted()) << "first paint";
  for (int second = 1; second <= 3; ++second) {
    aSecondPasses();
    EXPECT_TRUE(stretched.shownAsPainted()) << "second " << second;
  }
  // A second repaints what changed, not the canvas.
  aSecondPasses();
  stretched.shown();
  const qint64 whole =
      qint64(stretched.view.viewport()->width()) * stretched.view.viewport()->height();
  EXPECT_LT(item->lastPaint().pixels, whole / 4);
  // The log scrolls under new lines.
  controller->runCommand("stats");
  EXPECT_TRUE(stretched.shownAsPainted()) << "stats";
  controller->setView("shop");
  EXPECT_TRUE(stretched.shownAsPainted()) << "shop";
  controller->setView("garden");
  EXPECT_TRUE(stretched.shownAsPainted()) << "garden";
}

INSTANTIATE_TEST_SUITE_P(Zooms, StretchedCanvasTest, ::testing::Values(125, 150, 175));

}  // namespace
}  // namespace hedgeloom
