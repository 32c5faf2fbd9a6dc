#pragma once
// The canvas the object painters draw on: clipped rectangles, chamfered plates
// and dithered shading ramps. Row 0 is the bottom row of the picture.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/PixelLandscape.h"

/// A width x height pixel canvas, all transparent at first, row 0 at the bottom.
class PixelObjectPainter {
 public:
  /// The 4 x 4 ordered-dither thresholds, row by row; entry (r, c) at r * 4 + c.
  static constexpr std::array<uint8_t, 16> Bayer = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};

  PixelObjectPainter(int w, int h);

  const int width;
  const int height;
  /// row * width + column; written by the operations and by painters directly.
  std::vector<Pixel> Pixels;

  /// Fills columns x..x+w-1, rows y..y+h-1 (clipped) with the opaque colour, no blending.
  void R(int x, int y, int w, int h, uint32_t rgb);
  /// A w x h plate whose corners are cut at 45 degrees by `cut` pixels.
  void Chamfer(int x, int y, int w, int h, int cut, uint32_t rgb);
  /// Re-shades painted pixels of the rectangle with the ramp (darkest first), brighter
  /// towards the top and towards 72 % of the width; transparent and ink pixels stay.
  void Ramp(int x, int y, int w, int h, const uint32_t* ramp, int count, uint32_t ink);
  void Ramp(int x, int y, int w, int h, std::initializer_list<uint32_t> ramp, uint32_t ink) {
    Ramp(x, y, w, h, ramp.begin(), static_cast<int>(ramp.size()), ink);
  }
  template <size_t N>
  void Ramp(int x, int y, int w, int h, const std::array<uint32_t, N>& ramp, uint32_t ink) {
    Ramp(x, y, w, h, ramp.data(), static_cast<int>(N), ink);
  }

  /// Fills, even-odd, every pixel whose centre lies inside the polygon x0, y0, x1, y1, ...
  /// (scanned over the vertices' box, the largest coordinates excluded); fewer than two vertices draw nothing.
  void Poly(uint32_t rgb, const int* points, int count);
  void Poly(uint32_t rgb, std::initializer_list<int> points) {
    Poly(rgb, points.begin(), static_cast<int>(points.size()));
  }

  /// Hands the finished pixels to the caller.
  std::vector<Pixel> Take() { return std::move(Pixels); }
};
