/*
 * Paints the prototype gun from back to front, with y counting upward and each part covering what
 * lies behind it. Grip, guard and cable come first so that the housing can hide their ends; the
 * capacitor, reactor and emitter are then laid over the housing, and the test panel adds the last
 * details. Glowing parts are built from dark to bright, and metal rings are painted over the glow
 * to break it into windows. The drawing spans x 4 to 139 and y 6 to 81, the same area as
 * VisibleRect in the header.
 */
#include "art/weapons/VeduvezPrototypeGunArt.h"

namespace {

using A = VeduvezPrototypeGunArt;
using P = PixelObjectPainter;

void Rivet(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelPale, A::SteelShade); }

void GripAndGuard(P& p) {
  for (int y = 9; y <= 36; ++y) {
    // The grip moves right one pixel every five rows, from 0 at y 9 to 5 at y 34. Rows 33 and up
    // end up behind the housing.
    const int a = (y - 9) / 5;
    p.R(22 + a, y, 17, 1, A::Ink);
    p.R(23 + a, y, 15, 1, A::TealDeep);
    p.R(25 + a, y, 11, 1, A::TealShade);
    p.R(36 + a, y, 1, 1, A::Teal);
    // Picks rows 13, 17, 21, 25 and 29 for the grip grooves.
    if (y >= 13 && y <= 29 && (y - 13) % 4 == 0) {
      p.R(25 + a, y, 8, 1, A::Ink);
      p.R(33 + a, y, 2, 1, A::Mint);
    }
  }
  p.Chamfer(21, 6, 20, 6, 2, A::Ink);
  p.R(23, 8, 16, 2, A::SteelDeep);
  p.R(29, 10, 9, 1, A::SteelLight);
  p.R(40, 21, 14, 3, A::Ink);
  p.R(53, 23, 4, 14, A::Ink);
  p.R(41, 22, 11, 1, A::SteelMid);
  p.R(55, 25, 1, 10, A::SteelLight);
  p.R(46, 29, 3, 8, A::Ink);
  p.R(47, 27, 3, 3, A::Ink);
  p.R(47, 30, 1, 5, A::Coral);
  p.R(48, 28, 1, 2, A::CoralLight);
}

void Cable(P& p) {
  // Both legs of the cable run down past the edges of parts drawn later: the rear cap covers the
  // foot of the left one, the top plate and capacitor parts of the right one. Painted any later,
  // the cable would lie across them.
  p.R(14, 58, 6, 14, A::Ink);
  p.R(18, 69, 8, 7, A::Ink);
  p.R(23, 73, 19, 6, A::Ink);
  p.R(39, 69, 8, 7, A::Ink);
  p.R(44, 61, 6, 12, A::Ink);
  p.R(16, 60, 2, 11, A::CoralDeep);
  p.R(20, 71, 5, 3, A::Coral);
  p.R(25, 75, 15, 2, A::Coral);
  p.R(27, 77, 10, 1, A::CoralLight);
  p.R(41, 71, 4, 3, A::Coral);
  p.R(46, 63, 2, 9, A::CoralDeep);
  p.R(47, 66, 1, 5, A::CoralLight);
}

void Housing(P& p) {
  p.Chamfer(17, 33, 79, 29, 4, A::Ink);
  p.Chamfer(18, 34, 77, 27, 3, A::SteelShade);
  p.R(22, 41, 69, 17, A::Steel);
  p.R(25, 55, 63, 4, A::SteelMid);
  p.R(28, 60, 56, 1, A::SteelLight);
  p.R(22, 35, 67, 4, A::SteelDeep);
  p.R(92, 41, 1, 14, A::SteelLight);
  p.Chamfer(23, 53, 30, 11, 2, A::Ink);
  p.R(25, 55, 26, 7, A::SteelLight);
  p.R(28, 60, 20, 3, A::SteelPale);
  p.R(37, 62, 10, 1, A::Sun);
  p.Chamfer(78, 53, 18, 10, 2, A::Ink);
  p.R(80, 55, 14, 6, A::SteelMid);
  p.R(82, 61, 10, 1, A::SteelPale);
  p.Chamfer(58, 26, 34, 10, 2, A::Ink);
  p.R(60, 28, 30, 6, A::SteelDeep);
  for (int x : {63, 68, 73, 78, 83}) {
    p.R(x, 27, 2, 8, A::Ink);
    p.R(x + 1, 29, 1, 5, A::SteelMid);
  }
  p.Chamfer(4, 35, 19, 31, 3, A::Ink);
  p.Chamfer(5, 36, 17, 29, 2, A::TealDeep);
  p.R(8, 40, 12, 22, A::TealShade);
  p.R(16, 42, 4, 18, A::Teal);
  p.R(10, 63, 9, 1, A::Mint);
  p.R(6, 43, 2, 15, A::SteelDeep);
  p.Chamfer(12, 60, 10, 6, 1, A::Ink);
  p.R(14, 62, 6, 2, A::GoldShade);
  p.R(17, 64, 3, 1, A::GoldLight);
  Rivet(p, 25, 35);
  Rivet(p, 85, 55);
}

void Capacitor(P& p) {
  // The posts begin at y 60, inside the housing's top edge, and end under the tube, so they must
  // be painted between the two.
  p.R(51, 60, 6, 8, A::Ink);
  p.R(76, 60, 6, 8, A::Ink);
  p.R(53, 62, 2, 5, A::SteelMid);
  p.R(79, 62, 1, 5, A::SteelLight);
  p.Chamfer(45, 66, 40, 12, 3, A::Ink);
  p.Chamfer(46, 67, 38, 10, 2, A::Aura);
  p.R(49, 69, 32, 6, A::Blue);
  p.R(51, 72, 28, 3, A::Cyan);
  p.R(54, 75, 22, 1, A::Ice);
  p.R(60, 73, 10, 1, A::Core);
  // The bands are 3 wide and 7 apart, leaving windows of 4 pixels. They cut the bright line at x
  // 60 to 69 into 60 to 62 and 66 to 69.
  for (int x : {49, 56, 63, 70, 77}) {
    p.R(x, 67, 3, 10, A::GoldDeep);
    p.R(x + 1, 70, 1, 6, A::Gold);
    p.R(x + 1, 76, 1, 1, A::GoldLight);
  }
  p.Chamfer(61, 76, 10, 6, 1, A::Ink);
  p.R(63, 78, 6, 2, A::SteelShade);
  p.R(64, 80, 4, 1, A::SteelPale);
}

void Reactor(P& p) {
  // The nested octagons have odd sizes and share the centre pixel (68, 47). Whoever resizes one
  // must move its corner by half the change, as from 54 with size 29 to 55 with size 27.
  p.Chamfer(54, 33, 29, 29, 8, A::Ink);
  p.Chamfer(55, 34, 27, 27, 7, A::GoldDeep);
  p.Chamfer(57, 36, 23, 23, 6, A::Gold);
  p.R(63, 59, 11, 1, A::GoldLight);
  p.R(77, 45, 2, 9, A::GoldLight);
  p.Chamfer(59, 38, 19, 19, 5, A::Ink);
  p.Chamfer(60, 39, 17, 17, 4, A::Aura);
  p.Chamfer(62, 41, 13, 13, 3, A::Blue);
  p.Chamfer(64, 43, 9, 9, 2, A::Cyan);
  p.Chamfer(66, 45, 5, 5, 1, A::Ice);
  p.R(68, 46, 1, 3, A::Core);
  // Four clamps sit at equal distances below, above, left and right of that centre, biting into
  // the gold ring.
  p.R(66, 35, 5, 4, A::Ink);
  p.R(67, 37, 3, 1, A::SteelLight);
  p.R(66, 56, 5, 4, A::Ink);
  p.R(67, 58, 3, 1, A::SteelPale);
  p.R(56, 45, 4, 5, A::Ink);
  p.R(57, 47, 2, 1, A::SteelMid);
  p.R(77, 45, 4, 5, A::Ink);
  p.R(79, 46, 1, 3, A::SteelLight);
}

void Emitter(P& p) {
  p.Chamfer(91, 40, 29, 16, 2, A::Ink);
  p.R(93, 42, 25, 12, A::SteelDeep);
  p.R(95, 45, 22, 6, A::Aura);
  p.R(98, 47, 18, 2, A::Cyan);
  p.R(103, 48, 10, 1, A::Ice);
  // The coils go over the beam, so its cyan core shows only in the gaps and beyond the last coil.
  for (int x : {96, 103, 110}) {
    p.R(x, 41, 4, 14, A::Ink);
    p.R(x + 1, 44, 2, 8, A::SteelShade);
    p.R(x + 2, 49, 1, 4, A::SteelLight);
  }
  p.Chamfer(114, 41, 10, 14, 2, A::Ink);
  p.R(116, 43, 5, 10, A::SteelMid);
  p.R(121, 44, 3, 8, A::Aura);
  p.R(122, 46, 2, 4, A::Cyan);
  p.R(123, 47, 1, 2, A::Core);
  p.Chamfer(89, 56, 48, 8, 2, A::Ink);
  p.R(91, 58, 43, 4, A::SteelShade);
  p.R(94, 62, 38, 1, A::SteelPale);
  p.Chamfer(91, 32, 46, 8, 2, A::Ink);
  p.R(93, 34, 41, 4, A::SteelShade);
  p.R(96, 38, 36, 1, A::SteelLight);
  // The tips cover rows 52 to 64 and 31 to 43, mirrored around the beam. Rows 44 to 51 stay open
  // between them as the mouth of the fork.
  p.Chamfer(132, 52, 8, 13, 1, A::Ink);
  p.R(134, 54, 4, 9, A::SteelMid);
  p.R(135, 62, 3, 1, A::SteelPale);
  p.Chamfer(132, 31, 8, 13, 1, A::Ink);
  p.R(134, 33, 4, 9, A::SteelShade);
  p.R(135, 40, 3, 2, A::SteelLight);
  p.R(134, 56, 4, 3, A::Gold);
  p.R(134, 36, 4, 3, A::Gold);
  p.R(135, 57, 2, 1, A::Ink);
  p.R(135, 37, 2, 1, A::Ink);
}

void TestPanel(P& p) {
  p.Chamfer(27, 40, 21, 12, 1, A::Ink);
  p.R(29, 42, 17, 8, A::GoldLight);
  p.R(30, 49, 15, 1, A::Sun);
  p.R(31, 43, 5, 5, A::TealDeep);
  // Repainting the middle in the panel's own colour turns the dark square into a hollow one.
  p.R(32, 44, 3, 3, A::GoldLight);
  p.R(39, 46, 2, 1, A::TealDeep);
  p.R(41, 43, 1, 5, A::TealDeep);
  p.R(39, 43, 5, 1, A::TealDeep);
  p.Chamfer(9, 42, 9, 15, 1, A::Ink);
  p.R(11, 52, 5, 3, A::Teal);
  p.R(13, 54, 2, 1, A::Mint);
  p.R(11, 48, 5, 2, A::GoldShade);
  p.R(13, 49, 2, 1, A::GoldLight);
  p.R(11, 44, 5, 2, A::CoralDeep);
  p.R(13, 45, 2, 1, A::Coral);
  Rivet(p, 30, 56);
  // This rivet sits on the emitter's upper prong, so the panel has to be painted after Emitter.
  Rivet(p, 101, 58);
}

}  // namespace

std::vector<Pixel> VeduvezPrototypeGunArt::Paint() {
  P p(Width, Height);
  GripAndGuard(p);
  Cable(p);
  Housing(p);
  Capacitor(p);
  Reactor(p);
  Emitter(p);
  TestPanel(p);
  return p.Take();
}
