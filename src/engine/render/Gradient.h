#pragma once
// A colour gradient over 0..1: colour keys and alpha keys blended linearly
// between neighbours, held flat beyond the first and last key.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A colour key (rgb) at a time in 0..1.
struct GradientColorKey {
  Color color;
  float time = 0;
};
/// An alpha key at a time in 0..1.
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

/// Colour and alpha as functions of a time in 0..1.
class Gradient {
 public:
  /// White and opaque throughout.
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  /// From a to b (colour and alpha).
  static Gradient TwoColors(Color a, Color b);

  /// Colour at t (clamped to 0..1); rgb from the colour keys, a from the alpha keys.
  Color Evaluate(float t) const;
  const std::vector<GradientColorKey>& ColorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphas_; }

 private:
  std::vector<GradientColorKey> colors_{{Color::White(), 0}, {Color::White(), 1}};
  std::vector<GradientAlphaKey> alphas_{{1, 0}, {1, 1}};
};

}  // namespace engine
