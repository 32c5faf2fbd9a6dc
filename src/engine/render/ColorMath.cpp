/*
 * Converts between HSV and RGB, with hue as a fraction of a turn cut into six sectors. Within a
 * sector one channel holds v, one holds the minimum and one ramps between them.
 */
#include "engine/render/ColorMath.h"

#include <cmath>

namespace engine {

Color HsvToRgb(float h, float s, float v) {
  if (!std::isfinite(h) || !std::isfinite(s) || !std::isfinite(v)) return Color::Black();
  h = h - std::floor(h);
  s = mathf::Clamp01(s);
  float h6 = h * 6.0f;
  // A tiny negative hue can round up to exactly 1 above, making h6 6; the remainder returns it to
  // sector 0.
  int sector = static_cast<int>(h6) % 6;
  float f = h6 - std::floor(h6);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

void RgbToHsv(Color c, float& h, float& s, float& v) {
  float mx = std::fmax(c.r, std::fmax(c.g, c.b)), mn = std::fmin(c.r, std::fmin(c.g, c.b));
  float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0;
  if (d <= 0) {
    h = 0;
    return;
  }
  // Adding 6 keeps hue from going negative: magenta (1, 0, 1) gives -1 + 6 = 5, so 5/6.
  if (mx == c.r)
    h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
  else if (mx == c.g)
    h = (c.b - c.r) / d + 2.0f;
  else
    h = (c.r - c.g) / d + 4.0f;
  h /= 6.0f;
}

}  // namespace engine
