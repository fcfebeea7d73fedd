// SPDX-License-Identifier: GPL-3.0-or-later
// The kept texts and shapes look like the same drawing done directly, at any scale and offset.
#include "ui/theme/paint_cache.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <functional>

#include "ui/theme/image_diff.h"
#include "ui/theme/stealth_theme.h"
#include "ui/theme/text_painter.h"

namespace hedgeloom {
namespace {

// Every picture made through drawn() is asked for at this one size, so two of them can be compared
// pixel by pixel.
constexpr QSize kCanvas{96, 40};

// Paints a fresh picture on each call. When two calls share scale and offset, the callback alone
// can make them differ, which is what the comparisons below rest on.
QImage drawn(double scale, QPointF offset, const std::function<void(QPainter&)>& paint) {
  return paintedOnBackground(kCanvas, scale, offset, paint);
}

struct TextCase {
  const char* label;
  QString text;
  int flags;
  double size;
  double scale;
  // Fractions such as {0.3, 0.6} put the text between whole pixels, where glyph edges blend
  // differently than at {0, 0}.
  QPointF offset;
};

// Draws each text three ways with the same box, flags and colour: straight with QPainter, through
// TextPainter as stable, and through TextPainter as ticking. Both TextPainter results must come
// close to the direct one.
TEST(PaintCacheTest, TextsLookAsDrawnDirectly) {
  const TextCase cases[] = {
      {"plain timer", "2m13s", Qt::AlignHCenter | Qt::AlignTop, 6, 1.75, {0.3, 0.6}},
      {"plain timer, centred", "9s", Qt::AlignCenter, 9, 1.0, {0, 0}},
      {"plain count, right aligned", "x12", Qt::AlignRight | Qt::AlignBottom, 8, 1.25, {0.5, 0}},
      {"timer with markers",
       "1m41s✦🤝🐝",
       Qt::AlignHCenter | Qt::AlignTop,
       6,
       1.75,
       {0.3, 0.6}},
      {"timer with a marker, centred", "40s🐝", Qt::AlignCenter, 9, 1.0, {0, 0}},
      {"emoji alone", "🥕", Qt::AlignCenter, 13, 1.25, {0.5, 0.25}},
      {"emoji with a selector", "🌤️", Qt::AlignLeft | Qt::AlignVCenter, 10, 1.0, {0, 0}},
      {"joined emoji", "👨‍🍳", Qt::AlignCenter, 12, 1.75, {0.3, 0.6}},
      {"two emoji, right aligned", "🐝🤝", Qt::AlignRight | Qt::AlignTop, 7, 1.0, {0, 0}},
      {"a large emoji", "🧺", Qt::AlignCenter, 11, 7.0, {0, 0}},
      {"right aligned", "12s🤝", Qt::AlignRight | Qt::AlignBottom, 8, 1.5, {0, 0}},
  };
  const QRectF box(2, 2, 32, 12);
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    const QFont font = monoStyle({.size = c.size}).font();
    const QImage direct = drawn(c.scale, c.offset, [&](QPainter& painter) {
      // Confines the direct drawing to the box, since emoji ink can reach past the layout's edges
      // and would then count as a difference.
      painter.setClipRect(box);
      // The direct side sets the font that layoutFont gives for this text, while TextPainter below
      // is handed the unadjusted font.
      painter.setFont(layoutFont(font, c.text));
      painter.setPen(palette::faint);
      painter.drawText(box, c.flags, c.text);
    });
    const QImage kept = drawn(c.scale, c.offset, [&](QPainter& painter) {
      TextPainter(painter).draw(box, c.flags, c.text, font, palette::faint, TextChange::stable);
    });
    const QImage changing = drawn(c.scale, c.offset, [&](QPainter& painter) {
      TextPainter(painter).draw(box, c.flags, c.text, font, palette::faint, TextChange::ticking);
    });
    // Two blank pictures would also match, so the comparisons mean something only once the direct
    // one is known to show the text.
    ASSERT_TRUE(hasInk(direct));
    EXPECT_LT(differingShare(direct, kept), 0.03);
    EXPECT_LT(differingShare(direct, changing), 0.03);
    // Drawn a second time from what was kept.
    EXPECT_EQ(changing, drawn(c.scale, c.offset, [&](QPainter& painter) {
                TextPainter(painter).draw(box, c.flags, c.text, font, palette::faint,
                                          TextChange::ticking);
              }));
  }
}

// The joined sequence is a bearded person, a zero-width joiner, the male sign and an emoji
// selector: four code points, five UTF-16 units, one face. Measured piece by piece it would come
// out wider than the lone emoji.
TEST(PaintCacheTest, JoinedEmojiMeasureAndDrawAsOne) {
  const QString bearded = QString::fromUcs4(U"\U0001F9D4");
  const QString beardedMan = QString::fromUcs4(U"\U0001F9D4\u200D\u2642\uFE0F");
  // The sequence has to hold together both in the text font, where the emoji is a symbol among
  // letters, and in the emoji font itself.
  for (const QFont& font : {monoStyle({.size = 12}).font(), emojiStyle(20).font()}) {
    const qreal one = textAdvance(font, bearded);
    EXPECT_DOUBLE_EQ(textAdvance(font, beardedMan), one);
    // The kitchen's customer card: drawn in a wide box, the face ends where one emoji ends.
    const QImage face = drawn(1.0, {0, 0}, [&](QPainter& painter) {
      TextPainter(painter).draw(QRectF(0, 0, 200, 28), Qt::AlignLeft | Qt::AlignVCenter, beardedMan,
                                font, Qt::white);
    });
    // The first column that must stay empty: the advance rounded up, plus one pixel for a soft
    // edge. An advance of 15.2 gives 17. At scale 1 an advance counts pixels directly.
    const int right = static_cast<int>(std::ceil(one)) + 1;
    EXPECT_TRUE(hasInk(face.copy(0, 0, right, face.height())));
    // A separately drawn male sign would follow the face and leave ink in these columns.
    EXPECT_FALSE(hasInk(face.copy(right, 0, face.width() - right, face.height())));
  }
}

TEST(PaintCacheTest, MixedLinesLookAndMeasureAsDrawnDirectly) {
  const struct {
    const char* label;
    QString text;
  } cases[] = {
      {"weather", "🌧️ "},
      {"plain", "1234$"},
      {"emoji among plain runs", " · lv3 · 🥕×5 · 🧺12 · 🍽️3 · run 18"},
      {"trailing timer", " · 🐛 · 🍳 · 🔔2 · Q4m12s"},
  };
  // Wider than kCanvas, so these lines are painted on a 420 x 24 image of their own instead of
  // through drawn().
  const QRectF box(1, 0, 400, 22);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QFont font = monoStyle({.size = 10}).font();
    // Sets the font as it is and leaves the choice of an emoji font to Qt, so the reference owes
    // nothing to this project's text code.
    auto direct = [&](QPainter& painter) {
      painter.setFont(font);
      painter.setPen(palette::faint);
      painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, c.text);
    };
    auto runs = [&](QPainter& painter) {
      TextPainter(painter).draw(box, Qt::AlignLeft | Qt::AlignVCenter, c.text, font, palette::faint,
                                TextChange::ticking);
    };
    QImage wide(420, 24, QImage::Format_ARGB32_Premultiplied);
    // Reuses the one wide image: the fill wipes the previous drawing, and the deep copy returned
    // keeps its pixels when the next call paints over `wide`.
    auto onWide = [&](const std::function<void(QPainter&)>& paint) {
      wide.fill(palette::background);
      QPainter painter(&wide);
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
      paint(painter);
      // Painting has to be finished before the image is copied.
      painter.end();
      return wide.copy();
    };
    const QImage expected = onWide(direct);
    ASSERT_TRUE(hasInk(expected));
    // Glyphs may land a fraction of a pixel apart.
    EXPECT_LT(differingShare(expected, onWide(runs)), 0.03);
    // Within one unit rather than equal, unlike the plain texts in the next test, because these
    // lines mix letters with emoji.
    EXPECT_NEAR(textAdvance(font, c.text), QFontMetricsF(font).horizontalAdvance(c.text), 1.0);
  }
}

TEST(PaintCacheTest, PlainTextsMeasureExactlyAsTheToolkitMeasuresThem) {
  // Timers and counts are measured from the font's own table; a centred timer would move by the
  // slightest difference.
  const QString texts[] = {"9s", "2m13s", "1h04m", "x12", "$1234", "lv3 run 18", "Q4m12s"};
  // Seven sizes, two weights and seven texts give 98 combinations; 8.5 covers a size that is not a
  // whole number.
  for (const double size : {5.0, 6.0, 7.0, 8.5, 10.0, 11.0, 13.0}) {
    for (const int weight : {int{QFont::Normal}, int{QFont::Bold}}) {
      const QFont font = monoStyle({.size = size, .weight = weight}).font();
      for (const QString& text : texts) {
        SCOPED_TRACE(
            QStringLiteral("%1 at %2, weight %3").arg(text).arg(size).arg(weight).toStdString());
        // Compares the doubles exactly, with no tolerance.
        EXPECT_EQ(textAdvance(font, text), QFontMetricsF(font).horizontalAdvance(text));
        // The plain run before a marker moves the marker by as much.
        EXPECT_EQ(textAdvance(font, text + "🐝") - textAdvance(font, "🐝"),
                  QFontMetricsF(font).horizontalAdvance(text));
      }
    }
  }
}

// Checks elidedText from both sides: the result must fit the room, ellipsis included, and must not
// drop much more than Qt's own elision does.
TEST(PaintCacheTest, ALongMixedLineEndsInAnEllipsisWithinItsRoom) {
  const QFont font = monoStyle({.size = 10}).font();
  const QString text = " · lv3 · 🥕×5 · 🧺12 · run 18 · Q4m12s";
  const qreal whole = textAdvance(font, text);
  EXPECT_EQ(elidedText(font, text, whole + 1), text) << "fits";
  // From one unit too little, where only the end has to go, down to 12, where hardly anything but
  // the ellipsis can stay.
  for (const qreal room : {whole - 1, whole / 2, 40.0, 12.0}) {
    SCOPED_TRACE(room);
    const QString shown = elidedText(font, text, room);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_LE(textAdvance(font, shown), room);
    // Without its last character, the ellipsis, the result must be an unaltered beginning of the
    // text.
    EXPECT_TRUE(text.startsWith(shown.chopped(1)));
    // As much as fits: Qt's own elision keeps no more.
    EXPECT_GE(shown.size(), QFontMetricsF(font).elidedText(text, Qt::ElideRight, room).size() - 2);
  }
}

TEST(PaintCacheTest, ALongChangingTextIsClippedToItsBox) {
  const QFont font = monoStyle({.size = 10}).font();
  // Only 20 wide, far too narrow for nine digits and a marker. As the text is centred, it would
  // spill over on both sides.
  const QRectF box(30, 10, 20, 14);
  const QImage image = drawn(1, {}, [&](QPainter& painter) {
    TextPainter(painter).draw(box, Qt::AlignHCenter | Qt::AlignTop, "123456789🤝", font,
                              palette::bright, TextChange::ticking);
  });
  // The picture is painted at scale 1 with no offset, so the box's coordinates are also its
  // pixels.
  const QImage inside = image.copy(box.toRect());
  QImage outside = image;
  // Paints the box over with background, so any ink still found lay outside it. The temporary
  // painter ends with this statement, before the image is read.
  QPainter(&outside).fillRect(box, palette::background);
  EXPECT_TRUE(hasInk(inside));
  EXPECT_FALSE(hasInk(outside));
}

TEST(PaintCacheTest, ShapesLookAsDrawnDirectlyAtAnyScaleAndOffset) {
  const QRectF tile(4.5, 3.25, 34, 30);
  // Both sides run this same drawing. The half-unit inset keeps the one-unit outline inside the
  // tile: its left line is centred on 5.0 and covers 4.5 to 5.5, starting right at the tile's
  // edge.
  auto roundedBox = [&](QPainter& painter) {
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, QColor(0x2A, 0x1F, 0x14));
    gradient.setColorAt(1, QColor(0x6E, 0xC8, 0x82));
    painter.setPen(QPen(palette::yellow, 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
  };
  const struct {
    const char* label;
    double scale;
    QPointF offset;
  } cases[] = {
      {"zoom 100", 1.0, {0, 0}},
      {"zoom 175, fractional offset", 1.75, {0.4, 0.7}},
      {"zoom 125", 1.25, {0.5, 0.125}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QImage direct = drawn(c.scale, c.offset, roundedBox);
    const QImage kept = drawn(c.scale, c.offset, [&](QPainter& painter) {
      // The key is the same in all three cases, so a picture kept for one scale and offset must
      // not turn up unchanged at another.
      drawCachedShape(painter, tile, QStringLiteral("test-box"), roundedBox);
    });
    EXPECT_LT(differingShare(direct, kept, 24), 0.01);
  }
}

TEST(PaintCacheTest, PanelsRepaintedInPartsLookAsDrawnWhole) {
  // A pane 80 x 60 with rounded corners; repaints of a few shapes, some clear of the corners and
  // the outline, some reaching them, at every zoom.
  const QSize size(90, 70);
  // The half units let a one-unit outline fill whole pixels at scale 1: on the left it covers 4 to
  // 5, on the right 84 to 85.
  const QRectF box(4.5, 3.5, 80, 60);
  // The translucent brush shows up parts that overlap, since blending the same pixel twice gives a
  // stronger colour.
  const struct {
    const char* label;
    QPen pen;
    QBrush brush;
    qreal radius;
  } looks[] = {
      {"outlined pane", QPen(palette::rule, 1), QBrush(palette::panel), 10},
      {"translucent box", Qt::NoPen, QBrush(QColor(0x6E, 0xC8, 0x82, 60)), 6},
      {"outline alone", QPen(palette::frame, 1), Qt::NoBrush, 12},
  };
  const struct {
    const char* label;
    // In the panel's own units. It serves both as the clip and as the region handed to
    // drawRoundedPanel, and the two must agree.
    QRegion dirty;
  } repaints[] = {
      {"a timer in the middle", QRegion(30, 30, 20, 8)},
      {"two far tiles", QRegion(20, 16, 10, 10) + QRegion(60, 45, 10, 10)},
      {"a strip along the top edge", QRegion(30, 3, 20, 3)},
      {"a corner", QRegion(3, 2, 12, 12)},
      {"the left edge", QRegion(4, 30, 2, 10)},
      {"the rows under a header, down to both lower corners", QRegion(5, 15, 79, 49)},
      {"everything", QRegion(0, 0, size.width(), size.height())},
  };
  // Plain, moved, and stretched as the window shows the canvas at zoom 125, 150 and 175.
  const struct {
    QPoint offset;
    double scale;
  } placements[] = {{{0, 0}, 1.0}, {{7, 3}, 1.0}, {{0, 0}, 1.25}, {{0, 0}, 1.5}, {{0, 0}, 1.75}};
  // Five placements, three looks and seven repaints make 105 comparisons.
  for (const auto& [offset, scale] : placements) {
    for (const auto& look : looks) {
      for (const auto& repaint : repaints) {
        SCOPED_TRACE(std::string(look.label) + ", " + repaint.label + ", scale " +
                     std::to_string(scale));
        auto paint = [&](bool whole) {
          // Room for the scaled canvas plus the shift: at 1.75, 90 x 70 becomes 157.5 x 122.5,
          // rounded to 158 x 123.
          QImage image((QSizeF(size) * scale).toSize() + QSize(offset.x(), offset.y()),
                       QImage::Format_ARGB32_Premultiplied);
          image.fill(palette::background);
          QPainter painter(&image);
          // Moving before scaling keeps the offset in image pixels.
          painter.translate(offset);
          painter.scale(scale, scale);
          painter.setRenderHint(QPainter::Antialiasing);
          // Set after the transform, so the clip scales with the panel: at 1.25 the timer's 30 to
          // 50 becomes 37.5 to 62.5, edges that fall inside a pixel. Both ways of painting get the
          // same clip.
          painter.setClipRegion(repaint.dirty);
          painter.setPen(look.pen);
          painter.setBrush(look.brush);
          if (whole) {
            painter.drawRoundedRect(box, look.radius, look.radius);
          } else {
            drawRoundedPanel(painter, box, look.radius, repaint.dirty);
          }
          return image;
        };
        // Exact equality, with no share of differing pixels allowed: a repainted part lies next to
        // pixels kept from a whole drawing, and any difference would show as a seam.
        EXPECT_EQ(paint(false), paint(true));
      }
    }
  }
}

}  // namespace
}  // namespace hedgeloom
