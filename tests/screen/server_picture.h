// SPDX-License-Identifier: GPL-3.0-or-later
// What the X server really shows of a window, for tests that compare it with a full paint.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace hedgeloom::testing {

// The server's picture of `window` once painting has settled: two grabs in a row that agree.
inline QImage settledScreen(const QWidget& window) {
  QImage last;
  for (int attempt = 0; attempt < 50; ++attempt) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QImage now =
        window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    if (!last.isNull() && now == last) return now;
    last = std::move(now);
    QTest::qWait(20);
  }
  ADD_FAILURE() << "the window kept changing on the server";
  return last;
}

}  // namespace hedgeloom::testing
