/*
 * Paints the jeep either as single layers or as one finished picture. PaintLayer picks the helpers
 * for a layer, and they draw on a fresh canvas in design units, later shapes over earlier ones.
 * The two wheel layers skip the canvas and are computed pixel by pixel. Paint hands both wheel
 * sheets and four layers to VeduvezComposeLayers. Two shared outlines keep the layers aligned: the
 * shell is cut along the door outline, the closed door along the window outline, and the interior
 * fills both.
 */
#include "art/ground_vehicles/VeduvezJeepArt.h"

#include <cmath>

namespace {

using J = VeduvezJeepArt;
using Canvas = VeduvezVehicleCanvas;
using L = VeduvezArmoredCarArt;

void Box(Canvas& c, float x, float y, float w, float h, uint32_t rgb) { c.R(x, y, w, h, rgb); }

void Rivet(Canvas& c, float x, float y) {
  c.Chamfer(x, y, 1.5f, 1.5f, 0.25f, J::Ink);
  Box(c, x + 0.5f, y + 0.75f, 0.75f, 0.5f, J::Pale);
}

void Outline(Canvas& c, uint32_t rgb, const std::vector<float>& o) { c.Poly(rgb, o.data(), o.size()); }

// Wheel arches and doorway are cut only after the main panels are filled; a panel filled later
// would close them again. The details that follow may reach back into a hole, as the plate at x
// 133 does at the doorway's edge, 134.
void Body(Canvas& c) {
  c.Poly(J::Ink, {20, 44, 30, 34, 65, 34, 69, 32, 124, 32, 133, 37, 167, 37, 172, 44, 172, 59, 166, 64, 135, 67, 126, 64, 25, 64, 20, 59});
  c.Poly(J::TealShade, {22, 45, 31, 37, 66, 37, 70, 35, 123, 35, 133, 40, 166, 40, 170, 45, 170, 58, 165, 62, 135, 65, 126, 62, 26, 62, 22, 58});
  c.Poly(J::Teal, {24, 49, 168, 49, 168, 58, 164, 61, 135, 64, 126, 61, 27, 61, 24, 58});
  c.Poly(J::TealLight, {25, 60, 126, 60, 135, 63, 164, 60, 168, 57, 165, 62, 135, 65, 126, 62, 27, 62});
  Box(c, 25, 55, 48, 2, J::SandShade);
  Box(c, 28, 57, 43, 1, J::Ivory);
  Box(c, 65, 36, 63, 5, J::Deep);
  Box(c, 68, 39, 58, 1, J::Steel);
  // Centres are in sheet pixels, hence the division: 168, 92 becomes 42, 23. A radius of 21 units
  // leaves a gap of 2 around the 19-unit wheel.
  for (const engine::Vec2& w : J::WheelCenters) c.ClearCircle(w.x / 4, w.y / 4, 21);
  c.ClearPoly(J::DoorOutline().data(), J::DoorOutline().size());
  c.Poly(J::Ink, {134, 64, 134, 68, 161, 66, 171, 62, 173, 58, 169, 58, 164, 62});
  c.Poly(J::TealLight, {136, 65, 136, 67, 161, 65, 169, 62, 165, 63});
  c.Line(139, 67, 160, 65.5f, J::Mint, 0.5f);
  c.Chamfer(137, 52, 23, 7, 1, J::TealDeep);
  for (float x : {140.0f, 144.0f, 148.0f, 152.0f, 156.0f}) {
    Box(c, x, 53, 1.5f, 4, J::Ink);
    Box(c, x + 1.5f, 54, 0.5f, 3, J::TealLight);
  }
  c.Chamfer(133, 59, 3, 5, 0.5f, J::Ink);
  Box(c, 134, 60, 1, 3, J::SteelLight);
  c.Chamfer(26, 49, 12, 5, 1, J::TealDeep);
  Box(c, 28, 53, 8, 0.5f, J::TealLight);
  Box(c, 30, 50, 4, 1.5f, J::Steel);
}

// Must follow Body: the roof comes down to y 84 while the door outline rises to 86, so a later
// doorway cut would take a strip out of the roof.
void CabinFrame(Canvas& c) {
  c.Poly(J::Ink, {35, 63, 44, 86, 50, 89, 119, 89, 135, 64, 131, 62, 117, 84, 48, 84, 40, 63});
  c.Poly(J::Steel, {37, 65, 46, 86, 49, 86, 40, 65});
  c.Line(39, 67, 46, 84, J::SteelLight, 0.75f);
  c.Poly(J::TealDeep, {41, 65, 49, 83, 73, 83, 73, 65});
  c.Poly(J::SteelShade, {44, 68, 50, 81, 70, 81, 70, 68});
  c.Poly(J::Steel, {47, 73, 51, 80, 69, 80, 69, 77, 58, 77, 54, 73});
  c.Poly(J::SteelLight, {50, 78, 52, 80, 62, 80, 59, 78});
  Box(c, 59, 68, 1.5f, 13, J::TealDeep);
  Box(c, 60.5f, 69, 0.5f, 11, J::SteelLight);
  Box(c, 73, 63, 3, 23, J::Ink);
  Box(c, 74, 65, 1, 19, J::TealLight);
  c.Poly(J::Steel, {120, 84, 122, 84, 134, 64, 132, 64});
  c.Line(122, 82, 132, 66, J::Pale, 0.75f);
  c.Poly(J::Ink, {41, 85, 47, 91, 52, 92, 116, 92, 124, 88, 127, 84, 48, 84});
  c.Poly(J::SandShade, {44, 86, 49, 90, 115, 90, 122, 87, 124, 86});
  c.Poly(J::Ivory, {48, 89, 52, 91, 115, 91, 120, 89});
  Box(c, 57, 90.5f, 53, 0.75f, J::Sun);
  c.Line(48, 85, 122, 85, J::Deep, 1);
  Box(c, 55, 86.5f, 16, 0.5f, J::Ivory);
  Box(c, 99, 86.5f, 16, 0.5f, J::Ivory);
}

// The leftmost shapes start at x 8 and the front block ends at 164 + 12 = 176, the side limits of
// VisibleRect (8 + 168). Moving either outwards means widening that rectangle too.
void Equipment(Canvas& c) {
  Box(c, 17, 53, 7, 4, J::Ink);
  Box(c, 17, 68, 7, 3, J::Ink);
  c.Chamfer(8, 50, 13, 29, 3, J::Ink);
  c.Chamfer(9.5f, 52, 10, 25, 2, J::Deep);
  Box(c, 11, 55, 3, 20, J::SteelShade);
  Box(c, 12, 73, 4, 2, J::Steel);
  for (float y : {55.0f, 59.0f, 63.0f, 67.0f, 71.0f}) {
    c.Line(8.5f, y, 11, y + 1, J::Ink, 1);
    Box(c, 17, y, 3, 1.5f, J::Ink);
  }
  c.Chamfer(13, 59, 5, 12, 1, J::Ink);
  Box(c, 14, 61, 3, 8, J::Steel);
  Box(c, 15, 64, 2, 3, J::Pale);
  c.Chamfer(8, 35, 16, 8, 2, J::Ink);
  Box(c, 10, 40, 12, 1.5f, J::SteelLight);
  Box(c, 11, 37, 8, 2, J::SteelShade);
  c.Chamfer(164, 35, 12, 8, 1, J::Ink);
  Box(c, 166, 40, 10, 1.5f, J::Pale);
  Box(c, 166, 36, 8, 2, J::SteelShade);
  c.Chamfer(168, 48, 5, 13, 1, J::Ink);
  Box(c, 169, 50, 3, 9, J::SandShade);
  Box(c, 169.5f, 53, 2.5f, 6, J::Ivory);
  Box(c, 171, 55, 1, 3, J::Sun);
  c.Chamfer(161, 51, 5, 3, 0.5f, J::Ink);
  Box(c, 162, 52, 3, 1, J::CoralLight);
  c.Chamfer(21, 51, 3, 7, 0.5f, J::Ink);
  Box(c, 22, 53, 1.5f, 4, J::Coral);
  Box(c, 22, 56, 1.5f, 1, J::CoralLight);
  c.Line(130, 66, 138, 70, J::Ink, 1.5f);
  c.Chamfer(136, 68, 6, 7, 1, J::Ink);
  Box(c, 137, 70, 4, 4, J::Steel);
  Box(c, 139, 73, 2, 1, J::Pale);
  Rivet(c, 27, 59);
  Rivet(c, 69, 59);
  Rivet(c, 164, 58);
}

// Fills the whole door outline, window area included, so there is a picture for the holes that
// Body cuts for the doorway and ClosedDoor for its window.
void Interior(Canvas& c) {
  Outline(c, J::Ink, J::DoorOutline());
  c.Poly(J::TealDeep, {78, 43, 81, 40, 128, 40, 132, 44, 132, 63, 118, 84, 78, 84});
  Outline(c, J::SteelShade, J::WindowOutline());
  c.Poly(J::Steel, {80, 76, 111, 76, 120, 72, 117, 81, 80, 81});
  Box(c, 82, 81, 29, 0.5f, J::SteelLight);
  c.Poly(J::Deep, {79, 41, 128, 41, 130, 44, 130, 60, 117, 60, 113, 45, 79, 45});
  Box(c, 80, 41, 47, 1, J::Steel);
  // The cushion's top, 49 + 2.75 = 51.75, equals SeatCushionTop in the header; change them
  // together.
  c.Chamfer(86, 49, 26, 2.75f, 1, J::Ink);
  Box(c, 88, 50, 22, 1.75f, J::Coral);
  Box(c, 90, 51, 17, 0.75f, J::CoralLight);
  c.Poly(J::Ink, {86, 51, 91, 51, 90, 73, 87, 76, 84, 75});
  c.Poly(J::CoralDeep, {87, 53, 90, 53, 89, 72, 87, 74, 85, 73});
  c.Line(88, 55, 87, 71, J::Coral, 1);
  c.Chamfer(84, 75, 7, 5, 1, J::Ink);
  Box(c, 85, 77, 5, 2, J::Coral);
  Box(c, 90, 44, 2, 5, J::Steel);
  Box(c, 105, 43, 2, 6, J::Steel);
  c.Poly(J::Ink, {121, 45, 130, 43, 131, 62, 125, 66, 119, 64});
  c.Poly(J::TealShade, {122, 59, 130, 59, 129, 62, 125, 64, 121, 63});
  Box(c, 123, 61, 3, 1.5f, J::Sand);
  Box(c, 128, 61, 1, 1, J::Mint);
  c.Line(125, 54, 113, 62, J::Steel, 1.25f);
  c.Line(107, 60, 116, 65, J::Ink, 2);
  c.Line(108, 61, 116, 65, J::SteelLight, 0.75f);
  c.Line(114, 44, 112, 51, J::Steel, 0.75f);
  c.Chamfer(110.5f, 50, 3, 3, 0.5f, J::Ink);
}

void SillAndFenders(Canvas& c) {
  c.Poly(J::Ink, {75, 38, 79, 37, 131, 37, 134, 41, 132, 43, 78, 41});
  c.Line(80, 40, 130, 40, J::SteelLight, 1);
  c.Chamfer(68, 32, 58, 4, 1, J::Ink);
  Box(c, 71, 34, 52, 1, J::Steel);
  for (int x = 75; x <= 120; x += 5) Box(c, static_cast<float>(x), 34, 2, 0.5f, J::Pale);
  for (const engine::Vec2& w : J::WheelCenters) {
    // The flare follows the wheel sideways through a (42 and 148), but its heights are fixed for a
    // centre at y 23: its inner edge at 45 clears the arch hole, which ends at 23 + 21 = 44, by
    // one unit.
    const float a = w.x / 4;
    c.Poly(J::Ink, {a - 24, 36, a - 23, 42, a - 16, 49, a + 15, 49, a + 23, 42, a + 24, 36, a + 20, 36, a + 19, 40,
                    a + 13, 45, a - 13, 45, a - 19, 40, a - 20, 36});
    c.Poly(J::SteelShade, {a - 22, 37, a - 21, 41, a - 15, 47, a + 14, 47, a + 21, 41, a + 22, 37, a + 21, 37, a + 20, 41,
                           a + 13, 46, a - 14, 46, a - 20, 41, a - 21, 37});
    c.Line(a - 14, 47, a + 14, 47, J::SteelLight, 1);
    c.Line(a + 15, 46, a + 20, 41, J::Pale, 0.75f);
    Box(c, a - 22, 35, 2, 4, J::Deep);
    Rivet(c, a - 18, 43);
    Rivet(c, a + 18, 43);
  }
}

void ClosedDoor(Canvas& c) {
  Outline(c, J::Ink, J::DoorOutline());
  c.Poly(J::TealShade, {78, 43, 81, 40, 128, 40, 132, 44, 132, 63, 118, 84, 78, 84});
  c.Poly(J::Teal, {79, 46, 128, 46, 131, 49, 131, 63, 79, 63});
  Box(c, 80, 61, 49, 2, J::TealLight);
  Box(c, 81, 63, 47, 0.75f, J::Mint);
  c.Poly(J::TealDeep, {79, 43, 82, 41, 127, 41, 130, 44, 130, 46, 79, 46});
  // Cut after the panel fills, which reach y 84 and would cover the opening, and before the trim
  // strips that run close along the window's edge.
  c.ClearPoly(J::WindowOutline().data(), J::WindowOutline().size());
  Box(c, 80, 83, 37, 1, J::Pale);
  Box(c, 79, 65, 49, 1, J::SteelLight);
  c.Line(120, 81, 130, 67, J::TealLight, 0.75f);
  c.Chamfer(82, 57, 10, 3, 0.5f, J::Ink);
  Box(c, 83, 59, 8, 0.5f, J::Pale);
  Box(c, 84, 57.5f, 6, 0.5f, J::Steel);
  c.Chamfer(84, 48, 37, 7, 1.5f, J::TealShade);
  Box(c, 87, 54, 31, 0.5f, J::TealLight);
  Box(c, 88, 49, 29, 0.5f, J::TealDeep);
  c.Chamfer(124, 58, 5, 3, 0.5f, J::Ink);
  Box(c, 125, 59, 3, 1, J::Sand);
  c.Chamfer(127, 44, 4, 3, 0.5f, J::Ink);
  Box(c, 128, 45, 2, 1, J::SteelLight);
  c.Chamfer(99, 56, 8, 4, 1, J::TealDeep);
  Box(c, 101, 57, 4, 2, J::Sand);
  Box(c, 103, 58, 2, 1, J::Ivory);
  Rivet(c, 80, 44);
  Rivet(c, 126, 42);
}

// The leaf spans x 59 to 76 and y 38 to 86, which is OpenLeafRect divided by 4. It ends where the
// door outline begins, leaving the doorway uncovered.
void OpenDoor(Canvas& c) {
  c.Poly(J::Ink, {59, 43, 62, 38, 76, 40, 76, 86, 65, 83, 59, 64});
  c.Poly(J::TealDeep, {61, 44, 63, 40, 74, 42, 74, 83, 66, 81, 61, 63});
  c.Poly(J::TealShade, {62, 46, 74, 44, 74, 63, 61, 63});
  c.Poly(J::Teal, {61, 61, 74, 61, 74, 64, 62, 64});
  c.ClearPoly({63, 67, 73, 66, 73, 81, 67, 79});
  c.Line(61, 45, 61, 60, J::TealLight, 1);
  c.Line(66, 81, 73, 83, J::Pale, 0.75f);
  Box(c, 65, 57, 6, 2, J::Ink);
  Box(c, 66, 58, 4, 0.5f, J::SteelLight);
  c.Line(64, 48, 71, 47, J::Teal, 1);
  Box(c, 74, 43, 1, 20, J::SteelLight);
}

void DoorHint(Canvas& c) {
  c.Line(78, 44, 78, 51, J::Mint, 1);
  c.Line(78, 44, 85, 44, J::Mint, 1);
  c.Line(80, 82, 87, 82, J::Mint, 1);
  c.Line(117, 81, 121, 75, J::Mint, 1);
  c.Line(125, 43, 131, 43, J::Mint, 1);
  c.Line(131, 43, 131, 50, J::Mint, 1);
}

}  // namespace

// Built on the first call and shared afterwards, so the reference stays valid. DoorRect repeats
// the bounding box in pixels (76 * 4 = 304 for the left edge, 58 * 4 = 232 for the width) and must
// change with these points.
const std::vector<float>& VeduvezJeepArt::DoorOutline() {
  static const std::vector<float> o = {76, 42, 80, 38, 129, 38, 134, 43, 134, 64, 120, 86, 76, 86};
  return o;
}

// IsDriverWindowPixel tests against these points too, so moving one changes both the painted hole
// and the result of that test.
const std::vector<float>& VeduvezJeepArt::WindowOutline() {
  static const std::vector<float> o = {79, 66, 130, 66, 118, 83, 79, 83};
  return o;
}

// Sheet pixels, not design units: the first box starts at 32 / 4 = 8, 140 / 4 = 35, the corner of
// the low rear block in Equipment. The small boxes climb in steps to follow the slanted posts, 12
// across and 28 up per step at the rear.
const std::vector<engine::Rect>& VeduvezJeepArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      {32, 140, 56, 32},   {664, 140, 40, 32},  {32, 212, 48, 88},   {80, 192, 216, 56},  {100, 248, 196, 8},
      {252, 140, 260, 32}, {304, 164, 216, 92}, {528, 192, 144, 60}, {672, 192, 16, 48},  {144, 256, 16, 28},
      {156, 284, 16, 28},  {168, 312, 16, 28},  {180, 340, 312, 12}, {200, 352, 272, 16}, {292, 256, 12, 88},
      {476, 324, 16, 20},  {488, 304, 16, 20},  {500, 284, 16, 20},  {512, 264, 16, 20},  {524, 248, 12, 16}};
  return shapes;
}

void VeduvezJeepArt::Stamp(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int x, int y) {
  VeduvezVehicleStamp(target, Width, Height, source, width, x, y, VehicleStampMode::Copy);
}

// Colours each pixel by its distance a and angle th from the hub. A ring sets the base colour and
// the later tests overwrite parts of it, so the last match wins.
std::vector<Pixel> VeduvezJeepArt::Wheel(bool far) {
  std::vector<Pixel> sheet(static_cast<size_t>(WheelDiameter) * WheelDiameter);
  for (int i = 0; i < WheelDiameter; ++i)
    for (int j = 0; j < WheelDiameter; ++j) {
      // Adding 0.5 samples the pixel's centre and 76 is half the sheet, so x runs evenly from
      // -18.875 to 18.875 design units.
      const float x = (static_cast<float>(j) + 0.5f - 76) / 4, y = (static_cast<float>(i) + 0.5f - 76) / 4;
      const float a = std::sqrt(x * x + y * y), th = std::atan2(y, x);
      if (a > 19) continue;
      // Gives 28 tread blocks around the tyre. The phase changes sign at radius 17.5, shifting the
      // outer row against the inner by 1.2 / 28 radian, about 2.5 degrees.
      const float b = std::cos((a <= 17.5f ? -0.6f : 0.6f) + 28 * th);
      uint32_t c;
      // Tested from the rim inwards, each bound relying on the earlier ones having failed: a = 12
      // fails 16 and 13, then matches 11 and becomes Deep.
      if (a > 16) c = b > 0.12f ? Deep : Ink;
      else if (a > 13) c = SteelShade;
      else if (a > 11) c = Deep;
      else if (a > 9.75f) c = SteelLight;
      else if (a > 4) c = Steel;
      else if (a > 2.5f) c = Ink;
      else c = Sand;
      if (b > 0.55f && a > 16.5f && a < 18) c = SteelShade;
      else if (a > 14 && a < 15.5f) c = Deep;
      // The cosine peaks every 60 degrees, giving six dark slots about 18 degrees wide. The sine
      // below gives three glints, at 30, 150 and 270 degrees.
      if (a > 6 && a < 8.5f && std::cos(6 * th) > 0.6f) c = Ink;
      if (a > 9.9f && a < 10.5f && std::sin(3 * th) > 0.9f) c = Pale;
      if (a < 1.2f) c = Ivory;
      for (int k = 0; k < 6; ++k) {
        const float angle = static_cast<float>(k) * 3.14159265f / 3;
        const float bx = 4.75f * std::cos(angle), by = 4.75f * std::sin(angle);
        if (std::fabs(x - bx) < 0.65f && std::fabs(y - by) < 0.65f) c = y - by > 0 ? Pale : Deep;
      }
      Pixel p = PixelLandscape::Hex(c);
      // Red is cut most and blue least, which cools the far wheel's tint: Ivory 255, 229, 160
      // becomes 165, 160, 120 after truncation.
      if (far)
        p = Pixel(static_cast<uint8_t>(static_cast<float>(p.r) * 0.65f), static_cast<uint8_t>(static_cast<float>(p.g) * 0.7f),
                  static_cast<uint8_t>(static_cast<float>(p.b) * 0.75f), 255);
      sheet[static_cast<size_t>(i) * WheelDiameter + j] = p;
    }
  return sheet;
}

std::vector<Pixel> VeduvezJeepArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  // Wheel sheets are WheelDiameter square, not Width by Height, so a caller has to place them with
  // a different row length.
  if (layer == L::Wheel || layer == L::FarWheel) return Wheel(layer == L::FarWheel);
  Canvas c = NewCanvas();
  switch (layer) {
    case L::Chassis:
      Body(c);
      CabinFrame(c);
      Equipment(c);
      break;
    case L::Cabin: Interior(c); break;
    case L::DoorClosed: ClosedDoor(c); break;
    case L::DoorOpen: OpenDoor(c); break;
    case L::DoorHint: DoorHint(c); break;
    case L::CabinFront: SillAndFenders(c); break;
    default: break;
  }
  return c.Take();
}

std::vector<Pixel> VeduvezJeepArt::Paint() {
  // The stamps below hold pointers to these two sheets, so both must stay alive and unchanged
  // until VeduvezComposeLayers returns.
  const std::vector<Pixel> far = Wheel(true), near = Wheel(false);
  const engine::Vec2 o = VeduvezArmoredCarArt::FarWheelOffset;
  std::vector<VehicleWheelStamp> wheels;
  // Subtracting 76 turns a wheel's centre into the lower-left corner of its sheet: 168, 92 becomes
  // 92, 16.
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&far, WheelDiameter, static_cast<int>(w.x + o.x) - 76, static_cast<int>(w.y + o.y) - 76});
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&near, WheelDiameter, static_cast<int>(w.x) - 76, static_cast<int>(w.y) - 76});
  return VeduvezComposeLayers(Width, Height, VehicleStampMode::Copy, wheels,
                              {PaintLayer(L::Cabin), PaintLayer(L::Chassis), PaintLayer(L::CabinFront), PaintLayer(L::DoorClosed)});
}
