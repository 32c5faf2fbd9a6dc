#pragma once
// The heavy tank: a tracked tank seen from its left side, nose to the right,
// with seven road wheels, an idler and a sprocket inside the track loop, side
// skirts, a turret with a long cannon and a commander's hatch instead of a
// door. Sheet pixels, 4 per design unit, row 0 at the bottom.
#include <array>
#include <cstdint>
#include <vector>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"
#include "engine/core/Math.h"

/// Painter and design data of the heavy tank (stateless).
class VeduvezHeavyTankArt {
 public:
  static constexpr int Width = 1408, Height = 640, PixelsPerUnit = 40, DetailScale = 4, WheelDiameter = 152;
  static constexpr int HubRadius = 44, HatchWidth = 104, HatchHeight = 32, SprocketDiameter = 104;

  static constexpr uint32_t Ink = 0x202B32, Deep = 0x2E3B40, SteelShade = 0x46565C, Steel = 0x71858A,
                            Silver = 0xA9B9B4, Pale = 0xDCE0C6, OliveDeep = 0x35433D, OliveShade = 0x4E5D48,
                            Olive = 0x697B55, OliveLight = 0xA4AF83, Edge = 0xC2C69A, Sand = 0xB2A278,
                            RubberLight = 0x4A4E48, Dust = 0x827861, Rust = 0x936347, Amber = 0xD4A566,
                            Lamp = 0xFFE3AB, GlassDeep = 0x264951, Glass = 0x518F95, Glint = 0xB6E1CF;
  static constexpr uint32_t HintMark = 0xA9E6B5;

  static constexpr engine::Rect VisibleRect{32, 32, 1344, 576};
  static constexpr std::array<engine::Vec2, 7> WheelCenters{
      {{204, 108}, {324, 108}, {444, 108}, {564, 108}, {684, 108}, {804, 108}, {924, 108}}};
  static constexpr engine::Vec2 CenterOfMass{560, 152};
  static constexpr engine::Rect HatchRect{440, 488, 176, 144};
  static constexpr engine::Vec2 HatchHinge{484, 528};
  static constexpr engine::Vec2 SeatCushion{528, 376};
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  static engine::Vec2 DesignPoint(float x, float y) { return {4 * x, 4 * y}; }
  static engine::Rect PixelRect(int x, int y, int w, int h) {
    return {4.0f * static_cast<float>(x), 4.0f * static_cast<float>(y), 4.0f * static_cast<float>(w), 4.0f * static_cast<float>(h)};
  }

  /// The catalog preview: running gear, armoured hull, cannon and closed hatch.
  static std::vector<Pixel> Paint();
  /// Wheel: one road wheel; FarWheel and the cabin layers: empty; Chassis: the armoured composite.
  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  /// The cannon alone, in sheet coordinates.
  static std::vector<Pixel> PaintWeapon();
  /// The hull without wheels, tracks, cannon or hatch leaf.
  static std::vector<Pixel> PaintBareChassis() { return PaintAssembly(false); }
  static std::vector<Pixel> PaintAssembly(bool includeRoadWheels);
  /// The 104 x 32 hatch lid, pivot at its lower-left corner.
  static std::vector<Pixel> PaintHatchLeaf();
  /// The HatchRect-sized boarding marks.
  static std::vector<Pixel> PaintHatchHint();
  /// The 104 x 104 drive sprocket.
  static std::vector<Pixel> PaintSprocket();
  /// Copies a track sheet onto the canvas so that track design points meet the tank's.
  static void TrackStamp(VeduvezVehicleCanvas& canvas, const std::vector<Pixel>& pixels);

  static VeduvezVehicleCanvas NewCanvas(int width = Width, int height = Height) {
    return VeduvezVehicleCanvas(width, height, {4, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel});
  }
};
