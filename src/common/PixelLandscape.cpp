#include "common/PixelLandscape.h"

#include "engine/render/Texture.h"

namespace PixelLandscape {

std::shared_ptr<engine::Texture> Texture(const std::vector<Pixel>& pixels, int width, int height,
                                         const std::string& name) {
  return engine::Texture::Create(width, height, pixels, name, engine::FilterMode::Point, engine::WrapMode::Clamp);
}

}  // namespace PixelLandscape
