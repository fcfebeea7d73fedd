// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the views paint text. Colour emoji are slow: every layout of a text with one decodes
// the glyph's bitmap again (here they come from emoji_bitmaps.h where they can). So a text that
// comes back is drawn once into a kept picture and copied from then on, and a text that is new
// every second draws its plain letters as they come and copies its symbols and emoji from kept
// pictures. Either way the pixels are those of QPainter::drawText. Emoji presentation selectors
// after lone emoji are taken care of here: callers pass the text as the game has it.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <memory>

class QPainter;

namespace hedgeloom {

class PaintCaches;

// How often a text changes, which decides what is kept of it.
enum class TextChange {
  // Symbols, names, numbers: texts that come back. With symbols or emoji, drawn from a picture
  // kept per text, font, colour, box, alignment and resolution; plain letters cost no emoji
  // layout and are drawn as they come, as for a ticking text.
  stable,
  // Timers, status lines: a new text every second or so, which would only fill a cache. Its plain
  // runs are drawn directly, its runs of symbols and emoji from kept pictures. Clipped to the box.
  ticking,
};

// Paints texts through `painter` with the kept pictures of `caches`.
class TextPainter {
 public:
  explicit TextPainter(QPainter& painter);
  TextPainter(QPainter& painter, PaintCaches& caches);

  // Draws `text` inside `box` with the alignment `flags` (Qt::Alignment and Qt::TextFlag values)
  // in `font` and `color`, as QPainter::drawText(box, flags, text) would.
  void draw(const QRectF& box, int flags, const QString& text, const QFont& font, QColor color,
            TextChange change = TextChange::stable);

 private:
  void drawKept(const QRectF& box, int flags, const QString& shown, const QFont& font,
                QColor color);
  void drawTicking(const QRectF& box, int flags, const QString& shown, const QFont& font,
                   QColor color);

  QPainter& painter_;
  PaintCaches& caches_;
};

// The horizontal advance of the single line `text` in `font`, as TextPainter draws it: its
// symbols and emoji measured once, its plain runs each time.
qreal textAdvance(const QFont& font, const QString& text);

// `text` whole when it fits `room`, otherwise the longest start of it that fits with an ellipsis
// after it (symbols are never cut), measured as textAdvance measures.
QString elidedText(const QFont& font, const QString& text, qreal room);

// A layout of `text` in `font` (not yet broken into lines) whose emoji come out as TextPainter
// draws them, for texts that wrap over several lines, such as the log's.
std::unique_ptr<QTextLayout> emojiTextLayout(const QString& text, const QFont& font);

}  // namespace hedgeloom
