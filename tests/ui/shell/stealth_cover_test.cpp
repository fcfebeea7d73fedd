// SPDX-License-Identifier: GPL-3.0-or-later
// The process monitor repaints only the characters that changed, from kept pictures of its cells:
// what is on screen after each second is what painting it afresh shows, glyph by glyph, and a
// second repaints a small part of it.
#include "ui/shell/stealth_cover.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <string>

#include "present/process_monitor.h"
#include "ui/theme/image_diff.h"

namespace hedgeloom {
namespace {

constexpr TimeMs kStart = 1'700'000'000'000;

// Collects the regions the cover is asked to paint.
class PaintLog : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

class StealthCoverRepaintTest : public ::testing::TestWithParam<const char*> {
 protected:
  StealthCoverRepaintTest() : monitor(11, GetParam()) {
    cover.resize(520, 499);
    monitor.advanceTo(kStart);
    showSecond(0);
    cover.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&cover));
    cover.installEventFilter(&log);
    QApplication::processEvents();
  }

  void showSecond(int second) {
    monitor.advanceTo(kStart + second * 1000LL);
    clock = "14:03:" + std::to_string(10 + second % 50);
    cover.setFigures(monitor.snapshot(), clock);
  }

  QImage shown() const {
    return cover.screen()
        ->grabWindow(cover.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  QImage fresh() { return cover.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  ProcessMonitor monitor;
  std::string clock;
  StealthCover cover;
  PaintLog log;
};

TEST_P(StealthCoverRepaintTest, WhatIsOnScreenAfterEachSecondIsTheWholePicture) {
  // Through a minute of drifting figures, and a smaller window for the last part of it.
  for (int second = 1; second <= 60; ++second) {
    SCOPED_TRACE(second);
    if (second == 45) cover.resize(520, 300);
    showSecond(second);
    // The rows kept from the second before read as the monitor's lines.
    const int rows = static_cast<int>(cover.lines().size()) - (kMonitorHeadLine + 1);
    ASSERT_EQ(cover.lines(), monitorLines(monitor.snapshot(), clock, rows));
    QApplication::processEvents();
    const QImage now = shown();
    ASSERT_EQ(now.size(), cover.size());
    ASSERT_EQ(now, fresh());
    // The kept cells, changed character by character, show what drawing every glyph shows.
    cover.setCopyingCells(false);
    ASSERT_EQ(differingShare(now, fresh(), 2), 0.0);
    cover.setCopyingCells(true);
  }
}

TEST_P(StealthCoverRepaintTest, ASecondRepaintsTheChangedCharactersOnly) {
  int painted = 0;
  for (int second = 1; second <= 30; ++second) {
    log.painted = QRegion();
    showSecond(second);
    QApplication::processEvents();
    EXPECT_FALSE(log.painted.isEmpty()) << "the clock moves every second";
    EXPECT_TRUE((log.painted - cover.textArea()).isEmpty()) << "the prompt and pane stay";
    for (const QRect& rect : log.painted) painted += rect.width() * rect.height();
  }
  const QRect area = cover.textArea();
  EXPECT_LT(painted / 30, area.width() * area.height() / 8) << "most of the monitor stays as it is";
}

// A login name beyond ASCII takes more bytes than characters, and the table cuts it short.
INSTANTIATE_TEST_SUITE_P(Users, StealthCoverRepaintTest, ::testing::Values("anna", "zażółćgęślą"));

}  // namespace
}  // namespace hedgeloom
