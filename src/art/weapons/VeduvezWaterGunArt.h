#pragma once
// The water gun: a gold toy gun with a clear water reservoir on top and a
// coral slide pump under the front.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `water_gun` (stateless; its grip and nozzle point are kept by its readers).
struct VeduvezWaterGunArt : VeduvezItemSpriteArt<VeduvezWaterGunArt>, VeduvezArtPalette {
  static constexpr int Width = 112, Height = 80, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 104, 68};
  static constexpr uint32_t Mint = 0xADD8BC, BlueDeep = 0x304F79, Blue = 0x397FAE, Cyan = 0x72C9D7, Ice = 0xD4F3E8;

  static std::vector<Pixel> Paint();
};
