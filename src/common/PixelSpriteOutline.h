#pragma once
// Large soft effect sprites (rings, glows, crescents) are mostly transparent
// texels, and the software rasteriser pays for every pixel a quad covers. This
// lays a sprite's own triangles over the bands of its texture that hold any
// paint, widened by the one texel a bilinear sample reaches, so what lies
// outside them could only ever sample nothing: the picture stays the same,
// fewer pixels are visited.
#include <memory>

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

}  // namespace pixel_outline
