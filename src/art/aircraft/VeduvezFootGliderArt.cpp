/*
 * Draws the foot glider as stacked flat shapes on one canvas, one pixel per unit with y rising, so
 * later calls cover earlier ones. Paint runs the wings, chassis, turbines, deck, nose and footpads
 * in that order and hands back the canvas's pixels. Each part starts with an Ink shape, and
 * smaller shapes on top leave its rim as the outline. The wing helpers reflect left-hand
 * coordinates, while the other parts are balanced about x = 96 by their own numbers.
 */
#include "art/aircraft/VeduvezFootGliderArt.h"

#include <initializer_list>
#include <vector>

#include "art/ground_vehicles/VeduvezVehicleCanvas.h"

namespace {

using G = VeduvezFootGliderArt;
using Canvas = VeduvezVehicleCanvas;

void R(Canvas& c, int x, int y, int w, int h, uint32_t rgb) { c.painter.R(x, y, w, h, rgb); }
void Chamfer(Canvas& c, int x, int y, int w, int h, int cut, uint32_t rgb) { c.painter.Chamfer(x, y, w, h, cut, rgb); }

// The right half is the left half reflected about x = 96.
void WingPolygon(Canvas& c, bool mirrored, uint32_t rgb, std::initializer_list<float> xy) {
  // The list's elements are const, so the points are copied before their x values, at the even
  // indexes, can be reflected. A tip at x = 6 becomes 186.
  std::vector<float> p(xy);
  if (mirrored)
    for (size_t i = 0; i < p.size(); i += 2) p[i] = 192 - p[i];
  // The count passed is of floats, two for each corner, not of corners.
  c.Poly(rgb, p.data(), p.size());
}

// A rectangle is placed by its left edge, so the reflection also takes off the width: x = 6 with w
// = 2 covers 6 to 8 on the left and 184 to 186 on the right.
void WingRect(Canvas& c, bool mirrored, int x, int y, int w, int h, uint32_t rgb) {
  R(c, mirrored ? 192 - x - w : x, y, w, h, rgb);
}

void Rivet(Canvas& c, int x, int y) {
  R(c, x, y, 2, 2, G::Ink);
  R(c, x + 1, y + 1, 1, 1, G::Silver);
}

void Wing(Canvas& c, bool m) {
  // The tip at (6, 76) and its mirror at x = 186 set the left, right and top of VisibleRect, so
  // moving the tip means changing that rectangle too.
  WingPolygon(c, m, G::Ink, {6, 76, 25, 62, 44, 56, 70, 59, 86, 50, 79, 34, 57, 26, 35, 36, 18, 28, 23, 46, 13, 58});
  WingPolygon(c, m, G::SteelShade, {9, 73, 25, 60, 44, 54, 69, 57, 83, 50, 77, 36, 57, 28, 36, 38, 21, 32, 25, 46, 15, 58});
  WingPolygon(c, m, G::GreenShade, {12, 70, 26, 58, 44, 52, 68, 55, 80, 49, 75, 38, 57, 30, 37, 40, 24, 37, 27, 47, 18, 58});
  WingPolygon(c, m, G::Green, {16, 66, 28, 56, 44, 50, 66, 53, 77, 48, 73, 40, 57, 32, 38, 42, 27, 42, 29, 48, 21, 58});
  WingPolygon(c, m, G::GreenLight, {29, 56, 44, 51, 72, 54, 70, 57, 44, 55, 31, 57});
  WingPolygon(c, m, G::GreenDeep, {26, 40, 36, 33, 57, 31, 70, 35, 68, 44, 45, 47, 30, 46});
  WingPolygon(c, m, G::Silver, {8, 73, 11, 73, 26, 62, 44, 57, 70, 58.5f, 76, 55, 70, 56.5f, 44, 55, 24, 60});
  WingPolygon(c, m, G::Pearl, {9, 72, 11, 72, 25, 62, 43, 57, 43, 56, 25, 60.5f});
  WingPolygon(c, m, G::Steel, {21, 31, 35, 38.5f, 57, 28.5f, 57, 30, 35, 40, 22, 34});
  WingPolygon(c, m, G::Deep, {32, 44, 59, 48, 59, 52, 34, 47});
  WingPolygon(c, m, G::Mint, {34, 45, 58, 49, 58, 50, 34, 46});
  WingRect(c, m, 6, 74, 2, 2, G::Ink);
  WingRect(c, m, 26, 57, 3, 1, G::Pearl);
  WingRect(c, m, 46, 54, 9, 1, G::Mint);
  // Three slats step down with the slope of the wing: y is 48 at x = 62, 47 at 66 and 46 at 70.
  int y = 48;
  for (int x : {62, 66, 70}) {
    WingRect(c, m, x, y - 1, 2, 5, G::GreenDeep);
    WingRect(c, m, x + 2, y, 1, 3, G::GreenLight);
    --y;
  }
  WingRect(c, m, 24, 49, 5, 3, G::Ink);
  WingRect(c, m, 25, 50, 3, 1, G::Amber);
  WingRect(c, m, 37, 44, 3, 3, G::Deep);
  WingRect(c, m, 38, 46, 1, 1, G::Silver);
}

void Chassis(Canvas& c) {
  c.Poly(G::Ink, {48, 40, 65, 52, 127, 52, 144, 40, 134, 24, 116, 21, 76, 21, 58, 24});
  c.Poly(G::Deep, {51, 39, 67, 49, 125, 49, 141, 39, 132, 27, 115, 24, 77, 24, 60, 27});
  R(c, 73, 29, 46, 8, G::SteelShade);
  R(c, 77, 35, 38, 2, G::Steel);
  R(c, 79, 25, 34, 3, G::GreenDeep);
  R(c, 82, 27, 28, 1, G::GreenLight);
  for (int x : {78, 86, 94, 102, 110}) {
    R(c, x, 30, 4, 5, G::Ink);
    R(c, x + 1, 34, 2, 1, G::Steel);
  }
}

// xi is the centre column. Both turbines are the same picture shifted, not mirrored, so the bright
// strip at xi + 11 is on the right of each. The centres 55 and 137 add up to 192, which keeps the
// pair balanced about x = 96.
void Turbine(Canvas& c, int xi) {
  const float x = static_cast<float>(xi);
  Chamfer(c, xi - 16, 20, 32, 28, 7, G::Ink);
  Chamfer(c, xi - 14, 22, 28, 24, 6, G::SteelShade);
  Chamfer(c, xi - 12, 24, 24, 21, 5, G::Steel);
  R(c, xi - 7, 44, 14, 2, G::Silver);
  R(c, xi + 11, 29, 2, 10, G::Silver);
  Chamfer(c, xi - 10, 25, 20, 18, 4, G::Ink);
  Chamfer(c, xi - 8, 27, 16, 14, 4, G::VioletDeep);
  c.Poly(G::Violet, {x - 6, 38, x - 1, 40, x + 4, 37, x, 34, x - 4, 34});
  c.Poly(G::VioletLight, {x + 5, 38, x + 8, 34, x + 5, 29, x + 2, 33});
  c.Poly(G::Violet, {x + 2, 28, x - 4, 28, x - 7, 32, x - 2, 32});
  Chamfer(c, xi - 3, 30, 7, 7, 2, G::Deep);
  Chamfer(c, xi - 2, 32, 5, 4, 1, G::VioletLight);
  R(c, xi - 1, 34, 3, 1, G::Energy);
  R(c, xi - 6, 26, 9, 1, G::VioletLight);
  R(c, xi - 10, 23, 4, 1, G::Deep);
  R(c, xi + 6, 23, 4, 1, G::Deep);
  R(c, xi - 14, 32, 2, 3, G::Silver);
}

// Covers the top of the chassis and the inner edges of both turbines, so it has to follow them.
void Deck(Canvas& c) {
  c.Poly(G::Ink, {58, 52, 66, 66, 76, 70, 116, 70, 126, 66, 134, 52, 128, 39, 64, 39});
  c.Poly(G::GreenShade, {61, 52, 68, 64, 77, 67.5f, 115, 67.5f, 124, 64, 131, 52, 126, 41, 66, 41});
  c.Poly(G::Green, {64, 52, 70, 62, 78, 65, 114, 65, 122, 62, 128, 52, 124, 43, 68, 43});
  c.Poly(G::GreenLight, {73, 61, 78, 66, 114, 66, 119, 61, 114, 63, 78, 63});
  c.Poly(G::GreenDeep, {62, 45, 66, 40, 126, 40, 130, 45, 126, 49, 66, 49});
  R(c, 80, 43, 32, 2, G::SteelShade);
  R(c, 86, 67, 20, 1, G::Mint);
  Chamfer(c, 89, 53, 14, 10, 3, G::Ink);
  Chamfer(c, 91, 55, 10, 6, 2, G::VioletDeep);
  R(c, 93, 58, 6, 2, G::VioletLight);
  R(c, 94, 59, 4, 1, G::Energy);
  R(c, 94, 55, 4, 1, G::Violet);
  Rivet(c, 64, 50);
  Rivet(c, 125, 50);
  Rivet(c, 84, 63);
  Rivet(c, 105, 63);
}

// Hangs over the deck's front edge, from y 51 down to y 12, the bottom of VisibleRect. The left
// half is dark and the right half light, with the Silver ridge over the join.
void Nose(Canvas& c) {
  c.Poly(G::Ink, {78, 51, 114, 51, 110, 36, 100, 16, 98, 12, 94, 12, 92, 16, 82, 36});
  c.Poly(G::SteelShade, {81, 49, 111, 49, 107.5f, 36, 98.5f, 17, 93.5f, 17, 84.5f, 36});
  c.Poly(G::Green, {84, 47, 108, 47, 105, 36, 97.5f, 20, 94.5f, 20, 87, 36});
  c.Poly(G::GreenDeep, {84, 47, 95, 47, 95, 21, 94.5f, 20, 87, 36});
  c.Poly(G::GreenLight, {97, 47, 106, 47, 104, 36, 97.5f, 21});
  R(c, 95, 19, 3, 28, G::Silver);
  R(c, 96, 34, 1, 9, G::Pearl);
  c.Poly(G::Ink, {85, 37, 92, 37, 92, 43, 87, 43});
  c.Poly(G::Ink, {100, 37, 107, 37, 105, 43, 100, 43});
  R(c, 87, 40, 4, 1, G::Mint);
  R(c, 101, 40, 4, 1, G::Mint);
  R(c, 94, 12, 4, 1, G::Ink);
}

// x is the left edge of the inner plate; the outline starts 2 pixels further out. Its top row is
// 51 + 22 - 1 = 72, which is DeckTop, so the two must change together. Calls with 67 and 105 cover
// 65 to 89 and 103 to 127, mirror images about x = 96.
void Footpad(Canvas& c, int x) {
  Chamfer(c, x - 2, 51, 24, 22, 4, G::Ink);
  Chamfer(c, x, 53, 20, 18, 3, G::SteelShade);
  Chamfer(c, x + 2, 55, 16, 14, 2, G::Deep);
  R(c, x + 3, 70, 14, 1, G::Silver);
  R(c, x + 18, 57, 1, 10, G::Steel);
  for (int y : {57, 60, 63, 66}) {
    R(c, x + 4, y, 12, 1, G::SteelShade);
    R(c, x + 6, y + 1, 8, 1, G::Ink);
  }
  R(c, x + 5, 53, 10, 2, G::GreenLight);
  R(c, x + 7, 54, 6, 1, G::Mint);
  R(c, x + 1, 57, 1, 7, G::Ink);
  Rivet(c, x + 2, 66);
  Rivet(c, x + 15, 54);
}

}  // namespace

std::vector<Pixel> VeduvezFootGliderArt::Paint() {
  Canvas c(Width, Height, {1, VehicleRectRounding::Corners, VehicleLineStyle::AxisSquares, VehicleChamferStyle::Pixel});
  Wing(c, false);
  Wing(c, true);
  Chassis(c);
  Turbine(c, 55);
  Turbine(c, 137);
  Deck(c);
  Nose(c);
  Footpad(c, 67);
  Footpad(c, 105);
  return c.Take();
}
