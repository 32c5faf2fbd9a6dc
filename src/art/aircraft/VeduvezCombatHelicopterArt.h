#pragma once
// The combat helicopter: the helicopter's airframe in a dark armoured livery,
// with twin rocket pods under the cabin. It takes the helicopter's geometry and
// seat, and recolours the helicopter's hub, tail blades and blur discs.
// Sheet pixels, 4 per design unit, row 0 at the bottom.
#include <array>
#include <cstdint>
#include <vector>

#include "art/aircraft/VeduvezHelicopterArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"

/// Painter, weapon and rotor sprites of the combat helicopter (stateless).
class VeduvezCombatHelicopterArt {
 public:
  using H = VeduvezHelicopterArt;
  static constexpr int Scale = 4, Width = 960, Height = 448, PixelsPerUnit = 40, WheelDiameter = 88, HubRadius = 26;
  static constexpr int RotorSpan = 400, BladeChord = 16, TailRotorSpan = 56, EngineWidth = 64, EngineHeight = 80;

  static constexpr uint32_t Ink = 0x101A2B, Dark = 0x1D2F4A, Steel = 0x355D78, Light = 0x6C9DAF, Hull = 0x416F88,
                            HullLight = 0x74AABB, Shade = 0x294962, Edge = 0xA2D5CF, Glass = 0x16394D,
                            Glint = 0x67D6D2, Red = 0xEF785E, Gold = 0xF2BF63, Rotor = 0x213247;

  static constexpr engine::Rect VisibleRect = H::VisibleRect;
  static constexpr const std::array<engine::Vec2, 2>& WheelCenters = H::WheelCenters;
  static constexpr engine::Vec2 FarWheelOffset = H::FarWheelOffset;
  static constexpr engine::Vec2 CenterOfMass = H::CenterOfMass;
  static constexpr engine::Rect DoorRect = H::DoorRect;
  static constexpr engine::Rect OpenLeafRect = H::OpenLeafRect;
  static constexpr engine::Rect DriverWindow = H::DriverWindow;
  static constexpr engine::Rect EngineBayRect = H::EngineBayRect;
  static constexpr engine::Vec2 RotorHead = H::RotorHead;
  static constexpr engine::Vec2 TailRotorHead = H::TailRotorHead;
  static constexpr engine::Vec2 WeaponPivot{696, 140};
  static constexpr engine::Vec2 WeaponMuzzle{920, 128};
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  /// The front of a rocket pod: pod 1 above, any other value pod 0.
  static engine::Vec2 PodMuzzle(int pod) { return pod == 1 ? engine::Vec2(920, 160) : engine::Vec2(920, 128); }
  static engine::Vec2 SeatPoint(const VeduvezCharacterLayout& layout) { return H::SeatPoint(layout); }
  static bool IsDriverWindowPixel(engine::Vec2 pixel) { return H::IsDriverWindowPixel(pixel); }

  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  static std::vector<Pixel> PaintGlass();
  static std::vector<Pixel> Paint();
  /// The rocket pods on a full sheet.
  static std::vector<Pixel> PaintWeapon();
  static std::vector<Pixel> PaintBlade(bool droop);
  static std::vector<Pixel> PaintHub() { return RotorMap(H::PaintHub()); }
  static std::vector<Pixel> PaintTailBlades() { return RotorMap(H::PaintTailBlades()); }
  static std::vector<Pixel> PaintDisc(int height, uint8_t peak) { return RotorMap(H::PaintDisc(height, peak)); }
  static std::vector<Pixel> PaintTailDisc(uint8_t peak) { return RotorMap(H::PaintTailDisc(peak)); }
  /// Recolours the helicopter's rotor pictures into this livery by brightness; alphas stay.
  static std::vector<Pixel> RotorMap(std::vector<Pixel> source);
  static std::vector<Pixel> Wheel(bool far);

  /// This class's canvas: edges rounded half to even, squares stepped along the longer axis.
  static VeduvezVehicleCanvas NewCanvas(int width = Width, int height = Height) {
    return VeduvezVehicleCanvas(width, height, {4, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel});
  }
};
