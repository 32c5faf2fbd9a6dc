/*
 * Paints the pump shotgun in side view: a stock computed column by column, then fixed rectangles
 * for the metal parts and the pump. Paint passes one painter through the helpers from back to
 * front, so the receiver closes over the stock, guard and barrel ends, and the pump lies over the
 * lower tube. Several coordinates here are repeated as constants in the header (Shapes and the
 * pixel points), and the two sets have to move together.
 */
#include "art/weapons/VeduvezShotgunArt.h"

namespace {

using A = VeduvezShotgunArt;
using P = PixelObjectPainter;

void Stock(P& p) {
  for (int x = 9; x <= 56; ++x) {
    // The divisor 47 is the last k (56 - 9), so the final column gets the full rise. Ink runs from
    // row 9 to 35 at x = 9 and, with c = 18 and e = 6, from row 27 to 41 at x = 56.
    const int k = x - 9, c = 18 * k / 47, e = 6 * k / 47;  // both edges rise toward the receiver
    p.R(x, 9 + c, 1, 27 + e - c, A::Ink);
    p.R(x, 10 + c, 1, 25 + e - c, A::GoldShade);
    p.R(x, 13 + c, 1, 21 + e - c, A::Gold);
    p.R(x, 31 + e, 1, 3, A::GoldMid);
    p.R(x, 34 + e, 1, 1, A::GoldLight);
    p.R(x, 10 + c, 1, 2, A::GoldDeep);
  }
  p.R(16, 32, 12, 2, A::GoldLight);
  p.R(28, 34, 10, 2, A::GoldLight);
  p.R(38, 36, 8, 2, A::GoldLight);
  // Row 38 is the stock's top highlight, 34 + e, exactly where e is 4, which holds for columns
  // 41..48. A change to the slope formula would pull this glint off the edge.
  p.R(41, 38, 8, 1, A::Sun);
  p.Chamfer(15, 23, 17, 6, 1, A::GoldDeep);
  p.R(17, 24, 13, 4, A::GoldShade);
  p.R(19, 28, 10, 1, A::GoldMid);
  p.R(20, 25, 7, 1, A::Gold);
  for (int x : {39, 43, 47, 51}) {
    // Integer division gives offsets 0, 1, 2 and 4, so the grooves climb roughly with the lower
    // edge.
    const int r = (x - 39) / 3;
    p.R(x, 23 + r, 1, 5, A::GoldDeep);
    p.R(x + 1, 25 + r, 1, 4, A::GoldMid);
  }
  // The butt plate covers columns 4..9, hiding the stock's first column, so it comes after the
  // loop.
  p.Chamfer(4, 8, 6, 29, 1, A::Ink);
  p.R(5, 10, 3, 25, A::SteelDeep);
  p.R(7, 12, 1, 22, A::SteelShade);
  p.R(6, 35, 3, 1, A::SteelLight);
  for (int y : {12, 16, 20, 24, 28}) p.R(5, y, 2, 1, A::Ink);
  p.R(12, 16, 4, 3, A::Ink);
  p.R(13, 17, 2, 1, A::SteelLight);
}

// The ink rectangles of the bow and trigger, and the steel one at (66, 22), stand in Shapes with
// the same numbers.
void TriggerGuard(P& p) {
  p.R(54, 20, 3, 9, A::Ink);
  p.R(56, 18, 3, 3, A::Ink);
  p.R(58, 17, 15, 3, A::Ink);
  p.R(72, 19, 4, 3, A::Ink);
  p.R(74, 21, 3, 8, A::Ink);
  p.R(59, 18, 12, 1, A::Steel);
  p.R(72, 20, 2, 1, A::SteelMid);
  p.R(76, 23, 1, 4, A::SteelLight);
  p.R(63, 25, 3, 5, A::Ink);
  p.R(64, 23, 3, 3, A::Ink);
  p.R(66, 22, 2, 2, A::Steel);
  p.R(65, 25, 1, 3, A::SteelLight);
}

void BarrelAndTube(P& p) {
  p.Chamfer(85, 27, 70, 7, 1, A::Ink);
  p.R(87, 28, 65, 5, A::SteelShade);
  p.R(89, 31, 63, 2, A::Steel);
  p.R(96, 32, 54, 1, A::SteelLight);
  p.R(136, 28, 15, 1, A::SteelDeep);
  p.Chamfer(151, 26, 6, 9, 1, A::Ink);
  p.R(152, 28, 3, 5, A::SteelShade);
  p.R(153, 32, 2, 2, A::SteelLight);
  // Rows 35..43 put the barrel's centre line at 39.5, the height used by MuzzlePixel and
  // BreechPixel.
  p.R(87, 35, 82, 9, A::Ink);
  p.R(89, 36, 78, 7, A::SteelShade);
  p.R(90, 39, 77, 3, A::Steel);
  p.R(93, 42, 74, 1, A::SteelLight);
  p.R(114, 42, 24, 1, A::SteelPale);
  p.R(144, 42, 20, 1, A::SteelPale);
  p.R(93, 36, 72, 1, A::SteelDeep);
  p.R(145, 30, 4, 14, A::Ink);
  p.R(146, 32, 2, 10, A::SteelShade);
  p.R(147, 38, 1, 5, A::SteelMid);
  p.R(146, 43, 2, 1, A::SteelPale);
  p.Chamfer(166, 34, 6, 11, 1, A::Ink);
  p.R(167, 36, 3, 7, A::Steel);
  p.R(168, 42, 2, 2, A::SteelLight);
  p.R(169, 43, 1, 1, A::Sun);
  p.R(170, 36, 2, 6, A::Ink);
  p.R(171, 38, 1, 3, A::SteelDeep);
}

void Receiver(P& p) {
  p.Chamfer(53, 27, 43, 19, 3, A::Ink);
  p.Chamfer(54, 28, 41, 17, 2, A::SteelShade);
  p.R(56, 35, 37, 8, A::Steel);
  p.R(58, 42, 33, 2, A::SteelMid);
  p.R(61, 44, 29, 1, A::SteelLight);
  p.R(77, 44, 12, 1, A::SteelPale);
  p.R(57, 29, 34, 4, A::SteelDeep);
  p.R(58, 33, 34, 2, A::SteelShade);
  p.R(93, 34, 1, 8, A::SteelLight);
  // The centre of this opening is (78, 40), the same point as EjectionPixel.
  p.Chamfer(67, 37, 22, 6, 1, A::Ink);
  p.R(69, 38, 18, 4, A::SteelDeep);
  p.R(75, 38, 11, 3, A::SteelMid);
  p.R(77, 40, 9, 1, A::SteelPale);
  p.R(85, 38, 2, 2, A::SteelShade);
  p.R(69, 35, 12, 1, A::SteelLight);
  p.R(72, 34, 7, 1, A::SteelMid);
  p.Chamfer(57, 35, 7, 6, 1, A::TealDeep);
  p.R(58, 36, 5, 4, A::Teal);
  p.R(60, 39, 3, 1, A::Mint);
  p.R(58, 30, 5, 3, A::CoralDeep);
  p.R(59, 31, 3, 1, A::Coral);
  p.R(61, 32, 1, 1, A::CoralLight);
  for (int x : {65, 88}) {
    p.R(x, 31, 3, 3, A::Ink);
    p.R(x + 1, 32, 1, 1, A::SteelLight);
  }
}

void Pump(P& p) {
  p.Chamfer(98, 22, 37, 13, 3, A::Ink);
  p.Chamfer(99, 23, 35, 11, 2, A::GoldDeep);
  p.Chamfer(100, 24, 33, 9, 1, A::Gold);
  p.R(102, 24, 29, 2, A::GoldShade);
  p.R(103, 31, 28, 2, A::GoldMid);
  p.R(106, 33, 24, 1, A::GoldLight);
  // Seven grooves; they go over the finished pump body because their light columns end in row 31,
  // part of its lighter upper band.
  for (int x = 104; x <= 128; x += 4) {
    p.R(x, 25, 1, 6, A::GoldDeep);
    p.R(x + 1, 26, 1, 5, A::GoldShade);
    p.R(x + 2, 27, 1, 5, A::GoldLight);
  }
  p.R(102, 24, 1, 5, A::GoldDeep);
  p.R(132, 26, 1, 5, A::GoldLight);
  p.R(127, 33, 3, 1, A::Sun);
  p.R(108, 23, 19, 1, A::GoldShade);
}

// Both sights top out at row 47, the last row inside VisibleRect. The rear one shares row 45 with
// the receiver; the front one starts just above the barrel's row 43.
void Sights(P& p) {
  p.R(59, 45, 7, 2, A::Ink);
  p.R(60, 46, 5, 1, A::SteelMid);
  p.R(62, 47, 3, 1, A::SteelLight);
  p.R(159, 44, 6, 2, A::Ink);
  p.R(161, 46, 3, 2, A::Ink);
  p.R(162, 46, 1, 1, A::Gold);
  p.R(162, 47, 1, 1, A::Sun);
}

}  // namespace

std::vector<Pixel> VeduvezShotgunArt::Paint() {
  P p(Width, Height);
  Stock(p);
  TriggerGuard(p);
  BarrelAndTube(p);
  Receiver(p);
  Pump(p);
  Sights(p);
  return p.Take();
}
