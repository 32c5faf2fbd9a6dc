// Sword, spear, machete and circular saw.
#include <cmath>

#include "art/handheld/HandheldPainters.h"

namespace handheld {
namespace {

// Builds the blade column by column about row 32. The half height a steps through 10, 9, 8 and 7,
// then shrinks by one every three columns to the point: at x 127 it is 4 and the column spans rows
// 28 to 36.
void SteelSwordBlade(PixelObjectPainter& p) {
  for (int x = 40; x <= 139; ++x) {
    const int a = x <= 48 ? 10 : x <= 81 ? 9 : x <= 104 ? 8 : x <= 115 ? 7 : (139 - x) / 3;
    // The ink column is one pixel longer at each end than the fill below, and what stays uncovered
    // is the outline.
    p.R(x, 32 - a, 1, 2 * a + 1, Ink);
    if (a == 0) {
      Dot(p, x, 32, x == 139 ? Light : Pale);
      continue;
    }
    for (int y = 33 - a; y <= 31 + a; ++y) {
      // b counts inward from the outline, 1 being the pixel next to it. The edge rows are tested
      // first, so they win where the blade is thin.
      const int b = a - std::abs(y - 32);
      uint32_t c;
      if (b == 1) c = y > 32 ? Pale : Light;
      else if (b == 2) c = y > 32 ? Light : Steel;
      else if (y < 30) c = Shade;
      else if (y <= 34) c = Steel;
      else {
        // k is constant along a slant of two columns per row, which gives two slanted reflections.
        // On row 36, k is x - 76, so x 76 to 82 and 91 to 93 are Light.
        const int k = x + 2 * y - 148;
        c = (k >= 0 && k <= 6) || (k >= 15 && k <= 17) ? Light : SteelMid;
      }
      Dot(p, x, y, c);
    }
  }
  // The groove goes over the finished columns; its rows 29 to 34 fit because a is at least 7 along
  // its length.
  p.Chamfer(53, 29, 61, 6, 2, Shade);
  p.R(55, 32, 56, 2, Deep);
  p.R(56, 30, 55, 2, Steel);
  p.R(56, 29, 49, 1, Light);
  p.R(64, 29, 16, 1, Pale);
  p.R(112, 31, 3, 2, Shade);
  p.R(113, 32, 2, 1, Deep);
  p.R(114, 31, 2, 1, Light);
  p.R(43, 24, 5, 17, Shade);
  p.R(44, 35, 3, 5, SteelMid);
  p.R(48, 24, 1, 17, Deep);
  p.R(49, 25, 1, 15, Light);
  p.R(45, 29, 1, 5, Deep);
  p.R(44, 31, 3, 1, Deep);
  p.R(45, 32, 1, 1, GoldShade);
  Line(p, 57, 40, 15, Pale);
  Line(p, 74, 40, 7, Sun);
  Line(p, 87, 39, 12, Pale);
  Line(p, 107, 38, 7, Ivory);
  Line(p, 66, 24, 10, Pale);
  Line(p, 121, 36, 3, Pale);
  Line(p, 124, 35, 3, Pale);
  Line(p, 127, 34, 3, Pale);
}

void SteelSwordGrip(PixelObjectPainter& p) {
  p.Chamfer(13, 25, 23, 15, 2, Ink);
  p.R(15, 26, 19, 12, TealDeep);
  p.R(15, 29, 19, 7, TealShade);
  p.R(16, 33, 17, 4, Teal);
  p.R(17, 37, 15, 1, Mint);
  // The marks shift right as the rows climb, so the repeats, 4 pixels apart, read as a slanting
  // cord.
  for (int x0 : {17, 21, 25, 29}) {
    p.R(x0, 27, 1, 3, Ink);
    p.R(x0 + 1, 30, 1, 3, TealDeep);
    p.R(x0 + 2, 33, 1, 4, TealDeep);
    p.R(x0 + 3, 34, 1, 3, Mint);
    p.R(x0 + 2, 30, 1, 2, Teal);
  }
  for (int x0 : {12, 32}) {
    p.Chamfer(x0, 24, 5, 17, 1, Ink);
    p.R(x0 + 1, 26, 3, 13, GoldDeep);
    p.R(x0 + 2, 30, 2, 8, GoldShade);
    p.R(x0 + 2, 36, 2, 3, Gold);
    p.R(x0 + 2, 39, 2, 1, Ivory);
  }
  p.Chamfer(4, 23, 11, 19, 4, Ink);
  p.Chamfer(5, 24, 9, 17, 3, GoldDeep);
  p.Chamfer(6, 27, 7, 13, 2, GoldShade);
  p.R(8, 38, 4, 2, Gold);
  p.R(9, 40, 2, 1, Ivory);
  p.R(12, 29, 1, 8, Gold);
  p.Chamfer(7, 28, 5, 9, 2, Deep);
  p.R(8, 30, 3, 5, Steel);
  p.R(9, 34, 2, 2, Light);
  p.R(9, 31, 2, 2, GoldDeep);
  p.R(10, 32, 1, 1, Ivory);
  p.R(8, 25, 3, 1, GoldShade);
}

// The arms bend toward the blade: s is 0 near the middle and then grows by one every three rows.
// At y 45, d is 13, s is 2 and w is 8, so the ink runs from x 37 to 44.
void SteelSwordGuard(PixelObjectPainter& p) {
  for (int y = 14; y <= 51; ++y) {
    const int d = std::abs(y - 32);
    const int s = (d < 8 ? 0 : d - 7) / 3;
    const int w = d < 17 ? 8 : 6;
    p.R(35 + s, y, w, 1, Ink);
    if (y == 14 || y == 51) continue;
    p.R(36 + s, y, d < 17 ? 6 : 4, 1, GoldDeep);
    p.R(37 + s, y, d < 17 ? 5 : 3, 1, GoldShade);
    // The ink ends at 34 + s + w, so this light pair sits just inside the outline at either width.
    p.R(32 + s + w, y, 2, 1, y < 33 ? GoldShade : Gold);
    if (y >= 38) p.R(33 + s + w, y, 1, 1, Ivory);
  }
  p.R(40, 50, 4, 1, Ivory);
  p.R(41, 49, 2, 1, Sun);
  p.R(40, 15, 3, 1, Gold);
  p.R(41, 16, 2, 1, Ivory);
  // The centre plate follows the arms and hides where blade, grip and guard meet; for that the
  // guard has to be painted last in SteelSword.
  p.Chamfer(34, 25, 12, 15, 3, Ink);
  p.Chamfer(35, 26, 10, 13, 2, GoldDeep);
  p.Chamfer(36, 28, 8, 10, 2, GoldShade);
  p.R(38, 38, 5, 1, Ivory);
  p.R(43, 29, 1, 7, Gold);
  p.R(37, 27, 5, 1, GoldDeep);
  p.Chamfer(37, 29, 6, 8, 2, Ink);
  p.Chamfer(38, 30, 4, 6, 1, TealDeep);
  p.R(39, 31, 3, 3, TealShade);
  p.R(39, 33, 2, 2, Teal);
  p.R(40, 34, 1, 2, Mint);
  p.R(41, 33, 1, 1, Sun);
}

// Painted first in Spear, so that the haft and the socket ring cover its upper end and the strands
// seem to hang from behind.
void SpearTassel(PixelObjectPainter& p) {
  for (int y = 10; y <= 24; ++y) {
    const int x0 = 112 + (y - 10) / 4;
    p.R(x0, y, 4, 1, Ink);
    if (y >= 11) p.R(x0 + 1, y, 2, 1, Ember);
    if (y >= 14) p.R(x0 + 2, y, 1, 1, Coral);
  }
  for (int y = 13; y <= 24; ++y) {
    const int x0 = y <= 18 ? 120 : 119;
    p.R(x0, y, 3, 1, Ink);
    if (y >= 14) p.R(x0 + 1, y, 1, 1, Coral);
  }
  p.Chamfer(114, 21, 9, 6, 1, Ink);
  p.R(115, 22, 7, 3, Ember);
  p.R(116, 24, 5, 1, Coral);
  p.R(117, 22, 3, 2, GoldDeep);
  p.R(118, 23, 2, 1, Gold);
}

// Lengthwise bands of wood, lighter toward the higher rows, lie on the dark base. The grain
// strokes go over them, then the metal cap over the left end.
void SpearHaft(PixelObjectPainter& p) {
  p.Chamfer(10, 23, 121, 13, 2, Ink);
  p.R(12, 24, 117, 11, WoodDeep);
  p.R(13, 26, 116, 3, WoodMid);
  p.R(13, 29, 116, 4, Wood);
  p.R(14, 32, 114, 2, WoodLight);
  p.R(16, 34, 111, 1, WoodPale);
  Line(p, 18, 29, 8, WoodLight);
  Line(p, 81, 28, 13, WoodDeep);
  Line(p, 94, 29, 9, WoodMid);
  Line(p, 84, 31, 15, WoodLight);
  Line(p, 103, 31, 12, WoodLight);
  Line(p, 108, 26, 10, WoodDeep);
  p.R(99, 27, 5, 1, WoodDeep);
  p.R(98, 28, 2, 1, WoodDeep);
  p.R(100, 29, 5, 1, WoodDeep);
  p.R(101, 28, 2, 1, WoodLight);
  p.Chamfer(4, 22, 13, 15, 3, Ink);
  p.Chamfer(5, 23, 11, 13, 2, Deep);
  p.R(7, 26, 8, 7, Shade);
  p.R(8, 29, 7, 5, Steel);
  p.R(8, 34, 7, 1, Light);
  p.R(9, 35, 5, 1, Pale);
  p.R(6, 27, 1, 5, Ink);
  p.R(7, 28, 1, 3, Light);
  p.R(13, 24, 3, 11, GoldDeep);
  p.R(14, 28, 2, 6, GoldShade);
  p.R(14, 34, 2, 1, Ivory);
}

void SpearGrip(PixelObjectPainter& p) {
  p.Chamfer(28, 21, 51, 17, 2, Ink);
  p.Chamfer(29, 22, 49, 15, 1, TealDeep);
  p.R(30, 26, 47, 8, TealShade);
  p.R(31, 31, 45, 5, Teal);
  p.R(32, 36, 43, 1, Mint);
  for (int x0 = 33; x0 <= 69; x0 += 6) {
    p.R(x0, 23, 1, 4, Ink);
    p.R(x0 + 1, 27, 1, 3, TealDeep);
    p.R(x0 + 2, 30, 1, 3, TealDeep);
    p.R(x0 + 3, 33, 1, 3, TealDeep);
    p.R(x0 + 3, 30, 1, 3, Teal);
    p.R(x0 + 4, 33, 1, 3, Mint);
  }
  for (int x0 : {28, 75}) {
    p.R(x0, 23, 3, 13, GoldDeep);
    p.R(x0 + 1, 27, 2, 8, GoldShade);
    p.R(x0 + 1, 32, 2, 3, Gold);
    p.R(x0 + 1, 35, 2, 1, Ivory);
  }
}

// A tube about row 29 that narrows in steps. At a = 8, ink covers rows 21 to 37 and Steel 27 to
// 35, with SteelMid over its upper part, a Deep row at 22 and a Light row at 36.
void SpearSocket(PixelObjectPainter& p) {
  for (int x = 122; x <= 148; ++x) {
    const int a = x <= 130 ? 8 : x <= 140 ? 7 : 6;
    p.R(x, 29 - a, 1, 2 * a + 1, Ink);
    p.R(x, 30 - a, 1, 2 * a - 1, Shade);
    p.R(x, 27, 1, a + 1, Steel);
    p.R(x, 31, 1, a - 3, SteelMid);
    p.R(x, 28 + a, 1, 1, Light);
    p.R(x, 30 - a, 1, 1, Deep);
  }
  p.R(127, 26, 16, 1, Deep);
  p.R(128, 27, 14, 1, Light);
  p.R(128, 35, 10, 1, Pale);
  p.R(132, 35, 4, 1, Sun);
  p.R(143, 25, 1, 9, Deep);
  p.R(144, 26, 1, 7, Light);
  Rivet(p, 129, 30);
  Rivet(p, 138, 29);
  p.Chamfer(116, 20, 8, 19, 2, Ink);
  p.R(117, 22, 6, 15, GoldDeep);
  p.R(118, 26, 5, 10, GoldShade);
  p.R(120, 30, 3, 7, Gold);
  p.R(119, 37, 3, 1, Ivory);
  p.R(121, 36, 1, 1, Sun);
  p.R(117, 23, 1, 10, Deep);
  p.R(122, 24, 1, 11, Light);
}

// Starts at x 144, over the socket's last columns, which run to 148, so the two join without a
// gap.
void SpearHead(PixelObjectPainter& p) {
  for (int x = 144; x <= 187; ++x) {
    // The half height grows from 5 to 14 at x 156 and falls to 0 at the point; the second formula
    // also gives 14 at x 157, so the two meet. Multiplying before the integer division matters, as
    // dividing first would lose the slope.
    const int a = x <= 156 ? 5 + 9 * (x - 144) / 12 : 14 * (187 - x) / 30;
    p.R(x, 29 - a, 1, 2 * a + 1, Ink);
    if (a == 0) {
      Dot(p, x, 29, x == 187 ? Light : Pale);
      continue;
    }
    for (int y = 30 - a; y <= 28 + a; ++y) {
      const int b = a - std::abs(y - 29);
      uint32_t c;
      // Rows 28 to 30 form the central ridge and are chosen before the edge tests, so the ridge
      // runs unbroken toward the point.
      if (y == 28) c = Deep;
      else if (y == 29) c = Pale;
      else if (y == 30) c = Light;
      else if (y > 30) c = b == 1 ? Pale : b == 2 ? Light : SteelMid;
      else c = b == 1 ? Light : b == 2 ? Steel : Shade;
      // Two overrides follow the base colour: an Ivory glint on the widest part of the upper edge,
      // then a slanted streak kept off the edges by b >= 3. On row 36 the streak covers x 156 to
      // 159.
      if (b == 1 && y >= 30 && x >= 156 && x <= 163) c = Ivory;
      if (b >= 3 && y >= 32 && x + y - 192 >= 0 && x + y - 192 <= 3) c = Light;
      Dot(p, x, y, c);
    }
  }
  p.R(148, 25, 1, 3, Deep);
  p.R(149, 24, 2, 1, Deep);
  p.R(151, 25, 1, 3, Deep);
  p.R(150, 25, 1, 1, GoldShade);
  p.R(150, 29, 9, 1, Light);
  p.R(160, 29, 6, 1, Sun);
  p.R(173, 29, 5, 1, Pale);
}

// Has to come before the grip, which covers its upper ends, so that the loop seems to come from
// behind.
void MacheteLanyard(PixelObjectPainter& p) {
  p.R(7, 25, 3, 10, Ink);
  p.R(8, 25, 1, 10, Teal);
  p.R(8, 23, 3, 3, Ink);
  p.R(9, 24, 1, 2, TealShade);
  p.R(10, 22, 5, 3, Ink);
  p.R(10, 23, 4, 1, Teal);
  p.R(14, 24, 3, 7, Ink);
  p.R(15, 25, 1, 6, TealShade);
  p.R(12, 30, 4, 3, Ink);
  p.R(12, 31, 3, 1, Teal);
  p.R(8, 28, 1, 3, Mint);
  p.R(11, 23, 2, 1, Mint);
}

// a is the lower outline row and b the upper one. Past x 103 the lower edge curves up with the
// square of the distance while the upper one slopes down; both reach row 40 at x 119, the one
// column where a >= b and a single dot makes the point.
void MacheteBlade(PixelObjectPainter& p) {
  for (int x = 40; x <= 119; ++x) {
    int a, b;
    if (x < 48) a = 31 - (x - 40) / 2;
    else if (x <= 91) a = 27 - (x - 48) / 11;
    else if (x <= 102) a = 24;
    else a = 24 + (x - 103) * (x - 103) / 16;
    if (x <= 51) b = 46 + (x - 40) / 4;
    else if (x <= 102) b = 49;
    else if (x <= 106) b = 48;
    else b = 47 - 7 * (x - 107) / 12;
    p.R(x, a, 1, b - a + 1, Ink);
    if (a >= b) {
      Dot(p, x, a, Pale);
      continue;
    }
    for (int y = a + 1; y <= b - 1; ++y) {
      const int j = y - a - 1;
      uint32_t c;
      // j counts up from the lower edge and is tested before the distance to b, so the bright
      // lower bevel wins in narrow columns: at x 118, rows 39 and 40 get Pale and Light.
      if (j == 0) c = (x >= 78 && x <= 87) || (x >= 105 && x <= 110) ? Ivory : Pale;
      else if (j <= 2) c = Light;
      else if (j == 3) c = SteelMid;
      else if (j == 4) c = Shade;
      else if (y == b - 1) c = Light;
      else if (y >= b - 3) c = Deep;
      else if (y >= b - 5) c = Shade;
      else {
        const int k = x + 2 * y - 158;
        c = (k >= 0 && k <= 7) || (k >= 16 && k <= 18) ? SteelMid : Steel;
      }
      Dot(p, x, y, c);
    }
  }
  p.R(41, 33, 6, 12, Shade);
  p.R(42, 40, 4, 5, Steel);
  p.R(47, 32, 1, 13, Deep);
  p.R(48, 32, 1, 13, Light);
  p.R(43, 36, 1, 3, Deep);
  p.R(44, 35, 2, 1, Deep);
  p.R(45, 36, 1, 3, Deep);
  p.R(44, 37, 1, 1, GoldShade);
  p.Chamfer(54, 40, 39, 5, 2, Shade);
  p.R(56, 43, 34, 1, Deep);
  p.R(57, 41, 33, 2, Steel);
  p.R(57, 40, 30, 1, Light);
  p.R(67, 40, 10, 1, SteelMid);
  p.R(57, 48, 16, 1, Pale);
  p.R(78, 48, 9, 1, Sun);
  p.R(95, 47, 5, 1, SteelMid);
  p.R(94, 35, 5, 1, Shade);
  p.R(97, 36, 3, 1, SteelMid);
}

// Each column has ink at rows a and e, with two rows of metal between the ink and the wood. At x
// 20, a is 32 and e is 50: the wood fills rows 35 to 47, WoodPale on the highest two and WoodDeep
// on the lowest two.
void MacheteGrip(PixelObjectPainter& p) {
  for (int x = 5; x <= 37; ++x) {
    const int a = x <= 12 ? 30 + (x - 5) / 4 : x < 32 ? 32 : x < 36 ? 31 : 30;
    const int e = x <= 11 ? 50 + (12 - x) / 3 : 50;
    p.R(x, a, 1, e - a + 1, Ink);
    p.R(x, a + 1, 1, e - a - 1, Shade);
    p.R(x, e - 1, 1, 1, Light);
    for (int y = a + 3; y <= e - 3; ++y) {
      uint32_t c;
      if (y >= e - 4) c = WoodPale;
      else if (y >= e - 7) c = WoodLight;
      else if (y >= a + 8) c = Wood;
      else if (y >= a + 5) c = WoodMid;
      else c = WoodDeep;
      Dot(p, x, y, c);
    }
  }
  p.R(12, 46, 10, 1, Wood);
  p.R(22, 45, 7, 1, Wood);
  p.R(18, 38, 9, 1, WoodDeep);
  p.R(20, 39, 7, 1, WoodMid);
  p.R(20, 42, 4, 1, WoodMid);
  p.R(19, 43, 2, 1, WoodMid);
  p.R(21, 44, 4, 1, WoodMid);
  p.R(22, 43, 2, 1, WoodLight);
  for (int x0 : {12, 29}) {
    p.Chamfer(x0 - 1, 39, 6, 6, 1, WoodDeep);
    p.Chamfer(x0, 40, 4, 4, 1, GoldDeep);
    p.R(x0 + 1, 41, 2, 2, GoldShade);
    p.R(x0 + 1, 43, 2, 1, Ivory);
    p.R(x0 + 2, 42, 1, 1, Gold);
    p.R(x0 + 1, 41, 1, 1, Deep);
  }
  p.Chamfer(4, 30, 7, 24, 2, Ink);
  p.R(5, 33, 5, 18, Deep);
  p.R(7, 38, 3, 12, Steel);
  p.R(7, 50, 3, 2, Light);
  p.R(7, 52, 2, 1, Pale);
  p.Chamfer(6, 33, 4, 5, 1, Ink);
  p.R(7, 34, 2, 2, TealDeep);
  p.R(8, 34, 1, 2, Teal);
}

// Painted last in Machete: it spans x 35 to 41 and bridges the gap between the grip, which ends at
// 37, and the blade, which starts at 40.
void MacheteBolster(PixelObjectPainter& p) {
  p.Chamfer(35, 30, 7, 24, 2, Ink);
  p.R(36, 32, 5, 20, Deep);
  p.R(37, 35, 4, 15, Shade);
  p.R(38, 40, 3, 11, Steel);
  p.R(39, 43, 2, 8, Light);
  p.R(38, 52, 2, 1, Pale);
  p.R(37, 51, 3, 1, Sun);
  p.R(36, 32, 4, 1, Light);
  p.R(36, 35, 1, 15, GoldDeep);
  p.R(36, 43, 1, 7, GoldShade);
  p.R(36, 49, 1, 2, Ivory);
  p.Chamfer(38, 27, 6, 6, 1, Ink);
  p.R(39, 28, 4, 3, Deep);
  p.R(40, 29, 3, 2, Steel);
  p.R(41, 30, 2, 1, Light);
}

// x and y are the lower-left corner of the 4 x 4 head, not its centre.
void CircularSawFastener(PixelObjectPainter& p, int x, int y) {
  p.Chamfer(x, y, 4, 4, 1, Ink);
  p.R(x + 1, y + 1, 2, 2, Steel);
  p.R(x + 1, y + 3, 2, 1, Pale);
  p.R(x + 1, y + 1, 1, 1, Deep);
}

void CircularSawMotor(PixelObjectPainter& p) {
  p.Chamfer(8, 25, 26, 17, 3, Ink);
  p.Chamfer(9, 26, 24, 15, 2, Deep);
  p.R(11, 28, 20, 4, Shade);
  p.R(12, 33, 18, 6, TealDeep);
  p.R(13, 39, 16, 1, Teal);
  p.R(11, 27, 20, 1, Steel);
  for (int x0 : {13, 17, 21, 25}) {
    p.R(x0, 29, 2, 7, Ink);
    p.R(x0 + 1, 34, 1, 2, Shade);
  }
  p.Chamfer(11, 40, 13, 5, 1, Ink);
  p.R(13, 41, 9, 2, GoldShade);
  p.R(15, 43, 6, 1, Ivory);
  p.R(24, 38, 10, 7, Ink);
  p.R(26, 39, 6, 5, Steel);
  p.Chamfer(18, 37, 44, 24, 5, Ink);
  p.Chamfer(19, 38, 42, 22, 4, TealDeep);
  p.Chamfer(21, 41, 38, 18, 3, TealShade);
  p.R(25, 54, 30, 4, Teal);
  p.R(29, 58, 23, 1, Mint);
  p.R(22, 41, 27, 2, Deep);
  p.Chamfer(25, 44, 22, 10, 2, Ink);
  p.R(27, 45, 18, 7, GoldDeep);
  p.R(28, 48, 16, 4, GoldShade);
  p.R(29, 52, 14, 1, Gold);
  for (int x0 : {29, 33, 37, 41}) {
    p.R(x0, 46, 2, 6, Ink);
    p.R(x0 + 1, 47, 1, 4, Deep);
    p.R(x0 + 2, 49, 1, 3, Ivory);
  }
  p.R(23, 48, 1, 5, Teal);
  CircularSawFastener(p, 23, 55);
  CircularSawFastener(p, 48, 43);
}

// Tests a 55 x 55 box round the centre (72, 35), which just holds the largest radius, 27.
void CircularSawBlade(PixelObjectPainter& p) {
  for (int y = 8; y <= 62; ++y)
    for (int x = 45; x <= 99; ++x) {
      const float dx = static_cast<float>(x - 72), dy = static_cast<float>(y - 35);
      const float theta = std::atan2(dy, dx) * 57.29578f;
      // Folds the angle into one 20-degree tooth, 18 to the turn. floor also handles the negative
      // angles that atan2 gives: -5 becomes 15, where a truncated quotient would leave it at -5.
      const float phi = theta - 20.0f * std::floor(theta / 20.0f);
      const float t = std::clamp(phi / 20.0f, 0.0f, 1.0f);
      float r;
      // Tooth profile: full radius 27, a fall to 23, a flat root and a rise back to 27. At 6
      // degrees t is 0.3 and r is 25.
      if (t < 0.18f) r = 27;
      else if (t < 0.42f) r = 27 - 4 * (t - 0.18f) / 0.24f;
      else if (t < 0.65f) r = 23;
      else r = 23 + 4 * (t - 0.65f) / 0.35f;
      const float c = std::sqrt(dx * dx + dy * dy);
      if (c > r) continue;
      uint32_t col;
      if (c > r - 1) col = Ink;
      else if (c > 23) col = x > 72 ? Pale : Light;
      else if (y > 35) col = Light;
      else col = x > 78 ? Steel : Shade;
      // r does not drop below 23, so the ink begins at radius 22 or further out, and these rings,
      // which end at 22, leave it whole.
      if (c > 9 && c < 19.5f && x + y - 101 >= 0 && x + y - 101 <= 3) col = Light;
      else if (c > 20.5f && c < 22) col = Deep;
      else if (c > 19.5f && c < 20.5f) col = Light;
      Dot(p, x, y, col);
    }
  p.R(53, 29, 5, 1, Deep);
  p.R(57, 27, 1, 3, Deep);
  p.R(84, 24, 1, 4, Deep);
  p.R(85, 27, 4, 1, Deep);
}

// An upper half disc about the blade's centre. At radius 30 it is 3 wider than the teeth and,
// painted after the blade, hides the blade's upper half.
void CircularSawGuard(PixelObjectPainter& p) {
  for (int y = 35; y <= 65; ++y)
    for (int x = 42; x <= 102; ++x) {
      const float d = std::sqrt(static_cast<float>((x - 72) * (x - 72) + (y - 35) * (y - 35)));
      if (d > 30) continue;
      const int a = y - 35;
      uint32_t c;
      if (y == 35 || d > 28.5f) c = Ink;
      else if (d > 27) c = Shade;
      else if (d > 25.5f) c = a < 13 ? Steel : Pale;
      else c = a < 9 ? TealDeep : a < 20 ? TealShade : Teal;
      if (x > 80 && d < 24 && a > 12) c = Teal;
      Dot(p, x, y, c);
    }
  p.R(59, 57, 13, 1, Mint);
  p.R(63, 59, 12, 1, Mint);
  p.R(77, 53, 10, 2, TealDeep);
  p.R(79, 55, 7, 1, Mint);
  p.Chamfer(58, 44, 15, 7, 1, Ink);
  p.R(59, 45, 13, 5, GoldDeep);
  p.R(60, 47, 11, 2, GoldShade);
  p.R(61, 49, 9, 1, Ivory);
  p.R(62, 46, 5, 1, Deep);
  p.R(68, 46, 2, 1, Deep);
  CircularSawFastener(p, 50, 42);
  CircularSawFastener(p, 88, 43);
  for (int y = 22; y <= 34; ++y)
    for (int x = 78; x <= 102; ++x) {
      const float d = std::sqrt(static_cast<float>((x - 72) * (x - 72) + (y - 35) * (y - 35)));
      if (d < 24 || d > 29) continue;
      Dot(p, x, y, d > 28 || d < 25 ? Ink : x < 95 ? Steel : Light);
    }
  p.Chamfer(96, 46, 12, 9, 2, Ink);
  p.R(98, 48, 8, 5, Deep);
  p.R(99, 52, 6, 1, Steel);
  p.R(104, 48, 2, 4, Ink);
  p.R(91, 33, 4, 9, Ink);
  p.Chamfer(89, 39, 9, 5, 1, Ink);
  p.R(90, 40, 7, 2, GoldShade);
  p.R(92, 42, 4, 1, Ivory);
}

void CircularSawHandles(PixelObjectPainter& p) {
  p.Chamfer(24, 78, 35, 10, 3, Ink);
  p.R(27, 80, 29, 6, TealDeep);
  p.R(29, 83, 26, 3, Teal);
  p.R(30, 86, 24, 1, Mint);
  p.Chamfer(51, 57, 10, 26, 2, Ink);
  p.R(53, 59, 6, 22, TealDeep);
  p.R(56, 64, 3, 16, TealShade);
  p.R(58, 68, 1, 11, Teal);
  // The grip leans, shifting right one pixel every four rows, from x 17 at row 52 to x 24 at row
  // 81, where it overlaps the top bar.
  for (int y = 52; y <= 81; ++y) {
    const int d = (y - 52) / 4;
    p.R(17 + d, y, 11, 1, Ink);
    p.R(18 + d, y, 8, 1, Deep);
    p.R(25 + d, y, 2, 1, TealShade);
    if (y >= 58 && y <= 76) {
      // Ribs repeat every five rows: ink on 60, 65, 70 and 75, with a Steel glint on the row above
      // each.
      if (y % 5 == 0) {
        p.R(20 + d, y, 4, 1, Ink);
      } else {
        p.R(20 + d, y, 4, 1, Shade);
        if (y % 5 == 1) p.R(21 + d, y, 3, 1, Steel);
      }
    }
  }
  p.Chamfer(31, 67, 6, 10, 1, Ink);
  p.R(33, 69, 3, 6, Ember);
  p.R(34, 72, 2, 3, Coral);
  p.Chamfer(43, 84, 10, 6, 1, Ink);
  p.R(44, 85, 8, 3, Ember);
  p.R(46, 88, 5, 1, Coral);
  CircularSawFastener(p, 53, 61);
  p.Chamfer(80, 59, 8, 15, 1, Ink);
  p.R(82, 61, 4, 11, Shade);
  p.R(84, 64, 2, 8, Light);
  p.Chamfer(74, 70, 22, 11, 3, Ink);
  p.Chamfer(75, 71, 20, 9, 2, Deep);
  p.R(78, 75, 14, 4, TealDeep);
  p.R(79, 79, 12, 1, Teal);
  for (int x0 : {79, 82, 85, 88}) {
    p.R(x0, 72, 1, 5, Ink);
    p.R(x0 + 1, 76, 1, 2, Shade);
  }
}

void CircularSawShoe(PixelObjectPainter& p) {
  p.Chamfer(28, 20, 9, 20, 1, Ink);
  p.R(30, 22, 5, 16, Shade);
  p.R(33, 24, 2, 13, Light);
  p.R(31, 26, 1, 7, Ink);
  p.Chamfer(93, 20, 9, 15, 2, Ink);
  p.R(95, 22, 5, 11, Shade);
  p.R(97, 25, 3, 7, Light);
  p.Chamfer(91, 25, 13, 9, 2, Ink);
  p.Chamfer(92, 26, 11, 7, 1, GoldDeep);
  p.R(95, 29, 6, 3, GoldShade);
  p.R(96, 32, 4, 1, Ivory);
  p.R(96, 27, 2, 4, Deep);
  // The plate follows the brackets to cover their feet, and crosses the blade, whose teeth show
  // again below row 15.
  p.Chamfer(5, 15, 102, 7, 2, Ink);
  p.R(7, 16, 98, 3, Deep);
  p.R(8, 19, 96, 2, Steel);
  p.R(11, 21, 90, 1, Light);
  p.R(15, 20, 24, 1, Pale);
  p.R(82, 20, 18, 1, Pale);
  p.R(46, 16, 39, 2, Ink);
  p.R(100, 17, 2, 4, Ink);
  p.R(96, 18, 1, 3, GoldShade);
  CircularSawFastener(p, 16, 17);
  CircularSawFastener(p, 37, 17);
}

// Shares the blade's centre (72, 35). Comparing squared distances needs no root: 64 is radius 8
// and 49 is radius 7.
void CircularSawHub(PixelObjectPainter& p) {
  for (int y = 27; y <= 43; ++y)
    for (int x = 64; x <= 80; ++x) {
      const int s = (x - 72) * (x - 72) + (y - 35) * (y - 35);
      if (s > 64) continue;
      uint32_t c;
      if (s > 49) c = Ink;
      else if (s > 30) c = y < 36 ? Shade : Light;
      else if (s < 16) c = y < 36 ? GoldShade : Gold;
      else c = Deep;
      Dot(p, x, y, c);
    }
  p.Chamfer(69, 32, 7, 7, 2, GoldDeep);
  p.R(71, 34, 3, 4, Gold);
  p.R(71, 38, 3, 1, Ivory);
  p.R(71, 34, 3, 1, Ink);
  p.R(74, 40, 3, 1, Sun);
}

}  // namespace

void SteelSword(PixelObjectPainter& p) {
  SteelSwordBlade(p);
  SteelSwordGrip(p);
  SteelSwordGuard(p);
}

void Spear(PixelObjectPainter& p) {
  SpearTassel(p);
  SpearHaft(p);
  SpearGrip(p);
  SpearSocket(p);
  SpearHead(p);
}

void Machete(PixelObjectPainter& p) {
  MacheteLanyard(p);
  MacheteBlade(p);
  MacheteGrip(p);
  MacheteBolster(p);
}

// The hub comes last because the guard, which must follow the blade, would otherwise cover the
// hub's upper half.
void CircularSaw(PixelObjectPainter& p) {
  CircularSawMotor(p);
  CircularSawBlade(p);
  CircularSawGuard(p);
  CircularSawHandles(p);
  CircularSawShoe(p);
  CircularSawHub(p);
}

}  // namespace handheld
