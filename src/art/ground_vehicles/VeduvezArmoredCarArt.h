#pragma once
// The armoured car: a three-axle armoured car seen from its left side, nose to
// the right, with a turret, a side door and a sloped forward cab. It also owns
// the layer enumeration every layered vehicle and aircraft painter takes, and
// the procedural wheel. Sheet pixels, 4 per design unit, row 0 at the bottom.
#include <array>
#include <cstdint>
#include <vector>

#include "art/ground_vehicles/VeduvezVehicleCanvas.h"
#include "body/VeduvezCharacterLayout.h"
#include "engine/core/Math.h"

/// Painter and design data of the armoured car (stateless).
class VeduvezArmoredCarArt {
 public:
  /// The sheets of a layered vehicle; wheel layers are square, the others the full sheet.
  enum Layer : int {
    Chassis = 0,     ///< the body with everything not on another layer
    Wheel = 1,       ///< one near-side wheel
    FarWheel = 2,    ///< one far-side wheel, darker
    Cabin = 3,       ///< the interior seen through the door opening, behind the body
    DoorClosed = 4,  ///< the closed door, driver window cut out
    DoorOpen = 5,    ///< the open door leaf
    DoorHint = 6,    ///< corner marks round the door where a driver can be dropped in
    CabinFront = 7,  ///< sill and dash parts in front of the body
  };
  static constexpr int LayerCount = 8;
  /// "Chassis", "Wheel", ... as texture names use them; "" outside 0..7.
  static const char* LayerName(int layer);

  static constexpr int Width = 960, Height = 448, PixelsPerUnit = 40, DetailScale = 4;
  static constexpr int WheelRadius = 76, WheelDiameter = 152, HubRadius = 44;
  /// Seat centre, cushion top and cabin floor, design units.
  static constexpr float SeatCenterX = 143.0f, SeatCushionTop = 51.75f, FootwellFloor = 40.0f;

  static constexpr uint32_t Ink = 0x222C3A, Deep = 0x354151, Shadow = 0x526273, Steel = 0x7C929E,
                            Reflection = 0xADC4C6, ArmorShade = 0x727D78, Armor = 0xA5A795, Light = 0xD5D0B9,
                            Edge = 0xE6E3CF, Rust = 0xB97050, Rubber = 0x303742, RubberLight = 0x495665;

  // Static design data, sheet pixels.
  static constexpr engine::Rect VisibleRect{32, 16, 896, 416};
  static constexpr engine::Rect CabinRect{480, 160, 256, 176};
  static constexpr engine::Rect DriverWindow{536, 272, 132, 60};
  static constexpr engine::Rect OpenLeafRect{412, 152, 76, 192};
  static constexpr engine::Rect DoorRect{480, 152, 256, 192};
  static constexpr std::array<engine::Vec2, 3> WheelCenters{{{192, 92}, {432, 92}, {728, 92}}};
  static constexpr engine::Vec2 FarWheelOffset{28, 12};
  /// Box colliders of the chassis (the first on the chassis piece itself).
  static const std::vector<engine::Rect>& Shapes();

  /// World size: VisibleRect's size / 40.
  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  /// A design point or rectangle in sheet pixels.
  static engine::Vec2 DesignPoint(float x, float y) { return {4 * x, 4 * y}; }
  static engine::Rect PixelRect(float x, float y, float w, float h) { return {4 * x, 4 * y, 4 * w, 4 * h}; }
  /// Vehicle-local world position of a sheet pixel.
  static engine::Vec2 LocalPoint(engine::Vec2 pixel) {
    return (pixel - VisibleRect.center()) / static_cast<float>(PixelsPerUnit);
  }
  /// The pelvis centre of the driver seated on the cushion, vehicle-local.
  static engine::Vec2 SeatPoint(const VeduvezCharacterLayout& layout);

  /// A fresh sheet of the layer (wheel layers 152 x 152).
  static std::vector<Pixel> PaintLayer(Layer layer);
  /// The roof gun alone, in sheet coordinates.
  static std::vector<Pixel> PaintWeapon();
  /// The catalog preview, every layer composed.
  static std::vector<Pixel> Paint();
  /// The body without armour panels and with the door opening cut out.
  static std::vector<Pixel> PaintBareChassis();
  /// Copies every source pixel with alpha into the 960-wide target.
  static void Stamp(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int x, int y);

  /// The armoured car's canvas: 960 x 448, edges rounded half to even, squares along lines.
  static VeduvezVehicleCanvas NewCanvas() { return VeduvezVehicleCanvas(Width, Height, {4, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel}); }
  /// The 6 x 6 pixel bolt head of the car's palette.
  static void Bolt(VeduvezVehicleCanvas& canvas, float x, float y);

 private:
  static std::vector<Pixel> PaintWheel(bool far);
  static void CabinLayer(VeduvezVehicleCanvas& canvas, Layer layer);
};
