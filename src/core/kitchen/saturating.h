// Saturating sums and differences for kitchen times and money read from a save file, which may
// hold any 64-bit value.
#pragma once

#include <cstdint>
#include <limits>

namespace hedgeloom {

// a + b, held at the int64 bounds instead of overflowing.
inline int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// a − b, held at the int64 bounds instead of overflowing.
inline int64_t saturatingSub(int64_t a, int64_t b) {
  int64_t diff = 0;
  if (!__builtin_sub_overflow(a, b, &diff)) return diff;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace hedgeloom
