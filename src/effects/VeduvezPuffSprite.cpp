/*
 * Tests every cell of a 24 x 24 grid against four circles to paint the puff, then lays a centred
 * sprite over the whole picture.
 */
#include "effects/VeduvezPuffSprite.h"

#include <algorithm>

#include "engine/render/Sprite.h"

std::vector<Pixel> VeduvezPuffSprite::Paint() {
  std::vector<Pixel> px(Side * Side, Pixel(0, 0, 0, 0));
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) {
      const float X = static_cast<float>(x) + 0.5f - 12, Y = static_cast<float>(y) + 0.5f - 12;
      // The smallest squared distance over squared radius decides: 1 is a lobe's rim. Cell (11,
      // 11) gives 0.5 / 72 from the middle lobe, deep inside.
      const float f = std::min({(X * X + Y * Y) / 72, ((X + 5) * (X + 5) + (Y - 2) * (Y - 2)) / 30,
                                ((X - 4) * (X - 4) + (Y - 4) * (Y - 4)) / 32, ((X - 3) * (X - 3) + (Y + 5) * (Y + 5)) / 28});
      if (f > 1) continue;
      const uint8_t g = f > 0.8f ? 224 : (y < 12 ? 242 : 255);
      px[static_cast<size_t>(y * Side + x)] = Pixel(g, g, g, 255);
    }
  return px;
}

std::shared_ptr<engine::Sprite> VeduvezPuffSprite::Create(const std::string& label) {
  auto texture = PixelLandscape::Texture(Paint(), Side, Side, label);
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(Side), static_cast<float>(Side)}, {0.5f, 0.5f}, 24,
                                label);
}
