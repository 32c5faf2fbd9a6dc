// Corn, pumpkin and apple: computed shapes more than listed ones.
#include <cmath>

#include "art/handheld/HandheldPainters.h"

namespace handheld {
namespace {

// Draws an ear of corn, a pumpkin and an apple, working out most outlines and shades row by row or
// column by column from small formulas and tables. The three public functions at the end each run
// their local painters from back to front on one shared picture, so later parts cover earlier
// ones. Larger y is higher up. Corn's cob and kernels share two shape functions that must agree,
// and the pumpkin's outline reads back what its ribs have painted, so it can't run before them.
void CornStem(PixelObjectPainter& p) {
  p.Chamfer(28, 5, 10, 20, 2, Ink);
  p.Chamfer(29, 6, 8, 18, 1, 0x68754C);
  p.R(31, 8, 5, 14, 0x9EAB6A);
  p.R(34, 9, 2, 11, 0xC8CB8C);
  p.R(30, 7, 5, 2, WoodLight);
  Line(p, 31, 8, 3, Ivory);
  p.R(32, 11, 1, 7, 0x68754C);
  Line(p, 30, 21, 6, 0xC8CB8C);
}

void CornSilk(PixelObjectPainter& p) {
  // The strand drifts right by one pixel for three rows. Its lowest rows are later hidden by the
  // tip of the cob, which reaches y 94.
  for (int i = 0; i <= 8; ++i) {
    Line(p, 37 + i / 3, 91 + i, 2, WoodDeep);
    Dot(p, 38 + i / 3, 91 + i, GoldShade);
  }
  Line(p, 39, 99, 3, WoodLight);
  p.R(41, 97, 1, 2, GoldShade);
  p.R(42, 93, 2, 3, WoodDeep);
  p.R(43, 94, 1, 3, WoodLight);
  Line(p, 44, 96, 2, GoldShade);
}

// The cob's axis leans right: x 34 at y 25 and 39 at y 94. The kernels are clipped against this
// same axis.
int CornCenter(int y) { return 34 + (y - 25) / 12; }
// Half the cob's width, meant for rows 25 to 94: 8 at the base, 14 from y 35, then a taper that
// reaches 14 - 336 / 24 = 0 at y 94. A few rows further it would turn negative.
int CornHalfWidth(int y) {
  if (y < 35) return 8 + (y - 25) / 2;
  if (y < 70) return 14;
  return 14 + (14 * y - 980) / (-24);
}

void CornKernel(PixelObjectPainter& p, int x, int y, int column, int row) {
  const int a = column == -2 || column == 2 ? 4 : 5;
  for (int i = 0; i <= 4; ++i) {
    const int yy = y + i;
    if (yy > 93) continue;
    for (int j = 0; j < a; ++j) {
      // Dropping the four corners rounds the kernel.
      if ((i == 0 || i == 4) && (j == 0 || j == a - 1)) continue;
      const int xx = x + j;
      // The strict comparison keeps kernels off the Ink pixels at both edges of the row, so outer
      // kernels are trimmed to the cob's shape.
      if (!(CornCenter(yy) - CornHalfWidth(yy) < xx && xx < CornCenter(yy) + CornHalfWidth(yy))) continue;
      uint32_t c;
      // The glint has to be tested first, since the i == 3 branch below would claim the same
      // pixel. The later tests light the upper rows, darken the lower and left edges, and take
      // darker tones for columns left of the middle.
      if (i == 3 && j == 2 && column == 1 && row >= 4 && row <= 8) c = Sun;
      else if (i == 4) c = column < 0 ? 0xE4AD4E : 0xF4CF70;
      else if (i == 3 && j > 0) c = column < 0 ? 0xF4CF70 : 0xFFE7A0;
      else if (j == 0 || i == 0) c = column < 0 ? 0xC78C3F : 0xE4AD4E;
      else c = column == -2 ? 0xC78C3F : column == -1 ? 0xE4AD4E : 0xF4CF70;
      Dot(p, xx, yy, c);
    }
  }
}

void CornCob(PixelObjectPainter& p) {
  for (int y = 25; y <= 94; ++y) {
    const int c = CornHalfWidth(y), m = CornCenter(y);
    Line(p, m - c, y, 2 * c + 1, Ink);
    if (y == 25 || c == 0) continue;
    Line(p, m - c + 1, y, 2 * c - 1, 0xA46C35);
    if (c > 2) Line(p, m, y, c - 1, 0xC78C3F);
  }
  for (int r = 0; r <= 10; ++r)
    for (int column = -2; column <= 2; ++column)
      CornKernel(p, 22 + (r & 1) + (r + 1) / 2 + 5 * (column + 2), 30 + 6 * r, column, r);
}

void CornHusk(PixelObjectPainter& p, int rootX, int rootY, int length, int reach, int breadth, bool lit) {
  // Protects the division by length below.
  if (length <= 0) return;
  const uint32_t midrib = lit ? 0xD0D99A : 0xA5BC70, right = lit ? 0xA5BC70 : 0x759955,
                 left = lit ? 0x527449 : 0x385442, rim = lit ? 0x759955 : 0x527449;
  for (int i = 0; i <= length; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(length);
    // The square makes the leaf leave the root upright and bend more and more. With length 60,
    // reach -23 and breadth 8, row 30 has t 0.5, so g is -5.75 rounded to -6 while h is the full
    // 8, a run of 17 pixels.
    const int g = static_cast<int>(std::nearbyint(static_cast<float>(reach) * t * t));
    const int h = static_cast<int>(std::floor(4.0f * static_cast<float>(breadth) * t * (1.0f - t)));
    Line(p, rootX + g - h, rootY + i, 2 * h + 1, Ink);
    // Both ends have h 0, so they are single Ink pixels and form the points of the leaf.
    if (h <= 0) continue;
    for (int k = 1 - h; k <= h - 1; ++k) {
      uint32_t c = k == 0 ? midrib : k < 0 ? left : right;
      if (h >= 4 && k == h - 1) c = rim;
      // Side veins: going one pixel out from the midrib moves a vein two rows down, for example i
      // 13 at k 1 and i 11 at k 2.
      if (k != 0 && (i + 2 * std::abs(k)) % 15 == 0) c = k < 0 ? 0x385442 : 0x759955;
      Dot(p, rootX + g + k, rootY + i, c);
    }
  }
}

// Fills one ellipse and shades it by relative position, so rx and ry must be positive. The light
// is centred at f 0.22, right of the middle, and g above 0.9 is the dark rim. For cx 41, cy 29, rx
// 13, ry 25, the pixel (44, 44) has a 0.6 and f 0.23; when lit, it gets the brightest tone.
void PumpkinRib(PixelObjectPainter& p, int cx, int cy, int rx, int ry, bool lit) {
  for (int y = cy - ry; y <= cy + ry; ++y) {
    const float a = static_cast<float>(y - cy) / static_cast<float>(ry);
    const int half = static_cast<int>(std::floor(std::sqrt(std::max(0.0f, 1.0f - a * a)) * static_cast<float>(rx)));
    for (int d = -half; d <= half; ++d) {
      const float f = static_cast<float>(d) / static_cast<float>(rx);
      const float g = a * a + f * f, e = std::fabs(f - 0.22f);
      uint32_t c;
      // The shadow near the bottom is tested before the lights, so the later branches needn't
      // exclude it.
      if (a < -0.55f && g <= 0.9f && e < 0.4f) c = 0xD47A3E;
      else if (a < -0.55f && g <= 0.9f) c = 0xAF5736;
      else if (lit && e < 0.22f && g < 0.82f && a > 0.35f && a < 0.76f) c = 0xFFCC78;
      else if (g <= 0.9f && e < 0.4f && a > -0.15f) c = lit ? 0xEFA654 : 0xD47A3E;
      else if (g > 0.9f) c = 0x874637;
      else if (e > 0.65f) c = 0xAF5736;
      else c = 0xD47A3E;
      Dot(p, cx + d, y, c);
    }
  }
}

// Outline of the whole silhouette, decided on the unchanged picture so scan order cannot matter.
void PumpkinOutline(PixelObjectPainter& p) {
  const std::vector<Pixel> before = p.Pixels;
  auto clear = [&](int x, int y) {
    // Outside the picture counts as empty, so shapes touching the border still get an edge. The
    // test must come before the lookup to keep the index in range.
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return true;
    return before[static_cast<size_t>(y) * p.width + x].a == 0;
  };
  // The window holds the ribs, which span x 6 to 74 and y 4 to 54; larger ribs need larger bounds.
  // Only painted pixels turn to Ink, so the silhouette doesn't grow.
  for (int y = 3; y <= 55; ++y)
    for (int x = 5; x <= 75; ++x)
      if (!clear(x, y) && (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1))) Dot(p, x, y, Ink);
}

void PumpkinRind(PixelObjectPainter& p) {
  p.R(43, 43, 2, 4, 0xFFCC78);
  p.R(45, 39, 2, 4, 0xFFCC78);
  Dot(p, 45, 21, 0xFFCC78);
  p.R(48, 27, 1, 2, 0xFFCC78);
  p.R(46, 35, 1, 3, 0xEFA654);
  p.R(57, 41, 2, 4, 0xEFA654);
  p.R(59, 36, 1, 4, 0xEFA654);
  p.R(24, 42, 2, 3, 0xEFA654);
  Line(p, 39, 10, 5, 0xEFA654);
  Dot(p, 35, 29, 0xEFA654);
  Dot(p, 60, 27, 0xEFA654);
  Dot(p, 30, 19, 0xEFA654);
  p.R(43, 45, 1, 2, Ivory);
  p.R(22, 37, 1, 4, 0xD47A3E);
  Line(p, 55, 13, 3, 0xD47A3E);
  Dot(p, 19, 28, 0xD47A3E);
  p.R(48, 30, 1, 3, 0xAF5736);
  p.R(47, 28, 1, 3, 0xAF5736);
}

void PumpkinStem(PixelObjectPainter& p) {
  p.Chamfer(32, 48, 18, 8, 3, WoodDeep);
  p.Chamfer(34, 50, 14, 5, 2, 0x48523B);
  p.R(31, 51, 5, 2, 0x48523B);
  p.R(46, 50, 5, 2, 0x48523B);
  p.R(37, 47, 3, 4, 0x48523B);
  Line(p, 35, 53, 10, 0xADB575);
  Line(p, 44, 51, 4, 0x6E7950);
  for (int y = 53; y <= 65; ++y) {
    // The stalk leans right above y 56, by 3 pixels at y 65, where a plain Ink row closes it.
    const int s = y < 57 ? 0 : (y - 56) / 3;
    const bool low = y < 57;
    Line(p, 37 + s, y, low ? 9 : 7, Ink);
    if (y == 65) continue;
    Line(p, 38 + s, y, low ? 7 : 5, 0x48523B);
    Line(p, 39 + s, y, low ? 5 : 3, 0x6E7950);
    Dot(p, (low ? 44 : 42) + s, y, 0xADB575);
    if (y <= 61) Dot(p, 40 + s, y, WoodDeep);
  }
  p.R(41, 63, 4, 2, WoodLight);
  Line(p, 42, 64, 2, Ivory);
  Dot(p, 42, 63, WoodDeep);
  p.R(39, 55, 1, 4, 0xADB575);
  p.R(40, 59, 1, 2, 0xADB575);
}

// Highest and lowest row of the apple, indexed by the distance from column 23. The values at 0 lie
// inside those at 4 (32 against 35, 8 against 5), which makes the dimples at both ends.
constexpr int AppleTop[17] = {32, 32, 33, 34, 35, 35, 35, 35, 34, 34, 33, 33, 32, 31, 30, 28, 26};
constexpr int AppleBottom[17] = {8, 7, 6, 5, 5, 5, 5, 5, 6, 6, 7, 8, 10, 12, 15, 18, 22};

void AppleBody(PixelObjectPainter& p) {
  for (int x = 7; x <= 39; ++x) {
    const int d = std::abs(x - 23);
    p.R(x, AppleBottom[d], 1, AppleTop[d] - AppleBottom[d] + 1, Ink);
    // The outermost columns stay Ink; this also keeps the d + 1 lookups below within the 17
    // entries.
    if (d >= 16) continue;
    for (int j = AppleBottom[d] + 1; j <= AppleTop[d] - 1; ++j) {
      // Rows the next column outwards doesn't reach stay Ink, so the outline has no gaps where the
      // height jumps. At d 15 the column spans 18 to 28, but only 22 to 26 are filled.
      if (j < AppleBottom[d + 1] || j > AppleTop[d + 1]) continue;
      uint32_t c;
      if (j >= 19 && j <= 27 && x <= 12) {
        c = 0x9C4B50;
      } else if (j > AppleBottom[d] + 2) {
        // Squared distance from the light at (28, 27), with vertical distance weighted by 3/4.
        // Pixel (23, 15) gives 25 + 108 = 133, the middle red.
        const int s = (x - 28) * (x - 28) + 3 * (j - 27) * (j - 27) / 4;
        c = s < 28 ? 0xF3A179 : s < 98 ? 0xE27A61 : s < 220 ? 0xC65B55 : s < 360 ? 0x9C4B50 : 0x713F46;
      } else {
        c = x <= 23 ? 0x713F46 : 0x9C4B50;
      }
      Dot(p, x, j, c);
    }
  }
  p.Chamfer(27, 26, 6, 5, 1, 0xF3A179);
  p.R(28, 29, 4, 2, Ivory);
  Line(p, 29, 30, 2, Sun);
  p.R(33, 25, 1, 3, 0xF3A179);
  Line(p, 14, 31, 4, 0xE27A61);
  Line(p, 16, 32, 3, 0xF3A179);
  Line(p, 30, 10, 3, 0xE27A61);
  Line(p, 33, 13, 2, 0xE27A61);
  p.R(34, 14, 1, 2, 0xE27A61);
  for (auto [x, y] : {std::array{14, 21}, {20, 15}, {25, 12}}) Dot(p, x, y, 0xE27A61);
  for (auto [x, y] : {std::array{17, 26}, {29, 17}, {33, 21}}) Dot(p, x, y, 0xF3A179);
  p.Chamfer(19, 30, 9, 4, 2, 0x713F46);
  Line(p, 20, 30, 6, 0x9C4B50);
  Line(p, 19, 31, 2, 0xE27A61);
  Line(p, 22, 9, 3, 0x713F46);
  Line(p, 21, 8, 2, 0x9C4B50);
  Line(p, 25, 8, 2, 0xE27A61);
}

void AppleStem(PixelObjectPainter& p) {
  Line(p, 22, 32, 4, Ink);
  int o = 0;  // the offset of the row below
  for (int y = 33; y <= 42; ++y) {
    // Fills the row below with its own offset before o changes. The top row, y 42, is therefore
    // never filled and stays as the closing outline.
    Line(p, 23 + o, y - 1, 2, WoodDeep);
    Dot(p, 24 + o, y - 1, y - 1 < 37 ? Wood : WoodLight);
    o = (y - 32) / 4;
    Line(p, 22 + o, y, 4, Ink);
  }
  Line(p, 25, 41, 2, Ivory);
  p.R(23, 33, 1, 2, Wood);
}

void AppleLeaf(PixelObjectPainter& p) {
  for (int x = 26; x <= 40; ++x) {
    // Half the leaf's thickness; the centre line rises one row for three columns. At x 40 it is 0,
    // leaving one Ink pixel as the tip.
    const int a = x <= 27 ? 1 : x <= 29 ? 2 : x <= 34 ? 3 : x <= 37 ? 2 : x <= 39 ? 1 : 0;
    const int b = (x - 26) / 3;
    p.R(x, 36 + b - a, 1, 2 * a + 1, Ink);
    if (a <= 0) continue;
    p.R(x, 37 + b - a, 1, 2 * a - 1, 0x42664B);
    if (a > 1) p.R(x, 37 + b, 1, a - 1, 0x65935B);
    Dot(p, x, 36 + b, 0x9DBB70);
    if (x >= 30 && x <= 33) Dot(p, x, 38 + b, Mint);
  }
  Dot(p, 30, 36, 0x65935B);
  Dot(p, 33, 37, 0x65935B);
  Dot(p, 36, 40, 0x9DBB70);
}

}  // namespace

void Corn(PixelObjectPainter& p) {
  // The cob hides the base of the silk, and the husks start down on the stem at y 16 to 18 and
  // wrap in front of the cob, so they come last.
  CornStem(p);
  CornSilk(p);
  CornCob(p);
  CornHusk(p, 31, 18, 60, -23, 8, false);
  CornHusk(p, 35, 18, 47, 27, 8, true);
  CornHusk(p, 32, 16, 28, 8, 5, true);
}

void Pumpkin(PixelObjectPainter& p) {
  // The outer ribs go first and the middle one last, so it overlaps its neighbours. The outline
  // follows before the stem exists, because the stem brings its own Ink edge.
  PumpkinRib(p, 22, 31, 16, 21, false);
  PumpkinRib(p, 58, 31, 16, 21, true);
  PumpkinRib(p, 31, 30, 17, 24, false);
  PumpkinRib(p, 51, 30, 17, 24, true);
  PumpkinRib(p, 41, 29, 13, 25, true);
  PumpkinOutline(p);
  PumpkinRind(p);
  PumpkinStem(p);
}

void Apple(PixelObjectPainter& p) {
  AppleBody(p);
  AppleStem(p);
  AppleLeaf(p);
}

}  // namespace handheld
