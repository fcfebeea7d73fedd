// SPDX-License-Identifier: GPL-3.0-or-later
// Shapes drawn so that repaints stay cheap: large antialiased shapes are slow to fill, so they are
// drawn once into images (kept in PaintCaches) and copied from there on. Texts: text_painter.h.
#pragma once

#include <QRectF>
#include <QRegion>
#include <QString>
#include <functional>

class QPainter;

namespace hedgeloom {

// Draws what `paint` draws (in the painter's logical coordinates, inside `area`) from an image
// made once per `key` (kept in PaintCaches::current()), area size, resolution and sub-pixel
// position. `key` must name everything that changes the picture. Falls back to painting directly
// under a rotating or shearing transform.
void drawCachedShape(QPainter& painter, const QRectF& area, const QString& key,
                     const std::function<void(QPainter&)>& paint);

// Whether the painter maps logical pixels onto whole device pixels (no scale, whole offsets):
// only then does a rectangle of logical pixels cover whole device pixels, without blended edges.
bool mapsToWholePixels(const QPainter& painter);

// Draws the rounded rectangle `box` with the painter's pen and brush, as drawRoundedRect does,
// for a paint event of `dirty`. A large antialiased shape is rasterized whole however small the
// repaint; a repaint clear of the corners and the outline (a timer inside a pane) is a plain
// fill of the dirty rectangles instead, with the same pixels.
void drawRoundedPanel(QPainter& painter, const QRectF& box, qreal radius, const QRegion& dirty);

}  // namespace hedgeloom
