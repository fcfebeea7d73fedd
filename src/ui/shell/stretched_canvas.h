// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas as the stretching graphics view shows it.
#pragma once

#include <QBrush>
#include <QGraphicsProxyWidget>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>

namespace hedgeloom {

// A proxy for the canvas that shows the stretched canvas the way an unstretched window shows
// itself: only what changed is painted, in device pixels, and copied unscaled.
//
// The graphics view would repaint, for every batch of changes, the rectangle around all of them
// (a timer on the field and a figure in the title bar repaint everything between them), and Qt's
// raster engine hands every scaled fill of more than about a hundred spans (a hundred rows of a
// rectangle, fewer of an antialiased shape) to its thread pool and waits for it. So the proxy keeps
// the canvas as shown, in device pixels: each update of the canvas marks the device pixels it
// covers (rounded outwards) as due and asks the view to repaint exactly those; a paint on screen
// paints what is due band by band (a couple of dozen rows each, through a scratch picture: the
// canvas over `background` under the view's transform) into the kept picture and copies the
// asked-for rectangles from it. A paint anywhere else (a grab) paints afresh, band by band, and
// keeps nothing.
//
// The view this proxy lives in must not update its viewport by itself
// (QGraphicsView::NoViewportUpdate): the proxy asks for what it needs, and the host asks for
// the whole viewport when it moves or resizes the canvas.
class StretchedCanvasItem : public QGraphicsProxyWidget {
 public:
  // The height of a band in device pixels. Qt's raster engine hands a fill of more than about a
  // hundred spans (an antialiased shape has several a row) to its thread pool and waits for it.
  static constexpr int kBandRows = 16;

  explicit StretchedCanvasItem(QBrush background);

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // Forgets the kept picture: the next paint on screen paints the whole canvas afresh. For a
  // canvas that was shown elsewhere meanwhile.
  void forgetKept() { kept_ = QImage(); }

  // What the last paint on screen did (for tests and benchmarks): the bands and device pixels it
  // painted afresh.
  struct PaintCounts {
    int bands = 0;
    qint64 pixels = 0;
  };
  PaintCounts lastPaint() const { return lastPaint_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void noteChanged(const QRegion& canvasRegion);
  // Paints `region` (device pixels) of the canvas (on the device at `canvasOnDevice`) afresh, band
  // by band, into `target`, whose top left pixel lies at `targetOrigin` on the device.
  void paintAfresh(const QRegion& region, const QTransform& toDevice, const QRect& canvasOnDevice,
                   QImage& target, QPoint targetOrigin);

  QBrush background_;
  QPainter::RenderHints hints_;
  QImage scratch_;            // the canvas's size in device pixels
  QImage kept_;               // the canvas as shown, in device pixels from keptOrigin_
  QPoint keptOrigin_;         // where the canvas's top left corner lies on the device
  QTransform keptTransform_;  // the item's device transform kept_ was painted with
  QRegion due_;               // device pixels of kept_ that no longer show the canvas
  PaintCounts lastPaint_;
};

}  // namespace hedgeloom
