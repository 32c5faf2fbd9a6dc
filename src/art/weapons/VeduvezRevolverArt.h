#pragma once
// The revolver: a teal grip with a gold panel, a steel frame, a fluted
// cylinder, a hammer and a heavy barrel with its ejector housing.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `revolver` (stateless; its grip, points and colliders are kept by its readers).
struct VeduvezRevolverArt : VeduvezItemSpriteArt<VeduvezRevolverArt>, VeduvezArtPalette {
  static constexpr int Width = 88, Height = 64, PixelsPerUnit = 48;
  static constexpr float WorldScale = 0.8f;
  static constexpr VeduvezIntRect VisibleRect{4, 4, 80, 56};
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
};
