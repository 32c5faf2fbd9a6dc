/*
 * Paints the truck in layers that can be used apart or stacked into one sprite. Shapes are given
 * in design units of two sheet pixels, so 0.5 is one pixel, while Set calls and the position tests
 * work in sheet pixels. Shell paints the closed truck and cuts the wheel wells; PaintLayer then
 * divides that picture between chassis and door with InDoor. Both lose the driver's window, which
 * PaintGlass supplies as a translucent sheet. Paint combines wheels, cabin, body and glass.
 */
#include "art/ground_vehicles/VeduvezTruckArt.h"

#include <algorithm>
#include <cmath>

namespace {

using T = VeduvezTruckArt;
using Canvas = VeduvezVehicleCanvas;
using L = VeduvezArmoredCarArt;

int Floor(float v) { return engine::mathf::TruncToInt(std::floor(v)); }
int Ceil(float v) { return engine::mathf::TruncToInt(std::ceil(v)); }

// Pixels whose centres lie within r of (x, y), from row 2 minY up.
void Disk(Canvas& c, float x, float y, float r, uint32_t rgb, float minY) {
  const Pixel colour = PixelLandscape::Hex(rgb);
  // The bounds are rounded outward so that no qualifying pixel is missed. With y, r and minY at 35
  // the rows run from 70 to 139, the upper half of the disc.
  for (int i = std::max(Ceil(2 * minY), Floor(2 * (y - r))); i < Ceil(2 * (y + r)); ++i)
    for (int j = Floor(2 * (x - r)); j < Ceil(2 * (x + r)); ++j) {
      const float dx = (static_cast<float>(j) + 0.5f) / 2 - x, dy = (static_cast<float>(i) + 0.5f) / 2 - y;
      if (r * r >= dx * dx + dy * dy) c.Set(j, i, colour);
    }
}

// Comes before the box, cab and fenders so that they can overlap it. The struts at x 38 and 279
// reach down to y 17; whatever part of them lies in a wheel well is removed later by Shell.
void Frame(Canvas& c) {
  c.Chamfer(14, 47, 355, 22, 3, T::Ink);
  c.R(18, 51, 347, 12, T::Deep);
  c.R(20, 62, 342, 3, T::Steel);
  c.R(105, 54, 156, 3, T::SteelShade);
  c.R(112, 57, 142, 1, T::SteelLight);
  c.Chamfer(167, 24, 71, 25, 5, T::Ink);
  c.Chamfer(170, 27, 65, 19, 3, T::SteelShade);
  c.R(174, 36, 58, 8, T::Steel);
  c.R(177, 44, 52, 1, T::SteelLight);
  c.R(181, 27, 5, 18, T::Deep);
  c.R(219, 27, 5, 18, T::Deep);
  c.R(184, 29, 1, 14, T::Pearl);
  c.R(222, 29, 1, 14, T::Pearl);
  c.Chamfer(114, 30, 40, 18, 2, T::Ink);
  c.R(117, 33, 34, 12, T::TealDeep);
  c.R(120, 42, 28, 2, T::Steel);
  c.R(132, 36, 5, 2, T::SteelLight);
  c.R(38, 17, 9, 34, T::Ink);
  c.R(40, 20, 3, 27, T::Deep);
  c.R(279, 17, 9, 34, T::Ink);
  c.R(281, 20, 3, 27, T::Deep);
  c.Chamfer(8, 43, 29, 11, 2, T::Ink);
  c.R(11, 50, 23, 2, T::SteelLight);
  c.R(12, 46, 18, 3, T::SteelShade);
}

// Nested rectangles build the wall from the dark rim inward, then posts and rails go on top. The
// plate in the middle comes last, as grooves and a post would otherwise run across it.
void CargoBox(Canvas& c) {
  c.Chamfer(16, 70, 238, 114, 3, T::Ink);
  c.R(19, 74, 232, 106, T::SteelShade);
  c.R(24, 79, 224, 97, T::CreamShade);
  c.R(27, 91, 218, 83, T::Cream);
  c.R(29, 171, 213, 3, T::Sun);
  c.R(27, 81, 218, 8, T::TealDeep);
  c.R(28, 85, 216, 4, T::TealShade);
  c.R(27, 90, 218, 2, T::Mint);
  // Nine grooves, 22 units apart. Each is a dark pixel column with a light one to its right, which
  // reads as a pressed line.
  for (int x = 49; x <= 225; x += 22) {
    const float fx = static_cast<float>(x);
    c.R(fx, 95, 0.5f, 73, T::CreamShade);
    c.R(fx + 0.5f, 96, 0.5f, 72, T::Sun);
  }
  // Seven posts, x 22 to 244, three units wide and lighter toward the right. The ink dots at y 80
  // and 166 are painted after the light strip they sit on.
  for (int x = 22; x <= 244; x += 37) {
    const float fx = static_cast<float>(x);
    c.R(fx, 76, 3, 102, T::SteelShade);
    c.R(fx + 1, 79, 1, 96, T::SteelLight);
    c.R(fx + 2, 79, 0.5f, 96, T::Pearl);
    c.R(fx + 1, 80, 1, 1, T::Ink);
    c.R(fx + 1, 166, 1, 1, T::Ink);
  }
  c.R(20, 178, 230, 3, T::SteelLight);
  c.R(27, 181, 217, 1, T::Sun);
  c.R(20, 73, 231, 4, T::Deep);
  c.R(25, 76, 221, 1, T::SteelLight);
  c.Chamfer(106, 119, 63, 30, 3, T::TealDeep);
  c.Chamfer(109, 122, 57, 24, 2, T::TealShade);
  c.R(114, 142, 46, 2, T::Mint);
  c.R(117, 129, 28, 6, T::Ivory);
  c.R(145, 126, 6, 12, T::Ivory);
  c.R(151, 129, 4, 6, T::Ivory);
  c.R(119, 134, 23, 1, T::Sun);
}

// Each inset leaves a rim of the colour below: ink starts at x 260 and TealDeep at 263. The plate
// at x 348 follows the cab body because it covers the front edge at 366 and sticks out to 371.
void Cab(Canvas& c) {
  c.Chamfer(260, 62, 106, 105, 8, T::Ink);
  c.Chamfer(263, 65, 100, 99, 7, T::TealDeep);
  c.Chamfer(266, 73, 94, 89, 5, T::TealShade);
  c.R(269, 90, 88, 65, T::Teal);
  c.R(271, 158, 81, 4, T::Mint);
  c.R(278, 163, 65, 1, T::Pearl);
  c.R(357, 90, 3, 61, T::Mint);
  c.R(360, 99, 1, 44, T::Sun);
  c.Chamfer(268, 164, 89, 8, 3, T::Ink);
  c.R(273, 167, 79, 3, T::Cream);
  c.R(280, 170, 64, 1, T::Sun);
  c.R(262, 77, 99, 5, T::TealDeep);
  c.R(266, 82, 93, 2, T::Mint);
  c.Chamfer(348, 76, 23, 45, 3, T::Ink);
  c.R(351, 80, 17, 37, T::TealShade);
  c.R(366, 84, 2, 29, T::Mint);
  c.R(353, 111, 13, 4, T::Teal);
  c.R(351, 87, 14, 2, T::TealDeep);
}

// The driver's window is a solid ink block from (274, 120) to (340, 163). IsDriverWindowPixel
// clears the part from (277, 123) to (337, 160), which leaves a frame three units wide, so no
// glass is painted there. The narrow front pane does get its glass here and stays on the chassis.
void Windows(Canvas& c) {
  c.Chamfer(274, 120, 66, 43, 3, T::Ink);
  c.R(278, 120, 58, 1, T::Mint);
  c.R(278, 161.5f, 57, 0.5f, T::SteelLight);
  c.Chamfer(344, 122, 14, 35, 3, T::Ink);
  c.Chamfer(346, 125, 10, 30, 2, T::Glass);
  c.R(353, 130, 1, 22, T::SteelLight);
  c.R(348, 153, 5, 0.5f, T::Pearl);
  c.Line(346, 126, 353, 137, T::Ink, 1);
  c.Line(347, 126, 353, 133, T::SteelShade, 0.5f);
}

// The seams at x 270 and 342 are the first and last unit columns that InDoor accepts, so they
// travel with the door. The step, y 47 to 61, lies below the door's lower edge at 72 and stays on
// the chassis.
void Door(Canvas& c) {
  c.R(270, 76, 1, 83, T::Ink);
  c.R(342, 76, 1, 83, T::Ink);
  c.R(274, 72, 65, 1, T::Ink);
  c.R(272, 77, 0.5f, 81, T::Mint);
  c.R(274, 74, 65, 0.5f, T::Teal);
  c.R(275, 83, 64, 1, T::TealDeep);
  c.R(276, 84, 62, 0.5f, T::Mint);
  c.R(275, 115, 64, 2, T::CreamShade);
  c.R(276, 117, 62, 1, T::Cream);
  c.Chamfer(278, 103, 17, 6, 1, T::Ink);
  c.R(280, 106, 13, 2, T::SteelLight);
  c.R(282, 107, 9, 1, T::Sun);
  c.R(282, 100, 2, 2, T::TealDeep);
  c.R(315, 97, 12, 5, T::TealDeep);
  c.R(317, 99, 8, 1, T::Ivory);
  c.R(340, 90, 3, 7, T::SteelShade);
  c.R(341, 91, 0.5f, 5, T::SteelLight);
  c.Chamfer(263, 47, 24, 14, 2, T::Ink);
  c.R(266, 51, 18, 7, T::SteelShade);
  c.R(267, 57, 16, 2, T::SteelLight);
  // Four dark notches cut into the light strip of the step, which therefore has to be painted
  // first.
  for (float x : {270.0f, 274.0f, 278.0f, 282.0f}) c.R(x, 57, 2, 1, T::Deep);
}

// Discs shrinking by one unit leave rings one unit wide. Passing the centre's height as minY
// limits them to the upper half.
void Fenders(Canvas& c) {
  for (float x : {76.0f, 318.0f}) {
    Disk(c, x, 35, 35, T::Ink, 35);
    Disk(c, x, 35, 34, T::SteelShade, 35);
    Disk(c, x, 35, 33, T::SteelLight, 35);
    Disk(c, x, 35, 32, T::Ink, 35);
    c.R(x - 16, 68.5f, 31, 0.5f, T::Pearl);
  }
}

// Parts here reach x 376, past the cab's edge at 366, and lie over its front, so they follow Cab.
void Equipment(Canvas& c) {
  c.R(355, 143, 14, 3, T::Ink);
  c.R(367, 125, 3, 21, T::Ink);
  c.R(357, 145, 10, 1, T::SteelLight);
  c.Chamfer(363, 125, 11, 19, 2, T::Ink);
  c.R(366, 128, 6, 13, T::SteelShade);
  c.R(369, 131, 3, 9, T::SteelLight);
  c.R(368, 141, 3, 1, T::Pearl);
  c.Chamfer(352, 48, 24, 17, 2, T::Ink);
  c.R(355, 51, 18, 11, T::SteelShade);
  c.R(356, 59, 17, 3, T::SteelLight);
  c.R(360, 62, 12, 1, T::Sun);
  c.R(363, 53, 7, 3, T::Deep);
  c.Chamfer(354, 77, 14, 18, 2, T::Ink);
  // Four slats, four units apart; the light bar covers the upper of each slat's two units.
  for (float y : {80.0f, 84.0f, 88.0f, 92.0f}) {
    c.R(356, y, 10, 2, T::SteelShade);
    c.R(357, y + 1, 8, 1, T::SteelLight);
  }
  c.R(20, 113, 5, 31, T::Ink);
  c.R(22, 115, 2, 27, T::SteelLight);
  c.R(18, 110, 10, 4, T::SteelShade);
  c.R(18, 143, 10, 4, T::SteelShade);
}

// The front lamp sits on the plate painted at the end of Cab. Its colours brighten toward the
// front, from Gold at x 358 to Sun at 365.
void Lamps(Canvas& c) {
  c.Chamfer(355, 99, 15, 11, 2, T::Ink);
  c.R(358, 102, 9, 6, T::Gold);
  c.R(362, 103, 6, 5, T::Ivory);
  c.R(365, 105, 2, 3, T::Sun);
  c.Chamfer(340, 102, 8, 5, 1, T::CoralDeep);
  c.R(342, 104, 4, 2, T::CoralLight);
  c.Chamfer(13, 59, 9, 12, 1, T::Ink);
  c.R(15, 61, 5, 8, T::Coral);
  c.R(15, 66, 5, 3, T::CoralLight);
  c.R(16, 68, 3, 1, T::Sun);
  for (float x : {31.0f, 135.0f, 237.0f}) {
    c.Chamfer(x, 78, 8, 5, 1, T::Ink);
    c.R(x + 2, 80, 4, 2, T::Gold);
    c.R(x + 3, 81, 3, 1, T::Ivory);
  }
  // The roof lamps start at y 171, one unit below the top of the roof strip at 172, so no gap
  // opens under them.
  for (float x : {279.0f, 336.0f}) {
    c.Chamfer(x, 171, 10, 5, 1, T::Ink);
    c.R(x + 2, 173, 6, 2, T::GoldShade);
    c.R(x + 4, 174, 3, 1, T::Ivory);
  }
}

// Many of these details are a single pixel high. Shell calls this after the other painters, which
// keeps them from being covered.
void FineTrim(Canvas& c) {
  c.R(26, 175.5f, 219, 0.5f, T::Pearl);
  c.R(25, 93, 222, 0.5f, T::CreamShade);
  // Thirteen rivets, 18 units apart, on the lower and the upper rail, with a lighter pixel row on
  // top of each.
  for (int x = 31; x <= 247; x += 18) {
    const float fx = static_cast<float>(x);
    c.R(fx, 74.5f, 1, 1, T::Ink);
    c.R(fx, 75.5f, 1, 0.5f, T::SteelLight);
    c.R(fx, 179, 1, 1, T::Deep);
    c.R(fx, 180, 1, 0.5f, T::Chrome);
  }
  // The bellows spans the gap from the box (its front at x 248) to the cab (x 263); two units wide at
  // x 256 it stood alone in the gap.
  c.R(248, 91, 15, 62, T::Black);
  // Twelve folds, five units apart, across the full width of the bellows.
  for (int y = 94; y <= 149; y += 5) c.R(248, static_cast<float>(y), 15, 1, T::SteelShade);
  c.R(267, 159, 3, 0.5f, T::Pearl);
  c.R(274, 165, 78, 0.5f, T::Mint);
  c.R(348, 119, 17, 0.5f, T::Mint);
  c.R(350, 75, 17, 0.5f, T::SteelLight);
  c.R(175, 42, 57, 0.5f, T::Pearl);
  c.R(174, 31, 57, 0.5f, T::Deep);
  c.Chamfer(206, 43, 7, 3, 1, T::Ink);
  c.R(207, 45, 5, 0.5f, T::SteelLight);
  c.Chamfer(256, 32, 24, 8, 1, T::Ink);
  c.R(258, 36, 20, 2, T::SteelShade);
  c.R(258, 38, 20, 0.5f, T::SteelLight);
  for (int x = 260; x <= 275; x += 3) c.R(static_cast<float>(x), 37, 1, 0.5f, T::Deep);
  c.R(259, 40, 2, 8, T::Deep);
  c.R(276, 40, 2, 8, T::Deep);
  c.R(357, 96, 10, 1, T::TealDeep);
  c.R(358, 104, 8, 0.5f, T::Chrome);
  c.R(361, 102, 0.5f, 5, T::GoldShade);
}

// The first shape is 73 by 91 units at (270, 72) with corners cut by 3, the same area InDoor
// describes, so the opening is filled to its edge when the door is away.
void Interior(Canvas& c) {
  c.Chamfer(270, 72, 73, 91, 3, T::Ink);
  c.R(273, 72, 67, 89, T::GlassDeep);
  c.R(276, 124, 62, 35, T::Glass);
  c.R(277, 149, 60, 10, T::Steel);
  c.R(278, 157, 57, 0.5f, T::SteelLight);
  c.R(274, 78, 1, 76, T::SteelShade);
  c.R(275, 83, 0.5f, 68, T::SteelLight);
  c.Chamfer(282, 93, 29, 5, 1, T::Black);
  c.R(284, 96, 25, 1.5f, T::RubberLight);
  c.R(286, 97.5f, 21, 0.5f, T::SteelLight);
  c.Chamfer(280, 98, 5, 29, 1, T::Black);
  c.R(281, 100, 2.5f, 25, T::RubberLight);
  c.R(283.5f, 103, 0.5f, 20, T::Steel);
  for (float y : {104.0f, 112.0f, 120.0f}) c.R(281, y, 2, 0.5f, T::SteelShade);
  c.R(282, 127, 1, 3, T::Steel);
  c.Chamfer(279, 129, 8, 8, 2, T::Black);
  c.Chamfer(281, 131, 4, 4, 1, T::RubberLight);
  c.R(282, 134, 3, 0.5f, T::Steel);
  c.R(289, 80, 3, 13, T::SteelShade);
  c.R(289, 81, 0.5f, 11, T::SteelLight);
  c.Chamfer(284, 77, 20, 3, 1, T::Black);
  c.R(286, 79, 16, 0.5f, T::Steel);
  c.R(274, 72, 65, 2, T::Rubber);
  for (int x = 278; x <= 335; x += 3) c.R(static_cast<float>(x), 73, 1, 0.5f, T::SteelShade);
  c.R(309, 74, 7, 1, T::SteelLight);
  c.R(321, 74, 7, 1, T::SteelLight);
  c.R(310, 74, 0.5f, 1, T::Ink);
  c.R(323, 74, 0.5f, 1, T::Ink);
  c.Chamfer(334, 98, 7, 28, 1, T::Black);
  c.R(334, 115, 6, 9, T::RubberLight);
  c.R(334, 124, 6, 0.5f, T::SteelLight);
  c.R(335, 119, 3, 3, T::GlassDeep);
  c.R(335, 120, 2, 0.5f, T::Mint);
  c.R(339, 119, 1, 1, T::Gold);
  c.R(335, 116, 1, 1, T::Coral);
  // Each arm is a thick dark line followed by a light one of half a unit; the order keeps the
  // highlight on top.
  c.Line(337, 106, 322, 120, T::SteelShade, 2);
  c.Line(336, 107, 323, 120, T::SteelLight, 0.5f);
  c.Line(311, 120, 333, 122, T::Black, 2);
  c.Line(312, 121, 332, 123, T::SteelLight, 0.5f);
  c.R(311, 119, 1, 4, T::RubberLight);
  c.R(332, 121, 1, 4, T::RubberLight);
  c.Line(321, 121, 323, 124, T::Steel, 1);
  c.R(275, 88, 4, 11, T::Rubber);
  c.R(276, 97, 2, 0.5f, T::Steel);
  c.R(276, 139, 1, 13, T::Black);
  c.R(277, 140, 0.5f, 11, T::SteelLight);
  c.R(307, 158, 25, 2, T::TealDeep);
  c.R(308, 159, 23, 0.5f, T::Steel);
}

}  // namespace

// The boxes are in sheet pixels, twice the design units. The first two are the cargo box: x 16 and
// width 238 double to 32 and 476, and the top three units are drawn in by three on either side to
// follow its chamfer.
const std::vector<engine::Rect>& VeduvezTruckArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      {32, 140, 476, 222}, {38, 362, 464, 6},   {36, 94, 46, 46},   {222, 94, 344, 46},
      {708, 96, 44, 34},   {228, 60, 80, 34},   {334, 48, 142, 46}, {520, 138, 188, 10},
      {520, 148, 20, 170}, {540, 144, 146, 182}, {686, 148, 40, 170}, {540, 326, 168, 14},
      {726, 156, 16, 78},  {16, 86, 58, 22},    {512, 64, 48, 16},  {526, 94, 40, 28}};
  return shapes;
}

// Takes a position in sheet pixels and describes a rectangle with cut corners, 73 by 91 units.
bool VeduvezTruckArt::InDoor(float x, float y) {
  if (!DoorRect.Contains({x, y})) return false;
  const float u = x / 2 - 270, v = y / 2 - 72;
  // m is how far a row is drawn in near the top and bottom. Position (541, 145) gives u 0.5 and v
  // 0.5, so m is 2.5 and the point is outside; from v 3 to 88 m is 0.
  const float m = std::max(0.0f, 3 - std::min(v, 91 - v));
  return m <= u && u < 73 - m;
}

// The same test for 60 by 37 units with corners cut by 2. PaintLayer and PaintGlass share it, so
// the hole and the pane have the same edge.
bool VeduvezTruckArt::IsDriverWindowPixel(float x, float y) {
  if (!DriverWindow.Contains({x, y})) return false;
  const float u = x / 2 - 277, v = y / 2 - 123;
  const float m = std::max(0.0f, 2 - std::min(v, 37 - v));
  return m <= u && u < 60 - m;
}

// The first match decides. Rear edge, underside, roof, the band from x 246 to 260 and the wheel
// wells get the low cap before the engine bay is looked at, so a bay position inside a well still
// returns 0.15.
float VeduvezTruckArt::ChassisWearCap(float x, float y) {
  if (x / 2 < 26 || y / 2 < 74 || y / 2 >= 164 || std::fabs(x / 2 - 253) < 7) return 0.15f;
  // 4900 is the square of 70 pixels, or 35 units, the radius of the largest fender disc.
  for (const engine::Vec2& w : WheelCenters)
    if ((x - w.x) * (x - w.x) + (y - w.y) * (y - w.y) <= 4900.0f) return 0.15f;  // the wheel wells
  if (EngineBayRect.Contains({x, y})) return 0.9f;
  return 0.75f;
}

void VeduvezTruckArt::Stamp(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int left, int bottom) {
  VeduvezVehicleStamp(target, Width, Height, source, width, left, bottom, VehicleStampMode::Over);
}

// The painters run from back to front, and changing their order changes which parts are hidden.
std::vector<Pixel> VeduvezTruckArt::Shell() {
  Canvas c = NewCanvas();
  Frame(c);
  CargoBox(c);
  Cab(c);
  Windows(c);
  Door(c);
  Fenders(c);
  Equipment(c);
  Lamps(c);
  FineTrim(c);
  // The wells are cleared after painting so that no frame or fender paint is left in them. The
  // radius of 62 pixels is 31 units, one less than the smallest fender disc and two more than the
  // tyre.
  for (const engine::Vec2& w : WheelCenters)
    for (int j = static_cast<int>(w.y) - 62; static_cast<float>(j) < w.y + 62; ++j)
      for (int l = static_cast<int>(w.x) - 62; static_cast<float>(l) < w.x + 62; ++l) {
        const float dy = static_cast<float>(j) + 0.5f - w.y, dx = static_cast<float>(l) + 0.5f - w.x;
        if (dy * dy + dx * dx < 3844) c.Set(l, j, Pixel());
      }
  return c.Take();
}

// Computes the wheel pixel by pixel about (58, 58). Later tests override the colour picked by the
// earlier ones, so their order matters.
std::vector<Pixel> VeduvezTruckArt::Wheel(bool far) {
  std::vector<Pixel> sheet(static_cast<size_t>(WheelDiameter) * WheelDiameter);
  for (int i = 0; i < WheelDiameter; ++i)
    for (int j = 0; j < WheelDiameter; ++j) {
      const float x = static_cast<float>(j) + 0.5f - 58, y = static_cast<float>(i) + 0.5f - 58;
      // Halving turns the distance into design units, so the tyre ends at 29. Pixels beyond that
      // stay blank.
      const float b = std::sqrt(x * x + y * y) / 2, th = std::atan2(y, x);
      // Light falls from the upper right: above that diagonal the rings take their brighter
      // colour.
      const bool lit = x + y > 0;
      if (b > 29) continue;
      uint32_t c;
      if (b > 28) c = Ink;
      else if (b > 25) c = lit ? RubberLight : Black;
      else if (b > 17) c = Rubber;
      else if (b > 15.5f) c = Black;
      else if (b > 14) c = lit ? Chrome : Steel;
      else if (b > 11) c = SteelLight;
      else if (b > 6) c = SteelShade;
      else c = lit ? SteelLight : Steel;
      // The angle term repeats 32 times per turn and makes the tread blocks; 0.2 * b shifts them
      // slightly with the radius, so their sides slant.
      if (b > 26 && std::cos(0.2f * b + 32 * th) > 0.72f) c = Black;
      if (b > 21 && b < 21.5f) c = lit ? RubberLight : Black;
      // Eight dark openings round the rim, between radius 11 and 13.5.
      if (b > 11 && b < 13.5f && std::cos(8 * th) > 0.45f) c = Deep;
      if (b < 3.5f) c = lit ? Chrome : Steel;
      // Six bolts, 60 degrees apart at radius 8, bright on their upper half and ink below.
      for (int k = 0; k < 6; ++k) {
        const float angle = static_cast<float>(k) * 3.14159265f / 3;
        const float bx = x / 2 - 8 * std::cos(angle), by = y / 2 - 8 * std::sin(angle);
        if (bx * bx + by * by < 1.4f) c = by > 0 ? Chrome : Ink;
      }
      Pixel p = PixelLandscape::Hex(c);
      if (far) p = VeduvezMoveToward(p, Deep, 0.45f);
      // Set after the blend so that the far wheel is fully opaque too.
      p.a = 255;
      sheet[static_cast<size_t>(i) * WheelDiameter + j] = p;
    }
  return sheet;
}

// Wheel layers are WheelDiameter squared; the rest are Width by Height.
std::vector<Pixel> VeduvezTruckArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  if (layer == L::Wheel || layer == L::FarWheel) return Wheel(layer == L::FarWheel);
  if (layer == L::Chassis || layer == L::DoorClosed) {
    std::vector<Pixel> sheet = Shell();
    // True means clear. For the chassis the comparison holds inside the door, for the door layer
    // outside it; the window goes in either case.
    VeduvezClearWhere(sheet, Width, Height, [layer](float px, float py) {
      return IsDriverWindowPixel(px, py) || InDoor(px, py) == (layer == L::Chassis);
    });
    return sheet;
  }
  Canvas c = NewCanvas();
  switch (layer) {
    case L::Cabin: Interior(c); break;
    case L::DoorOpen: {
      // The closed door squeezed into the narrow leaf, on a sheet of its own.
      const std::vector<Pixel> closed = PaintLayer(L::DoorClosed);
      const int x0 = static_cast<int>(OpenLeafRect.x), x1 = static_cast<int>(OpenLeafRect.xMax());
      for (int i = static_cast<int>(OpenLeafRect.y); i < static_cast<int>(OpenLeafRect.yMax()); ++i)
        for (int k = x0; k < x1; ++k) {
          // Maps the centre of a leaf column to a door column in proportion to the two widths,
          // while rows are copied unchanged. The cleared window is copied as well and leaves a
          // hole in the leaf.
          const int sx = static_cast<int>(DoorRect.x + (static_cast<float>(k) + 0.5f - OpenLeafRect.x) * DoorRect.width /
                                                           OpenLeafRect.width);
          c.Set(k, i, closed[static_cast<size_t>(i) * Width + sx]);
        }
      // The edge lines are added after the squeeze, which could drop or thin columns this narrow.
      c.R(247, 77, 1, 80, SteelLight);
      c.R(265.5f, 76, 0.5f, 82, Mint);
      break;
    }
    // Marks two opposite corners of the door, lower left and upper right.
    case L::DoorHint:
      c.R(274, 76, 10, 1, Sun);
      c.R(274, 76, 1, 10, Sun);
      c.R(329, 159, 10, 1, Sun);
      c.R(338, 150, 1, 10, Sun);
      break;
    case L::CabinFront:
      c.R(270, 70, 73, 2, Ink);
      c.R(273, 71.5f, 67, 0.5f, SteelLight);
      break;
    default: break;
  }
  return c.Take();
}

// Positions are offset by the corner of DriverWindow because the test expects coordinates of the
// whole sheet.
std::vector<Pixel> VeduvezTruckArt::PaintGlass() {
  const int w = static_cast<int>(DriverWindow.width), h = static_cast<int>(DriverWindow.height);
  std::vector<Pixel> sheet(static_cast<size_t>(w) * h);
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      if (!IsDriverWindowPixel(DriverWindow.x + static_cast<float>(j) + 0.5f, DriverWindow.y + static_cast<float>(i) + 0.5f))
        continue;
      // d is constant along a rising diagonal, which gives a streak three pixels wide: in row 10
      // it covers j 74 to 76. The streak and the rows from 70 up are lighter and have alpha 100
      // instead of 35.
      const int d = j - i - 64;
      Pixel p = PixelLandscape::Hex(i > 69 || (d >= 0 && d <= 2) ? SteelLight : Glass);
      p.a = i > 69 || (d >= 0 && d <= 2) ? 100 : 35;
      sheet[static_cast<size_t>(i) * w + j] = p;
    }
  return sheet;
}

std::vector<Pixel> VeduvezTruckArt::Paint() {
  const std::vector<Pixel> far = Wheel(true), near = Wheel(false);
  // The stamps point at far and near, so both sheets have to stay alive until the layers are
  // composed.
  std::vector<VehicleWheelStamp> wheels;
  // Subtracting 58 puts the centre of the wheel sheet on the axle; the offset is added before
  // rounding.
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&far, WheelDiameter, engine::mathf::RoundToInt(w.x + FarWheelOffset.x) - 58,
                      engine::mathf::RoundToInt(w.y + FarWheelOffset.y) - 58});
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&near, WheelDiameter, engine::mathf::RoundToInt(w.x) - 58, engine::mathf::RoundToInt(w.y) - 58});
  std::vector<Pixel> sheet = VeduvezComposeLayers(
      Width, Height, VehicleStampMode::Over, wheels,
      {PaintLayer(L::Cabin), PaintLayer(L::Chassis), PaintLayer(L::CabinFront), PaintLayer(L::DoorClosed)});
  // The pane goes on after the door, over the hole through which the cabin shows.
  Stamp(sheet, PaintGlass(), static_cast<int>(DriverWindow.width), static_cast<int>(DriverWindow.x),
        static_cast<int>(DriverWindow.y));
  return sheet;
}
