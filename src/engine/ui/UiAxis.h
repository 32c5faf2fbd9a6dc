#pragma once
// Per-axis access to 2D vectors (0 = x, 1 = y), for code that works along either axis.
#include "engine/core/Math.h"

namespace engine::ui_axis {

inline float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline float& Ref(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
inline void Set(Vec2& v, int axis, float x) { Ref(v, axis) = x; }

}  // namespace engine::ui_axis
