#pragma once
// The automatic rifle: teal stock and handguard, a steel receiver, a curved
// magazine and a muzzle brake, barrel to the right.
#include <array>

#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `automatic_rifle` (stateless).
struct VeduvezAutomaticRifleArt : VeduvezItemSpriteArt<VeduvezAutomaticRifleArt>, VeduvezArtPalette {
  static constexpr int Width = 160, Height = 64, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 4, 152, 56};
  /// Muzzle and breech lie on the barrel's centre line (rows 40..46).
  static constexpr engine::Vec2 MuzzlePixel{156, 43.5f}, BreechPixel{81, 43.5f}, EjectionPixel{73, 47},
      BalancePixel{77, 37}, GripPixel{52, 23}, SupportGripPixel{101, 38};
  static constexpr std::array<VeduvezIntRect, 21> Shapes{{
      {4, 29, 6, 25}, {10, 30, 21, 23}, {31, 35, 7, 17}, {38, 40, 6, 10}, {44, 32, 49, 21}, {93, 35, 35, 18},
      {128, 40, 18, 7}, {146, 38, 10, 11}, {48, 53, 76, 2}, {49, 55, 7, 5}, {119, 55, 6, 5}, {43, 10, 14, 4},
      {44, 14, 12, 6}, {46, 20, 12, 6}, {47, 26, 12, 6}, {57, 22, 14, 3}, {69, 25, 3, 7}, {75, 23, 16, 9},
      {76, 15, 17, 8}, {79, 8, 18, 7}, {80, 4, 19, 4}}};

  static constexpr uint32_t TealLight = 0xADD8BC, Mint = 0xD5E8C6;

  static std::vector<Pixel> Paint();
};
