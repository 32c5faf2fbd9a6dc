/*
 * Shades polygon plates by how deep each pixel lies inside the outline, and copies finished plates
 * into a larger item picture. Fill works out a mask and a depth map of its own and touches the
 * given canvas only in its last pass.
 */
#include "art/person/VeduvezArtLayers.h"

#include <algorithm>
#include <vector>

void VeduvezArtLayers::Fill(PixelObjectPainter& p, std::initializer_list<int> points, int offset) const {
  std::vector<int> pts(points);
  for (size_t i = 0; i < pts.size(); i += 2) pts[i] += offset;
  // A separate mask keeps pixels already on p from counting as part of the polygon.
  PixelObjectPainter mask(p.width, p.height);
  mask.Poly(Outline, pts.data(), static_cast<int>(pts.size()));
  const int w = p.width, h = p.height;
  auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask.Pixels[y * w + x].a != 0; };
  // Depth: how many pixels inside the outline each pixel lies (up to 3).
  std::vector<int> depth(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (in(x, y)) depth[y * w + x] = 1;
  for (int d = 2; d <= 3; ++d)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto at = [&](int xx, int yy) { return xx >= 0 && yy >= 0 && xx < w && yy < h ? depth[yy * w + xx] : 0; };
        // Comparing with >= lets neighbours already raised in this pass still count, so the scan
        // order does not change the result.
        if (depth[y * w + x] == d - 1 && at(x - 1, y) >= d - 1 && at(x + 1, y) >= d - 1 && at(x, y - 1) >= d - 1 &&
            at(x, y + 1) >= d - 1)
          depth[y * w + x] = d;
      }
  for (int y = 0; y < h; ++y) {
    int left = w, right = -1;
    for (int x = 0; x < w; ++x)
      if (depth[y * w + x] >= 3) left = std::min(left, x), right = std::max(right, x);
    for (int x = 0; x < w; ++x) {
      const int d = depth[y * w + x];
      if (d == 0) continue;
      uint32_t c = d == 1 ? Outline : (d == 2 ? Body : Face);
      if (d >= 3) {
        const bool top = y + 1 >= h || depth[(y + 1) * w + x] < 3;
        // Later tests win, so Rim beats Top, Edge and Lit. With left 10 and right 30, Lit starts
        // at column 25, Edge takes 29 and 30, and Rim takes 10 and 11.
        if (x >= right - (right - left) / 4) c = Lit;
        if (x >= right - 1 && right - left > 4) c = Edge;
        if (top) c = Top;
        if (x <= left + 1) c = Rim;
      }
      p.R(x, y, 1, 1, c);
    }
  }
}


void VeduvezComposePlate(std::vector<Pixel>& picture, VeduvezIntRect pictureRect, VeduvezIntRect plateRect,
                         const std::vector<Pixel>& plate) {
  for (int y = 0; y < plateRect.height; ++y)
    for (int x = 0; x < plateRect.width; ++x) {
      const size_t k = static_cast<size_t>(y) * plateRect.width + x;
      if (k >= plate.size() || plate[k].a == 0) continue;
      // Both rectangles are in sheet coordinates: a plate at x 20 in a picture at x 12 puts plate
      // column 3 into picture column 11.
      const int px = plateRect.x - pictureRect.x + x, py = plateRect.y - pictureRect.y + y;
      if (px < 0 || py < 0 || px >= pictureRect.width || py >= pictureRect.height) continue;
      picture[static_cast<size_t>(py) * pictureRect.width + px] = plate[k];
    }
}
