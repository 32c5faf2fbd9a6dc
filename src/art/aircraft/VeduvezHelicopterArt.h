#pragma once
// The helicopter: a sand-coloured light helicopter seen from its left side,
// nose to the right, with a teal canopy, a swept tail fin, a roof turbine and
// two landing legs; layered like the ground vehicles, plus its rotor sprites.
// It is the template of every aircraft: the others reuse its cabin geometry.
// Sheet pixels, 4 per design unit, row 0 at the bottom.
#include <array>
#include <cstdint>
#include <vector>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"
#include "body/VeduvezCharacterLayout.h"
#include "engine/core/Math.h"

/// Painter, rotor sprites and design data of the helicopter (stateless).
class VeduvezHelicopterArt {
 public:
  static constexpr int Width = 960, Height = 448, PixelsPerUnit = 40, Scale = 4;
  static constexpr int WheelRadius = 44, WheelDiameter = 88, HubRadius = 26;
  static constexpr int RotorSpan = 400, BladeChord = 16, TailRotorSpan = 56, HubSide = 16;
  static constexpr int EngineWidth = 64, EngineHeight = 80;
  static constexpr float FootwellFloor = 40.0f;

  static constexpr uint32_t Ink = 0x293F49, Deep = 0x30495E, SteelShade = 0x466B80, Steel = 0x608B9C,
                            SteelMid = 0x7CA6B0, SteelLight = 0x9FC2C3, Pale = 0xD0DFCF, TealDeep = 0x305B63,
                            TealShade = 0x428187, Teal = 0x60A79E, TealLight = 0xADD8BC, Mint = 0xD5E8C6,
                            CoralDeep = 0x965D4C, Coral = 0xD98B63, CoralLight = 0xF2BF8B, SandDeep = 0x89613E,
                            SandShade = 0xC48C43, Sand = 0xE7B654, SandLight = 0xF3CE75, Ivory = 0xFFE5A0,
                            Sun = 0xFFF3CE;

  static constexpr engine::Rect VisibleRect{32, 16, 896, 424};
  static constexpr std::array<engine::Vec2, 2> WheelCenters{{{560, 60}, {752, 60}}};
  static constexpr engine::Vec2 FarWheelOffset{20, 12};
  static constexpr engine::Vec2 CenterOfMass{656, 168};
  static constexpr engine::Rect ApertureDesign{120, 40, 64, 44};
  static constexpr engine::Rect CabinDesign{120, 40, 64, 44};
  static constexpr engine::Rect DoorRect{480, 160, 256, 176};
  static constexpr engine::Rect CabinRect{480, 160, 256, 176};
  static constexpr engine::Rect OpenLeafRect{404, 160, 64, 176};
  static constexpr engine::Rect DriverWindow{520, 252, 204, 80};
  static constexpr engine::Rect EngineBayDesign{98, 56, 16, 24};
  static constexpr engine::Rect EngineBayRect{392, 224, 64, 96};
  static constexpr engine::Vec2 SeatCushion{572, 207};
  static constexpr engine::Vec2 RotorHead{528, 432};
  static constexpr engine::Vec2 TailRotorHead{116, 312};
  /// The driver window, design units, (x, y) pairs.
  static const std::vector<float>& WindowOutline();
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  static engine::Vec2 DesignPoint(float x, float y) { return {4 * x, 4 * y}; }
  static engine::Vec2 LocalPoint(engine::Vec2 pixel) { return (pixel - VisibleRect.center()) / static_cast<float>(PixelsPerUnit); }
  /// Where a seated person's pelvis centre goes, chassis-local.
  static engine::Vec2 SeatPoint(const VeduvezCharacterLayout& layout);
  static bool IsDriverWindowPixel(engine::Vec2 pixel) {
    return VeduvezVehicleCanvas::Inside(pixel.x / 4, pixel.y / 4, WindowOutline());
  }

  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  /// The tinted window glass, DriverWindow-sized.
  static std::vector<Pixel> PaintGlass();
  static std::vector<Pixel> Paint();
  /// Main rotor blade 800 x 16, hub 16 x 16, tail rotor 112 x 112, blur discs.
  static std::vector<Pixel> PaintBlade(bool droop);
  /// An 800 x 16 blade with each column lowered by 5.33 (distance from the hub / 400)^2 rows, rounded.
  static std::vector<Pixel> Droop(const std::vector<Pixel>& blade);
  static std::vector<Pixel> PaintHub();
  static std::vector<Pixel> PaintTailBlades();
  static std::vector<Pixel> PaintDisc(int height, uint8_t peak);
  static std::vector<Pixel> PaintTailDisc(uint8_t peak);

  /// The helicopter's design-unit canvas (each value rounded on its own).
  static VeduvezVehicleCanvas NewCanvas(int width = Width, int height = Height) {
    return VeduvezVehicleCanvas(width, height, {4, VehicleRectRounding::PositionAndSize, VehicleLineStyle::LengthSquares, VehicleChamferStyle::Pixel});
  }
  /// Lays the glass over a preview at the window's corner, blending by the glass alpha.
  static void PortraitGlass(std::vector<Pixel>& pixels, const std::vector<Pixel>& glass, int x, int y, int glassWidth);
  static std::vector<Pixel> Wheel(bool far);
};
