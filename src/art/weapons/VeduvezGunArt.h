#pragma once
// The machine gun: a compact automatic with a folding skeleton stock, a curved
// box magazine and a muzzle brake, drawn at 64 pixels per unit on a canvas
// that also fills vertex outlines.
#include <array>
#include <initializer_list>

#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `machine_gun` (stateless).
struct VeduvezGunArt : VeduvezItemSpriteArt<VeduvezGunArt> {
  static constexpr int Width = 128, Height = 64, PixelsPerUnit = 64;
  static constexpr VeduvezIntRect VisibleRect{4, 2, 120, 60};
  static constexpr engine::Vec2 MuzzlePixel{124, 43}, BreechPixel{65, 43}, EjectionPixel{64, 47}, GripPixel{49, 21},
      SupportGripPixel{88, 37};
  /// Stock, receiver, barrel, muzzle, sights, grip, trigger guard and magazine steps.
  static constexpr std::array<VeduvezIntRect, 19> Shapes{{
      {4, 30, 6, 24}, {10, 46, 24, 6}, {10, 30, 24, 5}, {29, 35, 7, 11}, {34, 32, 6, 22}, {40, 30, 56, 26},
      {96, 35, 8, 19}, {104, 39, 14, 8}, {118, 38, 6, 10}, {43, 56, 6, 6}, {94, 54, 6, 8}, {44, 23, 14, 7},
      {42, 15, 13, 8}, {40, 8, 13, 7}, {54, 18, 14, 3}, {65, 21, 3, 9}, {70, 17, 13, 13}, {73, 8, 13, 9},
      {75, 2, 14, 6}}};

  static constexpr uint32_t Ink = 0x1B222D, Deep = 0x293240, Shade = 0x3C4959, Steel = 0x58697B, Mid = 0x8295A5,
                            Light = 0xB9CBD2, Glint = 0xE9EEE7, Rubber = 0x30343B, RubberLight = 0x50585F,
                            Brass = 0xB49A6D;

  /// The centre of VisibleRect, (64, 32).
  static constexpr engine::Vec2 Pivot() {
    return {VisibleRect.x + VisibleRect.width / 2.0f, VisibleRect.y + VisibleRect.height / 2.0f};
  }
  /// A canvas pixel in units relative to Pivot.
  static constexpr engine::Vec2 LocalPoint(engine::Vec2 pixel) { return (pixel - Pivot()) / PixelsPerUnit; }

  /// The object canvas plus an even-odd fill of closed vertex outlines.
  struct Canvas : PixelObjectPainter {
    Canvas() : PixelObjectPainter(Width, Height) {}
    /// Fills the pixels whose centres lie inside the outline x0, y0, x1, y1, ... (even-odd rule).
    void Poly(uint32_t rgb, std::initializer_list<float> xy);
  };

  static std::vector<Pixel> Paint();
};
