// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing helpers that keep repaints cheap. Colour emoji are slow: every layout of a text with one
// decodes the glyph's bitmap again (here they come from emoji_bitmaps.h where they can). Large
// antialiased shapes are slow to fill. Both are drawn once into images and copied from there on.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <functional>

class QPainter;

namespace hedgeloom {

// Draws `text` inside `box` with the alignment `flags` (Qt::Alignment and Qt::TextFlag values) as
// QPainter::drawText would, from an image made once per text, font, colour, box, flags and
// resolution. For texts that come back: symbols, numbers, names.
void drawCachedText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                    const QFont& font, QColor color);

// QPainter::drawText(box, flags, text) in `font` and `color`, for what is drawn once into a kept
// picture: a single line of colour emoji comes from bitmaps decoded once per emoji (see
// emoji_bitmaps.h) instead of being laid out and decoded again for this size.
void drawTextDirect(QPainter& painter, const QRectF& box, int flags, const QString& text,
                    const QFont& font, QColor color);

// drawCachedText for a text that changes often, such as a timer: plain text is drawn directly, and
// a single line that ends in symbols or emoji (a timer followed by markers) copies the kept image
// of its symbols, so a new text every second costs no emoji layout and fills no cache. Clipped to
// `box`.
void drawChangingText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                      const QFont& font, QColor color);

// A single line of plain text mixed with symbols or emoji (a status line), measured and drawn
// run by run: the plain runs directly, the symbol runs from kept images, so a line that changes
// every second costs no emoji layout. Not clipped; the caller makes sure it fits.
qreal lineAdvance(const QFont& font, const QString& text);
void drawLine(QPainter& painter, const QRectF& box, int flags, const QString& text,
              const QFont& font, QColor color);
// `text` whole when it fits `room`, otherwise the longest start of it that fits with an ellipsis
// after it (symbols are never cut), measured the same way.
QString elidedLine(const QFont& font, const QString& text, qreal room);

// The horizontal advance of `text` in `font`, measured once.
qreal cachedAdvance(const QFont& font, const QString& text);

// Draws what `paint` draws (in the painter's logical coordinates, inside `area`) from an image
// made once per `key`, area size, resolution and sub-pixel position. `key` must name everything
// that changes the picture. Falls back to painting directly under a rotating or shearing
// transform.
void drawCachedShape(QPainter& painter, const QRectF& area, const QString& key,
                     const std::function<void(QPainter&)>& paint);

// Draws the rounded rectangle `box` with the painter's pen and brush, as drawRoundedRect does,
// for a paint event of `dirty`. A large antialiased shape is rasterized whole however small the
// repaint; a repaint clear of the corners and the outline (a timer inside a pane) is a plain
// fill of the dirty rectangles instead, with the same pixels.
void drawRoundedPanel(QPainter& painter, const QRectF& box, qreal radius, const QRegion& dirty);

}  // namespace hedgeloom
