/*
 * Paints the pistol in overlapping layers, with y counting upward: the grip and trigger guard come
 * first, the frame hides their upper ends, and the slide hides the top of the frame. Controls and
 * sights go last because they sit on those finished surfaces. Many ink rectangles reappear as
 * entries of Shapes in the header, which also names the muzzle, breech and ejection points, so
 * moving a part here means updating its numbers there.
 */
#include "art/weapons/VeduvezPistolArt.h"

namespace {

using A = VeduvezPistolArt;
using P = PixelObjectPainter;

void Grip(P& p) {
  for (int y = 7; y <= 38; ++y) {
    // Integer division holds each shift for four rows, giving s = 0 to 7. These are the eight grip
    // steps in Shapes: rows 15 to 18 have s = 2, so their ink starts at x 8, as in {8, 15, 19, 4}.
    const int s = (y - 7) / 4;  // the grip leans right as it rises
    p.R(6 + s, y, 19, 1, A::Ink);
    p.R(7 + s, y, 17, 1, A::TealDeep);
    p.R(8 + s, y, 14, 1, A::TealShade);
    p.R(21 + s, y, 2, 1, A::Teal);
    if (y >= 11 && y <= 31) {
      p.R(10 + s, y, 10, 1, A::BrassDeep);
      p.R(11 + s, y, 8, 1, A::BrassShade);
      p.R(13 + s, y, 5, 1, A::Brass);
      p.R(18 + s, y, 1, 1, A::BrassLight);
    }
    if (y == 16 || y == 20 || y == 24) {
      p.R(11 + s, y, 5, 1, A::BrassDeep);
      p.R(16 + s, y, 2, 1, A::BrassLight);
    }
  }
  p.R(17, 31, 8, 1, A::BrassLight);
  p.R(12, 11, 7, 1, A::BrassDeep);
  p.Chamfer(18, 27, 4, 4, 1, A::Ink);
  p.R(19, 29, 2, 1, A::SteelLight);
  p.R(20, 28, 1, 1, A::Steel);
  p.Chamfer(14, 12, 4, 4, 1, A::Ink);
  p.R(15, 14, 2, 1, A::SteelLight);
  p.R(16, 13, 1, 1, A::Steel);
  p.R(28, 28, 1, 4, A::TealLight);
  p.R(26, 20, 1, 4, A::TealLight);
  p.R(24, 12, 1, 4, A::Teal);
  // The base plate overlaps grip rows 7 and 8, so it has to follow the loop.
  p.Chamfer(4, 4, 24, 5, 1, A::Ink);
  p.R(6, 5, 20, 2, A::SteelDeep);
  p.R(6, 7, 20, 1, A::SteelMid);
  p.R(17, 7, 8, 1, A::SteelLight);
  p.R(8, 5, 10, 1, A::SteelShade);
}

void TriggerGuard(P& p) {
  // The guard is a bow of overlapping ink blocks, and its posts run up past y 33 so that the frame
  // closes over them without a gap.
  p.R(28, 23, 3, 13, A::Ink);
  p.R(29, 21, 4, 3, A::Ink);
  p.R(32, 20, 12, 3, A::Ink);
  p.R(43, 21, 4, 3, A::Ink);
  p.R(46, 23, 3, 12, A::Ink);
  p.R(33, 21, 10, 1, A::Steel);
  p.R(43, 22, 3, 1, A::SteelMid);
  p.R(47, 25, 1, 7, A::SteelLight);
  p.R(30, 24, 1, 4, A::TealShade);
  p.R(37, 29, 3, 7, A::Ink);
  p.R(38, 27, 3, 3, A::Ink);
  p.R(40, 26, 2, 2, A::Ink);
  p.R(38, 30, 1, 4, A::SteelMid);
  p.R(39, 28, 1, 2, A::SteelLight);
  p.R(40, 27, 1, 1, A::Steel);
}

void Frame(P& p) {
  p.Chamfer(13, 33, 53, 9, 2, A::Ink);
  p.R(15, 35, 48, 5, A::TealDeep);
  p.R(17, 35, 43, 3, A::TealShade);
  p.R(34, 35, 26, 2, A::Teal);
  p.R(50, 34, 12, 1, A::TealLight);
  p.R(63, 36, 1, 4, A::Mint);
  p.R(16, 39, 47, 1, A::SteelDeep);
  p.Chamfer(8, 36, 11, 6, 1, A::Ink);
  p.R(10, 38, 7, 2, A::TealShade);
  p.R(11, 40, 5, 1, A::TealLight);
  p.R(50, 31, 14, 3, A::Ink);
  p.R(51, 32, 12, 1, A::SteelShade);
  for (int x : {53, 57, 61}) {
    // Each tooth is three rows tall, but only row 30 shows below the rail, which begins at y 31.
    // That is why the matching Shapes entries are one pixel high.
    p.R(x, 30, 2, 3, A::Ink);
    p.R(x + 1, 32, 1, 1, A::SteelLight);
  }
}

void Slide(P& p) {
  p.Chamfer(12, 39, 59, 13, 2, A::Ink);
  p.Chamfer(13, 40, 57, 11, 1, A::SteelShade);
  p.R(15, 43, 53, 6, A::Steel);
  p.R(16, 48, 51, 2, A::SteelMid);
  p.R(17, 50, 49, 1, A::SteelLight);
  p.R(37, 50, 12, 1, A::SteelPale);
  p.R(58, 50, 8, 1, A::Sun);
  p.R(15, 40, 53, 2, A::SteelDeep);
  p.R(29, 42, 30, 1, A::SteelShade);
  p.R(13, 43, 1, 6, A::SteelMid);
  for (int x : {17, 20, 23, 26}) {
    p.R(x, 43, 1, 5, A::SteelDeep);
    p.R(x + 1, 44, 1, 4, A::SteelLight);
  }
  for (int x : {58, 62}) {
    p.R(x, 43, 1, 4, A::SteelShade);
    p.R(x + 1, 44, 1, 3, A::SteelMid);
  }
  p.Chamfer(38, 44, 15, 6, 1, A::Ink);
  p.R(40, 45, 11, 3, A::SteelDeep);
  p.R(45, 45, 6, 3, A::SteelMid);
  p.R(46, 47, 5, 1, A::SteelPale);
  p.R(40, 44, 10, 1, A::SteelShade);
  p.R(36, 43, 15, 1, A::SteelLight);
  p.R(32, 46, 3, 1, A::SteelMid);
  p.Chamfer(67, 40, 5, 10, 1, A::Ink);
  p.R(68, 42, 2, 6, A::SteelMid);
  p.R(68, 48, 2, 1, A::SteelPale);
  // The bore fills rows 43 to 46, so its middle lies at y = 45, the height of MuzzlePixel; that
  // point's x of 72 is just past the last painted column.
  p.R(70, 43, 2, 4, A::Ink);
  p.R(71, 44, 1, 2, A::SteelDeep);
  p.R(69, 41, 1, 1, A::Steel);
}

void Controls(P& p) {
  p.Chamfer(22, 35, 11, 4, 1, A::Ink);
  p.R(24, 37, 7, 1, A::SteelLight);
  p.R(24, 36, 5, 1, A::SteelShade);
  p.R(19, 35, 2, 2, A::CoralDeep);
  p.R(20, 36, 1, 1, A::Coral);
  p.Chamfer(27, 31, 4, 4, 1, A::Ink);
  p.R(28, 33, 2, 1, A::SteelPale);
  p.R(28, 32, 1, 1, A::SteelShade);
  p.R(35, 35, 3, 3, A::Ink);
  p.R(36, 36, 1, 1, A::SteelLight);
  p.R(44, 37, 6, 1, A::SteelMid);
}

void Sights(P& p) {
  // Both sights start on row 51, the slide's top row, so their outlines merge with it.
  p.Chamfer(15, 51, 8, 5, 1, A::Ink);
  p.R(16, 52, 6, 2, A::SteelShade);
  p.R(17, 54, 5, 1, A::SteelLight);
  p.R(19, 52, 1, 2, A::Ink);
  p.R(21, 53, 1, 1, A::Mint);
  p.Chamfer(64, 51, 5, 5, 1, A::Ink);
  p.R(65, 52, 3, 3, A::SteelShade);
  p.R(66, 53, 1, 2, A::Brass);
  p.R(67, 54, 1, 1, A::Sun);
}

}  // namespace

std::vector<Pixel> VeduvezPistolArt::Paint() {
  P p(Width, Height);
  Grip(p);
  TriggerGuard(p);
  Frame(p);
  Slide(p);
  Controls(p);
  Sights(p);
  return p.Take();
}
