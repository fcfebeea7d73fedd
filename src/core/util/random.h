// SPDX-License-Identifier: GPL-3.0-or-later
// The random source every rule draws from: uniform integers in [0, n) and doubles in [0, 1).
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace hedgeloom {

class Random {
 public:
  virtual ~Random() = default;
  // Uniform integer in [0, n). REQUIRES: n >= 1.
  virtual int64_t nextInt(int64_t n) = 0;
  // Uniform double in [0, 1).
  virtual double nextDouble() = 0;
};

// The generator used in play: a Mersenne Twister seeded from the system.
class SystemRandom final : public Random {
 public:
  SystemRandom();
  explicit SystemRandom(uint64_t seed);
  int64_t nextInt(int64_t n) override;
  double nextDouble() override;

 private:
  std::mt19937_64 engine_;
};

// A random source that replays scripted draws, for tests. Integer draws take the next
// scripted integer (reduced modulo n), double draws the next scripted double; when the
// script runs out, integers give 0 and doubles give `fallbackDouble`. `draws()` counts
// every draw, so tests can check how many a rule made.
class ScriptedRandom final : public Random {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int64_t> ints, std::initializer_list<double> doubles);

  ScriptedRandom& ints(std::initializer_list<int64_t> values);
  ScriptedRandom& doubles(std::initializer_list<double> values);
  ScriptedRandom& fallback(double value);

  int64_t nextInt(int64_t n) override;
  double nextDouble() override;

  int draws() const { return intDraws_ + doubleDraws_; }
  int intDraws() const { return intDraws_; }
  int doubleDraws() const { return doubleDraws_; }

 private:
  std::deque<int64_t> ints_;
  std::deque<double> doubles_;
  double fallbackDouble_ = 0.0;
  int intDraws_ = 0;
  int doubleDraws_ = 0;
};

}  // namespace hedgeloom
