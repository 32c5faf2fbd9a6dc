#pragma once
// The jeep: a teal car with a sand-coloured roof, one door, fender flares over
// both wheels and a tall carrier at the rear, facing right. Layered; design
// units of 4 sheet pixels, row 0 at the bottom.
#include <array>
#include <cstdint>
#include <vector>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"
#include "engine/core/Math.h"

/// Painter and design data of the jeep (stateless).
class VeduvezJeepArt {
 public:
  static constexpr int Scale = 4, Width = 736, Height = 400, WheelDiameter = 152, HubRadius = 44;
  static constexpr float SeatCenterX = 96.0f, SeatCushionTop = 51.75f;

  static constexpr uint32_t Ink = 0x293F49, Deep = 0x30495E, SteelShade = 0x466B80, Steel = 0x608B9C,
                            SteelLight = 0x9FC2C3, Pale = 0xD0DFCF, TealDeep = 0x305B63, TealShade = 0x428187,
                            Teal = 0x60A79E, TealLight = 0xADD8BC, Mint = 0xD5E8C6, SandShade = 0xC48C43,
                            Sand = 0xE7B654, Ivory = 0xFFE5A0, Sun = 0xFFF3CE, CoralDeep = 0x965D4C,
                            Coral = 0xD98B63, CoralLight = 0xF2BF8B;

  /// Design rectangle and point in sheet pixels.
  static constexpr engine::Rect R(float x, float y, float w, float h) { return {4 * x, 4 * y, 4 * w, 4 * h}; }
  static constexpr engine::Vec2 P(float x, float y) { return {4 * x, 4 * y}; }

  static constexpr engine::Rect VisibleRect{32, 16, 672, 352};  // design (8, 4, 168, 88)
  static constexpr engine::Rect DoorRect{304, 152, 232, 192};   // bounding box of DoorOutline
  static constexpr engine::Rect OpenLeafRect{236, 152, 68, 192};
  static constexpr engine::Rect DriverWindow{316, 264, 204, 68};  // bounding box of WindowOutline
  static constexpr std::array<engine::Vec2, 2> WheelCenters{{{168, 92}, {592, 92}}};
  /// Door and window outlines, design units, (x, y) pairs.
  static const std::vector<float>& DoorOutline();
  static const std::vector<float>& WindowOutline();
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / 40, VisibleRect.height / 40}; }
  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  static std::vector<Pixel> Paint();
  /// Whether a sheet point lies in the door window.
  static bool IsDriverWindowPixel(float x, float y) { return VeduvezVehicleCanvas::Inside(x / 4, y / 4, WindowOutline()); }
  /// Copies every source pixel with alpha into the 736 x 400 target (clipped).
  static void Stamp(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int x, int y);

  static VeduvezVehicleCanvas NewCanvas() {
    return VeduvezVehicleCanvas(Width, Height, {4, VehicleRectRounding::PositionAndSize, VehicleLineStyle::LengthSquares, VehicleChamferStyle::Pixel});
  }

 private:
  static std::vector<Pixel> Wheel(bool far);
};
