#pragma once
// The formulas the ninja effect recipes share: their single-precision sine
// hash of s * 12.9898 + 7.23, the unit vector it scatters to, turning, angles,
// a tinted colour, and painting a picture from a formula of its pixels.
#include <vector>

#include "engine/core/Math.h"

namespace ninja_fx {

/// clamp01(frac(sin(s * 12.9898 + 7.23) * 43758.547)) in single precision.
float Noise(float s);
/// The unit vector at 2 pi times the noise of s.
engine::Vec2 Scatter(float s);
/// v turned counter-clockwise by degrees.
engine::Vec2 Rotate(engine::Vec2 v, float degrees);
/// atan2 in degrees.
float Angle(engine::Vec2 v);
/// c with its alpha multiplied.
engine::Color Tint(engine::Color c, float alpha);
/// The unit vector of v, or zero when v is no longer than 0.00001.
engine::Vec2 Unit(engine::Vec2 v);

/// The pixels of a formula of (column, row), row 0 at the bottom.
template <class Formula>
std::vector<engine::Color32> PaintPixels(int width, int height, Formula pixel) {
  std::vector<engine::Color32> out(size_t(width) * height);
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column) out[size_t(row) * width + column] = engine::ToColor32(pixel(column, row));
  return out;
}

}  // namespace ninja_fx
