#pragma once
// The supercar: a low coral coupé with a rear wing and teal glass on two
// spoked wheels, tail to the left. Drawn in sheet pixels; the chassis and door
// are cut from one shell by the door and window outlines; blended stacking.
#include <array>
#include <cstdint>
#include <vector>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"
#include "engine/core/Math.h"

/// Painter and design data of the supercar (stateless).
class VeduvezSupercarArt {
 public:
  static constexpr int Width = 448, Height = 144, PixelsPerUnit = 24, WheelDiameter = 64, HubRadius = 20;

  static constexpr uint32_t Ink = 0x293F49, Deep = 0x30495E, SteelShade = 0x466B80, Steel = 0x608B9C,
                            SteelLight = 0x9FC2C3, Pale = 0xD0DFCF, TealDeep = 0x305B63, TealShade = 0x428187,
                            Teal = 0x60A79E, TealLight = 0xADD8BC, Mint = 0xD5E8C6, Ivory = 0xFFE5A0,
                            CoralDeep = 0x965D4C, Coral = 0xD98B63, CoralLight = 0xF2BF8B, GoldShade = 0xC48C43,
                            Gold = 0xE7B654, Sun = 0xFFF3CE;

  static constexpr engine::Rect VisibleRect{8, 8, 432, 124};
  static constexpr std::array<engine::Vec2, 2> WheelCenters{{{106, 40}, {346, 40}}};
  static constexpr engine::Rect DoorRect{166, 51, 142, 75};
  static constexpr engine::Rect OpenLeafRect{145, 51, 27, 75};
  static constexpr engine::Rect DriverWindow{173, 94, 125, 28};
  static constexpr engine::Vec2 SeatCushion{212, 48};
  static const std::vector<float>& DoorOutline();
  static const std::vector<float>& WindowOutline();
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  static std::vector<Pixel> Paint();
  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  static std::vector<Pixel> PaintGlass();
  static bool IsDriverWindowPixel(float x, float y) { return VeduvezVehicleCanvas::Inside(x, y, WindowOutline()); }

  static VeduvezVehicleCanvas NewCanvas() {
    return VeduvezVehicleCanvas(Width, Height, {1, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel});
  }

 private:
  static std::vector<Pixel> Shell();
};
