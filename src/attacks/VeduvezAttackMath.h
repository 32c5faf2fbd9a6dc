#pragma once
// The vector steps the attacks' phase loops share: a velocity moved toward a
// wanted one by at most a step, a vector shortened to a cap, and the finite test
// of a point.
#include <cmath>

#include "engine/core/Math.h"

namespace attack_math {

/// From toward to by at most step (reaching to when closer).
inline engine::Vec2 MoveTowards(engine::Vec2 from, engine::Vec2 to, float step) {
  const engine::Vec2 d = to - from;
  const float l = d.Length();
  return l <= step || l == 0 ? to : from + d * (step / l);
}
/// v shortened to cap when longer.
inline engine::Vec2 CapLength(engine::Vec2 v, float cap) {
  const float l = v.Length();
  return l > cap ? v * (cap / l) : v;
}
inline bool Finite(engine::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace attack_math
