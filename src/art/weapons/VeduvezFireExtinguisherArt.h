#pragma once
// The fire extinguisher: an upright red cylinder with valve, gauge, safety pin
// and a hose down the right side to a nozzle that points down.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `fire_extinguisher` (stateless; its grip and nozzle point are kept by its readers).
struct VeduvezFireExtinguisherArt : VeduvezItemSpriteArt<VeduvezFireExtinguisherArt>, VeduvezArtPalette {
  static constexpr int Width = 64, Height = 96, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{8, 4, 52, 88};
  static constexpr uint32_t RedDeep = 0x96504A, RedShade = 0xB5534C, Red = 0xD86A58, RedLight = 0xE99576;

  static std::vector<Pixel> Paint();
};
