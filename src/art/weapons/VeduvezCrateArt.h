#pragma once
// The wooden crate: a 40 x 40 front view of a plank crate (also the picture of
// every catalog id without art of its own), the damage looks the crate applies
// to its own copy of the pixels (strike scars, crack walks, chipped corners,
// char), and the six plank sprites of its debris, cached for the process.
// Every damage look depends only on the pixels, the damage values and a seed.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/PixelObjectPainter.h"
#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

/// Painter, damage looks and debris of the crate.
class VeduvezCrateArt {
 public:
  static constexpr int Side = 40, Width = Side, Height = Side;
  static constexpr uint32_t Ink = 0x293F49, TealDeep = 0x305B63, TealShade = 0x428187, TealLight = 0xADD8BC,
                            Mint = 0xD5E8C6, Sun = 0xFFF3CE, BrassDeep = 0x89613E, BrassShade = 0xC48C43,
                            BrassLight = 0xF3CE75, BrassPale = 0xFFE5A0, Sky = 0x9FB0A0, Ember = 0xD96B2E;
  static constexpr std::array<uint32_t, 6> Wood = {0x5C4130, 0x775638, 0x97704A, 0xB48B57, 0xD2AB6D, 0xE8CF93};
  static constexpr std::array<uint32_t, 6> Charred = {0x2C2622, 0x3D352D, 0x4F443A, 0x655746, 0x7D6C56, 0x94826A};
  static constexpr std::array<uint32_t, 4> LeftBatten = {Wood[0], Wood[1], Wood[1], Wood[2]};
  static constexpr std::array<uint32_t, 4> RightBatten = {Wood[3], Wood[4], Wood[4], Wood[5]};
  static constexpr int PlankCount = 6, PlankPixelsPerUnit = 24;
  static constexpr std::array<int, 6> PlankWidth = {24, 22, 20, 18, 9, 8};
  static constexpr std::array<int, 6> PlankHeight = {6, 6, 5, 5, 9, 8};
  static constexpr float PlankMassShare = 0.78f;
  static constexpr int LeftJoint = 7, RightJoint = 32;

  /// The clean crate, 40 x 40, row 0 at the bottom.
  static std::vector<Pixel> Paint();
  /// A dark horizontal scar with a light lip at `at` (canvas pixels); amount 0..1 sets its length.
  static void ApplyStrikeMark(std::vector<Pixel>& pixels, engine::Vec2 at, float amount, uint32_t seed);
  /// Crack walks (two below stage 2, four from it) and, from stage 2, two chipped corners.
  static void ApplyDamageStage(std::vector<Pixel>& pixels, int stage, uint32_t seed);
  /// Clears up to nine pixels inside the upper-right or lower-left corner.
  static void ChipCorner(std::vector<Pixel>& pixels, uint32_t seed, bool upperRight);
  /// Moves the wood toward charred tones by the burn amount, the rim faster; embers while half burnt.
  static void ApplyChar(std::vector<Pixel>& pixels, float amount, uint32_t seed);
  /// The cached debris sprite of piece index (clamped to 0..5), normal or burnt, painted on first use.
  static std::shared_ptr<engine::Sprite> PlankSprite(int index, bool burnt);
  /// The pixels of one debris piece (PlankWidth x PlankHeight of the index).
  static std::vector<Pixel> PaintPlank(int index, bool burnt);
  /// Mass of one debris piece.
  static float PlankMass(float crateMass) { return crateMass * PlankMassShare / PlankCount; }
  /// Releases both debris caches (textures, then sprites); safe twice.
  static void Release();

  /// Index of the panel's undithered wood tone at (x, y), 0..5.
  static int PanelTone(int x, int y);
};
