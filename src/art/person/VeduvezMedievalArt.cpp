/*
 * Paints a knight's helmet as one picture and the body armour as plates matched to the thirteen
 * character pieces. Shapes are flat lists of x, y pairs with row 0 at the bottom, layered from
 * dark outline to highlights, so the order of calls decides what stays visible. The operations on
 * top (plate, rivet, mail, steel polygon) are shared by both classes. PaintPiece sizes a canvas
 * from PieceRect, picks the painter and tints the far limbs, and the armour's Paint composes all
 * plates into a portrait.
 */
#include "art/person/VeduvezMedievalArt.h"

#include <algorithm>
#include <stdexcept>

#include "art/person/VeduvezArtLayers.h"
#include "art/person/VeduvezVonnelPersonArt.h"

using M = VeduvezMedievalArt;
using H = VeduvezMedievalHelmetArt;
using A = VeduvezMedievalArmorArt;
using P = PixelObjectPainter;

// ---------------------------------------------------------------- shared operations

void VeduvezMedievalArt::Plate(P& p, int x, int y, int w, int h, int cut) {
  p.Chamfer(x, y, w, h, cut, Ink);
  p.Chamfer(x + 1, y + 1, w - 2, h - 2, std::max(cut - 1, 1), Shade);
  p.Chamfer(x + 2, y + 2, w - 4, h - 4, std::max(cut - 2, 1), Steel);
  p.R(x + 3, y + 4, 2, h - 8, Deep);
  p.R(x + w - 6, y + 4, 3, h - 8, Mid);
  p.R(x + w - 4, y + 6, 1, h - 12, SteelLight);
  p.R(x + cut + 1, y + h - 3, w - 2 * cut - 2, 1, Pale);
  p.R(x + w / 2, y + h - 4, w / 2 - cut - 1, 1, SteelLight);
  p.R(x + cut + 1, y + 2, w - 2 * cut - 2, 1, Deep);
}

// x and y give the lower left corner of a 3 by 3 square, with the glint in its top row.
void VeduvezMedievalArt::Rivet(P& p, int x, int y) {
  p.R(x, y, 3, 3, BrassDeep);
  p.R(x + 1, y + 1, 2, 2, Brass);
  p.R(x + 1, y + 2, 1, 1, Sun);
}

void VeduvezMedievalArt::Mail(P& p, int x, int y, int w, int h) {
  p.R(x, y, w, h, Deep);
  for (int r = 1; r < h - 1; r += 4) {
    // Shifts every second row of links by two pixels: r = 1, 5, 9, 13 gives s = 1, 3, 1, 3, so
    // links sit above the gaps of the row below.
    const int s = 2 * (r / 4) - 4 * (r / 8) + 1;
    // A link is two pixels wide, and the limit w - 2 keeps it inside the block.
    for (int c = s; c < w - 2; c += 4) {
      p.R(x + c, y + r, 2, 1, Shade);
      p.R(x + c + 1, y + r + 1, 1, 1, SteelLight);
      p.R(x + c, y + r + 2, 1, 1, Mid);
    }
  }
}

// Keeps seven tenths of each channel and adds three tenths of (41, 79, 89); red 200 becomes (1400
// + 123) / 10 = 152. Blue is at most 205, so nothing overflows. Transparent pixels are skipped so
// that they take on no colour.
void VeduvezMedievalArt::Recede(std::vector<Pixel>& pixels) {
  for (Pixel& c : pixels) {
    if (c.a == 0) continue;
    c.r = static_cast<uint8_t>((7 * c.r + 123) / 10);
    c.g = static_cast<uint8_t>((7 * c.g + 237) / 10);
    c.b = static_cast<uint8_t>((7 * c.b + 267) / 10);
  }
}

// Gives all steel shapes the same seven tones. The offset lets one point list serve two places, as
// Tasset does with 0 and 29.
void VeduvezMedievalArt::SteelPoly(P& p, std::initializer_list<int> points, int offset) {
  static constexpr VeduvezArtLayers kSteel{Ink, Shade, Steel, Mid, SteelLight, Pale, Deep};
  kSteel.Fill(p, points, offset);
}

// ---------------------------------------------------------------- helmet

std::vector<Pixel> VeduvezMedievalHelmetArt::Paint() {
  P p(Width, Height);
  // Plume.
  p.Poly(M::Ink, {34, 57, 28, 65, 18, 70, 7, 68, 2, 66, 2, 70, 8, 77, 5, 77, 11, 83, 16, 86, 24, 86, 35, 82, 43, 75, 47, 65, 43, 59});
  p.Poly(PlumeShade, {35, 59, 29, 66, 18, 71, 7, 69, 3, 68, 3, 70, 10, 78, 7, 78, 12, 82, 17, 85, 24, 85, 34, 81, 42, 75, 46, 65, 42, 60});
  p.Poly(PlumeMid, {8, 74, 17, 79, 25, 79, 34, 75, 40, 68, 41, 62, 36, 65, 29, 72, 20, 75, 13, 74});
  p.Poly(PlumeShade, {16, 82, 24, 83, 34, 79, 40, 73, 43, 65, 38, 71, 31, 76, 23, 79});
  p.Poly(PlumeLight, {11, 79, 18, 83, 24, 83, 31, 80, 23, 81, 18, 81});
  p.R(17, 83, 6, 1, PlumeTip);
  p.R(9, 73, 7, 1, PlumeLight);
  p.R(16, 75, 7, 1, PlumeLight);
  p.R(23, 74, 5, 1, PlumeLight);
  p.R(28, 72, 4, 1, PlumeLight);
  p.R(32, 69, 3, 2, PlumeLight);
  p.R(35, 66, 2, 3, PlumeMid);
  p.R(11, 77, 4, 1, PlumeDeep);
  p.R(26, 79, 4, 1, PlumeDeep);
  p.R(33, 76, 3, 1, PlumeDeep);
  // Neck plates.
  p.Poly(M::Ink, {17, 29, 51, 25, 54, 15, 62, 9, 52, 5, 43, 3, 27, 3, 13, 7, 6, 13, 12, 18});
  p.Poly(M::Shade, {18, 28, 50, 24, 53, 14, 60, 9, 51, 6, 43, 4, 27, 4, 14, 8, 8, 13, 13, 18});
  p.Poly(M::Steel, {17, 24, 50, 22, 51, 16, 39, 13, 25, 14, 13, 17});
  p.Poly(M::Mid, {16, 15, 27, 11, 40, 10, 51, 14, 56, 10, 42, 6, 28, 7, 16, 11, 11, 14});
  p.R(23, 13, 12, 1, M::SteelLight);
  p.R(36, 12, 6, 1, M::Pale);
  p.R(29, 7, 12, 1, M::SteelLight);
  p.R(43, 8, 5, 1, M::Pale);
  p.R(11, 13, 5, 1, M::Brass);
  p.R(16, 10, 6, 1, M::BrassDeep);
  p.R(27, 5, 15, 1, M::Brass);
  p.R(34, 5, 8, 1, M::BrassLight);
  M::Rivet(p, 18, 10);
  M::Rivet(p, 48, 9);
  // Crown.
  p.Poly(M::Ink, {7, 21, 12, 33, 12, 44, 16, 53, 24, 61, 35, 65, 42, 68, 47, 63, 53, 57, 58, 47, 59, 37, 51, 26, 31, 20, 17, 18});
  p.Poly(M::Shade, {9, 22, 13, 33, 13, 44, 17, 52, 25, 60, 35, 64, 42, 67, 46, 62, 52, 56, 57, 47, 58, 37, 50, 27, 31, 21, 17, 19});
  p.Poly(M::Steel, {18, 26, 17, 43, 21, 53, 30, 60, 41, 65, 48, 58, 55, 46, 55, 36, 48, 28, 32, 23});
  p.Poly(M::Mid, {31, 34, 30, 47, 35, 56, 41, 62, 47, 55, 51, 46, 49, 36, 41, 29});
  p.Poly(M::SteelLight, {37, 47, 38, 55, 41, 60, 45, 55, 49, 47, 47, 42});
  p.R(40, 57, 2, 4, M::Pale);
  p.R(43, 54, 2, 3, M::Pale);
  p.R(45, 51, 2, 3, M::Pale);
  p.R(47, 48, 2, 3, M::Sun);
  p.R(17, 38, 2, 9, M::Mid);
  p.R(19, 47, 2, 5, M::SteelLight);
  p.R(22, 52, 2, 3, M::Mid);
  p.Poly(M::BrassDeep, {29, 56, 35, 63, 41, 66, 44, 63, 37, 60, 32, 54});
  p.R(36, 62, 5, 1, M::BrassLight);
  p.R(33, 59, 3, 2, M::Brass);
  p.R(31, 56, 2, 3, M::Brass);
  p.R(40, 63, 2, 1, M::Sun);
  p.Chamfer(30, 60, 8, 6, 1, M::Ink);
  p.R(31, 61, 6, 4, M::BrassDeep);
  p.R(32, 62, 5, 3, M::Brass);
  p.R(33, 65, 3, 1, M::BrassLight);
  p.R(13, 24, 10, 1, M::Deep);
  p.R(16, 25, 9, 1, M::Mid);
  // Visor.
  p.Poly(M::Ink, {27, 44, 39, 49, 53, 48, 65, 43, 77, 38, 77, 35, 69, 29, 59, 20, 47, 16, 35, 21, 30, 31});
  p.Poly(M::Steel, {28, 44, 39, 48, 53, 47, 65, 42, 76, 37, 76, 36, 68, 30, 59, 21, 47, 17, 36, 22, 31, 31});
  p.Poly(M::Mid, {39, 45, 52, 45, 62, 41, 71, 37, 55, 36, 41, 39});
  p.Poly(M::SteelLight, {43, 44, 52, 44, 60, 41, 66, 38, 55, 39});
  // The eye slit, cut as ink across the finished visor steel; the bright lines that follow mark
  // its edges.
  p.Poly(M::Ink, {33, 40, 44, 42, 56, 40, 67, 36, 65, 35, 55, 38, 44, 40, 34, 38});
  p.R(35, 35, 7, 1, M::Pale);
  p.R(43, 36, 9, 1, M::SteelLight);
  p.R(54, 34, 6, 1, M::SteelLight);
  p.Poly(M::Shade, {35, 32, 45, 33, 54, 31, 61, 28, 56, 23, 47, 21, 39, 25});
  p.Poly(M::Mid, {48, 33, 57, 34, 72, 36, 64, 29, 57, 24, 48, 21, 52, 27});
  p.Poly(M::Pale, {58, 34, 74, 37, 68, 32, 64, 30, 68, 34});
  p.R(73, 36, 2, 1, M::Sun);
  p.R(57, 25, 3, 1, M::SteelLight);
  p.R(52, 22, 4, 1, M::SteelLight);
  // Three slots, each 5 columns to the right of the last and one row lower, at (40, 27), (45, 26)
  // and (50, 25), with a light pixel beside the foot of each.
  for (int i = 0; i < 3; ++i) {
    p.R(40 + 5 * i, 27 - i, 1, 3, M::Deep);
    p.R(41 + 5 * i, 26 - i, 1, 1, M::SteelLight);
  }
  p.R(41, 22, 5, 1, M::BrassDeep);
  p.R(46, 20, 6, 1, M::Brass);
  p.R(51, 21, 4, 1, M::BrassLight);
  p.R(40, 46, 12, 1, M::Brass);
  p.R(46, 46, 6, 1, M::BrassLight);
  p.R(53, 44, 5, 1, M::Brass);
  M::Rivet(p, 58, 39);
  // Hinge.
  p.Chamfer(23, 31, 13, 14, 4, M::Ink);
  p.Chamfer(24, 32, 11, 12, 3, M::BrassDeep);
  p.Chamfer(25, 33, 9, 10, 2, M::Brass);
  p.R(28, 40, 3, 1, M::BrassLight);
  p.R(31, 38, 1, 2, M::Sun);
  p.R(28, 36, 3, 3, M::Deep);
  p.R(29, 38, 2, 1, M::Pale);
  p.R(25, 28, 2, 5, M::Deep);
  p.R(27, 27, 1, 5, M::Mid);
  return p.Take();
}

// ---------------------------------------------------------------- armour plates

namespace {

// Rectangles in the character's own coordinates, by piece number. Plates are meant to stick out
// past the figure, so origins can be negative, as -12 for an arm or -4 for a foot, and must not be
// used directly as pixel indices. Left and right partners have equal sizes because they share one
// painter.
constexpr std::array<VeduvezIntRect, 13> kBounds = {{{6, 194, 46, 46},
                                                     {4, 136, 50, 64},
                                                     {2, 90, 54, 54},
                                                     {-12, 142, 34, 58},
                                                     {-3, 106, 22, 46},
                                                     {36, 142, 34, 58},
                                                     {41, 106, 22, 46},
                                                     {7, 54, 24, 54},
                                                     {7, 10, 26, 54},
                                                     {7, -4, 45, 22},
                                                     {27, 54, 24, 54},
                                                     {27, 10, 26, 54},
                                                     {27, -4, 45, 22}}};

void Breastplate(P& p) {
  M::SteelPoly(p, {7, 0, 2, 12, 5, 30, 0, 48, 8, 58, 15, 60, 17, 64, 33, 64, 35, 60, 43, 58, 50, 48, 45, 30, 48, 12, 41, 0});
  // Gorget.
  p.Chamfer(15, 54, 20, 10, 2, M::Ink);
  p.R(16, 55, 18, 8, A::FabricShade);
  p.R(19, 59, 12, 4, M::Deep);
  p.R(17, 56, 16, 1, M::Mid);
  p.R(20, 62, 10, 1, M::Pale);
  p.R(16, 55, 18, 1, M::Brass);
  p.R(22, 55, 6, 1, M::BrassLight);
  // Raised X-shaped ridge meeting at (25, 31).
  p.Poly(M::Shade, {9, 50, 12, 50, 26, 32, 24, 31});
  p.Poly(M::Shade, {41, 50, 38, 50, 24, 32, 26, 31});
  p.Poly(M::Pale, {11, 50, 12, 50, 25, 33, 25, 32});
  p.Poly(M::SteelLight, {25, 31, 26, 31, 40, 12, 39, 12});
  p.Poly(M::Shade, {10, 12, 11, 12, 25, 31, 24, 31});
  // Brass crest shield.
  p.Poly(M::BrassDeep, {12, 37, 12, 49, 22, 49, 22, 38, 17, 34});
  p.Poly(M::BrassLight, {13, 38, 13, 48, 21, 48, 21, 39, 17, 36});
  p.Poly(A::FabricShade, {14, 39, 14, 47, 20, 47, 20, 40, 17, 37});
  p.R(17, 40, 1, 6, M::BrassLight);
  p.R(15, 43, 5, 1, M::BrassLight);
  p.R(18, 45, 1, 1, M::Sun);
  // Chevron lames.
  for (int y : {9, 13, 17}) {
    // A stripe one row thick, dipping three rows at column 24: for y = 9 its lower edge runs from
    // row 8 at the sides to row 5 in the middle.
    p.Poly(M::Shade, {7, y - 1, 24, y - 4, 42, y - 1, 41, y, 24, y - 3, 8, y});
    p.R(9, y, 7, 1, M::SteelLight);
    p.R(33, y, 8, 1, M::Pale);
  }
  M::Rivet(p, 7, 49);
  M::Rivet(p, 40, 49);
  p.R(9, 3, 10, 1, M::Brass);
  p.R(30, 3, 10, 1, M::BrassLight);
}

// o moves the whole plate sideways. SteelPoly gets it as an argument, while the other strokes add
// it by hand, so any new stroke must add it too.
void Tasset(P& p, int o) {
  M::SteelPoly(p, {8, 41, 21, 39, 25, 14, 17, 7, 0, 14, 3, 28}, o);
  for (int y : {18, 24, 30}) {
    p.R(o + 5, y, 15, 1, M::Shade);
    p.R(o + 7, y + 1, 12, 1, M::SteelLight);
    p.R(o + 16, y + 2, 3, 1, M::Pale);
  }
  p.Poly(M::Brass, {o + 3, 16, o + 17, 10, o + 21, 14, o + 17, 12, o + 5, 17});
  M::Rivet(p, o + 11, 34);
}

// Cloth first, then the two hip plates, then the waist plate and belt. The waist plate begins at
// row 32 and so covers the tops of the hip plates, which reach row 41.
void Fauld(P& p) {
  p.Poly(M::Ink, {11, 45, 42, 45, 47, 9, 34, 0, 27, 7, 20, 1, 7, 9});
  p.Poly(A::FabricShade, {12, 44, 41, 44, 46, 9, 34, 1, 27, 8, 20, 2, 8, 9});
  p.Poly(A::FabricMid, {16, 43, 26, 43, 24, 10, 19, 4, 14, 9});
  p.Poly(A::FabricLight, {30, 43, 38, 43, 42, 11, 35, 3, 31, 9});
  p.R(26, 10, 1, 33, A::FabricDeep);
  Tasset(p, 0);
  // The plate is 25 wide, so an offset of 29 brings it to 54, the right edge of this piece.
  Tasset(p, 29);
  M::SteelPoly(p, {9, 54, 45, 54, 48, 39, 41, 32, 13, 32, 6, 39});
  p.R(11, 45, 32, 5, M::Leather);
  p.R(12, 49, 30, 1, M::LeatherLight);
  p.Chamfer(22, 43, 10, 10, 2, M::BrassDeep);
  p.Chamfer(23, 44, 8, 8, 1, M::BrassLight);
  p.R(25, 46, 4, 4, M::Leather);
}

// The shoulder plate comes after the upper arm plate and its strap because it overlaps them from
// row 28 up. Mail goes first and shows only where no steel covers it.
void Arm(P& p) {
  M::Mail(p, 12, 1, 13, 35);
  M::SteelPoly(p, {10, 4, 9, 30, 16, 38, 27, 33, 28, 9, 23, 2});
  p.R(13, 7, 11, 3, M::Leather);
  p.R(13, 9, 11, 1, M::LeatherLight);
  M::SteelPoly(p, {0, 38, 3, 48, 11, 56, 21, 58, 29, 53, 34, 43, 31, 33, 24, 28, 12, 29, 4, 32});
  p.Poly(M::Brass, {2, 38, 5, 47, 12, 55, 21, 57, 13, 53, 7, 46, 4, 38});
  p.R(6, 31, 22, 2, M::Deep);
  p.R(8, 32, 18, 1, M::Mid);
  M::Rivet(p, 9, 42);
  M::Rivet(p, 24, 38);
  p.Poly(A::FabricDeep, {13, 37, 13, 46, 19, 47, 21, 39, 17, 36});
  p.R(16, 40, 1, 5, M::BrassLight);
}

void Gauntlet(P& p) {
  M::Mail(p, 6, 4, 11, 36);
  M::SteelPoly(p, {1, 35, 6, 44, 13, 46, 20, 40, 22, 33, 17, 29, 7, 30});
  M::Rivet(p, 6, 35);
  M::SteelPoly(p, {3, 31, 18, 32, 18, 21, 15, 10, 5, 10, 3, 21});
  p.R(5, 28, 11, 2, M::BrassDeep);
  p.R(7, 29, 8, 1, M::BrassLight);
  // The hand is drawn over the lower end of the forearm plate, and the thumb then over the right
  // edge of the hand.
  M::Plate(p, 3, 0, 15, 15, 3);
  for (int x : {6, 9, 12}) {
    p.R(x, 3, 1, 5, M::Deep);
    p.R(x + 1, 6, 1, 2, M::SteelLight);
  }
  p.Poly(M::Ink, {17, 11, 21, 10, 21, 5, 17, 3, 15, 6});
  p.R(18, 6, 2, 3, M::Mid);
}

void Thigh(P& p) {
  M::Mail(p, 5, 1, 14, 50);
  M::SteelPoly(p, {2, 51, 8, 54, 19, 52, 24, 42, 20, 19, 18, 4, 7, 2, 3, 17, 0, 40});
  p.R(7, 11, 11, 3, M::Leather);
  p.R(7, 13, 11, 1, M::LeatherLight);
  p.R(6, 45, 13, 1, M::BrassDeep);
  p.R(8, 46, 10, 1, M::Brass);
  M::Rivet(p, 15, 15);
}

// The knee plate is the second steel shape because it laps over the top of the shin plate between
// rows 33 and 43.
void Greave(P& p) {
  M::Mail(p, 6, 2, 12, 47);
  M::SteelPoly(p, {5, 0, 2, 7, 5, 19, 2, 37, 8, 43, 18, 41, 21, 33, 17, 17, 19, 5, 15, 0});
  p.R(11, 8, 1, 28, M::Pale);
  p.R(5, 3, 12, 1, M::Brass);
  p.R(7, 4, 8, 1, M::BrassLight);
  M::SteelPoly(p, {0, 42, 5, 51, 12, 54, 18, 49, 26, 46, 22, 37, 14, 33, 5, 36});
  M::Rivet(p, 5, 40);
}

void Sabaton(P& p) {
  M::SteelPoly(p, {0, 3, 0, 15, 5, 22, 17, 22, 21, 15, 30, 11, 45, 7, 45, 4, 35, 0, 5, 0});
  for (int i = 0; i < 4; ++i) {
    // Joints stand 6 columns apart and get shorter towards the toe: 10, 8, 6 and 4 rows. All three
    // strokes end at row 13 - 2 * i. For i = 1 the joint is at column 21 up to row 11, and the
    // pale edge fills columns 23 to 26, just short of the next joint at 27.
    p.R(15 + 6 * i, 4, 1, 10 - 2 * i, M::Deep);
    p.R(16 + 6 * i, 6, 1, 8 - 2 * i, M::SteelLight);
    p.R(17 + 6 * i, 13 - 2 * i, 4, 1, M::Pale);
  }
  p.R(34, 5, 6, 1, M::SteelLight);
  p.R(40, 5, 2, 1, M::Sun);
  p.R(8, 2, 21, 1, M::Deep);
  M::Rivet(p, 6, 10);
}

}  // namespace

VeduvezIntRect VeduvezMedievalArmorArt::PieceRect(int characterPart) {
  // PaintPiece calls this before anything else, so a bad part number throws before a canvas is
  // made.
  if (characterPart < 0 || characterPart >= 13) throw std::out_of_range("characterPart");
  return kBounds[static_cast<size_t>(characterPart)];
}

std::vector<Pixel> VeduvezMedievalArmorArt::PaintPiece(int characterPart) {
  const VeduvezIntRect r = PieceRect(characterPart);
  P p(r.width, r.height);
  switch (characterPart) {
    case 1: Breastplate(p); break;
    case 2: Fauld(p); break;
    case 3: case 5: Arm(p); break;
    case 4: case 6: Gauntlet(p); break;
    case 7: case 10: Thigh(p); break;
    case 8: case 11: Greave(p); break;
    case 9: case 12: Sabaton(p); break;
    // Part 0, the head, has a rectangle but nothing drawn in it; the helmet is painted separately
    // by VeduvezMedievalHelmetArt::Paint.
    default: break;
  }
  std::vector<Pixel> pixels = p.Take();
  // One arm and one leg. Each pair uses the same drawing, so this tint is the only difference
  // between near and far.
  if (characterPart == 3 || characterPart == 4 || characterPart == 7 || characterPart == 8 || characterPart == 9)
    M::Recede(pixels);
  return pixels;
}

std::vector<Pixel> VeduvezMedievalArmorArt::Paint() {
  std::vector<Pixel> picture(static_cast<size_t>(Width) * Height);
  for (int part : PortraitOrder) {
    // The plates overlap, so PortraitOrder matters. CharacterRect goes along with the plate's own
    // rectangle because the plate's position is given in the character's coordinates, not the
    // picture's.
    VeduvezComposePlate(picture, CharacterRect, PieceRect(part), PaintPiece(part));
  }
  return picture;
}
