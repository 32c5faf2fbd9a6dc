/*
 * Paints the sniper rifle as nine overlapping parts on one painter, with rows counting upward and
 * the muzzle at the right. The stock and grip are computed by loops, the rest is fixed rectangles
 * and chamfered boxes. Paint works from back to front: the receiver covers the upper ends of the
 * guard and magazine, the fore-end covers the start of the barrel and the bipod hinge, and the
 * scope and bolt come last, on top of the receiver.
 */
#include "art/weapons/VeduvezSniperRifleArt.h"

#include <algorithm>

namespace {

using A = VeduvezSniperRifleArt;
using P = PixelObjectPainter;

// Binds this sprite's three rivet colours, so callers pass only a position.
void Rivet(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelPale, A::SteelShade); }

void Stock(P& p) {
  for (int x = 9; x <= 54; ++x) {
    // With b and c the ink spans rows 26..48 at x = 9 and, with b = 11 and c = -3, rows 37..45 at
    // x = 54. The TealShade strip is then still 18 - 3 - 11 = 4 rows high; a steeper taper or
    // longer loop could bring a height to zero or below.
    const int b = 11 * (x - 9) / 45;             // the lower edge rises toward the grip
    // The drop starts late: c stays 0 through x = 39, then falls by one every five columns to -3
    // at x = 50.
    const int c = -(std::max(0, x - 35) / 5);    // the upper edge drops toward the grip
    p.R(x, 26 + b, 1, 23 + c - b, A::Ink);
    p.R(x, 27 + b, 1, 21 + c - b, A::TealDeep);
    p.R(x, 29 + b, 1, 18 + c - b, A::TealShade);
    p.R(x, 43 + c, 1, 4, A::Teal);
    p.R(x, 47 + c, 1, 1, A::Mint);
  }
  // The raised rest overlaps the stock's upper edge, whose ink ends at row 48, and carries its own
  // outline up to row 54.
  p.Chamfer(12, 46, 31, 9, 2, A::Ink);
  p.Chamfer(13, 47, 29, 7, 1, A::TealDeep);
  p.R(16, 49, 23, 4, A::Teal);
  p.R(18, 53, 19, 1, A::Mint);
  p.R(29, 53, 8, 1, A::SteelPale);
  p.Chamfer(16, 35, 18, 7, 1, A::TealDeep);
  p.R(18, 37, 14, 3, A::TealShade);
  p.R(20, 40, 11, 1, A::Teal);
  // Hides the stock's first two columns, 9 and 10, so the loop need not shape its rear end.
  p.Chamfer(4, 25, 7, 25, 1, A::Ink);
  p.R(5, 27, 4, 21, A::SteelDeep);
  p.R(8, 29, 1, 17, A::SteelShade);
  p.R(6, 48, 3, 1, A::SteelLight);
  for (int y : {29, 33, 37, 41}) p.R(5, y, 2, 1, A::Ink);
  Rivet(p, 36, 39);
}

void GripAndGuard(P& p) {
  for (int y = 12; y <= 37; ++y) {
    // The grip keeps its width of 14 and leans one column to the right every five rows, from
    // columns 47..60 at row 12 to 52..65 at row 37.
    const int s = (y - 12) / 5;
    p.R(47 + s, y, 14, 1, A::Ink);
    p.R(48 + s, y, 12, 1, A::GoldDeep);
    p.R(50 + s, y, 9, 1, A::GoldShade);
    p.R(54 + s, y, 4, 1, A::Gold);
    p.R(59 + s, y, 1, 1, A::GoldLight);
    if (y == 16 || y == 20 || y == 24 || y == 28) p.R(50 + s, y, 6, 1, A::GoldDeep);
  }
  p.Chamfer(46, 10, 16, 5, 1, A::Ink);
  p.R(48, 12, 12, 1, A::SteelMid);
  // At row 21 the grip's right edge is column 61 (s = 1), so a guard starting at 62 touches it. A
  // change to the lean has to keep this contact.
  p.R(62, 21, 14, 3, A::Ink);
  p.R(75, 23, 4, 12, A::Ink);
  p.R(63, 22, 11, 1, A::Steel);
  p.R(77, 25, 1, 8, A::SteelLight);
  p.R(67, 29, 3, 7, A::Ink);
  p.R(68, 27, 3, 3, A::Ink);
  p.R(69, 26, 3, 2, A::Ink);
  p.R(68, 30, 1, 4, A::SteelLight);
  p.R(69, 28, 1, 2, A::SteelMid);
}

void Magazine(P& p) {
  p.Chamfer(84, 10, 20, 25, 1, A::Ink);
  p.R(86, 12, 16, 21, A::SteelShade);
  p.R(88, 14, 11, 18, A::Steel);
  p.R(100, 14, 2, 17, A::SteelDeep);
  p.R(89, 15, 2, 14, A::SteelDeep);
  p.R(92, 15, 1, 14, A::SteelLight);
  p.R(96, 15, 1, 14, A::SteelDeep);
  // The floor plate is one column wider than the magazine on either side and must come after it to
  // cover its lower rows. Its row 8 is the lowest paint of the sprite.
  p.Chamfer(83, 8, 22, 5, 1, A::Ink);
  p.R(85, 10, 18, 1, A::SteelMid);
  p.R(95, 11, 7, 1, A::SteelLight);
}

// The upper leg goes first, so the lower leg's foot overlaps the upper one's at the tip. The hinge
// follows both legs to hide their left ends, and its own upper rows later disappear under the
// fore-end.
void FoldedBipod(P& p) {
  p.R(140, 30, 35, 4, A::Ink);
  p.R(144, 32, 28, 1, A::SteelShade);
  p.Chamfer(172, 29, 8, 6, 1, A::Ink);
  p.R(174, 31, 4, 2, A::SteelShade);
  p.R(143, 25, 36, 4, A::Ink);
  p.R(145, 27, 31, 1, A::SteelLight);
  p.Chamfer(176, 24, 8, 6, 1, A::Ink);
  p.R(178, 26, 4, 2, A::SteelMid);
  p.Chamfer(137, 27, 10, 12, 2, A::Ink);
  p.R(139, 29, 6, 8, A::SteelShade);
  p.R(144, 30, 1, 6, A::SteelLight);
  Rivet(p, 140, 30);
}

void Barrel(P& p) {
  p.R(143, 39, 49, 8, A::Ink);
  p.R(145, 40, 46, 6, A::SteelShade);
  p.R(148, 43, 42, 3, A::Steel);
  // Row 46 is the top row of the barrel's ink, so this highlight replaces part of the outline
  // instead of lying inside it.
  p.R(149, 46, 40, 1, A::SteelLight);
  p.R(171, 46, 16, 1, A::SteelPale);
  p.R(148, 40, 42, 1, A::SteelDeep);
  p.R(152, 39, 4, 8, A::Ink);
  p.R(153, 41, 2, 5, A::SteelMid);
  p.Chamfer(190, 36, 14, 14, 2, A::Ink);
  p.Chamfer(191, 37, 12, 12, 1, A::SteelShade);
  p.R(192, 44, 10, 4, A::Steel);
  p.R(193, 48, 8, 1, A::SteelLight);
  p.R(198, 48, 3, 1, A::Sun);
  for (int x : {193, 197}) {
    p.R(x, 39, 2, 6, A::Ink);
    p.R(x + 2, 41, 1, 4, A::SteelMid);
  }
  p.R(202, 39, 2, 7, A::Ink);
  p.R(203, 41, 1, 3, A::SteelDeep);
}

void Receiver(P& p) {
  p.Chamfer(53, 32, 60, 18, 2, A::Ink);
  p.Chamfer(54, 33, 58, 16, 1, A::SteelShade);
  p.R(56, 40, 54, 8, A::Steel);
  p.R(58, 47, 50, 2, A::SteelMid);
  p.R(61, 49, 44, 1, A::SteelLight);
  p.R(88, 49, 17, 1, A::SteelPale);
  p.R(57, 34, 52, 4, A::SteelDeep);
  p.R(60, 38, 47, 1, A::SteelShade);
  p.Chamfer(74, 41, 29, 6, 1, A::Ink);
  p.R(76, 42, 25, 4, A::SteelDeep);
  p.R(86, 43, 14, 2, A::SteelMid);
  p.R(89, 45, 10, 1, A::SteelPale);
  p.R(66, 35, 6, 2, A::CoralDeep);
  p.R(69, 36, 3, 1, A::Coral);
  // The rail ends at row 52, where the scope's posts begin; moving one without the other opens a
  // gap or buries the posts.
  p.R(62, 50, 53, 3, A::Ink);
  p.R(64, 51, 49, 1, A::SteelMid);
  Rivet(p, 57, 36);
  Rivet(p, 104, 35);
}

void ForeEnd(P& p) {
  p.Chamfer(110, 33, 39, 16, 2, A::Ink);
  p.Chamfer(111, 34, 37, 14, 1, A::TealDeep);
  p.R(113, 37, 33, 9, A::TealShade);
  p.R(115, 42, 29, 4, A::Teal);
  p.R(115, 47, 29, 1, A::Mint);
  p.R(134, 47, 9, 1, A::SteelPale);
  p.R(115, 35, 29, 2, A::TealDeep);
  // Each slot is five columns wide on a pitch of seven, with a light lip in the row just below it.
  for (int x : {116, 123, 130, 137}) {
    p.Chamfer(x, 40, 5, 4, 1, A::Ink);
    p.R(x + 1, 41, 3, 2, A::TealDeep);
    p.R(x + 1, 39, 3, 1, A::Mint);
  }
  p.R(146, 37, 1, 8, A::Mint);
}

// Posts first, then the tube, then the two end bells over the tube's ends. The objective's top
// row, 71, is the highest paint and the upper limit of VisibleRect.
void Scope(P& p) {
  p.R(76, 52, 6, 8, A::Ink);
  p.R(105, 52, 6, 8, A::Ink);
  p.R(78, 53, 2, 6, A::SteelShade);
  p.R(108, 53, 1, 6, A::SteelLight);
  p.Chamfer(65, 58, 57, 10, 2, A::Ink);
  p.R(67, 60, 53, 6, A::SteelShade);
  p.R(69, 63, 49, 3, A::Steel);
  p.R(71, 66, 45, 1, A::SteelLight);
  p.R(94, 66, 20, 1, A::SteelPale);
  p.Chamfer(60, 56, 14, 14, 2, A::Ink);
  p.R(62, 58, 10, 10, A::SteelShade);
  p.R(64, 65, 7, 3, A::Steel);
  p.R(64, 68, 6, 1, A::SteelLight);
  p.R(61, 59, 2, 8, A::Ink);
  p.R(63, 60, 1, 5, A::Teal);
  p.Chamfer(116, 54, 20, 18, 3, A::Ink);
  p.Chamfer(117, 55, 18, 16, 2, A::SteelDeep);
  p.R(119, 58, 12, 10, A::SteelShade);
  p.R(120, 64, 10, 5, A::Steel);
  p.R(121, 70, 10, 1, A::SteelLight);
  p.R(127, 70, 4, 1, A::Sun);
  p.R(131, 58, 4, 10, A::Ink);
  p.R(132, 59, 2, 8, A::TealDeep);
  p.R(133, 61, 1, 5, A::Teal);
  p.R(133, 66, 1, 1, A::Mint);
  // The rings share their columns with the posts and cover rows 57..68, one more than the tube
  // above and below, so they seem to wrap it. They must therefore follow the tube.
  for (int x : {76, 105}) {
    p.R(x, 57, 6, 12, A::Ink);
    p.R(x + 1, 59, 4, 8, A::GoldDeep);
    p.R(x + 2, 63, 2, 4, A::GoldShade);
    p.R(x + 2, 67, 2, 1, A::GoldLight);
  }
  p.Chamfer(90, 66, 11, 6, 1, A::Ink);
  p.R(92, 68, 7, 2, A::SteelMid);
  p.R(93, 70, 5, 1, A::SteelLight);
  p.R(94, 68, 1, 2, A::Ink);
  p.R(97, 68, 1, 2, A::Ink);
  p.Chamfer(91, 59, 9, 6, 1, A::Ink);
  p.R(93, 61, 5, 2, A::SteelMid);
  p.R(95, 61, 1, 2, A::SteelDeep);
}

// The arm runs from the opening in the receiver down to the knob. The knob is laid after the stem
// to cover its lower end, and reaches row 31, one below the receiver.
void Bolt(P& p) {
  p.R(71, 41, 9, 4, A::Ink);
  p.R(72, 43, 6, 1, A::SteelLight);
  p.R(71, 36, 4, 7, A::Ink);
  p.R(73, 37, 1, 5, A::SteelMid);
  p.Chamfer(68, 31, 9, 8, 2, A::Ink);
  p.Chamfer(69, 32, 7, 6, 1, A::SteelShade);
  p.R(71, 36, 4, 1, A::SteelLight);
  p.R(73, 37, 2, 1, A::SteelPale);
}

}  // namespace

std::vector<Pixel> VeduvezSniperRifleArt::Paint() {
  P p(Width, Height);
  Stock(p);
  GripAndGuard(p);
  Magazine(p);
  FoldedBipod(p);
  Barrel(p);
  Receiver(p);
  ForeEnd(p);
  Scope(p);
  Bolt(p);
  return p.Take();
}
