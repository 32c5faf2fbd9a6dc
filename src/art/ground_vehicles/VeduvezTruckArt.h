#pragma once
// The truck: a cream box body on a steel frame with a teal cab at the front,
// facing right. The body is painted once as a shell and masked into the
// chassis and door sheets; sheets are blended when stacked. Design units of 2
// sheet pixels, row 0 at the bottom.
#include <array>
#include <cstdint>
#include <vector>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"
#include "engine/core/Math.h"

/// Painter and design data of the truck (stateless).
class VeduvezTruckArt {
 public:
  static constexpr int Scale = 2, Width = 768, Height = 384, PixelsPerUnit = 40, WheelDiameter = 116, HubRadius = 24;
  static constexpr float ArchRadius = 31.0f, SeatCenterX = 294.0f, SeatCushionTop = 98.0f, FootwellFloor = 72.0f;

  static constexpr uint32_t Ink = 0x293F49, Deep = 0x30495E, SteelShade = 0x466B80, Steel = 0x608B9C,
                            SteelLight = 0x9FC2C3, Pearl = 0xD0DFCF, Chrome = 0xE6EEEB, GlassDeep = 0x243B4B,
                            Glass = 0x4D7787, TealDeep = 0x305B63, TealShade = 0x428187, Teal = 0x60A79E,
                            Mint = 0xADD8BC, CreamShade = 0xB7C9B4, Cream = 0xE7E7CA, Ivory = 0xFFE5A0,
                            Sun = 0xFFF3CE, GoldShade = 0xC48C43, Gold = 0xE7B654, CoralDeep = 0x965D4C,
                            Coral = 0xD98B63, CoralLight = 0xF2BF8B, Rubber = 0x26343F, RubberLight = 0x3E4E59,
                            Black = 0x17232E;

  static constexpr engine::Rect R(float x, float y, float w, float h) { return {2 * x, 2 * y, 2 * w, 2 * h}; }
  static constexpr engine::Vec2 P(float x, float y) { return {2 * x, 2 * y}; }

  static constexpr engine::Rect VisibleRect{16, 12, 736, 356};
  static constexpr std::array<engine::Vec2, 2> WheelCenters{{{152, 70}, {636, 70}}};
  static constexpr engine::Vec2 FarWheelOffset{6, 3};
  static constexpr engine::Rect DoorRect{540, 144, 146, 182};  // corners cut, see InDoor
  static constexpr engine::Rect CabinRect{546, 144, 134, 178};
  static constexpr engine::Rect OpenLeafRect{494, 144, 40, 182};
  static constexpr engine::Rect DriverWindow{554, 246, 120, 74};  // corners cut
  static constexpr engine::Rect EngineBayRect{698, 156, 38, 78};
  static constexpr engine::Vec2 SeatCushion{588, 196};
  static constexpr engine::Vec2 CenterOfMass{392, 134};
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  /// The DriverWindow-sized tinted glass.
  static std::vector<Pixel> PaintGlass();
  static std::vector<Pixel> Paint();
  /// The door window and the door, corners cut at 45 degrees, sheet points.
  static bool IsDriverWindowPixel(float x, float y);
  static bool InDoor(float x, float y);
  /// The wear cap of a chassis pixel.
  static float ChassisWearCap(float x, float y);
  /// Blends a source sheet onto the 768 x 384 target (clipped).
  static void Stamp(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int left, int bottom);

  static VeduvezVehicleCanvas NewCanvas() {
    return VeduvezVehicleCanvas(Width, Height, {2, VehicleRectRounding::Corners, VehicleLineStyle::CentredSquares, VehicleChamferStyle::Rows});
  }

 private:
  static std::vector<Pixel> Wheel(bool far);
  static std::vector<Pixel> Shell();
};
