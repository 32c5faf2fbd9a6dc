/*
 * Paints the sticky bomb in layers from the adhesive upward: pad, steel plate, coral shell, two
 * clips, control box and badge. Paint passes one painter through them, and each larger layer
 * leaves a margin of the one beneath it visible, so changing a box's size or the call order
 * changes which edges show.
 */
#include "art/weapons/VeduvezStickyBombArt.h"

namespace {

using A = VeduvezStickyBombArt;
using P = PixelObjectPainter;

void AdhesivePad(P& p) {
  // The ink of the pad and its three drops goes down before any fill; the fills then run together,
  // and no outline separates a drop from the pad.
  p.Chamfer(4, 9, 72, 20, 6, A::Ink);
  p.Chamfer(12, 6, 18, 14, 4, A::Ink);
  p.Chamfer(31, 7, 23, 13, 4, A::Ink);
  p.Chamfer(56, 6, 14, 15, 3, A::Ink);
  p.Chamfer(5, 10, 70, 18, 5, A::TealDeep);
  p.Chamfer(13, 7, 16, 13, 3, A::TealShade);
  p.Chamfer(32, 8, 21, 12, 3, A::TealShade);
  p.Chamfer(57, 7, 12, 14, 2, A::TealShade);
  p.Chamfer(7, 13, 66, 14, 4, A::Teal);
  p.Chamfer(10, 16, 60, 12, 3, A::Mint);
  p.R(15, 10, 11, 4, A::Teal);
  p.R(35, 11, 14, 3, A::Teal);
  p.R(59, 10, 7, 5, A::Mint);
  p.R(18, 9, 7, 1, A::Mint);
  p.R(36, 12, 11, 1, A::Mint);
  p.R(9, 18, 6, 3, A::MintLight);
  p.R(65, 19, 6, 3, A::MintLight);
  p.R(61, 9, 4, 1, A::MintLight);
  p.R(69, 17, 3, 2, A::Sun);
}

void BackPlate(P& p) {
  p.Chamfer(10, 18, 60, 30, 6, A::Ink);
  p.Chamfer(11, 19, 58, 28, 5, A::SteelDeep);
  p.Chamfer(13, 21, 54, 26, 4, A::SteelShade);
  p.R(19, 20, 42, 2, A::Steel);
  p.R(25, 19, 29, 1, A::SteelLight);
  // Of these two columns only 66 stays visible, since the shell's ink starts the plate's covered
  // area and ends at column 65.
  p.R(65, 27, 2, 12, A::SteelLight);
  p.R(12, 28, 2, 10, A::Steel);
}

void Shell(P& p) {
  p.Chamfer(14, 23, 52, 32, 7, A::Ink);
  p.Chamfer(15, 24, 50, 30, 6, A::CoralDeep);
  p.Chamfer(17, 27, 46, 26, 5, A::Coral);
  p.R(23, 49, 34, 3, A::CoralLight);
  p.R(29, 53, 23, 1, A::GoldLight);
  p.R(59, 34, 3, 12, A::CoralLight);
  p.R(62, 35, 1, 8, A::GoldLight);
  p.R(23, 26, 33, 3, A::CoralDeep);
  p.R(32, 28, 17, 1, A::CoralLight);
  p.R(18, 35, 2, 9, A::CoralDeep);
}

// x is the clip's left column; it is six wide. At 19 and 55 the clips stand five columns in from
// either side of the shell, but their shading is not mirrored: the light edge is on the right in
// both. They start at row 22, one below the shell, and so reach onto the plate.
void Clip(P& p, int x) {
  p.Chamfer(x, 22, 6, 28, 1, A::Ink);
  p.R(x + 1, 24, 4, 24, A::SteelDeep);
  p.R(x + 2, 28, 3, 18, A::Steel);
  p.R(x + 4, 31, 1, 14, A::SteelLight);
  p.R(x + 1, 47, 4, 2, A::SteelPale);
  p.R(x + 2, 25, 2, 2, A::SteelLight);
  p.R(x + 2, 43, 2, 2, A::Ink);
  p.R(x + 3, 44, 1, 1, A::Sun);
}

void Panel(P& p) {
  // Columns 24 and 55 overlap the inner edges of the clips, so the box has to follow them.
  p.Chamfer(24, 44, 32, 14, 3, A::Ink);
  p.Chamfer(25, 45, 30, 12, 2, A::SteelDeep);
  p.R(28, 55, 24, 1, A::SteelLight);
  p.R(31, 56, 19, 1, A::SteelPale);
  p.R(28, 48, 15, 6, A::Ink);
  p.R(29, 49, 13, 4, A::TealDeep);
  p.R(30, 51, 10, 1, A::Teal);
  p.R(32, 50, 3, 2, A::Mint);
  p.R(37, 50, 3, 2, A::Mint);
  p.Chamfer(46, 48, 6, 6, 1, A::Ink);
  p.R(47, 49, 4, 4, A::GoldDeep);
  p.R(48, 50, 3, 3, A::Gold);
  p.R(49, 52, 2, 1, A::Sun);
}

void Badge(P& p) {
  p.Chamfer(29, 29, 22, 14, 2, A::GoldDeep);
  p.Chamfer(30, 30, 20, 12, 1, A::GoldLight);
  p.R(33, 41, 14, 1, A::Sun);
  // The start column grows by one per row while the width shrinks by two, which keeps the middle
  // at column 39: row 32 fills 32..46, row 39 a single pixel. At row 40 the width would be -1.
  for (int y = 32; y <= 39; ++y) p.R(y, y, 79 - 2 * y, 1, A::Ink);  // warning triangle, apex (39, 39)
  p.R(39, 36, 1, 3, A::GoldLight);
  p.R(39, 33, 1, 1, A::GoldLight);
  p.R(27, 32, 1, 5, A::CoralLight);
  p.R(52, 32, 1, 5, A::CoralDeep);
}

}  // namespace

std::vector<Pixel> VeduvezStickyBombArt::Paint() {
  P p(Width, Height);
  AdhesivePad(p);
  BackPlate(p);
  Shell(p);
  Clip(p, 19);
  Clip(p, 55);
  Panel(p);
  Badge(p);
  return p.Take();
}
