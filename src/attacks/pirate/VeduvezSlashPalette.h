#pragma once
// The green palette and colour steps of the three-blade wave's effects,
// shared by its stance and its wave drawing.
#include <cmath>

#include "engine/core/Math.h"

namespace slash_palette {

inline constexpr engine::Color Pine{0.035f, 0.13f, 0.095f, 1};
inline constexpr engine::Color Jade{0.2f, 0.71f, 0.44f, 1};
inline constexpr engine::Color Mint{0.55f, 0.95f, 0.7f, 1};
inline constexpr engine::Color Frost{0.9f, 1.0f, 0.95f, 1};
inline constexpr engine::Color Steel{0.92f, 0.96f, 1.0f, 1};

/// The colour with its alpha multiplied.
inline engine::Color Tint(engine::Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
/// Red, green and blue toward b by t (clamped); the alpha stays.
inline engine::Color Toward(engine::Color a, engine::Color b, float t) {
  t = engine::mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}
/// The direction of v in degrees.
inline float Angle(engine::Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }

}  // namespace slash_palette
