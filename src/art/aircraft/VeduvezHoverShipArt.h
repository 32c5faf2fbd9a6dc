#pragma once
// The hover ship: a sleek ivory and teal craft seen from the side, nose to the
// right, with rear and dorsal fins, a glowing induction core in the middle of
// the hull, a rear drive thruster, two belly lift emitters, a canopy nose, the
// helicopter's cabin moved (+176, +16) and twin rocket pods. Sheet pixels, 4
// per design unit, row 0 at the bottom.
#include <array>
#include <cstdint>
#include <vector>

#include "art/aircraft/VeduvezHelicopterArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"

/// Painter, weapon and design data of the hover ship (stateless).
class VeduvezHoverShipArt {
 public:
  static constexpr int Width = 1088, Height = 512, PixelsPerUnit = 40, Scale = 4, WheelDiameter = 64, HubRadius = 20;
  static constexpr int EngineWidth = 144, EngineHeight = 144;

  static constexpr uint32_t Ink = 0x12282D, Deep = 0x203C40, Shadow = 0x365457, Teal = 0x396C69, TealLight = 0x62928A,
                            IvoryShade = 0x929D91, IvoryMid = 0xC3CBB8, Ivory = 0xE9EAD4, White = 0xFFFFED,
                            Metal = 0x6A8988, Silver = 0xB3CEBD, GoldShade = 0x866943, Gold = 0xD6B875,
                            GoldLight = 0xFFDFA0, EnergyDark = 0x216B65, Energy = 0x63DFBD, EnergyLight = 0xC3FFE0,
                            Glass = 0x163F48, GlassMid = 0x2E6871, GlassLight = 0x619B9C, Rubber = 0x253335;

  static constexpr engine::Rect VisibleRect{16, 16, 1056, 480};
  static constexpr std::array<engine::Vec2, 2> WheelCenters{{{308, 48}, {844, 48}}};
  static constexpr engine::Vec2 FarWheelOffset{16, 8};
  static constexpr engine::Vec2 CenterOfMass{576, 208};
  static constexpr engine::Rect DoorRect{656, 176, 256, 176};
  static constexpr engine::Rect OpenLeafRect{580, 176, 64, 176};
  static constexpr engine::Rect DriverWindow{696, 268, 204, 80};
  static constexpr engine::Rect EngineBayRect{312, 216, 144, 144};
  static constexpr engine::Vec2 CoreCenter{384, 288};
  /// The rear drive exhaust, then the rear and front lift emitters.
  static constexpr std::array<engine::Vec2, 3> ThrustSockets{{{96, 280}, {464, 156}, {744, 156}}};
  static constexpr engine::Vec2 WeaponPivot{864, 136};
  static constexpr engine::Vec2 WeaponMuzzle{1056, 124};
  static constexpr engine::Vec2 SeatCushion{VeduvezHelicopterArt::SeatCushion.x + 176, VeduvezHelicopterArt::SeatCushion.y + 16};
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  static engine::Vec2 PodMuzzle(int pod) { return pod == 0 ? engine::Vec2(1056, 124) : engine::Vec2(1056, 156); }
  static engine::Vec2 SeatPoint(const VeduvezCharacterLayout& layout);
  /// The window box with its corners cut by 3, 4, 3 and 4 units.
  static bool IsDriverWindowPixel(engine::Vec2 pixel);

  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  static std::vector<Pixel> PaintGlass();
  /// Both rocket pods on a full sheet.
  static std::vector<Pixel> PaintWeapon();
  static std::vector<Pixel> Paint();
  static std::vector<Pixel> Wheel(bool far);

  static VeduvezVehicleCanvas NewCanvas() {
    return VeduvezVehicleCanvas(Width, Height, {4, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel});
  }
};
