/*
 * Paints a layered landscape into an RGBA buffer whose row 0 is the bottom of the picture. Paint
 * creates one Painter and runs the layers over it from back to front, so later ones cover or tint
 * earlier ones. The sky and far layers work in canvas pixels; Composition then sets an origin and
 * scale for the middle scenery, which Paint resets before Foreground and Grade. Surface textures
 * come from stateless hashes of the coordinates, while stars and foreground plants draw from the
 * Painter's one random sequence, so reordering or adding draws changes what follows.
 */
#include "frontend/MainMenuPixelArt.h"

#include <algorithm>
#include <cmath>

using engine::mathf::SmoothStep01;

using Art = MainMenuPixelArt;

namespace {
// Ordered-dither thresholds in sixteenths. They run from 0 to 15, so a fraction of exactly 0
// exceeds none of them and stays undithered.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

uint32_t Pack(int r, int g, int b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// ---- colour and noise ----

int Art::R(float v) {
  // Converting NaN or an out-of-range float to int is undefined, hence this test and the clamp
  // below. In the default rounding mode halves go to even: 2.5 gives 2 and 3.5 gives 4.
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(v, -1e9f, 1e9f)));
}

uint32_t Art::Mix(uint32_t a, uint32_t b, float t) {
  t = Clamp01(t);
  auto ch = [&](int shift) {
    const int x = Channel(a, shift), y = Channel(b, shift);
    // The cast drops the fraction, so halfway from 0 to 255 gives 127.
    return static_cast<int>(x + t * (y - x));
  };
  return Pack(ch(16), ch(8), ch(0));
}

uint32_t Art::Ramp(const std::vector<uint32_t>& palette, float v) {
  const int n = static_cast<int>(palette.size());
  const float f = std::floor(n * v);
  const int i = std::isfinite(f) ? static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(n - 1))) : 0;
  return palette[static_cast<size_t>(i)];
}

// Rounds v to a multiple of 1/steps, up or down by the pixel's place in the 4×4 grid, so the
// average over a block stays close to v. With v 0.55 and 4 steps, q is 2.2: four of sixteen pixels
// get 0.75, the rest 0.5.
float Art::Quantize(float v, int x, int y, int steps) {
  const float q = Clamp01(v) * steps;
  const float whole = std::floor(q);
  // Masking with 3 also keeps negative coordinates inside the table (-1 becomes 3); Cloud passes
  // offsets that start below zero.
  const float b = kBayer[y & 3][x & 3] / 16.0f;
  return (whole + (b < q - whole ? 1 : 0)) / steps;
}

// Rounds down, not toward zero, so -1 over 9 is -1 and patterns keep an even period across the
// origin.
float Art::FloorDiv(float v, float d) { return std::floor(v / d); }

// Mixes the inputs in unsigned arithmetic, where overflow wraps by definition. The two 16-bit
// halves are folded together and scaled, so the result lies from 0 to 1 with both ends possible.
float Art::Hash(int x, int y, int seed) {
  uint32_t a = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 144269u;
  a ^= a >> 13;
  a *= 1274126177u;
  return static_cast<float>((a >> 16) ^ (a & 0xFFFF)) / 65535.0f;
}

// Blends the hashes of the four surrounding grid corners. Neighbouring cells share corners, so
// there are no seams, and the smoothed weights flatten at the corners to hide the grid. The cell
// size must not be zero.
float Art::Noise(float x, float y, float cell, int seed) {
  const float gx = FloorDiv(x, cell), gy = FloorDiv(y, cell);
  const float fx = (x - cell * gx) / cell, fy = (y - cell * gy) / cell;
  const float sx = Clamp01(fx * fx * (3 - 2 * fx)), sy = Clamp01(fy * fy * (3 - 2 * fy));
  const int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
  const float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  const float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  const float bottom = a + (b - a) * sx, top = c + (d - c) * sx;
  return bottom + (top - bottom) * sy;
}

const std::vector<uint32_t>& Art::Rock() {
  static const std::vector<uint32_t> p = {0x172F40, 0x203E4B, 0x2D5057, 0x426465, 0x617B70, 0x8C9980};
  return p;
}
const std::vector<uint32_t>& Art::Leaves() {
  static const std::vector<uint32_t> p = {0x23443E, 0x395B46, 0x607B50, 0x929755, 0xBDB365, 0xE0CF85, 0xF4E0A0};
  return p;
}
const std::vector<uint32_t>& Art::Timber() {
  static const std::vector<uint32_t> p = {0x2C3839, 0x47483D, 0x65634D, 0x908265, 0xBBA17A, 0xDDC399};
  return p;
}
const std::vector<uint32_t>& Art::Roof() {
  static const std::vector<uint32_t> p = {0x173B46, 0x25515A, 0x347079, 0x4C8B8A, 0x78AAA0, 0xB0C7AC};
  return p;
}

uint32_t Art::WoodMaterial(int x, int y) {
  const int board = static_cast<int>(FloorDiv(static_cast<float>(y), 9));
  // The noise is sampled five times as fast in y as in x, which draws the grain out along the
  // board.
  float v = 0.2f * Noise(static_cast<float>(x), 5.0f * y, 16, 901) + 0.16f * Hash(board, 0, 32) + 0.36f;
  // Boards are nine rows high: row 8 is the light upper edge and row 0 the dark seam. For y = 17
  // the board is 1 and the row is 8, so it is lightened.
  if (y - 9 * board == 8) v += 0.14f;
  if (y == 9 * board) v -= 0.24f;
  // End joints repeat every 67 columns and shift by 21 per board, so they don't line up from one
  // board to the next.
  if ((x + 21 * board + 300) % 67 == 0) v -= 0.22f;
  return Ramp(Timber(), v);
}

uint32_t Art::RoofMaterial(int x, int y) {
  const int course = static_cast<int>(FloorDiv(static_cast<float>(y - 152), 8));
  // Each course moves the 19-wide tiles by 9, about half a tile, and the term in y slants the
  // joints slightly.
  const int u = x + 9 * course + R(0.14f * (y - 152)) + 300;
  const int tile = static_cast<int>(FloorDiv(static_cast<float>(u), 19));
  const int e = u - 19 * tile;
  float v = 0.002f * (y - 152) + 0.25f * Hash(tile, course, 441) + 0.29f;
  if (e == 0 || y == 8 * course + 152) v -= 0.23f;
  // Courses are eight rows high from y = 152: row 159 is the bright top of course 0, and row 160
  // starts course 1 with a dark line.
  if (y == 8 * course + 159) v += 0.24f;
  if (e == 2) v += 0.1f;
  if (Hash(x / 2, y / 2, 52) > 0.94f) v += 0.13f;
  return Ramp(Roof(), v);
}

// ---- canvas ----

Art::Painter::Painter(int width, int height)
    : Width(std::max(0, width)),
      Height(std::max(0, height)),
      Pixels(static_cast<size_t>(Width) * static_cast<size_t>(Height), engine::Color32{0, 0, 0, 0}),
      random_(73419) {}

void Art::Painter::Put(int px, int py, uint32_t colour) {
  if (px < 0 || py < 0 || px >= Width || py >= Height) return;
  Pixels[static_cast<size_t>(px) + static_cast<size_t>(py) * Width] = {
      static_cast<uint8_t>(Channel(colour, 16)), static_cast<uint8_t>(Channel(colour, 8)),
      static_cast<uint8_t>(Channel(colour, 0)), 255};
}

// Moves all four channels toward the opaque colour by t. It must be within 0 to 1, since the
// result is cast to a byte; Glow and Blend clamp it first.
void Art::Painter::BlendPixel(int px, int py, uint32_t colour, float t) {
  if (px < 0 || py < 0 || px >= Width || py >= Height) return;
  engine::Color32& c = Pixels[static_cast<size_t>(px) + static_cast<size_t>(py) * Width];
  auto mix = [t](uint8_t from, int to) { return static_cast<uint8_t>(from + t * (to - from)); };
  c = {mix(c.r, Channel(colour, 16)), mix(c.g, Channel(colour, 8)), mix(c.b, Channel(colour, 0)), mix(c.a, 255)};
}

void Art::Painter::Rect(float x, float y, float w, float h, uint32_t colour) {
  // Written as negated comparisons so that NaN sizes are rejected too.
  if (!(w >= 1) || !(h >= 1)) return;
  const int x0 = OriginX + R(Scale * x), y0 = OriginY + R(Scale * y);
  // Both edges are rounded on their own, so adjoining rectangles meet without gaps. The minimum of
  // one pixel keeps thin details when shrunk: at scale 0.44, x = 2 and w = 1 round to 1 and 1, and
  // the end is raised to 2.
  const int x1 = std::max(OriginX + R(Scale * (x + w)), x0 + 1);
  const int y1 = std::max(OriginY + R(Scale * (y + h)), y0 + 1);
  for (int py = std::max(y0, 0); py < std::min(y1, Height); ++py)
    for (int px = std::max(x0, 0); px < std::min(x1, Width); ++px) Put(px, py, colour);
}

void Art::Painter::Ellipse(int cx, int cy, int rx, int ry, uint32_t colour) {
  for (int i = -ry; i <= ry; ++i) {
    // A zero ry would give 0/0 here; instead the single row gets the full width.
    const float k = ry == 0 ? 0.0f : static_cast<float>(i) * i / (static_cast<float>(ry) * ry);
    const int half = static_cast<int>(std::floor(rx * std::sqrt(std::max(0.0f, 1 - k))));
    Rect(static_cast<float>(cx - half), static_cast<float>(cy + i), static_cast<float>(2 * half + 1), 1, colour);
  }
}

// Uses the Ellipse outline but goes point by point, asking the material for a colour in local
// coordinates, before origin and scale apply.
void Art::Painter::Disc(int cx, int cy, int rx, int ry, const Material& material) {
  for (int i = -ry; i <= ry; ++i) {
    const float k = ry == 0 ? 0.0f : static_cast<float>(i) * i / (static_cast<float>(ry) * ry);
    const int half = static_cast<int>(std::floor(rx * std::sqrt(std::max(0.0f, 1 - k))));
    for (int px = cx - half; px <= cx + half; ++px)
      Rect(static_cast<float>(px), static_cast<float>(cy + i), 1, 1, material(px, cy + i));
  }
}

// Integer Bresenham line, both ends included. The thickness square grows right and up from each
// point, so thick lines are not centred on their path.
void Art::Painter::Line(int x0, int y0, int x1, int y1, uint32_t colour, int thickness) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx - dy, x = x0, y = y0;
  for (int guard = 0; guard < 100000; ++guard) {
    Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(thickness), static_cast<float>(thickness),
         colour);
    if (x == x1 && y == y1) break;
    // Taken once for both tests, so one pass can step in x and y together and make a diagonal
    // move.
    const int e2 = 2 * err;
    if (e2 >= -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Art::Painter::Path(uint32_t colour, int thickness, std::initializer_list<int> points) {
  const std::vector<int> p(points);
  // Advancing by one point makes each segment start where the last one ended: six numbers give two
  // lines. An incomplete last pair is ignored.
  for (size_t i = 0; i + 3 < p.size(); i += 2) Line(p[i], p[i + 1], p[i + 2], p[i + 3], colour, thickness);
}

// Even-odd scanline fill of a closed outline given as x, y pairs. Each row is tested at its
// centre, and the sorted crossings are filled in pairs. With a material each point is coloured
// separately; a null one means the flat colour.
void Art::Painter::Fill(const Material* material, uint32_t colour, const std::vector<float>& p) {
  const size_t n = p.size() / 2;
  if (n < 2) return;
  float lo = p[1], hi = p[1];
  for (size_t k = 0; k < n; ++k) lo = std::min(lo, p[2 * k + 1]), hi = std::max(hi, p[2 * k + 1]);
  std::vector<float> crossings;
  for (int y = static_cast<int>(std::floor(lo)); y <= static_cast<int>(std::ceil(hi)) - 1; ++y) {
    const float s = y + 0.5f;
    crossings.clear();
    for (size_t k = 0; k < n; ++k) {
      const float xa = p[2 * k], ya = p[2 * k + 1];
      const float xb = p[2 * ((k + 1) % n)], yb = p[2 * ((k + 1) % n) + 1];
      // An edge includes its lower end but not its upper, so a shared vertex isn't counted twice
      // where the outline passes through it. Horizontal edges never match, which also avoids
      // dividing by zero.
      if ((ya <= s && s < yb) || (ya > s && yb <= s)) crossings.push_back(xa + (s - ya) * (xb - xa) / (yb - ya));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Rounds inward: crossings at 2.3 and 5.7 fill columns 3 to 5, while 2.3 and 2.8 hold no
      // whole column and are skipped.
      const int a = static_cast<int>(std::ceil(crossings[k])), b = static_cast<int>(std::floor(crossings[k + 1]));
      if (b < a) continue;
      if (!material)
        Rect(static_cast<float>(a), static_cast<float>(y), static_cast<float>(b - a + 1), 1, colour);
      else
        for (int x = a; x <= b; ++x) Rect(static_cast<float>(x), static_cast<float>(y), 1, 1, (*material)(x, y));
    }
  }
}

// Converts centre and radii to canvas pixels first, so the dither stays one pixel fine at any
// Scale.
void Art::Painter::Glow(float cx, float cy, float rx, float ry, uint32_t colour, float opacity) {
  const int x = OriginX + R(Scale * cx), y = OriginY + R(Scale * cy);
  const int rxp = std::max(1, R(Scale * rx)), ryp = std::max(1, R(Scale * ry));
  for (int py = std::max(y - ryp, 0); py < std::min(y + ryp, Height); ++py)
    for (int px = std::max(x - rxp, 0); px < std::min(x + rxp, Width); ++px) {
      const float u = static_cast<float>(px - x) / rxp, v = static_cast<float>(py - y) / ryp;
      const float f = std::max(0.0f, 1 - u * u - v * v);
      // Squaring f fades the light softly to nothing at the rim. Faint glows still get a gradient:
      // a peak of 0.07 is 3.36 of 48 steps, so centre pixels mix 3/48 and 4/48.
      BlendPixel(px, py, colour, Clamp01(Quantize(f * f * opacity, px, py, 48)));
    }
}

// Touches exactly one canvas pixel whatever the Scale, unlike Rect.
void Art::Painter::Blend(float x, float y, uint32_t colour, float alpha) {
  BlendPixel(OriginX + R(Scale * x), OriginY + R(Scale * y), colour, Clamp01(alpha));
}

// ---- the far layers ----

void Art::Sky(Painter& p) {
  static const uint32_t sky[7] = {0xD7B994, 0xB69B96, 0x877E91, 0x58627E, 0x344A67, 0x223950, 0x172D43};
  const int W = p.Width;
  for (int y = 0; y < p.Height; ++y) {
    const float s = Clamp01((y - 125) / 410.0f) * 6;
    // Rows 125 to 535 span the seven colours, so s runs from 0 to 6. Capping k at 5 keeps k + 1 in
    // the table; at the top f becomes 1 instead. Row 330 gives s = 3, exactly the fourth colour.
    const int k = std::min(5, static_cast<int>(std::floor(s)));
    const float f = s - k;
    for (int x = 0; x < W; ++x) {
      const float q = Quantize(f, x, y, 12);
      // Darkening is zero at 73% of the width and grows sideways, reaching about 0.29 at the left
      // edge.
      const float w = 0.32f * std::min(1.0f, 1.25f * std::fabs(static_cast<float>(x) / W - 0.73f));
      auto ch = [&](int shift) {
        const int a = Channel(sky[k], shift), b = Channel(sky[k + 1], shift);
        const int c = static_cast<int>(a + q * (b - a));
        return static_cast<int>(c + w * (Channel(0x10283E, shift) - c));
      };
      p.Pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * W] = {
          static_cast<uint8_t>(ch(16)), static_cast<uint8_t>(ch(8)), static_cast<uint8_t>(ch(0)), 255};
    }
  }
  const bool wide = W >= 700;
  const int mx = R((wide ? 0.57f : 0.26f) * W), my = wide ? 447 : 482;
  p.Glow(static_cast<float>(mx), static_cast<float>(my), 112, 95, 0xF7D7A6, 0.12f);
  p.Disc(mx, my, 32, 32, [my](int x, int y) {
    const float v = 0.7f * Noise(static_cast<float>(x), static_cast<float>(y), 7, 18) +
                    0.3f * Noise(static_cast<float>(x), static_cast<float>(y), 17, 70) + 0.004f * (y - my) + 0.26f;
    return Mix(0xD6C5AB, 0xFFEDC5, Clamp01(v));
  });
  // Covers most of the first disc with dusky colours, shifted right and up, which leaves a bright
  // crescent at the lower left.
  p.Disc(mx + 10, my + 6, 30, 29, [my](int, int y) { return Mix(0x435269, 0x34495F, (y - my + 30) / 60.0f); });
  if (W > 4)
    for (int i = 0; i < W / 5; ++i) {
      const int x = p.Next(12, W - 12), y = p.Next(342, 529);
      // Keeps stars off the moon. Both coordinates are already drawn by then, so a skipped star
      // uses up the same random numbers as a visible one.
      if (std::abs(x - mx) <= 41 && std::abs(y - my) <= 39) continue;
      p.Dot(static_cast<float>(x), static_cast<float>(y), i % 4 == 0 ? 0xD1D0B6 : 0x788C9A);
      if (i % 31 == 0) {
        p.Line(x - 2, y, x + 2, y, 0x81999E, 1);
        p.Line(x, y - 2, x, y + 2, 0x81999E, 1);
        p.Dot(static_cast<float>(x), static_cast<float>(y), Cream);
      }
    }
  // Clouds come after the stars, so they veil them.
  Cloud(p, R(0.31f * W), 415, 145, 23, 13, 0x52637B, 0x9A999E, 0.57f);
  Cloud(p, R(0.64f * W), 354, 198, 25, 27, 0x7B7D90, 0xDBBCA3, 0.72f);
  Cloud(p, R(0.94f * W), 394, 94, 19, 43, 0x62738B, 0xB3A79F, 0.65f);
  Cloud(p, R(0.04f * W), 300, 156, 21, 68, 0x727D91, 0xB6A69E, 0.52f);
  for (int i = 0; i < 7; ++i) {
    const int bx = R(0.57f * W) + 13 * i, by = 361 + R(8 * std::sin(0.7f * i));
    p.Line(bx - 3, by + 2, bx, by, 0x3C556C, 1);
    p.Line(bx, by, bx + 4, by + 3, 0x3C556C, 1);
  }
}

void Art::Cloud(Painter& p, int cx, int cy, int rx, int ry, int seed, uint32_t dark, uint32_t light, float opacity) {
  for (int i = -ry; i <= ry; ++i)
    for (int j = -rx; j <= rx; ++j) {
      const float n = Noise(static_cast<float>(cx + j), static_cast<float>(cy + i), 17, seed);
      const float a = static_cast<float>(j) / rx, c = static_cast<float>(i) / ry;
      // An elliptical falloff disturbed by up to 0.375 of noise either way, which makes the
      // outline ragged.
      const float b = 1 - a * a - c * c + 0.75f * (n - 0.5f);
      if (b <= 0.08f) continue;
      // Higher points come out lighter, and the next line cuts the shade into flat steps of a
      // fifth.
      const float shade = 0.43f * c + 0.45f * n + 0.3f;
      const uint32_t colour = Mix(dark, light, std::floor(5 * Clamp01(shade)) / 5);
      p.Blend(static_cast<float>(cx + j), static_cast<float>(cy + i), colour,
              Quantize(std::min(3 * b, 1.0f) * opacity, j, i, 6));
    }
}

void Art::Mountains(Painter& p) {
  static const uint32_t dark[4] = {0x62778B, 0x45657B, 0x34566B, 0x294859};
  static const uint32_t light[4] = {0xABA7A0, 0x809698, 0x628585, 0x4B716F};
  // Ridges go from far to near: each has a lower base (192, 162, 132, 102), a smaller amplitude
  // and less haze than the one before.
  for (int a = 0; a < 4; ++a) {
    const int base = 192 - 30 * a, amplitude = 85 - 8 * a;
    const float cell = static_cast<float>(108 - 13 * a), haze = 0.34f - 0.06f * a;
    const int s0 = 310 + 29 * a, s1 = 311 + 29 * a, s4 = 314 + 29 * a;
    for (int x = 0; x < p.Width; ++x) {
      const float n = Noise(static_cast<float>(x), 0, cell, s0);
      const int r = base + R(amplitude * n + 19 * Noise(static_cast<float>(x), 0, 29, s1));
      // Compares the ridge with its height four columns to the left, so slopes falling to the
      // right are lit and those rising are dark.
      const float slope = Noise(static_cast<float>(x - 4), 0, cell, s0) - n;
      for (int y = 0; y <= r + 14 && y < p.Height; ++y) {
        const float l = 12 * slope + 0.28f + 0.28f * Noise(static_cast<float>(x + y / 3), 2.0f * y, 15, s4);
        const uint32_t colour = Mix(dark[a], light[a], std::floor(5 * Clamp01(l)) / 5);
        p.Dot(static_cast<float>(x), static_cast<float>(y),
              Mix(colour, 0x82959E, haze * Clamp01((r - y) / 120.0f)));
      }
    }
  }
}

void Art::CloudSea(Painter& p) {
  const int W = p.Width;
  for (int k = 0; k < 9; ++k)
    Cloud(p, R(((k - 1) * W) / 6.0f), 120 + 24 * (k % 3), 180, 24, 81 + 9 * k, 0x6C9299, 0xC0C5B0, 0.34f);
  for (int i = 0; i < 4; ++i)
    Cloud(p, R(0.31f * i * W), i % 2 ? 66 : 49, 210, 22, 186 + i, 0x365E70, 0x8CA9A6, 0.4f);
}

void Art::FarIslands(Painter& p) {
  for (int a = 0; a < 4; ++a) {
    // Rounded to a whole pixel so that the integer copy below places the lines exactly with the
    // polygons. The fourth centre, at 104% of the width, lies past the right edge, and what falls
    // outside is dropped.
    const float c = static_cast<float>(R((0.38f + 0.22f * a) * p.Width));
    const float h = a % 2 ? 55.0f : 38.0f;
    const float d = a == 3 ? 0.0f : 27.0f * a;
    p.Polygon(0x385A68, {c - h, 237 + d, c + h, 240 + d, c + h - 8, 225 + d, c + 18, 217 + d, c + 4, 187 + d, c - 7,
                         200 + d, c - 15, 218 + d, c - h + 9, 226 + d});
    p.Polygon(0x52777C, {c - h, 237 + d, c - 8, 234 + d, c + 4, 198 + d, c - 7, 207 + d, c - 15, 223 + d, c - h + 9,
                         229 + d});
    p.Polygon(0x8B9E87, {c - h, 237 + d, c - h + 9, 242 + d, c + 20, 244 + d, c + h, 240 + d, c + h - 6, 237 + d,
                         c - 13, 236 + d});
    const int ci = static_cast<int>(c), di = static_cast<int>(d);
    for (int t = 0; t < 4; ++t) {
      const int tx = ci - 18 + 13 * t, u = 8 * (t % 3);
      p.Line(tx, 240 + di, tx, 253 + u + di, 0x3C6068, 1);
      p.Polygon(0x466F72, {static_cast<float>(tx - 7), 246 + d, static_cast<float>(tx), 260.0f + u + d,
                           static_cast<float>(tx + 6), 246 + d});
    }
    // A one-pixel stream running down from the island's top, fading from 0.55 to almost nothing
    // over 68 rows.
    for (int i = 0; i < 68; ++i) p.Blend(c + 15, 237 + d - i, 0xB5D3C2, 0.55f * (1 - i / 68.0f));
    p.Rect(c - 4, 241 + d, 13, 13, 0x527075);
    p.Polygon(0x365969, {c - 7, 254 + d, c + 2, 262 + d, c + 12, 254 + d});
    p.Rect(c + 1, 244 + d, 3, 5, 0xDAC391);
  }
}

// Places the middle scenery. The 700 limit also appears in Sky and Paint, so change them together.
void Art::Composition(int width, int& x, int& y, float& scale) {
  if (width >= 700) {
    scale = std::min(width / 960.0f, 1.0f);
    x = R(0.7f * width);
    y = 174;
  } else {
    scale = std::clamp(width / 1200.0f, 0.18f, 0.44f);
    x = R(0.65f * width);
    // Chosen so that local height 330 lands near row 534 at every narrow scale: width 480 gives
    // scale 0.4 and y = 402, and 402 + 132 = 534.
    y = R(534 - 330 * scale);
  }
}

void Art::Foreground(Painter& p) {
  const int W = p.Width;
  const auto f = [](int v) { return static_cast<float>(v); };
  p.Polygon(0x102B35, {0, 0, f(W), 0, f(W), 53, f(9 * W / 10), 28, f(3 * W / 4), 11, f(W / 2), 6, f(W / 4), 13,
                       f(W / 10), 30, 0, 51});
  for (int r = 0; r < 45; ++r) {
    const int x = p.Next(0, W);
    const float u = std::fabs(static_cast<float>(x) / W - 0.5f);
    // Plants root on a parabola, 7 rows up in the middle and 41 at the sides, which follows the
    // rising ground and leaves the centre open.
    const int g = R(34 * (2 * u) * (2 * u) + 7);
    const int hgt = p.Next(12, 40);
    p.Path(0x284D48, 1, {x, g, x + 2, g + hgt / 2, x - 5, g + hgt});
    for (int k = 3; k < hgt - 2; k += 4) {
      // The sine makes leaves longest, 10 pixels, at mid-stem and tapers them toward both ends.
      const int s = R(10 * std::sin(engine::kPi * k / hgt));
      p.Line(x + 1, g + k, x - s, g + k + 5, 0x31564B, 2);
      p.Line(x + 1, g + k, x + s, g + k + 6, 0x24483F, 2);
    }
  }
  p.Path(0x142E36, 7, {W + 3, 485, W - 30, 503, W - 72, 515, W - 112, 540});
  for (int k = 0; k < 10; ++k) {
    const float bx = f(W - 38 - 9 * k), by = f(492 + 4 * k);
    p.Polygon(0x22423E, {bx + 24, by, bx + 9, by - 1, bx, by - 13, bx + 12, by - 12});
    p.Line(static_cast<int>(bx) + 21, static_cast<int>(by) - 2, static_cast<int>(bx) + 5, static_cast<int>(by) - 10,
           0x36594A, 1);
  }
}

void Art::Grade(Painter& p, bool tall) {
  for (int y = 0; y < p.Height; ++y) {
    const float v = static_cast<float>(y) / p.Height;
    // The fifth power keeps this tint to the outer rows: 0.17 at the very bottom, but only about
    // 0.005 a quarter of the way up.
    const float edge = 0.17f * std::pow(2 * std::fabs(v - 0.5f), 5.0f);
    const float low = 0.67f * (1 - SmoothStep01((v - 0.58f) / 0.24f));
    for (int x = 0; x < p.Width; ++x) {
      // Tall pictures are darkened in the lower part, fading out between 58% and 82% of the
      // height; others on the left, fading out between 27% and 60% of the width. Quantize dithers
      // the sum so the fade shows no bands.
      const float side =
          tall ? low : 0.62f * (1 - SmoothStep01((static_cast<float>(x) / p.Width - 0.27f) / 0.33f));
      const float t = Clamp01(Quantize(Clamp01(edge + side), x, y, 32));
      engine::Color32& c = p.Pixels[static_cast<size_t>(x) + static_cast<size_t>(y) * p.Width];
      auto mix = [t](uint8_t from, int to) { return static_cast<uint8_t>(from + t * (to - from)); };
      c = {mix(c.r, 0x10), mix(c.g, 0x26), mix(c.b, 0x37), mix(c.a, 255)};
    }
  }
}

std::vector<engine::Color32> Art::Paint(int width, int height) {
  Painter p(width, height);
  // An empty canvas returns an empty buffer before any layer draws.
  if (p.Width == 0 || p.Height == 0) return std::move(p.Pixels);
  Sky(p);
  Mountains(p);
  CloudSea(p);
  FarIslands(p);
  // Writes straight into the painter's origin and scale, so each call from here to the reset uses
  // local coordinates.
  Composition(p.Width, p.OriginX, p.OriginY, p.Scale);
  p.Glow(4, 105, 278, 230, 0xB9B589, 0.07f);
  Island(p);
  Tree(p);
  SuspensionBridge(p);
  Workshop(p);
  Observatory(p);
  Terrace(p);
  Waterfall(p);
  Garden(p);
  Lighting(p);
  // Foreground derives its positions from the canvas width, so a leftover origin or scale would
  // shift and shrink it.
  p.OriginX = p.OriginY = 0;
  p.Scale = 1;
  Foreground(p);
  Grade(p, p.Width < 700);
  // A member is not moved implicitly on return, so without std::move the whole buffer would be
  // copied.
  return std::move(p.Pixels);
}
