/*
 * Paints the rifle on one canvas, part by part, with row 0 at the bottom. Each part sets down ink
 * shapes and then lays smaller, lighter rectangles inside them, so the ink left over forms the
 * outline. The parts overlap on purpose, and Paint's call order decides which one covers the
 * joint.
 */
#include "art/weapons/VeduvezAutomaticRifleArt.h"

namespace {

using A = VeduvezAutomaticRifleArt;
using P = PixelObjectPainter;

void Stock(P& p) {
  p.Chamfer(8, 30, 23, 23, 3, A::Ink);
  p.Chamfer(9, 31, 21, 21, 2, A::TealDeep);
  p.Chamfer(11, 33, 18, 18, 2, A::Teal);
  p.R(28, 35, 10, 17, A::Ink);
  p.R(29, 37, 8, 14, A::Teal);
  p.R(37, 40, 11, 10, A::Ink);
  p.R(37, 42, 10, 6, A::SteelShade);
  p.R(37, 47, 9, 1, A::SteelLight);
  p.R(14, 50, 21, 1, A::TealLight);
  p.R(20, 51, 14, 1, A::Mint);
  p.R(13, 46, 19, 3, A::TealLight);
  p.R(19, 48, 13, 1, A::Mint);
  p.R(12, 34, 14, 4, A::TealShade);
  p.R(15, 32, 12, 2, A::TealDeep);
  p.R(29, 38, 6, 2, A::TealShade);
  p.Chamfer(14, 39, 15, 5, 1, A::TealDeep);
  p.R(16, 40, 11, 2, A::TealShade);
  p.R(17, 43, 10, 1, A::TealLight);
  p.R(30, 41, 4, 4, A::Ink);
  p.R(31, 42, 2, 2, A::SteelMid);
  // The butt plate comes after the stock body because it covers that body's first two columns, 8
  // and 9.
  p.Chamfer(4, 29, 6, 25, 1, A::Ink);
  p.R(5, 31, 3, 21, A::SteelDeep);
  p.R(7, 33, 1, 18, A::Steel);
  p.R(6, 52, 3, 1, A::SteelLight);
  for (int y : {33, 37, 41, 45}) p.R(5, y, 2, 1, A::Ink);
}

void Grip(P& p) {
  for (int y = 12; y <= 33; ++y) {
    // Integer division leans the grip one column right every four rows: s is 0 on rows 12 to 15
    // and 5 on rows 32 and 33.
    const int s = (y - 12) / 4;
    p.R(44 + s, y, 12, 1, A::Ink);
    p.R(45 + s, y, 10, 1, A::TealDeep);
    p.R(47 + s, y, 6, 1, A::TealShade);
    p.R(52 + s, y, 2, 1, A::Teal);
    if ((y - 13) % 4 == 0) p.R(46 + s, y, 6, 1, A::Ink);  // finger grooves on rows 13, 17, .., 33
  }
  // Painted after the loop so that it covers the grip's lowest rows, 12 and 13.
  p.Chamfer(43, 10, 14, 4, 1, A::Ink);
  p.R(45, 12, 10, 1, A::SteelMid);
  p.R(51, 13, 4, 1, A::TealLight);
  p.R(57, 22, 14, 3, A::Ink);
  p.R(58, 23, 12, 1, A::Steel);
  // The upright reaches row 33, two rows into the receiver painted later, so no gap shows at its
  // top.
  p.R(69, 24, 3, 10, A::Ink);
  p.R(71, 26, 1, 6, A::SteelLight);
  p.R(61, 29, 3, 5, A::Ink);
  p.R(62, 27, 3, 3, A::SteelShade);
  p.R(64, 27, 1, 3, A::SteelLight);
}

/// Forward shift of the magazine row y: it curves forward toward the bottom.
int MagazineShift(int y) {
  if (y >= 20) return 0;
  // Gives 1 on rows 19 to 16 and 2 on row 15. The last branch goes on from 2 on row 14 to 6 on row
  // 7, so neighbouring rows never differ by more than one column.
  if (y >= 15) return (23 - y) / 4;
  return (15 - y) / 2 + 2;
}

void Magazine(P& p) {
  for (int y = 7; y <= 34; ++y) {
    const int f = MagazineShift(y);
    p.R(75 + f, y, 16, 1, A::Ink);
    p.R(76 + f, y, 14, 1, A::SteelShade);
    p.R(77 + f, y, 3, 1, A::SteelMid);
    p.R(80 + f, y, 7, 1, A::Steel);
    p.R(87 + f, y, 2, 1, A::SteelDeep);
    p.R(81 + f, y, 1, 1, A::SteelDeep);
    p.R(84 + f, y, 1, 1, A::SteelLight);
  }
  // The band can be straight because the shift is 0 from row 20 upwards.
  p.R(76, 28, 14, 4, A::Ink);
  p.R(77, 29, 12, 2, A::GoldShade);
  p.R(78, 31, 10, 1, A::GoldLight);
  p.R(78, 30, 9, 1, A::Gold);
  // Row 7 of the magazine spans columns 81 to 96, so this plate, 80 to 98, overhangs it on both
  // sides and must follow the loop.
  p.Chamfer(80, 4, 19, 4, 1, A::Ink);
  p.R(81, 6, 16, 1, A::SteelMid);
  p.R(87, 7, 10, 1, A::SteelLight);
  p.R(83, 5, 13, 1, A::SteelShade);
}

void Barrel(P& p) {
  // Starts at column 123, although the handguard later hides everything up to 127.
  p.R(123, 40, 26, 7, A::Ink);
  p.R(125, 41, 22, 5, A::SteelShade);
  p.R(126, 44, 21, 2, A::SteelMid);
  p.R(129, 45, 17, 1, A::SteelLight);
  p.R(130, 41, 15, 1, A::SteelDeep);
  p.R(134, 40, 3, 7, A::Ink);
  p.R(135, 42, 1, 4, A::Steel);
  // Rows 38 to 48 centre on 43.5 and the right edge is x = 156, which is MuzzlePixel; move the two
  // together.
  p.Chamfer(146, 38, 10, 11, 1, A::Ink);
  p.R(147, 40, 7, 7, A::SteelShade);
  p.R(148, 46, 6, 2, A::SteelLight);
  p.R(151, 47, 3, 1, A::Sun);
  p.R(148, 41, 1, 3, A::Ink);
  p.R(151, 41, 1, 3, A::Ink);
  p.R(155, 41, 1, 5, A::SteelDeep);
}

void Receiver(P& p) {
  p.Chamfer(44, 32, 49, 21, 2, A::Ink);
  p.Chamfer(45, 33, 47, 19, 1, A::SteelShade);
  p.R(47, 41, 43, 10, A::Steel);
  p.R(48, 49, 41, 2, A::SteelMid);
  p.R(51, 51, 37, 1, A::SteelLight);
  p.R(73, 51, 14, 1, A::SteelPale);
  p.R(48, 34, 41, 5, A::SteelDeep);
  p.R(49, 38, 39, 2, A::SteelShade);
  p.R(46, 38, 1, 10, A::SteelMid);
  p.R(88, 42, 2, 8, A::SteelLight);
  p.Chamfer(58, 43, 24, 6, 1, A::Ink);
  p.R(60, 44, 20, 4, A::SteelDeep);
  p.R(67, 44, 11, 3, A::Steel);
  p.R(69, 46, 9, 1, A::SteelPale);
  p.R(53, 43, 8, 3, A::Ink);
  p.R(53, 45, 7, 2, A::SteelMid);
  p.R(54, 46, 5, 1, A::Sun);
  p.R(60, 41, 13, 1, A::SteelMid);
  p.R(65, 40, 9, 1, A::SteelLight);
  p.Chamfer(48, 35, 8, 5, 1, A::CoralDeep);
  p.R(49, 36, 6, 3, A::Coral);
  p.R(51, 38, 4, 1, A::CoralLight);
  p.R(59, 36, 6, 2, A::Ink);
  p.R(61, 37, 4, 1, A::SteelLight);
  for (int x : {47, 84}) {
    p.R(x, 40, 3, 3, A::Ink);
    p.R(x + 1, 41, 1, 1, A::SteelPale);
  }
}

void Handguard(P& p) {
  p.Chamfer(91, 35, 37, 18, 2, A::Ink);
  p.Chamfer(92, 36, 35, 16, 1, A::TealDeep);
  p.R(94, 39, 31, 11, A::Teal);
  p.R(95, 49, 29, 2, A::TealLight);
  p.R(109, 51, 14, 1, A::Mint);
  p.R(95, 37, 29, 3, A::TealShade);
  p.R(97, 36, 25, 1, A::TealDeep);
  // Vents are 5 wide at a step of 7, leaving 2 columns between them.
  for (int x : {96, 103, 110, 117}) {
    p.Chamfer(x, 44, 5, 4, 1, A::Ink);
    p.R(x + 1, 45, 3, 2, A::TealDeep);
    p.R(x + 1, 43, 3, 1, A::TealLight);
    p.R(x + 1, 38, 1, 3, A::TealDeep);
  }
  p.R(125, 39, 1, 10, A::Mint);
  p.R(94, 39, 1, 10, A::TealShade);
  p.R(105, 40, 8, 1, A::TealLight);
  p.R(113, 41, 6, 1, A::TealLight);
  p.R(122, 49, 3, 1, A::Sun);
}

void Sights(P& p) {
  p.R(48, 53, 76, 2, A::Ink);
  p.R(50, 54, 72, 1, A::SteelMid);
  // Ten teeth of 4 columns with gaps of 2; the last ends at column 116, clear of the front sight
  // at 119.
  for (int x = 59; x <= 113; x += 6) {
    p.R(x, 55, 4, 1, A::SteelDeep);
    p.R(x + 1, 55, 2, 1, A::SteelLight);
  }
  p.Chamfer(49, 54, 7, 6, 1, A::Ink);
  p.R(50, 55, 5, 3, A::SteelShade);
  p.R(51, 58, 4, 1, A::SteelLight);
  p.R(52, 56, 2, 2, A::Ink);
  p.Chamfer(119, 52, 6, 8, 1, A::Ink);
  p.R(120, 54, 4, 4, A::SteelShade);
  p.R(122, 55, 2, 3, A::SteelMid);
  p.R(121, 58, 3, 1, A::SteelPale);
  p.R(123, 59, 1, 1, A::Sun);
}

}  // namespace

std::vector<Pixel> VeduvezAutomaticRifleArt::Paint() {
  P p(Width, Height);
  Stock(p);
  Grip(p);
  Magazine(p);
  Barrel(p);
  // Follows the grip and magazine, whose top rows 33 and 34 it hides, since its own body begins at
  // row 32.
  Receiver(p);
  Handguard(p);
  Sights(p);
  return p.Take();
}
