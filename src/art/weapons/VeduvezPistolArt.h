#pragma once
// The pistol: a teal-framed automatic lying on its side, barrel to the right,
// with a brass grip panel; the model of every single-sprite painter.
#include <array>

#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `pistol` (stateless).
struct VeduvezPistolArt : VeduvezItemSpriteArt<VeduvezPistolArt>, VeduvezArtPalette {
  static constexpr int Width = 76, Height = 60, PixelsPerUnit = 48;
  static constexpr float WorldScale = 0.8f;
  static constexpr VeduvezIntRect VisibleRect{4, 4, 68, 52};
  static constexpr engine::Vec2 MuzzlePixel{72, 45}, BreechPixel{44, 45}, EjectionPixel{46, 48},
      BalancePixel{35, 36}, GripPixel{23, 27};
  /// Slide, frame, dust cover and rail teeth, the grip in eight steps, base plate, guard, trigger, sights.
  static constexpr std::array<VeduvezIntRect, 28> Shapes{{
      {14, 39, 55, 13}, {12, 41, 2, 9}, {69, 41, 3, 8}, {13, 33, 51, 6}, {8, 37, 5, 4}, {50, 31, 14, 3},
      {53, 30, 2, 1}, {57, 30, 2, 1}, {61, 30, 2, 1},
      {6, 7, 19, 4}, {7, 11, 19, 4}, {8, 15, 19, 4}, {9, 19, 19, 4}, {10, 23, 19, 4}, {11, 27, 19, 4},
      {12, 31, 19, 4}, {13, 35, 19, 4},
      {4, 4, 24, 5}, {28, 23, 3, 13}, {29, 21, 4, 3}, {32, 20, 12, 3}, {43, 21, 4, 3}, {46, 23, 3, 12},
      {37, 29, 3, 7}, {38, 27, 3, 3}, {40, 26, 2, 2}, {15, 51, 8, 5}, {64, 51, 5, 5}}};

  static constexpr uint32_t TealLight = 0xADD8BC, Mint = 0xD5E8C6, BrassDeep = 0x89613E, BrassShade = 0xC48C43,
                            Brass = 0xE7B654, BrassLight = 0xFFE5A0;

  static std::vector<Pixel> Paint();
};
