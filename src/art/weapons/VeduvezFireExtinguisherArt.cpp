/*
 * Paints the upright extinguisher from fixed shapes, starting with the hose and ending with the
 * nozzle. Each part lays down ink and then smaller coloured shapes, leaving the ink as an outline.
 * The parts are tied together by overlaps: the valve covers the top of the cylinder, the gauge
 * covers part of the valve, and the nozzle covers the lower end of the hose. Moving one part
 * therefore means checking its neighbours and the order in Paint.
 */
#include "art/weapons/VeduvezFireExtinguisherArt.h"

namespace {

using A = VeduvezFireExtinguisherArt;
using P = PixelObjectPainter;

void Hose(P& p) {
  // The first five ink blocks overlap at their corners to form one continuous bent tube; a moved
  // block has to keep touching the next one.
  p.R(33, 76, 16, 6, A::Ink);
  p.R(46, 73, 8, 7, A::Ink);
  p.R(51, 68, 7, 9, A::Ink);
  p.R(54, 38, 6, 33, A::Ink);
  p.R(52, 32, 7, 9, A::Ink);
  p.R(35, 78, 13, 2, A::SteelDeep);
  p.R(38, 80, 9, 1, A::SteelShade);
  p.R(48, 75, 4, 3, A::SteelDeep);
  p.R(51, 74, 2, 2, A::SteelShade);
  p.R(53, 69, 3, 5, A::SteelDeep);
  p.R(55, 70, 1, 3, A::SteelShade);
  p.R(56, 40, 2, 29, A::SteelDeep);
  p.R(58, 44, 1, 23, A::SteelShade);
  p.R(54, 34, 3, 6, A::SteelDeep);
  p.Chamfer(33, 74, 8, 10, 1, A::Ink);
  p.R(35, 76, 4, 6, A::GoldShade);
  p.R(37, 77, 2, 5, A::Gold);
  p.R(36, 82, 3, 1, A::GoldLight);
}

void Cylinder(P& p) {
  p.Chamfer(8, 7, 34, 64, 8, A::Ink);
  p.Chamfer(9, 8, 32, 62, 7, A::RedDeep);
  p.Chamfer(11, 10, 28, 58, 6, A::RedShade);
  p.Chamfer(14, 12, 23, 55, 5, A::Red);
  p.R(11, 20, 2, 37, A::RedDeep);
  p.R(34, 20, 4, 39, A::RedLight);
  p.R(38, 24, 1, 30, A::CoralLight);
  p.R(35, 58, 2, 4, A::CoralLight);
  p.R(18, 65, 13, 2, A::RedLight);
  p.R(23, 67, 8, 1, A::CoralLight);
  p.R(30, 64, 4, 1, A::GoldLight);
  p.R(15, 13, 20, 2, A::RedDeep);
  p.R(18, 15, 14, 1, A::RedShade);
  p.R(16, 59, 6, 2, A::RedLight);
  p.R(17, 61, 3, 1, A::CoralLight);
  // The foot ring covers rows 4..11 and so hides the chamfered bottom of the body, which begins at
  // row 7.
  p.Chamfer(8, 4, 34, 8, 2, A::Ink);
  p.R(10, 6, 30, 4, A::SteelDeep);
  p.R(12, 9, 26, 2, A::SteelShade);
  p.R(27, 10, 10, 1, A::SteelLight);
  p.R(13, 5, 24, 1, A::SteelShade);
  p.R(12, 7, 2, 2, A::Ink);
  p.R(36, 7, 2, 2, A::Ink);
}

void Label(P& p) {
  p.Chamfer(14, 25, 22, 30, 1, A::RedDeep);
  p.R(15, 26, 20, 28, A::GoldLight);
  p.R(16, 52, 18, 2, A::Sun);
  p.R(15, 26, 20, 2, A::GoldShade);
  p.R(33, 29, 2, 22, A::CoralLight);
  p.R(17, 48, 14, 2, A::TealDeep);
  // A small bottle; the three short strokes at its right step down and outward like a hose.
  p.Chamfer(20, 36, 7, 10, 1, A::TealDeep);
  p.R(22, 38, 3, 6, A::Teal);
  p.R(22, 45, 3, 2, A::TealDeep);
  p.R(21, 46, 6, 1, A::TealDeep);
  p.R(27, 42, 2, 4, A::TealDeep);
  p.R(28, 40, 2, 3, A::TealDeep);
  p.R(29, 38, 2, 2, A::TealDeep);
  p.R(18, 32, 12, 1, A::SteelShade);
  p.R(18, 30, 8, 1, A::SteelShade);
  p.R(28, 30, 3, 1, A::RedDeep);
}

void ValveAndHandle(P& p) {
  // Starts at row 67 to overlap the cylinder, whose outline ends at row 70.
  p.Chamfer(20, 67, 12, 8, 1, A::Ink);
  p.R(22, 69, 8, 4, A::GoldShade);
  p.R(26, 70, 3, 3, A::Gold);
  p.R(23, 73, 6, 1, A::GoldLight);
  p.Chamfer(23, 73, 12, 11, 1, A::Ink);
  p.R(25, 75, 8, 7, A::SteelShade);
  p.R(29, 76, 3, 6, A::SteelMid);
  p.R(27, 82, 5, 1, A::SteelPale);
  p.R(30, 78, 15, 4, A::Ink);
  // This upright links the lower lever at rows 78..81 with the upper one, which begins at row 87.
  p.R(43, 80, 4, 8, A::Ink);
  p.R(32, 80, 11, 1, A::SteelLight);
  p.R(45, 82, 1, 4, A::SteelMid);
  p.Chamfer(19, 87, 28, 5, 1, A::Ink);
  p.R(21, 88, 24, 2, A::RedDeep);
  p.R(24, 90, 19, 1, A::RedLight);
  p.R(36, 90, 7, 1, A::CoralLight);
  p.R(23, 82, 5, 6, A::Ink);
  p.R(25, 83, 2, 4, A::SteelShade);
  p.Chamfer(25, 84, 5, 5, 1, A::Ink);
  p.R(26, 87, 3, 1, A::SteelLight);
  p.R(27, 86, 1, 1, A::SteelShade);
}

void Gauge(P& p) {
  // Painted after the valve, because the dial hides the left part of the valve's column.
  p.Chamfer(16, 73, 15, 13, 3, A::Ink);
  p.Chamfer(17, 74, 13, 11, 2, A::SteelMid);
  p.Chamfer(19, 76, 9, 7, 1, A::GoldLight);
  p.R(21, 83, 5, 1, A::Sun);
  p.R(19, 78, 1, 3, A::RedDeep);
  p.R(21, 81, 5, 1, A::TealShade);
  p.R(27, 78, 1, 3, A::GoldShade);
  // The needle follows the scale marks so that it stays on top; its tip at (25, 81) lies on the
  // right end of the teal mark.
  p.R(23, 77, 2, 2, A::Ink);
  p.R(24, 79, 1, 2, A::Ink);
  p.R(25, 81, 1, 1, A::Ink);
}

void SafetyPin(P& p) {
  // The shaft runs to column 19, over the rim of the gauge, so the pin has to be painted after it.
  p.R(13, 82, 7, 2, A::GoldDeep);
  p.R(10, 83, 5, 2, A::Ink);
  p.R(9, 85, 2, 4, A::Ink);
  p.R(10, 89, 5, 2, A::Ink);
  p.R(14, 85, 2, 4, A::Ink);
  p.R(11, 84, 3, 1, A::Gold);
  p.R(10, 85, 1, 4, A::GoldShade);
  p.R(11, 89, 3, 1, A::GoldLight);
  p.R(14, 85, 1, 4, A::Gold);
  p.R(15, 83, 4, 1, A::GoldLight);
}

void Nozzle(P& p) {
  p.R(39, 31, 12, 5, A::Ink);
  p.R(41, 33, 8, 1, A::SteelMid);
  p.Chamfer(51, 34, 8, 9, 1, A::Ink);
  p.R(53, 36, 4, 5, A::SteelShade);
  p.R(55, 37, 2, 4, A::SteelLight);
  p.Chamfer(50, 25, 10, 12, 1, A::Ink);
  p.R(52, 27, 6, 8, A::SteelDeep);
  p.R(56, 28, 2, 6, A::SteelShade);
  // Ink lines on every second row form the grip ridges; they end at column 55, which leaves the
  // lighter right side unbroken.
  for (int y : {28, 30, 32}) p.R(51, y, 5, 1, A::Ink);
  p.Chamfer(48, 17, 12, 10, 2, A::Ink);
  p.R(50, 20, 8, 5, A::SteelDeep);
  p.R(56, 21, 2, 4, A::SteelShade);
  p.R(50, 18, 8, 2, A::Ink);
  p.R(51, 20, 6, 1, A::SteelMid);
  p.R(57, 24, 1, 1, A::SteelLight);
}

}  // namespace

std::vector<Pixel> VeduvezFireExtinguisherArt::Paint() {
  P p(Width, Height);
  Hose(p);
  Cylinder(p);
  Label(p);
  ValveAndHandle(p);
  Gauge(p);
  SafetyPin(p);
  // The nozzle goes last to cover the end of the hose. The whole drawing fills columns 8..59 and
  // rows 4..91, the same box as VisibleRect.
  Nozzle(p);
  return p.Take();
}
