#pragma once
// The prototype gun: a two-handed plasma prototype with a circular reactor, a
// capacitor tube on top, a coral cable and a forked emitter.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezEnergyGlow.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `prototype_gun` (stateless; its grips and muzzle are kept by its readers).
struct VeduvezPrototypeGunArt : VeduvezItemSpriteArt<VeduvezPrototypeGunArt>, VeduvezArtPalette, VeduvezEnergyGlow {
  static constexpr int Width = 144, Height = 88, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 136, 76};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
