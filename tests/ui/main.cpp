// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the widget tests with a QApplication on Qt's off-screen platform, with the game's theme.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/accessibility/accessibility.h"
#include "ui/theme/stealth_theme.h"

int main(int argc, char** argv) {
  // No display is needed; keep an explicit choice from the environment.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  hedgeloom::registerThemeFonts();
  hedgeloom::installStealthTheme(app);
  hedgeloom::installAccessibility();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
