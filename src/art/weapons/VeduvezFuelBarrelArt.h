#pragma once
// The fuel barrel: an upright gold drum with two steel hoops, a lid seen from
// slightly above, a flame label and a few scuffs.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `fuel_barrel` (stateless; it cannot be held).
struct VeduvezFuelBarrelArt : VeduvezItemSpriteArt<VeduvezFuelBarrelArt>, VeduvezArtPalette {
  static constexpr int Width = 80, Height = 104, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{6, 4, 68, 94};

  static std::vector<Pixel> Paint();
};
