/*
 * Paints an upright rocket, with y growing upward, by stacking flat rectangles and cut-corner
 * boxes on one canvas. The helpers share that painter and later calls cover earlier ones, so their
 * order in Paint decides what lies in front. Coordinates are absolute canvas pixels, so a part
 * that moves must keep its overlaps with its neighbours.
 */
#include "art/weapons/VeduvezFireworkItemArt.h"

namespace {

using A = VeduvezFireworkItemArt;
using P = PixelObjectPainter;

void Tail(P& p) {
  p.Chamfer(29, 4, 5, 38, 1, A::Ink);
  p.R(30, 6, 3, 34, A::GoldDeep);
  p.R(31, 7, 2, 32, A::GoldShade);
  p.R(32, 9, 1, 30, A::GoldLight);
  p.R(30, 14, 1, 7, A::GoldShade);
  p.R(31, 25, 1, 5, A::GoldDeep);
  p.R(31, 5, 2, 1, A::Gold);
}

void Cord(P& p) {
  p.R(35, 34, 7, 4, A::Ink);
  p.R(39, 31, 6, 5, A::Ink);
  p.R(42, 27, 5, 6, A::Ink);
  p.R(44, 23, 4, 6, A::Ink);
  p.R(36, 35, 5, 1, A::GoldLight);
  p.R(40, 33, 3, 2, A::GoldShade);
  p.R(43, 29, 2, 4, A::GoldLight);
  p.R(45, 25, 1, 4, A::GoldShade);
  p.R(45, 24, 2, 1, A::CoralDeep);
}

void PaperTube(P& p) {
  p.Chamfer(14, 36, 24, 43, 2, A::Ink);
  p.R(15, 39, 22, 38, A::TealDeep);
  p.R(17, 40, 19, 37, A::TealShade);
  p.R(21, 41, 14, 36, A::Teal);
  p.R(34, 42, 2, 33, A::Mint);
  p.R(16, 41, 1, 33, A::SteelDeep);
  for (int i = 0; i <= 16; ++i) {
    // At i = 16 the shift s is 8: the lower stripe, rows 43 to 47 at x = 17, has climbed to rows
    // 51 to 55 at x = 33.
    const int x = 17 + i, s = i / 2;  // two spiral stripes rising one row every two columns
    p.R(x, 43 + s, 1, 4, A::GoldShade);
    p.R(x, 46 + s, 1, 2, A::GoldLight);
    p.R(x, 61 + s, 1, 4, A::GoldShade);
    p.R(x, 64 + s, 1, 2, A::GoldLight);
  }
  p.R(35, 58, 1, 9, A::Sun);
  p.R(18, 57, 2, 2, A::Mint);
  p.R(31, 42, 2, 2, A::GoldLight);
}

void Cone(P& p) {
  for (int k = 0; k <= 23; ++k) {
    // b is the inset per side: 0 in row 76 (36 pixels wide), 17 in row 99 (2 wide). At b = 16 the
    // fill width 32 - 2 * b reaches 0, so the top two rows stay pure ink.
    const int y = 76 + k, b = 17 * k / 23;
    p.R(8 + b, y, 36 - 2 * b, 1, A::Ink);
    if (b <= 15) {
      p.R(10 + b, y, 32 - 2 * b, 1, A::CoralDeep);
      p.R(26, y, 16 - b, 1, A::Coral);
    }
    if (b <= 12) p.R(38 - b, y, 2, 1, A::CoralLight);
  }
  p.R(25, 97, 2, 1, A::CoralLight);
  p.R(27, 91, 1, 3, A::Sun);
  p.R(18, 79, 4, 1, A::Coral);
}

// Runs after PaperTube and Cone because the bands hide the seams: tube to cone above, tube to
// stick below.
void Bands(P& p) {
  p.Chamfer(12, 74, 28, 5, 1, A::Ink);
  p.R(13, 75, 26, 3, A::GoldDeep);
  p.R(17, 76, 21, 2, A::Gold);
  p.R(24, 77, 13, 1, A::GoldLight);
  p.R(34, 77, 3, 1, A::Sun);
  p.Chamfer(13, 35, 26, 6, 1, A::Ink);
  p.R(14, 36, 24, 4, A::GoldDeep);
  p.R(18, 37, 19, 3, A::GoldShade);
  p.R(19, 39, 17, 1, A::GoldLight);
  p.R(34, 37, 2, 2, A::Gold);
  p.R(19, 36, 12, 1, A::SteelDeep);
}

void Emblem(P& p) {
  p.Chamfer(20, 52, 13, 15, 2, A::Ink);
  p.Chamfer(21, 53, 11, 13, 1, A::TealDeep);
  p.R(26, 55, 1, 9, A::Gold);
  p.R(23, 59, 7, 1, A::Gold);
  p.Chamfer(24, 57, 5, 5, 1, A::GoldLight);
  p.R(25, 59, 3, 1, A::Sun);
  p.R(26, 58, 1, 3, A::Sun);
  p.R(23, 63, 1, 1, A::Mint);
  p.R(29, 55, 1, 1, A::Mint);
}

}  // namespace

std::vector<Pixel> VeduvezFireworkItemArt::Paint() {
  P p(Width, Height);
  Tail(p);
  Cord(p);
  PaperTube(p);
  Cone(p);
  Bands(p);
  Emblem(p);
  return p.Take();
}
