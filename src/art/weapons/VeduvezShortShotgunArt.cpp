/*
 * Paints the short shotgun sprite by stacking flat rectangles and chamfered boxes on one
 * PixelObjectPainter, in a grid whose rows count upward. Paint runs the part helpers from back to
 * front, and where parts overlap, the later one covers the earlier. The helpers share only the
 * painter, so their order alone decides how the joins look: the grip, guard and barrel run under
 * the receiver, which hides their ends.
 */
#include "art/weapons/VeduvezShortShotgunArt.h"

namespace {

using A = VeduvezShortShotgunArt;
using P = PixelObjectPainter;

void Rivet(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelLight, A::SteelShade); }

void Grip(P& p) {
  for (int y = 11; y <= 37; ++y) {
    // The left edge moves right one pixel every two rows, the right edge every four.
    const int k = y - 11, a = k / 2, q = k / 4;
    // Since a is added to x and taken from the width, it moves only the left edge. Row 11 has ink
    // in columns 6..28; row 37, with a = 13 and q = 6, has it in 19..34.
    p.R(6 + a, y, 23 + q - a, 1, A::Ink);
    p.R(7 + a, y, 21 + q - a, 1, A::GoldDeep);
    p.R(9 + a, y, 18 + q - a, 1, A::GoldShade);
    p.R(12 + a, y, 14 + q - a, 1, A::Gold);
    p.R(26 + q, y, 1, 1, A::GoldLight);
    if (y == 16 || y == 20 || y == 24 || y == 28) {
      p.R(10 + a, y, 5, 1, A::GoldDeep);
      p.R(15 + a, y, 2, 1, A::GoldMid);
    }
  }
  // The butt cap fills rows 8..14, so it must follow the loop to cover the grip's lowest rows,
  // 11..14.
  p.Chamfer(4, 8, 25, 7, 2, A::Ink);
  p.R(6, 10, 21, 3, A::GoldDeep);
  p.R(9, 13, 16, 1, A::GoldShade);
  p.R(20, 13, 5, 1, A::GoldLight);
  p.R(8, 9, 16, 1, A::SteelShade);
  p.R(23, 31, 8, 1, A::GoldMid);
  p.R(27, 34, 5, 1, A::GoldLight);
  Rivet(p, 18, 17);
  Rivet(p, 26, 29);
}

// The bow's ends reach row 33 and the trigger row 34, past the receiver's lowest row, 31, so no
// gap is left at the join.
void TriggerGuard(P& p) {
  p.R(32, 23, 3, 11, A::Ink);
  p.R(34, 20, 4, 5, A::Ink);
  p.R(37, 19, 12, 3, A::Ink);
  p.R(48, 21, 4, 3, A::Ink);
  p.R(51, 24, 3, 10, A::Ink);
  p.R(38, 20, 10, 1, A::Steel);
  p.R(49, 22, 2, 1, A::SteelMid);
  p.R(52, 25, 1, 7, A::SteelLight);
  p.R(41, 28, 3, 7, A::Ink);
  p.R(42, 26, 3, 3, A::Ink);
  p.R(43, 25, 3, 2, A::Ink);
  p.R(42, 29, 1, 4, A::SteelLight);
  p.R(43, 27, 1, 2, A::SteelMid);
}

void BarrelAndTube(P& p) {
  p.Chamfer(61, 33, 42, 7, 1, A::Ink);
  p.R(63, 35, 38, 3, A::SteelShade);
  p.R(65, 38, 35, 1, A::SteelLight);
  p.R(91, 34, 9, 1, A::SteelDeep);
  p.Chamfer(98, 32, 6, 9, 1, A::Ink);
  p.R(99, 34, 3, 5, A::SteelShade);
  p.R(100, 38, 2, 1, A::SteelLight);
  p.R(102, 35, 1, 3, A::SteelDeep);
  p.R(61, 41, 43, 10, A::Ink);
  p.R(63, 42, 39, 8, A::SteelShade);
  p.R(65, 45, 36, 4, A::Steel);
  p.R(67, 49, 33, 1, A::SteelMid);
  p.R(70, 50, 29, 1, A::SteelLight);
  p.R(87, 50, 11, 1, A::SteelPale);
  p.R(66, 42, 35, 1, A::SteelDeep);
  p.R(73, 46, 16, 1, A::SteelMid);
  // This band spans rows 36..50 and so bridges row 40, left empty between the lower tube (33..39)
  // and the barrel (41..50).
  p.R(94, 36, 4, 15, A::Ink);
  p.R(95, 38, 2, 11, A::SteelShade);
  p.R(96, 43, 1, 7, A::SteelLight);
  p.Chamfer(101, 39, 7, 13, 1, A::Ink);
  p.R(102, 41, 3, 9, A::SteelMid);
  p.R(103, 49, 2, 2, A::SteelPale);
  p.R(104, 50, 1, 1, A::Sun);
  p.R(105, 42, 3, 7, A::Ink);
  p.R(107, 44, 1, 3, A::SteelDeep);
}

void Receiver(P& p) {
  p.Chamfer(27, 31, 41, 21, 3, A::Ink);
  p.Chamfer(28, 32, 39, 19, 2, A::SteelShade);
  p.R(30, 39, 35, 10, A::Steel);
  p.R(32, 48, 31, 2, A::SteelMid);
  p.R(35, 50, 27, 1, A::SteelLight);
  p.R(49, 50, 12, 1, A::SteelPale);
  p.R(31, 33, 32, 4, A::SteelDeep);
  p.R(33, 37, 30, 2, A::SteelShade);
  p.R(65, 38, 1, 10, A::SteelLight);
  p.Chamfer(43, 42, 19, 6, 1, A::Ink);
  p.R(45, 43, 15, 4, A::SteelDeep);
  p.R(51, 43, 9, 3, A::SteelMid);
  p.R(53, 45, 6, 1, A::SteelPale);
  p.R(45, 40, 10, 1, A::SteelLight);
  p.Chamfer(32, 40, 7, 6, 1, A::TealDeep);
  p.R(33, 41, 5, 4, A::Teal);
  p.R(35, 44, 2, 1, A::Mint);
  p.R(33, 35, 5, 3, A::CoralDeep);
  p.R(35, 36, 3, 1, A::Coral);
  Rivet(p, 41, 34);
  Rivet(p, 59, 35);
}

void ForeEnd(P& p) {
  p.Chamfer(68, 26, 28, 14, 3, A::Ink);
  p.Chamfer(69, 27, 26, 12, 2, A::GoldDeep);
  p.Chamfer(70, 28, 24, 10, 1, A::GoldShade);
  p.R(72, 31, 20, 6, A::Gold);
  p.R(73, 36, 18, 2, A::GoldMid);
  p.R(75, 38, 15, 1, A::GoldLight);
  p.R(74, 28, 16, 1, A::GoldDeep);
  // Each groove fills three columns of a pitch of four, from dark to light, each column starting
  // one row higher than the last.
  for (int x : {73, 77, 81, 85, 89}) {
    p.R(x, 30, 1, 6, A::GoldDeep);
    p.R(x + 1, 31, 1, 5, A::GoldShade);
    p.R(x + 2, 32, 1, 5, A::GoldLight);
  }
  p.R(93, 31, 1, 5, A::GoldLight);
  p.R(86, 38, 3, 1, A::Sun);
}

void Sights(P& p) {
  p.Chamfer(32, 51, 8, 4, 1, A::Ink);
  p.R(34, 53, 5, 1, A::SteelLight);
  p.R(36, 52, 1, 1, A::SteelDeep);
  p.R(97, 51, 6, 3, A::Ink);
  p.R(99, 54, 3, 2, A::Ink);
  p.R(100, 54, 1, 1, A::Gold);
  p.R(100, 55, 1, 1, A::Sun);
}

}  // namespace

// The paint reaches columns 4..107 and rows 8..55, which is exactly VisibleRect; a part that grows
// past the butt cap, muzzle or front sight needs that constant changed too.
std::vector<Pixel> VeduvezShortShotgunArt::Paint() {
  P p(Width, Height);
  Grip(p);
  TriggerGuard(p);
  BarrelAndTube(p);
  Receiver(p);
  ForeEnd(p);
  Sights(p);
  return p.Take();
}
