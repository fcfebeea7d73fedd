// SPDX-License-Identifier: GPL-3.0-or-later
// Tooltips on a Wayland compositor. A tooltip there is a popup surface, which the compositor maps
// only beside a parent surface it knows; the tip is a window of its own, so it must name the
// window it belongs to. The compositor always blends translucent surfaces, so the tip keeps its
// shadow.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "ui/theme/theme_tip.h"

namespace hedgeloom {
namespace {

class WaylandTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "wayland") GTEST_SKIP() << "runs on Wayland only";
    owner.resize(300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, 10000));
  }
  void TearDown() override { ThemeTip::hideText(); }

  QWidget owner;
};

TEST_F(WaylandTipTest, ATipIsShownBesideItsWindowWithItsShadow) {
  // The headless compositor has no seat: nothing has the focus, as when the pointer rests on
  // the game's window while another program has the keyboard.
  ThemeTip::showText(owner.mapToGlobal(QPoint(50, 50)), QStringLiteral("plot 5: Carrot"), &owner);
  ThemeTip* tip = ThemeTip::shown();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return tip->windowHandle() != nullptr && tip->windowHandle()->isExposed(); }, 5000))
      << "the compositor never mapped the tip";
  EXPECT_TRUE(tip->testAttribute(Qt::WA_TranslucentBackground)) << "the tip lost its shadow";
}

}  // namespace
}  // namespace hedgeloom
