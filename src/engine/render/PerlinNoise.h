#pragma once
// Two-dimensional gradient (Perlin) noise with a feature size of one unit,
// giving values of about 0..1 (0.5 on every whole-number grid point).
namespace engine {

/// Smooth 2D noise over the plane; the same arguments always give the same value.
float PerlinNoise(float x, float y);

}  // namespace engine
