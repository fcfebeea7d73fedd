// SPDX-License-Identifier: GPL-3.0-or-later
// The theme's palette changes fade over 200 ms instead of jumping.
#include "ui/theme/theme_fade.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QVariantAnimation>

#include "ui/theme/stealth_theme.h"

namespace hedgeloom {
namespace {

// Puts the theme's palette back after each test: the other widget tests rely on it.
class ThemeFadeTest : public ::testing::Test {
 protected:
  // Being in the destructor, this also runs when a failed assertion ends a test early.
  ~ThemeFadeTest() override { QApplication::setPalette(stealthPalette()); }
};

TEST_F(ThemeFadeTest, BlendMixesEveryRoleOfEveryGroup) {
  QPalette from(Qt::white);
  QPalette to(Qt::black);
  // Only one role of the disabled group gets its own colours, so a blend that copied another group
  // or skipped this role would fail.
  from.setColor(QPalette::Disabled, QPalette::ToolTipText, QColor(200, 100, 0, 255));
  to.setColor(QPalette::Disabled, QPalette::ToolTipText, QColor(0, 100, 200, 55));
  const QPalette half = blendPalettes(from, to, 0.5);
  // Halfway in each channel, alpha included: red (200 + 0) / 2 = 100, blue (0 + 200) / 2 = 100,
  // alpha (255 + 55) / 2 = 155.
  EXPECT_EQ(half.color(QPalette::Disabled, QPalette::ToolTipText), QColor(100, 100, 100, 155));
  // The ends of the range must give back the palettes themselves, without rounding drift.
  EXPECT_EQ(blendPalettes(from, to, 0).color(QPalette::Inactive, QPalette::Window),
            from.color(QPalette::Inactive, QPalette::Window));
  EXPECT_EQ(blendPalettes(from, to, 1).color(QPalette::Active, QPalette::Text),
            to.color(QPalette::Active, QPalette::Text));
}

TEST_F(ThemeFadeTest, FadeRunsTwoHundredMillisecondsThroughTheMixedColours) {
  QApplication::setPalette(QPalette(QColor(0xFF, 0xFF, 0xFF)));
  auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
  QVariantAnimation* fade = fadePaletteTo(app, stealthPalette());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->duration(), 200);

  // Moves the animation by hand, so the colours checked do not depend on how fast the test runs.
  fade->setCurrentTime(100);
  const QColor mid = QApplication::palette().color(QPalette::Window);
  // Halfway from white to the background: red (255 + 15) / 2 = 135 and blue (255 + 22) / 2 = 138
  // in whole numbers.
  EXPECT_NEAR(mid.red(), (0xFF + 0x0F) / 2, 2);
  EXPECT_NEAR(mid.blue(), (0xFF + 0x16) / 2, 2);

  fade->setCurrentTime(200);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), palette::background);
  EXPECT_EQ(QApplication::palette().color(QPalette::ToolTipText), palette::bright);
}

TEST_F(ThemeFadeTest, InstallingTheThemeAgainFadesBackToItsColours) {
  auto& app = *static_cast<QApplication*>(QCoreApplication::instance());
  QApplication::setPalette(QPalette(Qt::white));
  installStealthTheme(app);
  EXPECT_NE(QApplication::palette().color(QPalette::Window), palette::background)
      << "the change is not a jump";
  // Waiting processes events, which the animation needs to advance. The limit is ten times the
  // fade's length, to allow for a slow machine.
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return QApplication::palette().color(QPalette::Window) == palette::background; }, 2000));
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 350)
      << "the style stays";
}

}  // namespace
}  // namespace hedgeloom
