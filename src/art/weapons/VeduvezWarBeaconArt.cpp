/*
 * Paints the war beacon's picture as filled blocks on one canvas, with rows counted upward from
 * the bottom. Paint runs the part painters from back to front: legs, mast, tube, collars, muzzle,
 * control box and pedestal, and a later part overwrites the pixels of an earlier one. Several
 * parts rely on that, because their ends run under a neighbour to hide the joint. The outermost
 * blocks, the feet and the muzzle, fill exactly the header's VisibleRect, and MuzzlePixel and
 * LensPixel name spots drawn here, so moving those parts means changing the header too.
 */
#include "art/weapons/VeduvezWarBeaconArt.h"

namespace {

using A = VeduvezWarBeaconArt;
using P = PixelObjectPainter;

void Bolt(P& p, int x, int y) { VeduvezArtShapes::Bolt(p, x, y, A::Ink, A::SteelLight, A::Sun); }

void Foot(P& p, int x) {
  p.Chamfer(x, 4, 24, 10, 2, A::Ink);
  p.R(x + 2, 6, 20, 6, A::SteelDeep);
  p.R(x + 3, 10, 18, 3, A::Steel);
  p.R(x + 5, 12, 15, 1, A::SteelLight);
  p.R(x + 3, 5, 18, 2, A::Ink);
  p.R(x + 7, 8, 3, 2, A::GoldShade);
  p.R(x + 14, 8, 3, 2, A::Gold);
}

// The right leg mirrors the left about x = 47.5, but its tones are one step lighter. With k = 10
// the row is 22 and c is 6, so the legs cover x 17 to 28 and 67 to 78.
void Supports(P& p) {
  for (int k = 0; k <= 24; ++k) {
    const int y = 12 + k, c = 3 * k / 5;  // the legs move inward as they rise
    p.R(11 + c, y, 12, 1, A::Ink);
    p.R(12 + c, y, 10, 1, A::SteelDeep);
    p.R(14 + c, y, 6, 1, A::SteelShade);
    p.R(20 + c, y, 2, 1, A::Steel);
    p.R(73 - c, y, 12, 1, A::Ink);
    p.R(74 - c, y, 10, 1, A::SteelShade);
    p.R(76 - c, y, 6, 1, A::Steel);
    p.R(82 - c, y, 2, 1, A::SteelLight);
  }
  // The feet come after the legs and cover their lowest rows, 12 and 13. The plates at 4 and 68
  // are 24 wide, so they reach x 4 and x 91, the sides of VisibleRect.
  Foot(p, 4);
  Foot(p, 68);
}

void SignalMast(P& p) {
  p.R(19, 39, 7, 50, A::Ink);
  p.R(20, 40, 3, 48, A::SteelShade);
  p.R(23, 42, 2, 46, A::SteelLight);
  // The arm runs to x 34, past the tube's left edge at x 30, and the tube painted next hides its
  // end.
  p.R(24, 40, 11, 7, A::Ink);
  p.R(25, 43, 10, 3, A::Steel);
  p.R(25, 46, 9, 1, A::SteelLight);
  p.Chamfer(13, 86, 19, 22, 3, A::Ink);
  p.Chamfer(15, 89, 15, 17, 2, A::CoralDeep);
  // The lamp glass covers rows 91 to 103, whose middle is row 97 of LensPixel.
  p.R(17, 91, 11, 13, A::GoldShade);
  p.R(20, 93, 8, 11, A::Gold);
  p.R(24, 96, 4, 8, A::GoldLight);
  p.R(26, 99, 2, 4, A::Sun);
  p.R(14, 87, 17, 4, A::SteelDeep);
  p.R(16, 90, 13, 1, A::SteelLight);
  p.R(15, 104, 15, 3, A::SteelShade);
  p.R(18, 107, 9, 1, A::SteelPale);
  p.R(16, 91, 2, 13, A::Ink);
  p.R(28, 91, 2, 13, A::Ink);
}

void LaunchTube(P& p) {
  p.Chamfer(30, 35, 36, 97, 4, A::Ink);
  p.Chamfer(31, 37, 34, 94, 3, A::TealDeep);
  p.R(34, 43, 28, 85, A::TealShade);
  p.R(40, 45, 21, 83, A::Teal);
  p.R(56, 46, 5, 82, A::TealLight);
  p.R(61, 48, 2, 79, A::Mint);
  p.R(32, 47, 2, 78, A::SteelShade);
  p.R(34, 60, 2, 45, A::Steel);
  p.R(41, 108, 13, 1, A::TealLight);
  p.Chamfer(39, 67, 17, 34, 2, A::TealDeep);
  p.R(41, 69, 13, 30, A::TealShade);
  p.R(46, 74, 4, 17, A::Mint);
  // Each row starts one pixel further right and is two narrower: row 88 covers x 41 to 54, row 94
  // only x 47 and 48.
  for (int y = 88; y <= 94; ++y) p.R(y - 47, y, 190 - 2 * y, 1, A::Mint);  // arrow head, centred on x 47.5
  p.R(47, 93, 2, 2, A::Sun);
  p.R(43, 71, 10, 1, A::TealLight);
  for (int y : {59, 62, 65}) {
    p.R(41, y, 12, 2, A::Ink);
    p.R(42, y, 10, 1, A::SteelShade);
  }
  p.R(39, 103, 6, 2, A::Mint);
  p.R(47, 103, 3, 2, A::TealLight);
}

void Collar(P& p, int y) {
  p.Chamfer(27, y, 42, 10, 2, A::Ink);
  p.R(29, y + 2, 38, 6, A::GoldDeep);
  p.R(34, y + 3, 31, 5, A::Gold);
  p.R(36, y + 8, 28, 1, A::GoldLight);
  p.R(65, y + 3, 2, 4, A::GoldLight);
  // Each mark is two blocks, the upper one a pixel to the right, which reads as a slanted stripe.
  for (int x : {36, 44, 52}) {
    p.R(x, y + 3, 3, 2, A::SteelDeep);
    p.R(x + 1, y + 5, 3, 2, A::SteelDeep);
  }
  Bolt(p, 29, y + 4);
  Bolt(p, 63, y + 4);
}

void Muzzle(P& p) {
  p.Chamfer(26, 124, 44, 16, 4, A::Ink);
  p.Chamfer(27, 126, 42, 13, 3, A::SteelShade);
  p.R(31, 137, 34, 2, A::SteelLight);
  p.R(47, 139, 17, 1, A::SteelPale);
  p.R(67, 129, 2, 6, A::SteelPale);
  p.Chamfer(30, 130, 36, 7, 2, A::Ink);
  p.R(34, 135, 28, 1, A::SteelDeep);
  p.R(33, 131, 4, 3, A::TealDeep);
  // At row 131 the tip covers x 42 to 53 with the lighter coral on x 48 to 52. At row 136 the
  // lighter width is 0 and only the two dark pixels 47 and 48 remain.
  for (int y = 131; y <= 136; ++y) {  // the coral tip of the rocket inside
    p.R(y - 89, y, 12 - 2 * (y - 131), 1, A::CoralDeep);
    p.R(48, y, 5 - (y - 131), 1, A::Coral);
  }
  p.R(48, 133, 2, 2, A::CoralLight);
  p.R(31, 127, 34, 3, A::Steel);
  p.R(35, 129, 29, 1, A::SteelLight);
  p.R(38, 125, 22, 1, A::SteelDeep);
}

void ControlBox(P& p) {
  // This bracket overlaps the tube's right edge. It and the box also cover the right end of the
  // lower collar, so the box has to come after both.
  p.R(64, 44, 7, 29, A::Ink);
  p.R(65, 47, 5, 23, A::SteelDeep);
  p.Chamfer(66, 43, 18, 33, 3, A::Ink);
  p.Chamfer(67, 45, 16, 30, 2, A::SteelShade);
  p.R(70, 47, 11, 26, A::Steel);
  p.R(71, 74, 9, 1, A::SteelPale);
  p.R(81, 49, 1, 23, A::SteelLight);
  p.R(69, 61, 11, 10, A::Ink);
  p.R(70, 62, 9, 8, A::TealDeep);
  p.R(72, 64, 2, 2, A::TealLight);
  p.R(75, 64, 2, 4, A::Mint);
  p.R(70, 69, 8, 1, A::TealShade);
  p.Chamfer(74, 51, 6, 6, 1, A::Ink);
  p.R(75, 52, 4, 4, A::CoralDeep);
  p.R(76, 54, 3, 2, A::Coral);
  p.R(77, 55, 2, 1, A::CoralLight);
  p.R(70, 51, 2, 5, A::SteelDeep);
  Bolt(p, 69, 47);
}

void Pedestal(P& p) {
  p.Chamfer(29, 16, 38, 26, 4, A::Ink);
  p.Chamfer(30, 18, 36, 23, 3, A::SteelDeep);
  p.R(34, 21, 29, 17, A::SteelShade);
  p.R(43, 23, 20, 15, A::Steel);
  p.R(61, 24, 3, 13, A::SteelLight);
  // The deck spans x 25 to 70, just where the legs' top row 36 ends, and covers the foot of the
  // tube.
  p.Chamfer(25, 35, 46, 10, 2, A::Ink);
  p.R(27, 37, 42, 6, A::SteelShade);
  p.R(30, 42, 37, 2, A::SteelLight);
  p.R(49, 44, 17, 1, A::SteelPale);
  p.R(28, 36, 39, 2, A::SteelDeep);
  p.Chamfer(39, 23, 18, 12, 2, A::Ink);
  p.Chamfer(40, 24, 16, 10, 1, A::GoldDeep);
  p.R(43, 27, 11, 6, A::Gold);
  p.R(45, 32, 8, 1, A::GoldLight);
  p.R(47, 26, 3, 6, A::SteelDeep);
  Bolt(p, 31, 38);
  Bolt(p, 62, 38);
  p.Chamfer(33, 12, 30, 8, 2, A::Ink);
  p.R(35, 14, 26, 4, A::SteelDeep);
  p.R(38, 18, 21, 1, A::Steel);
}

}  // namespace

std::vector<Pixel> VeduvezWarBeaconArt::Paint() {
  P p(Width, Height);
  Supports(p);
  SignalMast(p);
  LaunchTube(p);
  Collar(p, 112);
  Collar(p, 49);
  Muzzle(p);
  ControlBox(p);
  Pedestal(p);
  return p.Take();
}
