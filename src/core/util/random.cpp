// SPDX-License-Identifier: GPL-3.0-or-later
// Random sources: the system generator and a scripted one for tests.
#include "core/util/random.h"

#include <algorithm>

namespace hedgeloom {

// Draws numbers either from a seeded engine or from two separate queues filled in advance. Queued
// values are used front to back and brought into range as they are drawn.
SystemRandom::SystemRandom() : engine_(std::random_device{}()) {}
SystemRandom::SystemRandom(uint64_t seed) : engine_(seed) {}

int64_t SystemRandom::nextInt(int64_t n) {
  // Keeps the distribution's bounds in order: n = 0 would ask for 0 to -1.
  if (n <= 1) return 0;
  return std::uniform_int_distribution<int64_t>(0, n - 1)(engine_);
}

double SystemRandom::nextDouble() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

ScriptedRandom::ScriptedRandom(std::initializer_list<int64_t> ints,
                               std::initializer_list<double> doubles)
    : ints_(ints), doubles_(doubles) {}

ScriptedRandom& ScriptedRandom::ints(std::initializer_list<int64_t> values) {
  ints_.insert(ints_.end(), values);
  return *this;
}

ScriptedRandom& ScriptedRandom::doubles(std::initializer_list<double> values) {
  doubles_.insert(doubles_.end(), values);
  return *this;
}

ScriptedRandom& ScriptedRandom::fallback(double value) {
  fallbackDouble_ = value;
  return *this;
}

int64_t ScriptedRandom::nextInt(int64_t n) {
  ++intDraws_;
  if (ints_.empty() || n <= 1) {
    // A draw with only one possible answer still uses up a scripted integer.
    if (!ints_.empty()) ints_.pop_front();
    return 0;
  }
  int64_t v = ints_.front();
  ints_.pop_front();
  v %= n;
  // The remainder keeps the sign of v: -1 with n = 6 stays -1 and becomes 5 here.
  return v < 0 ? v + n : v;
}

double ScriptedRandom::nextDouble() {
  ++doubleDraws_;
  if (doubles_.empty()) return fallbackDouble_;
  double v = doubles_.front();
  doubles_.pop_front();
  return std::clamp(v, 0.0, 0.9999999999999999);
}

}  // namespace hedgeloom
