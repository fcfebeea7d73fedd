// SPDX-License-Identifier: GPL-3.0-or-later
// Texts drawn from kept pictures of their symbols and emoji, and measured the same way.
#include "ui/theme/text_painter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "ui/theme/emoji_bitmaps.h"
#include "ui/theme/paint_caches.h"
#include "ui/theme/stealth_theme.h"

namespace hedgeloom {

namespace {

constexpr int kWrapping = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced;

// Device pixels per logical unit along each axis, or none under rotation or shear.
std::optional<QPointF> deviceScale(const QPainter& painter) {
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0) {
    return std::nullopt;
  }
  return QPointF(transform.m11(), transform.m22());
}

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

// The line `shown` (without lone selectors) makes in `font` (with the fonts it falls back to),
// measured once.
LineMetrics lineMetrics(PaintCaches& caches, const QFont& font, const QString& shown) {
  const QString key = shown + QChar(0x1F) + caches.fontKey(font);
  if (const std::optional<LineMetrics> found = caches.lineMetrics.find(key)) return *found;
  if (const std::optional<EmojiLine> emoji = emojiLine(font, shown)) {
    return caches.lineMetrics.insert(key,
                                     LineMetrics{emoji->ascent, emoji->descent, emoji->advance});
  }
  QTextLayout layout(shown, layoutFont(font, shown));
  layout.setFormats(emojiPresentationRanges(font, shown));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  return caches.lineMetrics.insert(
      key, LineMetrics{line.ascent(), line.descent(), line.naturalTextWidth()});
}

// A plain text's glyphs and how far they move the pen.
struct PlainGlyphs {
  QGlyphRun run;
  qreal advance = 0;
};

// The glyphs of a plain text (ASCII: digits, letters, "$") straight from the font's character
// map, or none when a character is missing from the font or the font is not monospaced. For the
// timers of a monospaced font this is what shaping gives, and what Qt measures, at a fraction of
// its cost; timers are laid out anew every second.
std::optional<PlainGlyphs> plainGlyphs(PaintCaches& caches, const QFont& font,
                                       const QString& text) {
  if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; })) {
    return std::nullopt;
  }
  const QString key = caches.fontKey(font);
  std::optional<std::shared_ptr<AsciiGlyphs>> found = caches.asciiFonts.find(key);
  if (!found) {
    auto glyphs = std::make_shared<AsciiGlyphs>();
    glyphs->raw = QRawFont::fromFont(font);
    // Character by character is what shaping gives only where no pair of letters is kerned.
    glyphs->monospaced = QFontInfo(font).fixedPitch();
    found = caches.asciiFonts.insert(key, std::move(glyphs));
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
  PlainGlyphs plain;
  plain.run.setRawFont(ascii.raw);
  plain.run.setGlyphIndexes(indexes);
  plain.run.setPositions(positions);
  plain.advance = x;
  return plain;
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
  std::optional<PlainGlyphs> glyphs;  // a plain run's, where the font's table gives them
};

// `shown` cut into runs of plain text and of symbols, each measured: plain runs directly (they
// may change every second), from the font's table where it has their glyphs, symbol runs once.
std::vector<TextRun> measuredRuns(PaintCaches& caches, const QFont& font, const QString& shown) {
  std::vector<TextRun> runs;
  const QFontMetricsF plain(font);
  for (qsizetype start = 0; start < shown.size();) {
    const bool symbols = symbolAt(shown, start);
    qsizetype end = start + 1;
    while (end < shown.size() && symbolAt(shown, end) == symbols) ++end;
    TextRun run{shown.mid(start, end - start), symbols, {}, std::nullopt};
    if (symbols) {
      run.metrics = lineMetrics(caches, font, run.text);
    } else {
      run.glyphs = plainGlyphs(caches, font, run.text);
      run.metrics =
          LineMetrics{plain.ascent(), plain.descent(),
                      run.glyphs ? run.glyphs->advance : plain.horizontalAdvance(run.text)};
    }
    runs.push_back(std::move(run));
    start = end;
  }
  return runs;
}

bool hasSymbols(const QString& shown) {
  for (qsizetype i = 0; i < shown.size(); ++i) {
    if (symbolAt(shown, i)) return true;
  }
  return false;
}

// QPainter::drawText(box, flags, shown) in `font` and `color`, where a single line of colour
// emoji comes from bitmaps decoded once per emoji (see emoji_bitmaps.h) instead of being laid out
// and decoded again for this size.
void drawDirect(QPainter& painter, const QRectF& box, int flags, const QString& shown,
                const QFont& font, QColor color) {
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

}  // namespace

TextPainter::TextPainter(QPainter& painter) : TextPainter(painter, PaintCaches::current()) {}

TextPainter::TextPainter(QPainter& painter, PaintCaches& caches)
    : painter_(painter), caches_(caches) {}

void TextPainter::draw(const QRectF& box, int flags, const QString& text, const QFont& font,
                       QColor color, TextChange change) {
  // A selector after a lone emoji would only lend the line the height of the font Qt finds it in.
  const QString shown = withoutLoneEmojiSelectors(text);
  // Plain letters cost no emoji layout: whether they stay or not, they are drawn as they come.
  if (change == TextChange::stable && hasSymbols(shown)) {
    drawKept(box, flags, shown, font, color);
  } else {
    drawTicking(box, flags, shown, font, color);
  }
}

void TextPainter::drawKept(const QRectF& box, int flags, const QString& shown, const QFont& font,
                           QColor color) {
  const QPointF scale = deviceScale(painter_).value_or(QPointF(1, 1));
  const TextKey key{shown, caches_.fontKey(font), color.rgba(), KeptExtent(box.size(), scale),
                    flags};
  std::optional<QImage> found = caches_.texts.find(key);
  if (!found) {
    QImage image(std::max(1, static_cast<int>(std::ceil(box.width() * scale.x()))),
                 std::max(1, static_cast<int>(std::ceil(box.height() * scale.y()))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter inner(&image);
      inner.setRenderHint(QPainter::TextAntialiasing);
      inner.scale(scale.x(), scale.y());
      drawDirect(inner, QRectF(QPointF(0, 0), box.size()), flags, shown, font, color);
    }
    const qsizetype cost = imageCost(image);
    found = caches_.texts.insert(key, std::move(image), cost);
  }
  painter_.drawImage(
      QRectF(box.topLeft(), QSizeF(found->width() / scale.x(), found->height() / scale.y())),
      *found);
}

void TextPainter::drawTicking(const QRectF& box, int flags, const QString& shown, const QFont& font,
                              QColor color) {
  const bool oneLine = (flags & Qt::TextSingleLine) || !shown.contains(QLatin1Char('\n'));
  if (!oneLine || (flags & kWrapping)) {
    // Lines of their own: with symbols, kept whole; plain, drawn as they come.
    if (hasSymbols(shown)) {
      drawKept(box, flags, shown, font, color);
      return;
    }
    painter_.save();
    painter_.setClipRect(box, Qt::IntersectClip);
    painter_.setFont(font);
    painter_.setPen(color);
    painter_.drawText(box, flags, shown);
    painter_.restore();
    return;
  }
  const std::vector<TextRun> runs = measuredRuns(caches_, font, shown);
  if (runs.size() == 1 && runs.front().symbols) {
    // Symbols alone do not change from one second to the next.
    drawKept(box, flags, shown, font, color);
    return;
  }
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
  painter_.save();
  painter_.setClipRect(box, Qt::IntersectClip);
  painter_.setFont(font);
  painter_.setPen(color);
  for (const TextRun& run : runs) {
    if (run.symbols) {
      const QRectF symbolBox(x, baseline - run.metrics.ascent, std::ceil(run.metrics.advance) + 1,
                             std::ceil(run.metrics.ascent + run.metrics.descent) + 1);
      drawKept(symbolBox, Qt::AlignLeft | Qt::AlignTop, run.text, font, color);
    } else if (run.glyphs) {
      painter_.drawGlyphRun(QPointF(x, baseline), run.glyphs->run);
    } else {
      painter_.drawText(QPointF(x, baseline), run.text);
    }
    x += run.metrics.advance;
  }
  painter_.restore();
}

qreal textAdvance(const QFont& font, const QString& text) {
  qreal advance = 0;
  for (const TextRun& run :
       measuredRuns(PaintCaches::current(), font, withoutLoneEmojiSelectors(text))) {
    advance += run.metrics.advance;
  }
  return advance;
}

QString elidedText(const QFont& font, const QString& text, qreal room) {
  const QString shown = withoutLoneEmojiSelectors(text);
  const std::vector<TextRun> runs = measuredRuns(PaintCaches::current(), font, shown);
  qreal whole = 0;
  for (const TextRun& run : runs) whole += run.metrics.advance;
  if (whole <= room) return shown;
  const QString ellipsis(QChar(0x2026));
  room -= textAdvance(font, ellipsis);
  const QFontMetricsF plain(font);
  QString kept;
  qreal used = 0;
  for (const TextRun& run : runs) {
    if (used + run.metrics.advance <= room) {
      kept += run.text;
      used += run.metrics.advance;
      continue;
    }
    // Symbols are kept whole; plain text is cut between characters.
    if (!run.symbols) {
      for (qsizetype i = 1; i <= run.text.size(); ++i) {
        if (used + plain.horizontalAdvance(run.text.left(i)) > room) {
          kept += run.text.left(i - 1);
          break;
        }
      }
    }
    break;
  }
  return room < 0 ? QString() : kept + ellipsis;
}

std::unique_ptr<QTextLayout> emojiTextLayout(const QString& text, const QFont& font) {
  const QString shown = withoutLoneEmojiSelectors(text);
  auto layout = std::make_unique<QTextLayout>(shown, layoutFont(font, shown));
  layout->setFormats(emojiPresentationRanges(font, shown));
  return layout;
}

}  // namespace hedgeloom
