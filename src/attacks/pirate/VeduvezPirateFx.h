#pragma once
// The formulas the pirate-crew effects share: their sine hash of
// 127.1 v + 43.7, the overshooting ease-out of their pop-ins, and the unit
// vector that stays zero for a degenerate direction.
#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "engine/core/Math.h"

namespace pirate_fx {

/// clamp01(frac(sin(127.1 v + 43.7) × 43758.547)).
inline float Noise(float v) { return attack_fx::SineHash(127.1f * v + 43.7f); }

/// Ease-out-back: 0 at t = 0, about 1.1 on the way, 1 from t = 1 on (u = clamp01(t) − 1).
inline float BackOut(float t) {
  const float u = engine::mathf::Clamp01(std::isfinite(t) ? t : 0.0f) - 1;
  return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

/// v over its length, or zero when it is no longer than 0.00001.
inline engine::Vec2 Unit(engine::Vec2 v) {
  const float l = v.Length();
  return l > 0.00001f ? v / l : engine::Vec2{};
}

}  // namespace pirate_fx
