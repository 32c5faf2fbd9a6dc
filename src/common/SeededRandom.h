#pragma once
// The one reproducible generator: Knuth's subtractive generator with a 56-slot
// table, seeded from one 32-bit integer. Every sequence that must come out the
// same on every run (landscapes, wreck cuts, menu art) draws from it; gameplay
// randomness uses engine::Random instead.
#include <array>
#include <cstdint>

/// Subtractive generator; the same seed always gives the same sequence of draws.
class SeededRandom {
 public:
  static constexpr int32_t M = 2147483647;

  explicit SeededRandom(int32_t seed);

  /// One raw draw in 0..M-1.
  int32_t Next();
  /// min <= value < max (min when max <= min).
  int32_t Next(int32_t min, int32_t max);
  /// 0 <= value < max.
  int32_t Next(int32_t max) { return Next(0, max); }
  /// 0 <= value < 1.
  double NextDouble() { return Next() * (1.0 / M); }

 private:
  std::array<int32_t, 56> table_{};
  int a_ = 0;
  int b_ = 21;
};
