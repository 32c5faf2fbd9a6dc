#pragma once
// The pixel kit every painter shares: colour numbers, source-over blending and
// (with the renderer) textures made from pixel arrays.
//
// `PixelLandscape` is a namespace so that the landscape painter in maps/ can add
// its canvas, palette and scenes to the same name; these helpers use none of it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelBlend.h"

namespace engine {
class Texture;
}

/// One straight-alpha RGBA8 pixel, as every painter writes it.
using Pixel = engine::Color32;

namespace PixelLandscape {

/// Opaque pixel from a 0xRRGGBB number; bits 24..31 are ignored.
constexpr Pixel Hex(uint32_t rgb) {
  return Pixel(static_cast<uint8_t>((rgb >> 16) & 0xFF), static_cast<uint8_t>((rgb >> 8) & 0xFF),
               static_cast<uint8_t>(rgb & 0xFF), 255);
}

/// Straight-alpha source-over: src drawn on top of dst, integer arithmetic rounding down.
constexpr Pixel Over(Pixel src, Pixel dst) { return engine::BlendOver(src, dst); }

/// Inclusive column and row bounds of the pixels with any alpha; Empty() when there are none.
struct OpaqueBox {
  int xMin = 0, yMin = 0, xMax = -1, yMax = -1;
  constexpr bool Empty() const { return xMax < 0; }
};

/// The opaque box of a width x height array (row-major; pixels past the array's end count as clear).
OpaqueBox FindOpaqueBox(const std::vector<Pixel>& pixels, int width, int height);

/// A point-filtered, edge-clamped texture holding exactly width x height pixels (row 0 at
/// the bottom; a wrong-length array is padded or cut). The caller releases it.
std::shared_ptr<engine::Texture> Texture(const std::vector<Pixel>& pixels, int width, int height,
                                         const std::string& name);

}  // namespace PixelLandscape
