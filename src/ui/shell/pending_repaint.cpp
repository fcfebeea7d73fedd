// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/pending_repaint.h"

#include <QtWidgets/private/qwidget_p.h>
#include <QtWidgets/private/qwidgetrepaintmanager_p.h>
#include <QWidget>

namespace hedgeloom {

// Unites the repaint manager's dirty region with the regions its listed widgets hold themselves,
// all in window coordinates.
QRegion pendingRepaint(const QWidget& window) {
  const QWidgetRepaintManager* manager = QWidgetPrivate::get(&window)->maybeRepaintManager();
  if (!manager) return QRegion(window.rect());
  QRegion region = manager->dirtyRegion();
  for (const QWidget* widget : manager->dirtyWidgetList()) {
    // Each widget's region is in its own coordinates: a pixel at (2, 3) in a child placed at (10,
    // 20) becomes (12, 23).
    region += QWidgetPrivate::get(widget)->dirty.translated(widget->mapTo(&window, QPoint(0, 0)));
  }
  return region & window.rect();
}

}  // namespace hedgeloom
