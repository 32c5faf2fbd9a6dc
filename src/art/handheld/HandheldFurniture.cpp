// Chair, table, tea tin, gift and barrel.
#include <cmath>

#include "art/handheld/HandheldPainters.h"

namespace handheld {
namespace {

// Draws wooden furniture, a barrel, a tea tin and a wrapped gift, with W0 to W4 as a wood scale
// from dark to light. The public functions at the end run local painters on one picture from back
// to front, so each call order decides which joints are hidden. Larger y is higher up: legs go
// from a foot at y 5 to a seat or table top. Barrel parts share one width function, and chair and
// table legs share one slant function, so changing either moves several parts together.
constexpr uint32_t W0 = 0x5C4130, W1 = 0x775638, W2 = 0x97704A, W3 = 0xB48B57, W4 = 0xD2AB6D;

// Half the barrel's width by row: 20 at y 8, 29 at y 12, 37 across the belly and 37 - 25 / 5 = 32
// at y 92. That last value equals the half width of the lid, so the two have to change together.
int WoodenBarrelHalfWidth(int y) {
  if (y < 12) return 3 * y - 4;
  if (y < 36) return 29 + (y - 12) / 3;
  if (y < 67) return 37;
  return 37 + (y - 67) / (-5);
}

void WoodenBarrelStaves(PixelObjectPainter& p) {
  for (int y = 8; y <= 92; ++y) {
    const int a = WoodenBarrelHalfWidth(y);
    Line(p, 48 - a, y, 2 * a + 1, Ink);
    // The lowest row stays Ink and closes the outline.
    if (y == 8) continue;
    for (int x = 49 - a; x <= 47 + a; ++x) {
      // Distance from a light placed 0.3 of the half width right of the axis. At y 50 the half
      // width is 37: x 59 gives almost 0 and the lightest wood, x 12 gives 1.27 and the darkest.
      const float u = std::fabs(static_cast<float>(x - 48) / static_cast<float>(a) - 0.3f);
      uint32_t c;
      if (y <= 13) c = u < 0.5f ? W2 : W0;
      else c = u < 0.18f ? W4 : u < 0.45f ? W3 : u < 0.7f ? W2 : u < 0.95f ? W1 : W0;
      Dot(p, x, y, c);
    }
    for (int k = 1; k <= 7; ++k) {
      // Seven joints split the current width into eighths, so the staves narrow with the barrel:
      // the first joint is at x 20 where a is 37 and at x 24 where it is 32.
      const int x = 48 - a + 2 * k * a / 8;
      Dot(p, x, y, W0);
      Dot(p, x + 1, y, k < 4 ? W2 : W4);
    }
  }
  Line(p, 30, 10, 9, W1);
  Line(p, 43, 9, 9, W3);
  Line(p, 56, 10, 7, W4);
  Line(p, 65, 12, 5, W3);
}

void WoodenBarrelGrain(PixelObjectPainter& p) {
  // Pairs of joint number and phase. The phase shifts the gaps, so the three streaks don't break
  // at the same height.
  constexpr int streaks[3][2] = {{2, 24}, {4, 30}, {6, 36}};
  for (const auto& [s, o] : streaks)
    for (int y = 18; y <= 84; ++y) {
      // Leaves out 5 rows in 23.
      if ((o + y - 18) % 23 <= 4) continue;
      const int d = WoodenBarrelHalfWidth(y);
      // Starts three pixels right of joint s and adds a wobble of 0 to 2 that changes every nine
      // rows. For s 2 at y 50 that is 51 - 37 + 18 + 1 = 33.
      const int x = 51 - d + 2 * s * d / 8 + (s + y / 9) % 3;
      Dot(p, x, y, s == 2 ? W1 : W3);
      if (y >= 39 && y <= 57) Dot(p, x + 1, y, W4);
    }
  p.Chamfer(31, 47, 6, 12, 2, W0);
  p.Chamfer(32, 49, 4, 8, 1, W3);
  p.R(33, 51, 2, 5, W1);
  p.R(34, 53, 1, 2, W0);
  p.R(36, 50, 1, 5, W4);
  p.Chamfer(60, 36, 5, 9, 2, W1);
  p.R(62, 38, 2, 5, W4);
  p.R(62, 40, 1, 2, W0);
  p.R(52, 61, 1, 7, W3);
  p.R(53, 67, 1, 5, W3);
  p.R(43, 35, 1, 8, W1);
  p.R(76, 47, 1, 9, W0);
  p.R(75, 55, 1, 6, W0);
  p.Chamfer(49, 48, 9, 9, 2, W0);
  p.Chamfer(50, 49, 7, 7, 1, Wood);
  Line(p, 51, 54, 5, WoodLight);
  Line(p, 52, 55, 3, Ivory);
  Line(p, 51, 50, 4, W1);
  p.R(53, 51, 1, 3, W1);
}

// One iron hoop, eight rows thick, with baseY as its lowest row at the middle. The columns 11 to
// 85 are 48 plus and minus 37, the widest the barrel gets.
void WoodenBarrelHoop(PixelObjectPainter& p, int baseY) {
  for (int x = 11; x <= 85; ++x) {
    const int a = x - 48;
    // Bends the hoop upwards at the sides, by 37 * 37 / 190 = 7 rows at the ends.
    const int b = baseY + a * a / 190;
    for (int j = 0; j <= 7; ++j) {
      const int y = b + j;
      const int half = WoodenBarrelHalfWidth(y);
      // The width is looked up for the bent row, so the hoop stops exactly at the silhouette, and
      // the equal case below gives it an Ink end.
      if (half < std::abs(a)) continue;
      uint32_t c;
      if (j == 0 || j == 7 || std::abs(a) == half) c = Ink;
      else if (j == 5 && x >= 51 && x <= 64) c = Pale;
      else if (j == 1) c = Deep;
      else if (j == 6) c = x < 30 ? Steel : Light;
      else c = x < 27 ? Deep : x >= 45 && x <= 71 ? Steel : Shade;
      Dot(p, x, y, c);
    }
  }
  for (int t : {-20, 16}) {
    // Rivets use the same bend as the hoop: 400 / 190 = 2 rows up on the left, 256 / 190 = 1 on
    // the right.
    const int r = baseY + t * t / 190;
    p.Chamfer(47 + t, r + 2, 3, 3, 1, Ink);
    Dot(p, 48 + t, r + 3, Steel);
    Dot(p, 48 + t, r + 4, Pale);
  }
  p.R(39, baseY + 2, 1, 4, Ink);
  p.R(40, baseY + 3, 1, 3, Steel);
}

void WoodenBarrelLid(PixelObjectPainter& p) {
  for (int y = 80; y <= 104; ++y)
    for (int x = 16; x <= 80; ++x) {
      const float B = static_cast<float>((y - 92) * (y - 92)), C = static_cast<float>((x - 48) * (x - 48));
      // Ellipse around (48, 92), 32 wide and 12 high to either side, which the loop bounds just
      // enclose. Values above 0.87 form the Ink edge.
      const float d = B / 144.0f + C / 1024.0f;
      if (d > 1) continue;
      uint32_t c;
      if (d > 0.87f) {
        c = Ink;
      } else {
        // A smaller ellipse, 28 by 8, splits the lid: outside it is the rim, its outer band from
        // 0.78 is a dark groove, and the rest is boards.
        const float e = B / 64.0f + C / 784.0f;
        if (e > 1) c = y < 89 ? W1 : y <= 95 ? W4 : WoodPale;
        else if (e > 0.78f) c = W0;
        else {
          // Boards are 9 pixels wide, counted from x 20: a seam, a light edge, then tones that
          // alternate by board. This branch begins right of x 20, so the remainder can't be
          // negative.
          const int m = (x - 20) % 9;
          if (m == 0) c = W1;
          else if (m == 1) c = WoodPale;
          else c = y >= 96 || ((x - 20) / 9) % 2 == 1 ? W4 : W3;
        }
      }
      Dot(p, x, y, c);
    }
  p.R(32, 92, 1, 3, Wood);
  p.R(33, 94, 1, 2, Wood);
  p.R(51, 88, 1, 6, Wood);
  p.R(52, 93, 1, 3, Wood);
  p.R(62, 91, 1, 3, Wood);
  Line(p, 40, 102, 7, Ivory);
  Line(p, 52, 102, 6, WoodPale);
  Line(p, 38, 83, 8, WoodLight);
  Line(p, 50, 83, 9, W4);
}

void WoodenChairFrame(PixelObjectPainter& p) {
  p.R(23, 24, 55, 7, Ink);
  // Both rails run behind the posts, which are painted over their ends.
  p.R(24, 25, 53, 5, W0);
  p.R(25, 27, 51, 2, Wood);
  Line(p, 25, 29, 50, W3);
  Line(p, 40, 27, 13, W1);
  p.R(27, 41, 49, 13, Ink);
  p.R(28, 42, 47, 11, W0);
  p.R(30, 44, 43, 7, W1);
  p.R(31, 45, 41, 3, Wood);
  Line(p, 32, 48, 39, W3);
  p.R(34, 45, 3, 3, GoldDeep);
  p.R(66, 45, 3, 3, GoldDeep);
  Dot(p, 35, 47, Ivory);
  Dot(p, 67, 47, Ivory);
}

// A slanted leg drawn row by row, its upper `wideRows` rows two pixels wider.
int LegLeft(int topX, int footX, int footY, int topY, int y) {
  // Straight line from footX to topX in whole pixels; equal heights return footX instead of
  // dividing by zero. For top 24, foot 18 and rows 5 to 58, row 31 gives 18 + 26 * 6 / 53 = 20.
  return topY == footY ? footX : footX + (y - footY) * (topX - footX) / (topY - footY);
}

void WoodenChairPost(PixelObjectPainter& p, int topX, int footX, int footY, int topY) {
  for (int y = footY; y <= topY; ++y) {
    const int x = LegLeft(topX, footX, footY, topY, y);
    // The upper 17 rows are 9 pixels wide instead of 7; the added width goes to the right, as x
    // stays the left edge.
    const bool wide = y > topY - 17;
    Line(p, x, y, wide ? 9 : 7, Ink);
    // First and last row stay Ink, closing the post at both ends.
    if (y == footY || y == topY) continue;
    Line(p, x + 1, y, wide ? 7 : 5, W1);
    Line(p, x + 2, y, wide ? 5 : 3, W3);
    Dot(p, x + (wide ? 7 : 5), y, W4);
    if (y > footY + 8 && y < topY - 5 && y % 23 > 5) Dot(p, x + 3, y, W0);
  }
  Line(p, footX + 2, footY + 2, 3, W3);
  Dot(p, footX + 4, footY + 3, W4);
}

void WoodenChairBack(PixelObjectPainter& p) {
  for (int y = 57; y <= 117; ++y) {
    // The back leans left by one pixel for six rows, 10 in total at y 117. The minus stands
    // outside the division, so the steps stay regular.
    const int o = -((y - 57) / 6);
    int w = y < 88 ? 9 : 13;
    // Trims the right side by 1, 2 and 3 pixels in the last three rows, which rounds the top
    // corner.
    if (y >= 115) w -= y - 114;
    Line(p, 24 + o, y, w, Ink);
    if (y == 117) continue;
    Line(p, 25 + o, y, w - 2, W1);
    Line(p, 27 + o, y, w - 5, W3);
    Dot(p, 22 + o + w, y, W4);
    if ((y >= 68 && y <= 81) || (y >= 94 && y <= 110)) Dot(p, 28 + o, y, W0);
    if (y >= 91 && y <= 112) Dot(p, 20 + o + w, y, Wood);
  }
  Line(p, 17, 115, 6, W4);
  Line(p, 19, 116, 3, Ivory);
  p.R(23, 90, 3, 2, W0);
  Dot(p, 24, 91, W4);
  p.R(27, 61, 3, 3, GoldDeep);
  Dot(p, 28, 63, Ivory);
}

void WoodenChairSeat(PixelObjectPainter& p) {
  // Covers rows 50 to 59, where both posts end (y 58 and 54) and the back begins (y 57).
  p.Chamfer(21, 50, 66, 10, 2, Ink);
  p.R(23, 51, 62, 8, W1);
  p.R(24, 54, 60, 4, W3);
  Line(p, 24, 58, 60, W4);
  Line(p, 25, 58, 26, WoodPale);
  Line(p, 26, 51, 56, W0);
  Line(p, 26, 52, 54, Wood);
  Line(p, 33, 55, 15, W1);
  Line(p, 48, 54, 9, W1);
  Line(p, 66, 55, 11, W4);
  p.R(81, 53, 3, 3, Wood);
}

void WoodenTableFrame(PixelObjectPainter& p) {
  p.R(22, 57, 95, 15, Ink);
  p.R(23, 58, 93, 13, W0);
  p.R(25, 60, 89, 9, W1);
  p.R(27, 61, 86, 5, Wood);
  Line(p, 29, 66, 82, W3);
  Line(p, 27, 59, 85, Wood);
  p.R(26, 69, 87, 2, W0);
  Line(p, 42, 63, 17, W1);
  Line(p, 61, 64, 13, W1);
  Line(p, 83, 62, 14, W1);
  p.R(23, 23, 94, 8, Ink);
  p.R(24, 24, 92, 6, W0);
  p.R(26, 26, 89, 3, Wood);
  Line(p, 27, 29, 87, W3);
  Line(p, 43, 27, 18, W1);
  Line(p, 76, 26, 15, W1);
  for (int k = 0; k <= 10; ++k) {
    Line(p, 27 + k, 47 + k, 5, Ink);
    Line(p, 28 + k, 48 + k, 3, W1);
    Dot(p, 29 + k, 48 + k, W3);
    Line(p, 104 - k, 47 + k, 5, Ink);
    Line(p, 105 - k, 48 + k, 3, W1);
    Dot(p, 107 - k, 48 + k, Wood);
  }
}

// Same scheme as the chair post, but 11 pixels wide with 13 in the upper 18 rows. The left edge
// comes from LegLeft, and the shading is placed from x, so it follows the slant.
void WoodenTableLeg(PixelObjectPainter& p, int topX, int footX, int footY, int topY) {
  for (int y = footY; y <= topY; ++y) {
    const int x = LegLeft(topX, footX, footY, topY, y);
    const bool wide = y > topY - 18;
    Line(p, x, y, wide ? 13 : 11, Ink);
    if (y == footY || y == topY) continue;
    Line(p, x + 1, y, wide ? 11 : 9, W1);
    Line(p, x + 3, y, wide ? 8 : 6, Wood);
    const int lx = x + (wide ? 10 : 8);
    Line(p, lx, y, 2, W3);
    if (y > footY + 4 && y < topY - 8) Dot(p, lx + 2, y, W4);
    // The grain line pauses from footY + 26 to footY + 31, besides stopping short of both ends.
    if (y > footY + 12 && y < topY - 15 && !(y >= footY + 26 && y <= footY + 31)) Dot(p, x + 4, y, W0);
  }
  Line(p, footX + 2, footY + 2, 7, W3);
  Line(p, footX + 6, footY + 3, 3, W4);
}

void WoodenTableTop(PixelObjectPainter& p) {
  p.Chamfer(4, 68, 136, 12, 2, Ink);
  p.Chamfer(5, 69, 134, 10, 1, W0);
  p.R(7, 71, 130, 7, W1);
  p.R(8, 74, 128, 4, W2);
  Line(p, 9, 77, 126, W4);
  Line(p, 8, 70, 128, W3);
  Line(p, 11, 71, 124, W0);
  Line(p, 25, 74, 22, W0);
  Line(p, 49, 75, 14, W1);
  Line(p, 84, 74, 25, W1);
  Line(p, 113, 75, 12, W3);
  Line(p, 8, 78, 128, WoodPale);
  Line(p, 34, 78, 33, Ivory);
  p.R(7, 72, 8, 5, W2);
  p.R(14, 72, 1, 6, W0);
  p.R(128, 72, 8, 5, W3);
  p.R(127, 72, 1, 6, W1);
  Line(p, 30, 73, 18, W3);
  Line(p, 88, 72, 22, W2);
  p.Chamfer(65, 73, 10, 4, 1, W1);
  Line(p, 68, 74, 4, W0);
  Line(p, 67, 73, 6, W3);
  Line(p, 23, 76, 4, W1);
  Line(p, 24, 77, 3, W3);
  Line(p, 112, 76, 5, W2);
}

void WoodenTableFittings(PixelObjectPainter& p) {
  // The plates lie on the legs: at y 59 these have their left edges at x 19 and 108. If the slant
  // of a leg changes, these positions have to follow.
  for (int x0 : {22, 108}) {
    p.Chamfer(x0, 59, 7, 8, 1, Ink);
    p.R(x0 + 1, 60, 5, 6, TealDeep);
    p.R(x0 + 2, 63, 4, 3, TealShade);
    Line(p, x0 + 2, 66, 3, Mint);
    p.R(x0 + 3, 61, 2, 2, GoldDeep);
    Dot(p, x0 + 4, 62, Ivory);
    p.R(x0, 25, 3, 3, WoodDeep);
    Dot(p, x0 + 1, 26, WoodLight);
  }
}

void TeaBoxBody(PixelObjectPainter& p) {
  p.Chamfer(8, 6, 48, 60, 3, Ink);
  p.Chamfer(9, 7, 46, 58, 2, TealDeep);
  p.R(11, 10, 34, 53, TealShade);
  p.R(13, 12, 30, 49, 0x528E80);
  p.R(15, 15, 27, 45, Teal);
  p.R(10, 12, 2, 49, 0x294E50);
  p.R(12, 15, 1, 43, Mint);
  // From x 45 on the tin shows its narrower, darker side face; the Mint strip at x 44 marks the
  // edge between the two.
  p.R(45, 10, 9, 53, 0x294E50);
  p.R(46, 12, 6, 49, TealDeep);
  p.R(47, 15, 4, 44, TealShade);
  p.R(44, 12, 1, 49, Mint);
  p.R(52, 13, 1, 47, Ink);
  p.R(53, 16, 1, 42, 0x528E80);
  for (int y : {21, 32, 43}) {
    p.R(48, y, 2, 7, 0x294E50);
    p.R(49, y + 3, 1, 3, Teal);
  }
  Line(p, 14, 13, 27, GoldDeep);
  Line(p, 15, 14, 25, GoldShade);
  Line(p, 16, 15, 6, Ivory);
  Line(p, 35, 15, 5, Gold);
  p.R(14, 18, 1, 40, GoldDeep);
  p.R(40, 18, 1, 40, GoldShade);
  Line(p, 15, 57, 25, GoldDeep);
  Line(p, 16, 58, 23, Gold);
  Line(p, 15, 18, 3, Gold);
  Line(p, 37, 18, 3, Gold);
  p.Chamfer(7, 5, 50, 7, 2, Ink);
  p.Chamfer(8, 6, 48, 5, 1, GoldDeep);
  p.R(10, 7, 35, 2, GoldShade);
  Line(p, 12, 9, 31, Gold);
  Line(p, 27, 10, 13, Ivory);
  p.R(46, 7, 8, 2, TealDeep);
  Line(p, 47, 10, 6, GoldShade);
  Line(p, 11, 6, 32, 0x294E50);
}

void TeaBoxLabel(PixelObjectPainter& p) {
  p.Chamfer(16, 24, 24, 32, 2, TealDeep);
  p.Chamfer(16, 25, 23, 31, 2, GoldDeep);
  p.Chamfer(17, 26, 21, 29, 1, Gold);
  p.Chamfer(18, 27, 19, 27, 1, 0xC6B78C);
  p.R(19, 29, 17, 24, 0xE5D5AA);
  p.R(20, 51, 15, 2, 0xF5E8C5);
  p.R(35, 30, 1, 20, 0xF5E8C5);
  Line(p, 20, 28, 14, 0xC6B78C);
  Line(p, 21, 53, 11, Ivory);
  // The sprig's stem leans right by one pixel for four rows, from (25, 35) to (27, 46).
  for (int i = 0; i <= 11; ++i) Dot(p, 25 + i / 4, 35 + i, TealDeep);
  // Width of the left leaf by row, widest in the middle. The loop reads one entry for each y from
  // 39 to 47, so its bounds must match the nine entries; the right leaf has eight, for y 41 to 48.
  constexpr int leftWidths[] = {1, 2, 3, 4, 5, 4, 3, 2, 1};
  for (int y = 39; y <= 47; ++y) {
    const int c = leftWidths[y - 39], s = (y - 39) / 3;
    Line(p, 23 - s, y - 1, c, TealDeep);
    if (c > 2) Line(p, 24 - s, y, c - 2, TealShade);
  }
  constexpr int rightWidths[] = {1, 2, 3, 4, 4, 3, 2, 1};
  for (int y = 41; y <= 48; ++y) {
    const int c = rightWidths[y - 41], s = (y - 41) / 4;
    Line(p, 28 + s, y - 1, c, TealDeep);
    if (c > 2) Line(p, 29 + s, y, c - 2, Teal);
  }
  p.R(23, 42, 1, 2, Mint);
  p.R(24, 40, 1, 2, Mint);
  p.R(30, 44, 1, 2, Mint);
  p.R(29, 42, 1, 2, Mint);
  p.R(26, 47, 3, 2, TealDeep);
  Dot(p, 27, 49, Teal);
  Line(p, 21, 32, 12, GoldDeep);
  Line(p, 24, 30, 6, GoldShade);
  p.Chamfer(29, 33, 6, 6, 1, 0x864945);
  p.R(30, 34, 4, 4, 0xB96356);
  Line(p, 31, 37, 3, 0xDE9071);
  p.R(31, 35, 1, 2, 0xF5E8C5);
  Dot(p, 32, 35, 0xF5E8C5);
  Line(p, 19, 20, 4, GoldDeep);
  Line(p, 32, 20, 4, GoldDeep);
  Line(p, 20, 21, 2, GoldShade);
  Line(p, 33, 21, 2, GoldShade);
  p.R(26, 19, 3, 3, TealDeep);
  Dot(p, 27, 20, Mint);
}

void TeaBoxLid(PixelObjectPainter& p) {
  p.Chamfer(6, 62, 52, 13, 3, Ink);
  p.Chamfer(7, 63, 50, 11, 2, TealDeep);
  p.R(9, 63, 45, 2, GoldDeep);
  Line(p, 10, 65, 43, GoldShade);
  Line(p, 12, 66, 39, Gold);
  Line(p, 27, 66, 15, Ivory);
  p.Chamfer(8, 67, 48, 7, 2, TealShade);
  p.Chamfer(10, 69, 44, 4, 1, Teal);
  Line(p, 13, 72, 38, 0x83B8A0);
  Line(p, 30, 73, 16, Mint);
  Line(p, 16, 69, 31, TealDeep);
  Line(p, 18, 70, 27, 0x83B8A0);
  Line(p, 11, 62, 42, Ink);
  p.R(53, 64, 2, 3, TealDeep);
  // The clasp reaches down to y 59, below the lid's edge at 62, so it must be drawn after the
  // tin's body.
  p.R(35, 59, 7, 13, TealDeep);
  p.R(36, 60, 5, 11, GoldDeep);
  p.R(37, 61, 3, 9, 0xE5D5AA);
  p.R(37, 69, 3, 2, Ivory);
  Line(p, 37, 64, 3, GoldShade);
  p.R(38, 61, 1, 2, 0xB96356);
  Line(p, 37, 67, 3, 0xB96356);
  p.R(38, 66, 1, 3, 0xB96356);
}

void GiftBox(PixelObjectPainter& p) {
  p.Chamfer(8, 6, 64, 49, 1, Ink);
  p.R(9, 7, 52, 47, TealDeep);
  p.R(11, 10, 49, 42, TealShade);
  p.R(14, 38, 45, 14, Teal);
  p.R(59, 10, 2, 42, Teal);
  p.R(61, 7, 1, 47, Ink);
  p.R(62, 8, 9, 45, TealDeep);
  p.R(63, 12, 5, 39, TealShade);
  p.R(69, 9, 2, 43, Deep);
  Line(p, 12, 8, 47, Teal);
  p.R(10, 13, 1, 35, TealShade);
  // Triples of x, y and length: short dashes that step down towards the middle from both lower
  // corners of the front. Naming std::array once gives the loop its element type.
  for (auto [x, y, w] : {std::array{11, 10, 4}, {14, 11, 4}, {17, 12, 3}, {52, 12, 4}, {55, 11, 4}})
    Line(p, x, y, w, TealDeep);
  Line(p, 54, 13, 3, Teal);
  for (auto [x, y] : {std::array{19, 19}, {19, 42}, {51, 19}, {51, 42}}) {
    p.R(x, y - 2, 1, 5, Teal);
    p.R(x - 1, y - 1, 3, 3, Teal);
    Dot(p, x, y + 1, Mint);
    Dot(p, x + 1, y, Mint);
  }
  Dot(p, 26, 14, Mint);
  Dot(p, 46, 46, Mint);
  p.R(9, 48, 62, 2, Deep);
  // The lid is two pixels wider than the box on either side and overlaps its upper rows.
  p.Chamfer(6, 50, 68, 14, 2, Ink);
  p.R(7, 52, 65, 6, TealDeep);
  p.R(9, 54, 53, 4, Teal);
  p.R(9, 58, 62, 4, Teal);
  p.R(11, 61, 58, 2, Mint);
  p.R(63, 52, 9, 6, TealShade);
  p.R(62, 52, 1, 6, Ink);
  Line(p, 10, 58, 51, Mint);
  Line(p, 14, 62, 14, Pale);
  Line(p, 50, 62, 13, Pale);
  Line(p, 10, 51, 51, TealShade);
}

void GiftRibbon(PixelObjectPainter& p) {
  p.R(9, 26, 52, 10, GoldDeep);
  p.R(10, 28, 50, 7, GoldShade);
  p.R(11, 31, 49, 3, Gold);
  Line(p, 11, 34, 49, Ivory);
  Line(p, 11, 27, 49, Gold);
  // The band continues on the side face from x 62, which leaves the Ink edge at x 61 visible.
  p.R(62, 26, 9, 10, GoldDeep);
  p.R(63, 28, 7, 6, GoldShade);
  Line(p, 63, 34, 7, Gold);
  p.R(69, 28, 1, 5, GoldDeep);
  // The upright band comes after the level one and so lies on top at the crossing.
  p.R(33, 7, 12, 56, GoldDeep);
  p.R(34, 8, 10, 54, GoldShade);
  p.R(36, 9, 6, 53, Gold);
  p.R(40, 10, 2, 51, Ivory);
  p.R(34, 9, 1, 52, GoldDeep);
  p.R(43, 9, 1, 53, Gold);
  // Dark line across the ribbon at the lid's lower edge, y 50, so the ribbon seems to fold over
  // it.
  p.R(33, 49, 12, 2, GoldDeep);
  Line(p, 35, 51, 8, GoldShade);
  Line(p, 36, 58, 7, Ivory);
  Line(p, 37, 61, 5, Sun);
  Line(p, 36, 28, 3, GoldShade);
}

// One loop of the bow: a tilted ellipse with a hole. Direction 1 makes it rise to the right and -1
// to the left, so the two calls give a mirrored pair.
void GiftBowLoop(PixelObjectPainter& p, int cx, int direction) {
  for (int y = 56; y <= 78; ++y)
    for (int b = -12; b <= 12; ++b) {
      // Height above a centre line that climbs one row for three columns. With direction 1, b 9
      // and y 70, c is 0, d is 0.56 and e is 1.65, which ends in plain Gold.
      const float c = static_cast<float>(y - 67) - static_cast<float>(direction * b) / 3.0f;
      const float fb = static_cast<float>(b);
      const float d = fb * fb / 144.0f + c * c / 49.0f;
      const float e = fb * fb / 49.0f + c * c / 9.0f;
      // Skips the outside and the hole, where the picture underneath stays visible.
      if (d > 1 || e < 1) continue;
      uint32_t col;
      // The tests go from special to general: lower shadow, upper gleam, Ink edge, then the dark
      // lining around the hole.
      if (d <= 0.85f && c < -3) col = GoldDeep;
      else if (d > 0.6f && d <= 0.85f && c > 2) col = Ivory;
      else if (d > 0.85f) col = Ink;
      else if (e < 1.6f) col = GoldDeep;
      else if (c < 0) col = GoldShade;
      else col = Gold;
      Dot(p, cx + b, y, col);
    }
}

void GiftBow(PixelObjectPainter& p) {
  for (int y = 47; y <= 62; ++y)
    for (int j = 0; j <= 6; ++j) {
      // These two tests leave out three pixels and then one, which cuts a notch into the end of
      // each ribbon tail.
      if (y == 47 && (j == 2 || j == 3 || j == 4)) continue;
      if (y == 48 && j == 3) continue;
      const uint32_t c = j == 0 || j == 6 ? GoldDeep : j <= 2 ? GoldShade : j == 5 && y >= 51 ? Ivory : Gold;
      // The tails draw together as they rise, from x 28 to 31 on the left and from 46 to 43 on the
      // right, and end under the knot.
      Dot(p, 28 + (y - 47) / 4 + j, y, c);
      Dot(p, 46 - (y - 47) / 5 + j, y, c);
    }
  GiftBowLoop(p, 28, -1);
  GiftBowLoop(p, 50, 1);
  // The knot is painted after tails and loops to hide where they meet.
  p.Chamfer(34, 60, 12, 11, 3, Ink);
  p.Chamfer(35, 61, 10, 9, 2, GoldDeep);
  p.Chamfer(36, 63, 8, 6, 1, GoldShade);
  p.R(38, 64, 5, 4, Gold);
  Line(p, 39, 68, 3, Ivory);
  p.R(42, 65, 1, 3, Ivory);
  p.R(37, 62, 2, 4, GoldDeep);
  Dot(p, 40, 68, Sun);
}

}  // namespace

void WoodenBarrel(PixelObjectPainter& p) {
  // Grain needs the finished staves, the hoops cross the grain, and the lid covers the upper rows
  // of both staves and top hoop.
  WoodenBarrelStaves(p);
  WoodenBarrelGrain(p);
  WoodenBarrelHoop(p, 24);
  WoodenBarrelHoop(p, 75);
  WoodenBarrelLid(p);
}

void WoodenChair(PixelObjectPainter& p) {
  WoodenChairFrame(p);
  WoodenChairPost(p, 24, 18, 5, 58);
  WoodenChairPost(p, 70, 76, 5, 54);
  WoodenChairBack(p);
  WoodenChairSeat(p);
}

void WoodenTable(PixelObjectPainter& p) {
  // Legs go over the rails, the top hides the leg ends at y 68 to 71, and the fittings need the
  // legs beneath them.
  WoodenTableFrame(p);
  WoodenTableLeg(p, 20, 15, 5, 71);
  WoodenTableLeg(p, 106, 112, 5, 71);
  WoodenTableTop(p);
  WoodenTableFittings(p);
}

void TeaBox(PixelObjectPainter& p) {
  TeaBoxBody(p);
  TeaBoxLabel(p);
  TeaBoxLid(p);
}

void Gift(PixelObjectPainter& p) {
  // The ribbon wraps box and lid alike, so both must be there first; the bow then sits over the
  // ribbon's upper end.
  GiftBox(p);
  GiftRibbon(p);
  GiftBow(p);
}

}  // namespace handheld
