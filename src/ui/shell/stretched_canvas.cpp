// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/stretched_canvas.h"

#include <QBackingStore>
#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cstring>

#include "ui/shell/pending_repaint.h"

namespace hedgeloom {

namespace {

// Copies `sourceRect` of `source` into `target` at `at`, pixel for pixel; both have one format.
void copyPixels(const QImage& source, const QRect& sourceRect, QImage& target, QPoint at) {
  const int bytesPerPixel = source.depth() / 8;
  const auto rowBytes = static_cast<size_t>(sourceRect.width() * bytesPerPixel);
  for (int row = 0; row < sourceRect.height(); ++row) {
    std::memcpy(target.scanLine(at.y() + row) + at.x() * bytesPerPixel,
                source.constScanLine(sourceRect.y() + row) + sourceRect.x() * bytesPerPixel,
                rowBytes);
  }
}

// The format of the picture `painter` paints into, for pictures copied into it: text is then
// smoothed the same way.
QImage::Format pictureFormat(const QPainter& painter) {
  const QPaintDevice* device = painter.paintEngine()->paintDevice();
  if (device && device->devType() == QInternal::Image) {
    return static_cast<const QImage*>(device)->format();
  }
  if (device && device->devType() == QInternal::Pixmap &&
      !static_cast<const QPixmap*>(device)->hasAlphaChannel()) {
    return QImage::Format_RGB32;
  }
  return QImage::Format_ARGB32_Premultiplied;
}

// The widget to paint the device pixels `pixels` of `canvas` from, `area` being the canvas's
// rectangle that covers them: the innermost widget that paints all of itself
// (Qt::WA_OpaquePaintEvent), covers every one of those pixels (as Qt clips a widget's paint to
// the device pixels nearest its edges) and lies under nothing else there, as Qt itself repaints
// such a widget alone; the canvas when there is none.
QWidget* paintedFrom(QWidget& canvas, const QRect& area, const QRect& pixels,
                     const QTransform& toDevice) {
  QWidget* from = &canvas;
  QWidget* at = &canvas;
  QPoint atOffset(0, 0);
  for (;;) {
    QWidget* holder = nullptr;
    const QRect inAt = area.translated(-atOffset);
    const QObjectList& children = at->children();
    // The topmost child that reaches the area: it holds the pixels, or it overlaps what would.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      auto* candidate = qobject_cast<QWidget*>(*child);
      if (!candidate || candidate->isWindow() || !candidate->isVisible()) continue;
      if (!candidate->geometry().intersects(inAt)) continue;
      // A widget shaped by a mask (the canvas's border ring) reaches only its mask.
      if (const QRegion mask = candidate->mask();
          !mask.isEmpty() && !mask.translated(candidate->pos()).intersects(inAt)) {
        continue;
      }
      const QRect onDevice = toDevice.mapRect(candidate->geometry().translated(atOffset));
      if (onDevice.contains(pixels) && !candidate->graphicsEffect()) holder = candidate;
      break;
    }
    if (!holder) return from;
    atOffset += holder->pos();
    at = holder;
    if (at->testAttribute(Qt::WA_OpaquePaintEvent)) from = at;
  }
}

}  // namespace

StretchedCanvasItem::StretchedCanvasItem(QBrush background) : background_(std::move(background)) {}

bool StretchedCanvasItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::UpdateRequest) {
    noteChanged(pendingRepaint(*widget()));
  }
  return QGraphicsProxyWidget::eventFilter(watched, event);
}

void StretchedCanvasItem::noteChanged(const QRegion& canvasRegion) {
  if (canvasRegion.isEmpty()) return;
  if (!kept_.isNull()) {
    for (const QRect& rect : canvasRegion) {
      due_ += keptTransform_.mapRect(QRectF(rect)).toAlignedRect();
    }
  }
  if (!scene()) return;
  for (QGraphicsView* view : scene()->views()) {
    // A pixel more all round: the viewport's own pixels may be finer than its coordinates.
    const QTransform toViewport = deviceTransform(view->viewportTransform());
    QRegion asked;
    for (const QRect& rect : canvasRegion) {
      asked += toViewport.mapRect(QRectF(rect)).toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    view->viewport()->update(asked);
  }
}

void StretchedCanvasItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                QWidget* widget) {
  const QTransform toDevice = painter->deviceTransform();
  // Unstretched, Qt copies and fills on this thread anyway.
  if (!this->widget() || !this->widget()->isVisible() || !painter->paintEngine() ||
      toDevice.type() <= QTransform::TxTranslate || toDevice.type() > QTransform::TxScale) {
    QGraphicsProxyWidget::paint(painter, option, widget);
    return;
  }
  const QRect canvasOnDevice = toDevice.mapRect(boundingRect()).toAlignedRect();
  QRegion asked(toDevice.mapRect(option->exposedRect & boundingRect()).toAlignedRect());
  if (const QRegion clip = painter->paintEngine()->systemClip(); !clip.isEmpty()) asked &= clip;
  asked &= canvasOnDevice;
  if (asked.isEmpty()) return;

  const QImage::Format format = pictureFormat(*painter);
  hints_ = painter->renderHints();
  painter->save();
  // From here on the painter's coordinates are device pixels.
  painter->resetTransform();
  painter->setWorldTransform(painter->deviceTransform().inverted());
  painter->setCompositionMode(QPainter::CompositionMode_Source);
  // On screen the painter paints into the window's backing store; a grab paints through the
  // same widgets into a picture of its own.
  QBackingStore* store = widget ? widget->backingStore() : nullptr;
  if (!store || painter->paintEngine()->paintDevice() != store->paintDevice()) {
    // A grab or a print: afresh, nothing kept.
    const QRect bounds = asked.boundingRect();
    QImage part(bounds.size(), format);
    paintAfresh(asked, toDevice, canvasOnDevice, part, bounds.topLeft());
    for (const QRect& rect : asked) {
      painter->drawImage(rect.topLeft(), part, rect.translated(-bounds.topLeft()));
    }
  } else {
    if (kept_.size() != canvasOnDevice.size() || kept_.format() != format ||
        keptTransform_ != toDevice) {
      kept_ = QImage(canvasOnDevice.size(), format);
      keptOrigin_ = canvasOnDevice.topLeft();
      keptTransform_ = toDevice;
      due_ = QRegion(canvasOnDevice);
    }
    lastPaint_ = {};
    const QRegion now = due_ & asked;
    if (!now.isEmpty()) paintAfresh(now, toDevice, canvasOnDevice, kept_, keptOrigin_);
    due_ -= now;
    for (const QRect& rect : asked) {
      painter->drawImage(rect.topLeft(), kept_, rect.translated(-keptOrigin_));
    }
  }
  painter->restore();
}

void StretchedCanvasItem::paintAfresh(const QRegion& region, const QTransform& toDevice,
                                      const QRect& canvasOnDevice, QImage& target,
                                      QPoint targetOrigin) {
  // The scratch picture covers the whole canvas and is painted under the view's own transform
  // (moved by the canvas's place on the device): a band then comes out as the same pixels as in
  // a paint of the whole canvas, whatever rows it holds.
  if (scratch_.size() != canvasOnDevice.size() || scratch_.format() != target.format()) {
    scratch_ = QImage(canvasOnDevice.size(), target.format());
  }
  const QPoint scratchOrigin = canvasOnDevice.topLeft();
  const QTransform toScratch =
      toDevice * QTransform::fromTranslate(-scratchOrigin.x(), -scratchOrigin.y());
  const QTransform toCanvas = toDevice.inverted();
  const QRect bounds = region.boundingRect();
  // Bands lie on rows counted from the canvas's top; one paints all of the region it holds.
  const int first = (bounds.top() - scratchOrigin.y()) / kBandRows;
  const int last = (bounds.bottom() - scratchOrigin.y()) / kBandRows;
  for (int band = first; band <= last; ++band) {
    const QRegion part = region & QRect(canvasOnDevice.left(), scratchOrigin.y() + band * kBandRows,
                                        canvasOnDevice.width(), kBandRows);
    if (part.isEmpty()) continue;
    QRegion logical;
    for (const QRect& rect : part) logical += toCanvas.mapRect(QRectF(rect)).toAlignedRect();
    logical &= widget()->rect();
    {
      // No clip: Qt hands the widgets the painter's clip in logical pixels, which a band's edge
      // need not fall on. What is painted beside the band (up to a logical pixel) is not copied,
      // and the next band paints its own rows afresh.
      QPainter scratch(&scratch_);
      scratch.setCompositionMode(QPainter::CompositionMode_Source);
      for (const QRect& rect : part) scratch.fillRect(rect.translated(-scratchOrigin), background_);
      scratch.setCompositionMode(QPainter::CompositionMode_SourceOver);
      scratch.setRenderHints(hints_);
      scratch.setTransform(toScratch);
      // (An empty region would have the whole widget rendered.)
      if (!logical.isEmpty()) {
        QWidget* from =
            paintedFrom(*widget(), logical.boundingRect(), part.boundingRect(), toDevice);
        const QPoint offset = from->mapTo(widget(), QPoint(0, 0));
        const QRegion inFrom = logical.translated(-offset) & from->rect();
        from->render(&scratch, inFrom.boundingRect().topLeft() + offset, inFrom);
      }
    }
    for (const QRect& rect : part) {
      copyPixels(scratch_, rect.translated(-scratchOrigin), target, rect.topLeft() - targetOrigin);
      if (&target == &kept_) lastPaint_.pixels += qint64(rect.width()) * rect.height();
    }
    if (&target == &kept_) ++lastPaint_.bands;
  }
}

}  // namespace hedgeloom
