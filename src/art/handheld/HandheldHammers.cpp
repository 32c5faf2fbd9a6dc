// Heavy hammer, axe and hammer axe; the hammer axe shares the heavy hammer's haft and grip.
#include <cmath>

#include "art/handheld/HandheldPainters.h"

namespace handheld {
namespace {

// Paints three long-handled tools as layers of rectangles, chamfered boxes and single pixels at
// fixed canvas coordinates. Later paint covers earlier paint, so each entry function at the end
// runs its part routines from haft to head, and the parts rely on that order to hide their joins.
// Tapered and curved shapes are stepped by column or row: an Ink strip sets the full extent, then
// a fill one pixel shorter at both ends leaves the outline showing. One haft and grip serve two of
// the tools, so a change there alters both.
void HeavyHammerHaft(PixelObjectPainter& p) {
  for (int x = 9; x <= 98; ++x) {
    const int a = x <= 47 ? 5 : x <= 66 ? 6 : 7;
    // The strips nest, and only their uncovered rows survive. With a = 5, Ink fills rows 35 to 45,
    // WoodDeep 36 to 44, Wood 38 to 43 and WoodLight 42 to 44, which leaves two dark, four middle
    // and three pale rows inside the outline.
    p.R(x, 40 - a, 1, 2 * a + 1, Ink);
    p.R(x, 41 - a, 1, 2 * a - 1, WoodDeep);
    p.R(x, 38, 1, a + 1, Wood);
    p.R(x, 42, 1, a - 2, WoodLight);
    // Replaces the last interior row, 39 + a, from the first column that the grip leaves bare,
    // since the grip's box ends at x = 47.
    if (x >= 48 && x <= 76) p.R(x, 39 + a, 1, 1, Ivory);
  }
  p.R(49, 38, 12, 1, WoodDeep);
  p.R(60, 37, 9, 1, WoodDeep);
  p.R(68, 38, 8, 1, WoodDeep);
  p.R(52, 43, 10, 1, Wood);
  p.R(61, 44, 12, 1, Wood);
  p.Chamfer(65, 39, 8, 4, 1, WoodDeep);
  p.R(67, 40, 4, 2, WoodLight);
  p.R(69, 41, 2, 1, Wood);
  p.R(53, 35, 9, 1, Wood);
  p.Chamfer(77, 30, 18, 21, 2, Ink);
  p.Chamfer(78, 31, 16, 19, 1, Deep);
  p.R(79, 35, 13, 10, Shade);
  p.R(80, 43, 12, 5, Steel);
  p.R(80, 48, 12, 1, Light);
  p.R(81, 49, 8, 1, Pale);
  p.R(79, 32, 12, 1, Steel);
  p.R(78, 33, 2, 14, GoldDeep);
  p.R(79, 40, 1, 7, GoldShade);
  p.R(80, 47, 1, 2, Ivory);
  p.R(83, 34, 1, 12, Deep);
  p.R(84, 35, 1, 12, Light);
  p.R(87, 34, 1, 12, Deep);
  p.R(88, 35, 1, 12, Steel);
}

// The wrap starts at x = 11 and the end knob reaches x = 13, so the knob has to be painted second
// to keep its outline whole.
void HeavyHammerGrip(PixelObjectPainter& p) {
  p.Chamfer(11, 32, 37, 17, 2, Ink);
  p.Chamfer(12, 33, 35, 15, 1, TealDeep);
  p.R(13, 37, 33, 7, TealShade);
  p.R(14, 43, 31, 3, Teal);
  p.R(15, 47, 29, 1, Mint);
  // Five turns start at x = 14, 20, 26, 32 and 38. Each moves one column right per segment as y
  // grows, which makes a slanted seam; the last ends at x = 42, clear of the ring at x = 44.
  for (int x0 = 14; x0 <= 38; x0 += 6) {
    p.R(x0, 34, 1, 3, Ink);
    p.R(x0 + 1, 37, 1, 3, TealDeep);
    p.R(x0 + 2, 40, 1, 3, TealDeep);
    p.R(x0 + 3, 43, 1, 4, TealDeep);
    p.R(x0 + 3, 40, 1, 3, Teal);
    p.R(x0 + 4, 44, 1, 2, Mint);
  }
  p.R(44, 34, 3, 13, Ink);
  p.R(45, 35, 2, 11, TealDeep);
  p.R(46, 41, 1, 5, Teal);
  p.R(45, 46, 2, 1, Mint);
  p.Chamfer(4, 30, 10, 21, 2, Ink);
  p.Chamfer(5, 31, 8, 19, 1, Deep);
  p.R(7, 34, 5, 13, Shade);
  p.R(8, 42, 4, 6, Steel);
  p.R(7, 49, 4, 1, Pale);
  p.R(6, 34, 1, 12, Ink);
  p.R(11, 33, 2, 15, GoldDeep);
  p.R(12, 40, 1, 8, GoldShade);
  p.R(11, 48, 2, 1, Ivory);
  p.R(7, 32, 3, 1, Steel);
}

void HeavyHammerHead(PixelObjectPainter& p) {
  for (int y = 8; y <= 71; ++y) {
    // d counts rows from the nearer end face, 0 to 31, so one formula shapes both ends. The inset
    // b runs 4 to 1 at the rounded face, 0 on the full width, 1 to 4 on the taper and 5 at the
    // waist. At y = 40, b = 5 and the Ink row covers x = 89 to 120.
    const int d = std::min(y - 8, 71 - y);
    const int b = d <= 3 ? 4 - d : d <= 18 ? 0 : d <= 22 ? d - 18 : 5;
    p.R(84 + b, y, 42 - 2 * b, 1, Ink);
    // The two end rows stay solid Ink, closing the outline.
    if (y == 8 || y == 71) continue;
    const uint32_t rowColour = y <= 12 ? Shade : y <= 16 ? Deep : y <= 24 ? Steel : y <= 32 ? Shade : y <= 42 ? Steel
                             : y <= 50 ? SteelMid : y <= 56 ? Shade : y <= 64 ? SteelMid : Light;
    for (int x = 85 + b; x <= 124 - b; ++x) {
      uint32_t c;
      // The first match wins, so the single edge column 124 - b must be tested before the wider
      // range from 119 - b, which also contains it.
      if (x <= 86 + b) c = y < 40 ? Shade : Light;
      else if (x == 124 - b) c = y < 48 ? Shade : SteelMid;
      else if (x == 118 - b) c = y < 57 ? Steel : Light;
      else if (x >= 119 - b) c = y < 63 ? Deep : Steel;
      else c = rowColour;
      Dot(p, x, y, c);
    }
  }
  p.R(89, 69, 28, 1, Pale);
  p.R(93, 70, 15, 1, Sun);
  p.R(86, 65, 31, 1, Deep);
  p.R(88, 66, 27, 1, Pale);
  p.R(87, 14, 30, 1, Ink);
  p.R(88, 13, 28, 1, Steel);
  p.R(89, 10, 26, 1, Light);
  p.R(94, 9, 13, 1, Pale);
  p.R(119, 17, 2, 8, Shade);
  p.R(120, 56, 2, 6, Shade);
  p.R(90, 60, 7, 1, Light);
  p.R(97, 61, 5, 1, Light);
  p.R(98, 62, 3, 1, Pale);
  p.R(108, 58, 5, 1, Shade);
  p.R(110, 59, 3, 1, Light);
  p.R(89, 20, 5, 2, Shade);
  p.R(90, 22, 4, 1, SteelMid);
  p.R(106, 18, 7, 1, Deep);
  p.R(108, 19, 5, 1, SteelMid);
  p.R(91, 67, 3, 1, Shade);
  p.R(93, 68, 2, 1, Light);
  p.R(111, 68, 3, 1, Steel);
  // Rows 52 - k and 27 + k both have b = k + 1, so x = 85 + k is the outline pixel of that row.
  // The first two strokes therefore replace Ink along the tapers with a pale and a dark edge.
  for (int k = 0; k <= 4; ++k) {
    p.R(85 + k, 52 - k, 3, 1, Pale);
    p.R(85 + k, 27 + k, 3, 1, Deep);
    p.R(88 + k, 51 - k, 3, 1, Steel);
  }
}

// The outer boxes are centred on x = 108, y = 40, the haft's axis row. That makes the haft seem to
// pass through the head although its strips stop at x = 98.
void HeavyHammerEye(PixelObjectPainter& p) {
  p.Chamfer(98, 30, 21, 21, 4, Deep);
  p.Chamfer(99, 31, 19, 19, 3, Light);
  p.Chamfer(100, 32, 17, 17, 3, Ink);
  p.Chamfer(102, 34, 13, 13, 2, WoodDeep);
  p.Chamfer(103, 36, 11, 10, 2, Wood);
  p.R(104, 44, 8, 2, WoodLight);
  p.R(104, 38, 1, 5, WoodLight);
  p.R(106, 36, 6, 1, WoodLight);
  p.R(111, 38, 2, 5, WoodDeep);
  p.R(105, 41, 6, 1, WoodDeep);
  p.R(107, 34, 2, 13, Ink);
  p.R(107, 36, 2, 8, Shade);
  p.R(108, 38, 1, 6, Light);
  p.R(106, 44, 4, 2, Steel);
  p.R(106, 46, 4, 1, Pale);
  p.R(103, 49, 10, 1, Pale);
  p.R(104, 31, 8, 1, Shade);
  p.R(92, 37, 1, 7, Deep);
  p.R(90, 40, 5, 1, Deep);
  p.R(91, 39, 3, 3, Deep);
  p.R(92, 40, 1, 2, GoldShade);
  p.R(92, 42, 1, 1, Ivory);
}

// Returns how many rows the haft extends to each side of its axis, row 47. Limits are tested in
// rising order, so x = 20 to 24 gives 6, a thickness of 13 rows including the outline.
int AxeHaftHalf(int x) {
  if (x <= 8) return 7;
  if (x <= 14) return 8;
  if (x <= 19) return 7;
  if (x <= 24) return 6;
  if (x <= 62) return 5;
  if (x <= 72) return 6;
  return 7;
}
// Gives the bit's smaller-y limit: 16 at x = 72, 10 at x = 91, flat at 9, then a parabola reaching
// 27 at x = 118. The slope's dividend turns negative after x = 72 and the division truncates
// toward zero, so x = 91 gives -133 / 20 = -6.
int AxeBitTop(int x) {
  if (x < 92) return 16 + (504 - 7 * x) / 20;
  if (x <= 99) return 9;
  return 9 + (x - 100) * (x - 100) / 18;
}
// Gives the larger-y limit. It gains 6 rows per column from 16 at x = 72 until capped at 40, then
// columns 78 to 99 reach 53 and cover the haft. From x = 100 it falls back to 38 or less, short of
// the haft's first row 40, so the haft's end stays visible.
int AxeBitBottom(int x) {
  if (x < 78) return std::min(6 * x - 416, 40);
  if (x <= 99) return 53;
  if (x <= 104) return 41 - (x - 80) / 6;
  return 37 - 8 * (x - 105) / 13;
}

void AxeHaft(PixelObjectPainter& p) {
  for (int x = 8; x <= 104; ++x) {
    const int a = AxeHaftHalf(x);
    p.R(x, 47 - a, 1, 2 * a + 1, Ink);
    if (x == 8 || x == 104) continue;
    for (int y = 48 - a; y <= 46 + a; ++y) {
      // The darker bands sit on fixed rows while the pale ones follow a. With a = 5 only row 49
      // gets 0xC09057; with a = 7 rows 49 to 51 do, and WoodLight keeps two rows in both cases.
      uint32_t c = y < 44 ? WoodDeep : y <= 45 ? 0x886044 : y <= 48 ? Wood : y <= 44 + a ? 0xC09057 : WoodLight;
      if (y == 46 + a && ((x >= 10 && x <= 15) || (x >= 50 && x <= 53))) c = Ivory;
      Dot(p, x, y, c);
    }
  }
  for (int x = 26; x <= 62; ++x) {
    if (x < 40 || x > 52) Dot(p, x, 45, WoodDeep);
    // The mask passes two columns and blocks the next two, giving dashes at 32 and 33, 36 and 37,
    // and so on to 56 and 57. Column 58 is in range but blocked.
    if (x >= 32 && x <= 58 && (x & 2) == 0) Dot(p, x, 50, Wood);
  }
  p.R(43, 44, 3, 3, WoodDeep);
  p.R(44, 45, 1, 1, 0x886044);
  p.R(30, 48, 3, 1, 0x886044);
  p.R(55, 46, 3, 1, 0x886044);
  p.R(18, 43, 4, 1, Wood);
  p.R(66, 51, 5, 1, Wood);
  p.R(63, 43, 1, 9, WoodDeep);
  p.R(73, 44, 1, 9, WoodDeep);
}

void AxeBit(PixelObjectPainter& p) {
  for (int x = 72; x <= 118; ++x) {
    const int a = AxeBitTop(x), b = AxeBitBottom(x);
    p.R(x, a, 1, b - a + 1, Ink);
    // At x = 72 both limits are 16, so the column is outline only.
    if (b <= a + 1) continue;
    for (int y = a + 1; y <= b - 1; ++y) {
      // Measuring from the curved edge makes the bright bevel follow the curve; only from k = 10
      // does the shade depend on x and y.
      const int k = y - a;
      uint32_t c;
      if (k <= 2) c = Pale;
      else if (k <= 5) c = Light;
      else if (k <= 8) c = SteelMid;
      else if (k == 9) c = Shade;
      else if (x < 78) c = Deep;
      else if (x <= 95) c = y < 24 ? Deep : Steel;
      else c = SteelMid;
      if (k >= 10 && y >= 22 && y <= 40 && x >= 82 && x <= 108) {
        // A gleam four pixels wide that shifts one column per two rows: x = 88 to 91 at y = 40, x
        // = 97 to 100 at y = 22.
        const int g = x - (41 - y) / 2 - 88;
        if (g >= 0 && g <= 3) c = Light;
      }
      Dot(p, x, y, c);
    }
  }
  // The limit jumps 6 rows per column here, so the column strips alone would leave gaps in the
  // outline. These dots fill them, for example (73, 22) to (73, 27).
  for (int i = 0; i <= 36; ++i) Dot(p, 72 + i / 6, 16 + i, Ink);
  Dot(p, 101, 11, Sun);
  p.R(105, 12, 2, 1, Sun);
  p.R(109, 14, 2, 1, Sun);
  Dot(p, 113, 18, Sun);
  p.R(88, 27, 5, 1, Light);
  p.R(89, 28, 3, 1, SteelMid);
  p.R(97, 32, 4, 1, Light);
  p.R(84, 33, 4, 1, Shade);
  p.R(93, 37, 3, 1, Shade);
  p.R(103, 24, 3, 1, Light);
  p.R(106, 29, 2, 1, SteelMid);
  p.Chamfer(85, 21, 6, 6, 1, Deep);
  p.R(86, 22, 4, 4, Ink);
  p.R(87, 23, 2, 2, GoldShade);
  p.R(88, 24, 1, 1, Ivory);
}

void AxeEye(PixelObjectPainter& p) {
  for (int x = 79; x <= 98; ++x) {
    p.R(x, 40, 1, 2, Deep);
    p.R(x, 42, 1, 3, Shade);
    p.R(x, 45, 1, 4, Steel);
    p.R(x, 49, 1, 3, SteelMid);
    p.R(x, 52, 1, 1, Light);
  }
  p.R(79, 40, 2, 13, Deep);
  p.R(97, 40, 2, 13, Deep);
  p.R(78, 46, 1, 7, Ink);
  p.R(99, 38, 1, 16, Ink);
  // Dots fall on every second column up to i = 10 and on each column after that, so the line fades
  // out toward smaller x.
  for (int i = 0; i <= 17; ++i)
    if (i % 2 == 0 || i > 10) Dot(p, 80 + i, 39 - i / 6, Deep);
}

void AxePoll(PixelObjectPainter& p) {
  for (int y = 53; y <= 66; ++y) {
    const int l = y == 53 ? 81 : y == 54 ? 80 : y <= 63 ? 78 : y == 64 ? 79 : y == 65 ? 80 : 81;
    // The squared term rounds one corner: rows 62 to 66 end at x = 101, 100, 98, 96 and 93.
    const int r = y == 53 ? 99 : y == 54 ? 100 : y <= 61 ? 102 : 102 - (y - 60) * (y - 60) / 4;
    p.R(l, y, r - l + 1, 1, Ink);
    if (y == 53 || y == 66) continue;
    for (int x = l + 1; x <= r - 1; ++x) {
      uint32_t c;
      if (y == 65) c = x < 82 ? Shade : Light;
      else c = x < 83 ? Deep : x <= 87 ? Shade : x <= 94 ? Steel : x <= 98 ? SteelMid : Shade;
      Dot(p, x, y, c);
    }
  }
  p.R(82, 65, 11, 1, Pale);
  p.R(84, 55, 3, 1, Light);
  p.R(86, 58, 4, 1, Light);
  p.R(91, 60, 3, 1, Shade);
}

// Sits on the haft's last columns, 101 to 104, which the bit leaves bare, and breaks the Ink end
// column so that metal shows there.
void AxeWedge(PixelObjectPainter& p) {
  p.R(101, 41, 4, 8, Ink);
  p.R(102, 42, 3, 6, Deep);
  p.R(102, 42, 1, 6, Shade);
  p.R(103, 42, 2, 6, Steel);
  p.R(103, 43, 1, 4, Light);
  p.R(102, 47, 3, 1, Pale);
  p.R(101, 49, 3, 1, WoodDeep);
}

void HammerAxeBit(PixelObjectPainter& p) {
  for (int x = 78; x <= 131; ++x) {
    int t, e;
    if (x <= 97) {
      // Here t is the larger-y cutting edge and e the smaller-y back. The edge runs from 65 at x =
      // 78 to 72 at x = 97.
      t = 65 + (8 * x - 624) / 20;
      e = x <= 86 ? 299 - 3 * x : 42;
    } else {
      const int s = std::max(0, x - 98);
      // From its peak of 73 at x = 98 the edge curves back to 51 at x = 131, where e is 50 and no
      // interior remains.
      t = 73 - s * s / 49;
      e = x <= 109 ? 42 : 49 + (x - 110) / 12;
    }
    p.R(x, e, 1, t - e + 1, Ink);
    if (e + 1 >= t) continue;
    for (int y = e + 1; y <= t - 1; ++y) {
      const int n = t - y;
      uint32_t c;
      if (n <= 2) c = Pale;
      else if (n <= 5) c = Light;
      else if (n <= 8) c = SteelMid;
      else if (n == 9) c = Shade;
      else c = x < 89 ? Deep : x <= 107 ? Steel : SteelMid;
      // Two dark rows along the back, applied only outside the bevel so the cutting edge keeps its
      // bands on narrow columns.
      if (n >= 10 && y <= e + 2) c = Deep;
      else if (n >= 10 && y >= 49 && y <= 62) {
        const int g = x - (y - 43) / 2 - 94;
        if (g >= 0 && g <= 3) c = Light;
      }
      Dot(p, x, y, c);
    }
  }
  p.R(94, 70, 4, 1, Sun);
  p.R(101, 71, 4, 1, Sun);
  p.R(112, 67, 3, 1, Sun);
  p.R(121, 60, 2, 1, Sun);
  p.R(88, 58, 4, 1, Shade);
  p.R(89, 59, 3, 1, Steel);
  p.R(104, 58, 5, 1, Light);
  p.R(106, 57, 3, 1, SteelMid);
  p.R(113, 54, 3, 1, Shade);
  p.R(115, 55, 2, 1, Light);
  p.Chamfer(94, 53, 6, 6, 1, Deep);
  p.R(95, 54, 4, 4, Ink);
  p.R(96, 55, 2, 2, GoldShade);
  p.R(97, 56, 1, 1, Ivory);
}

void HammerAxePoll(PixelObjectPainter& p) {
  for (int y = 6; y <= 35; ++y) {
    // The inset rounds the face over rows 6 to 9, is 0 up to row 24, then grows two columns per
    // three rows until capped at 7. Row 31 gives 16 / 3 = 5.
    const int a = y <= 9 ? 10 - y : y <= 24 ? 0 : std::min(7, (2 * y - 46) / 3);
    p.R(87 + a, y, 36 - 2 * a, 1, Ink);
    if (y == 6 || y == 35) continue;
    const uint32_t rowColour = y <= 10 ? Light : y <= 13 ? Shade : y <= 17 ? Deep : y <= 23 ? Steel
                             : y <= 28 ? SteelMid : Shade;
    for (int x = 88 + a; x <= 121 - a; ++x) {
      uint32_t c;
      if (y >= 18 && (x == 88 + a || x == 89 + a)) c = Light;
      else if (x == 121 - a) c = Shade;
      else if (x == 116 - a) c = Steel;
      else if (x >= 117 - a && x <= 120 - a) c = Deep;
      else c = rowColour;
      Dot(p, x, y, c);
    }
  }
  p.R(93, 7, 22, 1, Pale);
  p.R(98, 8, 10, 1, Sun);
  p.R(90, 12, 25, 1, Ink);
  p.R(91, 11, 23, 1, Steel);
  p.R(90, 18, 24, 1, Shade);
  p.R(92, 20, 5, 1, Shade);
  p.R(93, 21, 4, 1, SteelMid);
  p.R(104, 23, 6, 1, Light);
  p.R(106, 24, 3, 1, SteelMid);
  p.R(118, 17, 1, 6, Shade);
  for (int k = 0; k <= 5; ++k) {
    p.R(89 + k, 24 + k, 2, 1, Light);
    p.R(113 - k, 25 + k, 2, 1, Deep);
  }
}

// Fills the gap between the poll's last row, 35, and the bit's back near row 42, and hides the
// haft's end. It must therefore be painted after all three.
void HammerAxeSocket(PixelObjectPainter& p) {
  p.Chamfer(89, 29, 28, 23, 4, Ink);
  p.Chamfer(90, 30, 26, 21, 3, Deep);
  p.Chamfer(91, 32, 24, 18, 3, Shade);
  p.R(92, 36, 22, 9, Steel);
  p.R(94, 45, 18, 4, Light);
  p.R(96, 49, 13, 1, Pale);
  p.R(91, 35, 2, 9, Deep);
  p.R(114, 34, 1, 12, Deep);
  p.Chamfer(98, 32, 16, 17, 3, Deep);
  p.Chamfer(99, 33, 14, 15, 2, Light);
  p.Chamfer(100, 34, 12, 13, 2, Ink);
  p.Chamfer(101, 35, 10, 11, 2, WoodDeep);
  p.R(102, 38, 8, 6, Wood);
  p.R(103, 44, 6, 1, WoodLight);
  p.R(102, 37, 5, 1, WoodLight);
  p.R(108, 39, 2, 3, WoodDeep);
  p.R(103, 41, 5, 1, WoodDeep);
  p.R(105, 35, 2, 11, Ink);
  p.R(105, 36, 2, 8, Shade);
  p.R(106, 38, 1, 6, Light);
  p.R(104, 44, 4, 1, Steel);
  p.R(104, 45, 4, 1, Pale);
}

}  // namespace

void HeavyHammer(PixelObjectPainter& p) {
  HeavyHammerHaft(p);
  HeavyHammerGrip(p);
  HeavyHammerHead(p);
  HeavyHammerEye(p);
}

// The eye repaints rows the bit has filled, and the poll covers the haft's outline row 54 that the
// bit leaves showing.
void Axe(PixelObjectPainter& p) {
  AxeHaft(p);
  AxeBit(p);
  AxeEye(p);
  AxePoll(p);
  AxeWedge(p);
}

void HammerAxe(PixelObjectPainter& p) {
  HeavyHammerHaft(p);
  HeavyHammerGrip(p);
  HammerAxeBit(p);
  HammerAxePoll(p);
  HammerAxeSocket(p);
}

}  // namespace handheld
