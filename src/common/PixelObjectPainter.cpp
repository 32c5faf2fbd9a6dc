/*
 * Draws flat shapes into a pixel buffer and shades them afterwards. Chamfer and Poly break their
 * shapes into row spans or single pixels and pass these to R, which clips and overwrites, so a
 * later shape hides an earlier one. Ramp writes the buffer itself and recolours only what is
 * already painted, so it must follow the shapes it shades.
 */
#include "common/PixelObjectPainter.h"

#include <algorithm>
#include <cmath>

// Pixels is declared after width and height, so its size comes from the clamped values; a negative
// side gives an empty buffer.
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
  // Wide arithmetic: a huge cut or size must not overflow the insets or row positions.
  for (int64_t j = std::max<int64_t>(0, -static_cast<int64_t>(y)); j < h; ++j) {
    const int64_t row = y + j;
    if (row >= height) break;
    // With cut 3 and h 10, rows 0 and 9 are inset by 3, rows 1 and 8 by 2, and rows 3 to 6 by
    // nothing.
    const int64_t inset = std::max<int64_t>(0, cut - std::min<int64_t>(j, h - 1 - j));
    const int64_t colBegin = std::max<int64_t>(x + inset, 0);
    const int64_t colEnd = std::min<int64_t>(width, x + inset + (w - 2 * inset));
    if (colEnd > colBegin) R(static_cast<int>(colBegin), static_cast<int>(row), static_cast<int>(colEnd - colBegin), 1, rgb);
  }
}

void PixelObjectPainter::Ramp(int x, int y, int w, int h, const uint32_t* ramp, int count, uint32_t ink) {
  if (h <= 0 || w <= 0 || ramp == nullptr || count < 1) return;
  const Pixel inkColour = PixelLandscape::Hex(ink);
  const int n = count;
  // Only the part of the rectangle on the canvas is visited (wide bounds, so nothing overflows).
  const int64_t rowBegin = std::max<int64_t>(y, 0), rowEnd = std::min<int64_t>(height, static_cast<int64_t>(y) + h);
  // i counts from the rectangle's own left edge, so clipping does not shift the shading.
  const int64_t iBegin = std::max<int64_t>(0, -static_cast<int64_t>(x));
  const int64_t iEnd = std::min<int64_t>(w, static_cast<int64_t>(width) - x);
  for (int64_t r = rowBegin; r < rowEnd; ++r) {
    for (int64_t i = iBegin; i < iEnd; ++i) {
      const int64_t c = x + i;
      Pixel& p = Pixels[static_cast<size_t>(r) * width + static_cast<size_t>(c)];
      if (p.a == 0 || p == inkColour) continue;
      const float v = ((static_cast<float>(r - y) + 0.5f) / static_cast<float>(h)) * 0.26f +
                      (1.0f - 1.3f * std::fabs((static_cast<float>(i) + 0.5f) / static_cast<float>(w) - 0.72f)) * 0.48f +
                      0.12f;
      const float t = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(n - 1);
      int j = static_cast<int>(std::floor(t));
      const float f = t - static_cast<float>(j);
      // The top 18 % of a step is dithered into the next colour: with five colours, v = 0.48 gives
      // t = 1.92, f = 0.92 and d about 8.9, so nine of the sixteen thresholds pass and those
      // pixels take ramp[2].
      const float d = std::clamp((f - 0.82f) / 0.18f, 0.0f, 1.0f) * 16.0f;
      if (d > static_cast<float>(Bayer[(r % 4) * 4 + (c % 4)])) ++j;
      j = std::min(j, n - 1);
      p = PixelLandscape::Hex(ramp[j]);
    }
  }
}

void PixelObjectPainter::Poly(uint32_t rgb, const int* points, int count) {
  const int n = count / 2;
  if (n < 2 || !points) return;
  int x0 = points[0], x1 = points[0], y0 = points[1], y1 = points[1];
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, points[2 * i]);
    x1 = std::max(x1, points[2 * i]);
    y0 = std::min(y0, points[2 * i + 1]);
    y1 = std::max(y1, points[2 * i + 1]);
  }
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width);
  y1 = std::min(y1, height);
  for (int row = y0; row < y1; ++row) {
    const float cy = static_cast<float>(row) + 0.5f;
    for (int col = x0; col < x1; ++col) {
      const float cx = static_cast<float>(col) + 0.5f;
      bool inside = false;
      for (int i = 0, j = n - 1; i < n; j = i++) {
        const float ax = static_cast<float>(points[2 * i]), ay = static_cast<float>(points[2 * i + 1]);
        const float bx = static_cast<float>(points[2 * j]), by = static_cast<float>(points[2 * j + 1]);
        // Each edge crossed to the right of the pixel centre flips the state, so an odd total
        // means inside. A horizontal edge fails the first test, which keeps by - ay from being
        // zero in the division.
        if ((ay > cy) != (by > cy) && cx < (bx - ax) * (cy - ay) / (by - ay) + ax) inside = !inside;
      }
      if (inside) R(col, row, 1, 1, rgb);
    }
  }
}
