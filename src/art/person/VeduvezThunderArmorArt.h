#pragma once
// The powered flying suit: a silver and steel suit with a finned round helmet,
// a glowing chest core, blue lamps and five jet nozzles (back of the chest,
// under each forearm, under each boot). One plate per body piece of the
// default person, on its 64 x 240 sheet (row 0 at the bottom), the 108 x 274
// item picture and the 16 x 40 jet flame. Stateless; every call paints afresh.
#include <array>
#include <cstdint>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "common/PixelObjectPainter.h"
#include "engine/core/Math.h"

/// Plates, picture, flame and nozzle points of the powered suit.
class VeduvezThunderArmorArt {
 public:
  static constexpr VeduvezIntRect CharacterRect{-28, -6, 108, 274};
  static constexpr int Width = 108, Height = 274, PixelsPerUnit = 48, ExhaustWidth = 16, ExhaustHeight = 40;
  static constexpr uint32_t Ink = 0x293F49, Deep = 0x30495E, Shade = 0x526B7C, Steel = 0x8199A5, Silver = 0xB1C3C8,
                            Light = 0xD7E2DB, Sun = 0xFFF3CE, Blue = 0x327EAE, Cyan = 0x6DD9ED, White = 0xE9FCFF,
                            Teal = 0x428187, Coral = 0xD98B63;

  static engine::Vec2 Size() { return {108.0f / 48.0f, 274.0f / 48.0f}; }
  static VeduvezIntRect PieceRect(int region);
  static std::vector<Pixel> PaintPiece(int region);
  static std::vector<Pixel> Paint();
  static std::vector<Pixel> PaintExhaust();
  /// The nozzle mouth on a plate's canvas; (0, 0) for a plate without a nozzle.
  static engine::Vec2 ExhaustAnchor(int region);

  // Drawing operations.
  static void Lamp(PixelObjectPainter& p, int x, int y, int w, int h);
  static void Joint(PixelObjectPainter& p, int x, int y, int r);
  static void Nozzle(PixelObjectPainter& p, int region, int width);
  static void Bolt(PixelObjectPainter& p, int x, int y);
  /// 30 % toward (41, 79, 89), except the exact Ink, Cyan and White.
  static void Recede(std::vector<Pixel>& pixels);
};
