/*
 * Fills an ellipse as one horizontal run per row, narrowed equally at both ends.
 */
#include <cmath>

#include "art/weapons/VeduvezArtShapes.h"

void VeduvezArtShapes::Oval(PixelObjectPainter& p, int x, int y, int w, int h, uint32_t rgb) {
  for (int i = 0; i < h; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) * 2.0f / static_cast<float>(h) - 1.0f;
    // In an 8 x 8 oval, row 0 has inset 2.
    const int inset =
        static_cast<int>(std::floor(static_cast<float>(w) * 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)))));
    p.R(x + inset, y + i, w - 2 * inset, 1, rgb);
  }
}
