#pragma once
// The combat knife. Besides its picture it publishes the handle and blade
// geometry the blade physics is built from, so sprite and physics agree pixel
// for pixel.
#include <cstdint>
#include <vector>

#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `knife` (stateless; canvas 112 x 32, row 0 at the bottom).
struct VeduvezKnifeArt : VeduvezItemSpriteArt<VeduvezKnifeArt> {
  static constexpr int Width = 112, Height = 32, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 4, 104, 24};
  static constexpr engine::Vec2 GripPixel{17, 16.5f}, TipPixel{108, 16.5f}, HeelPixel{33, 16.5f};
  static constexpr VeduvezIntRect HandleRect{4, 4, 29, 24}, BladeRect{33, 8, 75, 17};
  static constexpr uint32_t Ink = 0x293F49, SteelDeep = 0x30495E, SteelShade = 0x466B80, Steel = 0x608B9C,
                            SteelMid = 0x7CA6B0, SteelLight = 0x9FC2C3, SteelPale = 0xD0DFCF, Sun = 0xFFF3CE,
                            TealDeep = 0x305B63, TealShade = 0x428187, Teal = 0x60A79E, TealLight = 0xADD8BC,
                            Mint = 0xD5E8C6, BrassDeep = 0x89613E, BrassShade = 0xC48C43, Brass = 0xE7B654,
                            BrassLight = 0xFFE5A0;

  /// A fresh 112 x 32 picture: blade, handle, guard.
  static std::vector<Pixel> Paint();
  /// The pixel of the cutting edge at a fraction (clamped to 0..1) from the heel end to the tip.
  static engine::Vec2 CuttingPoint(float fraction);

  static void Blade(PixelObjectPainter& p);
  static void Handle(PixelObjectPainter& p);
  static void Guard(PixelObjectPainter& p);
  static void Rivet(PixelObjectPainter& p, int x, int y);
};
