#pragma once
// The white supercar: a white mid-engined sports car with dark glass, red tail
// lamps and black-and-white spoked wheels, tail to the left. Its door opens
// upward by a quarter turn about a hinge at its front edge, so the open door
// sheet stands taller than the car. Drawn in sheet pixels; blended stacking.
#include <array>
#include <cstdint>
#include <vector>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezVehicleCanvas.h"
#include "engine/core/Math.h"

/// Painter and design data of the white supercar (stateless).
class VeduvezWhiteSupercarArt {
 public:
  static constexpr int Width = 448, Height = 216, PixelsPerUnit = 24, WheelDiameter = 72, HubRadius = 24;

  static constexpr uint32_t Ink = 0x293F49, WhiteDeep = 0x8299A5, WhiteShade = 0xB8C7CF, WhiteMid = 0xDFE7EA,
                            White = 0xF2F5F4, WhiteLight = 0xFFFDF4, Black = 0x0C1117, BlackShade = 0x192129,
                            BlackLight = 0x303B46, SteelDeep = 0x30495E, SteelShade = 0x466B80,
                            SteelLight = 0x9FC2C3, GlassTint = 0x87AEBE, GlassShine = 0xD9ECEF, RedDeep = 0x773E42,
                            Led = 0xD6453D, RedLight = 0xF2BF8B, Gold = 0xE7B654, Ivory = 0xFFE5A0;

  static constexpr engine::Rect VisibleRect{8, 8, 432, 104};
  static constexpr engine::Rect OpenSpriteRect{8, 8, 432, 200};
  static constexpr std::array<engine::Vec2, 2> WheelCenters{{{104, 44}, {344, 44}}};
  static constexpr engine::Vec2 FarWheelOffset{3, 2};
  static constexpr engine::Vec2 SeatCushion{227, 36};
  static constexpr engine::Rect DoorRect{179, 31, 145, 78};
  static constexpr engine::Rect OpenLeafRect{258, 63, 78, 145};
  static constexpr engine::Vec2 DoorHinge{307, 80};
  static constexpr engine::Rect DriverWindow{195, 87, 98, 17};
  static constexpr engine::Rect EngineBayRect{94, 76, 72, 12};
  static const std::vector<float>& DoorOutline();
  static const std::vector<float>& WindowOutline();
  static const std::vector<engine::Rect>& Shapes();

  static engine::Vec2 Size() { return {VisibleRect.width / PixelsPerUnit, VisibleRect.height / PixelsPerUnit}; }
  static std::vector<Pixel> Paint();
  static std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer);
  /// The window's own painting, opaque, DriverWindow-sized.
  static std::vector<Pixel> PaintGlass();
  static std::vector<Pixel> PaintWheel(bool far);
  static bool IsDriverWindowPixel(float x, float y) { return VeduvezVehicleCanvas::Inside(x, y, WindowOutline()); }
  /// Where a closed-door point lies with the door open (a quarter turn clockwise about the hinge), and back.
  static engine::Vec2 OpenDoorPoint(engine::Vec2 p) {
    return {DoorHinge.x + (p.y - DoorHinge.y), DoorHinge.y - (p.x - DoorHinge.x)};
  }
  static engine::Vec2 ClosedDoorPoint(engine::Vec2 p) {
    return {DoorHinge.x - (p.y - DoorHinge.y), DoorHinge.y + (p.x - DoorHinge.x)};
  }

  static VeduvezVehicleCanvas NewCanvas() {
    return VeduvezVehicleCanvas(Width, Height, {1, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel});
  }

 private:
  static std::vector<Pixel> Shell();
};
