// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the app-layer tests inside a Qt event loop owner, as the network code needs one.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
