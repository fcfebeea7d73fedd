// SPDX-License-Identifier: GPL-3.0-or-later
// Field geometry: plot indexes, rows and the neighbours of a plot.
#pragma once

#include <cstdint>
#include <vector>

namespace hedgeloom {

// The field is eight plots wide; plot index i lies in row i / 8, column i % 8.
inline constexpr int64_t kFieldColumns = 8;
// A new game has three rows; the "fieldrow" upgrade adds a fourth.
inline constexpr int64_t kBasePlotCount = 24;
inline constexpr int64_t kFullPlotCount = 32;

// The orthogonal neighbours of `index` among `count` plots, in the order right, left, below,
// above. The grid never wraps around its edges.
std::vector<int64_t> neighborsOf(int64_t index, int64_t count);

// The up to eight surrounding plots of `index`, row by row from above-left to below-right.
std::vector<int64_t> kingNeighborsOf(int64_t index, int64_t count);

}  // namespace hedgeloom
