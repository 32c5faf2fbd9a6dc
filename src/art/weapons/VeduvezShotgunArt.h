#pragma once
// The pump shotgun: a wooden stock drawn column by column, a steel receiver,
// a long barrel over its magazine tube and a gold pump.
#include <array>

#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezItemSprite.h"

/// Painter of `shotgun` (stateless).
struct VeduvezShotgunArt : VeduvezItemSpriteArt<VeduvezShotgunArt>, VeduvezArtPalette {
  static constexpr int Width = 176, Height = 56, PixelsPerUnit = 48;
  static constexpr VeduvezIntRect VisibleRect{4, 8, 168, 40};
  /// Muzzle and breech lie on the centre line of the barrel (rows 35..43).
  static constexpr engine::Vec2 MuzzlePixel{172, 39.5f}, BreechPixel{88, 39.5f}, EjectionPixel{78, 40},
      BalancePixel{83, 34}, GripPixel{48, 32}, SupportGripPixel{108, 28};
  static constexpr std::array<VeduvezIntRect, 30> Shapes{{
      {4, 9, 6, 27},    {10, 12, 8, 24},  {18, 15, 8, 22}, {26, 18, 8, 20},  {34, 21, 8, 18}, {42, 24, 8, 16},
      {50, 27, 6, 14},  {56, 27, 37, 19}, {53, 30, 3, 13}, {93, 30, 3, 13},  {96, 35, 70, 9}, {166, 35, 6, 9},
      {96, 28, 55, 6},  {151, 27, 6, 7},  {145, 30, 4, 14}, {101, 22, 31, 13}, {98, 25, 3, 7}, {132, 25, 3, 7},
      {54, 20, 3, 9},   {56, 18, 3, 3},   {58, 17, 15, 3}, {72, 19, 4, 3},   {74, 21, 3, 8},  {63, 25, 3, 5},
      {64, 23, 3, 3},   {66, 22, 2, 2},   {59, 45, 7, 2},  {62, 47, 3, 1},   {159, 44, 6, 2}, {161, 46, 3, 2}}};

  static constexpr uint32_t GoldMid = 0xF3CE75, Mint = 0xD5E8C6;

  static std::vector<Pixel> Paint();
};
