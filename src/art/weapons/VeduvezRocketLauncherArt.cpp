/*
 * Paints the rocket launcher in overlapping layers, with y counting upward. The shoulder rest,
 * grips and sight posts run into the tube's rows and are painted first, so the tube hides their
 * ends; the collars then cap both ends of the tube, and labels and rivets go on last. Tube, rear
 * collar and front collar are mirrored around y = 47.5, so a change to one of their heights has to
 * be made equally above and below that line.
 */
#include "art/weapons/VeduvezRocketLauncherArt.h"

#include <algorithm>

namespace {

using A = VeduvezRocketLauncherArt;
using P = PixelObjectPainter;

void Rivet(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelPale, A::SteelShade); }

/// A gold band around the tube.
void Band(P& p, int x) {
  // The band covers rows 34 to 61, exactly the height of the tube's outline, so it lies flush and
  // does not widen the silhouette.
  p.R(x, 34, 7, 28, A::Ink);
  p.R(x + 1, 36, 5, 24, A::GoldDeep);
  p.R(x + 2, 41, 3, 17, A::GoldShade);
  p.R(x + 2, 52, 3, 7, A::Gold);
  p.R(x + 2, 60, 3, 1, A::GoldLight);
  p.R(x + 5, 44, 1, 13, A::GoldLight);
  Rivet(p, x + 2, 39);
}

void ShoulderRest(P& p) {
  p.Chamfer(32, 24, 32, 14, 3, A::Ink);
  p.Chamfer(33, 25, 30, 12, 2, A::SteelDeep);
  p.R(36, 29, 24, 6, A::SteelShade);
  p.R(38, 26, 21, 2, A::Steel);
  p.R(40, 27, 18, 1, A::SteelMid);
  p.Chamfer(29, 22, 9, 17, 2, A::Ink);
  p.R(31, 25, 4, 11, A::TealDeep);
  p.R(34, 26, 1, 9, A::TealShade);
  for (int y : {27, 30, 33}) p.R(31, y, 3, 1, A::Ink);
}

void Grips(P& p) {
  for (int y = 9; y <= 36; ++y) {
    // The shift grows by one every five rows, from 0 at y 9 to 5 at y 34, leaning the rear grip to
    // the right as it rises.
    const int a = (y - 9) / 5;
    p.R(69 + a, y, 14, 1, A::Ink);
    p.R(70 + a, y, 12, 1, A::GoldDeep);
    p.R(72 + a, y, 8, 1, A::GoldShade);
    p.R(77 + a, y, 3, 1, A::Gold);
    p.R(81 + a, y, 1, 1, A::GoldLight);
    if (y == 13 || y == 17 || y == 21 || y == 25) p.R(71 + a, y, 7, 1, A::GoldDeep);
  }
  p.Chamfer(68, 6, 16, 5, 1, A::Ink);
  p.R(70, 8, 12, 1, A::SteelMid);
  p.R(77, 9, 5, 1, A::SteelLight);
  p.R(85, 20, 13, 3, A::Ink);
  p.R(96, 22, 4, 15, A::Ink);
  p.R(86, 21, 10, 1, A::Steel);
  p.R(98, 24, 1, 11, A::SteelLight);
  p.R(89, 29, 3, 8, A::Ink);
  p.R(90, 27, 3, 3, A::Ink);
  p.R(90, 30, 1, 5, A::SteelLight);
  p.R(91, 28, 1, 2, A::SteelMid);
  p.Chamfer(110, 16, 13, 22, 2, A::Ink);
  p.R(112, 18, 9, 18, A::TealDeep);
  p.R(114, 20, 6, 15, A::TealShade);
  p.R(120, 20, 1, 14, A::Mint);
  for (int y : {21, 25, 29}) p.R(112, y, 7, 1, A::Ink);
  p.R(113, 17, 7, 1, A::SteelShade);
}

void Sight(P& p) {
  // The posts overlap the tube below and the sight body above; both are painted later and hide the
  // joints.
  p.R(74, 59, 5, 8, A::Ink);
  p.R(95, 59, 5, 8, A::Ink);
  p.R(76, 61, 2, 5, A::SteelShade);
  p.R(97, 61, 1, 5, A::SteelLight);
  p.Chamfer(68, 65, 37, 9, 2, A::Ink);
  p.Chamfer(69, 66, 35, 7, 1, A::SteelShade);
  p.R(72, 69, 29, 3, A::Steel);
  p.R(74, 72, 25, 1, A::SteelLight);
  p.R(88, 72, 10, 1, A::SteelPale);
  p.R(70, 67, 4, 5, A::SteelDeep);
  p.R(71, 68, 1, 3, A::Teal);
  p.R(99, 66, 4, 7, A::Ink);
  p.R(101, 68, 2, 3, A::TealDeep);
  p.R(102, 70, 1, 1, A::Mint);
  p.R(83, 65, 5, 3, A::Ink);
  p.R(84, 66, 3, 1, A::GoldShade);
}

void Tube(P& p) {
  p.Chamfer(16, 34, 143, 28, 3, A::Ink);
  p.Chamfer(17, 35, 141, 26, 2, A::TealDeep);
  p.R(20, 39, 135, 19, A::TealShade);
  p.R(22, 47, 131, 10, A::Teal);
  p.R(25, 57, 125, 3, A::Mint);
  p.R(28, 60, 119, 1, A::SteelPale);
  p.R(117, 60, 28, 1, A::Sun);
  p.R(22, 36, 132, 3, A::TealDeep);
  p.R(26, 40, 125, 2, A::TealShade);
  p.R(28, 52, 26, 2, A::Mint);
  p.R(113, 52, 29, 2, A::Mint);
  Band(p, 26);
  Band(p, 134);
  // This rail follows the tube because it overlaps the tube's lower edge, and it also covers the
  // top of the rear grip.
  p.Chamfer(62, 32, 43, 7, 1, A::Ink);
  p.R(64, 34, 39, 3, A::SteelShade);
  p.R(67, 37, 34, 1, A::SteelLight);
  p.R(69, 33, 30, 1, A::SteelDeep);
}

void RearCollar(P& p) {
  for (int x = 4; x <= 23; ++x) {
    // Columns 4 to 12 keep the full height, rows 31 to 64; by x 23, b is 4 and the ink covers only
    // rows 35 to 60. Without the max, b would be -2 at x 4 and the rear end would flare to 38
    // rows.
    const int b = std::max(0, (x - 10) / 3);  // the venturi narrows toward the tube
    p.R(x, 31 + b, 1, 34 - 2 * b, A::Ink);
    // The first and last columns stay solid ink to close the outline at the ends.
    if (x == 4 || x == 23) continue;
    p.R(x, 32 + b, 1, 32 - 2 * b, A::SteelDeep);
    p.R(x, 35 + b, 1, 26 - 2 * b, A::SteelShade);
    // The highlights subtract b because they hang from the upper edge, which moves down while the
    // lower one moves up.
    p.R(x, 57 - b, 1, 5, A::Steel);
    p.R(x, 62 - b, 1, 1, A::SteelLight);
  }
  p.R(5, 35, 3, 25, A::Ink);
  p.R(8, 35, 2, 25, A::SteelMid);
  p.R(9, 57, 1, 4, A::SteelPale);
  p.R(13, 40, 2, 15, A::SteelDeep);
  p.R(16, 42, 1, 12, A::SteelMid);
  p.R(21, 38, 2, 20, A::Ink);
  p.R(22, 42, 1, 14, A::SteelLight);
}

void FrontCollar(P& p) {
  // The collar starts at x 148 and covers the last columns of the tube, which ends at 158.
  p.Chamfer(148, 29, 24, 38, 4, A::Ink);
  p.Chamfer(149, 30, 22, 36, 3, A::SteelDeep);
  p.Chamfer(150, 32, 17, 32, 2, A::SteelShade);
  p.R(152, 42, 11, 18, A::Steel);
  p.R(153, 57, 10, 5, A::SteelMid);
  p.R(153, 64, 13, 1, A::SteelLight);
  p.R(158, 65, 7, 1, A::SteelPale);
  p.R(152, 33, 11, 4, A::SteelDeep);
  p.R(151, 38, 2, 19, A::GoldDeep);
  p.R(152, 47, 2, 12, A::GoldShade);
  p.R(153, 58, 1, 4, A::GoldLight);
  p.R(157, 38, 2, 18, A::SteelDeep);
  p.R(159, 43, 1, 13, A::SteelLight);
  p.Chamfer(163, 34, 9, 28, 2, A::Ink);
  p.R(164, 38, 2, 20, A::SteelMid);
  p.R(165, 58, 3, 2, A::SteelPale);
  p.R(167, 39, 5, 18, A::SteelDeep);
  // The bore is layered dark steel and then ink, both centred on the tube's axis, so the opening
  // looks deep.
  p.R(169, 41, 3, 14, A::Ink);
  p.R(166, 36, 3, 2, A::SteelShade);
  p.R(168, 59, 1, 1, A::Sun);
}

void Details(P& p) {
  p.Chamfer(43, 43, 18, 9, 1, A::TealDeep);
  p.R(45, 45, 14, 5, A::TealShade);
  p.R(46, 50, 12, 1, A::Mint);
  p.R(47, 46, 7, 1, A::Teal);
  p.Chamfer(77, 43, 28, 12, 2, A::GoldDeep);
  p.Chamfer(78, 44, 26, 10, 1, A::Gold);
  p.R(81, 53, 20, 1, A::GoldLight);
  // Four ink blocks form a small rocket pointing right: a body, a one-step nose and two fins. They
  // are mirrored within the label's rows 43 to 54, so the label and the icon should be moved
  // together.
  p.R(84, 47, 12, 4, A::Ink);
  p.R(96, 48, 3, 2, A::Ink);
  p.R(83, 45, 4, 2, A::Ink);
  p.R(83, 51, 4, 2, A::Ink);
  p.R(89, 50, 6, 1, A::GoldLight);
  p.Chamfer(111, 44, 13, 6, 1, A::Ink);
  p.R(113, 46, 9, 2, A::CoralDeep);
  p.R(116, 46, 5, 2, A::Coral);
  p.R(119, 48, 2, 1, A::CoralLight);
  Rivet(p, 37, 38);
  Rivet(p, 65, 51);
  Rivet(p, 126, 39);
}

}  // namespace

std::vector<Pixel> VeduvezRocketLauncherArt::Paint() {
  P p(Width, Height);
  ShoulderRest(p);
  Grips(p);
  Sight(p);
  Tube(p);
  RearCollar(p);
  FrontCollar(p);
  Details(p);
  return p.Take();
}
