/*
 * Paints the turret from the ground up: splayed legs on two feet, a pedestal, then the barrel and
 * the housing with its fittings. Paint sends one painter through the parts, and order does the
 * joining: the housing is laid over the pedestal's top and the barrel's root, and the pivot cover,
 * sight and small details go on it afterward. Foot is a class member called from Base; the other
 * part helpers are local to the file.
 */
#include "art/weapons/VeduvezTurretArt.h"

namespace {

using A = VeduvezTurretArt;
using P = PixelObjectPainter;

void Rivet(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelPale, A::SteelShade); }

void Base(P& p) {
  for (int y = 14; y <= 35; ++y) {
    // s runs from 0 to 10. The left leg's ink moves from columns 12..25 to 22..35 and the right
    // one's from 80..93 to 70..83; both keep their light edge on the right.
    const int s = (y - 14) / 2;  // the legs converge as they rise
    p.R(12 + s, y, 14, 1, A::Ink);
    p.R(14 + s, y, 9, 1, A::SteelShade);
    p.R(21 + s, y, 2, 1, A::SteelLight);
    p.R(80 - s, y, 14, 1, A::Ink);
    p.R(82 - s, y, 10, 1, A::Steel);
    p.R(90 - s, y, 2, 1, A::SteelPale);
  }
  p.Chamfer(24, 13, 64, 9, 2, A::Ink);
  p.R(27, 15, 58, 5, A::SteelDeep);
  p.R(31, 20, 48, 1, A::SteelMid);
  // The feet fill rows 6..17 and come after the legs and lower brace, covering the legs' first
  // rows, 14..17.
  A::Foot(p, 4);
  A::Foot(p, 78);
  p.Chamfer(26, 28, 60, 13, 3, A::Ink);
  p.R(30, 30, 52, 7, A::TealDeep);
  p.R(35, 33, 43, 5, A::TealShade);
  p.R(39, 38, 34, 1, A::Mint);
  Rivet(p, 31, 32);
  Rivet(p, 76, 32);
}

void Pedestal(P& p) {
  p.Chamfer(39, 36, 32, 30, 3, A::Ink);
  p.R(41, 39, 28, 24, A::SteelDeep);
  p.R(47, 40, 20, 23, A::SteelShade);
  p.R(60, 41, 7, 21, A::Steel);
  p.R(67, 43, 1, 17, A::SteelLight);
  p.R(44, 43, 2, 16, A::Ink);
  p.Chamfer(33, 43, 44, 9, 2, A::Ink);
  p.R(35, 45, 40, 5, A::GoldDeep);
  p.R(42, 47, 31, 3, A::GoldShade);
  p.R(48, 50, 23, 1, A::GoldLight);
  // The housing starts at row 60, so only rows 57..59 of this collar remain visible, as a rim
  // under it.
  p.Chamfer(35, 57, 40, 10, 2, A::Ink);
  p.R(38, 59, 34, 5, A::Steel);
  p.R(43, 65, 26, 1, A::SteelPale);
}

void Barrel(P& p) {
  p.Chamfer(82, 69, 21, 20, 3, A::Ink);
  p.R(85, 72, 16, 14, A::SteelShade);
  p.R(87, 82, 13, 4, A::SteelMid);
  p.R(89, 87, 10, 1, A::SteelPale);
  p.R(98, 74, 33, 12, A::Ink);
  p.R(100, 76, 30, 8, A::SteelShade);
  p.R(102, 81, 27, 3, A::Steel);
  p.R(104, 84, 24, 1, A::SteelLight);
  p.R(104, 75, 25, 1, A::SteelDeep);
  // Each ring fills the barrel's inner rows 75..84 and cuts through the highlight in row 84, so
  // the loop must follow the barrel's shading.
  for (int x : {103, 109, 115}) {
    p.R(x, 75, 3, 10, A::Ink);
    p.R(x + 1, 79, 1, 5, A::SteelMid);
  }
  p.Chamfer(127, 71, 13, 18, 2, A::Ink);
  p.R(129, 74, 9, 12, A::SteelShade);
  p.R(130, 83, 7, 4, A::SteelMid);
  p.R(132, 87, 5, 1, A::SteelPale);
  p.R(136, 76, 3, 8, A::Ink);
  p.R(136, 77, 1, 6, A::SteelDeep);
  p.R(130, 73, 6, 2, A::SteelDeep);
}

void Housing(P& p) {
  p.Chamfer(20, 60, 72, 36, 8, A::Ink);
  p.Chamfer(21, 61, 70, 34, 7, A::TealDeep);
  p.Chamfer(23, 64, 66, 30, 6, A::TealShade);
  p.R(29, 72, 54, 18, A::Teal);
  p.R(33, 90, 46, 3, A::Mint);
  p.R(45, 94, 29, 1, A::SteelPale);
  p.R(81, 74, 5, 13, A::Mint);
  p.R(86, 75, 2, 9, A::SteelPale);
  p.R(28, 63, 50, 4, A::SteelDeep);
  p.R(31, 67, 44, 2, A::TealDeep);
  // The rear block goes over the housing's left edge and ends at column 28; the vent slots in
  // Details begin at column 29.
  p.Chamfer(16, 69, 13, 19, 2, A::Ink);
  p.R(18, 72, 9, 13, A::SteelShade);
  p.R(20, 85, 6, 1, A::SteelLight);
  p.R(18, 74, 2, 8, A::SteelDeep);
}

void PivotCover(P& p) {
  p.Chamfer(40, 60, 26, 25, 6, A::Ink);
  p.Chamfer(42, 62, 22, 21, 5, A::SteelShade);
  p.Chamfer(45, 65, 16, 15, 3, A::Steel);
  p.R(49, 79, 9, 2, A::SteelLight);
  p.R(59, 69, 2, 8, A::SteelPale);
  p.Chamfer(49, 68, 8, 9, 2, A::Ink);
  p.R(51, 70, 4, 5, A::GoldShade);
  p.R(52, 74, 3, 1, A::GoldLight);
  p.R(48, 64, 10, 1, A::SteelDeep);
}

void Sight(P& p) {
  // The post starts at row 93, inside the housing, and its top disappears under the sight body,
  // which begins at row 97.
  p.R(64, 93, 6, 7, A::Ink);
  p.R(66, 94, 2, 5, A::Steel);
  p.Chamfer(59, 97, 28, 9, 2, A::Ink);
  p.R(61, 99, 24, 5, A::SteelDeep);
  p.R(64, 104, 18, 1, A::SteelLight);
  p.R(62, 100, 11, 3, A::SteelShade);
  p.R(77, 99, 7, 5, A::CoralDeep);
  p.R(79, 100, 5, 3, A::Coral);
  p.R(82, 102, 2, 1, A::CoralLight);
}

// These marks lie on the housing, which would hide them if it were painted later.
void Details(P& p) {
  for (int x : {29, 33, 37}) {
    p.R(x, 77, 2, 8, A::Ink);
    p.R(x, 76, 2, 1, A::Mint);
  }
  p.Chamfer(70, 72, 10, 12, 1, A::GoldDeep);
  p.R(71, 73, 8, 10, A::GoldLight);
  p.R(74, 77, 2, 4, A::Ink);
  p.R(74, 74, 2, 1, A::Ink);
  p.R(72, 82, 6, 1, A::Sun);
  Rivet(p, 29, 66);
  Rivet(p, 78, 66);
  Rivet(p, 75, 87);
  p.R(36, 88, 6, 1, A::SteelPale);
  p.R(67, 68, 5, 1, A::SteelMid);
}

}  // namespace

// x is the foot's left column, and the foot is 34 wide: 4 gives columns 4..37, 78 gives 78..111.
// The second foot is a plain copy, not a mirror image, so the gold squares sit left of centre in
// both.
void VeduvezTurretArt::Foot(PixelObjectPainter& p, int x) {
  p.Chamfer(x, 6, 34, 12, 3, Ink);
  p.R(x + 2, 8, 30, 6, SteelDeep);
  p.R(x + 5, 14, 24, 2, Steel);
  p.R(x + 15, 16, 12, 1, SteelLight);
  p.R(x + 6, 7, 22, 1, Ink);
  p.R(x + 7, 10, 3, 3, GoldShade);
  p.R(x + 12, 10, 3, 3, Gold);
}

// The paint reaches from column 4 at the left foot to 139 at the muzzle, and from row 6 to row 105
// at the top of the sight.
std::vector<Pixel> VeduvezTurretArt::Paint() {
  P p(Width, Height);
  Base(p);
  Pedestal(p);
  Barrel(p);
  Housing(p);
  PivotCover(p);
  Sight(p);
  Details(p);
  return p.Take();
}
