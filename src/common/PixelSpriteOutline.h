#pragma once
// Large soft effect sprites (rings, glows, crescents) are mostly transparent
// texels, and the software rasteriser pays for every pixel a quad covers. This
// lays a sprite's own triangles over the bands of its texture that hold any
// paint, widened by the one texel a bilinear sample reaches, so what lies
// outside them could only ever sample nothing: the picture stays the same,
// fewer pixels are visited.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}  // namespace engine

namespace pixel_outline {

/// Gives the sprite triangles over its painted texels (alpha at least `minAlpha`), `bands` strips from bottom
/// to top; false (and the plain rectangle kept) when the sprite does not cover its whole clamped texture, has
/// no texture, or the outline would save less than a tenth of the rectangle.
bool FitToPaint(engine::Sprite& sprite, int bands = 16, int minAlpha = 1);
/// The same sprite after FitToPaint (none stays none), for fitting a sprite where it is made.
std::shared_ptr<engine::Sprite> Fitted(std::shared_ptr<engine::Sprite> sprite);

/// A picture's largest texel alpha in each band and column, over the rows a sample in the band reads, taken
/// once: the picture is then fitted at any least alpha without reading its texels again.
class PaintBands {
 public:
  /// Empty (Valid false) for a sprite FitToPaint refuses for its texture or rectangle.
  explicit PaintBands(const engine::Sprite& sprite, int bands = 16);
  bool Valid() const { return bands_ > 0; }
  /// FitToPaint through the table, for a sprite of the same texture and rectangle.
  bool Fit(engine::Sprite& sprite, int minAlpha = 1) const;

 private:
  int width_ = 0, height_ = 0, bands_ = 0;
  std::vector<uint8_t> most_;  // bands_ rows of width_ columns
};

}  // namespace pixel_outline
