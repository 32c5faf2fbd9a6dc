/*
 * Replaces a sprite's rectangle with quads that cover only the painted columns of each horizontal
 * band. The PaintBands constructor reads the texels once and stores alpha maxima; Fit compares
 * them with a threshold and builds the geometry, so one table can serve several thresholds.
 * FitToPaint makes a table for a single use. A sprite that already has triangles is left as it is
 * and reported as fitted.
 */
#include "common/PixelSpriteOutline.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace pixel_outline {

namespace {
// The sprite's texture when the sprite covers all of it and it clamps at its edges; else none.
const engine::Texture* WholeClampedTexture(const engine::Sprite& sprite) {
  const std::shared_ptr<engine::Texture>& texture = sprite.GetTexture();
  // Without clamping, a sample at one edge could read texels from the opposite edge, which the
  // bands do not allow for.
  if (!texture || texture->Wrap() != engine::WrapMode::Clamp) return nullptr;
  const int w = texture->Width(), h = texture->Height();
  const engine::Rect r = sprite.TextureRect();
  if (w <= 0 || h <= 0 || r.x != 0 || r.y != 0 || r.width != static_cast<float>(w) ||
      r.height != static_cast<float>(h))
    return nullptr;
  if (texture->Pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return nullptr;
  return texture.get();
}
}  // namespace

PaintBands::PaintBands(const engine::Sprite& sprite, int bands) {
  const engine::Texture* texture = WholeClampedTexture(sprite);
  if (!texture) return;
  const int w = texture->Width(), h = texture->Height();
  // At most one band per texel row, so no band is empty: 10 rows in 4 bands split at 0, 2, 5, 7
  // and 10.
  bands = std::clamp(bands, 1, h);
  const std::vector<engine::Color32>& px = texture->Pixels();
  most_.assign(static_cast<size_t>(bands) * static_cast<size_t>(w), 0);
  for (int b = 0; b < bands; ++b) {
    const int r0 = b * h / bands, r1 = (b + 1) * h / bands;
    // A sample between rows r0 and r1 reads the rows r0 - 1 to r1.
    uint8_t* most = most_.data() + static_cast<size_t>(b) * w;
    for (int y = std::max(r0 - 1, 0); y <= std::min(r1, h - 1); ++y)
      for (int x = 0; x < w; ++x) most[x] = std::max(most[x], px[static_cast<size_t>(y) * w + x].a);
  }
  // Set only after the table is filled; the early return above leaves bands_ at 0, which is what
  // Valid tests.
  width_ = w;
  height_ = h;
  bands_ = bands;
}

bool PaintBands::Fit(engine::Sprite& sprite, int minAlpha) const {
  // A shared sprite is fitted by its first user.
  if (!sprite.GeometryTriangles().empty()) return true;
  const engine::Texture* texture = WholeClampedTexture(sprite);
  if (!Valid() || !texture || texture->Width() != width_ || texture->Height() != height_) return false;
  const int w = width_, h = height_;
  // A threshold of 0 would count fully transparent columns as painted.
  minAlpha = std::clamp(minAlpha, 1, 255);
  std::vector<engine::Vec2> vertices;
  std::vector<uint16_t> triangles;
  long long covered = 0;
  for (int b = 0; b < bands_; ++b) {
    // Must split the rows exactly as the constructor does, or the maxima would describe other rows
    // than the strip covers.
    const int r0 = b * h / bands_, r1 = (b + 1) * h / bands_;
    if (r1 <= r0) continue;
    const uint8_t* most = most_.data() + static_cast<size_t>(b) * w;
    auto painted = [&](int x) { return most[x] >= minAlpha; };
    // Each run of painted columns a..c is reached by samples from a - 0.5 to c + 1.5: take a - 1 to c + 2.
    int x = 0;
    while (x < w) {
      if (!painted(x)) {
        ++x;
        continue;
      }
      int c = x;
      // Runs closer than two texels would overlap once widened: one strip.
      while (c + 1 < w && (painted(c + 1) || (c + 2 < w && painted(c + 2)))) ++c;
      // Painted columns 3 to 5 and 7 become one strip from 2 to 9. With 5 and 8 painted, the
      // strips end and begin at 7 and only touch, so no pixel is blended twice.
      const int x0 = std::max(x - 1, 0), x1 = std::min(c + 2, w);
      // Indices are 16 bits wide. The sprite has not been changed yet, so giving up here keeps its
      // rectangle.
      if (vertices.size() + 4 > 65535) return false;
      const auto v = static_cast<uint16_t>(vertices.size());
      vertices.push_back({static_cast<float>(x0), static_cast<float>(r0)});
      vertices.push_back({static_cast<float>(x1), static_cast<float>(r0)});
      vertices.push_back({static_cast<float>(x1), static_cast<float>(r1)});
      vertices.push_back({static_cast<float>(x0), static_cast<float>(r1)});
      triangles.insert(triangles.end(), {v, uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3)});
      covered += static_cast<long long>(x1 - x0) * (r1 - r0);
      x = c + 1;
    }
  }
  // Integer form of the nine-tenths limit: for 64 x 64 texels, 3686 covered texels pass and 3687
  // are refused.
  if (triangles.empty() || covered * 10 > static_cast<long long>(w) * h * 9) return false;
  return sprite.OverrideGeometry(vertices, triangles);
}

bool FitToPaint(engine::Sprite& sprite, int bands, int minAlpha) {
  if (!sprite.GeometryTriangles().empty()) return true;
  const PaintBands table(sprite, bands);
  return table.Fit(sprite, minAlpha);
}

std::shared_ptr<engine::Sprite> Fitted(std::shared_ptr<engine::Sprite> sprite) {
  if (sprite) FitToPaint(*sprite);
  return sprite;
}

}  // namespace pixel_outline
