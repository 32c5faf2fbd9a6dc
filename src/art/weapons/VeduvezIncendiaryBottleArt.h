#pragma once
// The incendiary bottle: a glass bottle of fuel with a label and a cloth wick
// rising out of the neck and bending over to the right.
#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `incendiary_bottle` (stateless; the catalog holds it at the centre of VisibleRect).
struct VeduvezIncendiaryBottleArt : VeduvezItemSpriteArt<VeduvezIncendiaryBottleArt>, VeduvezArtPalette {
  static constexpr int Width = 56, Height = 88, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{8, 4, 40, 78};
  static constexpr uint32_t Mint = 0xADD8BC, GlassLight = 0xD5E8C6, ClothShade = 0x9FC2C3, Cloth = 0xD0DFCF;

  static std::vector<Pixel> Paint();
};
