// SPDX-License-Identifier: GPL-3.0-or-later
// The browser hand-off for links in the log.
#include "ui/platform/open_url.h"

#include <QDesktopServices>
#include <QUrl>

namespace hedgeloom {

void openExternalUrl(const std::string& link) {
  const QUrl url(QString::fromStdString(link), QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return;
  QDesktopServices::openUrl(url);
}

}  // namespace hedgeloom
