// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel by pixel effects on kept pictures.
#include "ui/theme/image_effects.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace hedgeloom {

void mixColors(QImage& image, const ColorMatrix& matrix) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      const double r = qRed(p), g = qGreen(p), b = qBlue(p);
      auto channel = [&](size_t row) {
        const auto& m = matrix[row];
        return std::clamp(static_cast<int>(std::lround(m[0] * r + m[1] * g + m[2] * b)), 0, 255);
      };
      line[x] = qRgba(channel(0), channel(1), channel(2), qAlpha(p));
    }
  }
}

void boxBlur(QImage& image, int radius, int rounds) {
  const int width = image.width();
  const int height = image.height();
  std::vector<uint32_t> buffer(static_cast<size_t>(std::max(width, height)));
  // One pass along every row (`across`) or every column: a running sum over the window
  // [i - radius, i + radius], clipped to the line.
  auto pass = [&](bool across) {
    const int lines = across ? height : width;
    const int length = across ? width : height;
    for (int line = 0; line < lines; ++line) {
      auto at = [&](int i) -> QRgb& {
        return across ? reinterpret_cast<QRgb*>(image.scanLine(line))[i]
                      : reinterpret_cast<QRgb*>(image.scanLine(i))[line];
      };
      int sum[4] = {0, 0, 0, 0};
      auto add = [&](int j, int sign) {
        const QRgb p = at(j);
        sum[0] += sign * qRed(p), sum[1] += sign * qGreen(p), sum[2] += sign * qBlue(p),
            sum[3] += sign * qAlpha(p);
      };
      for (int j = 0; j < std::min(length, radius); ++j) add(j, 1);
      // Divided by the full window: the edges fade as if the outside were transparent.
      const int window = 2 * radius + 1;
      for (int i = 0; i < length; ++i) {
        if (i + radius < length) add(i + radius, 1);
        if (i - radius - 1 >= 0) add(i - radius - 1, -1);
        buffer[static_cast<size_t>(i)] =
            qRgba(sum[0] / window, sum[1] / window, sum[2] / window, sum[3] / window);
      }
      for (int i = 0; i < length; ++i) at(i) = buffer[static_cast<size_t>(i)];
    }
  };
  for (int round = 0; round < rounds; ++round) {
    pass(true);
    pass(false);
  }
}

}  // namespace hedgeloom
