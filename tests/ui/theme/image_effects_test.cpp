// SPDX-License-Identifier: GPL-3.0-or-later
// The effects on kept pictures, on pictures small enough to check pixel by pixel.
#include "ui/theme/image_effects.h"

#include <gtest/gtest.h>

#include <QImage>

namespace hedgeloom {
namespace {

TEST(ImageEffectsTest, MutedColorsPullTowardsGreyAndKeepAlpha) {
  const struct {
    const char* label;
    QRgb in;
    QRgb out;
  } cases[] = {
      {"white", qRgba(255, 255, 255, 255), qRgba(213, 213, 207, 255)},
      {"red", qRgba(255, 0, 0, 255), qRgba(163, 14, 14, 255)},
      {"green, half transparent", qRgba(0, 255, 0, 128), qRgba(46, 195, 46, 128)},
      {"blue", qRgba(0, 0, 255, 255), qRgba(5, 5, 148, 255)},
      {"black", qRgba(0, 0, 0, 255), qRgba(0, 0, 0, 255)},
      {"transparent", qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, c.in);
    image.setPixel(1, 0, c.in);
    mixColors(image, kMutedColors);
    EXPECT_EQ(image.pixel(0, 0), c.out);
    EXPECT_EQ(image.pixel(1, 0), c.out);
  }
}

// The alpha of every pixel, row by row.
std::vector<std::vector<int>> alphas(const QImage& image) {
  std::vector<std::vector<int>> rows;
  for (int y = 0; y < image.height(); ++y) {
    rows.emplace_back();
    for (int x = 0; x < image.width(); ++x) rows.back().push_back(qAlpha(image.pixel(x, y)));
  }
  return rows;
}

TEST(ImageEffectsTest, ABoxBlurSpreadsEvenlyAndFadesAtTheEdges) {
  const QRgb black = qRgba(0, 0, 0, 255);
  // One dark dot in the middle of 5 x 5, a box of one pixel each way, one round: a 3 x 3 square
  // of a ninth each.
  QImage dot(5, 5, QImage::Format_ARGB32_Premultiplied);
  dot.fill(Qt::transparent);
  dot.setPixel(2, 2, black);
  boxBlur(dot, 1, 1);
  EXPECT_EQ(alphas(dot), (std::vector<std::vector<int>>{{0, 0, 0, 0, 0},
                                                        {0, 28, 28, 28, 0},
                                                        {0, 28, 28, 28, 0},
                                                        {0, 28, 28, 28, 0},
                                                        {0, 0, 0, 0, 0}}));
  // A dark square 4 x 3 fades where the window reaches past its edge, more in the corners; the
  // inside stays whole.
  QImage square(4, 3, QImage::Format_ARGB32_Premultiplied);
  square.fill(black);
  boxBlur(square, 1, 1);
  EXPECT_EQ(alphas(square), (std::vector<std::vector<int>>{
                                {113, 170, 170, 113}, {170, 255, 255, 170}, {113, 170, 170, 113}}));
}

}  // namespace
}  // namespace hedgeloom
