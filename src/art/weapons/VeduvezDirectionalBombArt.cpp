/*
 * Paints the bomb lying on its side from fixed rectangles and chamfered plates on one canvas.
 * Paint goes from the feet and handle, through the shell, to the bands, end caps and markings.
 * Each part is laid as an ink shape with smaller coloured shapes on top, so the uncovered ink
 * becomes its outline. Parts overlap on purpose, and changing the call order would expose edges
 * that are now hidden.
 */
#include "art/weapons/VeduvezDirectionalBombArt.h"

namespace {

using A = VeduvezDirectionalBombArt;
using P = PixelObjectPainter;

void Rivet(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelPale, A::SteelShade); }

void Foot(P& p, int x) {
  // The leg reaches up to row 21, while the shell starts at row 14 and later covers the top of it,
  // so no gap shows between them.
  p.Chamfer(x + 4, 10, 13, 12, 2, A::Ink);
  p.R(x + 6, 12, 9, 8, A::SteelShade);
  p.R(x + 14, 13, 1, 6, A::SteelLight);
  p.Chamfer(x, 6, 23, 7, 2, A::Ink);
  p.R(x + 2, 8, 19, 3, A::SteelDeep);
  p.R(x + 5, 11, 15, 1, A::SteelMid);
  p.R(x + 15, 11, 5, 1, A::SteelLight);
}

void Handle(P& p) {
  // Both posts start at row 57, inside the shell, whose outline ends at row 59. The shell is
  // painted afterwards and hides their lower ends.
  p.R(29, 57, 6, 13, A::Ink);
  p.R(32, 68, 6, 5, A::Ink);
  p.R(36, 70, 20, 4, A::Ink);
  p.R(54, 67, 6, 6, A::Ink);
  p.R(57, 57, 6, 12, A::Ink);
  p.R(31, 59, 2, 10, A::SteelShade);
  p.R(34, 69, 4, 2, A::SteelMid);
  p.R(38, 71, 16, 1, A::SteelLight);
  p.R(46, 72, 7, 1, A::SteelPale);
  p.R(56, 68, 2, 3, A::SteelLight);
  p.R(59, 59, 2, 9, A::SteelMid);
}

void Shell(P& p) {
  p.Chamfer(8, 14, 73, 46, 8, A::Ink);
  p.Chamfer(9, 15, 71, 44, 7, A::TealDeep);
  p.Chamfer(11, 17, 67, 40, 6, A::TealShade);
  p.R(15, 29, 60, 22, A::Teal);
  p.R(19, 50, 52, 5, A::Mint);
  p.R(24, 56, 42, 2, A::Mint);
  p.R(43, 57, 21, 1, A::SteelPale);
  p.R(69, 31, 4, 18, A::Mint);
  p.R(35, 53, 17, 1, A::SteelPale);
  p.R(16, 21, 57, 6, A::TealDeep);
  p.R(20, 27, 51, 2, A::TealShade);
  p.R(23, 17, 44, 2, A::SteelDeep);
  p.R(13, 31, 2, 16, A::TealDeep);
  p.Chamfer(17, 56, 11, 7, 1, A::Ink);
  p.R(19, 58, 7, 3, A::SteelShade);
  p.R(21, 61, 4, 1, A::SteelLight);
}

void Band(P& p, int x) {
  // x is the left edge of an 8 pixel wide strap: 21 covers columns 21..28 and 62 covers 62..69,
  // which leaves the middle free for the markings.
  p.Chamfer(x, 15, 8, 44, 2, A::Ink);
  p.Chamfer(x + 1, 16, 6, 42, 1, A::SteelDeep);
  p.R(x + 2, 20, 4, 34, A::SteelShade);
  p.R(x + 3, 31, 3, 21, A::Steel);
  p.R(x + 2, 54, 4, 3, A::SteelLight);
  p.R(x + 3, 57, 3, 1, A::SteelPale);
  p.R(x + 6, 30, 1, 21, A::SteelLight);
  Rivet(p, x + 2, 23);
  Rivet(p, x + 2, 47);
}

void RearCap(P& p) {
  // Columns 8..15 overlap the shell, so the cap must be painted after it.
  p.Chamfer(4, 23, 12, 28, 3, A::Ink);
  p.Chamfer(5, 24, 10, 26, 2, A::SteelDeep);
  p.R(7, 28, 6, 18, A::SteelShade);
  p.R(9, 38, 4, 9, A::Steel);
  p.R(8, 48, 5, 1, A::SteelLight);
  p.R(6, 32, 2, 10, A::Ink);
  p.R(8, 33, 1, 8, A::SteelMid);
  p.R(14, 28, 2, 18, A::Ink);
  p.R(15, 35, 1, 10, A::SteelLight);
}

void FrontFace(P& p) {
  p.Chamfer(72, 12, 28, 48, 8, A::Ink);
  p.Chamfer(73, 13, 26, 46, 7, A::SteelShade);
  p.Chamfer(75, 15, 22, 42, 6, A::GoldDeep);
  p.Chamfer(77, 17, 19, 38, 5, A::GoldShade);
  p.R(81, 52, 10, 3, A::Gold);
  p.R(83, 56, 7, 1, A::GoldLight);
  p.R(91, 27, 4, 22, A::Gold);
  p.R(95, 30, 1, 15, A::GoldLight);
  p.R(80, 18, 11, 3, A::GoldDeep);
  p.Chamfer(80, 22, 15, 28, 5, A::Ink);
  p.Chamfer(81, 23, 13, 26, 4, A::SteelDeep);
  p.R(84, 29, 8, 14, A::SteelShade);
  p.R(86, 33, 6, 8, A::SteelDeep);
  p.R(82, 30, 2, 12, A::Ink);
  p.R(88, 43, 3, 2, A::SteelMid);
  p.R(92, 30, 1, 10, A::SteelMid);
  p.R(88, 53, 3, 1, A::Sun);
  // The rivets come last because the nested plates above would cover them.
  for (auto [x, y] : {std::pair{80, 53}, {80, 15}, {74, 34}, {95, 34}}) Rivet(p, x, y);
}

void Markings(P& p) {
  p.Chamfer(33, 40, 25, 11, 1, A::Ink);
  p.R(35, 42, 21, 7, A::SteelDeep);
  p.R(36, 48, 19, 1, A::SteelMid);
  p.R(38, 44, 6, 2, A::Teal);
  p.R(40, 45, 3, 1, A::Mint);
  p.R(48, 43, 5, 4, A::CoralDeep);
  p.R(49, 44, 3, 2, A::Coral);
  p.R(51, 45, 1, 1, A::CoralLight);
  p.Chamfer(35, 22, 22, 15, 2, A::GoldDeep);
  p.Chamfer(36, 23, 20, 13, 1, A::GoldLight);
  p.R(38, 35, 16, 1, A::Sun);
  // Each row starts one column further right and is two pixels narrower: row 25 covers columns
  // 38..54, row 33 only column 46.
  for (int y = 25; y <= 33; ++y) p.R(y + 13, y, 67 - 2 * y, 1, A::Ink);  // warning triangle, apex (46, 33)
  // The stem and dot reuse the panel's gold on top of the ink triangle, so they look cut out of
  // it.
  p.R(46, 29, 1, 3, A::GoldLight);
  p.R(46, 26, 1, 1, A::GoldLight);
  p.R(33, 19, 11, 1, A::SteelMid);
  p.R(48, 19, 9, 1, A::SteelMid);
  Rivet(p, 31, 33);
  Rivet(p, 58, 33);
}

}  // namespace

std::vector<Pixel> VeduvezDirectionalBombArt::Paint() {
  // The outermost ink reaches columns 4..99 and rows 6..73, which is VisibleRect; a part moved
  // past these limits needs that rectangle changed too.
  P p(Width, Height);
  Foot(p, 15);
  Foot(p, 64);
  Handle(p);
  Shell(p);
  Band(p, 21);
  Band(p, 62);
  RearCap(p);
  FrontFace(p);
  Markings(p);
  return p.Take();
}
