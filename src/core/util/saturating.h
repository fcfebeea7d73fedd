// SPDX-License-Identifier: GPL-3.0-or-later
// Saturating arithmetic for values read from a save file, which may hold any 64-bit integer:
// every sum and difference of stored counts, money and times goes through these, so a hand-edited
// save gives a very large number instead of a wrapped one (or undefined behaviour).
#pragma once

#include <cstdint>
#include <limits>

namespace hedgeloom {

inline constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
inline constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

// a + b, held at the int64 bounds instead of overflowing.
constexpr int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? kInt64Max : kInt64Min;
}

// a − b, held at the int64 bounds instead of overflowing.
constexpr int64_t saturatingSub(int64_t a, int64_t b) {
  int64_t diff = 0;
  if (!__builtin_sub_overflow(a, b, &diff)) return diff;
  return b < 0 ? kInt64Max : kInt64Min;
}

// a × b, held at the int64 bounds instead of overflowing.
constexpr int64_t saturatingMul(int64_t a, int64_t b) {
  int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? kInt64Min : kInt64Max;
}

// A double rounded toward zero and held inside the int64 range (NaN gives 0).
constexpr int64_t saturatingFromDouble(double value) {
  if (!(value == value)) return 0;
  if (value >= 9223372036854775807.0) return kInt64Max;
  if (value <= -9223372036854775808.0) return kInt64Min;
  return static_cast<int64_t>(value);
}

}  // namespace hedgeloom
