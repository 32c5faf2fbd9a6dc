#pragma once
// The jet fighter: a pale grey jet with red markings seen from the side, nose
// to the right, with a red fin and tailplane, far and near engines with round
// nozzles, an air intake, a swept wing with a store, a radome with a pitot
// probe, a bubble canopy over the helicopter's cabin moved (+344, +16), two
// belly lift nozzles and twin rocket pods. Sheet pixels, 4 per design unit.
#include <array>
#include <cstdint>
#include <vector>

#include "art/aircraft/VeduvezHelicopterArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"

/// Painter, weapon and design data of the jet fighter (stateless).
class VeduvezJetFighterArt {
 public:
  static constexpr int Width = 1296, Height = 560, PixelsPerUnit = 40, Scale = 4, WheelDiameter = 64, HubRadius = 20;
  static constexpr int EngineWidth = 176, EngineHeight = 80;

  static constexpr uint32_t Ink = 0x1B202C, Deep = 0x2D3443, Shadow = 0x4D5664, Metal = 0x7E8B96, Silver = 0xBDCBD1,
                            White = 0xF3F4E9, SkinShade = 0x929FA7, Skin = 0xC4CDD0, SkinLight = 0xE3E7E3,
                            RedDark = 0x522D3D, RedShade = 0x803C4D, Red = 0xB7535B, RedLight = 0xE68C80,
                            Bronze = 0x846349, Gold = 0xD7A363, Amber = 0xFFD68E, Glass = 0x493D3C,
                            GlassMid = 0x8D684B, GlassLight = 0xC69961, Blue = 0x78B6DE, Rubber = 0x2D3039;

  static constexpr engine::Rect VisibleRect{16, 16, 1264, 528};
  static constexpr std::array<engine::Vec2, 2> WheelCenters{{{392, 48}, {984, 48}}};
  static constexpr engine::Vec2 FarWheelOffset{16, 8};
  static constexpr engine::Vec2 CenterOfMass{688, 204};
  static constexpr engine::Rect DoorRect{824, 176, 256, 176};
  static constexpr engine::Rect OpenLeafRect{748, 176, 64, 176};
  static constexpr engine::Rect DriverWindow{864, 268, 204, 80};
  static constexpr engine::Rect EngineBayRect{224, 224, 176, 80};
  /// Near and far engine nozzles, then the rear and front lift nozzles.
  static constexpr std::array<engine::Vec2, 4> ThrustSockets{{{88, 272}, {136, 336}, {504, 172}, {940, 172}}};
  static constexpr engine::Vec2 WeaponPivot{1016, 140};
  static constexpr engine::Vec2 WeaponMuzzle{1256, 128};
  static constexpr engine::Vec2 SeatCushion{VeduvezHelicopterArt::SeatCushion.x + 344, VeduvezHelicopterArt::SeatCushion.y + 16};
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  static engine::Vec2 PodMuzzle(int pod) { return pod == 0 ? engine::Vec2(1256, 128) : engine::Vec2(1256, 160); }
  static engine::Vec2 SeatPoint(const VeduvezCharacterLayout& layout);
  /// The window box with its corners cut by 3, 4, 4 and 5 units.
  static bool IsDriverWindowPixel(engine::Vec2 pixel);

  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  static std::vector<Pixel> PaintGlass();
  static std::vector<Pixel> PaintWeapon();
  static std::vector<Pixel> Paint();
  static std::vector<Pixel> Wheel(bool far);
  /// A round exhaust seen from the side, 12 units long and 2 radius tall about height y.
  static void Nozzle(VeduvezVehicleCanvas& canvas, int x, int y, int radius);

  static VeduvezVehicleCanvas NewCanvas() {
    return VeduvezVehicleCanvas(Width, Height, {4, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel});
  }
};
