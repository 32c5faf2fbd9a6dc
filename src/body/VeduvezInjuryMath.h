#pragma once
// Pure formulas shared by the vitals and every physics-facing caller.
#include <cmath>

#include "engine/core/Math.h"

/// Guards and formulas of the injury engine.
struct VeduvezInjuryMath {
  /// Neither infinite nor not-a-number.
  static bool Finite(float value) { return engine::mathf::Finite(value); }
  /// Both components finite.
  static bool Finite(engine::Vec2 value) { return value.IsFinite(); }
};
