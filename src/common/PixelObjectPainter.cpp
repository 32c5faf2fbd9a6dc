#include "common/PixelObjectPainter.h"

#include <algorithm>
#include <cmath>

PixelObjectPainter::PixelObjectPainter(int w, int h)
    : width(std::max(w, 0)), height(std::max(h, 0)), Pixels(static_cast<size_t>(width) * height) {}

void PixelObjectPainter::R(int x, int y, int w, int h, uint32_t rgb) {
  const Pixel colour = PixelLandscape::Hex(rgb);
  // Wide arithmetic so that huge sizes cannot overflow the end bounds.
  const int64_t rowEnd = std::min<int64_t>(height, static_cast<int64_t>(y) + h);
  const int64_t colEnd = std::min<int64_t>(width, static_cast<int64_t>(x) + w);
  for (int64_t row = std::max(y, 0); row < rowEnd; ++row)
    for (int64_t col = std::max(x, 0); col < colEnd; ++col) Pixels[row * width + col] = colour;
}

void PixelObjectPainter::Chamfer(int x, int y, int w, int h, int cut, uint32_t rgb) {
  for (int j = 0; j < h; ++j) {
    const int inset = std::max(0, cut - std::min(j, h - 1 - j));
    const int rowWidth = w - 2 * inset;
    if (rowWidth > 0) R(x + inset, y + j, rowWidth, 1, rgb);
  }
}

void PixelObjectPainter::Ramp(int x, int y, int w, int h, const uint32_t* ramp, int count, uint32_t ink) {
  if (h <= 0 || w <= 0 || ramp == nullptr || count < 1) return;
  const Pixel inkColour = PixelLandscape::Hex(ink);
  const int n = count;
  for (int r = y; r < y + h; ++r) {
    for (int i = 0; i < w; ++i) {
      const int c = x + i;
      if (c < 0 || r < 0 || c >= width || r >= height) continue;
      Pixel& p = Pixels[static_cast<size_t>(r) * width + c];
      if (p.a == 0 || p == inkColour) continue;
      const float v = ((static_cast<float>(r - y) + 0.5f) / static_cast<float>(h)) * 0.26f +
                      (1.0f - 1.3f * std::fabs((static_cast<float>(i) + 0.5f) / static_cast<float>(w) - 0.72f)) * 0.48f +
                      0.12f;
      const float t = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(n - 1);
      int j = static_cast<int>(std::floor(t));
      const float f = t - static_cast<float>(j);
      const float d = std::clamp((f - 0.82f) / 0.18f, 0.0f, 1.0f) * 16.0f;
      if (d > static_cast<float>(Bayer[(r % 4) * 4 + (c % 4)])) ++j;
      j = std::min(j, n - 1);
      p = PixelLandscape::Hex(ramp[j]);
    }
  }
}
