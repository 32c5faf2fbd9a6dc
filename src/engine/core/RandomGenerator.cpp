/*
 * Turns four 32-bit words of state into a repeatable sequence: Seed fills them, NextUInt steps
 * them, and the ranges and circle points are computed from its output.
 */
#include "engine/core/RandomGenerator.h"

#include <cmath>

namespace engine {

void RandomGenerator::Seed(uint32_t seed) {
  x_ = seed;
  y_ = x_ * 1812433253u + 1;
  z_ = y_ * 1812433253u + 1;
  w_ = z_ * 1812433253u + 1;
  if ((x_ | y_ | z_ | w_) == 0) w_ = 1;
}

uint32_t RandomGenerator::NextUInt() {
  uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Taken in 64 bits because max - min can overflow an int. Range(2, 5) has span 3 and gives 2 to
  // 4.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

// Keeps 23 bits, which a float holds exactly, so the largest draw gives exactly 1.
float RandomGenerator::Value() { return static_cast<float>(NextUInt() & 0x7fffff) / static_cast<float>(0x7fffff); }

float RandomGenerator::Range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return std::isfinite(min) ? min : (std::isfinite(max) ? max : 0.0f);
  return min + (max - min) * Value();
}

Vec2 RandomGenerator::InsideUnitCircle() {
  float a = Value() * 2 * kPi;
  // The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, whose
  // disc is a quarter of the circle.
  float r = std::sqrt(Value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vec2 RandomGenerator::OnUnitCircle() {
  float a = Value() * 2 * kPi;
  return {std::cos(a), std::sin(a)};
}

}  // namespace engine
