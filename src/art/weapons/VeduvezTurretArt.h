#pragma once
// The placed gun turret: a heavy gun on a swivelling head above a fixed
// four-legged pedestal, one sprite that the turret mount cuts at canvas row 60
// into a turning head (rows 60 and up) and a pedestal (rows below 60); the
// pivot cover is centred on the hinge column x = 53.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `turret` (stateless).
struct VeduvezTurretArt : VeduvezItemSpriteArt<VeduvezTurretArt>, VeduvezArtPalette {
  static constexpr int Width = 144, Height = 112, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 6, 136, 100};
  /// The first row of the head; everything below it is the pedestal.
  static constexpr int CutRow = 60;
  static constexpr uint32_t Mint = 0xADD8BC;

  static std::vector<Pixel> Paint();
  /// One foot plate at x.
  static void Foot(PixelObjectPainter& p, int x);
};
