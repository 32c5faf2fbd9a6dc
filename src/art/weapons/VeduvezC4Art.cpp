/*
 * Paints a strapped package with a control panel, a cable and a label, with row 0 at the bottom.
 * Paint works from back to front, so each later part covers what it overlaps.
 */
#include "art/weapons/VeduvezC4Art.h"

namespace {

using A = VeduvezC4Art;
using P = PixelObjectPainter;

void Package(P& p) {
  p.Chamfer(4, 4, 56, 34, 3, A::Ink);
  p.Chamfer(5, 5, 54, 32, 2, A::SandDeep);
  p.Chamfer(6, 6, 52, 30, 2, A::SandShade);
  // Sits 2 pixels in from the left and bottom of the layer beneath but only 1 from the right, so
  // the shade shows mostly at lower left.
  p.Chamfer(8, 8, 49, 28, 2, A::Sand);
  p.R(9, 27, 47, 8, A::SandLight);
  p.R(10, 34, 45, 2, A::Ivory);
  p.R(30, 36, 25, 1, A::Sun);
  p.R(56, 12, 2, 21, A::Ivory);
  p.R(58, 16, 1, 15, A::Sun);
  p.R(6, 10, 2, 20, A::SandDeep);
  p.R(7, 14, 1, 12, A::Blue);
  p.R(9, 6, 46, 2, A::SandDeep);
  p.R(19, 8, 29, 1, A::SandShade);
  p.R(20, 9, 25, 1, A::SandLight);
  p.R(8, 30, 2, 3, A::Ivory);
  p.R(9, 32, 2, 2, A::Ivory);
  p.R(55, 9, 2, 2, A::SandDeep);
  p.R(54, 10, 2, 2, A::SandShade);
  p.R(20, 29, 6, 1, A::Ivory);
  p.R(21, 28, 3, 1, A::SandShade);
  p.R(43, 11, 4, 1, A::SandShade);
}

// x is the strap's left column, but the buckle spans x - 1 to x + 7: 48 to 56 for the strap at 49.
void Strap(P& p, int x) {
  p.R(x, 5, 7, 32, A::Ink);
  p.R(x + 1, 6, 5, 30, A::TealDeep);
  p.R(x + 2, 8, 4, 27, A::TealShade);
  p.R(x + 4, 10, 2, 24, A::Teal);
  p.R(x + 2, 34, 4, 2, A::TealLight);
  p.R(x + 4, 36, 2, 1, A::Mint);
  p.R(x + 1, 6, 4, 2, A::BlueDeep);
  p.Chamfer(x - 1, 13, 9, 8, 1, A::Ink);
  p.R(x, 14, 7, 6, A::Blue);
  p.R(x + 1, 19, 6, 1, A::BlueLight);
  p.R(x + 6, 15, 1, 4, A::Mint);
  p.R(x + 1, 15, 4, 3, A::TealDeep);
  p.R(x + 3, 15, 1, 3, A::BlueLight);
}

void Cable(P& p) {
  // The ink path comes first and the coral core goes inside it. Rows 35 to 37 of this end
  // disappear under the panel, so the cable seems to come from behind it.
  p.R(39, 35, 3, 7, A::Ink);
  p.R(40, 40, 4, 3, A::Ink);
  p.R(42, 41, 10, 3, A::Ink);
  p.R(50, 39, 4, 4, A::Ink);
  p.R(52, 33, 3, 8, A::Ink);
  p.R(40, 36, 1, 5, A::CoralDeep);
  p.R(41, 41, 3, 1, A::Coral);
  p.R(43, 42, 8, 1, A::CoralLight);
  p.R(51, 40, 2, 1, A::Coral);
  p.R(52, 39, 1, 2, A::CoralLight);
  p.R(53, 34, 1, 6, A::Coral);
  // The plug lies over the strap at 49, so Cable must follow Strap.
  p.R(51, 32, 5, 4, A::Ink);
  p.R(52, 33, 3, 2, A::BlueShade);
  p.R(53, 35, 2, 1, A::BlueLight);
}

void Panel(P& p) {
  // The same shape as the ink plate, one column right and one row down, which leaves a shadow on
  // those two sides.
  p.Chamfer(19, 19, 29, 18, 2, A::SandDeep);
  p.Chamfer(18, 20, 29, 18, 2, A::Ink);
  p.Chamfer(19, 21, 27, 16, 1, A::BlueDeep);
  p.R(20, 23, 25, 13, A::BlueShade);
  p.R(21, 35, 23, 1, A::BlueLight);
  p.R(44, 25, 1, 10, A::Blue);
  p.R(21, 22, 23, 1, A::Ink);
  p.R(21, 27, 22, 7, A::Ink);
  p.R(22, 28, 20, 5, A::TealDeep);
  p.R(23, 32, 17, 1, A::TealShade);
  p.R(25, 30, 5, 1, A::Mint);
  p.R(33, 30, 5, 1, A::Mint);
  p.R(23, 24, 4, 2, A::Blue);
  p.R(24, 25, 3, 1, A::BlueLight);
  p.R(30, 24, 4, 2, A::Blue);
  p.R(31, 25, 3, 1, A::BlueLight);
  p.R(38, 23, 4, 3, A::CoralDeep);
  p.R(39, 24, 3, 2, A::Coral);
  p.R(40, 25, 2, 1, A::CoralLight);
  p.R(20, 34, 1, 1, A::Sun);
  p.R(44, 23, 1, 1, A::BlueLight);
}

void Label(P& p) {
  p.Chamfer(23, 9, 18, 10, 1, A::SandDeep);
  p.R(24, 10, 16, 8, A::Ivory);
  p.R(25, 17, 14, 1, A::Sun);
  // Both characters fill rows 11 to 15, with two empty columns, 30 and 31, between them.
  p.R(27, 15, 3, 1, A::Ink);  // C
  p.R(26, 12, 1, 3, A::Ink);
  p.R(27, 11, 3, 1, A::Ink);
  p.R(32, 13, 1, 3, A::Ink);  // 4
  p.R(33, 13, 3, 1, A::Ink);
  p.R(35, 11, 1, 5, A::Ink);
  p.R(37, 11, 1, 2, A::Coral);
}

}  // namespace

std::vector<Pixel> VeduvezC4Art::Paint() {
  P p(Width, Height);
  Package(p);
  Strap(p, 11);
  Strap(p, 49);
  Cable(p);
  Panel(p);
  Label(p);
  return p.Take();
}
