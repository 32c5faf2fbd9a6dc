#pragma once
// The flash grenade: a pale canister with vent slots, gold rims and a star
// badge, a pull ring and a spoon lever.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `flash_grenade` (stateless; the catalog holds it at the centre of VisibleRect).
struct VeduvezFlashGrenadeArt : VeduvezItemSpriteArt<VeduvezFlashGrenadeArt>, VeduvezArtPalette {
  static constexpr int Width = 64, Height = 88, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{6, 6, 50, 76};
  static constexpr uint32_t Pearl = 0xD0DFCF, Ivory = 0xEEE9CE, Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
