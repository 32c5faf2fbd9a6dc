/*
 * Paints the flamethrower from back to front on a single canvas, muzzle to the right and y growing
 * upward. Each part normally starts with an ink shape, then gets darker and lighter fills inset
 * into it, so the ink left at the edge forms the outline. Parts reach a few pixels behind the ones
 * painted after them, which closes the joints without exact fitting. The outermost ink pixels
 * touch all four sides of VisibleRect, so a part that grows outward there needs a new rectangle.
 */
#include "art/weapons/VeduvezFlamethrowerArt.h"

namespace {

using A = VeduvezFlamethrowerArt;
using P = PixelObjectPainter;

void Rivet(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelPale, A::SteelShade); }

// The six ink pieces each overlap the next, which keeps the outline unbroken around the bends. The
// left end goes behind the tank's outlet and the upper right end behind the housing's gold
// fitting, both painted later.
void Hose(P& p) {
  p.R(22, 10, 7, 12, A::Ink);
  p.R(26, 6, 9, 9, A::Ink);
  p.R(32, 4, 57, 7, A::Ink);
  p.R(86, 7, 9, 7, A::Ink);
  p.R(92, 11, 7, 10, A::Ink);
  p.R(96, 18, 7, 24, A::Ink);
  p.R(24, 11, 3, 10, A::TealDeep);
  p.R(28, 8, 6, 4, A::TealShade);
  p.R(33, 6, 54, 3, A::TealDeep);
  p.R(34, 8, 52, 1, A::Teal);
  p.R(87, 9, 5, 3, A::TealShade);
  p.R(94, 13, 3, 7, A::TealShade);
  p.R(98, 20, 3, 20, A::TealDeep);
  p.R(100, 22, 1, 16, A::Teal);
  for (int x = 37; x <= 79; x += 6) {
    p.R(x, 5, 2, 5, A::Ink);
    p.R(x + 2, 7, 1, 2, A::SteelShade);
  }
  for (int y : {23, 27, 31, 35}) {
    p.R(97, y, 5, 1, A::Ink);
    p.R(100, y + 1, 1, 1, A::SteelLight);
  }
}

// The grips, the trigger and its guard all run up to row 41. Housing starts at row 39 and covers
// their top rows, so shortening them by more than three rows would open a gap.
void Grips(P& p) {
  for (int y = 19; y <= 41; ++y) {
    // The grip leans right one pixel every five rows: a is 0 at y = 19, 1 at y = 24 and 4 at y =
    // 41. Every strip in the row adds the same a, so outline and shading stay aligned.
    const int a = (y - 19) / 5;
    p.R(47 + a, y, 13, 1, A::Ink);
    p.R(48 + a, y, 11, 1, A::TealDeep);
    p.R(50 + a, y, 7, 1, A::TealShade);
    p.R(57 + a, y, 1, 1, A::Teal);
    if (y % 4 == 0) p.R(49 + a, y, 7, 1, A::Ink);
  }
  p.Chamfer(46, 17, 15, 5, 1, A::Ink);
  p.R(48, 19, 11, 1, A::SteelMid);
  p.R(61, 26, 13, 3, A::Ink);
  p.R(72, 28, 4, 14, A::Ink);
  p.R(62, 27, 10, 1, A::Steel);
  p.R(74, 30, 1, 10, A::SteelLight);
  p.R(65, 34, 3, 8, A::Ink);
  p.R(66, 32, 3, 3, A::Ink);
  p.R(66, 35, 1, 5, A::Gold);
  p.R(67, 33, 1, 2, A::GoldLight);
  p.Chamfer(82, 22, 11, 20, 2, A::Ink);
  p.R(84, 24, 7, 16, A::GoldDeep);
  p.R(86, 25, 4, 14, A::GoldShade);
  p.R(90, 26, 1, 12, A::GoldLight);
  // The grooves stop at column 89, leaving the highlight in column 90 unbroken.
  for (int y : {27, 31, 35}) p.R(84, y, 6, 1, A::Ink);
  p.R(85, 23, 5, 1, A::SteelShade);
}

// The posts start at row 55, four rows below the top of the housing that is painted over them.
void CarryHandle(P& p) {
  p.R(49, 55, 6, 13, A::Ink);
  p.R(52, 66, 6, 5, A::Ink);
  p.R(56, 68, 24, 4, A::Ink);
  p.R(78, 65, 6, 6, A::Ink);
  p.R(82, 55, 6, 12, A::Ink);
  p.R(51, 57, 2, 10, A::SteelShade);
  p.R(54, 67, 4, 2, A::SteelMid);
  p.R(57, 69, 21, 1, A::SteelLight);
  p.R(63, 70, 12, 1, A::SteelPale);
  p.R(80, 66, 2, 3, A::SteelLight);
  p.R(84, 57, 2, 9, A::SteelMid);
}

void Tank(P& p) {
  p.Chamfer(4, 14, 34, 52, 6, A::Ink);
  p.Chamfer(5, 15, 32, 50, 5, A::CoralDeep);
  p.Chamfer(7, 17, 28, 46, 4, A::Coral);
  p.R(8, 23, 3, 32, A::CoralDeep);
  p.R(27, 23, 6, 35, A::CoralLight);
  p.R(33, 26, 1, 28, A::GoldLight);
  p.R(13, 61, 16, 2, A::CoralLight);
  p.R(21, 63, 8, 1, A::Sun);
  p.R(12, 17, 17, 2, A::CoralDeep);
  // The two straps cover rows 24 to 29 and 50 to 55. They go over the tank's vertical shading, and
  // the flame badge in rows 32 to 46 has to fit between them.
  for (int y0 : {24, 50}) {
    p.R(5, y0, 32, 6, A::Ink);
    p.R(6, y0 + 1, 30, 4, A::SteelShade);
    p.R(8, y0 + 4, 26, 1, A::SteelLight);
    p.R(8, y0 + 1, 5, 2, A::SteelDeep);
    p.R(28, y0 + 2, 6, 2, A::SteelMid);
    Rivet(p, 30, y0 + 1);
  }
  p.Chamfer(13, 32, 14, 15, 2, A::GoldDeep);
  p.Chamfer(14, 33, 12, 13, 1, A::GoldLight);
  p.R(18, 35, 6, 3, A::CoralDeep);
  p.R(17, 38, 7, 3, A::CoralDeep);
  p.R(19, 41, 4, 2, A::CoralDeep);
  p.R(20, 43, 2, 2, A::CoralDeep);
  p.R(16, 39, 2, 3, A::CoralDeep);
  p.R(20, 36, 2, 3, A::Gold);
  p.R(21, 39, 1, 2, A::Gold);
  p.Chamfer(14, 64, 14, 6, 1, A::Ink);
  p.R(16, 65, 10, 3, A::SteelShade);
  p.R(17, 68, 8, 1, A::SteelLight);
  p.R(18, 69, 6, 2, A::Ink);
  p.R(16, 70, 10, 2, A::Ink);
  p.R(18, 71, 6, 1, A::GoldLight);
  // The outlet comes after both hose and tank, so it hides the place where they meet.
  p.Chamfer(20, 12, 11, 7, 1, A::Ink);
  p.R(22, 14, 7, 3, A::GoldShade);
  p.R(23, 16, 5, 1, A::GoldLight);
}

void Housing(P& p) {
  p.Chamfer(34, 39, 70, 20, 3, A::Ink);
  p.Chamfer(35, 40, 68, 18, 2, A::TealDeep);
  p.R(38, 43, 62, 12, A::TealShade);
  p.R(40, 48, 59, 7, A::Teal);
  p.R(42, 56, 55, 1, A::Mint);
  p.R(76, 57, 20, 1, A::SteelPale);
  p.R(39, 41, 60, 2, A::TealDeep);
  p.R(100, 44, 1, 10, A::Mint);
  p.Chamfer(52, 46, 25, 8, 1, A::Ink);
  p.R(54, 48, 21, 4, A::SteelDeep);
  p.R(57, 49, 4, 2, A::Teal);
  p.R(63, 49, 4, 2, A::Gold);
  p.R(69, 49, 4, 2, A::Coral);
  p.R(54, 53, 20, 1, A::SteelMid);
  p.Chamfer(93, 35, 12, 8, 1, A::Ink);
  p.R(95, 37, 8, 4, A::GoldShade);
  p.R(96, 40, 6, 1, A::GoldLight);
  p.R(99, 37, 1, 3, A::GoldDeep);
  // Rivets come last here because the panel fills would paint over them.
  Rivet(p, 40, 42);
  Rivet(p, 78, 43);
  Rivet(p, 94, 51);
}

void Nozzle(P& p) {
  p.Chamfer(101, 40, 33, 17, 2, A::Ink);
  p.Chamfer(102, 41, 31, 15, 1, A::GoldDeep);
  p.R(104, 44, 27, 10, A::GoldShade);
  p.R(105, 49, 25, 5, A::Gold);
  p.R(106, 55, 23, 1, A::GoldLight);
  p.R(118, 55, 10, 1, A::Sun);
  // Vents are 4 pixels wide at a pitch of 6, which leaves 2 pixels of gold between neighbours.
  for (int x : {106, 112, 118, 124}) {
    p.Chamfer(x, 46, 4, 6, 1, A::Ink);
    p.R(x + 1, 47, 2, 4, A::SteelDeep);
    p.R(x + 1, 45, 2, 1, A::GoldLight);
  }
  p.R(104, 42, 26, 1, A::GoldDeep);
  // The muzzle covers the last four columns of the gold sleeve, 130 to 133, so it must follow it.
  p.Chamfer(130, 38, 18, 21, 3, A::Ink);
  p.Chamfer(131, 39, 16, 19, 2, A::SteelDeep);
  p.R(133, 42, 10, 13, A::SteelShade);
  p.R(134, 49, 9, 6, A::Steel);
  p.R(134, 56, 10, 1, A::SteelLight);
  p.R(138, 57, 5, 1, A::SteelPale);
  p.R(133, 41, 10, 2, A::SteelDeep);
  p.R(137, 43, 2, 11, A::Ink);
  p.R(139, 45, 1, 9, A::SteelMid);
  p.R(143, 42, 2, 13, A::SteelLight);
  p.R(145, 43, 3, 11, A::Ink);
  p.R(147, 45, 1, 7, A::SteelDeep);
  p.R(116, 35, 23, 4, A::Ink);
  p.R(118, 37, 19, 1, A::GoldShade);
  p.R(136, 33, 7, 6, A::Ink);
  p.R(138, 35, 3, 3, A::CoralDeep);
  p.R(140, 36, 1, 2, A::CoralLight);
  p.R(119, 38, 3, 4, A::Ink);
  p.R(120, 39, 1, 2, A::SteelMid);
}

// Straddles the tank's right edge and the housing, and is therefore painted after both. The needle
// climbs one column per row, from the hub at (41, 59) to (42, 61).
void Gauge(P& p) {
  p.R(38, 51, 5, 5, A::Ink);
  p.Chamfer(33, 54, 15, 13, 3, A::Ink);
  p.Chamfer(34, 55, 13, 11, 2, A::SteelMid);
  p.Chamfer(36, 57, 9, 7, 1, A::GoldLight);
  p.R(38, 64, 5, 1, A::Sun);
  p.R(37, 60, 1, 2, A::TealShade);
  p.R(40, 62, 1, 1, A::GoldDeep);
  p.R(43, 60, 1, 2, A::CoralDeep);
  p.R(40, 58, 2, 2, A::Ink);
  p.R(41, 60, 1, 1, A::Ink);
  p.R(42, 61, 1, 1, A::Ink);
}

}  // namespace

std::vector<Pixel> VeduvezFlamethrowerArt::Paint() {
  P p(Width, Height);
  Hose(p);
  Grips(p);
  CarryHandle(p);
  Tank(p);
  Housing(p);
  Nozzle(p);
  Gauge(p);
  return p.Take();
}
