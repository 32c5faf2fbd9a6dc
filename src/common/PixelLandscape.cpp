/*
 * Scans a pixel array for its opaque bounds and makes textures from such arrays.
 */
#include "common/PixelLandscape.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace PixelLandscape {

OpaqueBox FindOpaqueBox(const std::vector<Pixel>& pixels, int width, int height) {
  // Starts inverted so the first opaque pixel sets every bound: x = 3 in width 8 gives min(8, 3) =
  // max(-1, 3) = 3.
  OpaqueBox box{width, height, -1, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      if (i < pixels.size() && pixels[i].a != 0) {
        box.xMin = std::min(box.xMin, x);
        box.xMax = std::max(box.xMax, x);
        box.yMin = std::min(box.yMin, y);
        box.yMax = std::max(box.yMax, y);
      }
    }
  // With no hit the minimums still hold width and height; the default box returns them as 0.
  if (box.Empty()) return {};
  return box;
}

std::shared_ptr<engine::Texture> Texture(const std::vector<Pixel>& pixels, int width, int height,
                                         const std::string& name) {
  return engine::Texture::Create(width, height, pixels, name, engine::FilterMode::Point, engine::WrapMode::Clamp);
}

}  // namespace PixelLandscape
