#pragma once
// A random sequence of its own, for code that must not disturb (or be
// disturbed by) the process-wide stream: the same seed gives the same values
// on every machine. Ranges mean what they mean for Random.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// A seedable xorshift128 generator; the process-wide Random is one of these.
class RandomGenerator {
 public:
  RandomGenerator() = default;
  explicit RandomGenerator(uint32_t seed) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextUInt();
  /// min..max-1; returns min when max <= min.
  int Range(int min, int max);
  /// min..max inclusive (order of the two does not matter); a non-finite end gives the finite one, else 0.
  float Range(float min, float max);
  /// 0..1 inclusive.
  float Value();
  Vec2 InsideUnitCircle();
  Vec2 OnUnitCircle();

 private:
  uint32_t x_ = 123456789, y_ = 362436069, z_ = 521288629, w_ = 88675123;
};

}  // namespace engine
