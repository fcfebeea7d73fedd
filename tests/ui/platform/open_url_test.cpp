// SPDX-License-Identifier: GPL-3.0-or-later
// Opening links: a good link reaches the desktop's URL opener, anything else is dropped quietly.
#include "ui/platform/open_url.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <vector>

namespace hedgeloom {
namespace {

// Takes the place of the browser for the schemes it is registered for.
class RecordingOpener : public QObject {
  Q_OBJECT

 public:
  std::vector<QString> opened;

 public Q_SLOTS:
  void open(const QUrl& url) { opened.push_back(url.toString()); }
};

TEST(OpenExternalUrlTest, HandsOnlyUsableLinksToTheOpener) {
  RecordingOpener opener;
  for (const char* scheme : {"https", "http"}) {
    QDesktopServices::setUrlHandler(scheme, &opener, "open");
  }
  struct Case {
    const char* label;
    const char* link;
    bool opened;
  };
  const Case cases[] = {
      {"site address", "https://example.org", true},
      {"plain http", "http://example.org/news", true},
      {"empty", "", false},
      {"no scheme", "example.org", false},
      {"not a link", "http://exa mple.org/%zz", false},
  };
  for (const Case& c : cases) {
    opener.opened.clear();
    openExternalUrl(c.link);
    EXPECT_EQ(opener.opened.size(), c.opened ? 1u : 0u) << c.label;
    if (c.opened && !opener.opened.empty()) {
      EXPECT_EQ(opener.opened[0], c.link) << c.label;
    }
  }
  for (const char* scheme : {"https", "http"}) QDesktopServices::unsetUrlHandler(scheme);
}

}  // namespace
}  // namespace hedgeloom

#include "open_url_test.moc"
