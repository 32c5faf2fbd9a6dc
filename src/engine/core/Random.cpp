#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
// xorshift128: small, fast and the same on every machine.
struct State {
  uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void Random::InitState(uint32_t seed) {
  State& s = S();
  s.x = seed;
  s.y = s.x * 1812433253u + 1;
  s.z = s.y * 1812433253u + 1;
  s.w = s.z * 1812433253u + 1;
  if ((s.x | s.y | s.z | s.w) == 0) s.w = 1;
}

uint32_t Random::NextUInt() {
  State& s = S();
  uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

float Random::Value() { return static_cast<float>(NextUInt() & 0x7fffff) / static_cast<float>(0x7fffff); }

float Random::Range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return std::isfinite(min) ? min : 0.0f;
  return min + (max - min) * Value();
}

Vec2 Random::InsideUnitCircle() {
  float a = Value() * 2 * kPi;
  float r = std::sqrt(Value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vec2 Random::OnUnitCircle() {
  float a = Value() * 2 * kPi;
  return {std::cos(a), std::sin(a)};
}

}  // namespace engine
