/*
 * Forwards the Random calls to one RandomGenerator shared by the whole process, so a draw moves
 * the sequence on for all callers. It is built on first use and keeps its default state until
 * InitState.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomGenerator.h"

namespace engine {

namespace {
RandomGenerator& S() {
  static RandomGenerator s;
  return s;
}
}  // namespace

void Random::InitState(uint32_t seed) { S().Seed(seed); }
uint32_t Random::NextUInt() { return S().NextUInt(); }
int Random::Range(int min, int max) { return S().Range(min, max); }
float Random::Value() { return S().Value(); }
float Random::Range(float min, float max) { return S().Range(min, max); }
Vec2 Random::InsideUnitCircle() { return S().InsideUnitCircle(); }
Vec2 Random::OnUnitCircle() { return S().OnUnitCircle(); }

}  // namespace engine
