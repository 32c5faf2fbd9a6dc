/*
 * Paints the laser gun on one canvas, with y counting up from the bottom row. The grip and the
 * power cell go down first so that the housing can cover their upper ends; the energy core,
 * emitter and sight are then set onto the housing. Glowing parts are built by laying smaller and
 * brighter shapes over larger and darker ones. The small details come last because they lie on
 * several of the finished parts.
 */
#include "art/weapons/VeduvezLaserGunArt.h"

namespace {

using A = VeduvezLaserGunArt;
using P = PixelObjectPainter;

void Rivet(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelPale, A::SteelShade); }

void GripAndGuard(P& p) {
  for (int y = 9; y <= 36; ++y) {
    // The grip moves one column right every five rows, so the bands at rows 13, 17, 21 and 25 are
    // shifted by 0, 1, 2 and 3 columns. The rows from 33 up lie behind the housing.
    const int a = (y - 9) / 5;
    p.R(21 + a, y, 16, 1, A::Ink);
    p.R(22 + a, y, 14, 1, A::TealDeep);
    p.R(24 + a, y, 10, 1, A::TealShade);
    p.R(34 + a, y, 2, 1, A::Teal);
    if (y == 13 || y == 17 || y == 21 || y == 25) {
      p.R(24 + a, y, 7, 1, A::Ink);
      p.R(31 + a, y, 2, 1, A::Mint);
    }
  }
  p.Chamfer(20, 6, 18, 6, 2, A::Ink);
  p.R(22, 8, 14, 2, A::SteelDeep);
  p.R(25, 10, 10, 1, A::SteelLight);
  // The guard begins at x = 39, directly beside the grip, whose right edge is column 38 in rows 20
  // to 22.
  p.R(39, 20, 13, 3, A::Ink);
  p.R(51, 22, 4, 14, A::Ink);
  p.R(40, 21, 10, 1, A::Steel);
  p.R(53, 24, 1, 10, A::SteelLight);
  p.R(44, 29, 3, 7, A::Ink);
  p.R(45, 27, 3, 3, A::Ink);
  p.R(45, 30, 1, 4, A::Gold);
  p.R(46, 28, 1, 2, A::GoldLight);
}

void PowerCell(P& p) {
  p.Chamfer(62, 15, 20, 23, 2, A::Ink);
  p.Chamfer(63, 16, 18, 21, 1, A::SteelDeep);
  p.R(65, 19, 14, 16, A::TealShade);
  p.R(77, 20, 2, 13, A::Teal);
  p.R(79, 21, 1, 11, A::Mint);
  p.Chamfer(66, 20, 10, 13, 1, A::Ink);
  p.R(67, 21, 8, 11, A::Aura);
  // Each bar is two rows high and the step is three, so one row of the darker window shows between
  // neighbouring bars.
  for (int y : {22, 25, 28}) {
    p.R(68, y, 6, 2, A::Cyan);
    p.R(70, y + 1, 4, 1, A::Ice);
  }
  p.Chamfer(61, 13, 22, 5, 1, A::Ink);
  p.R(63, 15, 18, 1, A::GoldDeep);
  p.R(71, 16, 8, 1, A::GoldLight);
  p.R(65, 34, 13, 2, A::GoldDeep);
  p.R(69, 35, 8, 1, A::Gold);
}

void Housing(P& p) {
  p.Chamfer(13, 33, 77, 25, 4, A::Ink);
  p.Chamfer(14, 34, 75, 23, 3, A::SteelShade);
  p.R(18, 40, 67, 13, A::Steel);
  p.R(21, 51, 62, 4, A::SteelMid);
  p.R(24, 56, 55, 1, A::SteelLight);
  p.R(17, 36, 67, 3, A::SteelDeep);
  p.R(85, 40, 2, 12, A::SteelLight);
  // The top cover rises two rows above the housing, to row 59, and the sight is later seated on
  // those two rows.
  p.Chamfer(23, 51, 59, 9, 2, A::Ink);
  p.Chamfer(24, 52, 57, 7, 1, A::SteelLight);
  p.R(27, 55, 50, 3, A::SteelPale);
  p.R(58, 58, 18, 1, A::Sun);
  p.R(30, 52, 43, 1, A::SteelMid);
  p.Chamfer(32, 32, 55, 8, 2, A::Ink);
  p.R(35, 34, 49, 4, A::TealDeep);
  p.R(41, 37, 40, 1, A::Teal);
  p.R(74, 38, 8, 1, A::Mint);
  p.Chamfer(4, 36, 15, 19, 3, A::Ink);
  p.Chamfer(5, 37, 13, 17, 2, A::TealDeep);
  p.R(7, 40, 9, 11, A::TealShade);
  p.R(9, 49, 7, 3, A::Teal);
  p.R(10, 53, 5, 1, A::Mint);
  p.R(6, 42, 2, 7, A::Ink);
  p.R(8, 43, 1, 5, A::SteelMid);
  // The dark seam hides the joint where the rear block overlaps the housing.
  p.R(17, 38, 3, 15, A::Ink);
  p.R(18, 42, 1, 9, A::GoldDeep);
  p.R(18, 51, 1, 2, A::GoldLight);
}

void EnergyCore(P& p) {
  // Each following layer is one row smaller at the top and bottom, from rows 40-52 down to the
  // single brightest row, 46. Changing the height of one layer puts the glow off centre.
  p.Chamfer(43, 40, 36, 13, 3, A::Ink);
  p.Chamfer(44, 41, 34, 11, 2, A::SteelDeep);
  p.Chamfer(46, 42, 30, 9, 2, A::Aura);
  p.Chamfer(48, 43, 26, 7, 2, A::Blue);
  p.Chamfer(50, 44, 22, 5, 1, A::Cyan);
  p.R(53, 45, 17, 3, A::Ice);
  p.R(56, 46, 12, 1, A::Core);
  p.R(50, 50, 7, 1, A::Cyan);
  p.R(66, 42, 7, 1, A::Blue);
  // The gold collars follow the glow because they cover its left and right ends.
  p.R(47, 42, 2, 9, A::GoldDeep);
  p.R(48, 48, 1, 3, A::GoldLight);
  p.R(73, 42, 2, 9, A::GoldDeep);
  p.R(74, 47, 1, 4, A::GoldLight);
}

void Emitter(P& p) {
  p.Chamfer(83, 36, 18, 21, 2, A::Ink);
  p.R(85, 38, 14, 17, A::SteelShade);
  p.R(86, 48, 12, 6, A::SteelMid);
  p.R(88, 55, 9, 1, A::SteelLight);
  p.R(86, 38, 12, 2, A::SteelDeep);
  // The glowing channel fills rows 39 to 50, exactly between the lower prong, which ends at row
  // 38, and the upper one, which starts at 51.
  p.Chamfer(96, 39, 24, 12, 2, A::Ink);
  p.R(98, 41, 21, 8, A::Aura);
  p.R(100, 43, 18, 4, A::Blue);
  p.R(102, 44, 15, 2, A::Cyan);
  p.R(107, 45, 9, 1, A::Ice);
  // The third ring, at x = 96, covers the channel's left end, so the rings have to come after it.
  for (int x : {88, 92, 96}) {
    p.R(x, 40, 2, 13, A::Ink);
    p.R(x + 1, 44, 1, 7, A::Cyan);
    p.R(x + 1, 50, 1, 2, A::Ice);
  }
  p.Chamfer(99, 51, 23, 9, 2, A::Ink);
  p.Chamfer(100, 52, 21, 7, 1, A::SteelLight);
  p.R(103, 55, 16, 3, A::SteelPale);
  p.R(110, 58, 8, 1, A::Sun);
  p.R(102, 52, 17, 1, A::SteelShade);
  p.Chamfer(99, 31, 23, 8, 2, A::Ink);
  p.R(101, 33, 19, 4, A::SteelShade);
  p.R(103, 37, 15, 1, A::SteelLight);
  p.R(104, 33, 13, 1, A::SteelDeep);
  // The end piece closes the channel and both prongs, and is painted after them for that reason.
  p.Chamfer(117, 37, 7, 17, 1, A::Ink);
  p.R(118, 39, 3, 13, A::SteelShade);
  p.R(119, 48, 2, 4, A::SteelLight);
  // The three glow boxes share the right edge, column 123, and the middle row, 45. Each is
  // narrower, lower and brighter than the last, so the light gathers at the opening.
  p.R(121, 40, 3, 11, A::Aura);
  p.R(122, 42, 2, 7, A::Cyan);
  p.R(123, 44, 1, 3, A::Core);
}

void Sight(P& p) {
  p.Chamfer(29, 58, 28, 8, 2, A::Ink);
  p.Chamfer(30, 59, 26, 6, 1, A::SteelDeep);
  p.R(33, 62, 20, 2, A::SteelMid);
  p.R(35, 64, 15, 1, A::SteelPale);
  p.R(47, 59, 6, 3, A::Aura);
  p.R(49, 60, 3, 2, A::Cyan);
  p.R(51, 61, 1, 1, A::Core);
}

void Details(P& p) {
  p.Chamfer(24, 42, 13, 7, 1, A::Ink);
  p.R(26, 44, 9, 3, A::TealDeep);
  p.R(27, 45, 2, 2, A::Cyan);
  p.R(31, 45, 2, 2, A::Teal);
  p.R(28, 46, 1, 1, A::Ice);
  p.R(30, 37, 5, 3, A::CoralDeep);
  p.R(32, 38, 3, 1, A::Coral);
  for (int x : {61, 67, 73}) p.R(x, 54, 3, 2, A::SteelShade);
  Rivet(p, 23, 36);
  Rivet(p, 79, 42);
  Rivet(p, 106, 53);
}

}  // namespace

// Moving Housing ahead of the first two calls would leave the tops of the grip, trigger guard and
// power cell lying across its side.
std::vector<Pixel> VeduvezLaserGunArt::Paint() {
  P p(Width, Height);
  GripAndGuard(p);
  PowerCell(p);
  Housing(p);
  EnergyCore(p);
  Emitter(p);
  Sight(p);
  Details(p);
  return p.Take();
}
