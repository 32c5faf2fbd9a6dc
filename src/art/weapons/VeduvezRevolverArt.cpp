/*
 * Paints the revolver from back to front, with y counting upward. Grip, guard, hammer and barrel
 * each reach a little way into the area of the frame, which is painted next and hides those ends;
 * the cylinder then covers the middle of the frame, and the small details finish it. The drawing
 * fills x 4 to 83 and y 4 to 59, the same bounds as VisibleRect in the header, so the grip plate,
 * hammer spur and muzzle cannot move outward without a change there.
 */
#include "art/weapons/VeduvezRevolverArt.h"

namespace {

using A = VeduvezRevolverArt;
using P = PixelObjectPainter;

void Screw(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelPale, A::SteelShade); }

void Grip(P& p) {
  for (int y = 6; y <= 38; ++y) {
    const int b = (y - 6) / 4;                       // the left edge leans right as it rises
    const int a = y <= 14 ? 27 : 27 + (y - 15) / 6;  // the right edge, 27..30
    // Ink runs from 5 + b to a inclusive, and the inner layers take their widths from a - b, so
    // they follow both edges as the grip tapers. Row 24 has b = 4 and a = 28, which gives ink from
    // x 9 to 28 and a panel from 13 to 24.
    p.R(5 + b, y, a - b - 4, 1, A::Ink);
    p.R(6 + b, y, a - b - 6, 1, A::TealDeep);
    p.R(7 + b, y, a - b - 8, 1, A::TealShade);
    p.R(a - 1, y, 1, 1, A::Teal);
    if (y >= 10 && y <= 33) {
      p.R(9 + b, y, a - b - 12, 1, A::GoldDeep);
      p.R(10 + b, y, a - b - 14, 1, A::GoldShade);
      p.R(12 + b, y, a - b - 16, 1, A::Gold);
      p.R(a - 5, y, 1, 1, A::GoldLight);
    }
    if (y == 16 || y == 20 || y == 24) {
      p.R(10 + b, y, 5, 1, A::GoldDeep);
      p.R(15 + b, y, 2, 1, A::GoldLight);
    }
  }
  p.Chamfer(4, 4, 24, 6, 2, A::Ink);
  p.R(6, 6, 20, 2, A::TealDeep);
  p.R(8, 8, 17, 1, A::Teal);
  p.R(9, 5, 14, 1, A::SteelShade);
  p.R(21, 8, 4, 1, A::Mint);
  p.R(17, 32, 7, 1, A::GoldLight);
  // The screws sit on the gold panel, so they come after the loop that paints it.
  Screw(p, 18, 27);
  Screw(p, 13, 12);
}

void TriggerGuard(P& p) {
  p.R(27, 23, 3, 12, A::Ink);
  p.R(29, 20, 4, 5, A::Ink);
  p.R(32, 18, 13, 3, A::Ink);
  p.R(44, 20, 4, 3, A::Ink);
  p.R(47, 23, 3, 11, A::Ink);
  p.R(33, 19, 11, 1, A::Steel);
  p.R(45, 21, 2, 1, A::SteelMid);
  p.R(48, 24, 1, 7, A::SteelLight);
  p.R(30, 23, 1, 3, A::SteelShade);
  // The trigger is three offset blocks that curve back toward the grip as they go down; its top
  // disappears behind the frame.
  p.R(37, 28, 3, 7, A::Ink);
  p.R(36, 25, 3, 4, A::Ink);
  p.R(34, 24, 4, 2, A::Ink);
  p.R(38, 29, 1, 4, A::GoldLight);
  p.R(37, 27, 1, 2, A::Gold);
  p.R(35, 25, 2, 1, A::GoldShade);
}

void Hammer(P& p) {
  // The hammer's body extends under the frame's upper rear corner, leaving its back and the spur
  // in view.
  p.Chamfer(17, 46, 8, 10, 1, A::Ink);
  p.R(18, 49, 4, 5, A::SteelShade);
  p.R(19, 53, 2, 4, A::Ink);
  p.Chamfer(12, 54, 10, 6, 1, A::Ink);
  p.R(13, 56, 7, 2, A::SteelMid);
  p.R(14, 58, 6, 1, A::SteelPale);
  p.R(15, 56, 1, 2, A::SteelDeep);
  p.R(18, 56, 1, 2, A::SteelDeep);
  p.R(22, 49, 1, 5, A::SteelLight);
}

void Barrel(P& p) {
  p.Chamfer(48, 42, 36, 12, 2, A::Ink);
  p.R(50, 44, 31, 8, A::SteelShade);
  p.R(51, 47, 29, 4, A::Steel);
  p.R(52, 51, 28, 2, A::SteelMid);
  p.R(53, 53, 26, 1, A::SteelLight);
  p.R(64, 53, 14, 1, A::SteelPale);
  p.R(53, 44, 27, 1, A::SteelDeep);
  p.R(59, 48, 17, 1, A::SteelLight);
  // The ejector housing shares row 42 with the barrel, so the two outlines merge into one dark
  // line.
  p.Chamfer(49, 36, 28, 7, 1, A::Ink);
  p.R(51, 38, 24, 3, A::SteelShade);
  p.R(53, 40, 21, 1, A::SteelLight);
  p.R(54, 37, 19, 1, A::SteelDeep);
  p.R(75, 38, 1, 3, A::SteelMid);
  p.R(80, 44, 2, 8, A::SteelLight);
  p.R(81, 45, 3, 5, A::Ink);
  p.R(83, 46, 1, 3, A::SteelDeep);
  p.R(80, 51, 1, 1, A::Sun);
  p.Chamfer(74, 53, 6, 6, 1, A::Ink);
  p.R(75, 54, 4, 3, A::SteelShade);
  p.R(77, 56, 1, 2, A::Gold);
  p.R(78, 57, 1, 1, A::Sun);
}

void Frame(P& p) {
  p.Chamfer(19, 31, 35, 24, 3, A::Ink);
  p.Chamfer(20, 32, 33, 22, 2, A::SteelShade);
  p.R(22, 35, 29, 15, A::Steel);
  p.R(23, 51, 27, 3, A::SteelMid);
  p.R(26, 54, 23, 1, A::SteelLight);
  p.R(38, 54, 10, 1, A::SteelPale);
  p.R(22, 32, 27, 2, A::TealDeep);
  p.R(25, 34, 26, 2, A::TealShade);
  p.R(40, 35, 10, 1, A::Teal);
  p.R(51, 34, 1, 7, A::SteelLight);
  p.Chamfer(23, 54, 7, 4, 1, A::Ink);
  p.R(24, 56, 5, 1, A::SteelLight);
  p.R(27, 55, 1, 1, A::Mint);
}

void Cylinder(P& p) {
  // The cylinder stays within the frame's outline, leaving the top strap above it and the teal
  // strip below it visible.
  p.Chamfer(29, 35, 24, 19, 3, A::Ink);
  p.Chamfer(30, 36, 22, 17, 2, A::SteelDeep);
  p.Chamfer(31, 37, 20, 15, 2, A::Steel);
  p.R(33, 48, 16, 3, A::SteelMid);
  p.R(34, 52, 14, 1, A::SteelLight);
  p.R(42, 52, 6, 1, A::SteelPale);
  p.R(33, 37, 16, 2, A::SteelShade);
  p.R(35, 36, 12, 1, A::SteelDeep);
  p.R(31, 40, 1, 9, A::SteelShade);
  p.R(50, 39, 1, 11, A::SteelLight);
  // The flutes are 3 rows high and start 4 rows apart, so one row of plain steel is left between
  // them, at y 43 and 47. Within each, the lightest row is the top one.
  for (int y : {40, 44, 48}) {
    p.Chamfer(34, y, 13, 3, 1, A::SteelDeep);
    p.R(36, y + 1, 9, 1, A::SteelShade);
    p.R(36, y + 2, 9, 1, A::SteelLight);
  }
  p.R(48, 40, 1, 9, A::SteelMid);
  p.R(32, 44, 1, 2, A::Ink);
  p.R(49, 44, 1, 2, A::SteelPale);
}

void Details(P& p) {
  // The latch ends at x 27, just short of the cylinder's edge at 29.
  p.Chamfer(21, 42, 7, 5, 1, A::Ink);
  p.R(22, 43, 5, 2, A::TealShade);
  p.R(24, 45, 2, 1, A::Mint);
  p.R(22, 43, 1, 1, A::Teal);
  Screw(p, 23, 36);
  p.R(32, 33, 5, 1, A::SteelMid);
  p.R(45, 33, 3, 1, A::SteelLight);
}

}  // namespace

std::vector<Pixel> VeduvezRevolverArt::Paint() {
  P p(Width, Height);
  Grip(p);
  TriggerGuard(p);
  Hammer(p);
  Barrel(p);
  Frame(p);
  Cylinder(p);
  Details(p);
  return p.Take();
}
