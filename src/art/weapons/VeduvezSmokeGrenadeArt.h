#pragma once
// The smoke grenade: a teal canister with coral bands, steel rims and a paper
// label with a cloud, a pull ring and a spoon lever.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `smoke_grenade` (stateless; the catalog holds it at the centre of VisibleRect).
struct VeduvezSmokeGrenadeArt : VeduvezItemSpriteArt<VeduvezSmokeGrenadeArt>, VeduvezArtPalette {
  static constexpr int Width = 64, Height = 96, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{6, 6, 52, 84};
  static constexpr uint32_t Pearl = 0xD0DFCF, Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
