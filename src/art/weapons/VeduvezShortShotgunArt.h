#pragma once
// The short pistol-grip shotgun: a gold grip without a stock, a steel
// receiver with a teal badge, a short barrel and a gold pump.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `short_shotgun` (stateless; its grips, points and colliders are kept by its readers).
struct VeduvezShortShotgunArt : VeduvezItemSpriteArt<VeduvezShortShotgunArt>, VeduvezArtPalette {
  static constexpr int Width = 112, Height = 64, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 8, 104, 48};
  static constexpr uint32_t GoldMid = 0xF3CE75, Mint = 0xD5E8C6;

  static std::vector<Pixel> Paint();
};
