// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon, looked up where the install puts it.
#include "ui/platform/window_icon.h"

#include <QCoreApplication>
#include <QFileInfo>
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

}  // namespace

QIcon windowIcon(bool disguised) {
  if (disguised) return QIcon::fromTheme(QStringLiteral("utilities-terminal"));
  const QIcon themed = QIcon::fromTheme(QStringLiteral("hedgeloom"));
  return themed.isNull() ? installedIcon() : themed;
}

}  // namespace hedgeloom
