/*
 * Paints the grenade launcher by stacking flat rectangles and cut-corner boxes on one canvas. A
 * box is given as left, bottom, width and height, with y counting up from the bottom row. The part
 * routines share nothing but the painter passed to them, and a later one overwrites the pixels of
 * an earlier one. Their call order is therefore the depth order, and many parts run on beneath the
 * part that covers their joint.
 */
#include "art/weapons/VeduvezGrenadeLauncherArt.h"

namespace {

using A = VeduvezGrenadeLauncherArt;
using P = PixelObjectPainter;

void Rivet(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelPale, A::SteelShade); }

void Stock(P& p) {
  p.R(9, 57, 39, 7, A::Ink);
  p.R(11, 59, 35, 3, A::SteelShade);
  p.R(14, 62, 29, 1, A::SteelLight);
  // The strut climbs from rows 39-43 at x = 10 to rows 49-53 at x = 42. The post painted next
  // covers its last three columns and the butt plate its first two, so both ends join cleanly.
  for (int x = 10; x <= 42; ++x) {
    const int a = (x - 10) / 3;  // the strut rises one pixel every three columns
    p.R(x, 39 + a, 1, 5, A::Ink);
    p.R(x, 41 + a, 1, 2, A::TealShade);
    p.R(x, 43 + a, 1, 1, A::Teal);
  }
  p.R(40, 49, 7, 12, A::Ink);
  p.R(42, 51, 3, 9, A::SteelShade);
  p.R(44, 53, 1, 7, A::SteelLight);
  p.Chamfer(4, 36, 8, 29, 2, A::Ink);
  p.R(6, 39, 4, 23, A::TealDeep);
  p.R(9, 42, 1, 18, A::TealShade);
  p.R(7, 63, 3, 1, A::Mint);
  for (int y = 42; y <= 58; y += 4) p.R(5, y, 3, 1, A::Ink);
  p.Chamfer(15, 60, 24, 7, 2, A::Ink);
  p.R(17, 62, 20, 3, A::TealShade);
  p.R(20, 65, 14, 1, A::Mint);
}

void Grips(P& p) {
  // The grip leans towards the muzzle: integer division moves it one column right every five rows,
  // from x = 35 at row 9 to x = 43 at row 50. Rows 48 to 50 lie behind the receiver that Frame
  // paints later.
  for (int y = 9; y <= 50; ++y) {
    const int b = (y - 9) / 5;
    p.R(35 + b, y, 16, 1, A::Ink);
    p.R(36 + b, y, 14, 1, A::TealDeep);
    p.R(38 + b, y, 10, 1, A::TealShade);
    p.R(48 + b, y, 2, 1, A::Teal);
    if (y >= 15 && y <= 35 && y % 5 == 0) {
      p.R(38 + b, y, 7, 1, A::Ink);
      p.R(45 + b, y, 2, 1, A::Mint);
    }
  }
  p.Chamfer(34, 6, 19, 6, 2, A::Ink);
  p.R(36, 8, 15, 2, A::SteelDeep);
  p.R(41, 10, 9, 1, A::SteelLight);
  // The guard starts at x = 54 because the sloped grip ends at column 53 in row 28 and at 54 in
  // the rows above; moving either one opens a gap or an overlap.
  p.R(54, 28, 10, 4, A::Ink);
  p.R(63, 31, 4, 19, A::Ink);
  p.R(55, 29, 8, 1, A::SteelMid);
  p.R(65, 33, 1, 14, A::SteelLight);
  p.R(57, 39, 3, 11, A::Ink);
  p.R(58, 37, 3, 3, A::Ink);
  p.R(58, 40, 1, 7, A::Gold);
  p.R(59, 38, 1, 2, A::GoldLight);
  p.Chamfer(114, 22, 13, 26, 2, A::Ink);
  p.R(116, 24, 9, 22, A::GoldDeep);
  p.R(118, 26, 6, 18, A::GoldShade);
  p.R(122, 27, 2, 16, A::Gold);
  p.R(124, 28, 1, 14, A::GoldLight);
  for (int y : {28, 33, 38}) p.R(116, y, 6, 1, A::Ink);
  p.R(117, 23, 7, 1, A::SteelShade);
}

void Frame(P& p) {
  p.Chamfer(42, 48, 78, 18, 3, A::Ink);
  p.Chamfer(43, 49, 76, 16, 2, A::SteelShade);
  p.R(46, 53, 70, 10, A::Steel);
  p.R(49, 61, 64, 3, A::SteelMid);
  p.R(52, 64, 58, 1, A::SteelLight);
  p.R(87, 64, 22, 1, A::SteelPale);
  p.R(46, 50, 68, 3, A::SteelDeep);
  p.R(117, 53, 1, 9, A::SteelLight);
  p.Chamfer(49, 54, 12, 7, 1, A::TealDeep);
  p.R(51, 56, 8, 3, A::Teal);
  p.R(54, 59, 4, 1, A::Mint);
  p.R(48, 50, 5, 3, A::CoralDeep);
  p.R(50, 51, 3, 1, A::Coral);
  Rivet(p, 62, 56);
}

void Barrel(P& p) {
  p.Chamfer(104, 45, 39, 20, 2, A::Ink);
  p.Chamfer(105, 46, 37, 18, 1, A::SteelShade);
  p.R(108, 51, 31, 10, A::Steel);
  p.R(110, 60, 27, 3, A::SteelMid);
  p.R(112, 63, 24, 1, A::SteelLight);
  p.R(125, 63, 10, 1, A::SteelPale);
  p.R(108, 47, 30, 3, A::SteelDeep);
  p.R(113, 55, 20, 1, A::SteelLight);
  p.R(109, 46, 5, 18, A::Ink);
  p.R(110, 48, 3, 14, A::GoldDeep);
  p.R(112, 53, 1, 9, A::Gold);
  p.R(111, 62, 2, 1, A::GoldLight);
  // The muzzle ring overlaps the barrel's last five columns and ends in column 147, the last one
  // inside VisibleRect (4 + 144 - 1).
  p.Chamfer(138, 42, 10, 28, 2, A::Ink);
  p.Chamfer(139, 43, 8, 26, 1, A::SteelDeep);
  p.R(140, 46, 4, 19, A::SteelMid);
  p.R(141, 64, 3, 3, A::SteelLight);
  p.R(142, 67, 3, 1, A::Sun);
  p.R(144, 47, 4, 17, A::Ink);
  p.R(146, 50, 2, 11, A::SteelDeep);
  p.R(141, 44, 3, 1, A::SteelShade);
}

void Drum(P& p) {
  // Four nested boxes shrink evenly about one centre, and their corner cuts shrink with them (9,
  // 8, 7, 5), which makes the drum look round. The outermost one reaches row 62, so the receiver's
  // rows 63 to 65 stay visible above it.
  p.Chamfer(67, 23, 42, 40, 9, A::Ink);
  p.Chamfer(68, 24, 40, 38, 8, A::SteelDeep);
  p.Chamfer(70, 26, 36, 34, 7, A::SteelShade);
  p.Chamfer(72, 29, 32, 28, 5, A::Steel);
  p.R(78, 56, 19, 3, A::SteelMid);
  p.R(80, 60, 15, 1, A::SteelLight);
  p.R(89, 60, 6, 1, A::SteelPale);
  p.R(78, 26, 19, 2, A::SteelDeep);
  p.R(104, 35, 2, 17, A::SteelMid);
  p.R(106, 38, 1, 11, A::SteelLight);
  p.Chamfer(77, 49, 22, 6, 2, A::SteelDeep);
  p.R(80, 51, 16, 2, A::SteelShade);
  p.R(81, 54, 14, 1, A::SteelLight);
  p.Chamfer(74, 39, 28, 7, 2, A::Ink);
  p.R(77, 41, 22, 3, A::SteelDeep);
  p.R(79, 44, 18, 1, A::SteelMid);
  p.Chamfer(77, 30, 22, 6, 2, A::SteelDeep);
  p.R(80, 32, 16, 2, A::SteelShade);
  p.R(81, 35, 14, 1, A::SteelMid);
  p.R(71, 36, 2, 16, A::Ink);
  p.R(72, 40, 1, 10, A::SteelLight);
  p.R(101, 35, 2, 18, A::Ink);
  p.R(102, 40, 1, 12, A::SteelLight);
  p.Chamfer(67, 53, 8, 6, 1, A::Ink);
  p.R(69, 55, 4, 2, A::GoldShade);
  p.R(71, 57, 2, 1, A::GoldLight);
}

void Sights(P& p) {
  // Posts and rungs are separate bars, so the two windows between them (x 80 to 94, rows 68-71 and
  // 75-77) are never painted and stay transparent.
  p.R(75, 65, 5, 17, A::Ink);
  p.R(95, 65, 5, 17, A::Ink);
  p.R(79, 78, 17, 4, A::Ink);
  p.R(79, 72, 17, 3, A::Ink);
  p.R(74, 65, 27, 3, A::Ink);
  p.R(77, 68, 1, 11, A::SteelMid);
  p.R(97, 68, 1, 12, A::SteelLight);
  p.R(81, 80, 13, 1, A::SteelPale);
  p.R(81, 73, 13, 1, A::SteelMid);
  p.R(87, 73, 1, 2, A::Gold);
  p.R(78, 66, 19, 1, A::SteelShade);
  p.R(131, 65, 6, 3, A::Ink);
  p.R(133, 68, 3, 4, A::Ink);
  p.R(134, 69, 1, 2, A::GoldLight);
}

void Details(P& p) {
  // These marks lie on the barrel, which reaches back to x = 104, and would be lost if painted
  // before it.
  p.R(116, 57, 3, 3, A::TealDeep);
  p.R(117, 58, 1, 1, A::Mint);
  p.R(123, 52, 9, 1, A::SteelShade);
  p.R(126, 51, 6, 1, A::SteelDeep);
  Rivet(p, 116, 47);
  Rivet(p, 44, 53);
}

}  // namespace

std::vector<Pixel> VeduvezGrenadeLauncherArt::Paint() {
  P p(Width, Height);
  Stock(p);
  Grips(p);
  Frame(p);
  Barrel(p);
  Drum(p);
  Sights(p);
  Details(p);
  return p.Take();
}
