#pragma once
// The laser gun: a one-handed laser pistol with a glowing core window, a power
// cell under the housing and a glowing emitter barrel.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezEnergyGlow.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `laser_gun` (stateless; its grip and muzzle are kept by its readers).
struct VeduvezLaserGunArt : VeduvezItemSpriteArt<VeduvezLaserGunArt>, VeduvezArtPalette, VeduvezEnergyGlow {
  static constexpr int Width = 128, Height = 72, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 120, 60};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
