#pragma once
// The directional bomb: a drum charge lying on two feet, rear cap at the
// left, the gold blast face with its lens pointing right.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `directional_bomb` (stateless; it cannot be held).
struct VeduvezDirectionalBombArt : VeduvezItemSpriteArt<VeduvezDirectionalBombArt>, VeduvezArtPalette {
  static constexpr int Width = 104, Height = 80, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 96, 68};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
