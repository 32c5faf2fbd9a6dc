/*
 * Turns a screen size into a scale factor, either fixed or fitted to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScale(float w, float h) const {
  float s = 1;
  if (scaleMode == UiScaleMode::ConstantPixelSize) {
    s = scaleFactor;
  } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && w > 0 && h > 0) {
    float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    switch (matchMode) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        float t = mathf::Clamp01(matchWidthOrHeight);
        float lw = std::log2(sx), lh = std::log2(sy);
        // Blending logarithms gives a geometric mean: sx 2 and sy 0.5 at t 0.5 give 1, not 1.25.
        s = std::exp2(lw + (lh - lw) * t);
        break;
      }
      case ScreenMatchMode::Expand: s = std::min(sx, sy); break;
      case ScreenMatchMode::Shrink: s = std::max(sx, sy); break;
    }
  }
  // NaN fails the less-than test, so isfinite has to catch it.
  if (!std::isfinite(s) || s < 1e-4f) s = 1e-4f;
  return s;
}

}  // namespace engine
