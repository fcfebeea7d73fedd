// SPDX-License-Identifier: GPL-3.0-or-later
// Kept images of texts and shapes, drawn again by copying pixels.
#include "ui/theme/paint_cache.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/theme/emoji_bitmaps.h"
#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

namespace {

// A window resize brings new sizes to keep; starting over now and then keeps the caches small.
constexpr qsizetype kMaxEntries = 1024;
// Shapes are kept per position inside a device pixel, in steps of this fraction.
constexpr double kSubPixelSteps = 8;

template <typename Key, typename Value>
void keepSmall(QHash<Key, Value>& cache) {
  if (cache.size() > kMaxEntries) cache.clear();
}

// A size or scale in a cache key: fine enough to tell any two apart that draw differently.
qint64 quantized(double value) {
  return std::llround(value * 4096);
}

// What a kept image was made for besides its content: the logical size it covers and the device
// scale. Keys are made for every draw, so they hold numbers rather than write them out.
struct KeptExtent {
  qint64 width = 0;
  qint64 height = 0;
  qint64 scaleX = 0;
  qint64 scaleY = 0;
  KeptExtent(QSizeF size, QPointF scale)
      : width(quantized(size.width())),
        height(quantized(size.height())),
        scaleX(quantized(scale.x())),
        scaleY(quantized(scale.y())) {}
  friend bool operator==(const KeptExtent&, const KeptExtent&) = default;
};

size_t qHash(const KeptExtent& extent, size_t seed = 0) {
  return qHashMulti(seed, extent.width, extent.height, extent.scaleX, extent.scaleY);
}

// A kept shape: the caller's key, its extent and its position inside a device pixel (in sub-pixel
// steps).
struct ShapeKey {
  QString key;
  KeptExtent extent;
  int stepX = 0;
  int stepY = 0;
  friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

size_t qHash(const ShapeKey& shape, size_t seed = 0) {
  return qHashMulti(seed, shape.key, shape.extent, shape.stepX, shape.stepY);
}

// A kept text: the text, its font, colour, extent and alignment flags.
struct TextKey {
  QString text;
  QString font;
  QRgb color = 0;
  KeptExtent extent;
  int flags = 0;
  friend bool operator==(const TextKey&, const TextKey&) = default;
};

size_t qHash(const TextKey& text, size_t seed = 0) {
  return qHashMulti(seed, text.text, text.font, text.color, text.extent, text.flags);
}

// QFont::key() writes out every attribute each time; the screens draw with a handful of fonts.
QString fontKey(const QFont& font) {
  static std::vector<std::pair<QFont, QString>> known;
  for (const auto& [seen, key] : known) {
    if (seen == font) return key;
  }
  if (known.size() > 64) known.clear();
  known.emplace_back(font, font.key());
  return known.back().second;
}

// Device pixels per logical unit along each axis, or none under rotation or shear.
std::optional<QPointF> deviceScale(const QPainter& painter) {
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0) {
    return std::nullopt;
  }
  return QPointF(transform.m11(), transform.m22());
}

// Plain text up to the first character at or above U+2000 (symbols, emoji), and the rest.
std::pair<QString, QString> splitAtSymbols(const QString& text) {
  const auto at = std::find_if(text.begin(), text.end(),
                               [](QChar c) { return c.unicode() >= 0x2000 || c.isSurrogate(); });
  const auto index = static_cast<qsizetype>(at - text.begin());
  return {text.left(index), text.mid(index)};
}

struct LineMetrics {
  qreal ascent = 0;
  qreal descent = 0;
  qreal advance = 0;
};

// Where a line `width` wide with `ascent` and `descent` starts inside `box` under the alignment
// `flags`: its left end and its baseline.
QPointF lineOrigin(const QRectF& box, int flags, qreal width, qreal ascent, qreal descent) {
  qreal x = box.left();
  if (flags & Qt::AlignHCenter) {
    x += (box.width() - width) / 2;
  } else if (flags & Qt::AlignRight) {
    x += box.width() - width;
  }
  qreal baseline = box.top() + ascent;
  if (flags & Qt::AlignVCenter) {
    baseline = box.top() + (box.height() - (ascent + descent)) / 2 + ascent;
  } else if (flags & Qt::AlignBottom) {
    baseline = box.bottom() - descent;
  }
  return {x, baseline};
}

// The line `text` makes in `font` (with the fonts it falls back to), measured once.
const LineMetrics& lineMetrics(const QFont& font, const QString& text) {
  static QHash<QString, LineMetrics> cache;
  const QString key = text + QChar(0x1F) + fontKey(font);
  auto found = cache.constFind(key);
  if (found != cache.constEnd()) return *found;
  keepSmall(cache);
  const QString shown = withoutLoneEmojiSelectors(text);
  if (const std::optional<EmojiLine> emoji = emojiLine(font, shown)) {
    return *cache.insert(key, LineMetrics{emoji->ascent, emoji->descent, emoji->advance});
  }
  QTextLayout layout(shown, layoutFont(font, shown));
  layout.setFormats(emojiPresentationRanges(font, shown));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  return *cache.insert(key, LineMetrics{line.ascent(), line.descent(), line.naturalTextWidth()});
}

// The glyphs of a plain text (ASCII: digits, letters, "$") straight from the font's character
// map, with their advance, or none when a character is missing from the font. For the timers of a
// monospaced font this is what shaping gives, at a fraction of its cost; timers are laid out
// anew every second.
struct PlainGlyphs {
  QGlyphRun run;
  qreal advance = 0;
};

// A font's ASCII glyphs and advances, looked up once per character.
struct AsciiGlyphs {
  QRawFont raw;
  bool monospaced = false;
  std::array<std::optional<std::pair<quint32, qreal>>, 128> glyphs;

  // The glyph and advance of `c`; glyph 0 when the font lacks it.
  std::pair<quint32, qreal> glyph(char16_t c) {
    auto& known = glyphs[c];
    if (!known) {
      const QList<quint32> index = raw.glyphIndexesForString(QString(QChar(c)));
      const quint32 glyph = index.size() == 1 ? index.front() : 0;
      const QList<QPointF> advance = raw.advancesForGlyphIndexes({glyph});
      known.emplace(glyph, advance.isEmpty() ? 0.0 : advance.front().x());
    }
    return *known;
  }
};

std::optional<PlainGlyphs> plainGlyphs(const QFont& font, const QString& text) {
  if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
    return std::nullopt;
  }
  static QHash<QString, std::shared_ptr<AsciiGlyphs>> fonts;
  const QString key = fontKey(font);
  auto found = fonts.constFind(key);
  if (found == fonts.constEnd()) {
    keepSmall(fonts);
    auto glyphs = std::make_shared<AsciiGlyphs>();
    glyphs->raw = QRawFont::fromFont(font);
    // Character by character is what shaping gives only where no pair of letters is kerned.
    glyphs->monospaced = QFontInfo(font).fixedPitch();
    found = fonts.insert(key, std::move(glyphs));
  }
  AsciiGlyphs& ascii = **found;
  if (!ascii.raw.isValid() || !ascii.monospaced) return std::nullopt;
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(text.size());
  positions.reserve(text.size());
  qreal x = 0;
  for (const QChar c : text) {
    const auto [glyph, advance] = ascii.glyph(c.unicode());
    if (glyph == 0) return std::nullopt;
    indexes.append(glyph);
    positions.append(QPointF(x, 0));
    x += advance;
  }
  PlainGlyphs glyphs;
  glyphs.run.setRawFont(ascii.raw);
  glyphs.run.setGlyphIndexes(indexes);
  glyphs.run.setPositions(positions);
  glyphs.advance = x;
  return glyphs;
}

// Draws the single line `plain` + `symbols` as drawText would, with `symbols` (which may be empty)
// from a kept image.
void drawComposedLine(QPainter& painter, const QRectF& box, int flags, const QString& plain,
                      const QString& symbols, const QFont& font, QColor color) {
  // Measured each time: plain texts such as timers change every second and would fill the cache.
  const QFontMetricsF metrics(font);
  const std::optional<PlainGlyphs> glyphs = plainGlyphs(font, plain);
  const LineMetrics head{metrics.ascent(), metrics.descent(),
                         glyphs ? glyphs->advance : metrics.horizontalAdvance(plain)};
  static const LineMetrics none;
  const LineMetrics& tail = symbols.isEmpty() ? none : lineMetrics(font, symbols);
  const qreal ascent = std::max(head.ascent, tail.ascent);
  const qreal descent = std::max(head.descent, tail.descent);
  const qreal width = head.advance + tail.advance;

  const QPointF origin = lineOrigin(box, flags, width, ascent, descent);
  qreal x = origin.x();
  const qreal baseline = origin.y();

  painter.setFont(font);
  painter.setPen(color);
  if (glyphs) {
    painter.drawGlyphRun(QPointF(x, baseline), glyphs->run);
  } else {
    painter.drawText(QPointF(x, baseline), plain);
  }
  if (symbols.isEmpty()) return;
  const QRectF symbolBox(x + head.advance, baseline - tail.ascent, std::ceil(tail.advance) + 1,
                         std::ceil(tail.ascent + tail.descent) + 1);
  drawCachedText(painter, symbolBox, Qt::AlignLeft | Qt::AlignTop, symbols, font, color);
}

// A character drawn from the symbol and emoji fonts: at or above U+2000, or followed by an emoji
// presentation selector or keycap mark that makes it an emoji.
bool symbolAt(const QString& text, qsizetype at) {
  const QChar c = text[at];
  if (c.unicode() >= 0x2000 || c.isSurrogate()) return true;
  const bool hasNext = at + 1 < text.size();
  return hasNext && (text[at + 1].unicode() == 0xFE0F || text[at + 1].unicode() == 0x20E3);
}

struct TextRun {
  QString text;
  bool symbols = false;
  LineMetrics metrics;
};

// `text` cut into runs of plain text and of symbols, each measured: plain runs directly (they
// may change every second), symbol runs once.
std::vector<TextRun> measuredRuns(const QFont& font, const QString& text) {
  std::vector<TextRun> runs;
  const QFontMetricsF plain(font);
  for (qsizetype start = 0; start < text.size();) {
    const bool symbols = symbolAt(text, start);
    qsizetype end = start + 1;
    while (end < text.size() && symbolAt(text, end) == symbols) ++end;
    TextRun run{text.mid(start, end - start), symbols, {}};
    run.metrics =
        symbols ? lineMetrics(font, run.text)
                : LineMetrics{plain.ascent(), plain.descent(), plain.horizontalAdvance(run.text)};
    runs.push_back(std::move(run));
    start = end;
  }
  return runs;
}

// The whole pixels inside `rect`.
QRect innerPixels(const QRectF& rect) {
  const int left = static_cast<int>(std::ceil(rect.left()));
  const int top = static_cast<int>(std::ceil(rect.top()));
  const int right = static_cast<int>(std::floor(rect.right()));
  const int bottom = static_cast<int>(std::floor(rect.bottom()));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

}  // namespace

void drawCachedText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                    const QFont& font, QColor color) {
  static QHash<TextKey, QImage> cache;
  const QPointF scale = deviceScale(painter).value_or(QPointF(1, 1));
  const TextKey key{text, fontKey(font), color.rgba(), KeptExtent(box.size(), scale), flags};
  auto found = cache.constFind(key);
  if (found == cache.constEnd()) {
    keepSmall(cache);
    QImage image(std::max(1, static_cast<int>(std::ceil(box.width() * scale.x()))),
                 std::max(1, static_cast<int>(std::ceil(box.height() * scale.y()))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter inner(&image);
      inner.setRenderHint(QPainter::TextAntialiasing);
      inner.scale(scale.x(), scale.y());
      drawTextDirect(inner, QRectF(QPointF(0, 0), box.size()), flags, text, font, color);
    }
    found = cache.insert(key, image);
  }
  painter.drawImage(
      QRectF(box.topLeft(), QSizeF(found->width() / scale.x(), found->height() / scale.y())),
      *found);
}

void drawTextDirect(QPainter& painter, const QRectF& box, int flags, const QString& text,
                    const QFont& font, QColor color) {
  constexpr int kWrapping = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced;
  // A selector after a lone emoji would only lend the line the height of the font Qt finds it in.
  const QString shown = withoutLoneEmojiSelectors(text);
  if (!(flags & (kWrapping | Qt::AlignBaseline))) {
    if (const std::optional<EmojiLine> line = emojiLine(font, shown)) {
      const QPointF origin = lineOrigin(box, flags, line->advance, line->ascent, line->descent);
      if (drawEmojiLine(painter, origin, *line, font, color)) return;
    }
  }
  painter.setFont(layoutFont(font, shown));
  painter.setPen(color);
  const QList<QTextLayout::FormatRange> emoji = emojiPresentationRanges(font, shown);
  if (emoji.isEmpty() || (flags & kWrapping) || shown.contains(QLatin1Char('\n'))) {
    painter.drawText(box, flags, shown);
    return;
  }
  // A line with an emoji that a text face would draw as text: laid out with the emoji face for it.
  QTextLayout layout(shown, painter.font());
  layout.setFormats(emoji);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  const QPointF origin =
      lineOrigin(box, flags, line.naturalTextWidth(), line.ascent(), line.descent());
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  layout.draw(&painter, QPointF(origin.x(), origin.y() - line.ascent()));
  painter.restore();
}

void drawChangingText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                      const QFont& font, QColor color) {
  const auto [plain, symbols] = splitAtSymbols(text);
  const bool oneLine = (flags & Qt::TextSingleLine) || !text.contains(QLatin1Char('\n'));
  if (!symbols.isEmpty() && (plain.isEmpty() || !oneLine || (flags & Qt::TextWordWrap))) {
    drawCachedText(painter, box, flags, text, font, color);
    return;
  }
  // Clipped to the box, as a kept image would be.
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  if (symbols.isEmpty() && (!oneLine || (flags & Qt::TextWordWrap))) {
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, flags, text);
  } else {
    drawComposedLine(painter, box, flags, plain, symbols, font, color);
  }
  painter.restore();
}

qreal lineAdvance(const QFont& font, const QString& text) {
  qreal advance = 0;
  for (const TextRun& run : measuredRuns(font, text)) advance += run.metrics.advance;
  return advance;
}

QString elidedLine(const QFont& font, const QString& text, qreal room) {
  const std::vector<TextRun> runs = measuredRuns(font, text);
  qreal whole = 0;
  for (const TextRun& run : runs) whole += run.metrics.advance;
  if (whole <= room) return text;
  const QString ellipsis(QChar(0x2026));
  room -= lineAdvance(font, ellipsis);
  const QFontMetricsF plain(font);
  QString shown;
  qreal used = 0;
  for (const TextRun& run : runs) {
    if (used + run.metrics.advance <= room) {
      shown += run.text;
      used += run.metrics.advance;
      continue;
    }
    // Symbols are kept whole; plain text is cut between characters.
    if (!run.symbols) {
      for (qsizetype i = 1; i <= run.text.size(); ++i) {
        if (used + plain.horizontalAdvance(run.text.left(i)) > room) {
          shown += run.text.left(i - 1);
          break;
        }
      }
    }
    break;
  }
  return room < 0 ? QString() : shown + ellipsis;
}

void drawLine(QPainter& painter, const QRectF& box, int flags, const QString& text,
              const QFont& font, QColor color) {
  const std::vector<TextRun> runs = measuredRuns(font, text);
  qreal ascent = 0;
  qreal descent = 0;
  qreal width = 0;
  for (const TextRun& run : runs) {
    ascent = std::max(ascent, run.metrics.ascent);
    descent = std::max(descent, run.metrics.descent);
    width += run.metrics.advance;
  }
  const QPointF origin = lineOrigin(box, flags, width, ascent, descent);
  qreal x = origin.x();
  const qreal baseline = origin.y();
  painter.setFont(font);
  painter.setPen(color);
  for (const TextRun& run : runs) {
    if (run.symbols) {
      const QRectF symbolBox(x, baseline - run.metrics.ascent, std::ceil(run.metrics.advance) + 1,
                             std::ceil(run.metrics.ascent + run.metrics.descent) + 1);
      drawCachedText(painter, symbolBox, Qt::AlignLeft | Qt::AlignTop, run.text, font, color);
    } else {
      painter.drawText(QPointF(x, baseline), run.text);
    }
    x += run.metrics.advance;
  }
}

qreal cachedAdvance(const QFont& font, const QString& text) {
  return lineMetrics(font, text).advance;
}

void drawCachedShape(QPainter& painter, const QRectF& area, const QString& key,
                     const std::function<void(QPainter&)>& paint) {
  const std::optional<QPointF> scale = deviceScale(painter);
  if (!scale) {
    paint(painter);
    return;
  }
  static QHash<ShapeKey, QImage> cache;
  // Where the area starts on the device, split into whole pixels and sub-pixel steps.
  const QPointF origin = painter.deviceTransform().map(area.topLeft());
  auto split = [](double at, int& whole) {
    whole = static_cast<int>(std::floor(at));
    const int steps = static_cast<int>(std::round((at - whole) * kSubPixelSteps));
    if (steps >= kSubPixelSteps) {
      ++whole;
      return 0;
    }
    return steps;
  };
  int x = 0;
  int y = 0;
  const int stepX = split(origin.x(), x);
  const int stepY = split(origin.y(), y);
  const double fx = stepX / kSubPixelSteps;
  const double fy = stepY / kSubPixelSteps;

  const ShapeKey fullKey{key, KeptExtent(area.size(), *scale), stepX, stepY};
  auto found = cache.constFind(fullKey);
  if (found == cache.constEnd()) {
    keepSmall(cache);
    QImage image(static_cast<int>(std::ceil(fx + area.width() * scale->x())) + 1,
                 static_cast<int>(std::ceil(fy + area.height() * scale->y())) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter inner(&image);
      inner.setRenderHints(painter.renderHints());
      inner.translate(fx, fy);
      inner.scale(scale->x(), scale->y());
      inner.translate(-area.topLeft());
      paint(inner);
    }
    found = cache.insert(fullKey, image);
  }
  // Copied pixel for pixel: undo every transform down to the device.
  painter.save();
  painter.setWorldTransform(painter.worldTransform() * painter.deviceTransform().inverted());
  painter.drawImage(QPoint(x, y), *found);
  painter.restore();
}

void drawRoundedPanel(QPainter& painter, const QRectF& box, qreal radius, const QRegion& dirty) {
  // Only where the painter maps logical pixels onto whole device pixels do the dirty rectangles
  // cover the same pixels as the shape's inside.
  const QTransform transform = painter.deviceTransform();
  const bool wholePixels = transform.type() <= QTransform::TxTranslate &&
                           transform.dx() == std::round(transform.dx()) &&
                           transform.dy() == std::round(transform.dy());
  if (wholePixels && !dirty.isEmpty()) {
    // Away from the corners and the outline (and its antialiased pixel) the shape is a plain
    // rectangle of the brush.
    const QPen pen = painter.pen();
    const qreal edge = (pen.style() == Qt::NoPen ? 0.0 : std::max<qreal>(1.0, pen.widthF())) + 1;
    const QRegion plain =
        QRegion(innerPixels(box.adjusted(edge, radius + edge, -edge, -radius - edge))) +
        QRegion(innerPixels(box.adjusted(radius + edge, edge, -radius - edge, -edge)));
    if ((dirty - plain).isEmpty()) {
      const QBrush brush = painter.brush();
      if (brush.style() == Qt::NoBrush) return;
      // One rectangle clip at a time: a fill under a clip of many rectangles goes span by span.
      for (const QRect& rect : dirty) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.fillRect(rect, brush);
        painter.restore();
      }
      return;
    }
  }
  painter.drawRoundedRect(box, radius, radius);
}

}  // namespace hedgeloom
