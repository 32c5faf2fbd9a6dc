#pragma once
// The default person: a toy figure seen from the side, facing right, with its
// 13-row skeleton table on a 64 x 240 sheet at 48 pixels per unit. Far-side
// pieces are painted darker and bluer so they read as lying behind the body.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "common/PixelObjectPainter.h"
#include "engine/core/Math.h"

/// Skeleton table and painters of the default person (stateless).
class VeduvezVonnelPersonArt {
 public:
  static constexpr int Width = 64;
  static constexpr int Height = 240;
  static constexpr int PixelsPerUnit = 48;
  static constexpr float TotalMass = 5.2f;

  // Palette.
  static constexpr uint32_t Ink = 0x293F49, GoldDeep = 0x89613E, GoldShade = 0xC48C43, Gold = 0xE7B654,
                            GoldMid = 0xF3CE75, GoldLight = 0xFFE5A0, Sun = 0xFFF3CE, TealDeep = 0x305B63,
                            TealShade = 0x428187, Teal = 0x60A79E, TealLight = 0xADD8BC, Mint = 0xD5E8C6,
                            BlueDeep = 0x30495E, BlueShade = 0x466B80, Blue = 0x608B9C, BlueLight = 0x9FC2C3,
                            CoralDeep = 0x965D4C, Coral = 0xD98B63, CoralLight = 0xF2BF8B;
  static constexpr std::array<uint32_t, 6> GoldRamp = {0x89613E, 0xC48C43, 0xE7B654, 0xF3CE75, 0xFFE5A0, 0xFFF3CE};
  static constexpr std::array<uint32_t, 6> TealRamp = {0x305B63, 0x428187, 0x60A79E, 0x7ABBAA, 0xADD8BC, 0xD5E8C6};
  static constexpr std::array<uint32_t, 6> BlueRamp = {0x30495E, 0x466B80, 0x608B9C, 0x7CA6B0, 0x9FC2C3, 0xD0DFCF};

  /// One row of the skeleton table (sheet pixels; angles in degrees as drawn).
  struct Piece {
    std::string Name;
    VeduvezIntRect Rect;
    int Parent;
    int Order;
    engine::Vec2 Pivot;
    float Mass;
    float Min, Max;
    float Torque;
    /// Centre of Rect relative to the sheet centre (32, 120), world units.
    engine::Vec2 Center() const;
  };

  /// The sheet in world units (64 / 48, 240 / 48).
  static engine::Vec2 Size() { return {64.0f / 48.0f, 5.0f}; }
  /// The 13 rows; the index is the person piece index used everywhere.
  static const std::array<Piece, 13>& Pieces();
  /// Joint point of a piece relative to the sheet centre, world units.
  static engine::Vec2 LocalPivot(int index);
  /// Pixels of piece 0..12, exactly its Rect size; empty for another index.
  static std::vector<Pixel> PaintPiece(int index);
  /// The whole 64 x 240 figure, pieces copied over each other in draw order.
  static std::vector<Pixel> Portrait();
  /// Opaque colour of a 0xRRGGBB number.
  static constexpr Pixel C(uint32_t rgb) { return PixelLandscape::Hex(rgb); }

  /// The person canvas: the object canvas plus the body-piece plates of this figure.
  class Painter : public PixelObjectPainter {
   public:
    using PixelObjectPainter::PixelObjectPainter;
    /// Ramp shading that keeps Ink outlines crisp.
    template <size_t N>
    void Plastic(int x, int y, int w, int h, const std::array<uint32_t, N>& ramp) {
      Ramp(x, y, w, h, ramp, Ink);
    }
    /// Makes the rectangle fully transparent (clipped).
    void Clear(int x, int y, int w, int h);
    /// The standard body-piece plate over the whole canvas.
    void Block(const std::array<uint32_t, 6>& ramp, int cut);
    /// A round joint socket with a hole and a glint.
    void Socket(int cx, int cy, int radius, uint32_t rim, uint32_t fill, uint32_t light);
    /// Darkens every painted non-Ink pixel 30 % towards (41, 79, 89).
    void Recede();
  };
};
