#pragma once
// The sticky bomb: a coral shell on a steel back plate with a control box on
// top, sitting on a pad of green adhesive with three drops.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `sticky_bomb` (stateless; the catalog holds it at the centre of VisibleRect).
struct VeduvezStickyBombArt : VeduvezItemSpriteArt<VeduvezStickyBombArt>, VeduvezArtPalette {
  static constexpr int Width = 80, Height = 64, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 72, 52};
  static constexpr uint32_t Mint = 0xADD8BC, MintLight = 0xD5E8C6;

  static std::vector<Pixel> Paint();
};
