// Baseball bat, short baton, wooden club and tennis racket.
#include <cmath>

#include "art/handheld/HandheldPainters.h"

namespace handheld {
namespace {

// Half width of the bat at column x; outline, shading and grain all use it, so they bend together.
// The taper multiplies before dividing to keep its slope in integers: x=44 gives 5, x=83 gives 5 +
// 351/40 = 13.
int BaseballBatHalfWidth(int x) {
  if (x < 44) return 5;
  if (x <= 83) return 5 + 9 * (x - 44) / 40;
  if (x <= 111) return 14;
  // The barrel end is a quarter ellipse 10.5 columns long: x=121 gives 4.27, floored to 4. The max
  // with zero keeps the square root real once x passes 121.5.
  const float t = static_cast<float>(x - 111) / 10.5f;
  return static_cast<int>(std::floor(14.0f * std::sqrt(std::max(0.0f, 1.0f - t * t))));
}

void BaseballBatBody(PixelObjectPainter& p) {
  for (int x = 10; x <= 121; ++x) {
    const int w = BaseballBatHalfWidth(x);
    // The axis lies between rows 24 and 25. With w=5 the Ink covers rows 19 to 30 and the wood
    // loop fills 20 to 29, leaving one outline row on either side.
    p.R(x, 24 - w, 1, 2 * w + 2, Ink);
    // The last column stays solid Ink to close the outline. Column 10 needs no such cap because
    // BaseballBatKnob later covers columns 4 to 13.
    if (x == 121) continue;
    for (int y = 25 - w; y <= 24 + w; ++y) {
      // Shading follows the fraction of the thickness, so the bands widen with the taper. The
      // lightest one needs f of at least 0.94: w=8 reaches 16/17, while the handle at w=5 stops at
      // 10/11 and goes without it.
      const float f = static_cast<float>(y - 24 + w) / static_cast<float>(2 * w + 1);
      uint32_t c = f < 0.12f ? 0x77503A : f < 0.28f ? 0x8A6446 : f < 0.55f ? 0xA87E52 : f < 0.78f ? 0xC09A68
                 : f < 0.94f ? 0xD8B57E : 0xE8CF93;
      if (x >= 116 && x <= 120 && y < 27 && f > 0.28f) c = 0x8A6446;
      Dot(p, x, y, c);
    }
  }
  // Grain rows are offsets from the half width, so this streak drifts from row 23 at x=46 to row
  // 20 at x=78.
  for (int x = 46; x <= 78; ++x) Dot(p, x, 24 - BaseballBatHalfWidth(x) / 3, 0x8A6446);
  for (int x = 60; x <= 71; ++x) Dot(p, x, 24 - BaseballBatHalfWidth(x) / 3 + 1, 0xC09A68);
  for (int x = 53; x <= 82; ++x) Dot(p, x, 26 + BaseballBatHalfWidth(x) / 2, 0xA87E52);
  Line(p, 70, 26, 8, 0x8A6446);
  Line(p, 77, 27, 7, 0x8A6446);
  Line(p, 82, 28, 6, 0xC09A68);
  Line(p, 87, 16, 12, 0x8A6446);
  Line(p, 98, 17, 12, 0x8A6446);
  Line(p, 101, 18, 8, 0xC09A68);
  Line(p, 94, 31, 17, 0xA87E52);
  Line(p, 104, 30, 7, 0xC09A68);
  // The last wood row is 24 + w, so these highlights sit two rows and one row inside it; 25 - w is
  // the first wood row on the opposite edge.
  for (int x = 76; x <= 109; ++x) Dot(p, x, BaseballBatHalfWidth(x) + 22, 0xE8CF93);
  for (int x = 92; x <= 103; ++x) Dot(p, x, BaseballBatHalfWidth(x) + 23, Ivory);
  for (int x = 86; x <= 109; ++x) Dot(p, x, 25 - BaseballBatHalfWidth(x), 0xC09A68);
  p.Chamfer(86, 21, 16, 9, 3, 0x77503A);
  p.Chamfer(87, 22, 14, 7, 2, 0xD8B57E);
  p.Chamfer(88, 23, 12, 5, 1, 0xC09A68);
  p.R(93, 23, 2, 5, 0x8A6446);
  p.R(92, 24, 4, 3, 0x8A6446);
  p.R(91, 25, 6, 1, 0x77503A);
  p.R(93, 25, 2, 1, 0xD8B57E);
  p.R(89, 25, 1, 1, 0x77503A);
  p.R(98, 25, 1, 1, 0x77503A);
  // Integer division of the distance from row 25 bends these two arcs: the first runs from x=115
  // in the middle to 117 at its ends, the second from 118 to 119.
  for (int y = 19; y <= 31; ++y) {
    const int d = std::abs(y - 25);
    Dot(p, 115 + d / 3, y, 0x8A6446);
    Dot(p, 118 + d / 4, y, 0xD8B57E);
  }
  p.R(114, 34, 2, 1, 0xE8CF93);
  p.R(117, 31, 1, 2, Ivory);
}

void BaseballBatGrip(PixelObjectPainter& p) {
  p.Chamfer(12, 18, 32, 14, 1, Ink);
  p.R(13, 19, 30, 12, TealDeep);
  p.R(14, 23, 28, 6, TealShade);
  p.R(15, 28, 26, 2, Teal);
  p.R(16, 30, 24, 1, Mint);
  // One slanted wrap turn per pass, stepping one column for three rows. A turn uses columns x0 to
  // x0 + 4, matching the pitch of 5, and the last ends at 39, just before the collar.
  for (int x0 = 15; x0 <= 35; x0 += 5) {
    p.R(x0, 19, 1, 3, Ink);
    p.R(x0 + 1, 22, 1, 3, TealDeep);
    p.R(x0 + 2, 25, 1, 3, TealDeep);
    p.R(x0 + 3, 28, 1, 3, TealDeep);
    p.R(x0 + 3, 25, 1, 3, Teal);
    p.R(x0 + 4, 28, 1, 2, Mint);
  }
  p.R(40, 19, 4, 12, Ink);
  p.R(41, 20, 2, 10, TealDeep);
  p.R(42, 25, 1, 5, Teal);
  p.R(41, 30, 2, 1, Mint);
}

void BaseballBatKnob(PixelObjectPainter& p) {
  p.Chamfer(4, 15, 10, 20, 2, Ink);
  p.Chamfer(5, 16, 8, 18, 1, 0x77503A);
  p.R(7, 19, 5, 12, 0x8A6446);
  p.R(8, 24, 4, 8, Wood);
  p.R(9, 29, 3, 4, 0xD8B57E);
  p.R(7, 33, 4, 1, 0xE8CF93);
  p.R(10, 32, 2, 1, Ivory);
  p.R(6, 20, 1, 10, Ink);
  p.R(7, 21, 1, 8, 0x77503A);
  p.R(8, 18, 3, 1, 0x8A6446);
  p.R(11, 20, 1, 8, 0x77503A);
}

void ShortBatonBody(PixelObjectPainter& p) {
  // The thickness is constant, so rows are fixed: Ink on 14 to 27, shading on 15 to 26. Band
  // heights must add up to 12, as 3+4+3+2 on the shaft and four times 3 on the tip, or the outline
  // is damaged.
  for (int x = 40; x <= 171; ++x) {
    p.R(x, 14, 1, 14, Ink);
    if (x == 171) continue;
    const bool tip = x >= 163;
    p.R(x, 15, 1, 3, tip ? Deep : 0x313D45);
    if (tip) {
      p.R(x, 18, 1, 3, Shade);
      p.R(x, 21, 1, 3, Steel);
      p.R(x, 24, 1, 3, Light);
    } else {
      p.R(x, 18, 1, 4, 0x4B5C66);
      p.R(x, 22, 1, 3, 0x5C727C);
      p.R(x, 25, 1, 2, 0x7E999F);
    }
  }
  Line(p, 47, 25, 17, 0x7E999F);
  Line(p, 68, 25, 49, Light);
  Line(p, 83, 26, 24, Pale);
  Line(p, 122, 25, 34, 0x7E999F);
  Line(p, 137, 26, 15, Light);
  Line(p, 48, 15, 53, 0x5C727C);
  Line(p, 108, 15, 47, 0x5C727C);
  Line(p, 74, 16, 46, 0x4B5C66);
  Line(p, 61, 19, 83, 0x313D45);
  Line(p, 64, 20, 76, 0x5C727C);
  Line(p, 94, 23, 6, 0x7E999F);
  Line(p, 100, 22, 4, 0x7E999F);
  Line(p, 139, 18, 7, 0x313D45);
  Line(p, 142, 19, 5, 0x7E999F);
  p.Chamfer(48, 18, 10, 6, 1, Ink);
  p.R(49, 19, 8, 4, Deep);
  p.R(50, 22, 6, 1, Steel);
  p.R(51, 19, 3, 3, Shade);
  p.R(51, 21, 3, 1, Light);
  p.R(52, 19, 1, 2, Ink);
  p.R(56, 20, 1, 1, Steel);
  p.R(156, 25, 9, 1, Light);
  p.R(156, 15, 9, 1, 0x5C727C);
  p.R(165, 15, 1, 12, Deep);
  p.R(166, 15, 5, 12, Steel);
  p.R(166, 25, 5, 2, Light);
  p.R(167, 26, 3, 1, Pale);
  p.R(170, 17, 1, 8, Light);
  p.R(167, 15, 3, 1, Shade);
  p.Chamfer(167, 17, 3, 8, 1, Ink);
  p.R(168, 19, 1, 4, 0x202F38);
  p.R(168, 17, 1, 1, Deep);
}

void ShortBatonGrip(PixelObjectPainter& p) {
  p.Chamfer(10, 12, 32, 18, 2, Ink);
  p.Chamfer(11, 13, 30, 16, 1, TealDeep);
  p.R(12, 17, 28, 9, TealShade);
  p.R(13, 25, 26, 3, Teal);
  // Turns repeat at a pitch of 4 but paint three columns, leaving x0 + 3 in the base colours. The
  // last turn ends at 39, clear of the edge strip at 40.
  for (int x0 = 13; x0 <= 37; x0 += 4) {
    p.R(x0, 14, 1, 13, Ink);
    p.R(x0 + 1, 16, 1, 9, TealDeep);
    p.R(x0 + 2, 19, 1, 7, Teal);
    p.R(x0 + 2, 27, 1, 1, Mint);
    p.R(x0 + 1, 15, 1, 1, TealShade);
  }
  p.R(12, 15, 1, 11, TealDeep);
  p.R(40, 15, 1, 12, TealDeep);
}

// Has to come after the body and grip, because the second fitting covers columns 41 to 46, where
// the grip's outline ends and the shaft emerges.
void ShortBatonFittings(PixelObjectPainter& p) {
  p.Chamfer(4, 10, 8, 22, 2, Ink);
  p.Chamfer(5, 11, 6, 20, 1, Deep);
  p.R(7, 14, 3, 14, Shade);
  p.R(8, 21, 2, 8, Steel);
  p.R(7, 29, 3, 1, Light);
  p.R(7, 30, 2, 1, Pale);
  p.R(6, 14, 1, 13, Ink);
  p.R(7, 12, 3, 1, Steel);
  for (int y : {15, 18, 21, 24}) Dot(p, 7, y, Deep);
  p.Chamfer(41, 11, 6, 20, 2, Ink);
  p.Chamfer(42, 12, 4, 18, 1, Deep);
  p.R(43, 14, 2, 14, Shade);
  p.R(43, 21, 2, 7, Steel);
  p.R(43, 27, 2, 2, Light);
  p.R(43, 29, 2, 1, Pale);
  p.R(44, 28, 1, 1, Sun);
  p.R(43, 13, 2, 1, Steel);
}

// Half width of the club, shared by its body, grain, end and binding. The swelling runs from 6 at
// x=38 to 6 + 481/38 = 18 at x=75. Nothing is clamped: the callers stay within 4 to 123, and x=127
// would already give -1.
int WoodenClubHalfWidth(int x) {
  if (x < 6) return x + 2;
  if (x <= 11) return 8;
  if (x <= 17) return 7;
  if (x <= 37) return 6;
  if (x <= 75) return 6 + 13 * (x - 38) / 38;
  if (x <= 83) return 19;
  if (x <= 105) return 20;
  if (x <= 113) return 19 - (x - 106) / 3;
  return 17 - 13 * (x - 114) / 9;
}

void WoodenClubBody(PixelObjectPainter& p) {
  for (int x = 4; x <= 123; ++x) {
    const int w = WoodenClubHalfWidth(x);
    // Two dents break the smooth profile: columns 94 to 97 lose two rows at the low-y edge, and
    // 102 to 104 lose one at the other. Shading is measured from a to t, so it follows the dented
    // outline.
    const int a = x >= 94 && x <= 97 ? 34 - w : 32 - w;
    const int t = x >= 102 && x <= 104 ? 32 + w : 33 + w;
    p.R(x, a, 1, t - a + 1, Ink);
    if (x == 4 || x == 123) continue;
    for (int y = a + 1; y <= t - 1; ++y) {
      const float f = static_cast<float>(y - a) / static_cast<float>(t - a);
      uint32_t c = f < 0.14f ? 0x5C4130 : f < 0.32f ? 0x775638 : f < 0.58f ? 0x97704A : f < 0.8f ? 0xB48B57
                 : f < 0.95f ? 0xD2AB6D : 0xE8CF93;
      // Overrides the bands with a wedge of mid tone that grows one row per eight columns: rows 35
      // to 37 at x=63, rows 35 to 42 at x=102.
      if (x > 62 && y >= 35 && y < 38 + (x - 62) / 8) c = 0xB48B57;
      Dot(p, x, y, c);
    }
  }
  p.R(7, 27, 2, 10, 0x5C4130);
  p.R(8, 38, 3, 1, 0xD2AB6D);
  p.R(8, 40, 3, 1, 0xE8CF93);
  for (int x0 : {18, 26, 34}) {
    p.R(x0, 28, 1, 4, 0x5C4130);
    p.R(x0 + 1, 29, 1, 4, 0xB48B57);
    p.R(x0 + 1, 33, 2, 1, 0x775638);
  }
  p.R(15, 36, 17, 1, 0xD2AB6D);
  p.R(24, 37, 8, 1, 0xE8CF93);
}

void WoodenClubGrain(PixelObjectPainter& p) {
  for (int x = 62; x <= 105; ++x) {
    const int w = WoodenClubHalfWidth(x);
    // The streak is interrupted over columns 78 to 92, above which the knot painted further down
    // would otherwise crowd it.
    if (x < 78 || x > 92) Dot(p, x, 31 - w / 3, 0x775638);
    Dot(p, x, 35 + w / 2, 0xB48B57);
    if (x >= 72 && x <= 98) Dot(p, x, 31 + w, 0xD2AB6D);
    if (x >= 82 && x <= 92) Dot(p, x, 32 + w, Ivory);
  }
  Line(p, 65, 31, 9, 0x775638);
  Line(p, 73, 30, 6, 0x775638);
  Line(p, 91, 29, 10, 0x775638);
  Line(p, 100, 30, 6, 0x775638);
  Line(p, 67, 37, 10, 0xD2AB6D);
  Line(p, 75, 38, 7, 0xB48B57);
  p.Chamfer(78, 27, 16, 9, 3, 0x775638);
  p.Chamfer(80, 28, 12, 7, 2, 0xD2AB6D);
  p.Chamfer(81, 29, 10, 5, 2, WoodDeep);
  p.R(83, 30, 6, 2, 0x4A3423);
  p.R(84, 32, 5, 1, 0xB48B57);
  p.R(85, 31, 2, 1, 0x775638);
  p.Chamfer(97, 40, 8, 5, 2, WoodDeep);
  p.R(99, 41, 4, 2, 0x4A3423);
  p.R(100, 43, 3, 1, 0xD2AB6D);
  p.Chamfer(78, 46, 22, 5, 2, 0x4A3423);
  p.R(81, 49, 14, 1, 0x6A5038);
  p.R(85, 48, 10, 1, WoodDeep);
  p.R(88, 46, 12, 1, 0x775638);
  p.R(79, 45, 9, 1, 0xD2AB6D);
  p.Chamfer(81, 15, 12, 5, 1, 0x4A3423);
  p.R(83, 18, 8, 1, 0x6A5038);
  p.R(85, 19, 6, 1, 0xB48B57);
  p.R(98, 16, 7, 2, WoodDeep);
  p.R(100, 18, 5, 1, 0x775638);
}

void WoodenClubEnd(PixelObjectPainter& p) {
  for (int x = 107; x <= 122; ++x) {
    const int w = WoodenClubHalfWidth(x);
    for (int y = 33 - w; y <= 32 + w; ++y) {
      // The cut face starts on a curve: x=109 at row 33, but x=112 at row 18. Pixels before the
      // curve keep the body shading, those on it form the dark rim, and the row limits leave the
      // body's outline intact.
      const int s = 109 + std::abs(y - 33) / 5;
      if (x < s) continue;
      if (x == s) Dot(p, x, y, WoodDeep);
      else Dot(p, x, y, y < 26 ? 0x775638 : y < 33 ? 0xB48B57 : y < 43 ? 0xD2AB6D : 0xE8CF93);
    }
  }
  // The squared distance gives a growth ring shaped like a shallow parabola: its dark line is at
  // x=118 on row 33 and at 118 - 100/27 = 115 on rows 23 and 43. The light line follows one column
  // later.
  for (int y = 23; y <= 43; ++y) {
    const int c = (y - 33) * (y - 33) / 27;
    Dot(p, 118 - c, y, 0x775638);
    Dot(p, 119 - c, y, 0xD2AB6D);
  }
  for (int y = 28; y <= 38; ++y) Dot(p, 115 - std::abs(y - 33) / 3, y, 0xB48B57);
  p.R(117, 33, 6, 1, WoodDeep);
  p.R(115, 32, 3, 1, WoodDeep);
  p.R(113, 31, 3, 1, WoodDeep);
  p.R(116, 34, 1, 4, WoodDeep);
  p.R(115, 37, 1, 3, WoodDeep);
  p.R(118, 34, 4, 1, 0xE8CF93);
  p.R(109, 45, 2, 3, 0xD2AB6D);
  p.R(111, 44, 2, 2, 0xE8CF93);
}

void WoodenClubBinding(PixelObjectPainter& p) {
  for (int a : {44, 55}) {
    for (int x = a; x <= a + 7; ++x) {
      const int w = WoodenClubHalfWidth(x);
      // The band is one row thicker than the club's outline on both sides, 31 - w to 34 + w, so it
      // appears wrapped around the wood. Its first and last columns remain Ink.
      p.R(x, 31 - w, 1, 2 * w + 4, Ink);
      if (x == a || x == a + 7) continue;
      for (int y = 32 - w; y <= 33 + w; ++y) {
        uint32_t c = y < 29 ? 0x796047 : y < 36 ? 0xB39462 : y < 32 + w ? 0xD2B77C : 0xEAD7A1;
        // A diagonal strand, two rows per column: row 29 in the first inner column and row 39 in
        // the last.
        if (y == 27 + 2 * (x - a)) c = 0x796047;
        Dot(p, x, y, c);
      }
    }
  }
  // The tie lies over the second band and the gap before it, so it has to follow the loop.
  p.Chamfer(53, 39, 9, 6, 1, Ink);
  p.R(54, 40, 7, 3, 0x796047);
  p.R(55, 42, 5, 2, 0xD2B77C);
  p.R(56, 43, 3, 1, 0xEAD7A1);
  p.R(58, 40, 1, 3, 0xB39462);
}

void TennisRacketThroat(PixelObjectPainter& p) {
  for (int x = 38; x <= 70; ++x) {
    // Both arms spread by the same offset, 0 at x=38 and 17 at x=70. Row 41 + s mirrors row 39 - s
    // about row 40, which is also the centre row of the head.
    const int s = FloorDiv(17 * (x - 38), 32);
    p.R(x, 41 + s, 1, 6, Ink);
    p.R(x, 42 + s, 1, 4, TealDeep);
    p.R(x, 43 + s, 1, 2, Teal);
    p.R(x, 45 + s, 1, 1, Mint);
    p.R(x, 34 - s, 1, 6, Ink);
    p.R(x, 35 - s, 1, 4, TealDeep);
    p.R(x, 37 - s, 1, 2, TealShade);
    p.R(x, 38 - s, 1, 1, Teal);
    if (x >= 48 && x <= 52) {
      p.R(x, 43 + s, 1, 2, Coral);
      p.R(x, 45 + s, 1, 1, Ivory);
      p.R(x, 36 - s, 1, 2, Ember);
      p.R(x, 38 - s, 1, 1, Coral);
    }
  }
  p.Chamfer(33, 32, 11, 17, 2, Ink);
  p.Chamfer(34, 33, 9, 15, 1, TealDeep);
  p.R(35, 37, 7, 8, TealShade);
  p.R(36, 43, 6, 3, Teal);
  p.R(36, 47, 5, 1, Mint);
  p.R(40, 35, 2, 8, TealDeep);
  p.R(37, 40, 2, 3, Light);
  p.R(38, 42, 1, 1, Pale);
}

// Remainder in the range 0 to m - 1 for positive m, also when a is negative: Mod(-11, 6) goes from
// -5 to 1.
int Mod(int a, int m) { return ((a % m) + m) % m; }

void TennisRacketHead(PixelObjectPainter& p) {
  for (int y = 11; y <= 69; ++y)
    for (int x = 55; x <= 123; ++x) {
      // Two ellipses centred on (89, 40) decide what a pixel is: c is the outer one with radii 34
      // and 29, b the inner one with 27 and 22. Beyond c=1 nothing is drawn, within b=1 lie the
      // strings, and the frame is between. The loop limits are exactly the outer radii.
      const float a = static_cast<float>(y - 40), dx = static_cast<float>(x - 89);
      const float c = a * a / 841.0f + dx * dx / 1156.0f;
      const float b = a * a / 484.0f + dx * dx / 729.0f;
      if (c > 1) continue;
      if (b <= 1) {
        // Strings fall on every sixth row and column, phased so that row 40 and column 89 carry
        // one. Gaps are skipped, not painted, so they keep whatever was there before.
        const bool row = Mod(y - 22, 6) == 0, col = Mod(x - 65, 6) == 0;
        if (!row && !col) continue;
        Dot(p, x, y, b > 0.87f ? Shade : row && col ? Ivory : col ? Pale : Light);
        continue;
      }
      if (c > 0.94f || b < 1.12f) {
        Dot(p, x, y, Ink);
        continue;
      }
      // From here the later tests win: the base tone by row is replaced by the end guard, the
      // coloured bands, the inner highlight and finally the pale edge.
      uint32_t col = y < 27 ? TealDeep : y < 42 ? TealShade : y < 55 ? Teal : Mint;
      if (c > 0.8f && x > 111) col = y < 45 ? 0x394A52 : 0x637D85;
      const float absA = std::fabs(a);
      if ((x >= 105 && x <= 111 && absA > 16) || (x >= 66 && x <= 70 && absA > 12)) col = y < 41 ? Ember : Coral;
      if (b < 1.24f && y < 28) col = Teal;
      if (y > 58 && c > 0.85f && x >= 79 && x <= 101) col = Pale;
      Dot(p, x, y, col);
    }
  // Marks where strings meet the frame, so start and step must match the string grid above. At
  // x=89, h is 22 and the marks take rows 62 to 63 and 17 to 18, mirrored about row 40.
  for (int x = 65; x <= 113; x += 6) {
    const float q = static_cast<float>(x - 89) / 27.0f;
    const int h = static_cast<int>(std::ceil(22.0f * std::sqrt(std::max(0.0f, 1.0f - q * q))));
    p.R(x, 40 + h, 1, 2, Deep);
    p.R(x, 39 - h, 1, 2, Deep);
  }
  for (int y = 22; y <= 58; y += 6) {
    const float q = static_cast<float>(y - 40) / 22.0f;
    const int v = static_cast<int>(std::ceil(27.0f * std::sqrt(std::max(0.0f, 1.0f - q * q))));
    p.R(89 + v, y, 2, 1, Deep);
    p.R(88 - v, y, 2, 1, Deep);
  }
  p.R(84, 67, 9, 1, Pale);
  p.R(89, 68, 4, 1, Sun);
  p.R(108, 62, 2, 1, Ivory);
  p.R(119, 47, 1, 4, Light);
  p.R(120, 43, 1, 3, Pale);
  p.R(90, 13, 8, 1, Teal);
  p.R(57, 38, 3, 5, GoldDeep);
  p.R(58, 40, 2, 2, GoldShade);
  p.R(58, 42, 1, 1, Ivory);
}

void TennisRacketGrip(PixelObjectPainter& p) {
  p.Chamfer(11, 32, 25, 16, 2, Ink);
  p.Chamfer(12, 33, 23, 14, 1, 0x39424A);
  p.R(13, 37, 21, 7, 0x515C64);
  p.R(14, 44, 19, 2, 0x77878C);
  for (int x0 = 14; x0 <= 29; x0 += 5) {
    p.R(x0, 34, 1, 3, Ink);
    p.R(x0 + 1, 37, 1, 3, 0x39424A);
    p.R(x0 + 2, 40, 1, 3, 0x39424A);
    p.R(x0 + 3, 43, 1, 3, 0x39424A);
    p.R(x0 + 3, 40, 1, 3, 0x77878C);
    p.R(x0 + 4, 44, 1, 2, Light);
  }
  // The collar overwrites the tail of the last wrap turn, which reaches columns 32 and 33, and so
  // must follow the loop.
  p.R(32, 33, 4, 14, Ink);
  p.R(33, 34, 2, 12, Ember);
  p.R(33, 39, 2, 6, Coral);
  p.R(33, 45, 2, 1, Ivory);
  p.Chamfer(4, 30, 10, 20, 2, Ink);
  p.Chamfer(5, 31, 8, 18, 1, Ember);
  p.R(7, 35, 5, 10, Coral);
  p.R(8, 44, 4, 3, Orange);
  p.R(7, 48, 4, 1, Ivory);
  p.R(6, 35, 1, 10, 0x39424A);
  p.R(7, 37, 1, 6, 0x515C64);
  p.R(11, 33, 1, 12, Ember);
}

}  // namespace

void BaseballBat(PixelObjectPainter& p) {
  BaseballBatBody(p);
  BaseballBatGrip(p);
  BaseballBatKnob(p);
}

void ShortBaton(PixelObjectPainter& p) {
  ShortBatonBody(p);
  ShortBatonGrip(p);
  ShortBatonFittings(p);
}

// The grain needs the body beneath it, and the binding goes last because its Ink column at x=62
// covers the start of the grain.
void WoodenClub(PixelObjectPainter& p) {
  WoodenClubBody(p);
  WoodenClubGrain(p);
  WoodenClubEnd(p);
  WoodenClubBinding(p);
}

// The head covers the far ends of the throat arms, and the grip's collar covers the near edge of
// the throat block, so this order matters.
void TennisRacket(PixelObjectPainter& p) {
  TennisRacketThroat(p);
  TennisRacketHead(p);
  TennisRacketGrip(p);
}

}  // namespace handheld
