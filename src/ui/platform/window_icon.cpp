// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon, looked up where the install puts it.
#include "ui/platform/window_icon.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>
#include <QStringList>

namespace hedgeloom {

namespace {

// The sizes the install puts in the hicolor theme.
constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

QIcon installedIcon() {
  QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
  dataFolders << QCoreApplication::applicationDirPath() + QStringLiteral("/../share");
  QIcon icon;
  for (const QString& folder : dataFolders) {
    for (const int size : kIconSizes) {
      const QString file =
          QStringLiteral("%1/icons/hicolor/%2x%2/apps/hedgeloom.png").arg(folder).arg(size);
      if (QFileInfo::exists(file)) icon.addFile(file, QSize(size, size));
    }
    if (!icon.isNull()) return icon;
  }
  return icon;
}

// A dark screen with a green load graph, at `size` pixels.
QPixmap drawnMonitor(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal unit = size / 16.0;
  painter.setPen(QPen(QColor(0x9a, 0xa0, 0xa6), unit));
  painter.setBrush(QColor(0x20, 0x24, 0x28));
  painter.drawRoundedRect(QRectF(unit, 2 * unit, 14 * unit, 11 * unit), unit, unit);
  QPainterPath graph;
  const qreal points[][2] = {{2.5, 10}, {5, 8}, {7, 9}, {9, 5}, {11, 7}, {13.5, 4}};
  graph.moveTo(points[0][0] * unit, points[0][1] * unit);
  for (const auto& point : points) graph.lineTo(point[0] * unit, point[1] * unit);
  painter.setPen(
      QPen(QColor(0x4c, 0xd9, 0x64), 1.2 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(graph);
  return pixmap;
}

// An ordinary system monitor's icon: the theme's, else a drawn load graph.
QIcon systemMonitorIcon() {
  for (const char* name : {"utilities-system-monitor", "org.gnome.SystemMonitor", "ksysguard",
                           "utilities-system-monitor-symbolic"}) {
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(name));
    if (!themed.isNull()) return themed;
  }
  QIcon drawn;
  for (const int size : {16, 32, 48, 64}) drawn.addPixmap(drawnMonitor(size));
  return drawn;
}

}  // namespace

QIcon windowIcon(bool disguised) {
  if (disguised) return systemMonitorIcon();
  const QIcon themed = QIcon::fromTheme(QStringLiteral("hedgeloom"));
  return themed.isNull() ? installedIcon() : themed;
}

}  // namespace hedgeloom
