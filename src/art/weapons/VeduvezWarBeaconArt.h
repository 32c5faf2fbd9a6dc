#pragma once
// The war beacon: an upright launch tube on a pedestal with two legs, a
// signal lamp on a mast and a control box. The firework show's rocket leaves
// at MuzzlePixel; the launch shows a coloured lens centred on LensPixel.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `war_beacon` (stateless; it cannot be held).
struct VeduvezWarBeaconArt : VeduvezItemSpriteArt<VeduvezWarBeaconArt>, VeduvezArtPalette {
  static constexpr int Width = 96, Height = 144, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 4, 88, 136};
  /// The middle of the muzzle's top edge, and the middle of the signal lamp (canvas pixels).
  static constexpr engine::Vec2 MuzzlePixel{48, 139}, LensPixel{23, 97};
  static constexpr uint32_t TealLight = 0xADD8BC, Mint = 0xD5E8C6;

  static std::vector<Pixel> Paint();
};
