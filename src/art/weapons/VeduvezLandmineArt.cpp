/*
 * Paints the landmine as a stack of ovals seen at a slant, from the base up through the shell to
 * the pressure plate, with the markings last. Each layer is shifted upwards and covers most of the
 * one before, so what stays visible of a lower layer is mainly its front rim. The routines share
 * just the painter, and their order is the stacking order.
 */
#include "art/weapons/VeduvezLandmineArt.h"

namespace {

using A = VeduvezLandmineArt;
using P = PixelObjectPainter;

void Oval(P& p, int x, int y, int w, int h, uint32_t rgb) { VeduvezArtShapes::Oval(p, x, y, w, h, rgb); }

// The light cap replaces the top row of the outline, so a rib is open towards the light.
void Rib(P& p, int x, int y) {
  p.R(x, y, 3, 7, A::Ink);
  p.R(x + 1, y + 1, 1, 5, A::SteelShade);
  p.R(x + 1, y + 6, 2, 1, A::SteelLight);
}

void Rivet(P& p, int x, int y) {
  p.Chamfer(x, y, 4, 3, 1, A::Ink);
  p.R(x + 1, y + 1, 2, 1, A::SteelLight);
  p.R(x + 2, y + 2, 1, 1, A::Sun);
}

void Base(P& p) {
  Oval(p, 4, 6, 80, 22, A::Ink);
  Oval(p, 5, 7, 78, 20, A::SteelDeep);
  Oval(p, 6, 9, 76, 18, A::SteelShade);
  p.R(19, 9, 50, 2, A::Ink);
  p.R(23, 11, 42, 1, A::Steel);
  p.R(69, 12, 7, 2, A::SteelLight);
  p.R(77, 15, 3, 5, A::Steel);
  p.R(8, 15, 2, 5, A::Ink);
}

void Shell(P& p) {
  Oval(p, 7, 13, 74, 25, A::Ink);
  // This oval and the next two all end at row 36 while their bottoms rise from 14 to 17 to 20,
  // which leaves darker bands along the front edge.
  Oval(p, 8, 14, 72, 23, A::TealDeep);
  Oval(p, 9, 17, 70, 20, A::TealShade);
  Oval(p, 10, 20, 68, 17, A::Teal);
  Oval(p, 14, 25, 60, 12, A::Mint);
  Oval(p, 13, 23, 62, 12, A::Teal);  // leaves a Mint crescent along the top
  p.R(32, 36, 24, 1, A::SteelPale);
  p.R(55, 34, 10, 1, A::Sun);
  p.R(72, 23, 3, 6, A::Mint);
  p.R(76, 22, 1, 4, A::SteelPale);
  p.R(14, 18, 8, 2, A::TealDeep);
  p.R(23, 15, 42, 2, A::TealDeep);
  // The ribs mirror each other about the middle of the mine, and the outer pair sits two rows
  // higher to follow the curve.
  for (auto [x, y] : {std::pair{16, 16}, {26, 14}, {59, 14}, {69, 16}}) Rib(p, x, y);
  for (auto [x, y] : {std::pair{16, 27}, {67, 27}, {24, 32}, {60, 32}}) Rivet(p, x, y);
}

void TopPlate(P& p) {
  Oval(p, 26, 25, 36, 16, A::Ink);
  Oval(p, 27, 26, 34, 14, A::SteelDeep);
  // A second dark oval, raised to row 41, separates the disc from the rim below it and sets the
  // top of VisibleRect.
  Oval(p, 28, 28, 32, 14, A::Ink);
  Oval(p, 29, 29, 30, 12, A::Steel);
  Oval(p, 30, 31, 28, 10, A::SteelLight);
  Oval(p, 32, 33, 24, 7, A::SteelPale);
  p.R(37, 40, 14, 1, A::Sun);
  p.R(33, 30, 22, 1, A::SteelShade);
  p.R(36, 28, 16, 1, A::Ink);
  p.R(56, 33, 2, 4, A::Mint);
  p.R(38, 35, 12, 1, A::SteelLight);
  p.R(41, 34, 7, 1, A::SteelLight);
}

void Markings(P& p) {
  p.Chamfer(34, 14, 20, 12, 2, A::GoldDeep);
  p.Chamfer(35, 15, 18, 10, 1, A::Gold);
  p.R(38, 24, 12, 1, A::GoldLight);
  // Each row starts one column further right and is two narrower: x = 38, width 11 at row 17, down
  // to width 1 at row 22. Row 23 would give a width of -1.
  for (int y = 17; y <= 22; ++y) p.R(y + 21, y, 45 - 2 * y, 1, A::Ink);  // warning triangle, apex (43, 22)
  p.R(43, 20, 1, 2, A::GoldLight);
  p.R(43, 18, 1, 1, A::GoldLight);
  p.Chamfer(61, 21, 8, 5, 1, A::Ink);
  p.R(63, 22, 4, 3, A::CoralDeep);
  p.R(64, 23, 3, 2, A::Coral);
  p.R(65, 24, 2, 1, A::CoralLight);
  p.R(22, 24, 7, 1, A::Mint);
  p.R(24, 22, 5, 1, A::TealDeep);
  p.R(55, 19, 3, 1, A::Mint);
}

}  // namespace

std::vector<Pixel> VeduvezLandmineArt::Paint() {
  P p(Width, Height);
  Base(p);
  Shell(p);
  TopPlate(p);
  Markings(p);
  return p.Take();
}
