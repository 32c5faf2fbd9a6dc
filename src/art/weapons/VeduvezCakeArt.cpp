/*
 * Paints the cake into one canvas, back to front: the plate, the body columns, the icing with its
 * drips, then the rosettes and strawberries. Later shapes overwrite earlier ones, so the call
 * order in Paint decides what stays visible. The body has a curved lower edge from BottomEdge, and
 * LayerColor counts its layers from that edge, so cream, sponge and jam all bend with it. Row 0 is
 * the bottom row, so a larger y lies higher.
 */
#include "art/weapons/VeduvezCakeArt.h"

#include <cmath>

#include "art/weapons/VeduvezArtShapes.h"

namespace {

using A = VeduvezCakeArt;
using P = PixelObjectPainter;

void Oval(P& p, int x, int y, int w, int h, uint32_t rgb) { VeduvezArtShapes::Oval(p, x, y, w, h, rgb); }

void Plate(P& p) {
  // The inner ovals rise faster at the bottom (rows 6, 7, 9, 11, 13) than they sink at the top
  // (21, 20, 20, 20, 19), which leaves the dark bands showing mostly along the lower rim.
  Oval(p, 4, 6, 88, 16, A::Ink);
  Oval(p, 5, 7, 86, 14, A::TealDeep);
  Oval(p, 6, 9, 84, 12, A::TealShade);
  Oval(p, 8, 11, 80, 10, A::Teal);
  Oval(p, 12, 13, 72, 7, A::Mint);
  p.R(24, 8, 48, 1, A::TealShade);
  p.R(29, 9, 35, 1, A::Mint);
  p.R(44, 10, 20, 1, A::CreamLight);
  p.R(82, 12, 5, 1, A::Mint);
  p.R(9, 13, 5, 1, A::TealDeep);
}

/// The colour of body column x at height j above its bottom edge: cream, sponge and jam layers.
uint32_t LayerColor(int x, int j) {
  if (j >= 13 && j <= 15) {
    if (x < 23) return A::BerryDeep;
    return j == 15 ? A::BerryLight : A::BerryShade;
  }
  // j counts from the curved edge, not from row 0: j 5..12 is rows 19..26 at column 47, whose edge
  // is 14, but rows 24..31 at column 13, whose edge is 19.
  const bool sponge = (j >= 5 && j <= 12) || (j >= 21 && j <= 28);
  if (sponge) {
    if (x < 20) return A::SpongeDeep;
    if (x < 32 || x > 78) return A::SpongeShade;
    return j == 12 || j == 28 ? A::SpongeLight : A::Sponge;
  }
  if (x < 20) return A::CreamDeep;
  if (x < 30 || x > 79) return A::CreamShade;
  return j == 4 || j == 20 ? A::CreamLight : A::Cream;
}

void Layers(P& p) {
  for (int x = 12; x <= 83; ++x) {
    const int b = A::BottomEdge(x);
    // Each column is first filled with ink up to row 51; the colours start at j = 1, so one ink
    // pixel remains as the lower outline.
    p.R(x, b, 1, 52 - b, A::Ink);
    if (x == 12 || x == 83) continue;  // the side outlines
    for (int j = 1; j <= 51 - b; ++j) p.R(x, b + j, 1, 1, LayerColor(x, j));
  }
  p.R(25, 24, 3, 1, A::SpongeDeep);  // pores in the lower and the upper sponge
  p.R(32, 22, 2, 2, A::SpongeShade);
  p.R(41, 24, 3, 1, A::SpongeShade);
  p.R(53, 22, 2, 1, A::SpongeLight);
  p.R(62, 23, 3, 2, A::SpongeShade);
  p.R(72, 25, 2, 1, A::SpongeDeep);
  p.R(28, 40, 2, 1, A::SpongeDeep);
  p.R(38, 38, 3, 1, A::SpongeShade);
  p.R(48, 40, 2, 2, A::SpongeShade);
  p.R(58, 38, 3, 1, A::SpongeLight);
  p.R(69, 40, 3, 1, A::SpongeShade);
  p.R(35, 29, 8, 1, A::Berry);
  p.R(52, 29, 9, 1, A::Berry);
  // Cream dollops piped along the bottom edge.
  for (int o = -28; o <= 28; o += 8) {
    const float r = static_cast<float>(o) / 36.0f;
    // The same curve as BottomEdge, one row higher so the ink line stays visible. For o = -28, r
    // squared times 6 is 3.6, giving row 18; for o = 4 it is row 15.
    const int b = static_cast<int>(std::floor(r * r * 6.0f)) + 15;
    p.Chamfer(o + 45, b, 7, 5, 2, A::CreamDeep);
    p.Chamfer(o + 46, b + 1, 5, 4, 1, A::Cream);
    p.R(o + 48, b + 3, 2, 1, A::CreamLight);
  }
}

void Drip(P& p, int x, int y, int w, int h) {
  p.Chamfer(x, y, w, h, 2, A::CreamDeep);
  // The cream is as tall as the dark shape but starts one row higher, so it runs one row past its
  // top and joins the icing without a dark line.
  p.Chamfer(x + 1, y + 1, w - 2, h, 1, A::Cream);
  p.R(x + w - 3, y + 3, 1, h - 2, A::CreamLight);
}

void Icing(P& p) {
  Oval(p, 12, 40, 72, 22, A::Ink);
  Oval(p, 13, 41, 70, 20, A::CreamDeep);
  Oval(p, 14, 43, 68, 18, A::CreamShade);
  Oval(p, 15, 45, 66, 16, A::Cream);
  Oval(p, 20, 48, 57, 12, A::CreamLight);
  p.R(37, 59, 22, 1, A::Sun);
  p.R(58, 57, 11, 1, A::Sun);
  p.R(29, 48, 15, 1, A::Cream);
  p.R(37, 47, 21, 1, A::Cream);
  p.R(59, 49, 8, 1, A::Cream);
  Drip(p, 19, 41, 7, 8);
  Drip(p, 31, 37, 8, 10);
  Drip(p, 46, 39, 7, 7);
  Drip(p, 60, 35, 8, 12);
  Drip(p, 74, 42, 6, 7);
}

/// A piped cream rosette whose peak is at (x + 2, y + 12).
void Swirl(P& p, int x, int y) {
  Oval(p, x - 8, y - 1, 17, 5, A::CreamShade);
  p.Chamfer(x - 7, y, 15, 6, 2, A::CreamDeep);
  p.Chamfer(x - 6, y + 1, 13, 5, 2, A::Cream);
  p.Chamfer(x - 5, y + 4, 11, 5, 2, A::CreamShade);
  p.Chamfer(x - 4, y + 5, 9, 4, 1, A::CreamLight);
  p.Chamfer(x - 2, y + 8, 6, 3, 1, A::Cream);
  p.R(x + 1, y + 10, 2, 2, A::CreamLight);
  p.R(x + 2, y + 12, 1, 1, A::Sun);
  p.R(x - 3, y + 2, 7, 1, A::CreamLight);
  p.R(x - 1, y + 6, 5, 1, A::Sun);
  p.R(x - 2, y + 3, 5, 1, A::CreamShade);
}

/// A strawberry point down, leaves on top, centred on column x.
void Strawberry(P& p, int x, int y) {
  Oval(p, x - 7, y - 1, 15, 4, A::CreamShade);
  for (int i = 0; i <= 11; ++i) {
    // Half width by row: 1 to 4 at the tip, 6 for rows 4..8, then 4, 2 and 0. The colour loop
    // stops one pixel short on both sides, which keeps the ink outline.
    const int h = i < 4 ? i + 1 : (i <= 8 ? 6 : 22 - 2 * i);
    p.R(x - h, y + i, 2 * h + 1, 1, A::Ink);
    for (int j = 1 - h; j <= h - 1; ++j) {
      uint32_t c = j < -2 ? A::BerryDeep : (j < 0 ? A::BerryShade : (j < 4 ? A::Berry : A::BerryLight));
      if (i >= 8 && j >= 0) c = A::BerryLight;
      p.R(x + j, y + i, 1, 1, c);
    }
  }
  p.R(x - 2, y + 4, 1, 1, A::Seed);
  p.R(x + 2, y + 3, 1, 1, A::Seed);
  p.R(x - 4, y + 7, 1, 1, A::Seed);
  p.R(x, y + 6, 1, 1, A::Seed);
  p.R(x + 4, y + 7, 1, 1, A::CreamLight);
  p.R(x + 1, y + 9, 2, 1, A::Sun);
  p.R(x - 5, y + 10, 11, 2, A::TealDeep);
  p.R(x - 3, y + 11, 7, 2, A::TealDeep);
  p.R(x, y + 12, 2, 2, A::TealDeep);
  p.R(x - 4, y + 11, 3, 1, A::Teal);
  p.R(x + 2, y + 11, 3, 1, A::Mint);
  p.R(x, y + 10, 2, 3, A::TealShade);
  p.R(x + 1, y + 12, 1, 1, A::Mint);
}

void Decorations(P& p) {
  // The three farther pieces come first, so the nearer row below can overlap them.
  Swirl(p, 29, 56);
  Strawberry(p, 49, 60);
  Swirl(p, 68, 55);
  Strawberry(p, 27, 49);
  Swirl(p, 48, 47);
  Strawberry(p, 69, 48);
}

}  // namespace

int VeduvezCakeArt::BottomEdge(int x) {
  // 47.5 is the middle of columns 12..83 and 36 is half their count, so both sides match: column
  // 12 gives 5.8, floored to 5, plus 14 = 19.
  const float r = (static_cast<float>(x) - 47.5f) / 36.0f;
  return static_cast<int>(std::floor(r * r * 6.0f)) + 14;
}

std::vector<Pixel> VeduvezCakeArt::Paint() {
  P p(Width, Height);
  Plate(p);
  Layers(p);
  Icing(p);
  Decorations(p);
  return p.Take();
}
