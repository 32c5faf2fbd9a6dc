#pragma once
// The rocket launcher: a shoulder-fired teal tube with gold bands, a flared
// rear collar, a sight on top and a gold pistol grip, muzzle to the right.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `rocket_launcher` (stateless; its grips and muzzle are kept by its readers).
struct VeduvezRocketLauncherArt : VeduvezItemSpriteArt<VeduvezRocketLauncherArt>, VeduvezArtPalette {
  static constexpr int Width = 176, Height = 80, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 168, 68};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
