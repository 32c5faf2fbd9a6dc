/*
 * Paints a suit of thirteen armour plates pixel by pixel, and the flame of its jets. PaintPiece
 * takes a body piece number, sizes a canvas from kBounds, runs the drawing function for that
 * number and dims the result for the far side of the body. Paint joins the thirteen results in the
 * draw order of the default person's piece table, so plate numbers and that table's rows must keep
 * matching. Inside a drawing function the order of calls is the depth: later shapes cover earlier
 * ones.
 */
#include "art/person/VeduvezThunderArmorArt.h"

#include <algorithm>

#include "art/person/VeduvezArtLayers.h"
#include "art/person/VeduvezVonnelPersonArt.h"

using T = VeduvezThunderArmorArt;
using P = PixelObjectPainter;

namespace {

// Indexed by body piece number, in sheet pixels. Plates overhang the pieces they cover, so x and y
// may be negative. CharacterRect has to enclose all of them: its left edge -28 comes from entry 1,
// its lower edge -6 from the boots and its top 268 from the helmet's 190 + 78. Entries 3 and 5, 4
// and 6, 7 and 10, 8 and 11, 9 and 12 share a drawing function, so each pair must keep equal
// sizes.
constexpr std::array<VeduvezIntRect, 13> kBounds = {{{-14, 190, 78, 78},
                                                     {-28, 134, 86, 70},
                                                     {0, 94, 58, 52},
                                                     {-10, 140, 40, 66},
                                                     {-8, 106, 32, 46},
                                                     {34, 140, 40, 66},
                                                     {36, 106, 32, 46},
                                                     {3, 53, 32, 56},
                                                     {3, 9, 32, 54},
                                                     {4, -6, 54, 26},
                                                     {23, 53, 32, 56},
                                                     {23, 9, 32, 54},
                                                     {24, -6, 54, 26}}};

constexpr VeduvezArtLayers kPlate{T::Ink, T::Shade, T::Steel, T::Silver, T::Light, T::Light, T::Deep};
constexpr VeduvezArtLayers kGlow{T::Ink, T::Blue, T::Cyan, T::White, T::White, T::White, T::Blue};

void Chest(P& p) {
  // Back thruster pack.
  p.Poly(T::Ink, {3, 14, 0, 43, 5, 60, 16, 68, 24, 61, 28, 45, 26, 15, 21, 6, 8, 6});
  p.Poly(T::Shade, {5, 15, 2, 43, 7, 59, 16, 65, 22, 60, 26, 45, 24, 16, 20, 8, 9, 8});
  p.Poly(T::Steel, {6, 24, 5, 44, 10, 57, 16, 61, 20, 57, 22, 44, 20, 24});
  p.Poly(T::Silver, {14, 60, 17, 62, 21, 57, 23, 46, 20, 43, 18, 55});
  p.R(5, 29, 2, 15, T::Deep);
  p.R(8, 46, 3, 7, T::Blue);
  T::Lamp(p, 11, 49, 3, 10);
  // Row 0 is at the bottom, so y + 2 is the top row of each 3-pixel slot and the Steel line lies
  // along its upper edge.
  for (int y : {23, 28, 33, 38}) {
    p.R(9, y, 11, 3, T::Ink);
    p.R(10, y + 2, 9, 1, T::Steel);
  }
  p.R(22, 25, 9, 16, T::Ink);
  p.R(24, 27, 5, 12, T::Shade);
  p.R(25, 37, 9, 3, T::Silver);
  p.R(28, 29, 9, 3, T::Deep);
  // Centred on anchor (13, 2) with width 22, so it fills columns 2 to 23. It has to follow the
  // pack, whose lower end it covers.
  T::Nozzle(p, 1, 22);
  // Breastplate.
  p.Poly(T::Ink, {36, 5, 31, 20, 33, 35, 28, 53, 38, 64, 49, 67, 68, 67, 80, 60, 86, 49, 82, 34, 80, 18, 73, 3, 49, 0});
  p.Poly(T::Shade, {38, 6, 33, 20, 35, 35, 30, 52, 39, 62, 49, 65, 67, 65, 78, 59, 84, 49, 80, 34, 78, 19, 72, 5, 49, 2});
  p.Poly(T::Steel, {39, 23, 39, 40, 34, 51, 42, 59, 50, 61, 66, 61, 77, 55, 80, 47, 76, 31, 69, 22, 54, 18});
  p.Poly(T::Silver, {40, 52, 48, 60, 57, 58, 61, 46, 53, 38, 43, 43});
  p.Poly(T::Silver, {64, 58, 69, 60, 77, 54, 80, 47, 72, 40, 62, 43});
  p.Poly(T::Light, {66, 56, 70, 57, 76, 53, 78, 48, 71, 50});
  p.Poly(T::Light, {44, 54, 48, 57, 53, 55, 56, 49, 51, 51});
  p.R(70, 56, 4, 1, T::Sun);
  // Collar.
  p.Chamfer(47, 60, 23, 10, 2, T::Ink);
  p.R(49, 62, 19, 6, T::Shade);
  p.R(52, 65, 13, 4, T::Deep);
  p.R(50, 61, 17, 2, T::Silver);
  p.R(59, 62, 8, 1, T::Light);
  // Core.
  p.Chamfer(47, 30, 24, 24, 7, T::Ink);
  // Each step moves the corner in by 2 and takes 4 off the size, which keeps the centre at (59,
  // 42) down to the 8 x 8 Cyan shape.
  p.Chamfer(49, 32, 20, 20, 6, T::Shade);
  p.Chamfer(51, 34, 16, 16, 5, T::Silver);
  p.Chamfer(53, 36, 12, 12, 4, T::Blue);
  p.Chamfer(55, 38, 8, 8, 2, T::Cyan);
  p.Chamfer(57, 40, 4, 5, 1, T::White);
  p.R(54, 49, 7, 1, T::Light);
  p.R(51, 35, 2, 3, T::Teal);
  p.R(36, 38, 3, 8, T::Deep);
  p.R(75, 34, 3, 7, T::Deep);
  // y is an offset, not a row: with -2 the lowest corner is at y + 6 = 4, and with 14 the highest
  // is at y + 15 = 29, just under the core, which starts at row 30.
  for (int y : {-2, 6, 14}) {
    p.Poly(T::Deep, {38, y + 15, 52, y + 12, 74, y + 15, 71, y + 8, 51, y + 6, 40, y + 9});
    p.Poly(T::Steel, {40, y + 14, 52, y + 11, 72, y + 14, 69, y + 10, 52, y + 8, 42, y + 10});
    p.R(54, y + 11, 12, 1, T::Silver);
    p.R(65, y + 12, 5, 1, T::Light);
  }
  T::Lamp(p, 77, 44, 2, 8);
  p.R(40, 48, 2, 4, T::Coral);
  p.R(40, 53, 2, 2, T::Light);
  T::Bolt(p, 37, 55);
  T::Bolt(p, 74, 55);
}

void Helmet(P& p) {
  p.Chamfer(19, 7, 48, 38, 4, T::Ink);
  p.Chamfer(20, 8, 46, 36, 3, T::Deep);
  // The three fins come before the round shell, so the shell hides their roots, which reach in to
  // columns 37 to 39.
  kPlate.Fill(p, {29, 35, 18, 43, 7, 61, 0, 77, 10, 71, 26, 58, 37, 45});
  kPlate.Fill(p, {29, 31, 16, 36, 3, 52, 0, 59, 14, 54, 34, 43, 39, 36});
  kPlate.Fill(p, {29, 27, 16, 29, 5, 36, 2, 43, 14, 41, 32, 36, 37, 30});
  p.Poly(T::Cyan, {9, 66, 26, 54, 28, 52, 11, 64});
  p.Poly(T::Cyan, {8, 50, 30, 40, 31, 39, 9, 49});
  kPlate.Fill(p, {26, 3, 50, 1, 63, 9, 63, 21, 30, 24, 22, 14});
  kPlate.Fill(p, {20, 19, 19, 43, 25, 58, 37, 66, 56, 66, 66, 58, 71, 48, 73, 29, 65, 14, 53, 9, 33, 11});
  p.R(49, 62, 2, 1, T::Sun);
  p.R(61, 53, 1, 2, T::Sun);
  // The glowing visor precedes the plate below it, whose upper edge then trims the glow.
  kGlow.Fill(p, {38, 43, 49, 46, 64, 44, 71, 40, 72, 33, 64, 32, 52, 36, 40, 36});
  kPlate.Fill(p, {39, 33, 50, 35, 58, 30, 68, 31, 68, 23, 60, 14, 50, 11, 39, 17});
  // Joint leaves a dark middle around (29, 32); the blue, cyan and white shapes that follow fill
  // it like a lens, with one pixel of Deep left as a rim.
  T::Joint(p, 29, 32, 9);
  p.Chamfer(24, 27, 10, 10, 3, T::Blue);
  p.Chamfer(26, 29, 6, 6, 2, T::Cyan);
  p.R(28, 32, 3, 2, T::White);
}

void Waist(P& p) {
  kPlate.Fill(p, {10, 8, 7, 35, 12, 50, 46, 50, 51, 35, 48, 8, 33, 4, 27, 7, 23, 4});
  p.R(13, 37, 32, 9, T::Shade);
  p.R(13, 44, 32, 1, T::Silver);
  p.R(13, 37, 32, 1, T::Ink);
  // The hip plates follow the belt, so their upper corners at rows 37 and 38 lap over its lower
  // edge.
  kPlate.Fill(p, {8, 37, 21, 34, 25, 22, 21, 2, 13, 0, 1, 9, 0, 21});
  kPlate.Fill(p, {38, 34, 50, 38, 58, 23, 57, 9, 45, 0, 37, 3, 33, 23});
  p.Poly(T::Silver, {25, 28, 32, 28, 35, 18, 29, 9, 23, 17});
  p.Chamfer(23, 34, 15, 13, 3, T::Ink);
  p.Chamfer(25, 36, 11, 9, 2, T::Steel);
  T::Lamp(p, 28, 39, 5, 3);
  T::Bolt(p, 12, 27);
  T::Bolt(p, 46, 27);
}

// The sleeve and its joint come first and the large shoulder plate then covers the sleeve's upper
// part. Pieces 3 and 5 share this drawing; PaintPiece adds the dimming of 3.
void Shoulder(P& p) {
  p.Chamfer(10, 1, 19, 41, 4, T::Ink);
  p.Chamfer(11, 2, 17, 39, 3, T::Deep);
  kPlate.Fill(p, {17, 7, 16, 32, 22, 40, 32, 34, 32, 14, 27, 5});
  T::Joint(p, 19, 7, 5);
  kPlate.Fill(p, {1, 43, 0, 55, 8, 64, 24, 66, 35, 59, 40, 45, 34, 33, 25, 29, 11, 33});
  p.R(8, 33, 24, 2, T::Deep);
  p.R(10, 35, 20, 1, T::Steel);
  p.Poly(T::Ink, {9, 49, 12, 56, 20, 55, 24, 49, 19, 45, 12, 45});
  p.Poly(T::Blue, {10, 49, 13, 55, 19, 54, 23, 49, 19, 46, 12, 46});
  p.R(14, 50, 5, 2, T::Cyan);
  p.R(15, 52, 3, 1, T::White);
  p.R(28, 44, 3, 2, T::Coral);
  T::Bolt(p, 7, 46);
  T::Bolt(p, 30, 42);
}

// The region serves just to find the nozzle anchor. It is the same for 4 and 6, so both forearms
// are alike until PaintPiece dims 4.
void Forearm(P& p, int region) {
  p.Chamfer(8, 1, 20, 15, 3, T::Ink);
  p.Chamfer(9, 2, 18, 13, 2, T::Deep);
  kPlate.Fill(p, {8, 9, 2, 24, 4, 39, 11, 46, 23, 43, 30, 34, 29, 19, 24, 8});
  T::Joint(p, 16, 39, 6);
  p.Chamfer(2, 13, 14, 20, 3, T::Ink);
  p.Chamfer(4, 15, 10, 16, 2, T::Steel);
  T::Lamp(p, 9, 21, 2, 7);
  T::Nozzle(p, region, 14);
  // The hand starts at column 14 while the nozzle reaches column 16; painted later, the hand
  // stands in front.
  p.Chamfer(14, 0, 16, 14, 3, T::Ink);
  p.Chamfer(16, 2, 12, 10, 2, T::Steel);
  for (int x : {18, 21, 24}) {
    p.R(x, 3, 1, 4, T::Deep);
    p.R(x + 1, 5, 1, 2, T::Light);
  }
  T::Bolt(p, 19, 34);
}

void Thigh(P& p) {
  p.Chamfer(8, 1, 17, 52, 4, T::Ink);
  p.Chamfer(9, 2, 15, 50, 3, T::Deep);
  kPlate.Fill(p, {2, 42, 7, 54, 21, 56, 30, 45, 27, 24, 22, 5, 12, 3, 5, 17});
  p.Poly(T::Deep, {9, 19, 17, 15, 24, 19, 22, 12, 17, 9, 11, 12});
  p.Chamfer(11, 36, 8, 9, 2, T::Deep);
  T::Lamp(p, 14, 40, 2, 3);
  T::Bolt(p, 20, 47);
}

void Shin(P& p) {
  p.Chamfer(9, 0, 17, 47, 3, T::Ink);
  p.Chamfer(10, 1, 15, 45, 2, T::Deep);
  kPlate.Fill(p, {7, 34, 14, 37, 25, 33, 27, 23, 23, 11, 29, 3, 24, 0, 7, 1, 4, 9, 8, 20});
  // The knee plate overlaps the top of the shin guard, so it has to come second.
  kPlate.Fill(p, {4, 37, 8, 49, 17, 54, 27, 49, 32, 40, 25, 32, 13, 31});
  T::Lamp(p, 14, 37, 8, 2);
  T::Bolt(p, 10, 40);
}

void Boot(P& p, int region) {
  kPlate.Fill(p, {0, 7, 2, 19, 9, 26, 22, 26, 28, 23, 43, 21, 54, 15, 53, 3, 45, 0, 7, 0});
  p.R(27, 5, 18, 2, T::Deep);
  p.R(31, 7, 10, 1, T::Steel);
  // The blocks start at column 28, clear of the nozzle, which fills columns 7 to 26.
  for (int x : {28, 34, 40}) p.R(x, 3, 3, 2, T::Ink);
  T::Nozzle(p, region, 20);
  T::Lamp(p, 6, 13, 3, 5);
  T::Bolt(p, 15, 17);
}

}  // namespace

// The Blue halo goes one pixel beyond the given rectangle on each side, so callers must leave that
// margin. White replaces the top Cyan row; with h = 1 no Cyan would be left.
void VeduvezThunderArmorArt::Lamp(P& p, int x, int y, int w, int h) {
  p.R(x - 1, y - 1, w + 2, h + 2, Blue);
  p.R(x, y, w, h, Cyan);
  p.R(x, y + h - 1, w, 1, White);
}

// Takes the centre, unlike Bolt, which takes the lower left corner. The disc covers x - r to x + r
// - 1. For r = 5 the layers are 10, 6 and 4 pixels wide, and the Light mark lies on the top Steel
// row.
void VeduvezThunderArmorArt::Joint(P& p, int x, int y, int r) {
  p.Chamfer(x - r, y - r, 2 * r, 2 * r, r / 2, Ink);
  p.Chamfer(x - r + 2, y - r + 2, 2 * r - 4, 2 * r - 4, r < 4 ? 1 : r / 2 - 1, Steel);
  p.Chamfer(x - r + 3, y - r + 3, 2 * r - 6, 2 * r - 6, 1, Deep);
  p.R(x, y + r - 3, std::max(r - 3, 1), 1, Light);
}

// Centres the nozzle on its anchor, so moving an anchor moves the drawing with it. The width
// should be even to stay centred and above 8, since the lamp in the mouth is width - 8 wide.
void VeduvezThunderArmorArt::Nozzle(P& p, int region, int width) {
  const engine::Vec2 anchor = ExhaustAnchor(region);
  const int a = static_cast<int>(anchor.x) - width / 2, b = static_cast<int>(anchor.y);
  p.Chamfer(a, b, width, 12, 3, Ink);
  p.Chamfer(a + 2, b + 2, width - 4, 9, 2, Shade);
  p.R(a + 3, b + 8, width - 6, 2, Silver);
  p.R(a + width - 4, b + 6, 1, 3, Light);
  p.R(a + 3, b + 3, width - 6, 4, Deep);
  // The halo reaches row b - 1, so an anchor needs y of at least 1, which is what the boots have.
  Lamp(p, a + 4, b, width - 8, 2);
  p.R(a + 2, b + 3, 2, 4, Steel);
  p.R(a + width - 4, b + 3, 2, 4, Steel);
}

void VeduvezThunderArmorArt::Bolt(P& p, int x, int y) {
  p.Chamfer(x, y, 4, 4, 1, Deep);
  p.R(x + 1, y + 2, 2, 1, Light);
  p.R(x + 2, y + 1, 1, 1, Steel);
}

void VeduvezThunderArmorArt::Recede(std::vector<Pixel>& pixels) {
  const Pixel ink = PixelLandscape::Hex(Ink), cyan = PixelLandscape::Hex(Cyan), white = PixelLandscape::Hex(White);
  for (Pixel& c : pixels) {
    // Outlines and lamp cores keep their exact colours, so far plates have the same contour and
    // still glow; the Blue halo does dim.
    if (c.a == 0 || c == ink || c == cyan || c == white) continue;
    // Integer form of 0.7 * c + 0.3 * target, with 123 = 3 * 41, 237 = 3 * 79 and 267 = 3 * 89.
    // Silver (177, 195, 200) becomes (136, 160, 166). The largest result is 205, so the cast loses
    // nothing.
    c.r = static_cast<uint8_t>((7 * c.r + 123) / 10);
    c.g = static_cast<uint8_t>((7 * c.g + 237) / 10);
    c.b = static_cast<uint8_t>((7 * c.b + 267) / 10);
  }
}

// Points are relative to the plate; add the PieceRect corner for sheet pixels. For the chest that
// is (-28 + 13, 134 + 2) = (-15, 136).
engine::Vec2 VeduvezThunderArmorArt::ExhaustAnchor(int region) {
  switch (region) {
    case 1: return {13, 2};
    case 4: case 6: return {10, 7};
    case 9: case 12: return {17, 1};
    default: return {0, 0};
  }
}

// Numbers outside the table are clamped: -1 gives the helmet's rectangle and 20 that of the last
// boot.
VeduvezIntRect VeduvezThunderArmorArt::PieceRect(int region) {
  return kBounds[static_cast<size_t>(std::clamp(region, 0, 12))];
}

std::vector<Pixel> VeduvezThunderArmorArt::PaintPiece(int region) {
  const VeduvezIntRect r = PieceRect(region);
  P p(r.width, r.height);
  switch (region) {
    case 0: Helmet(p); break;
    case 1: Chest(p); break;
    case 2: Waist(p); break;
    case 3: case 5: Shoulder(p); break;
    case 4: case 6: Forearm(p, region); break;
    case 7: case 10: Thigh(p); break;
    case 8: case 11: Shin(p); break;
    default: Boot(p, region); break;
  }
  std::vector<Pixel> pixels = p.Take();
  // These are the far arm and far leg. Dimming comes after the drawing so that both sides can
  // share one function.
  if (region == 3 || region == 4 || region == 7 || region == 8 || region == 9) Recede(pixels);
  return pixels;
}

std::vector<Pixel> VeduvezThunderArmorArt::Paint() {
  std::vector<Pixel> picture(static_cast<size_t>(Width) * Height);
  const auto& pieces = VeduvezVonnelPersonArt::Pieces();
  // The piece table holds each order from 0 to 12 once, so every pass paints one plate: far arm,
  // far leg, chest, waist, near leg, near arm and finally the helmet.
  for (int order = 0; order <= 12; ++order)
    for (int region = 0; region < 13; ++region) {
      if (pieces[static_cast<size_t>(region)].Order != order) continue;
      VeduvezComposePlate(picture, CharacterRect, PieceRect(region), PaintPiece(region));
    }
  return picture;
}

// The wide end is at the top row, where it meets the nozzle, and the tip points down to row 0.
// Blue, Cyan and White are nested, so they must be painted in this order.
std::vector<Pixel> VeduvezThunderArmorArt::PaintExhaust() {
  P p(ExhaustWidth, ExhaustHeight);
  p.Poly(Blue, {7, 0, 4, 10, 5, 17, 2, 28, 1, 40, 15, 40, 14, 28, 11, 17, 12, 10, 9, 0});
  p.Poly(Cyan, {8, 5, 6, 13, 7, 21, 4, 30, 4, 40, 12, 40, 12, 30, 9, 21, 10, 13});
  p.Poly(White, {6, 40, 10, 40, 10, 31, 8, 23, 6, 31});
  p.Poly(White, {8, 12, 10, 16, 8, 21, 6, 16});
  p.R(7, 6, 2, 3, White);
  return p.Take();
}
