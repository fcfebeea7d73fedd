// SPDX-License-Identifier: GPL-3.0-or-later
// Field geometry: plot indexes, rows and the neighbours of a plot.
#include "core/garden/grid.h"

namespace hedgeloom {
namespace {

// The plot at (row, column) seen from `index`, or -1 when it falls off the field.
int64_t offsetIndex(int64_t index, int64_t count, int64_t dRow, int64_t dCol) {
  const int64_t row = index / kFieldColumns + dRow;
  const int64_t col = index % kFieldColumns + dCol;
  if (row < 0 || col < 0 || col >= kFieldColumns) return -1;
  const int64_t next = row * kFieldColumns + col;
  return next < count ? next : -1;
}

}  // namespace

std::vector<int64_t> neighborsOf(int64_t index, int64_t count) {
  static constexpr int64_t kOffsets[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  std::vector<int64_t> result;
  if (index < 0) return result;
  for (const auto& offset : kOffsets) {
    const int64_t next = offsetIndex(index, count, offset[0], offset[1]);
    if (next >= 0) result.push_back(next);
  }
  return result;
}

std::vector<int64_t> kingNeighborsOf(int64_t index, int64_t count) {
  std::vector<int64_t> result;
  if (index < 0) return result;
  for (int64_t dRow = -1; dRow <= 1; ++dRow) {
    for (int64_t dCol = -1; dCol <= 1; ++dCol) {
      if (dRow == 0 && dCol == 0) continue;
      const int64_t next = offsetIndex(index, count, dRow, dCol);
      if (next >= 0) result.push_back(next);
    }
  }
  return result;
}

}  // namespace hedgeloom
