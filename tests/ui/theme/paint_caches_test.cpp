// SPDX-License-Identifier: GPL-3.0-or-later
// What painting keeps stays within its bounds, can be forgotten, and never changes a pixel: a text
// copied from a kept picture looks as it did when it was drawn.
#include "ui/theme/paint_caches.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "ui/shell/game_canvas.h"
#include "ui/shell/shell_fixture.h"
#include "ui/theme/image_diff.h"
#include "ui/theme/paint_cache.h"
#include "ui/theme/stealth_theme.h"
#include "ui/theme/text_painter.h"

namespace hedgeloom {
namespace {

constexpr QSize kCanvas{64, 32};

// A picture of what `paint` draws on the game's background, at `scale`.
QImage drawn(const std::function<void(QPainter&)>& paint, double scale = 1) {
  return paintedOnBackground(kCanvas, scale, {}, paint);
}

// Emoji the game shows, one picture each.
const QStringList kEmoji = {"🥕", "🌽", "🍅", "🥔", "🍓", "🌻", "🐝", "🧺", "🍳", "🔥"};

TEST(BoundedCacheTest, TheLeastRecentlyUsedLeaveFirst) {
  BoundedCache<QString, int> cache(3);
  cache.insert("a", 1);
  cache.insert("b", 2);
  cache.insert("c", 3);
  // "a" was used last of the three: "b" is the oldest now.
  EXPECT_EQ(cache.find("a"), 1);
  cache.insert("d", 4);
  EXPECT_EQ(cache.size(), 3);
  EXPECT_EQ(cache.find("b"), std::nullopt);
  EXPECT_EQ(cache.find("a"), 1);
  EXPECT_EQ(cache.find("c"), 3);
  EXPECT_EQ(cache.find("d"), 4);
  // Costlier entries push out as many as they need.
  EXPECT_EQ(cache.insert("big", 5, 2), 5);
  EXPECT_EQ(cache.totalCost(), 3);
  EXPECT_EQ(cache.find("big"), 5);
  // A value costing more than the whole bound is handed back, not kept.
  EXPECT_EQ(cache.insert("huge", 6, 4), 6);
  EXPECT_EQ(cache.find("huge"), std::nullopt);
  EXPECT_LE(cache.totalCost(), 3);
}

TEST(BoundedCacheTest, AFoundValueOutlivesItsEntry) {
  BoundedCache<QString, QImage> cache(1);
  QImage red(4, 4, QImage::Format_ARGB32_Premultiplied);
  red.fill(Qt::red);
  cache.insert("red", red);
  const QImage found = *cache.find("red");
  QImage blue(4, 4, QImage::Format_ARGB32_Premultiplied);
  blue.fill(Qt::blue);
  cache.insert("blue", blue);
  EXPECT_EQ(cache.find("red"), std::nullopt);
  EXPECT_EQ(found.pixel(1, 1), QColor(Qt::red).rgb());
}

// Painting many different things through caches with small bounds: each store stays within its
// bound, and the first thing, long since pushed out, is drawn again with the same pixels.
TEST(PaintCachesTest, EveryStoreStaysWithinItsBoundAndDrawsTheSame) {
  const QFont mono = monoStyle({.size = 10}).font();
  const struct {
    const char* label;
    PaintCacheBounds bounds;
    // Paints the `i`th of many different things.
    std::function<void(QPainter&, int)> paint;
    std::function<qsizetype(const PaintCaches&)> held;
    qsizetype bound;
  } cases[] = {
      {"kept texts",
       {.textKilobytes = 6},
       [&](QPainter& painter, int i) {
         TextPainter(painter).draw(QRectF(2, 2, 40, 14), Qt::AlignCenter,
                                   kEmoji[i % kEmoji.size()] + QString::number(i), mono,
                                   palette::bright);
       },
       [](const PaintCaches& caches) { return caches.texts.totalCost(); },
       6},
      {"kept shapes",
       {.shapeKilobytes = 8},
       [](QPainter& painter, int i) {
         const QRectF area(3, 3, 24, 20);
         drawCachedShape(painter, area, QStringLiteral("box-%1").arg(i), [&](QPainter& shape) {
           shape.setPen(QPen(palette::yellow, 1));
           shape.setBrush(QColor::fromHsv(i * 29 % 360, 160, 200));
           shape.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
         });
       },
       [](const PaintCaches& caches) { return caches.shapes.totalCost(); },
       8},
      {"measured symbol runs",
       {.lineMetrics = 4},
       [&](QPainter& painter, int i) {
         const QString timer = QStringLiteral("1m%1s").arg(i) + kEmoji[i % kEmoji.size()];
         TextPainter(painter).draw(QRectF(0, 0, 64, 16), Qt::AlignLeft | Qt::AlignTop, timer, mono,
                                   palette::faint, TextChange::ticking);
       },
       [](const PaintCaches& caches) { return caches.lineMetrics.size(); },
       4},
      {"decoded emoji",
       {.emojiBitmaps = 3},
       [](QPainter& painter, int i) {
         TextPainter(painter).draw(QRectF(4, 4, 24, 24), Qt::AlignCenter, kEmoji[i % kEmoji.size()],
                                   emojiStyle(16).font(), Qt::white);
       },
       [](const PaintCaches& caches) { return caches.emojiBitmaps.size(); },
       3},
      {"emoji scaled per size",
       {.scaledEmojiKilobytes = 4},
       [](QPainter& painter, int i) {
         TextPainter(painter).draw(QRectF(2, 2, 30, 28), Qt::AlignCenter, "🥕",
                                   emojiStyle(8 + i).font(), Qt::white);
       },
       [](const PaintCaches& caches) { return caches.scaledEmoji.totalCost(); },
       4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PaintCaches caches(PaintCaches::Scope::current, c.bounds);
    ASSERT_EQ(&PaintCaches::current(), &caches);
    const QImage first = drawn([&](QPainter& painter) { c.paint(painter, 0); });
    ASSERT_TRUE(hasInk(first));
    for (int i = 1; i < 20; ++i) {
      drawn([&](QPainter& painter) { c.paint(painter, i); });
      EXPECT_LE(c.held(caches), c.bound) << "after " << i + 1;
    }
    EXPECT_GT(c.held(caches), 0);
    EXPECT_EQ(drawn([&](QPainter& painter) { c.paint(painter, 0); }), first);
  }
}

TEST(PaintCachesTest, ClearedCachesDrawTheSame) {
  PaintCaches caches(PaintCaches::Scope::current);
  const QFont mono = monoStyle({.size = 10}).font();
  auto paint = [&](QPainter& painter) {
    TextPainter text(painter);
    text.draw(QRectF(2, 2, 30, 14), Qt::AlignLeft | Qt::AlignVCenter, "🥕12", mono,
              palette::body);
    text.draw(QRectF(2, 16, 60, 14), Qt::AlignLeft | Qt::AlignVCenter, "4m02s🐝", mono,
              palette::faint, TextChange::ticking);
    drawCachedShape(painter, QRectF(34, 2, 20, 12), QStringLiteral("pill"), [](QPainter& shape) {
      shape.setBrush(palette::green);
      shape.drawRoundedRect(QRectF(34, 2, 20, 12), 6, 6);
    });
  };
  const QImage before = drawn(paint, 1.5);
  const auto sizes = [&] {
    return std::vector<qsizetype>{caches.texts.size(),        caches.shapes.size(),
                                  caches.lineMetrics.size(),  caches.asciiFonts.size(),
                                  caches.emojiBitmaps.size(), caches.scaledEmoji.size(),
                                  caches.emojiFaces.size(),   caches.emojiScales.size()};
  };
  for (const qsizetype size : sizes()) EXPECT_GT(size, 0);
  caches.clear();
  for (const qsizetype size : sizes()) EXPECT_EQ(size, 0);
  EXPECT_EQ(drawn(paint, 1.5), before);
}

// The same text drawn through a kept picture (made now, or copied), as a ticking text, and for
// plain text straight with QPainter::drawText: the same pixels.
TEST(PaintCachesTest, ATextLooksTheSameKeptTickingOrDrawnPlainly) {
  const struct {
    const char* label;
    QString text;
    int flags;
    double size;
    bool plain;
  } cases[] = {
      {"timer", "2m13s", Qt::AlignHCenter | Qt::AlignTop, 6, true},
      {"count, right aligned", "x12", Qt::AlignRight | Qt::AlignVCenter, 10, true},
      {"name, left aligned", "Carrot", Qt::AlignLeft | Qt::AlignVCenter, 11, true},
      {"timer with a marker", "40s🐝", Qt::AlignLeft | Qt::AlignTop, 9, false},
      {"emoji alone", "🥕", Qt::AlignLeft | Qt::AlignTop, 13, false},
      {"emoji with its selector", "🌤️", Qt::AlignLeft | Qt::AlignTop, 10, false},
  };
  const QRectF box(2, 3, 56, 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PaintCaches caches(PaintCaches::Scope::current);
    const QFont font = monoStyle({.size = c.size}).font();
    auto through = [&](TextChange change) {
      return drawn([&](QPainter& painter) {
        TextPainter(painter).draw(box, c.flags, c.text, font, palette::bright, change);
      });
    };
    const QImage made = through(TextChange::stable);
    ASSERT_TRUE(hasInk(made));
    // Plain letters cost no emoji layout: they are drawn as they come and keep no picture.
    EXPECT_EQ(caches.texts.size(), c.plain ? 0 : 1);
    EXPECT_EQ(through(TextChange::stable), made) << "copied from the kept picture";
    EXPECT_EQ(through(TextChange::ticking), made);
    if (c.plain) {
      EXPECT_EQ(drawn([&](QPainter& painter) {
                  painter.setFont(font);
                  painter.setPen(palette::bright);
                  painter.drawText(box, c.flags, c.text);
                }),
                made);
    }
  }
}

// A selector after a lone emoji is the painter's business: the text as the game has it looks as
// the text without it.
TEST(PaintCachesTest, ALoneSelectorChangesNothing) {
  const QFont font = monoStyle({.size = 10}).font();
  const QString with = QString::fromUcs4(U"\U0001F324\uFE0F Clear 12");
  const QString without = QString::fromUcs4(U"\U0001F324 Clear 12");
  for (const TextChange change : {TextChange::stable, TextChange::ticking}) {
    auto image = [&](const QString& text) {
      return drawn([&](QPainter& painter) {
        TextPainter(painter).draw(QRectF(0, 0, 64, 32), Qt::AlignLeft | Qt::AlignVCenter, text,
                                  font, palette::bright, change);
      });
    };
    EXPECT_EQ(image(with), image(without));
  }
  EXPECT_EQ(textAdvance(font, with), textAdvance(font, without));
  EXPECT_EQ(elidedText(font, with, 30), elidedText(font, without, 30));
}

TEST(PaintCachesTest, TheCanvasPaintsThroughItsOwnCaches) {
  ShellFixture fixture;
  PaintCaches& before = PaintCaches::current();
  {
    GameCanvas canvas(*fixture.controller);
    EXPECT_EQ(&PaintCaches::current(), &canvas.paintCaches());
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    const PaintCaches& caches = canvas.paintCaches();
    const auto kept = [&] {
      return caches.texts.size() + caches.shapes.size() + caches.lineMetrics.size();
    };
    const QImage shown = canvas.grab().toImage();
    EXPECT_GT(kept(), 0);
    canvas.paintCaches().clear();
    EXPECT_EQ(kept(), 0);
    EXPECT_EQ(canvas.grab().toImage(), shown);
  }
  EXPECT_EQ(&PaintCaches::current(), &before);
}

}  // namespace
}  // namespace hedgeloom
