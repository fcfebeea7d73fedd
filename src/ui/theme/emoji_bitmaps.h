// SPDX-License-Identifier: GPL-3.0-or-later
// Colour emoji drawn from bitmaps decoded once. Qt decodes a colour emoji's bitmap (a PNG in the
// emoji font) again for every size it is shaped, measured and drawn at, and more than once each
// time: the first frame of a planted field would decode a hundred of them. Here each emoji is
// decoded once, at one size, and scaled down to the sizes asked for, placed where Qt places it.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringView>
#include <QTextLayout>
#include <QtGlobal>
#include <optional>
#include <vector>

class QPainter;

namespace hedgeloom {

// A single line of colour emoji, maybe with other text between them, laid out as Qt lays it out
// in its font. Lengths are in the font's pixels.
struct EmojiLine {
  // A stretch of the line: emoji glyphs of the emoji face, or other text that Qt lays out and
  // draws (symbols of other faces).
  struct Run {
    QString text;
    std::vector<quint32> glyphs;
    qreal advance = 0;
  };
  // The emoji face's family.
  QString face;
  // The emoji face's size relative to the decoded bitmaps.
  qreal scale = 1;
  qreal ascent = 0;
  qreal descent = 0;
  qreal advance = 0;
  std::vector<Run> runs;
};

// `text` in `font` as an emoji line, or none when it has no colour emoji, or when Qt would shape
// characters together (joiners, flags, skin tones, keycaps) or the text has spaces, or when the
// font is decorated (bold, italic, underlined, spaced), or its emoji come from two faces.
std::optional<EmojiLine> emojiLine(const QFont& font, const QString& text);

// Draws `line` with its baseline starting at `origin` (the painter's logical coordinates) as
// QPainter::drawText would in `font` and `color`, and leaves the painter with that font and pen.
// Returns false, having drawn nothing, when the painter rotates or shears, or draws the emoji
// larger than the decoded bitmaps.
bool drawEmojiLine(QPainter& painter, QPointF origin, const EmojiLine& line, const QFont& font,
                   QColor color);

// Draws every line of the laid-out `layout` at `origin` as QTextLayout::draw does with the
// painter's pen, its colour emoji from the bitmaps decoded once (Qt decodes each one again at
// every draw of a layout). Under a rotating or shearing painter, or for emoji drawn larger than
// the decoded bitmaps, Qt draws them.
void drawTextLayout(QPainter& painter, const QTextLayout& layout, QPointF origin);

// Whether `text` holds emoji that only shaping puts together: a zero-width joiner, keycap, flag,
// skin tone or tag sequence, or a text presentation selector.
bool hasJoinedEmoji(QStringView text);

// `text` without the emoji presentation selectors (U+FE0F) after lone emoji. Qt does not choose
// faces by them, so the glyphs stay the same; but it looks for a face that has the selector itself
// (a text font), matching and loading one more font for each size, and that face's height joins
// the line's: an emoji with a selector sat lower than one without. Selectors in joined sequences
// stay.
QString withoutLoneEmojiSelectors(const QString& text);

// Where `text` holds an emoji whose base character is drawn as text unless an emoji presentation
// selector follows it, and a text face of `font` has a glyph for it (Qt takes that glyph whatever
// follows): the stretch of each, with the emoji face put first. For a QTextLayout of `text` in
// `font`; empty for nearly every text.
QList<QTextLayout::FormatRange> emojiPresentationRanges(const QFont& font, const QString& text);

// Keeps the decoded emoji in the file at `path` between runs: those it holds for the installed
// emoji font are read from it instead of decoded, and it is written again a few seconds after new
// ones were decoded, or at quit. An empty path keeps nothing.
void keepEmojiBitmapsIn(const QString& path);

// Writes the kept file now, on a worker thread of the global thread pool.
void saveEmojiBitmaps();

// What the kept bitmaps depend on besides the font: written in the file, which is not read
// under another key.
QString emojiBitmapKey();

}  // namespace hedgeloom
