#pragma once
// The fragmentation grenade: a segmented egg with a pull ring at the upper
// left, a gold fuse collar and a spoon lever down the right side.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `fragmentation_grenade` (stateless; the catalog holds it at the centre of VisibleRect).
struct VeduvezFragmentationGrenadeArt : VeduvezItemSpriteArt<VeduvezFragmentationGrenadeArt>, VeduvezArtPalette {
  static constexpr int Width = 64, Height = 88, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{6, 6, 52, 76};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
