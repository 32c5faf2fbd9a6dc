// The flame staff and the frost staff: one build, two heads.
#include <cmath>

#include "art/handheld/HandheldPainters.h"

namespace handheld {
namespace {

// Paints two staffs in layers on one shared plan: a shaft along row 40 with a wrapped grip, a butt
// cap and three bands whose left edges are listed here, then a head at larger x. Each head is
// built back to front, ending with the setting that clasps it, because later paint covers earlier
// paint. The flame is a row-by-row silhouette shaded by distance from its sides, while the ice
// comes from two parametric helpers for tapering spikes and leaning crystals. Moving a band
// position shifts that band on both staffs.
constexpr int BandPositions[] = {13, 56, 81};

void FlameStaffShaft(PixelObjectPainter& p) {
  p.Chamfer(10, 34, 93, 13, 2, Ink);
  p.R(12, 35, 89, 11, WoodDeep);
  p.R(13, 37, 88, 3, WoodMid);
  p.R(13, 40, 88, 4, Wood);
  p.R(14, 44, 86, 2, WoodLight);
  p.R(66, 39, 12, 1, WoodDeep);
  p.R(71, 40, 9, 1, WoodMid);
  p.R(76, 42, 7, 1, WoodLight);
  p.R(87, 38, 5, 1, WoodDeep);
  p.R(86, 39, 2, 1, WoodDeep);
  p.R(88, 40, 3, 1, WoodLight);
  p.Chamfer(15, 31, 43, 19, 2, Ink);
  p.Chamfer(16, 32, 41, 17, 1, 0x5A3230);
  p.R(17, 36, 39, 9, 0x7A423C);
  p.R(18, 41, 37, 5, Ember);
  p.R(19, 46, 35, 2, Coral);
  // Six turns start at x = 19 to 49 in steps of 6. The last ends at x = 53, before the band at x =
  // 56.
  for (int x0 = 19; x0 <= 49; x0 += 6) {
    p.R(x0, 33, 1, 4, 0x5A3230);
    p.R(x0 + 1, 37, 1, 4, 0x5A3230);
    p.R(x0 + 2, 41, 1, 3, 0x5A3230);
    p.R(x0 + 3, 44, 1, 4, 0x5A3230);
    p.R(x0 + 3, 41, 1, 3, Coral);
    p.R(x0 + 4, 44, 1, 3, 0xF2BF8B);
  }
  // Bands follow the wrap because the first two, at 13 to 18 and 56 to 61, cover its ends at x =
  // 15 and x = 57. The third sits on bare shaft.
  for (int x0 : BandPositions) {
    p.Chamfer(x0, 31, 6, 19, 1, Ink);
    p.R(x0 + 1, 33, 4, 15, GoldDeep);
    p.R(x0 + 2, 37, 3, 10, GoldShade);
    p.R(x0 + 3, 42, 2, 6, Gold);
    p.R(x0 + 2, 48, 3, 1, Ivory);
    p.R(x0 + 1, 34, 1, 4, Deep);
  }
  Rivet(p, 57, 40);
  // The butt cap reaches x = 14 and overlaps the first band, so it is painted after the bands.
  p.Chamfer(4, 29, 11, 23, 3, Ink);
  p.Chamfer(5, 30, 9, 21, 2, GoldDeep);
  p.R(7, 33, 6, 15, GoldShade);
  p.R(10, 37, 3, 12, Gold);
  p.R(8, 49, 4, 1, Ivory);
  p.R(9, 50, 2, 1, Sun);
  p.Chamfer(7, 36, 5, 9, 1, Deep);
  p.R(8, 38, 3, 5, TealDeep);
  p.R(9, 41, 2, 3, Teal);
  p.R(10, 43, 1, 1, Mint);
}

void FlameStaffCrown(PixelObjectPainter& p) {
  for (int y = 17; y <= 63; ++y)
    for (int x = 101; x <= 146; ++x) {
      // Distance from (124, 40) selects a ring between radius 18 and 23; the loop bounds are just
      // its bounding box.
      const float d = std::sqrt(static_cast<float>((x - 124) * (x - 124) + (y - 40) * (y - 40)));
      if (d < 18 || d > 23) continue;
      // Leaves the ring open where both x and y are large, so it does not close around the flame
      // on that side.
      if (y >= 28 && x >= 130) continue;
      uint32_t c;
      // The highlight is tested first, then the rims. At (124, 61) d is 21 and gives Ivory, at
      // (124, 17) d is 23 and gives Ink, and at (104, 40) d is 20 and gives GoldDeep.
      if (d > 20 && d < 22 && y > 53) c = Ivory;
      else if (y > 47 || d > 22 || d < 19) c = d < 19 || d > 22 ? Ink : Gold;
      else c = x < 109 ? GoldDeep : GoldShade;
      Dot(p, x, y, c);
    }
  p.R(121, 14, 3, 7, Ink);
  p.R(122, 15, 1, 5, Gold);
  p.Chamfer(118, 12, 9, 7, 3, Ink);
  p.Chamfer(119, 13, 7, 5, 2, GoldDeep);
  p.R(121, 14, 3, 3, Ember);
  p.R(122, 15, 2, 2, Orange);
  p.R(123, 16, 1, 1, Ivory);
  p.Chamfer(94, 27, 15, 27, 3, Ink);
  p.Chamfer(95, 28, 13, 25, 2, GoldDeep);
  p.R(97, 31, 10, 19, GoldShade);
  p.R(102, 36, 5, 14, Gold);
  p.R(98, 50, 8, 2, Ivory);
  p.R(103, 51, 3, 1, Sun);
  p.R(98, 30, 7, 2, Deep);
  p.R(99, 34, 2, 13, GoldDeep);
  p.R(100, 36, 1, 9, Deep);
  p.R(105, 34, 1, 13, Ivory);
  Rivet(p, 96, 39);
  p.R(104, 48, 3, 5, Ink);
  p.R(105, 49, 1, 3, Teal);
  p.R(110, 56, 3, 3, TealDeep);
  p.R(111, 58, 2, 1, Mint);
  p.R(112, 22, 4, 2, Gold);
}

void FlameStaffFire(PixelObjectPainter& p) {
  for (int y = 37; y <= 57; ++y) {
    const int i = y - 37;
    // A side tongue with half-width 4 that narrows to a single pixel by y = 55 while its centre
    // drifts from x = 116 to 110. The main flame, painted next, hides its inner side.
    const int h = y <= 45 ? 4 : std::max(0, (20 - i) / 3);
    const int c = 116 - i / 3;
    p.R(c - h, y, 2 * h + 1, 1, 0x6E3A36);
    if (h >= 1) p.R(c - h + 1, y, 2 * h - 1, 1, 0xB5534C);
    if (h >= 2) p.R(c, y, h - 1, 1, Orange);
  }
  for (int y = 31; y <= 71; ++y) {
    int l, r;
    if (y <= 38) {
      // At y = 31 the term -1 / 2 truncates to 0, so the first two rows share the limits 116 and
      // 135. A flooring division would make the first row narrower.
      l = 116 - (y - 32) / 2;
      r = 135 + (y - 32) / 2;
    } else if (y <= 46) {
      l = 112;
      r = 141;
    } else if (y <= 54) {
      l = 113 + (y - 47) / 2;
      r = 143 - (y - 47) / 4;
    } else if (y <= 62) {
      l = y + 64;
      r = 144 + (y - 55) / 3;
    } else if (y <= 70) {
      // The left side now moves two columns per row while the right barely moves, bending the tip
      // toward larger x: row 70 covers only 142 and 143, and row 71 is the single pixel 144.
      l = 2 * y + 2;
      r = 146 - (y - 63) / 2;
    } else {
      l = r = 144;
    }
    const int b = (l + r) / 2;
    for (int x = l; x <= r; ++x) {
      // m is the distance to the nearer side, so the colour shells follow the silhouette as it
      // bends. The hot core is placed around the row's midpoint b instead.
      const int m = std::min(x - l, r - x);
      uint32_t c;
      if (y == 31 || m == 0) c = 0x6E3A36;
      else if (m == 1) c = 0xB5534C;
      else if (m <= 3) c = Coral;
      else if (m == 4) c = Orange;
      else if (x >= b && x <= b + 2 && y <= 49 && m >= 7) c = Ivory;
      else if (x >= b - 2 && x <= b + 3 && y <= 58) c = 0xF3CE75;
      else c = Orange;
      Dot(p, x, y, c);
    }
  }
  p.R(115, 49, 2, 5, 0x6E3A36);
  p.R(117, 47, 1, 4, 0xB5534C);
  p.R(131, 56, 2, 4, Ivory);
  p.R(133, 59, 2, 3, 0xF3CE75);
  p.R(137, 63, 2, 3, Gold);
  p.R(140, 66, 1, 2, Ivory);
  // These sparks lie beyond x = 146, the flame's widest reach, and so stay detached from it.
  p.Chamfer(151, 62, 3, 5, 1, 0xB5534C);
  p.R(152, 64, 1, 2, Orange);
  p.R(154, 69, 2, 2, Coral);
  p.R(154, 70, 1, 1, Ivory);
}

void FlameStaffSetting(PixelObjectPainter& p) {
  for (int y = 26; y <= 49; ++y) {
    // The half-width grows from 0 at row 26 to 9 at row 37 and returns to 0 at row 49, a diamond
    // centred on x = 125. Both divisions meet at the widest part: 99 / 11 = 9, then 99 / 12 = 8.
    const int a = y <= 37 ? (9 * y - 234) / 11 : (441 - 9 * y) / 12;
    p.R(125 - a, y, 2 * a + 1, 1, Ink);
    for (int x = 126 - a; x <= 124 + a; ++x) {
      uint32_t c = x < 122 ? 0x6E3A36 : x <= 124 ? Ember : x == 125 ? Ivory : x <= 128 ? Orange : Coral;
      if (y >= 40 && x > 125) c = Gold;
      Dot(p, x, y, c);
    }
  }
  p.R(125, 32, 1, 10, Sun);
  p.R(128, 39, 2, 3, Ivory);
  p.R(120, 35, 2, 3, Coral);
  for (int y = 24; y <= 42; ++y) {
    // s is the prongs' offset from the gem's centre: 5 at row 24, 9 at rows 32 to 37, 4 at row 42.
    // The prongs are five pixels wide, so 123 - s and 123 + s mirror around x = 125, and they
    // close over the gem because they are painted after it.
    const int s = y <= 31 ? 5 + (y - 24) / 2 : y <= 36 ? 9 : 46 - y;
    for (int x0 : {123 - s, 123 + s}) {
      p.R(x0, y, 5, 1, Ink);
      p.R(x0 + 1, y, 3, 1, GoldDeep);
      p.R(x0 + 2, y, 2, 1, y < 34 ? GoldShade : Gold);
      if (y >= 38) p.R(x0 + 3, y, 1, 1, Ivory);
    }
  }
  // The collar covers rows 22 to 30, hiding the feet of the prongs and the gem's first rows.
  p.Chamfer(114, 22, 23, 9, 2, Ink);
  p.Chamfer(115, 23, 21, 7, 1, GoldDeep);
  p.R(117, 26, 17, 3, GoldShade);
  p.R(118, 29, 15, 1, Ivory);
  p.R(122, 27, 7, 1, Gold);
  p.R(119, 24, 13, 1, Deep);
  Rivet(p, 116, 26);
  Rivet(p, 131, 26);
}

void FrostStaffShaft(PixelObjectPainter& p) {
  p.Chamfer(10, 34, 94, 13, 2, Ink);
  p.R(12, 35, 90, 11, Deep);
  p.R(13, 37, 89, 7, 0x667E86);
  p.R(14, 40, 87, 4, 0x8DA7A5);
  p.R(15, 44, 85, 2, 0xB9CEC0);
  p.R(65, 38, 12, 1, Shade);
  p.R(70, 39, 10, 1, 0x667E86);
  p.R(72, 42, 7, 1, Pale);
  p.R(85, 39, 7, 1, Shade);
  p.R(87, 40, 3, 1, 0xB9CEC0);
  p.R(64, 45, 11, 1, Ice);
  p.R(68, 43, 4, 2, Light);
  p.R(73, 44, 8, 1, Pale);
  p.R(87, 45, 6, 1, Ice);
  p.R(90, 43, 3, 2, Light);
  p.Chamfer(16, 31, 42, 19, 2, Ink);
  p.Chamfer(17, 32, 40, 17, 1, 0x27405E);
  p.R(18, 36, 38, 9, BlueDeep);
  p.R(19, 41, 36, 5, Blue);
  p.R(20, 46, 34, 2, Cyan);
  for (int x0 = 20; x0 <= 50; x0 += 6) {
    p.R(x0, 33, 1, 4, Ink);
    p.R(x0 + 1, 37, 1, 4, 0x27405E);
    p.R(x0 + 2, 41, 1, 3, 0x27405E);
    p.R(x0 + 3, 44, 1, 4, BlueDeep);
    p.R(x0 + 3, 41, 1, 3, Cyan);
    p.R(x0 + 4, 44, 1, 3, Ice);
  }
  for (int x0 : BandPositions) {
    p.Chamfer(x0, 31, 6, 19, 1, Ink);
    p.R(x0 + 1, 33, 4, 15, Deep);
    p.R(x0 + 2, 36, 3, 11, Steel);
    p.R(x0 + 3, 41, 2, 7, Light);
    p.R(x0 + 2, 48, 3, 1, Pale);
    p.R(x0 + 1, 35, 1, 7, Shade);
  }
  Rivet(p, 57, 40);
  p.Chamfer(4, 29, 11, 23, 3, Ink);
  p.Chamfer(5, 30, 9, 21, 2, Deep);
  p.R(7, 33, 6, 15, Steel);
  p.R(10, 36, 3, 13, Light);
  p.R(8, 49, 4, 1, Pale);
  p.R(9, 50, 2, 1, Sun);
  p.Chamfer(7, 35, 5, 11, 2, Ink);
  p.R(8, 37, 3, 7, BlueDeep);
  p.R(9, 39, 2, 5, Blue);
  p.R(10, 41, 1, 3, Cyan);
  p.R(9, 44, 1, 1, Ice);
}

// Draws a spike whose point is at top - length and whose widest row is at top; width is the
// half-width there.
void FrostStaffIcicle(PixelObjectPainter& p, int center, int top, int length, int width) {
  for (int y = top - length; y <= top; ++y) {
    const int k = y - (top - length);
    // The check avoids dividing by zero when length is 0. For length 9 and width 2, k = 4 gives 0,
    // k = 5 gives 1 and only k = 9 gives 2.
    const int a = length > 0 ? width * k / length : width;
    p.R(center - a, y, 2 * a + 1, 1, BlueDeep);
    if (a > 0) {
      p.R(center - a + 1, y, a, 1, Blue);
      p.R(center, y, a, 1, Cyan);
    }
    p.R(center, y, 1, 1, Ice);
  }
}

void FrostStaffFrame(PixelObjectPainter& p) {
  for (int y = 29; y <= 51; ++y) {
    // The arms spread by one column every three rows, from x = 115 and 133 at row 29 to 108 and
    // 140 at row 51.
    const int a = (y - 29) / 3;
    for (int x0 : {115 - a, 133 + a}) {
      p.R(x0, y, 5, 1, Ink);
      p.R(x0 + 1, y, 3, 1, Shade);
      p.R(x0 + 2, y, 2, 1, Steel);
      if (y >= 39) p.R(x0 + 3, y, 1, 1, Pale);
    }
  }
  p.Chamfer(94, 27, 15, 27, 3, Ink);
  p.Chamfer(95, 28, 13, 25, 2, Deep);
  p.R(97, 31, 10, 19, Shade);
  p.R(102, 34, 5, 16, Steel);
  p.R(105, 36, 2, 14, Light);
  p.R(98, 50, 8, 2, Pale);
  p.R(103, 51, 3, 1, Ice);
  p.R(98, 32, 3, 16, Ink);
  p.R(99, 34, 1, 12, Blue);
  p.R(99, 41, 1, 5, Cyan);
  p.R(102, 31, 4, 1, Deep);
  p.R(104, 38, 1, 9, Pale);
  Rivet(p, 95, 39);
  // All three icicles are rooted at row 27. The collar painted later starts at row 25, so their
  // widest rows end up hidden behind it.
  FrostStaffIcicle(p, 115, 27, 9, 2);
  FrostStaffIcicle(p, 126, 27, 15, 3);
  FrostStaffIcicle(p, 137, 27, 11, 2);
}

// Draws a crystal from baseY toward larger y: it widens over the first quarter, keeps half-width
// width until about two thirds, then narrows to a point shifted sideways by lean.
void FrostStaffShard(PixelObjectPainter& p, int baseX, int baseY, int height, int width, int lean) {
  const int a = height / 4;
  const int b = FloorDiv(2 * height, 3);
  for (int i = 0; i <= height; ++i) {
    const int y = baseY + i;
    int w;
    // Neither division can meet a zero: i < a needs a above 0, and i > b with i at most height
    // needs height above b. For height 26 and width 6, a = 6 and b = 17, so row 3 has w = 3 and
    // row 18 has w = 5.
    if (i < a) w = width * i / a;
    else if (i > b) w = width * (height - i) / (height - b);
    else w = width;
    // Truncation toward zero makes left and right leans mirror each other; lean -7 at i = 10 of 26
    // gives -2.
    const int c = baseX + (height > 0 ? lean * i / height : 0);
    p.R(c - w, y, 2 * w + 1, 1, BlueDeep);
    // One-pixel rows have no interior to shade. Only the final tip becomes Ice; other such rows
    // turn Blue.
    if (w == 0) {
      Dot(p, c, y, i == height ? Ice : Blue);
      continue;
    }
    for (int x = c - w + 1; x <= c + w - 1; ++x) {
      const int e = x - c;
      const uint32_t base = e < -(w / 2) ? BlueDeep : e < 0 ? Blue : e == 0 ? Ice : e < w / 2 ? 0xA8DFE6 : 0x55A3C8;
      uint32_t col;
      // The two-pixel glint climbs one row per column and takes priority over the edge and tip
      // shades. With height 41, b is 27, so e = 2 is lit on rows 24 and 25.
      if (e >= 2 && (i - e == b - 5 || i - e == b - 4)) col = 0xA8DFE6;
      else if (x == c + w - 1 && i > a) col = Ice;
      else if (i > b && e >= 1) col = Cyan;
      else if (i < a && e < 0) col = Deep;
      else col = base;
      Dot(p, x, y, col);
    }
  }
}

void FrostStaffSetting(PixelObjectPainter& p) {
  p.R(121, 48, 4, 1, BlueDeep);
  p.R(124, 49, 2, 1, BlueDeep);
  p.R(125, 50, 1, 4, BlueDeep);
  p.R(122, 46, 1, 2, Cyan);
  p.R(130, 57, 2, 4, Ice);
  p.R(132, 56, 2, 1, Cyan);
  // Prongs stay 12 columns out up to row 37, then close in to 8 at row 44. The collar painted next
  // covers rows 29 to 35, so they seem to rise out of it.
  for (int y = 29; y <= 44; ++y) {
    const int a = y <= 35 ? 12 : 12 - (y - 36) / 2;
    for (int x0 : {125 - a, 125 + a}) {
      p.R(x0, y, 5, 1, Ink);
      p.R(x0 + 1, y, 3, 1, Shade);
      p.R(x0 + 2, y, 2, 1, Light);
      if (y >= 40) p.R(x0 + 3, y, 1, 1, Pale);
    }
  }
  p.Chamfer(107, 25, 39, 11, 3, Ink);
  p.Chamfer(108, 26, 37, 9, 2, Deep);
  p.R(111, 28, 31, 5, Steel);
  p.R(113, 33, 28, 2, Light);
  p.R(114, 35, 25, 1, Pale);
  p.R(111, 27, 30, 1, Shade);
  p.Chamfer(121, 27, 12, 8, 2, Ink);
  p.Chamfer(122, 28, 10, 6, 1, BlueDeep);
  p.R(124, 30, 6, 3, Blue);
  p.R(127, 31, 3, 2, Cyan);
  p.R(128, 32, 2, 1, Ice);
  Rivet(p, 112, 29);
  Rivet(p, 138, 29);
  p.R(110, 35, 6, 2, Light);
  p.R(112, 37, 3, 1, Ice);
  p.R(137, 35, 5, 2, Pale);
  p.R(139, 37, 2, 2, Ice);
  p.R(151, 56, 3, 1, Cyan);
  p.R(152, 55, 1, 3, Ice);
  p.R(144, 67, 2, 2, Cyan);
  p.R(144, 68, 1, 1, Ice);
}

}  // namespace

void FlameStaff(PixelObjectPainter& p) {
  FlameStaffShaft(p);
  FlameStaffCrown(p);
  FlameStaffFire(p);
  // The setting comes after the fire because the flame fills the same rows, 31 to 49, and would
  // cover the gem and prongs.
  FlameStaffSetting(p);
}

void FrostStaff(PixelObjectPainter& p) {
  FrostStaffShaft(p);
  FrostStaffFrame(p);
  FrostStaffShard(p, 115, 32, 26, 6, -7);
  FrostStaffShard(p, 137, 31, 31, 6, 10);
  // The large middle crystal follows the two side ones because it overlaps both; at y = 45 it
  // spans x = 117 to 137 while they reach 118 and 135.
  FrostStaffShard(p, 126, 30, 41, 10, 4);
  FrostStaffSetting(p);
}

}  // namespace handheld
