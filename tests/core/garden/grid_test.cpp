// SPDX-License-Identifier: GPL-3.0-or-later
// Neighbourhoods of plots: order of the result and the edges of the field.
#include <gtest/gtest.h>

#include <vector>

#include "core/garden/grid.h"

namespace hedgeloom {
namespace {

// The expected vector is compared element by element, so the order of the neighbours matters as
// well as the set. The count decides where the field ends: 24 is three rows of eight, 32 is four.
struct NeighbourCase {
  const char* label;
  int64_t index;
  int64_t count;
  std::vector<int64_t> expected;
};

// For plot 9 the offsets are +1, -1, +8 and -8, giving 10, 8, 17, 1. Plot 8 starts a row, so 7 is
// not its left neighbour although the numbers are adjacent.
TEST(GridTest, OrthogonalNeighboursGoRightLeftBelowAboveWithoutWrapping) {
  const NeighbourCase cases[] = {
      {"top-left corner", 0, 24, {1, 8}},
      {"top-right corner", 7, 24, {6, 15}},
      {"left edge does not wrap to the row above", 8, 24, {9, 16, 0}},
      {"right edge does not wrap to the next row", 15, 24, {14, 23, 7}},
      {"middle plot", 9, 24, {10, 8, 17, 1}},
      {"bottom row of three has no plot below", 20, 24, {21, 19, 12}},
      {"same plot with a fourth row", 20, 32, {21, 19, 28, 12}},
      {"last plot of four rows", 31, 32, {30, 23}},
  };
  for (const NeighbourCase& c : cases)
    EXPECT_EQ(neighborsOf(c.index, c.count), c.expected) << c.label;
}

// Plot 20 of 32 yields 11, 12, 13 above, 19 and 21 beside it, then 27, 28, 29 below. Plots off the
// field are left out and the rest keep their order.
TEST(GridTest, SurroundingPlotsGoRowByRowFromAboveLeft) {
  const NeighbourCase cases[] = {
      {"left edge", 8, 24, {0, 1, 9, 16, 17}},
      {"top-left corner", 0, 24, {1, 8, 9}},
      {"top-right corner", 7, 24, {6, 14, 15}},
      {"middle plot", 9, 24, {0, 1, 2, 8, 10, 16, 17, 18}},
      {"bottom-right corner", 23, 24, {14, 15, 22}},
      {"right edge", 15, 24, {6, 7, 14, 22, 23}},
      {"bottom row reaches into a fourth row", 20, 32, {11, 12, 13, 19, 21, 27, 28, 29}},
  };
  for (const NeighbourCase& c : cases) {
    EXPECT_EQ(kingNeighborsOf(c.index, c.count), c.expected) << c.label;
  }
}

}  // namespace
}  // namespace hedgeloom
