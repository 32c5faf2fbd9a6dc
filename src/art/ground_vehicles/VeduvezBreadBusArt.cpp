/*
 * Paints the sheets of a bread bus at 1.2 sheet pixels per design unit, using the layer
 * enumeration of the armoured car. Shell paints the complete side, closed door included, and
 * PaintLayer then splits it along DoorOutline into chassis and door, leaving the driver's window
 * open in both. PaintGlass supplies the translucent pane for that hole, and Interior what is seen
 * behind the door. The outlines and rectangles defined here are shared by painting, cutting and
 * collision, so a change to one affects several results. Paint combines wheels, layers and pane
 * into a preview.
 */
#include "art/ground_vehicles/VeduvezBreadBusArt.h"

#include <algorithm>
#include <cmath>

namespace {

using B = VeduvezBreadBusArt;
using Canvas = VeduvezVehicleCanvas;
using L = VeduvezArmoredCarArt;

int Round(float v) { return engine::mathf::RoundToInt(v); }
// Floor and ceil are applied before the conversion because truncation alone goes towards zero:
// -18.6 would become -18 instead of -19.
int Floor(float v) { return engine::mathf::TruncToInt(std::floor(v)); }
int Ceil(float v) { return engine::mathf::TruncToInt(std::ceil(v)); }

// Chooses a glass colour from position alone, so panes filled separately still share one
// continuous set of reflections. Subtracting 0.62 y slants the streaks, and they repeat every 190.
// At (200, 290) o is 200 - 179.8 + 40 = 60.2, inside the wide streak, and y above 255 makes it
// GlassLight.
Pixel GlassAt(float x, float y) {
  float o = std::fmod(x - 0.62f * y + 40, 190.0f);
  // fmod keeps the sign of its input. At (45, 300) it gives -101, which becomes 89 here and falls
  // in the narrow streak.
  if (o < 0) o += 190;
  const uint32_t band = y <= 240 ? B::GlassDeep : (y <= 284 ? B::GlassShade : B::Glass);
  uint32_t c = band;
  // The shine at 69 to 73 lies within the wide streak of 44 to 75, so it has to be tested before
  // it.
  if (o > 84 && o < 90) c = y > 255 ? B::Glass : B::GlassShade;
  else if (o > 69 && o < 73 && y > 278) c = B::GlassShine;
  else if (o > 44 && o < 75) c = y > 255 ? B::GlassLight : B::Glass;
  return PixelLandscape::Hex(c);
}

void Glazing(Canvas& c, std::initializer_list<float> xy) { c.FillWith(xy.begin(), xy.size(), GlassAt); }
void Glazing(Canvas& c, const std::vector<float>& xy) { c.FillWith(xy.data(), xy.size(), GlassAt); }

// Draws a closed outline from flat x, y pairs. j trails i by one point and starts at the last, so
// the first segment is the closing one. An empty list draws nothing, because the loop ends before
// the wrapped n - 1 is used.
void Outline(Canvas& c, const std::vector<float>& xy, uint32_t rgb, float thickness) {
  const size_t n = xy.size() / 2;
  for (size_t i = 0, j = n - 1; i < n; j = i++) c.Line(xy[2 * j], xy[2 * j + 1], xy[2 * i], xy[2 * i + 1], rgb, thickness);
}

// The arguments describe the glass; the surround reaches 4 units beyond it and the dark gasket 2.
// Corner cuts shrink along with them, 10, 8 and 6, which keeps the bevels looking parallel.
void PassengerWindow(Canvas& c, float x, float y, float w, float h, bool sliding) {
  c.Chamfer(x - 4, y - 4, w + 8, h + 8, 10, B::WhiteDeep);
  c.Chamfer(x - 2, y - 2, w + 4, h + 4, 8, B::Ink);
  Glazing(c, {x, y + 6, x + 6, y, x + w - 6, y, x + w, y + 6, x + w, y + h - 6, x + w - 6, y + h, x + 6, y + h, x, y + h - 6});
  c.Line(x + 8, y - 3, x + w - 8, y - 3, B::Metal, 1);
  c.Line(x + 9, y + h + 1, x + w - 9, y + h + 1, B::WhiteMid, 1);
  if (!sliding) return;
  // The divider stands at 58 percent of the width: for the window at 45 with width 133 that is
  // about 122.1.
  const float s = x + 0.58f * w;
  c.R(s, y + 1, 3, h - 2, B::Ink);
  c.Line(s + 2, y + 4, s + 2, y + h - 4, B::SteelLight, 1);
  c.Chamfer(s - 9, y + 20, 8, 5, 1, B::Black);
  c.Line(s - 7, y + 24, s - 2, y + 24, B::Metal, 1);
}

// Height and inner bands are fixed and only the width varies. Layers go from the dark outline
// inwards, so the order of calls decides what stays visible.
void Bumper(Canvas& c, float x, float y, float w) {
  c.Chamfer(x, y, w, 28, 5, B::Ink);
  c.Chamfer(x + 3, y + 3, w - 6, 22, 3, B::SteelShade);
  c.R(x + 4, y + 15, w - 8, 8, B::Metal);
  c.Line(x + 7, y + 24, x + w - 7, y + 24, B::Chrome, 1.5f);
  c.Line(x + 6, y + 16, x + w - 6, y + 16, B::SteelLight, 1);
  c.R(x + 4, y + 7, w - 8, 5, B::Black);
  c.Line(x + 8, y + 6, x + w - 8, y + 6, B::Steel, 1);
}

// Lays down the full silhouette, white above and blue below, with no openings. The door, windows
// and wheel arches are painted or cut later, so this has to be the first pass.
void Bodywork(Canvas& c) {
  c.Poly(B::Ink, {31, 85, 19, 98, 17, 278, 21, 310, 33, 329, 55, 343, 80, 350, 458, 350, 482, 344, 512, 331, 565, 237,
                  609, 223, 623, 202, 630, 179, 630, 103, 617, 85});
  c.Poly(B::WhiteDeep, {33, 89, 23, 100, 21, 278, 25, 308, 37, 326, 57, 339, 81, 346, 457, 346, 480, 340, 509, 328, 562, 234,
                        607, 219, 619, 200, 626, 178, 626, 105, 615, 89});
  c.Poly(B::White, {29, 173, 26, 277, 31, 306, 42, 323, 61, 335, 83, 341, 456, 341, 477, 335, 503, 324, 557, 230, 603, 214,
                    615, 195, 620, 175});
  c.Poly(B::WhiteMid, {27, 201, 398, 201, 536, 200, 550, 219, 604, 207, 614, 190, 618, 174, 28, 174});
  c.Poly(B::WhiteLight, {33, 204, 388, 204, 388, 207, 35, 207, 29, 239, 28, 220});
  c.Poly(B::BlueDeep, {24, 194, 619, 194, 626, 176, 626, 105, 615, 89, 33, 89, 23, 101});
  c.Poly(B::Blue, {30, 188, 611, 188, 620, 174, 620, 111, 610, 97, 36, 97, 29, 107});
  c.Poly(B::BlueMid, {32, 183, 609, 183, 616, 174, 616, 160, 32, 160});
  c.Poly(B::BlueShade, {30, 135, 619, 135, 619, 112, 610, 100, 37, 100, 30, 108});
  c.Poly(B::BlueLight, {32, 184, 610, 184, 616, 175, 614, 172, 607, 180, 35, 180});
  c.Poly(B::BlueDeep, {31, 106, 612, 106, 612, 97, 606, 93, 38, 93, 31, 100});
  c.Line(37, 108, 606, 108, B::BlueLight, 1);
  c.R(28, 192, 584, 3, B::Ink);
  c.R(30, 194, 580, 1, B::Chrome);
  c.R(31, 192, 579, 1, B::Steel);
  c.Line(46, 175, 371, 175, B::BlueLight, 1);
  c.Line(45, 137, 374, 137, B::BlueShade, 1);
  c.Line(47, 136, 374, 136, B::BlueMid, 1);
  c.Poly(B::WhiteShade, {23, 275, 26, 306, 34, 320, 40, 320, 32, 303, 29, 275, 29, 198, 24, 198});
}

void RoofAndPillars(Canvas& c) {
  c.Poly(B::WhiteMid, {34, 321, 58, 338, 82, 346, 456, 346, 478, 340, 494, 328, 488, 324, 472, 333, 453, 338, 87, 338, 62, 332, 43, 320});
  c.Poly(B::WhiteLight, {61, 338, 83, 345, 455, 345, 476, 339, 485, 333, 471, 336, 454, 341, 85, 341, 65, 336});
  c.Line(88, 347, 454, 347, B::WhiteLight, 1);
  c.Poly(B::WhiteDeep, {33, 316, 55, 326, 462, 326, 486, 317, 486, 313, 461, 322, 55, 322, 34, 312});
  c.Line(55, 325, 461, 325, B::WhiteLight, 1.5f);
  c.Line(462, 325, 483, 318, B::WhiteLight, 1);
  c.Poly(B::WhiteShade, {378, 199, 387, 199, 387, 317, 378, 320});
  c.Line(388, 204, 388, 315, B::WhiteLight, 1.5f);
  c.Poly(B::WhiteLight, {504, 318, 513, 307, 539, 223, 546, 224, 522, 302, 511, 321});
  c.Line(514, 306, 539, 229, B::WhiteMid, 1.5f);
  c.Chamfer(29, 308, 6, 14, 2, B::Ink);
  c.R(30, 311, 3, 9, B::Red);
  c.Line(31, 313, 31, 319, B::RedLight, 1);
}

void GlazingPart(Canvas& c) {
  PassengerWindow(c, 45, 211, 133, 98, true);
  PassengerWindow(c, 195, 211, 177, 98, true);
  c.Poly(B::WhiteDeep, {404, 202, 533, 202, 535, 210, 509, 300, 503, 305, 409, 305, 404, 299});
  // The driver's window is only a dark frame and backing here. PaintLayer cuts out its middle, and
  // PaintGlass provides the glass.
  c.Poly(B::Ink, {408, 206, 412, 202, 526, 202, 532, 209, 508, 297, 502, 302, 412, 302, 408, 297});
  c.Line(418, 203, 522, 203, B::SteelLight, 1);
  c.Poly(B::Ink, {522, 309, 532, 294, 562, 239, 548, 222, 540, 225});
  c.Poly(B::GlassDeep, {525, 301, 529, 293, 557, 240, 548, 229, 544, 230});
  c.Poly(B::Glass, {529, 289, 551, 242, 547, 237, 542, 245});
  c.Line(532, 282, 548, 246, B::GlassLight, 1.5f);
  c.Line(534, 278, 540, 264, B::GlassShine, 1);
  c.Line(546, 232, 558, 243, B::Black, 2);
  c.Line(546, 232, 542, 247, B::Ink, 1.5f);
  c.Poly(B::Ink, {531, 225, 540, 227, 550, 250, 554, 250, 543, 222, 532, 221});
  c.Line(539, 227, 550, 251, B::Steel, 1);
  c.Poly(B::Ink, {545, 250, 547, 269, 553, 274, 572, 271, 578, 263, 576, 248, 568, 243, 550, 245});
  c.Poly(B::WhiteShade, {549, 252, 551, 267, 555, 270, 570, 267, 574, 261, 572, 250, 567, 247, 553, 249});
  c.Poly(B::WhiteLight, {552, 267, 556, 270, 569, 267, 572, 263, 559, 265});
  c.Poly(B::GlassDeep, {549, 254, 551, 265, 555, 266, 556, 251, 553, 250});
  c.Line(551, 256, 552, 263, B::GlassLight, 1);
}

void SidePanels(Canvas& c) {
  c.Chamfer(223, 119, 150, 49, 6, B::BlueShade);
  c.Chamfer(225, 121, 146, 45, 5, B::Blue);
  c.Line(232, 166, 363, 166, B::BlueLight, 1);
  c.Line(232, 121, 363, 121, B::BlueMid, 1);
  // The rail runs from 203 to 382, enough to cover the 221 to 371 span of the open door leaf.
  c.R(203, 185, 179, 4, B::BlueDeep);
  c.Line(206, 188, 378, 188, B::SteelLight, 1);
  c.Line(208, 186, 377, 186, B::Deep, 1);
  c.Chamfer(376, 184, 6, 6, 1, B::Ink);
  // The seam follows the same points PaintLayer uses to separate door from body, so the drawn line
  // and the cut move together.
  Outline(c, B::DoorOutline(), B::Ink, 1.5f);
  c.Line(393, 137, 393, 311, B::WhiteShade, 1);
  c.Line(396, 140, 396, 190, B::BlueLight, 1);
  c.Line(402, 127, 527, 127, B::BlueShade, 1.5f);
  c.Line(401, 130, 525, 130, B::BlueMid, 1);
  c.Chamfer(406, 173, 36, 10, 3, B::BlueDeep);
  c.Chamfer(410, 177, 29, 5, 2, B::Ink);
  c.Line(413, 181, 435, 181, B::Chrome, 1);
  c.Line(413, 178, 435, 178, B::Steel, 1);
  c.Chamfer(447, 176, 4, 4, 1, B::Metal);
  c.R(448, 177, 1, 2, B::Ink);
  c.Chamfer(127, 140, 37, 27, 5, B::BlueDeep);
  c.Chamfer(129, 142, 33, 23, 4, B::Blue);
  c.Line(133, 165, 158, 165, B::BlueLight, 1);
  c.Line(157, 148, 157, 155, B::Ink, 1);
  c.Chamfer(54, 166, 43, 8, 2, B::Ink);
  c.R(57, 169, 37, 3, B::Metal);
  c.Line(59, 172, 91, 172, B::Chrome, 1);
  for (int x = 61; x <= 86; x += 5) c.R(static_cast<float>(x), 169, 2, 2, B::SteelShade);
  c.Poly(B::Ink, {219, 86, 424, 86, 420, 97, 223, 97});
  c.Line(226, 95, 415, 95, B::Metal, 2);
  c.Line(229, 92, 413, 92, B::SteelShade, 1);
  for (int x = 235; x <= 406; x += 9) c.Line(static_cast<float>(x), 94, static_cast<float>(x) + 4, 94, B::Chrome, 1);
}

void Front(Canvas& c) {
  c.Poly(B::WhiteShade, {545, 225, 555, 237, 608, 223, 619, 207, 603, 209});
  c.Poly(B::WhiteLight, {552, 231, 557, 234, 606, 220, 612, 213, 602, 216});
  c.Line(556, 226, 605, 213, B::WhiteDeep, 1);
  c.Poly(B::BlueLight, {612, 187, 619, 177, 621, 133, 617, 125, 616, 173});
  c.Chamfer(551, 137, 37, 45, 5, B::Ink);
  c.Chamfer(554, 140, 31, 39, 3, B::Black);
  for (int y = 145; y <= 169; y += 6) {
    const float fy = static_cast<float>(y);
    c.Line(557, fy, 582, fy, B::SteelShade, 1.5f);
    c.Line(558, fy + 1, 581, fy + 1, B::SteelLight, 1);
  }
  // The two uprights come after the slats so that they cross in front of them.
  c.Line(568, 142, 568, 177, B::Ink, 2);
  c.Line(579, 143, 579, 176, B::Ink, 2);
  c.Chamfer(590, 148, 32, 39, 6, B::Ink);
  c.Chamfer(593, 151, 26, 33, 4, B::Metal);
  c.Chamfer(596, 154, 20, 27, 3, B::WhiteShade);
  c.Poly(B::Lamp, {598, 158, 614, 158, 614, 177, 611, 179, 599, 179, 597, 176});
  c.Line(600, 178, 611, 178, B::WhiteLight, 1.5f);
  for (float x : {600.0f, 604.0f, 608.0f, 612.0f}) c.Line(x, 158, x, 174, B::White, 1);
  c.Line(598, 155, 611, 155, B::WhiteDeep, 1);
  c.Chamfer(593, 132, 27, 10, 3, B::Ink);
  c.Chamfer(596, 134, 21, 6, 2, B::AmberDeep);
  c.Line(598, 139, 614, 139, B::Amber, 1.5f);
  c.Line(602, 135, 614, 135, B::Lamp, 1);
  Bumper(c, 558, 85, 72);
  c.Chamfer(577, 91, 34, 14, 2, B::Black);
  c.R(580, 94, 28, 8, B::WhiteMid);
  c.Line(583, 100, 605, 100, B::WhiteLight, 1);
  for (int x = 584; x <= 604; x += 5) c.R(static_cast<float>(x), 96, 2, 3, B::Deep);
}

void Rear(Canvas& c) {
  c.Line(25, 202, 25, 297, B::WhiteDeep, 2);
  c.Line(30, 211, 30, 296, B::WhiteLight, 1);
  c.Chamfer(24, 139, 15, 56, 4, B::Ink);
  c.Chamfer(27, 142, 9, 50, 2, B::RedDeep);
  c.R(28, 180, 7, 10, B::AmberDeep);
  c.Line(30, 188, 34, 188, B::Amber, 1.5f);
  c.R(28, 158, 7, 19, B::Red);
  c.Line(33, 161, 33, 175, B::RedLight, 1);
  for (int y = 160; y <= 176; y += 4) c.Line(28, static_cast<float>(y), 34, static_cast<float>(y), B::RedDeep, 1);
  c.R(28, 147, 7, 7, B::Metal);
  c.Line(29, 152, 34, 152, B::Chrome, 1);
  Bumper(c, 10, 85, 74);
  c.R(22, 88, 8, 23, B::Black);
  c.Line(25, 91, 25, 108, B::RubberLight, 1.5f);
  c.Chamfer(54, 116, 18, 5, 1, B::RedDeep);
  c.Line(57, 119, 69, 119, B::Red, 1);
}

// Cuts a round hole for each wheel and paints a lip around it. It reads what is already on the
// canvas, so the bodywork has to be finished first.
void WheelArches(Canvas& c) {
  for (const engine::Vec2& w : B::WheelCenters) {
    // 81.6 is the lip's outer radius of 68 units times 1.2. The bounds are clamped because the
    // circle may reach past the edge of the sheet.
    const int x0 = std::max(0, Floor(w.x - 81.6f)), x1 = std::min(c.width, Ceil(w.x + 81.6f));
    const int y0 = std::max(0, Floor(w.y - 81.6f)), y1 = std::min(c.height, Ceil(w.y + 81.6f));
    for (int i = y0; i < y1; ++i)
      for (int j = x0; j < x1; ++j) {
        // Pixel centre and wheel centre are both divided by 1.2, so the radii below are in design
        // units. The 56.5 hole is 67.8 pixels, a few more than the wheel's 62.9, which leaves a
        // dark gap round the tyre.
        const float dx = (static_cast<float>(j) + 0.5f) / 1.2f - w.x / 1.2f;
        const float v = (static_cast<float>(i) + 0.5f) / 1.2f - w.y / 1.2f;
        const float d = std::sqrt(dx * dx + v * v);
        if (d <= 56.5f) {
          c.Set(j, i, Pixel());
        } else if (d <= 68 && c.Get(j, i).a != 0) {
          // Only pixels that already have paint get here, so the lip follows the body and does not
          // continue as a ring in the empty space beneath it.
          uint32_t col;
          if (d < 59) col = B::Black;
          else if (d < 63) col = B::BlueDeep;
          else if (d < 65) col = B::BlueShade;
          else col = v > 25 ? B::BlueLight : B::Blue;
          c.Set(j, i, PixelLandscape::Hex(col));
        }
      }
  }
}

void Interior(Canvas& c) {
  // Fills the whole door outline, so no gap appears behind the opening when the chassis is laid
  // over this sheet.
  c.Poly(B::Ink, B::DoorOutline().data(), B::DoorOutline().size());
  c.Poly(B::GlassDeep, {395, 137, 530, 137, 534, 222, 510, 303, 501, 311, 395, 311});
  c.Poly(B::GlassShade, {400, 214, 530, 214, 507, 299, 497, 306, 400, 306});
  c.Poly(B::Glass, {401, 279, 494, 279, 506, 297, 497, 304, 401, 304});
  c.Line(398, 141, 398, 303, B::SteelShade, 2);
  c.Line(400, 144, 400, 298, B::SteelLight, 1);
  c.R(399, 128, 128, 7, B::Rubber);
  c.Line(406, 134, 518, 134, B::Metal, 1);
  // The same numbers as SeatCushion. The cushion's block spans b - 7 to b, so its top is at 157;
  // move both together to keep the driver on the seat.
  const float a = 436, b = 157;
  c.Chamfer(a - 17, b - 17, 14, 13, 2, B::SteelShade);
  c.Line(a - 14, b - 16, a - 14, b - 5, B::SteelLight, 1);
  c.Chamfer(a - 23, b - 7, 48, 7, 3, B::Black);
  c.Line(a - 19, b - 1, a + 19, b - 1, B::BlueLight, 1);
  c.Poly(B::Ink, {408, 157, 414, 157, 420, 208, 415, 217, 407, 216, 403, 210});
  c.Poly(B::BlueShade, {408, 160, 412, 160, 416, 207, 413, 212, 408, 211});
  c.Line(411, 165, 415, 206, B::BlueMid, 1);
  c.Chamfer(406, 214, 15, 17, 4, B::Ink);
  c.Chamfer(409, 217, 9, 11, 2, B::BlueShade);
  c.Line(411, 228, 416, 228, B::BlueLight, 1);
  c.Poly(B::Rubber, {502, 188, 535, 188, 535, 205, 508, 207, 502, 202});
  c.Line(509, 205, 531, 205, B::WhiteShade, 1.5f);
  c.Line(501, 171, 490, 193, B::SteelShade, 3);
  c.Line(480, 197, 502, 189, B::Black, 4);
  c.Line(482, 199, 500, 193, B::SteelLight, 1);
}

}  // namespace

// Rounds the two edges and derives the size from them, rather than rounding the size itself.
// Rectangles that share a design edge then share a pixel edge: 124 + 98 = 222 gives 266 as the top
// of one box and the bottom of the next.
engine::Rect VeduvezBreadBusArt::R(float x, float y, float w, float h) {
  const int x0 = Round(1.2f * x), y0 = Round(1.2f * y), x1 = Round(1.2f * (x + w)), y1 = Round(1.2f * (y + h));
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)};
}

// These are computed at program start, in the order written here. Static initialisers in other
// source files cannot rely on them being ready yet.
const engine::Rect VeduvezBreadBusArt::VisibleRect = VeduvezBreadBusArt::R(10, 0, 620, 350);
const engine::Rect VeduvezBreadBusArt::DoorRect = VeduvezBreadBusArt::R(390, 124, 150, 192);
const engine::Rect VeduvezBreadBusArt::OpenLeafRect = VeduvezBreadBusArt::R(221, 124, 150, 192);
const engine::Rect VeduvezBreadBusArt::DriverWindow = VeduvezBreadBusArt::R(412, 206, 116, 92);
const engine::Rect VeduvezBreadBusArt::EngineBayRect = VeduvezBreadBusArt::R(554, 124, 62, 65);
const std::array<engine::Vec2, 2> VeduvezBreadBusArt::WheelCenters = {P(150, 52.5f), P(490, 52.5f)};
const engine::Vec2 VeduvezBreadBusArt::SeatCushion = P(436, 157);

// Corner points in design units, used for the seam, the interior and the split between chassis and
// door. A static inside the function is built on first use, so it has no start-up order problem.
const std::vector<float>& VeduvezBreadBusArt::DoorOutline() {
  static const std::vector<float> o = {390, 132, 398, 124, 530, 124, 540, 136, 540, 222, 514, 307, 502, 316, 390, 316};
  return o;
}

const std::vector<float>& VeduvezBreadBusArt::WindowOutline() {
  static const std::vector<float> o = {412, 210, 416, 206, 524, 206, 528, 210, 505, 294, 501, 298, 416, 298, 412, 294};
  return o;
}

// Upright boxes can't follow the sloping nose, so a staircase of small ones approximates it. The
// low boxes leave the arches open: around centres 150 and 490 with radius 68 the edges are 150 +
// 68 = 218, 490 - 68 = 422 and 490 + 68 = 558.
const std::vector<engine::Rect>& VeduvezBreadBusArt::Shapes() {
  static const std::vector<engine::Rect> shapes = {
      R(20, 124, 370, 178), R(390, 124, 150, 98), R(390, 222, 124, 85), R(390, 307, 112, 9),  R(514, 222, 18, 24),
      R(514, 246, 10, 27),  R(532, 222, 8, 10),   R(540, 124, 84, 87),  R(624, 132, 6, 48),   R(28, 302, 362, 18),
      R(42, 320, 446, 12),  R(58, 332, 418, 10),  R(80, 342, 380, 8),   R(390, 316, 116, 4),  R(488, 320, 12, 10),
      R(502, 307, 15, 9),   R(514, 282, 11, 25),  R(524, 260, 15, 22),  R(532, 246, 17, 14),  R(540, 232, 14, 14),
      R(540, 211, 67, 11),  R(10, 85, 77, 39),    R(218, 85, 204, 39),  R(558, 85, 72, 39)};
  return shapes;
}

// Takes sheet pixels. The cheap rectangle test comes first, then the bevelled outline in design
// units. PaintLayer cuts the hole and PaintGlass fills the pane with this same test, which keeps
// the two in step.
bool VeduvezBreadBusArt::IsDriverWindowPixel(float x, float y) {
  return DriverWindow.Contains({x, y}) && VeduvezVehicleCanvas::Inside(x / 1.2f, y / 1.2f, WindowOutline());
}

// The first matching rule wins. Outside the door's height, 124 up to but not including 316 units,
// and inside the arches the cap is 0.15; the engine bay gets 0.9 and the rest 0.8. The 6658.56 is
// 81.6 squared, the outer lip radius in WheelArches.
float VeduvezBreadBusArt::ChassisWearCap(float x, float y) {
  if (y / 1.2f < 124 || y / 1.2f >= 316) return 0.15f;
  for (const engine::Vec2& w : WheelCenters)
    if ((x - w.x) * (x - w.x) + (y - w.y) * (y - w.y) <= 6658.56f) return 0.15f;  // the wheel wells
  if (EngineBayRect.Contains({x, y})) return 0.9f;
  return 0.8f;
}

// Stamps in Over mode, where the armoured car uses Copy. Paint sends the pane from PaintGlass
// through here, with alpha 45 or 115.
void VeduvezBreadBusArt::Stamp(std::vector<Pixel>& target, const std::vector<Pixel>& source, int width, int left, int bottom) {
  VeduvezVehicleStamp(target, Width, Height, source, width, left, bottom, VehicleStampMode::Over);
}

// Bodywork has to come first because it fills the silhouette, and WheelArches last because it cuts
// through whatever was painted before it.
std::vector<Pixel> VeduvezBreadBusArt::Shell() {
  Canvas c = NewCanvas();
  Bodywork(c);
  RoofAndPillars(c);
  GlazingPart(c);
  SidePanels(c);
  Front(c);
  Rear(c);
  WheelArches(c);
  return c.Take();
}

// Picks a ring colour from the distance c, then lets tread, holes, hub and bolts overwrite it in
// that order. Pixels beyond 62.9 keep the default value. Light comes from the upper right, since
// lit is x + y > 0.
std::vector<Pixel> VeduvezBreadBusArt::Wheel(bool far) {
  std::vector<Pixel> sheet(static_cast<size_t>(WheelDiameter) * WheelDiameter);
  for (int i = 0; i < WheelDiameter; ++i)
    for (int j = 0; j < WheelDiameter; ++j) {
      const float x = static_cast<float>(j) + 0.5f - 63, y = static_cast<float>(i) + 0.5f - 63;
      const float c = std::sqrt(x * x + y * y), th = std::atan2(y, x);
      const bool lit = x + y > 0;
      if (c > 62.9f) continue;
      uint32_t col;
      if (c > 61) col = Ink;
      else if (c > 55) col = lit ? RubberLight : Black;
      else if (c > 39) col = Rubber;
      else if (c > 37) col = Black;
      else if (c > 34) col = lit ? Chrome : Steel;
      else if (c > 29) col = Metal;
      else if (c > 24) col = SteelShade;
      else if (c > 13) col = Metal;
      else col = Steel;
      // 36 dark tread marks; the term in c shifts their phase with the radius and so slants them.
      // A cosine above 0.76 covers about 22 percent of each repeat.
      if (c > 57 && std::cos(0.12f * c + 36 * th) > 0.76f) col = Black;
      if (c > 47 && c < 49) col = lit ? RubberLight : Black;
      // Six openings, centred on the same angles as the six bolts below. The next line darkens
      // their inner edge and has to follow this one.
      if (c > 25 && c < 33 && std::cos(6 * th) > 0.48f) col = Deep;
      if (c > 25 && c < 27 && std::cos(6 * th) > 0.5f) col = Ink;
      if (c < 5) col = lit ? Chrome : Metal;
      else if (c < 11) col = lit ? SteelLight : SteelShade;
      else if (c > 16 && c < 22 && lit) col = Chrome;
      for (int k = 0; k < 6; ++k) {
        const float angle = static_cast<float>(k) * 3.14159265f / 3;
        const float bx = x - 17 * std::cos(angle), by = y - 17 * std::sin(angle);
        if (bx * bx + by * by <= 5) col = by > 0 ? Chrome : Deep;
      }
      Pixel p = PixelLandscape::Hex(col);
      if (far) p = VeduvezMoveToward(p, Deep, 0.45f);
      sheet[static_cast<size_t>(i) * WheelDiameter + j] = p;
    }
  return sheet;
}

std::vector<Pixel> VeduvezBreadBusArt::PaintLayer(VeduvezArmoredCarArt::Layer layer) {
  if (layer == L::Wheel || layer == L::FarWheel) return Wheel(layer == L::FarWheel);
  // Chassis and closed door are cut from the same shell, so paint and seam match when they are
  // laid together.
  if (layer == L::Chassis || layer == L::DoorClosed) {
    std::vector<Pixel> sheet = Shell();
    VeduvezClearWhere(sheet, Width, Height, [layer](float px, float py) {
      // The comparison flips with the layer. A point inside the door makes door true, which clears
      // it from the chassis and keeps it on DoorClosed; outside it is the other way round. The
      // window is cleared from both.
      const bool door = VeduvezVehicleCanvas::Inside(px / 1.2f, py / 1.2f, DoorOutline());
      return IsDriverWindowPixel(px, py) || door == (layer == L::Chassis);
    });
    return sheet;
  }
  Canvas c = NewCanvas();
  switch (layer) {
    case L::Cabin: Interior(c); break;
    case L::DoorOpen: {
      // The closed door slid back along the body, on a sheet of its own.
      const std::vector<Pixel> closed = PaintLayer(L::DoorClosed);
      // The leaf starts at pixel 265 and the door at 468, so the shift is -203. Both rectangles
      // are 180 wide and share the same rows, so only x has to change.
      const int shift = static_cast<int>(OpenLeafRect.x - DoorRect.x);
      for (int i = static_cast<int>(DoorRect.y); i < static_cast<int>(DoorRect.yMax()); ++i)
        for (int l = static_cast<int>(DoorRect.x); l < static_cast<int>(DoorRect.xMax()); ++l)
          c.Set(l + shift, i, closed[static_cast<size_t>(i) * Width + l]);
      break;
    }
    case L::DoorHint:
      c.Line(397, 140, 397, 155, WhiteLight, 1.5f);
      c.Line(397, 140, 413, 140, WhiteLight, 1.5f);
      c.Line(486, 307, 500, 307, WhiteLight, 1.5f);
      c.Line(500, 307, 506, 292, WhiteLight, 1.5f);
      break;
    case L::CabinFront:
      c.Poly(Ink, {389, 120, 538, 120, 538, 124, 393, 126});
      c.Line(397, 124, 530, 124, SteelLight, 1);
      break;
    default: break;
  }
  return c.Take();
}

// Returns a sheet the size of DriverWindow, not of the whole bus. The glass is painted on a full
// canvas first and then cropped, so its streaks line up with those of the passenger windows.
std::vector<Pixel> VeduvezBreadBusArt::PaintGlass() {
  Canvas c = NewCanvas();
  Glazing(c, WindowOutline());
  const int w = static_cast<int>(DriverWindow.width), h = static_cast<int>(DriverWindow.height);
  const int x0 = static_cast<int>(DriverWindow.x), y0 = static_cast<int>(DriverWindow.y);
  std::vector<Pixel> sheet(static_cast<size_t>(w) * h);
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      if (!IsDriverWindowPixel(static_cast<float>(x0 + j) + 0.5f, static_cast<float>(y0 + i) + 0.5f)) continue;
      Pixel p = c.Get(x0 + j, y0 + i);
      // Lighter glass is made more opaque, so the reflections stay visible while the darker parts
      // let the driver show through.
      p.a = p.r > 135 ? 115 : 45;
      sheet[static_cast<size_t>(i) * w + j] = p;
    }
  return sheet;
}

std::vector<Pixel> VeduvezBreadBusArt::Paint() {
  // The wheel stamps hold pointers to these two images, so both must stay alive until the layers
  // are composed.
  const std::vector<Pixel> far = Wheel(true), near = Wheel(false);
  std::vector<VehicleWheelStamp> wheels;
  for (const engine::Vec2& w : WheelCenters)
    wheels.push_back({&far, WheelDiameter, Round(w.x + FarWheelOffset.x) - 63, Round(w.y + FarWheelOffset.y) - 63});
  for (const engine::Vec2& w : WheelCenters) wheels.push_back({&near, WheelDiameter, Round(w.x) - 63, Round(w.y) - 63});
  std::vector<Pixel> sheet = VeduvezComposeLayers(
      Width, Height, VehicleStampMode::Over, wheels,
      {PaintLayer(L::Cabin), PaintLayer(L::Chassis), PaintLayer(L::CabinFront), PaintLayer(L::DoorClosed)});
  // The pane goes on last, because the chassis and door sheets both have a hole at this place.
  Stamp(sheet, PaintGlass(), static_cast<int>(DriverWindow.width), static_cast<int>(DriverWindow.x),
        static_cast<int>(DriverWindow.y));
  return sheet;
}
