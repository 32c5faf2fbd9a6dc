/*
 * Paints the white supercar as stackable pixel sheets and as one finished picture. A single
 * routine paints the whole closed body; the chassis and the closed door are that painting cut in
 * two along one shared outline, with the driver's window removed from both. The open door is the
 * closed one turned pixel by pixel, and the glass repaints the window art on a blank sheet and
 * cuts out the pane. Within a sheet later shapes cover earlier ones, so the order of calls is part
 * of the drawing.
 */
#include "art/ground_vehicles/VeduvezWhiteSupercarArt.h"

#include <algorithm>
#include <cmath>

namespace {

using W = VeduvezWhiteSupercarArt;
using Canvas = VeduvezVehicleCanvas;
using L = VeduvezArmoredCarArt;

void Line(Canvas& c, int x, int y, int ex, int ey, uint32_t rgb) { c.PixelLine(x, y, ex, ey, rgb); }
void GlintLine(Canvas& c, int x, int y, int ex, int ey, uint32_t rgb) { c.PixelLine(x, y, ex, ey, rgb, true); }
// The second line lies one row above the first, so a vertical stroke gains length, not width.
void Stroke(Canvas& c, int x, int y, int ex, int ey, uint32_t rgb) {
  c.PixelLine(x, y, ex, ey, rgb);
  c.PixelLine(x, y + 1, ex, ey + 1, rgb);
}
void R(Canvas& c, int x, int y, int w, int h, uint32_t rgb) { c.painter.R(x, y, w, h, rgb); }
void Chamfer(Canvas& c, int x, int y, int w, int h, int cut, uint32_t rgb) { c.painter.Chamfer(x, y, w, h, cut, rgb); }

// A polygon that only repaints pixels already painted.
void Glint(Canvas& c, uint32_t rgb, std::initializer_list<float> xy) {
  // At least one (x, y) pair is needed, since the first is read before the loop to start the
  // bounds.
  const float* p = xy.begin();
  const size_t n = xy.size();
  float minX = p[0], maxX = p[0], minY = p[1], maxY = p[1];
  for (size_t i = 0; i + 1 < n; i += 2) {
    minX = std::min(minX, p[i]);
    maxX = std::max(maxX, p[i]);
    minY = std::min(minY, p[i + 1]);
    maxY = std::max(maxY, p[i + 1]);
  }
  const Pixel colour = PixelLandscape::Hex(rgb);
  // The far bounds are left out. Corners from (200, 86) to (212, 95) visit columns 200 to 211 and
  // rows 86 to 94; a pixel at 212 has its centre at 212.5, beyond the outline.
  for (int y = std::max(0, static_cast<int>(minY)); y < std::min(c.height, static_cast<int>(maxY)); ++y)
    for (int x = std::max(0, static_cast<int>(minX)); x < std::min(c.width, static_cast<int>(maxX)); ++x)
      if (c.Get(x, y).a != 0 && Canvas::Inside(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, p, n))
        c.Set(x, y, colour);
}

// Works from the outside in: the ink silhouette, a slightly smaller deep white that leaves an ink
// rim, then lit and shaded panels. The shapes run straight across the wheel openings, because
// WheelArch cuts those out afterwards.
void Bodywork(Canvas& c) {
  c.Poly(W::Ink, {8, 42, 13, 70, 24, 84, 57, 88, 109, 92, 149, 91, 183, 105, 204, 112, 252, 112, 270, 107, 311, 87, 345, 87,
                  373, 80, 410, 64, 439, 48, 440, 32, 418, 26, 387, 25, 374, 22, 148, 22, 135, 26, 26, 28});
  c.Poly(W::WhiteDeep, {12, 43, 17, 69, 27, 81, 58, 85, 109, 89, 150, 88, 184, 102, 205, 109, 252, 109, 269, 104, 310, 84,
                        345, 84, 372, 77, 409, 61, 436, 46, 436, 34, 417, 30, 385, 29, 373, 26, 149, 26, 136, 30, 28, 32});
  c.Poly(W::White, {17, 57, 23, 72, 30, 80, 62, 84, 111, 88, 152, 86, 186, 101, 206, 108, 251, 108, 268, 103, 309, 82, 344, 82,
                    370, 75, 407, 59, 431, 46, 420, 43, 305, 53, 192, 55, 150, 61, 129, 69, 62, 68, 30, 56});
  c.Poly(W::WhiteLight, {29, 80, 62, 85, 110, 89, 151, 87, 185, 102, 205, 109, 251, 109, 269, 104, 309, 83, 344, 83, 370, 76,
                         407, 60, 431, 47, 421, 51, 368, 72, 342, 80, 309, 80, 267, 101, 250, 106, 207, 106, 187, 99,
                         153, 84, 111, 86, 63, 82});
  R(c, 210, 110, 38, 1, W::WhiteLight);
  c.Poly(W::WhiteMid, {28, 56, 57, 69, 104, 78, 139, 75, 155, 62, 147, 43, 129, 36, 35, 37, 18, 46});
  c.Poly(W::WhiteLight, {44, 72, 79, 82, 116, 85, 143, 79, 151, 73, 137, 76, 110, 81, 80, 78, 49, 68});
  c.Poly(W::WhiteShade, {24, 37, 138, 36, 150, 41, 194, 52, 306, 51, 321, 42, 302, 31, 148, 26, 135, 30, 28, 32});
  c.Poly(W::Black, {143, 24, 150, 32, 298, 34, 309, 39, 304, 28, 374, 25, 374, 22, 148, 22});
  c.Poly(W::WhiteLight, {154, 31, 287, 35, 299, 39, 280, 38, 155, 34});
  c.Poly(W::WhiteMid, {305, 65, 320, 78, 344, 81, 369, 74, 407, 58, 430, 45, 409, 48, 372, 62, 344, 69, 322, 65});
  Line(c, 319, 81, 345, 83, W::WhiteLight);
  Line(c, 373, 74, 423, 51, W::WhiteLight);
}

void EngineDeck(Canvas& c) {
  c.Poly(W::Ink, {18, 83, 24, 90, 68, 91, 75, 88, 67, 85, 27, 85});
  Line(c, 28, 89, 65, 89, W::WhiteLight);
  c.Poly(W::WhiteShade, {122, 89, 152, 88, 185, 101, 175, 97, 149, 84});
  // The lift a is 6, 6, 6, 9, 12, so three slats stay level and the last two climb with the roof:
  // slat 0 runs from (124, 88) to (134, 92), slat 4 from (152, 94) to (162, 98).
  for (int i = 0; i <= 4; ++i) {
    const int e = 134 + 7 * i, a = 3 * std::max(i, 2);
    Line(c, e - 10, 82 + a, e, 86 + a, W::BlackLight);
    Line(c, e - 9, 84 + a, e - 1, 87 + a, W::WhiteMid);
  }
  c.Poly(W::WhiteLight, {153, 88, 184, 102, 204, 108, 190, 94, 177, 88, 170, 73, 159, 69});
  c.Poly(W::WhiteShade, {164, 73, 177, 89, 190, 96, 181, 83, 174, 66});
  Chamfer(c, 142, 62, 6, 6, 2, W::WhiteShade);
  Chamfer(c, 143, 63, 4, 4, 1, W::WhiteMid);
  R(c, 145, 64, 1, 2, W::WhiteDeep);
}

// Shared by Shell and PaintGlass, so the separate pane matches the car. The opaque base has to
// come first: on PaintGlass's blank sheet the Glint calls would otherwise find no alpha and paint
// nothing.
void Windows(Canvas& c) {
  c.Poly(W::Ink, {181, 86, 207, 108, 253, 108, 306, 85, 296, 82, 186, 82});
  c.Poly(W::Black, {188, 87, 209, 105, 252, 105, 297, 86, 291, 85, 191, 85});
  c.Poly(W::BlackShade, {209, 102, 249, 102, 279, 90, 235, 93, 201, 90});
  c.Poly(W::BlackLight, {212, 102, 224, 102, 208, 89, 201, 89});
  Glint(c, W::SteelShade, {200, 86, 204, 86, 212, 95, 208, 95});
  Glint(c, W::GlassTint, {208, 95, 212, 95, 220, 104, 215, 104});
  Glint(c, W::GlassShine, {216, 100, 218, 100, 221, 104, 219, 104});
  Glint(c, W::SteelShade, {221, 86, 224, 86, 231, 95, 228, 95});
  Glint(c, W::GlassTint, {228, 95, 231, 95, 241, 104, 238, 104});
  Glint(c, W::GlassShine, {239, 101, 240, 101, 242, 104, 240, 104});
  Line(c, 217, 102, 208, 94, W::SteelShade);
  Line(c, 252, 102, 278, 91, W::BlackLight);
  c.Poly(W::Black, {159, 92, 181, 101, 195, 105, 179, 90, 164, 88});
  Line(c, 164, 92, 182, 99, W::BlackLight);
  Glint(c, W::GlassTint, {167, 91, 173, 93, 189, 102, 183, 100});
  Glint(c, W::GlassShine, {182, 99, 184, 100, 188, 102, 186, 102});
  Line(c, 190, 84, 292, 84, W::WhiteDeep);
  Line(c, 196, 82, 291, 82, W::WhiteLight);
  c.Poly(W::Black, {292, 83, 301, 90, 307, 90, 300, 82});
  // This part lies in the jut of DoorOutline between (324, 87) and (308, 95), so it is cut out
  // with the door and turns with it.
  c.Poly(W::Ink, {301, 90, 308, 95, 321, 92, 324, 87, 315, 84, 304, 85});
  c.Poly(W::White, {305, 90, 309, 93, 319, 90, 320, 88, 313, 87, 307, 88});
  Line(c, 310, 93, 319, 90, W::WhiteLight);
  Glint(c, W::Black, {307, 89, 309, 92, 313, 91, 310, 88});
  GlintLine(c, 308, 91, 311, 90, W::GlassShine);
}

// Three nested outlines leave a pale lip and an ink rim round the black opening; the light blade
// goes on last, in front of it.
void SideIntake(Canvas& c) {
  c.Poly(W::WhiteDeep, {143, 48, 150, 77, 167, 87, 198, 85, 183, 58, 159, 35});
  c.Poly(W::Ink, {147, 49, 154, 75, 168, 83, 193, 82, 178, 59, 159, 40});
  c.Poly(W::Black, {151, 50, 158, 73, 170, 79, 187, 79, 174, 60, 159, 46});
  c.Poly(W::BlackLight, {158, 73, 170, 79, 187, 79, 183, 73, 166, 70, 155, 59});
  Line(c, 150, 77, 167, 87, W::WhiteLight);
  Line(c, 168, 87, 197, 85, W::WhiteLight);
  Line(c, 145, 48, 151, 70, W::WhiteMid);
  Line(c, 159, 52, 176, 65, W::SteelDeep);
  Line(c, 162, 59, 180, 71, W::BlackLight);
  c.Poly(W::WhiteLight, {158, 36, 180, 57, 193, 76, 189, 61, 174, 42});
}

void DoorSkin(Canvas& c) {
  c.Poly(W::White, {188, 55, 200, 77, 290, 79, 301, 72, 279, 43, 193, 39, 184, 44});
  c.Poly(W::WhiteLight, {195, 61, 204, 76, 289, 77, 298, 73, 253, 66});
  c.Poly(W::WhiteMid, {192, 40, 280, 44, 300, 71, 286, 57, 215, 49, 186, 44});
  c.Poly(W::WhiteShade, {194, 39, 279, 43, 286, 54, 258, 47});
  // The corners of this seam lie about a pixel inside DoorOutline, so they land on the door sheet,
  // not the chassis. Move the outline and these lines together.
  Line(c, 188, 77, 180, 43, W::WhiteDeep);
  Line(c, 180, 43, 187, 32, W::WhiteDeep);
  Line(c, 187, 32, 279, 34, W::WhiteDeep);
  Line(c, 279, 34, 305, 77, W::WhiteDeep);
  Line(c, 193, 35, 275, 37, W::WhiteLight);
  Line(c, 202, 59, 283, 68, W::WhiteDeep);
  Line(c, 206, 61, 282, 70, W::WhiteLight);
  Chamfer(c, 202, 74, 16, 4, 1, W::WhiteDeep);
  R(c, 205, 76, 11, 1, W::BlackLight);
  R(c, 207, 78, 10, 1, W::WhiteLight);
}

void Nose(Canvas& c) {
  c.Poly(W::Ink, {380, 73, 407, 62, 432, 48, 410, 49, 389, 58});
  c.Poly(W::Black, {387, 68, 405, 60, 424, 50, 410, 52, 392, 60});
  Stroke(c, 391, 65, 405, 58, W::WhiteLight);
  Stroke(c, 405, 58, 418, 57, W::WhiteLight);
  Stroke(c, 405, 58, 416, 52, W::WhiteLight);
  Glint(c, W::GlassTint, {389, 67, 392, 66, 396, 62, 393, 62});
  Glint(c, W::GlassShine, {390, 66, 391, 66, 393, 64, 392, 64});
  c.Poly(W::WhiteLight, {387, 73, 409, 63, 431, 49, 424, 51, 406, 61});
  c.Poly(W::Ink, {390, 33, 397, 48, 414, 46, 434, 37, 433, 30, 416, 27, 397, 28});
  c.Poly(W::Black, {396, 34, 401, 44, 413, 42, 429, 36, 427, 32, 414, 30, 400, 31});
  c.Poly(W::White, {409, 45, 413, 44, 407, 30, 402, 30});
  Line(c, 417, 37, 426, 35, W::BlackLight);
  c.Poly(W::Black, {383, 27, 418, 26, 438, 32, 440, 32, 438, 27, 418, 23, 382, 23});
  Line(c, 391, 26, 417, 25, W::SteelShade);
  R(c, 380, 58, 5, 2, W::Gold);
  R(c, 382, 60, 3, 1, W::Ivory);
}

void Tail(Canvas& c) {
  c.Poly(W::Ink, {16, 66, 22, 80, 52, 81, 50, 73, 28, 68});
  c.Poly(W::Black, {21, 69, 25, 77, 48, 78, 46, 74, 29, 71});
  Stroke(c, 24, 74, 46, 75, W::Led);
  Line(c, 25, 76, 45, 77, W::RedLight);
  Line(c, 31, 72, 34, 74, W::Led);
  Line(c, 38, 75, 41, 72, W::Led);
  c.Poly(W::Black, {13, 44, 18, 62, 49, 64, 57, 56, 53, 39, 29, 34});
  c.Poly(W::BlackLight, {20, 47, 23, 57, 46, 59, 50, 54, 46, 45, 29, 40});
  for (int x : {25, 31, 37, 43}) R(c, x, 47, 2, 9, W::Black);
  Line(c, 23, 51, 47, 53, W::SteelDeep);
  Line(c, 22, 55, 46, 57, W::SteelDeep);
  Line(c, 21, 60, 45, 62, W::BlackLight);
  c.Poly(W::WhiteDeep, {18, 39, 22, 45, 36, 45, 40, 40, 35, 35, 23, 35});
  c.Poly(W::Black, {22, 39, 25, 42, 34, 42, 36, 40, 33, 38, 25, 38});
  Line(c, 25, 44, 34, 44, W::WhiteMid);
  c.Poly(W::Black, {26, 28, 57, 29, 62, 33, 63, 26, 32, 25});
  R(c, 34, 26, 3, 7, W::Ink);
  R(c, 44, 27, 3, 7, W::Ink);
  R(c, 54, 28, 3, 7, W::Ink);
  GlintLine(c, 29, 32, 57, 33, W::BlackLight);
}

// Has to run after the body is painted, since it clears whatever crosses the opening and lays the
// rim only on pixels that have alpha. The axle height 44 is written in and must follow
// WheelCenters.
void WheelArch(Canvas& c, int cx) {
  for (int y = 8; y <= 86; ++y)
    for (int x = cx - 43; x <= cx + 42; ++x) {
      const float dx = static_cast<float>(x - cx) + 0.5f, dy = static_cast<float>(y) + 0.5f - 44;
      // Cleared within radius 39 (1521), which leaves 3 pixels round a wheel of radius 36; above
      // the axle, ink to 40 (1600) and white to 43 (1849). For x = cx + 30, y = 70, d2 is 930.25 +
      // 702.25 = 1632.5, and dx over 27 makes it WhiteLight.
      const float d2 = dx * dx + dy * dy;
      if (d2 < 1521) c.Set(x, y, Pixel());
      else if (y >= 44 && d2 < 1849 && c.Get(x, y).a != 0)
        c.Set(x, y, PixelLandscape::Hex(d2 < 1600 ? W::Ink : (dx > 27 || dy > 28 ? W::WhiteLight : W::WhiteDeep)));
    }
}

void Interior(Canvas& c) {
  c.Poly(W::BlackShade, {183, 43, 192, 29, 281, 29, 302, 76, 198, 78});
  c.Poly(W::BlackLight, {192, 54, 284, 54, 297, 74, 202, 74});
  Chamfer(c, 209, 30, 36, 6, 2, W::Ink);
  R(c, 212, 33, 30, 3, W::BlackLight);
  R(c, 217, 35, 25, 1, W::WhiteDeep);
  c.Poly(W::Ink, {206, 36, 215, 36, 211, 77, 205, 82, 200, 77});
  c.Poly(W::BlackLight, {209, 39, 212, 39, 208, 75, 204, 78, 203, 75});
  Line(c, 210, 43, 206, 74, W::WhiteDeep);
  Chamfer(c, 200, 79, 14, 11, 2, W::Ink);
  R(c, 203, 82, 8, 6, W::BlackLight);
  R(c, 205, 87, 6, 1, W::WhiteDeep);
  c.Poly(W::Ink, {280, 37, 292, 34, 305, 74, 291, 77, 284, 67});
  Line(c, 295, 49, 275, 67, W::SteelShade);
  Stroke(c, 267, 64, 281, 72, W::Ink);
  Line(c, 269, 66, 280, 72, W::SteelLight);
  R(c, 294, 73, 7, 2, W::SteelLight);
}

void Stamp(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int left, int bottom) {
  VeduvezVehicleStamp(target, W::Width, W::Height, source, width, left, bottom, VehicleStampMode::Over);
}

}  // namespace

// Both cuts in PaintLayer use this one outline, so chassis and door meet without gap or overlap.
// Its bounds, x 179 to 324 and y 31 to 109, match DoorRect and the loop limits of the open door.
const std::vector<float>& VeduvezWhiteSupercarArt::DoorOutline() {
  static const std::vector<float> o = {179, 42, 186, 31, 280, 33, 307, 78, 324, 87, 321, 92,
                                       308, 95, 303, 92, 256, 109, 207, 109, 181, 91, 187, 78};
  return o;
}

// Its bounds, x 195 to 293 and y 87 to 104, must stay equal to DriverWindow, which sizes the pane.
const std::vector<float>& VeduvezWhiteSupercarArt::WindowOutline() {
  static const std::vector<float> o = {195, 87, 211, 104, 251, 104, 293, 87};
  return o;
}

const std::vector<engine::Rect>& VeduvezWhiteSupercarArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      {16, 39, 46, 32},  {27, 74, 35, 10},  {65, 85, 78, 5},   {147, 25, 153, 57}, {304, 83, 53, 4},  {385, 34, 47, 18},
      {389, 28, 43, 6},  {204, 108, 48, 4}, {157, 94, 22, 4},  {179, 102, 18, 4},  {254, 104, 16, 4}, {271, 97, 15, 4},
      {287, 90, 16, 4},  {363, 79, 14, 4},  {379, 72, 14, 4},  {395, 64, 15, 4}};
  return shapes;
}

std::vector<Pixel> VeduvezWhiteSupercarArt::Shell() {
  Canvas c = NewCanvas();
  Bodywork(c);
  EngineDeck(c);
  Windows(c);
  SideIntake(c);
  DoorSkin(c);
  Nose(c);
  Tail(c);
  for (const engine::Vec2& w : WheelCenters) WheelArch(c, static_cast<int>(w.x));
  return c.Take();
}

// Works about the centre (36, 36): tyre and disc pixel by pixel, then the side plate, the spokes
// across it, and the hub over the place where the spokes meet.
std::vector<Pixel> VeduvezWhiteSupercarArt::PaintWheel(bool far) {
  Canvas c(WheelDiameter, WheelDiameter, {1, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel});
  for (int y = 0; y < WheelDiameter; ++y)
    for (int x = 0; x < WheelDiameter; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 36, dy = static_cast<float>(y) + 0.5f - 36;
      const float d2 = dx * dx + dy * dy;
      if (d2 >= 1296) continue;
      // Rings start at radius 34, 29, 27 and 25. The tests below override this colour in order and
      // the last match wins: near d2 300 with dx 0, Black becomes BlackLight, then SteelDeep, then
      // BlackLight again.
      uint32_t col = d2 >= 1156 ? Ink : d2 >= 841 ? Black : d2 >= 729 ? WhiteDeep : d2 >= 625 ? BlackLight : Black;
      if (d2 >= 961 && d2 < 1089 && dy > 15) col = BlackLight;
      if (d2 >= 729 && d2 < 841 && dy > 0) col = WhiteMid;
      if (d2 >= 729 && d2 < 841 && dx > 4 && dy > 4) col = WhiteLight;
      if (d2 > 49 && d2 < 529) col = BlackLight;
      if (d2 > 64 && d2 < 400) col = SteelDeep;
      if (d2 > 289 && d2 < 361 && dx < 4) col = BlackLight;
      c.Set(x, y, PixelLandscape::Hex(col));
    }
  Chamfer(c, 51, 24, 7, 23, 2, RedDeep);
  R(c, 54, 27, 3, 17, Gold);
  R(c, 54, 43, 2, 2, Ivory);
  for (int k = 0; k <= 4; ++k) {
    const float th = (90.0f + 72.0f * static_cast<float>(k)) * 0.017453292f;
    const int px = engine::mathf::RoundToInt(36 + 14 * std::cos(th)), py = engine::mathf::RoundToInt(36 + 14 * std::sin(th));
    // Each spoke forks at radius 14 into two arms reaching radius 27, 14 degrees to either side.
    // For k = 0 the fork is at (36, 50) and the arms end at (43, 62) and (29, 62).
    for (float offset : {-14.0f, 14.0f}) {
      const float phi = th + offset * 0.017453292f;
      const int qx = engine::mathf::RoundToInt(36 + 27 * std::cos(phi)), qy = engine::mathf::RoundToInt(36 + 27 * std::sin(phi));
      Stroke(c, 36, 36, px, py, Black);
      Stroke(c, px, py, qx, qy, WhiteDeep);
      // Recolours the upper row of the arm, which Stroke has just laid at y + 1.
      Line(c, px, py + 1, qx, qy + 1, WhiteMid);
      R(c, qx - 1, qy - 1, 2, 2, WhiteLight);
    }
  }
  Chamfer(c, 30, 30, 12, 12, 3, Ink);
  Chamfer(c, 32, 32, 8, 8, 2, BlackShade);
  Chamfer(c, 34, 34, 4, 4, 1, Gold);
  R(c, 35, 37, 2, 1, Ivory);
  std::vector<Pixel> sheet = c.Take();
  // Dims the far wheel: the red of WhiteLight goes from 255 to 172. Transparent pixels are skipped
  // because VeduvezMoveToward returns an opaque colour, which would fill in the sheet's corners.
  if (far)
    for (Pixel& p : sheet)
      if (p.a != 0) p = VeduvezMoveToward(p, SteelDeep, 0.4f);
  return sheet;
}

// Wheel layers come back as WheelDiameter squares, the others as Width x Height sheets. A layer
// without a case of its own yields an empty sheet.
std::vector<Pixel> VeduvezWhiteSupercarArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  if (layer == L::Wheel || layer == L::FarWheel) return PaintWheel(layer == L::FarWheel);
  if (layer == L::Chassis || layer == L::DoorClosed) {
    std::vector<Pixel> sheet = Shell();
    // The window is cleared from both sheets. Elsewhere a pixel inside the outline is cleared for
    // Chassis (true == true) and kept for DoorClosed (true == false), and a pixel outside it the
    // other way round.
    VeduvezClearWhere(sheet, Width, Height, [layer](float px, float py) {
      return IsDriverWindowPixel(px, py) || VeduvezVehicleCanvas::Inside(px, py, DoorOutline()) == (layer == L::Chassis);
    });
    return sheet;
  }
  Canvas c = NewCanvas();
  switch (layer) {
    case L::Cabin: Interior(c); break;
    case L::DoorOpen: {
      // This goes one level deep, as DoorClosed returns above before reaching the switch.
      const std::vector<Pixel> closed = PaintLayer(L::DoorClosed);
      for (int y = 31; y <= 108; ++y)
        for (int x = 179; x <= 323; ++x) {
          const Pixel p = closed[static_cast<size_t>(y) * Width + x];
          if (p.a == 0) continue;
          // The pixel's centre is turned, not its corner: (179, 31) goes through (258.5, 207.5) to
          // (258, 207), while its corner would give row 208, one too high. A quarter turn maps
          // pixel to pixel, so no new holes appear.
          const engine::Vec2 o = OpenDoorPoint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
          c.Set(static_cast<int>(std::floor(o.x)), static_cast<int>(std::floor(o.y)), p);
        }
      break;
    }
    case L::DoorHint:
      Line(c, 183, 43, 188, 36, Ivory);
      Line(c, 188, 36, 204, 36, Ivory);
      Line(c, 265, 37, 277, 37, Ivory);
      Line(c, 277, 37, 284, 49, Ivory);
      Line(c, 213, 108, 232, 108, Ivory);
      break;
    case L::CabinFront:
      // This strip goes over the chassis but ends at y 29, below the door, whose outline begins at
      // y 31.
      c.Poly(Black, {149, 23, 300, 23, 304, 29, 151, 29});
      Line(c, 154, 28, 298, 28, WhiteDeep);
      break;
    default: break;
  }
  return c.Take();
}

// Pane pixel (j, i) is sheet pixel (195 + j, 87 + i). The numbers 195 and 87 repeat the corner of
// DriverWindow and must change with it.
std::vector<Pixel> VeduvezWhiteSupercarArt::PaintGlass() {
  Canvas c = NewCanvas();
  Windows(c);
  const int w = static_cast<int>(DriverWindow.width), h = static_cast<int>(DriverWindow.height);
  std::vector<Pixel> sheet(static_cast<size_t>(w) * h);
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j)
      if (IsDriverWindowPixel(195.0f + static_cast<float>(j) + 0.5f, 87.0f + static_cast<float>(i) + 0.5f))
        sheet[static_cast<size_t>(i) * w + j] = c.Get(195 + j, 87 + i);
  return sheet;
}

std::vector<Pixel> VeduvezWhiteSupercarArt::Paint() {
  const std::vector<Pixel> far = PaintWheel(true), near = PaintWheel(false);
  std::vector<VehicleWheelStamp> wheels;
  // Stamps are placed by their lower-left corner, so half the diameter, 36, comes off the centre:
  // the rear far wheel lands at (71, 10) and the near one, which covers it, at (68, 8).
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&far, WheelDiameter, static_cast<int>(w.x + FarWheelOffset.x) - 36, static_cast<int>(w.y + FarWheelOffset.y) - 36});
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&near, WheelDiameter, static_cast<int>(w.x) - 36, static_cast<int>(w.y) - 36});
  std::vector<Pixel> sheet = VeduvezComposeLayers(
      Width, Height, VehicleStampMode::Over, wheels,
      {PaintLayer(L::Cabin), PaintLayer(L::Chassis), PaintLayer(L::CabinFront), PaintLayer(L::DoorClosed)});
  // Both body sheets have a hole at the window; without this last stamp the cabin would show
  // through it.
  Stamp(sheet, PaintGlass(), static_cast<int>(DriverWindow.width), 195, 87);
  return sheet;
}
