#pragma once
// The grenade launcher: a revolving-drum launcher with a skeleton stock, a
// ladder sight and a gold fore grip, muzzle to the right.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `grenade_launcher` (stateless; its grips and muzzle are kept by its readers).
struct VeduvezGrenadeLauncherArt : VeduvezItemSpriteArt<VeduvezGrenadeLauncherArt>, VeduvezArtPalette {
  static constexpr int Width = 152, Height = 88, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 144, 76};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
