// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing two pictures of the same size, for drawings that may differ by antialiasing.
#pragma once

#include <QImage>
#include <cstdlib>

namespace hedgeloom {

// The share of pixels where any channel (alpha too) differs by more than `tolerance`.
inline double differingShare(const QImage& a, const QImage& b, int tolerance = 40) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb r = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(r)) > tolerance || std::abs(qGreen(p) - qGreen(r)) > tolerance ||
          std::abs(qBlue(p) - qBlue(r)) > tolerance ||
          std::abs(qAlpha(p) - qAlpha(r)) > tolerance) {
        ++differing;
      }
    }
  }
  return static_cast<double>(differing) / (a.width() * a.height());
}

}  // namespace hedgeloom
