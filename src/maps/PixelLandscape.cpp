/*
 * Paints the parallax layers, ground strips and previews as plain pixel arrays. Painter is the
 * canvas: row 0 is the bottom, columns wrap round so that a shape leaving the right edge comes
 * back on the left, and rows outside the canvas are dropped. Paint() seeds a Painter from theme
 * and layer and hands it to that theme's routine; PreviewPixels() stacks the finished layers and
 * lays the ground over them. Rect-based shapes overwrite what is there, so drawing order is depth
 * order. Random draws come from one sequence per canvas, so adding or moving one changes what
 * later draws paint.
 */
#include "maps/PixelLandscape.h"

#include <algorithm>
#include <cmath>

#include "common/PixelObjectPainter.h"
#include "maps/MapTheme.h"

namespace PixelLandscape {

using engine::mathf::RoundToInt;
using Px = LandscapePixel;

static void PlainSky(Painter& p, int theme);
static void RedSand(Painter& p, int layer);
static void Harbour(Painter& p, int layer);
static std::vector<Px> BrickGround(int theme);

// ---------------------------------------------------------------- canvas

Painter::Painter(int w, int h, int seed)
    : width(std::max(w, 1)),
      height(std::max(h, 0)),
      Pixels(static_cast<size_t>(width) * static_cast<size_t>(height)),
      random_(seed) {}

void Painter::Rect(int x, int y, int w, int h, Px c) {
  if (w <= 0 || h <= 0) return;
  int y0 = std::max(0, y);
  // Summed in 64 bits because y + h could overflow an int before the clip to the canvas height.
  int y1 = static_cast<int>(std::min<int64_t>(height, static_cast<int64_t>(y) + h));
  if (y0 >= y1) return;
  // A span wider than the canvas repaints columns it already covered: cap it.
  int span = std::min(w, width);
  int start = Wrap(x);
  for (int row = y0; row < y1; ++row) {
    Px* line = Pixels.data() + static_cast<size_t>(row) * width;
    for (int i = 0, col = start; i < span; ++i) {
      line[col] = c;
      if (++col == width) col = 0;
    }
  }
}

// Replaces the pixel, alpha included, whereas Blend() composites over it.
void Painter::Dot(int x, int y, Px c) {
  if (y < 0 || y >= height) return;
  Pixels[static_cast<size_t>(y) * width + Wrap(x)] = c;
}

Px Painter::At(int x, int y) const {
  if (y < 0 || y >= height) return {};
  return Pixels[static_cast<size_t>(y) * width + Wrap(x)];
}

void Painter::Blend(int x, int y, Px c) {
  if (c.a == 0 || y < 0 || y >= height) return;
  Px& dst = Pixels[static_cast<size_t>(y) * width + Wrap(x)];
  dst = Over(c, dst);
}

// Stacks one centred run per row; with r = 4 the row at i = 3 has half = floor(sqrt(7)) = 2 and is
// 5 pixels wide.
void Painter::Circle(int cx, int cy, int r, Px c) {
  for (int i = -r; i <= r; ++i) {
    int half = static_cast<int>(std::floor(std::sqrt(static_cast<float>(r * r - i * i))));
    Rect(cx - half, cy + i, 2 * half + 1, 1, c);
  }
}

// Scanline fill with the even-odd rule. The list holds x, y pairs, and the last point joins back
// to the first. Each row collects its edge crossings, sorts them and fills between pairs, rounding
// inwards.
void Painter::Polygon(Px c, std::initializer_list<int> list) {
  std::vector<int> xy(list);
  int v = static_cast<int>(xy.size()) / 2;
  if (v < 2) return;
  int top = 0, bottom = height;
  for (int k = 0; k < v; ++k) {
    top = std::max(top, xy[2 * k + 1]);
    bottom = std::min(bottom, xy[2 * k + 1]);
  }
  std::vector<float> cross;
  for (int y = std::max(0, bottom); y <= std::min(height - 1, top); ++y) {
    cross.clear();
    for (int k = 0; k < v; ++k) {
      int xa = xy[2 * k], ya = xy[2 * k + 1];
      int n = (k + 1) % v;
      int xb = xy[2 * n], yb = xy[2 * n + 1];
      // Each edge owns its lower end but not its upper one, so a vertex between two rising edges
      // counts once and crossings stay paired. Flat edges never match, which also rules out a
      // division by zero. As a result the row of the highest vertex stays unpainted: a shape from
      // 341 to 401 fills rows 341 to 400.
      if ((ya <= y && y < yb) || (yb <= y && y < ya))
        cross.push_back(static_cast<float>(xa) + static_cast<float>((xb - xa) * (y - ya)) / static_cast<float>(yb - ya));
    }
    std::sort(cross.begin(), cross.end());
    for (size_t i = 0; i + 1 < cross.size(); i += 2) {
      int l = static_cast<int>(std::ceil(cross[i]));
      int r = static_cast<int>(std::floor(cross[i + 1]));
      Rect(l, y, r - l + 1, 1, c);
    }
  }
}

// Bresenham stepping with both ends included. Each step stamps a t x t square whose lower-left
// corner is on the line, so thicker lines grow right and upwards.
void Painter::Line(int x0, int y0, int x1, int y1, Px c, int t) {
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
  int e = dx - dy;
  int x = x0, y = y0;
  for (;;) {
    Rect(x, y, t, t, c);
    if (x == x1 && y == y1) break;
    int e2 = 2 * e;
    if (e2 >= -dy) {
      e -= dy;
      x += sx;
    }
    if (e2 <= dx) {
      e += dx;
      y += sy;
    }
  }
}

// The 4 x 4 pattern runs on across the seam only when the canvas width is a multiple of 4, as 768
// and 96 are.
int Painter::Threshold(int x, int y) const {
  return PixelObjectPainter::Bayer[4 * (y & 3) + (Wrap(x) & 3)];
}

// ---------------------------------------------------------------- colour helpers

const std::vector<Px>& StoneRamp() {
  static const std::vector<Px> ramp{Hex(0x304D55), Hex(0x3C5C61), Hex(0x506E6D), Hex(0x68837A),
                                    Hex(0x829786), Hex(0x9DAC92), Hex(0xB7BEA0)};
  return ramp;
}
const std::vector<Px>& FoliageRamp() {
  static const std::vector<Px> ramp{Hex(LeafDeep), Hex(LeafDark), Hex(LeafMid),
                                    Hex(LeafLight), Hex(LeafSun), Hex(LeafGlow)};
  return ramp;
}
const std::vector<Px>& TurfRamp() {
  static const std::vector<Px> ramp{Hex(0x405E53), Hex(0x57755A), Hex(Moss),
                                    Hex(Grass), Hex(GrassLight), Hex(GrassSun)};
  return ramp;
}
const std::vector<Px>& EarthRamp() {
  static const std::vector<Px> ramp{Hex(0x303E37), Hex(0x404A3C), Hex(0x545C46),
                                    Hex(0x6B6F51), Hex(0x858363), Hex(0xA29C76)};
  return ramp;
}
const std::vector<Px>& BedrockRamp() {
  static const std::vector<Px> ramp{Hex(0x2C4145), Hex(0x374E50), Hex(0x49615D),
                                    Hex(0x5D7469), Hex(0x798B76), Hex(0x99A48A)};
  return ramp;
}

Px Alpha(uint32_t rgb, uint8_t a) { return WithAlpha(Hex(rgb), a); }

Px WithAlpha(Px c, uint8_t a) {
  c.a = a;
  return c;
}

// Rounds v up or down by position, so an area averages out near the fraction: 100.5 gives 8
// sixteenths and becomes 101 where the threshold is below 8, else 100. NaN fails the first test
// and gives 0.
uint8_t DitherChannel(const Painter& p, int x, int y, float v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  int n = static_cast<int>(v);
  if ((v - static_cast<float>(n)) * 16.0f > static_cast<float>(p.Threshold(x, y))) ++n;
  return static_cast<uint8_t>(std::min(n, 255));
}

// All four channels share the pixel's one threshold, so they round together instead of scattering
// colour noise.
Px DitherMix(const Painter& p, int x, int y, Px a, Px b, float t) {
  t = engine::mathf::Clamp01(t);
  auto ch = [&](uint8_t ca, uint8_t cb) {
    return DitherChannel(p, x, y, static_cast<float>(ca) + (static_cast<float>(cb) - static_cast<float>(ca)) * t);
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// Transparent pixels are skipped, so shading stays inside a painted silhouette; At() also reports
// rows off the canvas as transparent. Alpha is mixed as well, so an opaque target keeps opaque
// pixels opaque.
void BlendToward(Painter& p, int x, int y, Px target, float amount) {
  if (!(amount > 0)) return;
  Px cur = p.At(x, y);
  if (cur.a == 0) return;
  p.Dot(x, y, DitherMix(p, x, y, cur, target, amount));
}

void BlendFaded(Painter& p, int x, int y, Px c, float scale) {
  if (!(scale > 0)) return;
  float q = static_cast<float>(c.a) * scale * 16.0f / 255.0f;
  int n = static_cast<int>(q);
  if (q - static_cast<float>(n) > static_cast<float>(p.Threshold(x, y))) ++n;
  // Alpha moves in steps of 16. The cap matters at full strength, where n = 16 would give 256 and
  // wrap to 0 in a byte.
  if (n >= 1) p.Blend(x, y, WithAlpha(c, static_cast<uint8_t>(std::min(16 * n, 255))));
}

// The two weights add up to 1, so the height stays within amplitude of the baseline. One turn of
// theta spans 768 columns, so a whole-number frequency makes the ridge meet itself at the seam.
int RidgeTop(int baseline, float amplitude, float frequency, float phase, int x) {
  const float pi = 3.1415927f;
  float theta = static_cast<float>(x) * pi * 2.0f / 768.0f;
  float v = (std::sin(theta * frequency + phase) * 0.65f + std::sin(theta * (frequency + 2.0f) + phase) * 0.35f) *
            amplitude;
  return RoundToInt(static_cast<float>(baseline) + v);
}

// Fills each column from row 0 up, covering anything painted there earlier; ridges therefore go
// from far to near.
void Ridge(Painter& p, int baseline, float amplitude, Px c, float frequency, float phase) {
  for (int i = 0; i < 768; ++i) p.Rect(i, 0, 1, RidgeTop(baseline, amplitude, frequency, phase, i), c);
}

// ---------------------------------------------------------------- entry points

int GroundWidth(int theme) { return theme == 1 || theme == 2 ? 96 : 768; }

std::vector<Px> Paint(int theme, int layer) {
  int t = MapTheme::Validate(theme);
  // Wrapping arithmetic: any layer number gives some seed, never an overflow.
  const uint32_t seed = static_cast<uint32_t>(layer) * 17u + static_cast<uint32_t>(t) * 101u + 7103u;
  Painter p(Width, Height, static_cast<int32_t>(seed));
  if (layer == 0) {
    if (t == 0)
      IslandSky(p);
    else
      PlainSky(p, t);
  } else if (t == 1) {
    RedSand(p, layer);
  } else if (t == 2) {
    Harbour(p, layer);
  } else {
    Islands(p, layer);
  }
  // The explicit move is needed: a member of a local is not moved on return by itself, and the
  // whole layer would be copied.
  return std::move(p.Pixels);
}

std::vector<Px> Ground(int theme) {
  if (theme == 1 || theme == 2) return BrickGround(theme);
  return IslandGround();
}

// Composites the layers back to front, taking every second pixel of a window that starts at row
// 240. Preview row 215 reads layer row 670 and column 383 reads 766, so one-pixel details on
// skipped rows or columns drop out.
std::vector<Px> PreviewPixels(int theme) {
  int t = MapTheme::Validate(theme);
  std::vector<Px> out(static_cast<size_t>(PreviewWidth) * PreviewHeight);
  for (int layer = 0; layer < LayerCount; ++layer) {
    std::vector<Px> l = Paint(t, layer);
    for (int r = 0; r < PreviewHeight; ++r)
      for (int c = 0; c < PreviewWidth; ++c) {
        Px& dst = out[static_cast<size_t>(PreviewWidth) * r + c];
        dst = Over(l[static_cast<size_t>(Width) * (240 + 2 * r) + 2 * c], dst);
      }
  }
  std::vector<Px> g = Ground(t);
  int w = GroundWidth(t);
  const float worldLeft = -64.0f;
  // The strip starts at world x = -64 and the preview at -16, with 24 strip pixels per unit: s =
  // 48 * 24 = 1152. Modulo the width that is column 0 of a 96-wide strip and 384 of a 768-wide
  // one.
  int s = RoundToInt((-16.0f - worldLeft) * 24.0f);
  // Ground pixels replace the picture's bottom 24 rows without blending. The rows read run from 49
  // to 95.
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < PreviewWidth; ++c)
      out[static_cast<size_t>(PreviewWidth) * r + c] = g[static_cast<size_t>(w) * (49 + 2 * r) + (s + 2 * c) % w];
  return out;
}

std::shared_ptr<engine::Texture> Preview(int theme) {
  return Texture(PreviewPixels(theme), PreviewWidth, PreviewHeight, MapTheme::Name(theme) + " Preview");
}

// ---------------------------------------------------------------- skies of themes 1 and 2

static void PlainSky(Painter& p, int theme) {
  static const uint32_t sand[6] = {0xF3CB8D, 0xEAB580, 0xD99574, 0xBA786C, 0x965E66, 0x704D62};
  static const uint32_t night[6] = {0x7A7994, 0x575B80, 0x3E456C, 0x2B3456, 0x202946, 0x171E36};
  const uint32_t* bands = theme == 1 ? sand : night;
  for (int y = 0; y < 768; ++y) {
    // Row 355 starts band 1 and row 675 band 5. Rows below 355 are handled apart because the
    // division would go negative near the bottom (row 0 gives -3); the min holds rows from 755 up
    // at band 5.
    int band = y < 355 ? 0 : std::min(5, (y - 275) / 80);
    p.Rect(0, y, 768, 1, Hex(bands[band]));
  }
  // Softens each band edge: the lowest eight rows of band k get the colour of the band below on
  // every fourth pixel, shifted by one per row into diagonals.
  for (int k = 1; k <= 5; ++k)
    for (int y = 275 + 80 * k; y <= 282 + 80 * k; ++y)
      for (int x = 0; x < 768; ++x)
        if ((x + y) % 4 == 0) p.Dot(x, y, Hex(bands[k - 1]));
  if (theme == 2) {
    for (int k = 0; k < 155; ++k) {
      int x = p.Next(0, 768);
      int y = p.Next(495, 754);
      p.Rect(x, y, k % 7 == 0 ? 2 : 1, 1, Hex(k % 3 == 0 ? 0xD8D8C5 : 0x8D9EAE));
      if (k % 23 == 0) {
        p.Rect(x - 2, y, 5, 1, Hex(0x8D9EAE));
        p.Rect(x, y - 2, 1, 5, Hex(0x8D9EAE));
      }
    }
    // The paler disc is smaller and shifted up and left, leaving a rim 2 pixels wide on the left
    // and 6 on the right.
    p.Circle(564, 578, 31, Hex(0x8C97AD));
    p.Circle(562, 580, 27, Hex(0xE7E7C9));
    p.Circle(550, 589, 6, Hex(0xC4D1C2));
    p.Circle(570, 568, 4, Hex(0xC4D1C2));
    p.Rect(538, 555, 38, 2, Hex(0xC4D1C2));
  } else {
    p.Circle(565, 580, 43, Hex(0xE9AA78));
    p.Circle(565, 580, 35, Hex(0xFFDDA0));
    p.Rect(525, 563, 84, 2, Hex(0xD99574));
    p.Rect(531, 551, 76, 3, Hex(0xD99574));
  }
  Px cloud = Hex(theme == 1 ? 0xD6977A : 0x41476B);
  for (int k = 0; k < 12; ++k) {
    int x = p.Next(0, 768);
    int y = p.Next(510, 690);
    int w = p.Next(28, 106);
    p.Rect(x, y, w, 3, cloud);
    p.Rect(x + 8, y + 3, w - 19, 3, cloud);
    p.Rect(x + 18, y + 6, w / 3, 2, cloud);
  }
}

// ---------------------------------------------------------------- red-sand ruins (theme 1)

static void RedSand(Painter& p, int layer) {
  if (layer == 1) {
    Ridge(p, 356, 20, Hex(0xB78277), 3, 16);
    for (int k = 0; k < 5; ++k) {
      // The first shape starts at column 101 - 139 = -38 and so wraps to the right edge, which
      // keeps the seam covered.
      int a = 101 + 166 * k, b = 401 + 14 * (k % 3);
      p.Polygon(Hex(0xB17A6D), {a - 139, 341, a - 110, b - 9, a - 102, b, a - 57, b, a - 46, b - 23, a - 25, b - 24, a, 341});
      p.Rect(a - 99, b - 4, 39, 3, Hex(0xCF9577));
      p.Rect(a - 103, b - 19, 50, 2, Hex(0xC38B73));
    }
    Ridge(p, 330, 18, Hex(0xCD9375), 3, 42);
  } else if (layer == 2) {
    Ridge(p, 328, 30, Hex(0xD2A073), 2, 18);
    Ridge(p, 307, 22, Hex(0xBF8063), 3, 39);
    Ruin(p, 67, 324, 105, 113);
    Ruin(p, 564, 333, 85, 87);
    p.Polygon(Hex(0xA86C58), {430, 320, 451, 405, 464, 413, 472, 409, 491, 320});
    // Laid over the left part of the darker shape with the same left edge, so the rest reads as
    // the shaded side.
    p.Polygon(Hex(0xDBAC78), {430, 320, 451, 405, 460, 409, 451, 320});
    p.Rect(453, 369, 18, 3, Hex(0x875851));
  } else {
    Ridge(p, 274, 16, Hex(0x94624F), 4, 15);
    for (int k = 0; k < 21; ++k) {
      int x = p.Next(0, 768);
      int y = p.Next(261, 285);
      p.Polygon(Hex(0x735047), {x, y, x + 5, y + 8, x + 20, y + 10, x + 27, y});
      p.Rect(x + 6, y + 7, 13, 2, Hex(0xC28B60));
    }
    for (int k = 0; k < 5; ++k) {
      int a = 28 + 151 * k;
      Px c = Hex(0xC29B65);
      p.Line(a, 278, a - 5, 299, c, 1);
      p.Line(a, 278, a + 9, 292, c, 1);
      p.Line(a - 2, 287, a - 14, 290, c, 1);
    }
  }
}

// x, y is the lower-left reference of the opening's base, and the footing reaches 9 pixels further
// left and 7 lower. Each column is a 24-wide dark block under a 17-wide stone one, leaving a
// 7-pixel shadow on the right.
void Ruin(Painter& p, int x, int y, int w, int h) {
  const Px shade = Hex(0x96694F), stone = Hex(0xDAB17B), light = Hex(0xF0CC91), mid = Hex(0xB98C63);
  int y1 = y + h;
  p.Rect(x - 9, y - 7, w + 24, 9, shade);
  p.Rect(x - 5, y, w + 14, 5, stone);
  for (int a : {x, x + w - 18}) {
    p.Rect(a, y + 5, 24, h - 7, shade);
    p.Rect(a, y + 5, 17, h - 7, stone);
    p.Rect(a + 2, y + 8, 3, h - 13, light);
    p.Rect(a + 10, y + 8, 2, h - 13, mid);
    p.Rect(a - 3, y + 5, 30, 5, light);
    p.Rect(a - 3, y1 - 6, 30, 6, light);
    // Joints stop below the top band: with y = 324 and h = 113 they fall at 346, 365, 384, 403 and
    // 422.
    for (int r = y + 22; r < y1 - 8; r += 19) {
      p.Rect(a, r, 23, 1, shade);
      p.Rect(a + 14, r + 1, 1, 6, shade);
    }
  }
  p.Polygon(stone, {x - 7, y1, x - 7, y1 + 11, x + 35, y1 + 11, x + 39, y1 + 5, x + 45, y1 + 8, x + w + 12, y1 + 8,
                    x + w + 12, y1});
  p.Rect(x - 6, y1 + 9, 40, 2, light);
  p.Rect(x + 46, y1 + 6, w - 35, 2, light);
  p.Line(x + 31, y1 + 9, x + 28, y1, shade, 1);
  p.Rect(x + 33, y + 9, 19, 8, shade);
  p.Rect(x + 38, y + 17, 14, 3, stone);
}

// ---------------------------------------------------------------- night harbour (theme 2)

static void Harbour(Painter& p, int layer) {
  if (layer == 1) {
    p.Rect(0, 0, 768, 339, Hex(0x3D4D69));
    // Starts at -4 and ends at 756, so buildings at both ends wrap over the seam.
    for (int x = -4; x < 768; x += 38) {
      int h = p.Next(36, 122);
      int w = p.Next(23, 39);
      p.Rect(x, 339, w, h, Hex(0x454D6C));
      p.Rect(x + 3, 339 + h, w - 7, 4, Hex(0x525977));
      p.Rect(x + w / 2, 343 + h, 1, p.Next(4, 20), Hex(0x525977));
      // One draw is used per window cell, so a building's size decides how many draws it takes and
      // shifts every building after it.
      for (int r = 350; r < h + 333; r += 12)
        for (int c = x + 5; c < x + w - 4; c += 8)
          if (p.Next(0, 4) == 0) p.Rect(c, r, 2, 3, Hex(0x8E8892));
    }
  } else if (layer == 2) {
    p.Rect(0, 0, 768, 329, Hex(0x283F57));
    for (int k = 0; k < 6; ++k) {
      int x = 20 + 140 * k;
      int h = p.Next(45, 83);
      p.Rect(x, 339, 71, h, Hex(0x2D3A53));
      p.Polygon(Hex(0x39455F), {x - 5, 339 + h, x + 32, 357 + h, x + 76, 339 + h});
      p.Rect(x + 3, 336, 65, 3, Hex(0x69718A));
      for (int r = 350; r < h + 336; r += 15)
        for (int c = x + 8; c <= x + 60; c += 13) {
          int n = p.Next(0, 4);
          if (n == 0) {
            p.Rect(c, r, 6, 8, Hex(0x4B5770));
          } else {
            p.Rect(c, r, 6, 8, Hex(0xC99D78));
            p.Rect(c + 1, r + 4, 4, 3, Hex(0xF3D59A));
          }
          p.Rect(c, r + 3, 6, 1, Hex(0x55516A));
        }
    }
    Crane(p, 168, 337, 132);
    Crane(p, 603, 337, 112);
    // Painted after the cranes so that the quay's edge covers the feet of their legs.
    p.Rect(0, 331, 768, 6, Hex(0x202F48));
    p.Rect(0, 337, 768, 2, Hex(0x7C7F90));
    for (int x = 0; x <= 744; x += 31) p.Rect(x, 307, 5, 24, Hex(0x202F48));
    for (int i = 0; i < 155; ++i) {
      int x = p.Next(0, 768);
      int y = p.Next(251, 329);
      int w = p.Next(3, 17);
      p.Rect(x, y, w, 1, Hex(i % 4 == 0 ? 0xAF997E : 0x4B7081));
    }
  } else {
    p.Rect(0, 0, 768, 259, Hex(0x23344A));
    // Posts stand 192 apart, a quarter of 768. Each cable dips to row 265 and ends one column
    // short of the next post, and the last one (616 + 191 = 807) wraps to column 39, beside the
    // first.
    for (int x : {40, 232, 424, 616}) {
      p.Rect(x, 257, 5, 31, Hex(0x18293E));
      p.Rect(x - 3, 285, 11, 4, Hex(0x7B8C99));
      p.Rect(x - 3, 289, 11, 2, Hex(0xBCC1B3));
      p.Line(x + 6, 275, x + 86, 265, Hex(0x253149), 1);
      p.Line(x + 86, 265, x + 191, 276, Hex(0x253149), 1);
    }
    p.Rect(678, 263, 5, 38, Hex(0x233047));
    p.Rect(674, 299, 13, 8, Hex(0xD6A878));
    p.Rect(677, 301, 7, 4, Hex(0xFFDDA3));
    p.Rect(672, 307, 17, 3, Hex(0x233047));
  }
}

// Everything above the legs hangs from top, so h lengthens only the mast and legs while the jib,
// cab and hook keep their size.
void Crane(Painter& p, int x, int y, int h) {
  const Px dark = Hex(0x333A53), light = Hex(0x737085), window = Hex(0xD9B388);
  int top = y + h;
  p.Rect(x, y, 7, h, dark);
  p.Rect(x, y, 2, h, light);
  p.Line(x - 22, y, x + 4, top - 19, dark, 3);
  p.Line(x + 31, y, x + 4, top - 19, dark, 3);
  p.Rect(x - 38, top - 10, 148, 6, dark);
  p.Rect(x - 38, top - 4, 148, 1, light);
  p.Line(x - 35, top - 4, x + 3, top + 25, light, 1);
  p.Line(x + 3, top + 25, x + 105, top - 4, light, 1);
  p.Rect(x + 2, top - 6, 2, 33, dark);
  p.Rect(x + 94, top - 68, 1, 60, light);
  p.Rect(x + 92, top - 70, 5, 3, dark);
  for (int o : {-138, -115, -92, -69, -46, -23}) p.Line(x + 106 + o, top - 10, x + 116 + o, top - 4, light, 1);
  p.Rect(x - 10, top - 24, 21, 13, dark);
  p.Rect(x - 6, top - 20, 8, 5, window);
}

// ---------------------------------------------------------------- brick ground of themes 1 and 2

static std::vector<Px> BrickGround(int theme) {
  // The fixed seed gives both themes the same bricks and specks; only the colours differ.
  Painter p(96, 96, 891);
  const Px base = Hex(theme == 1 ? 0x543E40 : 0x242E43);
  const Px mortar = Hex(0x192B36);
  const Px h = Hex(theme == 1 ? 0x795247 : 0x38445B);
  const Px t = Hex(theme == 1 ? 0xD7A56E : 0x708697);
  p.Rect(0, 0, 96, 96, base);
  for (int r = 5; r <= 85; r += 16) {
    p.Rect(0, r, 96, 1, mortar);
    // Courses start at 5, 21, 37 and so on, so bit 16 flips on each one and shifts every other
    // course by half a 48-pixel brick. Two bricks fill the 96 columns, and the strip repeats
    // without a break.
    int s = (r & 16) ? 24 : 0;
    for (int j : {s, s + 48}) {
      p.Rect(j, r, 1, 16, mortar);
      p.Rect(j + 2, r + 2, 39, 1, h);
    }
  }
  for (int k = 0; k < 100; ++k) {
    int x = p.Next(0, 96);
    int y = p.Next(1, 87);
    int w = p.Next(1, 4);
    p.Rect(x, y, w, 1, h);
  }
  // The cap goes on last, hiding the specks and the part of the top course that reach into rows 87
  // to 95.
  p.Rect(0, 88, 96, 8, h);
  p.Rect(0, 94, 96, 2, t);
  p.Rect(0, 87, 96, 1, Hex(0x182B35));
  // Eight dashes at a pitch of 12 fill the 96 columns exactly, so their spacing holds from tile to
  // tile.
  for (int x = 3; x <= 87; x += 12) p.Rect(x, 90, 6, 1, t);
  return std::move(p.Pixels);
}

}  // namespace PixelLandscape
