/*
 * Paints the fragmentation grenade back to front on one canvas, with y growing upward. The shell
 * is a dark body with separate tiles laid on it; collar and lever then cover the upper joints, and
 * small markings finish two of the tiles. Positions are absolute, so moving a tile means moving
 * its markings too.
 */
#include "art/weapons/VeduvezFragmentationGrenadeArt.h"

#include <array>

namespace {

using P = PixelObjectPainter;
using A = VeduvezFragmentationGrenadeArt;

void Ring(P& p) {
  for (auto [x, y, w, h] : {std::array{11, 78, 10, 4}, {8, 75, 5, 5}, {6, 68, 4, 9}, {8, 64, 5, 6}, {11, 62, 10, 4},
                            {19, 64, 5, 5}, {21, 68, 4, 9}, {19, 75, 4, 5}})
    p.R(x, y, w, h, A::Ink);
  p.R(12, 79, 8, 2, A::GoldLight);
  p.R(9, 76, 3, 2, A::Gold);
  p.R(7, 69, 2, 7, A::GoldShade);
  p.R(9, 66, 2, 3, A::GoldDeep);
  p.R(12, 63, 8, 2, A::GoldShade);
  p.R(20, 65, 2, 3, A::Gold);
  p.R(22, 69, 2, 7, A::GoldLight);
  p.R(20, 76, 2, 3, A::GoldLight);
  p.R(15, 80, 4, 1, A::Sun);
  // The link to the ring runs three columns behind the collar, which is painted later.
  p.R(22, 65, 8, 4, A::Ink);
  p.R(23, 67, 6, 1, A::Gold);
}

/// One raised segment of the shell; lit segments sit on the right and upper side.
void Tile(P& p, int x, int y, int w, int h, bool lit) {
  // For x = 26, y = 31, w = 9, h = 10 the face fills columns 27 to 33 and rows 32 to 39; the light
  // edges then overwrite its top row and right column. The height must be at least 4, or the right
  // edge, h - 3 rows tall, disappears.
  p.Chamfer(x, y, w, h, 1, A::TealDeep);
  p.R(x + 1, y + 1, w - 2, h - 2, lit ? A::Teal : A::TealShade);
  const uint32_t light = lit ? A::Mint : A::Teal;
  p.R(x + 1, y + h - 2, w - 2, 1, light);
  p.R(x + w - 2, y + 2, 1, h - 3, light);
  p.R(x + 1, y, w - 2, 1, A::Ink);
}

void Shell(P& p) {
  p.Chamfer(14, 6, 36, 54, 10, A::Ink);
  p.Chamfer(15, 7, 34, 52, 9, A::TealDeep);
  // The tiles leave 2-pixel gaps between neighbours and between rows, and this fill shows through
  // as the grooves.
  p.Chamfer(17, 9, 30, 48, 8, A::SteelDeep);
  Tile(p, 24, 9, 7, 8, false);
  Tile(p, 33, 9, 7, 8, true);
  Tile(p, 17, 19, 7, 10, false);
  Tile(p, 26, 19, 9, 10, false);
  Tile(p, 37, 19, 9, 10, true);
  Tile(p, 17, 31, 7, 10, false);
  Tile(p, 26, 31, 9, 10, true);
  Tile(p, 37, 31, 9, 10, true);
  Tile(p, 18, 43, 7, 9, false);
  Tile(p, 27, 43, 9, 9, true);
  Tile(p, 38, 43, 7, 9, true);
  Tile(p, 25, 54, 14, 4, true);
  p.R(46, 31, 1, 10, A::Mint);
  p.R(41, 49, 2, 1, A::SteelPale);
  // Mutes the mint top edge of the lowest lit tile, which keeps mint only in its rightmost column.
  p.R(34, 15, 4, 1, A::Teal);
}

void Collar(P& p) {
  p.Chamfer(24, 57, 17, 8, 2, A::Ink);
  p.R(26, 59, 13, 4, A::GoldDeep);
  p.R(28, 60, 10, 3, A::GoldShade);
  p.R(28, 63, 10, 1, A::GoldLight);
  p.Chamfer(27, 63, 13, 9, 2, A::Ink);
  p.R(29, 65, 9, 5, A::SteelShade);
  p.R(34, 66, 3, 4, A::Steel);
  p.R(30, 70, 7, 1, A::SteelLight);
}

void Lever(P& p) {
  p.Chamfer(27, 69, 22, 6, 1, A::Ink);
  p.R(45, 61, 7, 11, A::Ink);
  p.R(49, 45, 6, 19, A::Ink);
  p.Chamfer(52, 26, 6, 22, 1, A::Ink);
  p.R(29, 71, 18, 2, A::Steel);
  p.R(32, 73, 14, 1, A::SteelPale);
  p.R(47, 63, 3, 8, A::SteelShade);
  p.R(49, 65, 1, 6, A::SteelLight);
  p.R(51, 47, 2, 16, A::Steel);
  p.R(53, 49, 1, 12, A::SteelLight);
  p.R(54, 28, 2, 19, A::SteelShade);
  p.R(56, 30, 1, 15, A::SteelLight);
  p.R(54, 27, 2, 1, A::SteelDeep);
  p.Chamfer(29, 69, 5, 5, 1, A::Ink);
  p.R(30, 71, 3, 1, A::Gold);
  p.R(31, 72, 2, 1, A::Sun);
}

void Markings(P& p) {
  p.R(28, 35, 5, 2, A::GoldLight);
  p.R(29, 37, 3, 1, A::Sun);
  p.R(28, 23, 2, 2, A::GoldShade);
  p.R(32, 23, 1, 2, A::GoldLight);
}

}  // namespace

std::vector<Pixel> VeduvezFragmentationGrenadeArt::Paint() {
  P p(Width, Height);
  Ring(p);
  Shell(p);
  Collar(p);
  Lever(p);
  Markings(p);
  return p.Take();
}
