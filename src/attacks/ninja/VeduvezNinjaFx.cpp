#include "attacks/ninja/VeduvezNinjaFx.h"

#include <cmath>


using engine::Color;
using engine::Vec2;

namespace ninja_fx {

// In single precision all through, as the recipes' pictures were reviewed (the kit's hash works in double).
float Noise(float s) {
  const float v = std::sin(s * 12.9898f + 7.23f) * 43758.547f;
  return engine::mathf::Clamp01(v - std::floor(v));
}

Vec2 Scatter(float s) {
  const float a = 2 * engine::kPi * Noise(s);
  return {std::cos(a), std::sin(a)};
}

Vec2 Rotate(Vec2 v, float degrees) { return v.Rotated(degrees); }

float Angle(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }

Color Tint(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

Vec2 Unit(Vec2 v) {
  const float l = v.Length();
  return l > 0.00001f ? v / l : Vec2();
}

}  // namespace ninja_fx
