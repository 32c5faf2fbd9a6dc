#pragma once
// The nuclear bomb: a finned bomb lying with its nose to the right, steel
// collars and a radiation trefoil on its side; its fins, curved body, nose
// seam and trefoil are computed row by row or pixel by pixel.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `nuclear_bomb` (stateless; it cannot be held).
struct VeduvezNuclearBombArt : VeduvezItemSpriteArt<VeduvezNuclearBombArt>, VeduvezArtPalette {
  static constexpr int Width = 144, Height = 80, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 136, 68};
  static constexpr uint32_t TealLight = 0xADD8BC, GoldLight = 0xF3CE75, Ivory = 0xFFE5A0, Mint = 0xD5E8C6;

  static std::vector<Pixel> Paint();
};
