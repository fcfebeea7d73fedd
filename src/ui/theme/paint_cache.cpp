// SPDX-License-Identifier: GPL-3.0-or-later
// Kept images of shapes, drawn again by copying pixels.
#include "ui/theme/paint_cache.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "ui/theme/paint_caches.h"

namespace hedgeloom {

namespace {

// Shapes are kept per position inside a device pixel, in steps of this fraction.
constexpr double kSubPixelSteps = 8;

// Device pixels per logical unit along each axis, or none under rotation or shear.
std::optional<QPointF> deviceScale(const QPainter& painter) {
  const QTransform transform = painter.deviceTransform();
  if (transform.type() > QTransform::TxScale || transform.m11() <= 0 || transform.m22() <= 0) {
    return std::nullopt;
  }
  return QPointF(transform.m11(), transform.m22());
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

void drawCachedShape(QPainter& painter, const QRectF& area, const QString& key,
                     const std::function<void(QPainter&)>& paint) {
  const std::optional<QPointF> scale = deviceScale(painter);
  if (!scale) {
    paint(painter);
    return;
  }
  BoundedCache<ShapeKey, QImage>& cache = PaintCaches::current().shapes;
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
  std::optional<QImage> found = cache.find(fullKey);
  if (!found) {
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
    const qsizetype cost = imageCost(image);
    found = cache.insert(fullKey, std::move(image), cost);
  }
  // Copied pixel for pixel: undo every transform down to the device.
  painter.save();
  painter.setWorldTransform(painter.worldTransform() * painter.deviceTransform().inverted());
  painter.drawImage(QPoint(x, y), *found);
  painter.restore();
}

bool mapsToWholePixels(const QPainter& painter) {
  const QTransform transform = painter.deviceTransform();
  return transform.type() <= QTransform::TxTranslate &&
         transform.dx() == std::round(transform.dx()) &&
         transform.dy() == std::round(transform.dy());
}

void drawRoundedPanel(QPainter& painter, const QRectF& box, qreal radius, const QRegion& dirty) {
  // Where the painter maps logical pixels onto whole device pixels the dirty rectangles cover the
  // same pixels as the shape's inside. Stretched (zoom), a dirty rectangle covers parts of device
  // pixels at its edges; the whole device pixels it touches are still inside the shape, away
  // from its edges, where every pixel is the brush's colour.
  const QTransform device = painter.deviceTransform();
  const bool whole = mapsToWholePixels(painter);
  const bool stretched =
      !whole && device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0;
  const QBrush brush = painter.brush();
  const bool opaque = brush.style() == Qt::SolidPattern && brush.color().alpha() == 255;
  if ((whole || (stretched && opaque)) && !dirty.isEmpty()) {
    // Away from the corners and the outline (and its antialiased pixel, and the device pixel a
    // stretched edge touches) the shape is a plain rectangle of the brush.
    const QPen pen = painter.pen();
    const qreal edge =
        (pen.style() == Qt::NoPen ? 0.0 : std::max<qreal>(1.0, pen.widthF())) + (whole ? 1 : 2);
    const QRegion plain =
        QRegion(innerPixels(box.adjusted(edge, radius + edge, -edge, -radius - edge))) +
        QRegion(innerPixels(box.adjusted(radius + edge, edge, -radius - edge, -edge)));
    const QRegion edges = dirty - plain;
    if (whole && !edges.isEmpty()) {
      // The inside filled as below, the shape drawn only where the dirty rectangles reach its
      // corners or outline: drawn whole it would be rasterized span by span, and a large one
      // handed to Qt's thread pool.
      const QRegion inside = dirty & plain;
      if (brush.style() != Qt::NoBrush) {
        for (const QRect& rect : inside) {
          // Whole pixels: without antialiasing the fill is one copy a row, not spans.
          painter.save();
          painter.setClipRect(rect, Qt::IntersectClip);
          painter.setRenderHint(QPainter::Antialiasing, false);
          painter.fillRect(rect, brush);
          painter.restore();
        }
      }
      // A few rows at a time: a tall edge is many spans.
      constexpr int kEdgeRows = 24;
      for (const QRect& rect : edges) {
        for (int top = rect.top(); top <= rect.bottom(); top += kEdgeRows) {
          painter.save();
          painter.setClipRect(
              QRect(rect.left(), top, rect.width(), std::min(kEdgeRows, rect.bottom() + 1 - top)),
              Qt::IntersectClip);
          painter.drawRoundedRect(box, radius, radius);
          painter.restore();
        }
      }
      return;
    }
    if (edges.isEmpty()) {
      if (brush.style() == Qt::NoBrush) return;
      // One rectangle clip at a time: a fill under a clip of many rectangles goes span by span.
      for (const QRect& rect : dirty) {
        painter.save();
        if (whole) {
          painter.setClipRect(rect, Qt::IntersectClip);
          painter.fillRect(rect, brush);
        } else {
          // Filled in device pixels, without antialiasing: under the stretch an antialiased fill
          // is rasterized span by span (a large one over Qt's thread pool).
          const QRect pixels = device.mapRect(QRectF(rect)).toAlignedRect();
          painter.setWorldTransform(painter.worldTransform() * device.inverted());
          painter.setRenderHint(QPainter::Antialiasing, false);
          painter.fillRect(pixels, brush.color());
        }
        painter.restore();
      }
      return;
    }
  }
  painter.drawRoundedRect(box, radius, radius);
}

}  // namespace hedgeloom
