/*
 * Paints an upright drum seen from slightly above, with y growing upward. The body is a flat
 * cut-corner box; ovals at both ends and hoops that sag in the middle make it look round. Paint
 * works outward from the body, so hoops, lid, label and scuffs each cover what they sit on.
 */
#include "art/weapons/VeduvezFuelBarrelArt.h"

#include <array>

namespace {

using A = VeduvezFuelBarrelArt;
using P = PixelObjectPainter;

void Oval(P& p, int x, int y, int w, int h, uint32_t rgb) { VeduvezArtShapes::Oval(p, x, y, w, h, rgb); }

// Only the lower curve of these ovals remains visible, because Shell covers them from row 10 up.
void BottomRim(P& p) {
  Oval(p, 6, 4, 68, 14, A::Ink);
  Oval(p, 7, 5, 66, 12, A::SteelDeep);
  Oval(p, 9, 7, 62, 10, A::SteelShade);
  p.R(24, 6, 32, 1, A::Steel);
  p.R(47, 7, 14, 1, A::SteelLight);
}

void Shell(P& p) {
  p.Chamfer(8, 10, 64, 80, 6, A::Ink);
  p.Chamfer(9, 11, 62, 78, 5, A::GoldDeep);
  p.Chamfer(11, 13, 58, 74, 4, A::GoldShade);
  p.R(19, 14, 44, 70, A::Gold);
  p.R(57, 17, 8, 66, A::GoldLight);
  p.R(65, 20, 2, 60, A::CoralLight);
  p.R(68, 23, 1, 55, A::GoldDeep);
  p.R(12, 20, 3, 60, A::GoldDeep);
  p.R(16, 17, 2, 64, A::Coral);
  p.R(22, 12, 36, 2, A::GoldDeep);
  p.R(29, 14, 28, 1, A::GoldShade);
  p.R(61, 36, 2, 24, A::Sun);
  p.R(60, 76, 2, 6, A::Sun);
}

/// A steel hoop standing out 2 pixels on each side of the drum.
void Hoop(P& p, int y) {
  p.Chamfer(6, y + 2, 68, 8, 2, A::Ink);
  // The middle piece starts two rows below the ends, which suggests the curve of the drum's front.
  // With y = 26 the ends cover rows 28 to 35 and the middle rows 26 to 34.
  p.R(14, y, 52, 9, A::Ink);
  p.R(8, y + 4, 64, 4, A::SteelDeep);
  p.R(15, y + 2, 50, 5, A::SteelShade);
  p.R(20, y + 4, 42, 3, A::Steel);
  p.R(16, y + 7, 47, 1, A::SteelLight);
  p.R(9, y + 8, 8, 1, A::Steel);
  p.R(63, y + 7, 8, 2, A::SteelLight);
  p.R(49, y + 7, 13, 1, A::SteelPale);
  p.R(24, y + 1, 32, 1, A::SteelDeep);
  p.R(66, y + 4, 3, 2, A::SteelPale);
}

// The ovals are not concentric. The dark and light steel ones both end at row 96 but start at rows
// 79 and 81, so the dark edge shows only at the front. The outermost oval also hides the top of
// the shell, rows 78 to 89.
void Lid(P& p) {
  Oval(p, 6, 78, 68, 20, A::Ink);
  Oval(p, 7, 79, 66, 18, A::SteelShade);
  Oval(p, 9, 81, 62, 16, A::SteelLight);
  Oval(p, 11, 82, 58, 13, A::GoldDeep);
  Oval(p, 13, 83, 54, 11, A::GoldShade);
  Oval(p, 15, 85, 50, 9, A::Gold);
  p.R(28, 93, 25, 1, A::GoldLight);
  p.R(39, 96, 14, 1, A::Sun);
  p.R(59, 83, 7, 1, A::SteelPale);
  p.R(21, 88, 14, 1, A::GoldLight);
  p.R(26, 80, 29, 1, A::SteelDeep);
  p.R(25, 86, 11, 1, A::GoldShade);
  p.Chamfer(48, 85, 12, 8, 2, A::Ink);
  p.Chamfer(49, 86, 10, 6, 1, A::SteelShade);
  p.R(51, 90, 6, 1, A::SteelPale);
  p.R(51, 87, 6, 2, A::Steel);
  p.R(52, 88, 4, 1, A::Ink);
  p.R(57, 87, 1, 3, A::SteelLight);
  p.Chamfer(22, 89, 5, 4, 1, A::GoldDeep);
  p.R(23, 91, 3, 1, A::GoldLight);
}

// Fits between the hoops, which leave rows 36 to 66 free. The flame is an ink silhouette first,
// then ever brighter and smaller fills.
void Label(P& p) {
  p.Chamfer(25, 39, 29, 25, 2, A::GoldDeep);
  p.Chamfer(26, 40, 27, 23, 1, A::GoldLight);
  p.R(28, 61, 23, 1, A::Sun);
  p.R(28, 41, 23, 2, A::CoralLight);
  p.R(30, 44, 12, 2, A::TealDeep);
  p.R(45, 44, 4, 2, A::TealDeep);
  for (auto [x, y, w, h] : {std::array{39, 57, 3, 4}, {36, 54, 6, 5}, {33, 51, 12, 5}, {32, 49, 14, 4}, {34, 48, 10, 2},
                            {33, 55, 2, 3}, {44, 54, 2, 4}})
    p.R(x, y, w, h, A::Ink);
  p.R(38, 54, 3, 4, A::CoralDeep);
  p.R(35, 50, 8, 5, A::Coral);
  p.R(40, 57, 1, 2, A::Coral);
  p.R(38, 50, 4, 3, A::CoralLight);
  p.R(39, 50, 2, 2, A::Sun);
}

// Comes after the hoops because the upper scuff crosses the top edge of the upper hoop.
void Wear(P& p) {
  p.R(20, 77, 8, 1, A::GoldDeep);
  p.R(22, 76, 4, 1, A::SteelShade);
  p.R(23, 75, 3, 1, A::GoldLight);
  p.R(49, 19, 7, 1, A::GoldDeep);
  p.R(52, 18, 3, 1, A::Steel);
  p.R(53, 17, 4, 1, A::GoldLight);
  p.R(18, 43, 1, 7, A::GoldShade);
  p.R(56, 57, 1, 5, A::GoldShade);
  p.R(30, 18, 9, 2, A::TealDeep);
  p.R(32, 19, 5, 1, A::Teal);
}

}  // namespace

std::vector<Pixel> VeduvezFuelBarrelArt::Paint() {
  P p(Width, Height);
  BottomRim(p);
  Shell(p);
  Hoop(p, 26);
  Hoop(p, 67);
  Lid(p);
  Label(p);
  Wear(p);
  return p.Take();
}
