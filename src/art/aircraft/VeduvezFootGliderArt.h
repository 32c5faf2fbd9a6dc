#pragma once
// The foot glider: a small flying platform a person stands on, seen from the
// front, two swept wings about the centre line x = 96, two violet-cored
// turbines, a deck with two footpads and a keel below. One 192 x 88 sprite.
#include <cstdint>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Math.h"

/// Single-sprite painter of the foot glider (stateless).
class VeduvezFootGliderArt {
 public:
  static constexpr int Width = 192, Height = 88, PixelsPerUnit = 48;
  /// Wing tip to wing tip and nose tip to wing tips.
  static constexpr engine::Rect VisibleRect{6, 12, 180, 64};
  /// The top row of the footpads, where a rider stands.
  static constexpr int DeckTop = 72;

  static constexpr uint32_t Ink = 0x202D36, Deep = 0x2D3D48, SteelShade = 0x4A6068, Steel = 0x7B9398,
                            Silver = 0xB9CECB, Pearl = 0xE4EEE0, Amber = 0xD7AB64, GreenDeep = 0x263F3C,
                            GreenShade = 0x395950, Green = 0x527B5C, GreenLight = 0x82A477, Mint = 0xB8D496,
                            VioletDeep = 0x403951, Violet = 0x746185, VioletLight = 0xB294C0, Energy = 0xE5C9EA;

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  static std::vector<Pixel> Paint();
};
