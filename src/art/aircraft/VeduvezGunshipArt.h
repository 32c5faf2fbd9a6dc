#pragma once
// The gunship: a heavy twin-engined aircraft seen from the side, nose to the
// right, with a tall fin, far and near engine nacelles, a swept stub wing, a
// sensor nose, the helicopter's cabin moved 360 pixels forward, two belly lift
// nozzles and two weapons: a dorsal cannon and a twin autocannon under the
// nose. Sheet pixels, 4 per design unit, row 0 at the bottom.
#include <array>
#include <cstdint>
#include <vector>

#include "art/aircraft/VeduvezHelicopterArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"

/// Painter, weapons and design data of the gunship (stateless).
class VeduvezGunshipArt {
 public:
  static constexpr int Width = 1280, Height = 560, PixelsPerUnit = 40, Scale = 4, WheelDiameter = 96, HubRadius = 28;
  static constexpr int EngineWidth = 192, EngineHeight = 96;
  /// How far the helicopter's cabin moves forward, sheet pixels.
  static constexpr float CabinShift = 360;

  static constexpr uint32_t Ink = 0x181925, Deep = 0x2C293E, HullShade = 0x494255, Hull = 0x70647F,
                            HullLight = 0xA393B1, CeramicShade = 0x9294A9, Ceramic = 0xD7DCE6, Edge = 0xF0F3FA,
                            MetalShade = 0x3B485E, Metal = 0x75899F, Silver = 0xB6CBDC, CopperShade = 0x8F5149,
                            Copper = 0xE48761, Amber = 0xFFC897, Glass = 0x173D53, GlassLight = 0x337B96,
                            Glint = 0x8CE4ED, Rubber = 0x252735;

  static constexpr engine::Rect VisibleRect{16, 16, 1248, 528};
  static constexpr std::array<engine::Vec2, 2> WheelCenters{{{376, 64}, {1040, 64}}};
  static constexpr engine::Vec2 FarWheelOffset{20, 12};
  static constexpr engine::Vec2 CenterOfMass{696, 196};
  static constexpr engine::Rect DoorRect{840, 160, 256, 176};
  static constexpr engine::Rect OpenLeafRect{764, 160, 64, 176};
  static constexpr engine::Rect DriverWindow{880, 252, 204, 80};
  static constexpr engine::Rect EngineBayRect{280, 240, 192, 96};
  static constexpr engine::Vec2 SeatCushion{VeduvezHelicopterArt::SeatCushion.x + CabinShift, VeduvezHelicopterArt::SeatCushion.y};
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  /// The dorsal cannon's (heavy) or the autocannon's pivot, and a barrel's muzzle.
  static engine::Vec2 WeaponPivot(bool heavy) { return heavy ? engine::Vec2(1080, 412) : engine::Vec2(1080, 136); }
  static engine::Vec2 WeaponMuzzle(bool heavy, int tube) {
    if (heavy) return {1256, 412};
    return tube == 0 ? engine::Vec2(1248, 124) : engine::Vec2(1248, 148);
  }
  static engine::Vec2 SeatPoint(const VeduvezCharacterLayout& layout);
  static bool IsDriverWindowPixel(engine::Vec2 pixel) {
    return VeduvezHelicopterArt::IsDriverWindowPixel({pixel.x - CabinShift, pixel.y});
  }

  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  static std::vector<Pixel> PaintGlass();
  /// One weapon alone on a full sheet, drawn in place about its pivot.
  static std::vector<Pixel> PaintWeapon(bool heavy);
  static std::vector<Pixel> Paint();
  static std::vector<Pixel> Wheel(bool far);

  static VeduvezVehicleCanvas NewCanvas() {
    return VeduvezVehicleCanvas(Width, Height, {4, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel});
  }
};
