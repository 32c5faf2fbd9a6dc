/*
 * Paints the smoke grenade upright, from the pull ring and canister up to the lever and label.
 * Paint hands one painter to each part in turn, and later parts cover earlier ones: the rims close
 * the canister's ends, the collar sits on the upper rim, and the lever crosses the collar and
 * ring. ColorBand is the one part drawn twice, at two heights.
 */
#include "art/weapons/VeduvezSmokeGrenadeArt.h"

#include <array>

namespace {

using P = PixelObjectPainter;
using A = VeduvezSmokeGrenadeArt;

void Ring(P& p) {
  // Only the first entry names std::array; the loop deduces the element type from it, and the bare
  // brace lists after it convert to that type. The eight pieces form a loop whose middle stays
  // unpainted.
  for (auto [x, y, w, h] : {std::array{11, 87, 11, 3}, {8, 84, 5, 5}, {6, 77, 4, 9}, {8, 73, 5, 6}, {11, 71, 10, 4},
                            {19, 73, 5, 5}, {22, 77, 3, 9}, {20, 84, 4, 4}})
    p.R(x, y, w, h, A::Ink);
  p.R(12, 88, 9, 1, A::Pearl);
  p.R(9, 85, 3, 2, A::SteelLight);
  p.R(7, 78, 2, 7, A::Steel);
  p.R(9, 75, 2, 3, A::SteelShade);
  p.R(12, 72, 8, 2, A::Steel);
  p.R(20, 74, 2, 3, A::SteelLight);
  p.R(23, 78, 1, 7, A::Pearl);
  p.R(21, 85, 2, 2, A::Sun);
  p.R(22, 73, 8, 3, A::Ink);
  p.R(23, 74, 6, 1, A::SteelLight);
}

void Canister(P& p) {
  p.Chamfer(12, 8, 36, 58, 5, A::Ink);
  p.Chamfer(13, 9, 34, 56, 4, A::TealDeep);
  p.Chamfer(15, 11, 30, 52, 3, A::TealShade);
  p.R(20, 12, 21, 50, A::Teal);
  p.R(40, 16, 4, 44, A::Mint);
  p.R(44, 20, 1, 35, A::Pearl);
  p.R(15, 18, 2, 39, A::TealDeep);
  p.R(18, 26, 1, 24, A::Steel);
  p.R(25, 12, 13, 1, A::Mint);
  p.R(25, 63, 14, 1, A::Pearl);
  p.R(41, 43, 2, 8, A::Sun);
}

// The band covers rows y..y + 5 and stays two columns inside the canister's outline. At y = 17 and
// 55 it fills rows 17..22 and 55..60, clear of the rims (up to 13, from 62) and the label
// (27..52).
void ColorBand(P& p, int y) {
  p.R(14, y, 32, 6, A::CoralDeep);
  p.R(18, y + 1, 26, 4, A::Coral);
  p.R(23, y + 4, 20, 1, A::CoralLight);
  p.R(40, y + 1, 4, 4, A::CoralLight);
  p.R(43, y + 3, 1, 2, A::GoldLight);
  p.R(19, y, 22, 1, A::TealDeep);
}

void Rims(P& p) {
  p.Chamfer(11, 6, 38, 8, 2, A::Ink);
  p.R(13, 8, 34, 4, A::SteelDeep);
  p.R(17, 10, 28, 3, A::SteelShade);
  p.R(24, 12, 19, 1, A::SteelLight);
  p.R(20, 7, 22, 1, A::Steel);
  p.Chamfer(12, 62, 36, 6, 2, A::Ink);
  p.R(14, 64, 32, 2, A::SteelShade);
  p.R(21, 66, 22, 1, A::SteelLight);
  p.R(36, 66, 7, 1, A::Sun);
}

void Collar(P& p) {
  // Starting at row 66, the collar overlaps the upper rim by two rows and leaves only the ends of
  // that rim's highlight showing.
  p.Chamfer(22, 66, 18, 10, 2, A::Ink);
  p.R(24, 68, 14, 6, A::SteelShade);
  p.R(29, 69, 8, 5, A::Steel);
  p.R(26, 74, 11, 1, A::Pearl);
  p.R(35, 69, 2, 4, A::SteelLight);
}

// Four ink pieces step down the right side, each overlapping the one before by three rows. They
// are all laid before the steel, so no outline cuts across a filled joint.
void Lever(P& p) {
  p.Chamfer(24, 75, 25, 6, 1, A::Ink);
  p.R(45, 65, 7, 13, A::Ink);
  p.R(49, 48, 6, 20, A::Ink);
  p.Chamfer(52, 28, 6, 23, 1, A::Ink);
  p.R(26, 77, 21, 2, A::Steel);
  p.R(30, 79, 16, 1, A::Pearl);
  p.R(47, 67, 3, 10, A::SteelShade);
  p.R(49, 69, 1, 7, A::SteelLight);
  p.R(51, 50, 2, 17, A::Steel);
  p.R(53, 52, 1, 13, A::Pearl);
  p.R(54, 30, 2, 20, A::SteelShade);
  p.R(56, 32, 1, 15, A::SteelLight);
  p.R(54, 29, 2, 1, A::SteelDeep);
  p.Chamfer(27, 74, 5, 5, 1, A::Ink);
  p.R(28, 76, 3, 1, A::Gold);
  p.R(29, 77, 2, 1, A::GoldLight);
}

void Label(P& p) {
  p.Chamfer(19, 27, 22, 26, 1, A::GoldDeep);
  p.R(20, 28, 20, 24, A::Pearl);
  p.R(21, 30, 18, 21, A::GoldLight);
  p.R(22, 51, 16, 1, A::Sun);
  p.R(23, 30, 8, 2, A::TealDeep);
  p.R(33, 30, 4, 2, A::TealDeep);
  // The cloud is three overlapping lobes. Their ink goes down first and their fills after it, so
  // the inner outlines vanish and one shape remains.
  p.Chamfer(23, 37, 15, 7, 2, A::Ink);
  p.Chamfer(25, 40, 8, 9, 2, A::Ink);
  p.Chamfer(31, 39, 7, 7, 2, A::Ink);
  p.Chamfer(24, 38, 13, 5, 1, A::Steel);
  p.Chamfer(26, 41, 6, 7, 1, A::SteelLight);
  p.Chamfer(31, 40, 6, 5, 1, A::SteelLight);
  p.R(28, 46, 3, 1, A::Sun);
  p.R(33, 43, 3, 1, A::Pearl);
  p.R(26, 38, 8, 1, A::SteelShade);
  p.R(25, 35, 7, 1, A::Steel);
  p.R(29, 33, 7, 1, A::SteelShade);
}

}  // namespace

std::vector<Pixel> VeduvezSmokeGrenadeArt::Paint() {
  P p(Width, Height);
  Ring(p);
  Canister(p);
  ColorBand(p, 17);
  ColorBand(p, 55);
  Rims(p);
  Collar(p);
  Lever(p);
  Label(p);
  return p.Take();
}
