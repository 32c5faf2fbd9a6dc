/*
 * Paints the water gun's picture as filled blocks, with rows counted upward from the bottom. Paint
 * goes from back to front, and the order matters: the grip, trigger guard and tank all reach in
 * behind the body, which is painted over their ends, while the pump, nozzle and small details lie
 * on top of it. The grip base, tank cap, body and nozzle tip touch the four sides of the header's
 * VisibleRect, so a change to their outer blocks needs a matching change there.
 */
#include "art/weapons/VeduvezWaterGunArt.h"

namespace {

using A = VeduvezWaterGunArt;
using P = PixelObjectPainter;

/// Lighter dots than the rivets of the other guns.
void Fastener(P& p, int x, int y) { VeduvezArtShapes::Rivet(p, x, y, A::Ink, A::SteelLight, A::SteelMid); }

void Grip(P& p) {
  for (int y = 9; y <= 35; ++y) {
    // The grip leans right by one pixel every four rows: a is 0 at row 9 and 6 at row 35. Rows 31
    // and up end behind the body.
    const int a = (y - 9) / 4;
    p.R(12 + a, y, 18, 1, A::Ink);
    p.R(13 + a, y, 16, 1, A::TealDeep);
    p.R(15 + a, y, 12, 1, A::TealShade);
    p.R(27 + a, y, 2, 1, A::Teal);
    if (y >= 13 && y <= 30) {
      p.R(17 + a, y, 8, 1, A::CoralDeep);
      p.R(19 + a, y, 5, 1, A::Coral);
      p.R(24 + a, y, 1, 1, A::CoralLight);
      // The dark ribs fall on rows 13, 17, 21, 25 and 29, the same rows where the lean steps, and
      // leave the light right edge uncovered.
      if ((y - 13) % 4 == 0) p.R(17 + a, y, 5, 1, A::CoralDeep);
    }
  }
  p.Chamfer(11, 6, 20, 6, 2, A::Ink);
  p.R(13, 8, 16, 2, A::TealDeep);
  p.R(17, 10, 11, 1, A::Mint);
  p.R(23, 30, 7, 1, A::CoralLight);
  Fastener(p, 21, 25);
  Fastener(p, 17, 13);
}

void TriggerGuard(P& p) {
  p.R(32, 23, 3, 12, A::Ink);
  p.R(34, 20, 4, 5, A::Ink);
  p.R(37, 19, 14, 3, A::Ink);
  p.R(50, 21, 4, 3, A::Ink);
  p.R(53, 23, 3, 12, A::Ink);
  p.R(38, 20, 12, 1, A::Teal);
  p.R(51, 22, 2, 1, A::Mint);
  p.R(54, 25, 1, 8, A::Mint);
  // The trigger and both posts of the guard run up to row 34, so the body's lower edge at row 31
  // closes over them.
  p.R(42, 28, 4, 7, A::Ink);
  p.R(43, 26, 4, 3, A::Ink);
  p.R(43, 29, 2, 4, A::Coral);
  p.R(44, 27, 2, 2, A::CoralLight);
}

void Reservoir(P& p) {
  // The tank starts at row 47, but the body covers it up to row 53, so the water is seen from row
  // 54.
  p.Chamfer(18, 47, 52, 23, 5, A::Ink);
  p.Chamfer(19, 48, 50, 21, 4, A::TealDeep);
  p.Chamfer(21, 50, 46, 17, 3, A::Mint);
  p.R(25, 63, 37, 3, A::Ice);
  p.R(28, 67, 31, 1, A::Ice);
  p.Chamfer(22, 50, 44, 11, 2, A::Blue);
  p.R(24, 51, 40, 3, A::BlueDeep);
  p.R(24, 55, 40, 4, A::Blue);
  // The water's surface is three joined strips with the middle one a row higher, which makes a
  // wave; the three pale lines below sit directly on top of them.
  p.R(24, 59, 15, 2, A::Cyan);
  p.R(39, 60, 12, 2, A::Cyan);
  p.R(51, 59, 13, 2, A::Cyan);
  p.R(26, 61, 11, 1, A::Ice);
  p.R(41, 62, 8, 1, A::Ice);
  p.R(55, 61, 7, 1, A::Ice);
  p.R(24, 54, 2, 6, A::Cyan);
  p.R(27, 57, 2, 7, A::Ice);
  p.R(29, 64, 6, 1, A::Sun);
  p.R(62, 54, 2, 9, A::Cyan);
  p.R(64, 58, 1, 4, A::Ice);
  p.R(54, 55, 4, 1, A::Ice);
  p.R(54, 58, 3, 1, A::Ice);
  p.R(54, 64, 3, 1, A::TealShade);
  p.Chamfer(34, 68, 18, 6, 1, A::Ink);
  p.R(36, 69, 14, 3, A::Coral);
  p.R(38, 72, 10, 1, A::CoralLight);
  for (int x : {38, 42, 46}) p.R(x, 69, 1, 3, A::CoralDeep);
}

void Body(P& p) {
  p.Chamfer(4, 31, 90, 23, 5, A::Ink);
  p.Chamfer(5, 32, 88, 21, 4, A::GoldDeep);
  p.Chamfer(7, 34, 84, 17, 3, A::GoldShade);
  p.Chamfer(9, 38, 80, 12, 2, A::Gold);
  p.R(13, 50, 72, 2, A::GoldLight);
  p.R(65, 52, 17, 1, A::Sun);
  p.R(12, 33, 72, 3, A::GoldDeep);
  p.R(17, 36, 65, 2, A::GoldShade);
  p.R(89, 39, 2, 8, A::GoldLight);
  p.Chamfer(8, 37, 11, 11, 2, A::TealDeep);
  p.R(10, 39, 7, 6, A::TealShade);
  p.R(12, 45, 4, 1, A::Mint);
  p.Chamfer(24, 37, 38, 12, 2, A::TealDeep);
  p.Chamfer(25, 38, 36, 10, 1, A::TealShade);
  p.R(28, 42, 30, 5, A::Teal);
  p.R(29, 47, 28, 1, A::Mint);
  p.R(28, 39, 29, 2, A::TealDeep);
  // The clips reach row 54, one above the body's top edge, and so seem to hold the tank down.
  for (int x0 : {20, 59}) {
    p.Chamfer(x0, 49, 9, 6, 1, A::Ink);
    p.R(x0 + 2, 51, 5, 2, A::Teal);
    p.R(x0 + 3, 53, 3, 1, A::Mint);
  }
}

void Pump(P& p) {
  p.R(60, 29, 28, 6, A::Ink);
  p.R(62, 31, 24, 2, A::SteelShade);
  p.R(64, 33, 20, 1, A::SteelLight);
  // The slide covers the rail up to row 32 and leaves the rail's light row 33 showing.
  p.Chamfer(64, 21, 28, 12, 3, A::Ink);
  p.Chamfer(65, 22, 26, 10, 2, A::CoralDeep);
  p.Chamfer(67, 24, 22, 7, 1, A::Coral);
  p.R(69, 30, 17, 1, A::CoralLight);
  p.R(70, 23, 15, 1, A::CoralDeep);
  // Each groove is a dark line with a light one a pixel right and a row up.
  for (int x : {70, 74, 78, 82}) {
    p.R(x, 25, 1, 4, A::CoralDeep);
    p.R(x + 1, 26, 1, 4, A::CoralLight);
  }
  p.R(87, 26, 1, 3, A::GoldLight);
}

void Nozzle(P& p) {
  p.Chamfer(87, 36, 13, 16, 2, A::Ink);
  p.Chamfer(88, 37, 11, 14, 1, A::CoralDeep);
  p.R(90, 40, 7, 9, A::Coral);
  p.R(91, 50, 5, 1, A::CoralLight);
  p.R(95, 42, 2, 7, A::CoralLight);
  p.R(89, 39, 2, 2, A::CoralDeep);
  p.Chamfer(98, 39, 10, 10, 2, A::Ink);
  p.Chamfer(99, 40, 8, 8, 1, A::GoldShade);
  p.R(100, 43, 5, 4, A::Gold);
  p.R(101, 47, 3, 1, A::GoldLight);
  p.R(105, 42, 3, 4, A::Ink);
  p.R(106, 43, 2, 2, A::BlueDeep);
  p.R(104, 45, 1, 1, A::Sun);
}

void Details(P& p) {
  // The drop is stacked from pieces 2, 6 and 10 wide. All its ink goes down first, or the outline
  // of one piece would cut through the fill of another.
  p.R(42, 45, 2, 3, A::Ink);
  p.R(40, 43, 6, 3, A::Ink);
  p.Chamfer(38, 39, 10, 6, 2, A::Ink);
  p.R(42, 44, 2, 2, A::Cyan);
  p.R(40, 41, 6, 3, A::Cyan);
  p.R(41, 40, 4, 1, A::Cyan);
  p.R(41, 42, 2, 2, A::Ice);
  p.R(42, 45, 1, 1, A::Ice);
  p.R(69, 43, 3, 4, A::CoralDeep);
  p.R(70, 44, 1, 2, A::CoralLight);
  p.R(75, 43, 3, 4, A::CoralDeep);
  p.R(76, 44, 1, 2, A::CoralLight);
  Fastener(p, 20, 36);
  Fastener(p, 81, 38);
}

}  // namespace

std::vector<Pixel> VeduvezWaterGunArt::Paint() {
  P p(Width, Height);
  Grip(p);
  TriggerGuard(p);
  Reservoir(p);
  Body(p);
  Pump(p);
  Nozzle(p);
  Details(p);
  return p.Take();
}
