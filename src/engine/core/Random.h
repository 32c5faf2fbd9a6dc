#pragma once
// Gameplay randomness with the platform's meanings: an integer range excludes
// its maximum, a float range includes both ends. One process-wide stream,
// seeded at start (fixed when headless) and re-seedable for tests.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  /// min..max-1; returns min when max <= min.
  static int Range(int min, int max);
  /// min..max inclusive (order of the two does not matter).
  static float Range(float min, float max);
  /// 0..1 inclusive.
  static float Value();
  static Vec2 InsideUnitCircle();
  static Vec2 OnUnitCircle();
  static uint32_t NextUInt();
};

}  // namespace engine
