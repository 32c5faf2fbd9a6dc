#pragma once
// The sniper rifle: a teal wedge stock, a gold grip, a long barrel with a
// folded bipod and a scope with gold rings.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `sniper_rifle` (stateless; its grips, points and colliders are kept by its readers).
struct VeduvezSniperRifleArt : VeduvezItemSpriteArt<VeduvezSniperRifleArt>, VeduvezArtPalette {
  static constexpr int Width = 208, Height = 80, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 8, 200, 64};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
