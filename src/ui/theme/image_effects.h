// SPDX-License-Identifier: GPL-3.0-or-later
// Effects applied to pictures the views keep: colours mixed through a matrix and a soft blur.
#pragma once

#include <array>

class QImage;

namespace hedgeloom {

// Rows give the output red, green and blue from the input red, green and blue.
using ColorMatrix = std::array<std::array<double, 3>, 3>;

// Colours pulled most of the way towards grey, as the backdrop of an empty plot shows its soil.
inline constexpr ColorMatrix kMutedColors{{
    {0.6375, 0.1788, 0.0181},
    {0.0532, 0.7631, 0.0181},
    {0.0532, 0.1788, 0.5804},
}};

// Mixes every pixel's red, green and blue through `matrix` (rounded, clamped to 0..255), keeping
// its alpha. `image` must be in Format_ARGB32 (not premultiplied).
void mixColors(QImage& image, const ColorMatrix& matrix);

// Blurs `image` (premultiplied ARGB32) with `rounds` rounds of a box of `radius` pixels each way,
// across and then down (three rounds come close to a Gaussian). The outside counts as transparent,
// so the edges fade.
void boxBlur(QImage& image, int radius, int rounds);

}  // namespace hedgeloom
