/*
 * Paints the flash grenade as layers on one canvas, with y growing upward: pull ring first, then
 * canister, rims, collar, lever and badge. Each layer covers part of an earlier one, so reordering
 * the calls in Paint would bring hidden ends to the front. Shading runs from dark on the left to
 * bright on the right, and new details should follow it.
 */
#include "art/weapons/VeduvezFlashGrenadeArt.h"

#include <array>

namespace {

using P = PixelObjectPainter;
using A = VeduvezFlashGrenadeArt;

void Ring(P& p) {
  // Each entry is x, y, width, height; only the first spells out std::array and the others take
  // its type. Neighbouring pieces overlap, so the eight form a closed loop whose middle is left
  // unpainted.
  for (auto [x, y, w, h] : {std::array{10, 79, 12, 3}, {7, 76, 5, 5}, {6, 69, 3, 9}, {8, 65, 4, 6}, {11, 64, 10, 3},
                            {19, 66, 5, 4}, {22, 69, 3, 9}, {20, 76, 4, 4}})
    p.R(x, y, w, h, A::Ink);
  p.R(11, 80, 10, 1, A::Pearl);
  p.R(8, 77, 3, 2, A::SteelLight);
  p.R(7, 70, 1, 7, A::Steel);
  p.R(9, 67, 2, 3, A::SteelShade);
  p.R(12, 65, 8, 1, A::Steel);
  p.R(20, 67, 2, 2, A::SteelLight);
  p.R(23, 70, 1, 7, A::Pearl);
  p.R(21, 77, 2, 2, A::Sun);
  p.R(23, 66, 8, 3, A::Ink);
  p.R(24, 67, 6, 1, A::SteelLight);
}

void Slot(P& p, int x, int y) {
  p.Chamfer(x, y, 4, 7, 1, A::Ink);
  p.R(x + 1, y + 1, 2, 4, A::SteelDeep);
  p.R(x + 2, y + 2, 1, 3, A::SteelShade);
  p.R(x + 1, y - 1, 3, 1, A::Ivory);
}

void Canister(P& p) {
  p.Chamfer(14, 10, 32, 51, 4, A::Ink);
  p.Chamfer(15, 11, 30, 49, 3, A::SteelShade);
  p.Chamfer(17, 13, 26, 45, 2, A::SteelLight);
  p.R(21, 14, 20, 43, A::Pearl);
  p.R(34, 15, 7, 41, A::Ivory);
  p.R(41, 17, 2, 37, A::Sun);
  p.R(16, 18, 2, 35, A::SteelDeep);
  p.R(19, 15, 1, 41, A::Steel);
  // Two rows of three slots, 8 columns apart. The badge in rows 29 to 43 fits between them.
  for (int y : {18, 47})
    for (int x : {21, 29, 37}) Slot(p, x, y);
  p.R(20, 27, 20, 1, A::Steel);
  p.R(21, 45, 19, 1, A::Ivory);
  p.R(24, 15, 12, 1, A::Steel);
}

// At 36 pixels the rim stands out 2 pixels on each side of the 32-pixel canister. With y = 56 it
// fills rows 56 to 63 and caps the canister, which ends at row 60.
void Band(P& p, int y) {
  p.Chamfer(12, y, 36, 8, 2, A::Ink);
  p.R(14, y + 2, 32, 4, A::GoldDeep);
  p.R(18, y + 2, 26, 4, A::GoldShade);
  p.R(25, y + 3, 18, 3, A::Gold);
  p.R(19, y + 6, 24, 1, A::GoldLight);
  p.R(37, y + 6, 6, 1, A::Sun);
  p.R(20, y + 1, 20, 1, A::SteelDeep);
  p.R(44, y + 3, 1, 3, A::GoldLight);
}

void Collar(P& p) {
  p.Chamfer(23, 62, 16, 10, 2, A::Ink);
  p.R(25, 64, 12, 6, A::SteelShade);
  p.R(29, 65, 7, 5, A::Steel);
  p.R(26, 70, 10, 1, A::SteelLight);
  p.R(35, 65, 2, 4, A::Pearl);
}

void Lever(P& p) {
  p.Chamfer(25, 71, 23, 5, 1, A::Ink);
  p.R(44, 63, 7, 10, A::Ink);
  p.R(48, 47, 6, 19, A::Ink);
  p.Chamfer(50, 26, 6, 24, 1, A::Ink);
  p.R(27, 72, 18, 2, A::Steel);
  p.R(31, 74, 14, 1, A::Pearl);
  p.R(46, 65, 3, 7, A::SteelShade);
  p.R(48, 66, 1, 6, A::SteelLight);
  p.R(50, 49, 2, 16, A::SteelShade);
  p.R(52, 50, 1, 13, A::SteelLight);
  p.R(52, 28, 2, 21, A::Steel);
  p.R(54, 30, 1, 17, A::Pearl);
  p.R(52, 27, 2, 1, A::SteelDeep);
  p.Chamfer(28, 70, 5, 5, 1, A::Ink);
  p.R(29, 72, 3, 1, A::GoldLight);
  p.R(30, 73, 2, 1, A::Sun);
}

// The cross, its hub and the bright core are all centred on pixel (30, 36), so they have to be
// moved together.
void Badge(P& p) {
  p.Chamfer(21, 29, 19, 15, 2, A::Ink);
  p.Chamfer(22, 30, 17, 13, 1, A::TealDeep);
  p.R(23, 31, 2, 10, A::Teal);
  p.R(30, 31, 1, 11, A::Gold);
  p.R(25, 36, 11, 1, A::Gold);
  for (auto [x, y] : {std::pair{26, 40}, {34, 40}, {26, 32}, {34, 32}}) p.R(x, y, 2, 1, A::GoldLight);
  p.Chamfer(28, 34, 5, 5, 1, A::GoldLight);
  p.R(29, 36, 3, 1, A::Sun);
  p.R(30, 35, 1, 3, A::Sun);
  p.R(36, 41, 1, 1, A::Mint);
}

}  // namespace

std::vector<Pixel> VeduvezFlashGrenadeArt::Paint() {
  P p(Width, Height);
  Ring(p);
  Canister(p);
  Band(p, 6);
  Band(p, 56);
  Collar(p);
  Lever(p);
  Badge(p);
  return p.Take();
}
