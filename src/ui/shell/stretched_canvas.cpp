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

// Copies `source` (whole) into `target` at `at`, pixel for pixel; both have one format.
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
    for (const QRect& rect : asked) {
      QImage part(rect.size(), format);
      paintAfresh(part, QPoint(0, 0), toDevice, canvasOnDevice, rect, *option, widget);
      painter->drawImage(rect.topLeft(), part);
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
    for (const QRect& rect : now) {
      paintAfresh(kept_, rect.topLeft() - keptOrigin_, toDevice, canvasOnDevice, rect, *option,
                  widget);
    }
    due_ -= now;
    for (const QRect& rect : asked) {
      painter->drawImage(rect.topLeft(), kept_, rect.translated(-keptOrigin_));
    }
  }
  painter->restore();
}

void StretchedCanvasItem::paintAfresh(QImage& target, QPoint at, const QTransform& toDevice,
                                      const QRect& canvasOnDevice, const QRect& deviceRect,
                                      const QStyleOptionGraphicsItem& option, QWidget* widget) {
  // The scratch picture covers the whole canvas and is painted under the view's own transform
  // (moved by the canvas's place on the device): a band then comes out as the same pixels as in
  // a paint of the whole canvas, whatever rows it starts at.
  if (scratch_.size() != canvasOnDevice.size() || scratch_.format() != target.format()) {
    scratch_ = QImage(canvasOnDevice.size(), target.format());
  }
  const QTransform toScratch =
      toDevice * QTransform::fromTranslate(-canvasOnDevice.left(), -canvasOnDevice.top());
  for (int top = deviceRect.top(); top <= deviceRect.bottom(); top += kBandRows) {
    const QRect band(deviceRect.left(), top, deviceRect.width(),
                     std::min(kBandRows, deviceRect.bottom() + 1 - top));
    const QRect inScratch = band.translated(-canvasOnDevice.topLeft());
    {
      // No clip: Qt hands the widgets the painter's clip in logical pixels, which a band's edge
      // need not fall on. What is painted beside the band (up to a logical pixel) is not copied.
      QPainter scratch(&scratch_);
      scratch.setCompositionMode(QPainter::CompositionMode_Source);
      scratch.fillRect(inScratch, background_);
      scratch.setCompositionMode(QPainter::CompositionMode_SourceOver);
      scratch.setRenderHints(hints_);
      scratch.setTransform(toScratch);
      QStyleOptionGraphicsItem bandOption(option);
      bandOption.exposedRect = toDevice.inverted().mapRect(QRectF(band)) & boundingRect();
      QGraphicsProxyWidget::paint(&scratch, &bandOption, widget);
    }
    copyPixels(scratch_, inScratch, target, at + QPoint(0, top - deviceRect.top()));
    if (&target == &kept_) {
      ++lastPaint_.bands;
      lastPaint_.pixels += qint64(band.width()) * band.height();
    }
  }
}

}  // namespace hedgeloom
