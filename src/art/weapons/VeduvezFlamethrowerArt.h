#pragma once
// The flamethrower: a coral fuel tank at the back, a teal housing with a carry
// handle and a gold nozzle, joined by a hose along the bottom.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `flamethrower` (stateless; its grips and nozzle point are kept by its readers).
struct VeduvezFlamethrowerArt : VeduvezItemSpriteArt<VeduvezFlamethrowerArt>, VeduvezArtPalette {
  static constexpr int Width = 152, Height = 80, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 4, 144, 68};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
