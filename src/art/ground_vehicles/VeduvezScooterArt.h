#pragma once
// The scooter: a step-through motor scooter seen from its left side, front to
// the right, with a teal body, a gold leg shield and a coral seat; one sprite.
#include <cstdint>
#include <vector>

#include "common/PixelObjectPainter.h"
#include "engine/core/Math.h"

/// Single-sprite painter of the scooter (stateless).
class VeduvezScooterArt {
 public:
  static constexpr int Width = 224, Height = 176, PixelsPerUnit = 48;
  static constexpr engine::Rect VisibleRect{12, 6, 198, 164};

  static constexpr uint32_t Ink = 0x293F49, Deep = 0x30495E, SteelShade = 0x466B80, Steel = 0x608B9C,
                            SteelLight = 0x9FC2C3, Pearl = 0xD0DFCF, TealDeep = 0x305B63, TealShade = 0x428187,
                            Teal = 0x60A79E, Mint = 0xADD8BC, Ivory = 0xFFE5A0, GoldShade = 0xC48C43,
                            Gold = 0xE7B654, Sun = 0xFFF3CE, CoralDeep = 0x965D4C, Coral = 0xD98B63,
                            CoralLight = 0xF2BF8B;

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  static std::vector<Pixel> Paint();
  /// A disc of whole pixel rows centred on pixel (x, y).
  static void Disk(PixelObjectPainter& p, int x, int y, int radius, uint32_t rgb);
};
