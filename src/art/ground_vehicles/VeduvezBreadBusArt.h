#pragma once
// The bread bus: a van with a long, high, rounded roof, white above a blue belt
// line, two passenger windows with sliding panes and a sliding side door,
// facing right. Shell masked into chassis and door sheets, blended stacking,
// glass with diagonal reflections. Design units of 1.2 sheet pixels.
#include <array>
#include <cstdint>
#include <vector>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"
#include "engine/core/Math.h"

/// Painter and design data of the bread bus (stateless).
class VeduvezBreadBusArt {
 public:
  static constexpr int Width = 768, Height = 432, PixelsPerUnit = 40, WheelDiameter = 126, HubRadius = 24;
  static constexpr int WearCell = 12;
  static constexpr float WearPixelScale = 1.0f, GeometryScale = 1.2f, ArchRadius = 68.0f;

  static constexpr uint32_t Ink = 0x293F49, Black = 0x17232E, Rubber = 0x26343F, RubberLight = 0x3E4E59,
                            Deep = 0x30495E, SteelShade = 0x466B80, Steel = 0x608B9C, SteelLight = 0x9FC2C3,
                            Metal = 0xA9B9BD, Chrome = 0xE6EEEB, WhiteDeep = 0x8EAAA9, WhiteShade = 0xB7C9C3,
                            WhiteMid = 0xD7E0D4, White = 0xEEF0DF, WhiteLight = 0xFFF9E7, BlueDeep = 0x294E5D,
                            BlueShade = 0x376675, Blue = 0x4B8592, BlueMid = 0x6A9EAA, BlueLight = 0x93BCC0,
                            GlassDeep = 0x243B4B, GlassShade = 0x345565, Glass = 0x4D7787, GlassLight = 0x88B1BC,
                            GlassShine = 0xC5DDD9, AmberDeep = 0x986A40, Amber = 0xE4B463, Lamp = 0xFFEDBB,
                            RedDeep = 0x723E43, Red = 0xC97167, RedLight = 0xF3B097;

  /// A design rectangle in sheet pixels, corners rounded half to even; a design point.
  static engine::Rect R(float x, float y, float w, float h);
  static constexpr engine::Vec2 P(float x, float y) { return {1.2f * x, 1.2f * y}; }

  static const engine::Rect VisibleRect;
  static const engine::Rect DoorRect;
  static const engine::Rect OpenLeafRect;
  static const engine::Rect DriverWindow;
  static const engine::Rect EngineBayRect;
  static const std::array<engine::Vec2, 2> WheelCenters;
  static constexpr engine::Vec2 FarWheelOffset{4, 2};
  static const engine::Vec2 SeatCushion;
  static constexpr engine::Vec2 CenterOfMass{384, 150};
  static const std::vector<float>& DoorOutline();
  static const std::vector<float>& WindowOutline();
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  static std::vector<Pixel> PaintGlass();
  static std::vector<Pixel> Paint();
  static bool IsDriverWindowPixel(float x, float y);
  static float ChassisWearCap(float x, float y);
  static void Stamp(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int left, int bottom);

  static VeduvezVehicleCanvas NewCanvas() {
    return VeduvezVehicleCanvas(Width, Height, {1.2f, VehicleRectRounding::Corners, VehicleLineStyle::Capsule, VehicleChamferStyle::Octagon});
  }

 private:
  static std::vector<Pixel> Wheel(bool far);
  static std::vector<Pixel> Shell();
};
