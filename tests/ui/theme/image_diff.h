// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures for the drawing tests: what a painting function draws on the game's background, and
// comparing two pictures of the same size that may differ by antialiasing.
#pragma once

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <functional>

#include "ui/theme/stealth_theme.h"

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

// A picture of `size` on the game's background of what `paint` draws, with the window's render
// hints, moved by `offset` and then scaled by `scale`.
inline QImage paintedOnBackground(QSize size, double scale, QPointF offset,
                                  const std::function<void(QPainter&)>& paint) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(palette::background);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  painter.translate(offset);
  painter.scale(scale, scale);
  paint(painter);
  return image;
}

// Whether anything was drawn on the background.
inline bool hasInk(const QImage& image) {
  const QRgb ground = QColor(palette::background).rgb();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != ground) return true;
    }
  }
  return false;
}

}  // namespace hedgeloom
