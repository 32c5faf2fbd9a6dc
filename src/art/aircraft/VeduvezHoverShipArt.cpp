/*
 * Paints the hover ship's layers, window glass, weapon and preview. The helpers in the anonymous
 * namespace draw in design units, 4 pixels each, onto the canvas that PaintLayer creates for one
 * layer, and their order is the order of depth because later strokes cover earlier ones. Wheel,
 * glass, seat position and preview are worked out by VeduvezAircraftArt from the colours and
 * measures passed here. The hole in the door and the glass agree because both rely on
 * IsDriverWindowPixel.
 */
#include "art/aircraft/VeduvezHoverShipArt.h"

#include <algorithm>
#include <cmath>

#include "art/aircraft/VeduvezAircraftArt.h"
#include "art/ground_vehicles/VeduvezVehicleShapes.h"

namespace {

using S = VeduvezHoverShipArt;
using Canvas = VeduvezVehicleCanvas;
using L = VeduvezArmoredCarArt;

constexpr float TwoPi = 6.2831855f;

// Angles from atan2 are negative for half of the circle, and subtracting the floor brings those
// into range as well: -0.25 becomes 0.75. The clamp catches rounding at the ends.
float Frac(float v) { return engine::mathf::Clamp01(v - std::floor(v)); }

void Bolt(Canvas& c, float x, float y) { VeduvezVehicleShapes::Bolt(c, x, y, S::Ink, S::Metal, S::White); }

// Ink and teal are nested outlines of the whole hull; the ivory shapes then cover its upper side
// and leave teal showing below. PaintLayer has to run this first, since the other chassis painters
// draw on top of it.
void Hull(Canvas& c) {
  c.Poly(S::Ink, {8, 112, 35, 109, 68, 91, 101, 103, 126, 122, 157, 119, 178, 101, 226, 96, 247, 80, 266, 66, 266, 59, 231, 40,
                  151, 36, 108, 39, 62, 46, 34, 34, 10, 35, 31, 51, 41, 65, 30, 82});
  c.Poly(S::Teal, {14, 108, 35, 105, 68, 87, 101, 99, 126, 117, 155, 115, 176, 97, 225, 92, 244, 78, 262, 64, 262, 61, 230, 44,
                   151, 40, 108, 43, 62, 50, 35, 38, 18, 39, 35, 51, 45, 65, 34, 82});
  c.Poly(S::IvoryShade, {14, 108, 35, 105, 68, 87, 101, 99, 126, 117, 155, 115, 176, 97, 225, 92, 240, 81, 225, 86, 176, 91,
                         155, 109, 126, 111, 101, 93, 68, 81, 35, 99, 20, 101});
  c.Poly(S::Ivory, {16, 106, 35, 103, 68, 85, 101, 97, 126, 115, 154, 113, 174, 95, 224, 90, 236, 83, 224, 88, 174, 93, 154, 111,
                    126, 113, 101, 95, 68, 83, 35, 101});
  c.Line(19, 107.5f, 34, 105, S::White, 0.5f);
  c.Line(35, 104.5f, 65, 88, S::White, 0.5f);
  c.Line(102, 99, 128, 117.5f, S::White, 0.5f);
  c.Line(129, 117.5f, 153, 115, S::White, 0.5f);
  c.Poly(S::Deep, {35, 38, 62, 50, 108, 43, 151, 40, 230, 44, 240, 49, 151, 44, 108, 47, 62, 54, 33, 42});
  c.Poly(S::IvoryMid, {16, 37, 33, 36, 60, 47.5f, 50, 50, 32, 49});
  c.Line(20, 38, 33, 37.5f, S::Ivory, 0.5f);
  c.Line(34, 38, 58, 48, S::Ivory, 0.5f);
  c.Line(108, 94, 128, 108, S::GoldShade, 2);
  c.Line(128, 108, 150, 106, S::GoldShade, 2);
  c.Line(108, 95.5f, 128, 109.5f, S::Gold, 0.75f);
  c.Line(128, 109.5f, 150, 107.5f, S::Gold, 0.75f);
  c.Line(108, 96.5f, 128, 110.5f, S::GoldLight, 0.5f);
  c.Poly(S::Shadow, {125, 52, 160, 48, 164, 52, 164, 96, 160, 100, 130, 100, 125, 96});
  c.Line(127, 98, 162, 98, S::TealLight, 0.5f);
  c.Line(127, 50.5f, 162, 50, S::Metal, 0.5f);
  for (int x = 92; x <= 190; x += 14) {
    c.R(static_cast<float>(x), 42, 10, 1.5f, S::EnergyDark);
    c.R(static_cast<float>(x) + 1, 43, 8, 0.5f, S::Energy);
  }
  c.R(23, 61, 13, 18, S::Ink);
  c.R(24, 62, 11, 16, S::Shadow);
  c.R(25, 63, 3, 14, S::EnergyDark);
  c.R(26, 64, 1.5f, 12, S::Energy);
  c.R(32, 61, 3, 18, S::Metal);
  c.R(33, 62, 0.5f, 16, S::Silver);
  for (int y = 63; y <= 75; y += 3) c.R(29, static_cast<float>(y), 6, 0.5f, S::Ink);
}

// Goes pixel by pixel, so that rings can be split by angle. The centre is (96, 72) in units, or
// (384, 288) in pixels, and the radius 28 units or 112 pixels. The loop bounds fit closely around
// that circle, so moving or enlarging it means changing them too.
void Core(Canvas& c) {
  for (int row = 172; row < 408; ++row)
    for (int col = 268; col < 504; ++col) {
      const float y = (static_cast<float>(row) + 0.5f) / 4 - 72, x = (static_cast<float>(col) + 0.5f) / 4 - 96;
      const float r = std::sqrt(x * x + y * y);
      if (r > 28) continue;
      // Makes twelve sectors of 30 degrees, with f running from 0 to 1 in each. The limit 0.16
      // gives spokes of 4.8 degrees, 0.3 gives 9.
      const float f = Frac(12 * std::atan2(y, x) / TwoPi);
      const bool lit = y - 0.4f * x > 0;
      uint32_t k;
      // The tests go from the rim inward, so each one needs only its inner limit. In another
      // order, the test for an inner ring would also catch the pixels of the rings outside it.
      if (r > 26.5f) k = S::Ink;
      else if (r > 24.5f) k = lit ? S::Ivory : S::IvoryShade;
      else if (r > 23.5f) k = lit ? S::White : S::Shadow;
      else if (r > 21) k = S::Deep;
      else if (r > 18) k = f < 0.16f ? S::Metal : (r > 20 ? S::EnergyDark : S::Energy);
      else if (r > 17) k = f < 0.16f ? S::Ink : S::EnergyLight;
      else if (r > 14) k = S::Ink;
      else if (r > 12.5f) k = lit ? S::GoldLight : S::GoldShade;
      else if (r > 8) k = f < 0.3f ? S::Deep : S::Shadow;
      else if (r > 6.5f) k = S::Ink;
      else if (r > 4) k = S::EnergyDark;
      else k = y > 1 ? S::EnergyLight : S::Energy;
      c.Set(col, row, PixelLandscape::Hex(k));
    }
  // Six clamps, 60 degrees apart, sit at radius 25 on the ivory rim, the first at (121, 72). They
  // have to come after the loop, which would paint over them.
  for (int k = 0; k < 6; ++k) {
    const float a = static_cast<float>(k) * 3.14159265f / 3;
    const float px = 96 + 25 * std::cos(a), py = 72 + 25 * std::sin(a);
    c.R(px - 2, py - 2, 4, 4, S::Ink);
    c.R(px - 1.5f, py - 1, 3, 2, S::Gold);
    c.R(px - 1, py + 0.5f, 2, 0.5f, S::GoldLight);
    Bolt(c, px, py);
  }
  c.Line(55, 80, 65, 88, S::Ink, 3);
  c.Line(56, 81, 66, 89, S::Metal, 1);
  c.Line(56, 58, 66, 53, S::Ink, 3);
  c.Line(57, 59, 67, 54, S::Gold, 0.75f);
  for (float y : {61.0f, 79.0f}) {
    c.R(123, y, 6, 3, S::Ink);
    c.R(123.5f, y + 1.5f, 5, 0.5f, S::Silver);
  }
}

// The two large panels keep clear of the core, which takes x 68 to 124: one ends at 60, the other
// starts at 130. The trim and bolts further down lie on the plates painted by Hull.
void Panels(Canvas& c) {
  c.R(38, 55, 22, 29, S::Ink);
  c.R(39, 56, 20, 27, S::Shadow);
  c.R(39, 82.5f, 20, 0.5f, S::Silver);
  for (int y = 63; y <= 75; y += 3) {
    c.R(43, static_cast<float>(y), 10, 1.5f, S::Ink);
    c.R(43, static_cast<float>(y) + 1.5f, 10, 0.25f, S::TealLight);
  }
  Bolt(c, 41, 58);
  Bolt(c, 57, 58);
  c.R(130, 56, 11, 32, S::Ink);
  c.R(131, 57, 9, 30, S::Deep);
  c.R(132, 57, 2, 30, S::Metal);
  c.R(136, 57, 1.5f, 30, S::GoldShade);
  c.R(136.5f, 57, 0.5f, 30, S::Gold);
  for (int y = 64; y <= 80; y += 4) c.R(130, static_cast<float>(y), 11, 0.75f, S::Ink);
  Bolt(c, 135.5f, 59);
  Bolt(c, 135.5f, 85);
  c.Line(110, 100, 126, 112, S::IvoryShade, 0.5f);
  c.Line(132, 112, 150, 111, S::IvoryShade, 0.5f);
  c.Poly(S::Teal, {141, 107, 147, 113, 153, 107, 151, 107, 147, 111, 143, 107});
  c.Line(112, 98, 124, 106, S::Silver, 0.25f);
  c.Line(135, 110, 148, 109, S::Metal, 0.25f);
  c.Line(22, 100, 30, 98, S::Shadow, 0.5f);
  c.Line(38, 96, 50, 90, S::Gold, 0.5f);
  Bolt(c, 80, 88);
  Bolt(c, 112, 95);
  Bolt(c, 170, 94);
  Bolt(c, 200, 91);
  c.Line(168, 94, 218, 90, S::IvoryMid, 0.75f);
  c.R(190, 91, 0.5f, 2, S::Shadow);
  c.R(206, 91, 8, 0.5f, S::Gold);
  c.R(208, 91.5f, 4, 0.25f, S::White);
}

void Nose(Canvas& c) {
  c.Poly(S::IvoryShade, {229, 89, 240, 84, 252, 75, 264, 64, 264, 60, 252, 50, 236, 42, 229, 42});
  c.Poly(S::Ivory, {229, 89, 240, 84, 252, 75, 258, 69.5f, 250, 73, 239, 81, 229, 85});
  c.Line(231, 87, 241, 82.5f, S::White, 0.5f);
  c.Line(243, 80, 256, 70, S::White, 0.5f);
  c.Poly(S::Ink, {230, 61, 246, 61, 250, 66, 242, 78, 230, 78});
  c.Poly(S::GlassMid, {231.5f, 62.5f, 245, 62.5f, 248, 66, 241, 76.5f, 231.5f, 76.5f});
  c.Line(233, 73, 242, 67, S::Energy, 0.5f);
  c.Poly(S::Ink, {239, 49, 252, 49, 260, 56, 256, 62, 239, 62});
  c.Line(240, 49.5f, 252, 49.5f, S::EnergyDark, 1.5f);
  c.Line(241, 51.5f, 252, 51.5f, S::EnergyLight, 0.5f);
  c.R(233, 54, 5, 4, S::Ink);
  c.R(234, 55, 2, 2, S::Gold);
  c.R(236, 56.5f, 1, 0.5f, S::White);
  c.Line(230, 59, 262, 59, S::Metal, 0.5f);
  // Both bolts sit on the nose below the chin plate, where the hull still is.
  Bolt(c, 232, 46);
  Bolt(c, 240, 46.5f);
}

void CabinSheet(Canvas& c) {
  c.R(164, 44, 64, 44, S::Ink);
  c.R(166, 46, 60, 40, S::Deep);
  c.Poly(S::Glass, {174, 70, 177, 67, 221, 67, 225, 71, 225, 84, 222, 87, 177, 87, 174, 84});
  c.Poly(S::GlassMid, {182, 80, 214, 80, 217, 84, 185, 84});
  c.Line(189, 70, 206, 85, S::GlassLight, 0.75f);
  c.R(168, 49, 5, 35, S::Shadow);
  c.R(170, 50, 0.5f, 33, S::Metal);
  // The whole cushion follows SeatCushion, which SeatPoint uses too, so figure and seat stay
  // together. The teal ends at top - 0.75, the light strip takes the next 0.5 and the last 0.25
  // stays ink. top has to exceed 53.25, or the teal has no height.
  const float top = S::SeatCushion.y / 4;
  c.R(174, 52, 27, top - 52, S::Ink);
  c.R(175, 52.5f, 25, top - 53.25f, S::Teal);
  c.R(175, top - 0.75f, 25, 0.5f, S::TealLight);
  c.R(172, 57, 8, 20, S::Ink);
  c.R(173, 58, 6, 18, S::Shadow);
  c.R(175, 59, 0.5f, 16, S::Silver);
  c.R(172, 77, 8, 4, S::Ink);
  c.R(173, 78, 6, 2, S::IvoryMid);
  c.R(186, 46, 3, 6, S::Metal);
  c.R(178, 46, 20, 1, S::Ink);
  c.R(211, 53, 16, 20, S::Ink);
  c.R(213, 62, 11, 8, S::Ink);
  c.R(214, 63, 9, 6, S::EnergyDark);
  c.R(215, 67, 4, 1, S::EnergyLight);
  c.R(214, 57, 2, 2, S::Gold);
  c.R(218, 57, 2, 2, S::Energy);
  c.R(212, 71.5f, 14, 0.5f, S::Silver);
  c.Line(206, 49, 205, 58, S::Ink, 2);
  c.Line(206.5f, 50, 205.5f, 57, S::Metal, 0.75f);
  c.R(203, 58, 5, 2, S::Ink);
  c.R(204, 59, 3, 0.5f, S::Silver);
  for (int x = 172; x <= 220; x += 6) c.R(static_cast<float>(x), 46, 3, 0.5f, S::Metal);
}

// Posts, lintel and sill surround the opening, x 164 to 228 and y 44 to 88, without entering it.
// The short rail from x 145 to 162 runs just above the parked door leaf.
void Frame(Canvas& c) {
  c.R(162, 43, 2, 46, S::Ink);
  c.R(162.75f, 45, 0.5f, 42, S::Silver);
  c.R(228, 43, 2, 45, S::Ink);
  c.R(228.75f, 45, 0.5f, 41, S::Ivory);
  c.R(164, 88, 64, 2, S::Ink);
  c.R(166, 89, 60, 0.5f, S::Ivory);
  c.R(164, 40, 64, 4, S::Ink);
  c.R(166, 42, 60, 0.75f, S::Metal);
  c.R(145, 88, 17, 1, S::Ink);
  c.R(146, 88.5f, 15, 0.25f, S::Silver);
  for (float x : {116.0f, 186.0f}) {
    c.Poly(S::Ink, {x - 10, 44, x + 10, 44, x + 8, 37, x - 8, 37});
    c.R(x - 8, 41, 16, 2, S::Metal);
    c.R(x - 7, 38, 14, 2, S::Deep);
    c.Line(x - 7, 38, x + 6.5f, 38, S::EnergyDark, 0.5f);
    c.Line(x - 7, 38.5f, x + 6.5f, 38.5f, S::Energy, 0.5f);
    for (float dx : {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f}) c.R(x + dx, 38, 0.5f, 3, S::Silver);
  }
  const VeduvezVehicleShapes::GearColours gear{S::Ink, S::Shadow, S::Metal, S::White,
                                                S::GoldShade, S::Gold, S::Silver};
  // Only the x of the wheel centres is used, so the legs follow the wheels sideways, while the 28
  // stays fixed whatever their height.
  for (const engine::Vec2& w : S::WheelCenters) VeduvezVehicleShapes::GearLeg(c, w.x / 4, 28, gear);
}

// The open leaf is a drawing of its own, 16 units wide beside the opening, with painted glass
// instead of a hole, and it returns before the window is cut. Changes to the closed door therefore
// have to be repeated there by hand.
void Door(Canvas& c, bool open) {
  if (open) {
    c.R(145, 44, 16, 44, S::Ink);
    c.R(146, 45, 14, 42, S::IvoryShade);
    c.R(147, 47, 12, 16, S::IvoryMid);
    c.R(147, 64, 12, 21, S::Deep);
    c.R(148, 67, 10, 16, S::Glass);
    c.Line(149, 69, 156, 81, S::GlassLight, 0.5f);
    c.R(147, 85.5f, 12, 0.5f, S::White);
    c.R(159, 47, 0.5f, 38, S::Ivory);
    c.R(148, 56, 6, 2, S::Ink);
    c.R(149, 57, 4, 0.5f, S::Silver);
    c.R(155, 49, 2, 4, S::Gold);
    Bolt(c, 147, 46);
    Bolt(c, 158, 86);
    return;
  }
  c.R(164, 44, 64, 44, S::Ink);
  c.R(166, 46, 60, 40, S::IvoryShade);
  c.R(167, 47, 58, 16, S::IvoryMid);
  c.R(167, 60, 58, 2, S::Ivory);
  c.R(167, 62.5f, 58, 0.5f, S::White);
  c.R(167, 47, 58, 0.5f, S::Metal);
  c.Poly(S::Deep, {172, 69, 175, 65, 223, 65, 227, 69, 227, 83, 223, 87, 175, 87, 172, 83});
  c.R(175, 86.5f, 48, 0.5f, S::Ivory);
  c.R(172.5f, 69, 0.5f, 14, S::Silver);
  c.R(169, 53, 10, 3, S::Ink);
  c.R(170, 54, 8, 0.5f, S::Silver);
  c.R(177, 54.5f, 1, 1, S::Gold);
  c.R(219, 51, 4, 2, S::Teal);
  c.Poly(S::Teal, {189, 53, 193, 49, 208, 49, 212, 53, 208, 57, 193, 57});
  c.Poly(S::Gold, {197, 53, 200.5f, 50, 204, 53, 200.5f, 56});
  c.R(200, 53, 1, 1, S::White);
  for (float y : {48.0f, 79.0f}) {
    c.R(165, y, 4, 3, S::Deep);
    c.R(166, y + 0.5f, 2, 2, S::Metal);
  }
  Bolt(c, 167, 46);
  Bolt(c, 225, 46);
  Bolt(c, 167, 86);
  Bolt(c, 225, 86);
  // Comes last so that it removes all paint inside the window, the dark pane included. The test
  // takes sheet pixels, not design units.
  c.ClearInRect(S::DriverWindow, S::IsDriverWindowPixel);
}

void DoorHint(Canvas& c) {
  c.Line(166, 46, 226, 46, S::Energy, 0.5f);
  c.Line(166, 46, 166, 86, S::Energy, 0.5f);
  c.Line(166, 86, 226, 86, S::Energy, 0.5f);
  c.Line(226, 46, 226, 86, S::Energy, 0.5f);
}

}  // namespace

// Sheet pixels, not design units. The rectangles leave x 656 to 912 and y 176 to 352 free, the
// closed door's area times 4, with one strip running below it and one above.
const std::vector<engine::Rect>& VeduvezHoverShipArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      {48, 396, 92, 40},   {112, 352, 132, 48}, {160, 312, 104, 48}, {100, 228, 128, 88},  {160, 168, 120, 60},
      {72, 144, 92, 32},   {228, 192, 152, 176}, {280, 368, 176, 44}, {376, 412, 140, 36},  {468, 424, 156, 48},
      {456, 352, 192, 72}, {380, 176, 200, 176}, {580, 156, 332, 20}, {580, 176, 76, 176},  {656, 352, 256, 28},
      {644, 176, 12, 176}, {912, 176, 24, 172},  {936, 192, 40, 128}, {976, 212, 40, 84},   {1016, 232, 40, 44},
      {280, 80, 28, 92},   {816, 80, 28, 92}};
  return shapes;
}

engine::Vec2 VeduvezHoverShipArt::SeatPoint(const VeduvezCharacterLayout& layout) {
  return VeduvezAircraftArt::SeatPoint(SeatCushion, VisibleRect, PixelsPerUnit, layout);
}

// Points outside the rectangle are ruled out first; the four limits then cut its corners
// diagonally. They suit a window of 50 by 20 units: at its lower right corner u - v is 50, and the
// limit 47 takes off 3 units. At the lower left, u 1 and v 1 add up to 2 and are out. Another
// window size needs new limits.
bool VeduvezHoverShipArt::IsDriverWindowPixel(engine::Vec2 p) {
  if (!DriverWindow.Contains(p)) return false;
  const float u = (p.x - DriverWindow.x) / 4, v = (p.y - DriverWindow.y) / 4;
  return u + v >= 3 && u - v <= 47 && v - u <= 17 && u + v <= 67;
}

std::vector<Pixel> VeduvezHoverShipArt::Wheel(bool far) {
  return VeduvezAircraftArt::PaintSmallWheel({Ink, Rubber, 20, Silver, Metal, 5, 0.3f, Deep, Shadow, GoldShade, GoldLight, Gold}, far);
}

std::vector<Pixel> VeduvezHoverShipArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  if (layer == L::Wheel || layer == L::FarWheel) return Wheel(layer == L::FarWheel);
  Canvas c = NewCanvas();
  switch (layer) {
    case L::Chassis:
      Hull(c);
      Core(c);
      Panels(c);
      Nose(c);
      // Follows all four painters, so that nothing they drew is left in the opening in front of
      // the Cabin layer.
      c.ClearRect(DoorRect);
      break;
    case L::Cabin: CabinSheet(c); break;
    case L::DoorClosed: Door(c, false); break;
    case L::DoorOpen: Door(c, true); break;
    case L::DoorHint: DoorHint(c); break;
    case L::CabinFront: Frame(c); break;
    default: break;
  }
  return c.Take();
}

std::vector<Pixel> VeduvezHoverShipArt::PaintGlass() {
  // Passes the same window test that Door cuts with, so the pane fills just the hole. The band
  // values are matched by position alone.
  return VeduvezAircraftArt::PaintBandedGlass(DriverWindow, IsDriverWindowPixel, {0.9f, 17, 19, EnergyLight, 108, 21, 21.5f, White, 144, GlassLight, Glass, 62, 6, 38, Silver, 110});
}

// Uses the same kind of canvas as the body layers, so the weapon already sits in its place on the
// sheet and needs no offset.
std::vector<Pixel> VeduvezHoverShipArt::PaintWeapon() {
  Canvas c = NewCanvas();
  c.Poly(Ink, {209, 28, 207, 34, 210, 42, 218, 45, 225, 41, 227, 29, 220, 25});
  c.Poly(Shadow, {211, 29, 210, 35, 213, 40, 218, 42, 223, 39, 223, 30, 219, 28});
  c.Line(212, 39, 218, 42, Silver, 0.75f);
  Bolt(c, 216, 34);
  // Two equal barrels. Each outline is 9 units high but the second starts only 8 higher, so it
  // overlaps the first by one unit and their ink edges merge.
  for (float yp : {27.0f, 35.0f}) {
    c.Poly(Ink, {221, yp, 258, yp, 264, yp + 2, 264, yp + 7, 257, yp + 9, 224, yp + 9, 220, yp + 6});
    c.R(224, yp + 2, 35, 5, Shadow);
    c.R(225, yp + 5, 30, 2, IvoryMid);
    c.R(225, yp + 7, 30, 0.5f, Ivory);
    c.R(225, yp + 2, 30, 0.5f, Metal);
    c.R(231, yp + 1, 3, 7, Deep);
    c.R(232, yp + 4, 1, 1, Gold);
    for (float x : {237.0f, 240.0f, 243.0f, 246.0f, 249.0f}) {
      c.R(x, yp + 3, 1.5f, 2, Ink);
      c.R(x, yp + 5, 1, 0.25f, Silver);
    }
    c.R(254, yp + 1, 3, 7, GoldShade);
    c.R(255, yp + 4, 1, 1, GoldLight);
    c.R(259, yp + 1, 5, 7, Ink);
    c.R(260, yp + 2, 2, 5, Metal);
    c.R(262, yp + 2, 1, 5, Deep);
    c.R(263, yp + 2, 0.5f, 5, EnergyDark);
    Bolt(c, 227, yp + 4);
  }
  return c.Take();
}

std::vector<Pixel> VeduvezHoverShipArt::Paint() {
  // The layers go in as a function for the preview to call, glass and weapon as finished sheets.
  return VeduvezAircraftArt::Preview({Width, Height, WheelDiameter, WheelCenters.data(), static_cast<int>(WheelCenters.size()),
                                      FarWheelOffset, &PaintLayer, PaintGlass(), DriverWindow, {PaintWeapon()}});
}
