#pragma once
// The landmine: a flat, circular mine of nested ovals with a pressure plate,
// ribs, rivets and a gold warning plate.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `landmine` (stateless; it cannot be held).
struct VeduvezLandmineArt : VeduvezItemSpriteArt<VeduvezLandmineArt>, VeduvezArtPalette {
  static constexpr int Width = 88, Height = 48, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 80, 36};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
