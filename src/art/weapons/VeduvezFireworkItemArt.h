#pragma once
// The firework item: an upright rocket, a teal paper tube with gold spiral
// stripes and a coral nose cone, on a guide stick with a fuse cord.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `firework` (stateless; it cannot be held).
struct VeduvezFireworkItemArt : VeduvezItemSpriteArt<VeduvezFireworkItemArt>, VeduvezArtPalette {
  static constexpr int Width = 56, Height = 104, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{8, 4, 40, 96};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
