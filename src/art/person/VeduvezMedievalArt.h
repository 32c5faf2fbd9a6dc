#pragma once
// The medieval helmet and body armour: a steel sallet with a red plume, and
// twelve steel plates (breastplate, fauld, arm harness, gauntlets, cuisses,
// greaves, sabatons), each over the body piece of the default person it
// protects. All rectangles are on the default person's 64 x 240 sheet, row 0 at
// the bottom, 48 pixels per unit. Stateless; every call paints afresh.
#include <array>
#include <cstdint>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "common/PixelObjectPainter.h"
#include "engine/core/Math.h"

/// Palette and shared drawing operations of the medieval armour.
class VeduvezMedievalArt {
 public:
  static constexpr uint32_t Ink = 0x293F49, Deep = 0x30495E, Shade = 0x466B80, Steel = 0x608B9C, Mid = 0x7CA6B0,
                            SteelLight = 0x9FC2C3, Pale = 0xD0DFCF, Sun = 0xFFF3CE, BrassDeep = 0x89613E,
                            Brass = 0xC48C43, BrassLight = 0xF3CE75, Leather = 0x735443, LeatherLight = 0xA17B55;

  /// A cut-cornered steel plate with its rim, face and lights.
  static void Plate(PixelObjectPainter& p, int x, int y, int w, int h, int cut);
  static void Rivet(PixelObjectPainter& p, int x, int y);
  /// Staggered mail rings over a Deep ground.
  static void Mail(PixelObjectPainter& p, int x, int y, int w, int h);
  /// 30 % toward (41, 79, 89) for every painted pixel, alpha kept.
  static void Recede(std::vector<Pixel>& pixels);
  /// Layered steel: the polygon's outline in Ink, a Shade body one pixel in, a Steel face and lights on
  /// the lit right side (offset shifts every x).
  static void SteelPoly(PixelObjectPainter& p, std::initializer_list<int> points, int offset = 0);
};

/// The helmet: one 80 x 88 picture, also the plate of the head.
class VeduvezMedievalHelmetArt {
 public:
  static constexpr VeduvezIntRect CharacterRect{-8, 190, 80, 88};
  static constexpr VeduvezIntRect VisibleRect{2, 3, 75, 83};
  static constexpr int Width = 80, Height = 88, PixelsPerUnit = 48;
  static constexpr uint32_t PlumeDeep = 0x583B48, PlumeShade = 0x854650, PlumeMid = 0xB45A58, PlumeLight = 0xD9816B,
                            PlumeTip = 0xF2BF8B;
  static engine::Vec2 Size() { return {75.0f / 48.0f, 83.0f / 48.0f}; }
  static std::vector<Pixel> Paint();
};

/// The body armour: twelve plates, one per body piece 1..12, and their composed 88 x 208 picture.
class VeduvezMedievalArmorArt {
 public:
  static constexpr VeduvezIntRect CharacterRect{-14, -4, 88, 208};
  static constexpr VeduvezIntRect VisibleRect{2, 0, 84, 204};
  static constexpr int Width = 88, Height = 208, PixelsPerUnit = 48;
  static constexpr uint32_t FabricDeep = 0x583B48, FabricShade = 0x854650, FabricMid = 0xB45A58,
                            FabricLight = 0xD9816B;
  static constexpr std::array<int, 12> PortraitOrder = {3, 4, 7, 8, 9, 10, 11, 12, 1, 2, 5, 6};
  static engine::Vec2 Size() { return {84.0f / 48.0f, 204.0f / 48.0f}; }
  /// The plate's rectangle on the person sheet; throws std::out_of_range ("characterPart") outside 0..12.
  static VeduvezIntRect PieceRect(int characterPart);
  static std::vector<Pixel> PaintPiece(int characterPart);
  static std::vector<Pixel> Paint();
};
