/*
 * Paints the syringe in layers, with later fills covering earlier ones. The rear button and needle
 * assembly come first, the housing hides their inner ends, and the finger rest and display are
 * placed on top of it. Several positions are tied to constants in the header: the needle, the
 * charge window and the overall bounds must move together with NeedleRect, NeedleTipPixel,
 * ChargeLightPixel and VisibleRect.
 */
#include "art/weapons/VeduvezRevivalSyringeArt.h"

namespace {

using A = VeduvezRevivalSyringeArt;
using P = PixelObjectPainter;

void RearButton(P& p) {
  p.R(7, 13, 9, 6, A::Ink);
  p.R(8, 14, 7, 4, A::Steel);
  p.R(8, 17, 6, 1, A::SteelLight);
  p.R(9, 14, 5, 1, A::Deep);
  p.Chamfer(3, 10, 6, 12, 1, A::Ink);
  p.R(4, 11, 4, 10, A::TealDeep);
  p.R(5, 12, 2, 8, A::Teal);
  p.R(5, 20, 3, 1, A::Mint);
  p.R(7, 14, 1, 5, A::SteelLight);
  p.R(4, 12, 1, 6, A::Deep);
}

void Needle(P& p) {
  p.R(58, 15, 10, 2, A::Steel);
  p.R(59, 16, 9, 1, A::SteelLight);
  // Only the upper row reaches x 68, which gives the needle a slanted point. NeedleTipPixel lies
  // at x 69, directly past it.
  p.R(65, 16, 4, 1, A::Sun);
  p.Chamfer(49, 11, 8, 10, 2, A::Ink);
  p.Chamfer(50, 12, 6, 8, 1, A::ShellShade);
  p.R(51, 17, 4, 3, A::Pearl);
  p.R(51, 19, 3, 1, A::Sun);
  p.R(51, 12, 3, 2, A::Deep);
  // This sleeve is painted after the needle and covers its first column, so the two join without a
  // gap.
  p.Chamfer(55, 13, 4, 6, 1, A::Ink);
  p.R(56, 14, 2, 4, A::Steel);
  p.R(56, 17, 2, 1, A::SteelLight);
  p.R(57, 15, 1, 2, A::Pearl);
}

void Housing(P& p) {
  p.Chamfer(14, 7, 38, 18, 3, A::Ink);
  p.Chamfer(15, 8, 36, 16, 2, A::ShellShade);
  p.Chamfer(16, 9, 34, 14, 1, A::Pearl);
  p.R(18, 21, 29, 2, A::Ivory);
  p.R(23, 23, 22, 1, A::Ivory);
  p.R(32, 23, 13, 1, A::Sun);
  p.R(46, 21, 3, 2, A::Sun);
  p.R(49, 13, 1, 8, A::Ivory);
  p.R(18, 9, 29, 2, A::ShellMid);
  p.R(20, 8, 26, 1, A::TealDeep);
  p.R(25, 9, 20, 1, A::SteelLight);
  p.R(17, 11, 3, 9, A::TealDeep);
  p.R(18, 12, 2, 8, A::Steel);
  for (int y : {12, 15, 18}) {
    p.R(17, y, 3, 1, A::Ink);
    p.R(18, y + 1, 2, 1, A::SteelLight);
  }
  // The window spans x 22 to 26 and y 11 to 20, so its centre in edge coordinates is (24.5, 16),
  // exactly ChargeLightPixel.
  p.Chamfer(22, 11, 5, 10, 1, A::Ink);
  p.R(23, 12, 3, 8, A::TealDeep);
  p.R(24, 13, 2, 6, A::Green);
  p.R(24, 17, 1, 2, A::GreenCore);
  p.R(23, 12, 3, 1, A::Glow);
  // A dark tick across the green fill splits it into two charge segments.
  p.R(23, 15, 3, 1, A::Display);
  p.R(47, 12, 1, 8, A::ShellShade);
  p.R(48, 13, 1, 7, A::Ivory);
  p.R(28, 21, 2, 1, A::Steel);
  p.R(29, 22, 1, 1, A::Sun);
  p.R(45, 10, 2, 1, A::Steel);
  p.R(46, 11, 1, 1, A::Ivory);
}

void FingerRest(P& p) {
  p.Chamfer(11, 5, 5, 22, 1, A::Ink);
  p.R(12, 6, 3, 20, A::ShellShade);
  p.R(13, 8, 2, 17, A::Pearl);
  p.R(12, 25, 3, 1, A::Sun);
  p.R(14, 19, 1, 6, A::Ivory);
  p.R(12, 7, 1, 10, A::Deep);
  p.R(13, 6, 2, 2, A::Steel);
  p.R(12, 12, 3, 1, A::TealDeep);
  p.R(12, 20, 3, 1, A::ShellMid);
}

// The upright bars narrow from 7 to 5, 3 and 1 pixels around column 37. Brighter bars must come
// later, or the wide dim ones would cover them.
void MedicalDisplay(P& p) {
  p.Chamfer(29, 10, 17, 12, 2, A::Ink);
  p.Chamfer(30, 11, 15, 10, 1, A::Display);
  // The plus sign as nested pairs of bars, from the outer glow to the core.
  p.R(34, 11, 7, 10, A::GlowShade);
  p.R(31, 14, 13, 4, A::GlowShade);
  p.R(35, 11, 5, 10, A::Glow);
  p.R(32, 13, 11, 6, A::Glow);
  p.R(36, 12, 3, 8, A::Green);
  p.R(33, 15, 9, 3, A::Green);
  p.R(37, 13, 1, 7, A::GreenLight);
  p.R(34, 16, 8, 1, A::GreenLight);
  p.R(37, 15, 2, 3, A::GreenCore);
  p.R(38, 18, 1, 2, A::GreenCore);
  p.R(39, 17, 3, 1, A::GreenCore);
  p.R(33, 10, 9, 1, A::Teal);
  p.R(36, 10, 4, 1, A::Mint);
  p.R(32, 20, 2, 1, A::Steel);
  p.R(42, 19, 2, 1, A::Teal);
}

}  // namespace

std::vector<Pixel> VeduvezRevivalSyringeArt::Paint() {
  P p(Width, Height);
  RearButton(p);
  Needle(p);
  Housing(p);
  FingerRest(p);
  MedicalDisplay(p);
  return p.Take();
}
