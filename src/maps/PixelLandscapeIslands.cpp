// The floating-islands theme: sunlit sky, sea of clouds, garden islands and the
// meadow on the floor. Apart from a few named generator draws, every shape takes
// its variation from a stateless lattice hash, so moving one element never
// changes another.
#include <algorithm>
#include <cmath>

#include "maps/PixelLandscape.h"

namespace PixelLandscape {

using engine::Vec2;
using engine::mathf::Clamp;
using engine::mathf::Clamp01;
using engine::mathf::LerpUnclamped;
using engine::mathf::RoundToInt;
using engine::mathf::SmoothStep01;
using Px = LandscapePixel;
using Palette = std::vector<Px>;

namespace {

constexpr float kPi = 3.1415927f;

int Near(float v) { return RoundToInt(v); }
float H(int i, int j, int s) { return ArtHash(i, j, s); }
float N(float x, float y, int s) { return ArtNoise(x, y, s); }
float S(float x, float y, int cw, int ch, int s) { return SoilNoise(x, y, cw, ch, s); }
// Floors before truncating so that negatives land in the cell below: -0.5 gives -1, where plain
// truncation would give 0 and merge the two lattice cells around the origin.
int FloorInt(float v) { return engine::mathf::TruncToInt(std::floor(v)); }

/// The lattice hash's final mix applied to a ready-made 32-bit sum.
float HashMix(uint32_t v) {
  // The two 16-bit halves are XORed, so the numerator stays within 0..65535 and the result within
  // 0..1, both ends included. Callers that scale and truncate must allow for exactly 1: three
  // times the hash, truncated, can be 3 and not just 0..2.
  v ^= v >> 13;
  v *= 1274126177u;
  return static_cast<float>((v >> 16) ^ (v & 0xFFFFu)) / 65535.0f;
}

uint8_t Byte(float v) { return engine::ToByte(v); }

// Interpolates all four channels, alpha included, on a 0..1 scale. The weight isn't clamped here,
// so callers must keep it in 0..1; the palette builders do so by clamping the haze or passing
// fixed fractions.
Px LerpPixel(Px a, Px b, float t) {
  auto ch = [&](uint8_t ca, uint8_t cb) {
    return Byte(LerpUnclamped(static_cast<float>(ca) / 255.0f, static_cast<float>(cb) / 255.0f, t));
  };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// Ordered dark to light. TreeBranch relies on the order: entry 0 fills the limb, 1 shades its
// right half and 2 is the highlight.
const Palette& BarkColours() {
  static const Palette bark{Hex(0x40574F), Hex(0x6B7961), Hex(0x9B9E78)};
  return bark;
}

// One lobe of a cloud, in fractions of the cloud's size: cx and rx scale with its width, cy and ry
// with its height. For a 200 by 30 cloud the third lobe sits 21 pixels right of and 18.6 above the
// centre, with radii 41 and 27 before jitter.
struct Blob {
  float cx, cy, rx, ry;
};
const std::array<Blob, 8>& CloudBlobs() {
  static const std::array<Blob, 8> blobs{{{-0.3f, 0.18f, 0.18f, 0.55f},
                                          {-0.11f, 0.38f, 0.21f, 0.7f},
                                          {0.105f, 0.62f, 0.205f, 0.9f},
                                          {0.3f, 0.29f, 0.16f, 0.61f},
                                          {-0.4f, -0.07f, 0.12f, 0.32f},
                                          {0.4f, -0.09f, 0.12f, 0.33f},
                                          {-0.1f, -0.19f, 0.3f, 0.32f},
                                          {0.21f, -0.17f, 0.24f, 0.36f}}};
  return blobs;
}

// One leaf mass of a tree crown. ox is in crown radii from the trunk, oy in tree heights from the
// trunk top, and size scales both bough radii. The order matters: GardenTree draws the first four
// darker, and later entries cover earlier ones.
struct Bough {
  float ox, oy, size;
};
const std::array<Bough, 13>& CrownBoughs() {
  static const std::array<Bough, 13> boughs{{{-0.74f, -0.13f, 0.29f},
                                             {0.72f, -0.11f, 0.3f},
                                             {-0.39f, -0.22f, 0.35f},
                                             {0.34f, -0.18f, 0.36f},
                                             {-0.85f, 0.0f, 0.24f},
                                             {0.82f, 0.05f, 0.24f},
                                             {-0.6f, 0.14f, 0.33f},
                                             {0.56f, 0.17f, 0.34f},
                                             {-0.17f, -0.02f, 0.37f},
                                             {0.12f, 0.17f, 0.37f},
                                             {-0.4f, 0.29f, 0.3f},
                                             {0.36f, 0.31f, 0.32f},
                                             {-0.08f, 0.4f, 0.29f}}};
  return boughs;
}

// A gradient stop. Rows must rise strictly, because IslandSky divides by the gap between
// neighbours, and the last stop at 768 lies just past the top row, so every row falls between two
// stops.
struct SkyKey {
  uint32_t colour;
  int row;
};
const std::array<SkyKey, 10>& SkyKeys() {
  static const std::array<SkyKey, 10> keys{{{0x9FC2BD, 0},
                                            {0xDBE3C3, 240},
                                            {0xEFE6BC, 300},
                                            {0xE0E4C2, 360},
                                            {0xC4DAC7, 430},
                                            {0xA5CCC6, 500},
                                            {0x8BBCC2, 565},
                                            {0x6FA8B7, 640},
                                            {0x5893A8, 715},
                                            {0x4A829F, 768}}};
  return keys;
}

}  // namespace

// ---------------------------------------------------------------- hash and noise

float ArtHash(int x, int y, int seed) {
  // Unsigned arithmetic makes the overflow well defined and lets negative coordinates in, since
  // they convert modulo 2^32. The same three inputs give the same value whatever was drawn before.
  uint32_t v = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 144269u;
  return HashMix(v);
}

// Smoothed blend of the four surrounding lattice hashes, so the result also stays in 0..1. It has
// no horizontal period: a shape that crosses the canvas edge must pass its raw column, not the
// wrapped one, or its texture breaks at the seam.
float ArtNoise(float x, float y, int s) {
  int i = FloorInt(x), j = FloorInt(y);
  float fx = SmoothStep01(x - static_cast<float>(i)), fy = SmoothStep01(y - static_cast<float>(j));
  float a = LerpUnclamped(H(i, j, s), H(i + 1, j, s), fx);
  float b = LerpUnclamped(H(i, j + 1, s), H(i + 1, j + 1, s), fx);
  return LerpUnclamped(a, b, fy);
}

// Like ArtNoise, but repeating every 768 columns so the ground strip tiles. A cell width of 24
// gives 32 cells, and column 768 falls in cell 32, which wraps to 0. The match is exact only for
// widths that divide 768, as 6, 12, 24, 48 and 96 do; a width of 5 would repeat after 765 columns.
float SoilNoise(float x, float y, int cw, int ch, int s) {
  float u = x / static_cast<float>(cw), v = y / static_cast<float>(ch);
  int period = std::max(1, 768 / std::max(cw, 1));
  int i = FloorInt(u), j = FloorInt(v);
  float fx = SmoothStep01(u - static_cast<float>(i)), fy = SmoothStep01(v - static_cast<float>(j));
  // The second modulo brings negative cells into range: with 32 cells, column -1 falls in cell -1
  // and becomes 31. Rows aren't wrapped.
  int i0 = ((i % period) + period) % period;
  int i1 = (i0 + 1) % period;
  float a = LerpUnclamped(H(i0, j, s), H(i1, j, s), fx);
  float b = LerpUnclamped(H(i0, j + 1, s), H(i1, j + 1, s), fx);
  return LerpUnclamped(a, b, fy);
}

// Lowest turf row of a ground column. The two noises add up to at most 7, so the result lies in
// 79..86. It repeats every 768 columns and accepts negative ones, which lets stones and roots
// query it beyond either edge.
int MossBottom(int x) {
  float fx = static_cast<float>(x);
  return 86 - Near(4.0f * S(fx, 0, 24, 1, 27) + 3.0f * S(fx, 0, 6, 1, 53));
}

// ---------------------------------------------------------------- colour routines

Palette AtmosphericPalette(const Palette& colours, float haze) {
  haze = Clamp01(haze);
  // Haze 0 keeps the colours and 1 turns them all into this tint. At 0.64 a channel of 64 moves to
  // about 136. Size and order are kept, so code that indexes a ramp works on the hazed copy too.
  const Px target{176, 207, 192, 255};
  Palette out;
  out.reserve(colours.size());
  for (Px c : colours) out.push_back(LerpPixel(c, target, haze));
  return out;
}

// Builds seven tones from darkest to lightest, with the shade at 0, the body colour at 3 and the
// light at 6. A light value of 0.5 in CloudTone therefore lands on the body colour.
Palette CloudPalette(Px shade, Px body, Px light) {
  return {shade, LerpPixel(shade, body, 0.32f), LerpPixel(shade, body, 0.66f), body,
          LerpPixel(body, light, 0.38f), LerpPixel(body, light, 0.72f), light};
}

Px CloudTone(const Painter& p, int x, int y, const Palette& palette, float light) {
  int n = static_cast<int>(palette.size());
  if (n == 0) return {};
  float v = Clamp01(light) * static_cast<float>(n - 1);
  int k = FloorInt(v);
  float f = v - static_cast<float>(k);
  // Dithers only the top 22 percent of each tone step, leaving flat bands elsewhere. The scaled
  // excess stays below 6.6: at a fraction of 0.9 it is 3.6, so pixels whose threshold is 3 or less
  // take the next tone early.
  if (f > 0.78f && (f - 0.78f) * 30.0f > static_cast<float>(p.Threshold(x, y))) k = std::min(k + 1, n - 1);
  return palette[Clamp(k, 0, n - 1)];
}

void Ellipse(Painter& p, int x, int y, int rx, int ry, Px c) {
  if (rx < 1 || ry < 1) return;
  for (int i = -ry; i <= ry; ++i) {
    float q = static_cast<float>(i * i) / static_cast<float>(ry * ry);
    int half = FloorInt(std::sqrt(std::max(0.0f, 1.0f - q)) * static_cast<float>(rx));
    // Wide ellipses round their half width down to an even number, 17 becoming 16, so the outline
    // moves in two-pixel steps. The drawn span is still odd and centred on x.
    if (rx >= 16) half = 2 * (half / 2);
    p.Rect(x - half, y + i, 2 * half + 1, 1, c);
  }
}

void SoftEllipse(Painter& p, int cx, int cy, int rx, int ry, Px c) {
  if (rx < 1 || ry < 1) return;
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      float dy = static_cast<float>(y - cy) / static_cast<float>(ry);
      float dx = static_cast<float>(x - cx) / static_cast<float>(rx);
      float q = dy * dy + dx * dx;
      if (q < 1.0f) {
        // Squaring the falloff gathers the colour near the middle: full at the centre, a quarter
        // halfway out and nothing at the rim.
        float f = 1.0f - std::sqrt(q);
        BlendFaded(p, x, y, c, f * f);
      }
    }
}

void Glow(Painter& p, int cx, int cy, int radius, Px warm, float strength) {
  if (radius < 1) return;
  float r2 = static_cast<float>(radius) * static_cast<float>(radius);
  // Rows are limited to the 768-row layer canvas, while columns run free because they wrap. The
  // glow tints what is already painted, so it must come after its backdrop.
  for (int y = std::max(0, cy - radius); y <= std::min(767, cy + radius); ++y)
    for (int x = cx - radius; x <= cx + radius; ++x) {
      float q = static_cast<float>((y - cy) * (y - cy) + (x - cx) * (x - cx)) / r2;
      if (q < 1.0f) {
        float f = 1.0f - std::sqrt(q);
        BlendToward(p, x, y, warm, f * f * strength);
      }
    }
}

// ---------------------------------------------------------------- clouds

void SculptedCloud(Painter& p, int x, int y, int w, int h, uint32_t shadeRgb, uint32_t bodyRgb, uint32_t lightRgb) {
  // Sizes below 1 would give the lobes zero or negative radii, and the field pass divides by those
  // radii.
  if (w < 1 || h < 1) return;
  const Px body = Hex(bodyRgb), light = Hex(lightRgb);
  const Palette palette = CloudPalette(Hex(shadeRgb), body, light);
  // The noise seed comes from position and width, so clouds of one size differ from each other.
  // Moving or widening a cloud also reshapes it.
  const int c = 7 * y + 13 * x + w;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);

  struct Placed {
    float cx, cy, rx, ry;
  };
  std::array<Placed, 8> blobs;
  // Each lobe is jittered by up to 2.5 percent of the width sideways and 8.5 percent of the height
  // vertically, and its radii are scaled by 0.9 to 1.08.
  for (int k = 0; k < 8; ++k) {
    const Blob& b = CloudBlobs()[k];
    blobs[k].cx = (b.cx + (H(k, 1, c) - 0.5f) * 0.05f) * fw + static_cast<float>(x);
    blobs[k].cy = (b.cy + (H(k, 2, c) - 0.5f) * 0.17f) * fh + static_cast<float>(y);
    blobs[k].rx = (0.9f + 0.18f * H(k, 3, c)) * fw * b.rx;
    blobs[k].ry = (0.9f + 0.18f * H(k, 4, c)) * fh * b.ry;
  }

  // The grid spans 1.15 widths plus a margin and reaches from h + 5 rows below the centre to 2h +
  // 11 above it, which holds the jittered lobes. Enlarging the lobe table means enlarging this
  // too, or clouds get cut off straight.
  const int cols = static_cast<int>(std::ceil(1.15f * fw)) + 25;
  const int rows = 3 * h + 17;
  const int x0 = x - cols / 2, y0 = y - h - 5;
  std::vector<float> height(static_cast<size_t>(cols) * rows, 0.0f);
  std::vector<float> density(static_cast<size_t>(cols) * rows, 0.0f);
  const float B = 0.2f * fh;
  // The first pass fills the height and density fields, and the second shades them. They can't be
  // merged, because shading reads the cells to the right and above. The outermost cells stay zero
  // so those neighbour reads remain inside the grid.
  for (int gr = 1; gr <= rows - 2; ++gr)
    for (int gc = 1; gc <= cols - 2; ++gc) {
      float X = static_cast<float>(x0 + gc), Y = static_cast<float>(y0 + gr);
      // Noise shifts the sampling point by up to about one pixel in each direction, the same for
      // all lobes, which frays the outline without pulling the lobes apart.
      float z1 = N(X / 11.0f, Y / 8.0f, c), z2 = N(X / 13.0f, Y / 7.0f, c + 19);
      float hgt = 0, den = 0;
      for (const Placed& b : blobs) {
        float dx = ((z1 - 0.5f) * 2.1f + X - b.cx) / b.rx;
        float dy = ((z2 - 0.5f) * 1.7f + Y - b.cy) / b.ry;
        float v = 1.0f - dx * dx - dy * dy;
        if (v > 0) {
          den = std::max(den, std::min(b.rx, b.ry) * v * 0.5f);
          float bh = b.ry * std::sqrt(v) * 0.85f;
          // A smooth maximum that rounds the crease between lobes. With h = 30 the blend range B
          // is 6: two equal heights of 10 become 11.5, while heights 6 or more apart keep the
          // plain maximum.
          float m = std::max(B - std::fabs(hgt - bh), 0.0f) / B;
          hgt = std::max(hgt, bh) + B * m * m * 0.25f;
        }
      }
      height[static_cast<size_t>(gr) * cols + gc] = hgt;
      density[static_cast<size_t>(gr) * cols + gc] = den;
    }

  for (int gr = 1; gr <= rows - 2; ++gr)
    for (int gc = 1; gc <= cols - 2; ++gc) {
      float den = density[static_cast<size_t>(gr) * cols + gc];
      // Zero density means that no lobe covers the cell, so the backdrop is left untouched.
      if (!(den > 0)) continue;
      int X = x0 + gc, Y = y0 + gr;
      auto at = [&](int r, int cc) { return height[static_cast<size_t>(r) * cols + cc]; };
      float nx = -(at(gr, gc + 1) - at(gr, gc - 1)) / 2.0f;
      float ny = -(at(gr + 1, gc) - at(gr - 1, gc)) / 2.0f;
      float nz = 1.0f;
      float len = std::sqrt(nx * nx + ny * ny + nz * nz);
      if (len > 0.00001f) {
        nx /= len;
        ny /= len;
        nz /= len;
      } else {
        nx = ny = nz = 0;
      }
      // Diffuse light from the upper right and towards the viewer, as a unit vector, so flat cloud
      // gets about 0.73. Slopes facing away are cut to 0 instead of going negative.
      float lit = std::max(0.0f, nx * 0.3795827f + ny * 0.569374f + nz * 0.7291984f);
      float fy = static_cast<float>(Y - y);
      float tv = Clamp01((fy + 0.4f * fh) / (1.7f * fh)) * 0.13f;
      // The light sums a 0.1 base, up to 0.77 from the slope, up to 0.13 from height within the
      // cloud and a ripple of at most 0.035 either way. CloudTone clamps the slight overshoot.
      Px tone = CloudTone(p, X, Y, palette,
                          tv + lit * 0.77f + 0.1f +
                              (N(static_cast<float>(X) / 16.0f, static_cast<float>(Y) / 8.0f, c + 31) - 0.5f) * 0.07f);
      // Opacity fades towards the underside: full from 0.27h below the centre upwards, and 48
      // percent from 0.65h below downwards. With h = 30 the fade runs between about 8 and 19.5
      // rows below y.
      float e = (fy + 0.65f * fh) / (0.38f * fh);
      float fade = e < 0 ? 0.48f : 0.48f + 0.52f * std::min(1.0f, e);
      // Density serves as a rough distance from the outline. Two fixed steps, 128 and 208, soften
      // the rim while keeping a crisp pixel look instead of a smooth gradient.
      float base = den < 0.45f ? 128.0f : (den < 1.1f ? 208.0f : 255.0f);
      int alpha = Clamp(Near(fade * base), 0, 255);
      p.Blend(X, Y, WithAlpha(tone, static_cast<uint8_t>(alpha)));
    }

  CloudWisp(p, x - w / 2 - 9, y - h / 4, (3 * w) / 5, WithAlpha(body, 110));
  CloudWisp(p, x + w / 5, y - h / 5, (2 * w) / 5 + 13, WithAlpha(light, 95));
}

void CloudWisp(Painter& p, int x, int y, int w, Px c) {
  if (w < 1) return;
  for (int i = 0; i < w; ++i) {
    float u = w > 1 ? static_cast<float>(i) / static_cast<float>(w - 1) : 0.0f;
    // Tapers the wisp at both ends. The float pi is slightly above the true value, so the sine at
    // the right end comes out just below zero; without the maximum, pow would return NaN there.
    float env = std::pow(std::max(std::sin(kPi * u), 0.0f), 0.8f);
    float mid = 1.5f * u + 2.4f * std::sin(4.2f * u + 0.5f);
    float spread = 2.2f * u + 1.8f;
    for (int r = -7; r <= 9; ++r) {
      float strength = 0;
      // Three strands, numbered 7 to 9, run above, along and below the centreline and drift apart
      // from 1.8 to 4 rows between left and right end. A pixel takes the strongest strand, not
      // their sum, so crossings don't brighten.
      for (int k = 7; k <= 9; ++k) {
        float fk = static_cast<float>(k);
        float centre = mid + spread * (fk - 8.0f) + 0.8f * std::sin(fk * u + 2.0f * (fk - 7.0f));
        float hw = std::max(env * (1.1f + 0.4f * (fk - 7.0f)), 0.3f);
        float v = Clamp01(1.0f - std::fabs(static_cast<float>(r) - centre) / hw);
        float n = N(static_cast<float>(i) / 19.0f, 3.0f * (fk - 7.0f), 3 * x + y);
        strength = std::max(strength, env * v * (n * 0.55f + 0.45f));
      }
      if (strength < 0.045f) continue;
      // Opacity is rounded to multiples of 16. Strength 0.5 with a colour alpha of 120 gives 40.8,
      // which becomes 48; values that round to 0 are skipped.
      int alpha = 16 * Near(strength * static_cast<float>(c.a) * 0.68f / 16.0f);
      if (alpha > 0) p.Blend(x + i, y + r, WithAlpha(c, static_cast<uint8_t>(std::min(alpha, 255))));
    }
  }
}

void CloudSea(Painter& p) {
  const Palette palette = CloudPalette(Hex(0x91B4B3), Hex(0xCBDCCD), Hex(0xE7E9D2));
  for (int i = 0; i < 768; ++i) {
    // The whole canvas width is one full turn, and the waves below use whole multiples of it, so
    // the surface and its shading meet at the seam. A fractional multiple would leave a visible
    // step.
    float a = static_cast<float>(i) * kPi * 2.0f / 768.0f;
    // The amplitudes add up to 13, so the surface stays within rows 334..360.
    int top = 347 + Near(7.0f * std::sin(2.0f * a + 1.0f) + 4.0f * std::sin(5.0f * a) + 2.0f * std::sin(11.0f * a + 2.0f));
    for (int j = 0; j <= top; ++j) {
      float d = static_cast<float>(top - j);
      // Light falls off exponentially with depth: before the ripples it is 0.78 at the surface and
      // about 0.36 at 75 rows down.
      float light = std::exp(static_cast<float>(j - top) / 75.0f) * 0.66f + 0.12f +
                    0.1f * std::sin(4.0f * a + 0.035f * d) + 0.035f * std::sin(9.0f * a - 0.06f * d);
      p.Dot(i, j, CloudTone(p, i, j, palette, Clamp01(light)));
    }
  }
  // These clouds straddle the waterline and hide its plain edge, so they have to follow the fill.
  // The lower ones at rows 307 to 316 come next and overlap them.
  SculptedCloud(p, 34, 350, 213, 30, 0x9DBDBB, 0xD5E1CE, 0xF0EDD0);
  SculptedCloud(p, 215, 346, 196, 25, 0xA2C1BC, 0xD8E3D1, 0xF1EED2);
  SculptedCloud(p, 399, 352, 222, 34, 0xA0BFBD, 0xD5E1CE, 0xF0EDD0);
  SculptedCloud(p, 607, 348, 240, 28, 0x9DBDBB, 0xD5E1CE, 0xF0EDD0);
  SculptedCloud(p, 111, 316, 226, 21, 0x99B9B6, 0xC8DACA, 0xE4E7CE);
  SculptedCloud(p, 351, 307, 242, 25, 0x96B6B3, 0xC5D7C7, 0xE2E5CB);
  SculptedCloud(p, 598, 313, 253, 23, 0x99B9B6, 0xC8DACA, 0xE4E7CE);
  CloudWisp(p, 18, 382, 183, Alpha(0xE7ECDA, 120));
  CloudWisp(p, 348, 387, 196, Alpha(0xE7ECDA, 105));
  CloudWisp(p, 618, 378, 178, Alpha(0xE7ECDA, 110));
  CloudWisp(p, 80, 327, 170, Alpha(0xE3E7D3, 145));
  CloudWisp(p, 386, 302, 211, Alpha(0xDBE3CD, 130));
}

// ---------------------------------------------------------------- sky

void IslandSky(Painter& p) {
  const auto& keys = SkyKeys();
  for (int y = 0; y < 768; ++y) {
    // Finds the first stop at or above the row, stopping at the last one. Row 240 still belongs to
    // the first segment with t = 1, and row 270 lies halfway between the stops at 240 and 300.
    size_t k = 1;
    while (k < keys.size() - 1 && keys[k].row < y) ++k;
    const SkyKey& lo = keys[k - 1];
    const SkyKey& hi = keys[k];
    float t = static_cast<float>(y - lo.row) / static_cast<float>(hi.row - lo.row);
    for (int x = 0; x < 768; ++x) p.Dot(x, y, DitherMix(p, x, y, Hex(lo.colour), Hex(hi.colour), t));
  }
  // The sun is stacked from the widest, dullest disc to the smallest, brightest one. The glows
  // then tint disc and sky together, and the clouds drawn afterwards keep their own colours.
  Ellipse(p, 556, 586, 40, 39, Hex(0xE9E3B6));
  Ellipse(p, 556, 586, 33, 32, Hex(0xF3E9B8));
  Ellipse(p, 557, 587, 27, 26, Hex(0xFAEFC2));
  Ellipse(p, 558, 588, 20, 20, Hex(0xFFF8DA));
  Glow(p, 556, 586, 200, Hex(0xF6E8BC), 0.34f);
  Glow(p, 556, 586, 110, Hex(0xFBF2CD), 0.5f);
  Glow(p, 556, 586, 58, Hex(0xFDF6D8), 0.6f);
  SculptedCloud(p, 118, 652, 150, 30, 0x9CBFC0, 0xD8E3D3, 0xF7EFCC);
  SculptedCloud(p, 330, 700, 118, 22, 0x8FB8BD, 0xC9DDD0, 0xF0ECCA);
  SculptedCloud(p, 664, 698, 130, 24, 0x8FB8BD, 0xC9DDD0, 0xF0ECCA);
  SculptedCloud(p, 66, 542, 92, 17, 0xA8C6BF, 0xE0E4C8, 0xF9F0C4);
  CloudWisp(p, 200, 612, 170, Hex(0xDFE7D2));
  CloudWisp(p, 430, 668, 150, Hex(0xD3E0CD));
  CloudWisp(p, 596, 734, 140, Hex(0xC9DCCD));
  CloudWisp(p, 60, 584, 120, Hex(0xE8E7CD));
  Bird(p, 352, 556, 5, Hex(0x5B8A91));
  Bird(p, 374, 563, 4, Hex(0x5B8A91));
  Bird(p, 394, 553, 3, Hex(0x6D9A9C));
  Bird(p, 414, 561, 3, Hex(0x6D9A9C));
  Bird(p, 330, 566, 3, Hex(0x6D9A9C));
}

void Bird(Painter& p, int x, int y, int size, Px c) {
  // The wings meet at row y and rise by two rows at the tips. The left one stops at x - 1 so that
  // the two don't share a pixel.
  p.Line(x - size, y + 2, x - 1, y, c, 1);
  p.Line(x, y, x + size, y + 2, c, 1);
}

// ---------------------------------------------------------------- islands

void OrganicIsland(Painter& p, int x, int y, int w, int h, float haze) {
  if (w < 1 || h < 1) return;
  const Palette stone = AtmosphericPalette(StoneRamp(), haze);
  const Palette turf = AtmosphericPalette(TurfRamp(), haze);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Scales surface detail with island width: 100 pixels gives 0.5. The lower limit of 0.2 applies
  // from 40 pixels down and keeps the noise cell sizes, which are divisors below, away from zero.
  const float s = Clamp(fw / 200.0f, 0.2f, 1.2f);
  const int seed = y + 3 * x;
  // Both outlines are inclusive and hold w + 1 columns. They are computed in full first because
  // the shading of a column looks up the underside two columns further right.
  std::vector<int> bottom(w + 1), top(w + 1);
  for (int j = 0; j <= w; ++j) {
    float fj = static_cast<float>(j);
    float t = fj / fw;
    // The low exponent gives steep flanks and a broad middle. The maximum is needed because the
    // sine can dip just below zero at the right end, and pow of a negative base would be NaN.
    float u = std::pow(std::max(std::sin(kPi * t), 0.0f), 0.55f);
    // The rock hangs at most 0.97h below y, plus a jitter of up to 4.5s. At the tips the jitter
    // can put the underside above the top; the loops below then draw nothing in that column.
    bottom[j] = y - Near(u * fh * (0.63f + 0.2f * std::sin(17.0f * t + 0.6f) + 0.14f * std::sin(31.0f * t + 2.1f)) +
                         9.0f * s * (N(fj / (5.0f * s), 2, seed) - 0.5f));
    top[j] = y + Near(11.0f * s * u + 4.0f * s * (N(fj / (12.0f * s), 9, seed) - 0.5f));
  }
  for (int j = 0; j <= w; ++j) {
    const float fj = static_cast<float>(j);
    for (int k = bottom[j]; k <= top[j]; ++k) {
      float D = static_cast<float>(y - k);
      float a = Clamp01(D / fh);
      float z2 = N(fj / (24.0f * s), D / (35.0f * s), seed);
      float z3 = N(fj / (5.0f * s), D / (3.0f * s), seed + 19);
      // Splits the rock into layers 12s rows thick, shifted by a noise that varies along the
      // island so that they undulate. The fraction f runs from 0 at the top of a layer to 1 at its
      // base, because D grows downwards.
      float F = (D + 7.0f * s * N(fj / (17.0f * s), 0, seed)) / (12.0f * s);
      float f = F - std::floor(F);
      float z4 = N(fj / (8.0f * s) + 0.12f * F, 0.38f * F, seed + 61);
      // Base tone: brighter towards the right, darker with depth. The adjustments that follow add
      // a pale lip at the top of a layer, a dark seam at its base, cracks and a darker underside,
      // and only the sum is turned into a ramp index.
      float v = 1.6f + 1.4f * fj / fw + 2.0f * z2 - 1.5f * a + 0.75f * (z3 - 0.5f);
      if (z2 > 0.3f && f < 0.12f) v += 0.8f;
      if (f > 0.86f && z2 < 0.72f) v -= 0.8f;
      if (z4 < 0.23f && a > 0.09f) v -= 1.3f;
      if (z4 > 0.23f && z4 < 0.28f && z3 > 0.5f) v += 0.6f;
      if (k - bottom[j] <= 1) v -= 0.8f;
      // Pixels lower than the underside two columns to the right face open air on that side. On
      // the right half they get a light rim; the index is capped at the last column.
      if (j < w && k < bottom[std::min(w, j + 2)] && fj / fw > 0.5f) v += 1.0f;
      if (D < 8.0f * s) v -= 0.7f;
      p.Dot(x + j, k, stone[Clamp(FloorInt(v), 0, 6)]);
    }
    // Turf hangs 3s to 14s rows deep, plus a fixed 3s, and is painted over the finished rock.
    // Starting at the underside where that is higher keeps grass from dangling below the thin
    // tips.
    int d = Near(s * (11.0f * N(fj / (5.0f * s), 17, seed) + 3.0f));
    int cc = Near(3.0f * s);
    int F0 = y - cc - d;
    for (int l = std::max(bottom[j], F0); l <= top[j]; ++l) {
      // On narrow columns the hang can start exactly at the top row, where the fraction would be
      // 0/0, so it is set to 0.
      float b = F0 == top[j] ? 0.0f
                             : Clamp01(static_cast<float>(l - F0) / static_cast<float>(top[j] - F0));
      float z5 = N(fj / (7.0f * s), static_cast<float>(l) / (3.0f * s), seed + 31);
      int index;
      if (l == top[j] && z5 > 0.48f && fj / fw > 0.35f)
        index = 5;
      else if (l == top[j] && z5 > 0.48f)
        index = 4;
      else
        index = Clamp(FloorInt(0.35f * fj / fw + 3.4f * b + 1.4f * z5), 0, 5);
      p.Dot(x + j, l, turf[index]);
    }
    // Blades appear only on near islands, those with haze below 0.5. Halving j makes neighbouring
    // columns share a hash, so blades tend to come in pairs.
    if (haze < 0.5f && j > 6 && j < w - 6 && H(j / 2, 0, seed) > 0.78f)
      p.Line(x + j, top[j], x + j + (j % 2), top[j] + 1 + (j % 3 == 0 ? 2 : 0), turf[j % 3 == 0 ? 4 : 3], 1);
  }
  if (w >= 4) {
    for (int v = 0; v < w / 4; ++v) {
      int n = engine::mathf::TruncToInt(5.0f * s * H(v, 3, seed)) + 2;
      int B = engine::mathf::TruncToInt(3.0f * H(v, 4, seed)) + 2;
      int r0 = y - 13 - engine::mathf::TruncToInt(H(v, 2, seed) * static_cast<float>(std::max(h - 20, 1)));
      // For widths of 4 to 7 the factor w - 8 is negative, but it is no lower than -4, so the
      // start column still isn't below 0. The column is capped at w when the stroke runs on.
      int c0 = engine::mathf::TruncToInt(H(v, 1, seed) * static_cast<float>(w - 8)) + 4;
      for (int k = 0; k < n; ++k) {
        int col = std::min(w, c0 + k);
        int r = r0 + (k == n - 1 ? 1 : 0);
        // Chips stay at least 15 rows below y and 3 above the underside, clear of the island's
        // lower rim. Each is a light stroke, ending one row higher, with a tone one step darker
        // beneath it; B is 2 to 5, so both indices stay valid.
        if (r <= y - 15 && r >= bottom[col] + 3) {
          p.Dot(x + col, r, stone[B]);
          if (k != n - 1) p.Dot(x + col, r - 1, stone[B - 1]);
        }
      }
    }
  }
}

void GardenIsland(Painter& p, int x, int y, int w, int h, bool hero) {
  OrganicIsland(p, x, y, w, h, 0.0f);
  for (int i = 0; i < 7; ++i) {
    int n = engine::mathf::TruncToInt(31.0f * H(i, x, y)) + 17;
    for (int j = 0; j < n; ++j) {
      float fj = static_cast<float>(j);
      int X = x + 25 + i * (w - 50) / 7 + Near(3.0f * std::sin(0.11f * fj + static_cast<float>(i)) + 0.08f * fj);
      int Y = y - j;
      // The strand follows the rock down and ends at the first pixel that isn't fully opaque. This
      // depends on the island being painted already and on nothing opaque lying behind it;
      // otherwise the strand would run on into the background.
      if (p.At(X, Y).a != 255) break;
      p.Dot(X, Y, Hex(j % 8 < 5 ? 0x526455 : 0x70816A));
      if (j <= 7) p.Dot(X + 1, Y, Hex(Moss));
    }
  }
  // Column of the fall: near the left end on the hero island, near the right end on the other. The
  // brook runs from here 32 columns to the right, which on the second island ends 5 pixels short
  // of the edge.
  int b = hero ? x + 43 : x + w - 37;
  for (int n = 32; n >= 0; --n) {
    // The brook's bed is level with y at the fall, rises to 6 rows near n = 23 and eases to 5 at n
    // = 32, so the water appears to come down to the lip. The waterfall is drawn afterwards, over
    // its end.
    int e = Near(6.0f * std::sin(static_cast<float>(n) / 32.0f * kPi * 0.7f));
    p.Rect(b + n, y + e, 1, 3, Hex(0x61988D));
    p.Dot(b + n, y + e + 2, Hex(0xADD2B9));
    if (n % 9 <= 3) p.Dot(b + n, y + e + 1, Hex(0xD2E6C8));
  }
  Waterfall(p, b, y + 1, hero ? 151 : 121, hero ? 9 : 6, 1.0f);
  int hv = hero ? 1 : 0;
  // The small tree goes first so that the large one overlaps it. The hero island shifts both to
  // the right, away from its fall on the left.
  GardenTree(p, x + 118 + 65 * hv, y + 9, hero ? 40 : 32, hero ? 32 : 26, 0.0f);
  GardenTree(p, x + 73 + 67 * hv, y + 9, hero ? 86 : 65, hero ? 75 : 57, 0.0f);
  // These are real generator draws, five per garden island. Changing their number or position
  // changes the vine lengths of the garden island painted next on the same Painter.
  for (int k = 0; k < 5; ++k) HangingVine(p, x + k * (w - 43) / 5 + 22, y - 5, p.Next(15, 43));
  for (int i = 0; i < 8; ++i) {
    int X = x + w - 64 + 5 * i, Y = y + i % 3;
    p.Line(X, Y + 5, X + 1, Y + 8, Hex(LeafDark), 1);
    p.Rect(X, Y + 8, 3, 2, Hex(i % 3 == 0 ? 0xD6B99B : 0xE5CF96));
    p.Dot(X + 1, Y + 10, Hex(0xF6EFCD));
  }
}

void DistantIsland(Painter& p, int x, int y, int w, int h) {
  OrganicIsland(p, x, y, w, h, 0.64f);
  GardenTree(p, x + w / 2, y + 5, std::max(13, h / 3), std::max(10, w / 5), 0.66f);
  // Only islands wider than 70 get a fall: the 74-pixel one does, the 44-pixel one doesn't. The
  // mist follows, centred about two thirds of h below y, and veils both rock and water.
  if (w > 70) Waterfall(p, x + (3 * w) / 4, y + 1, h / 2 + 10, 2, 0.5f);
  SoftEllipse(p, x + w / 2, y - (2 * h - (2 * h) / 3) / 2, w / 2 + 6, 9, Alpha(0xD8E4D2, 70));
}

void GhostIsland(Painter& p, int x, int y, int w, int h) {
  OrganicIsland(p, x, y, w, h, 0.82f);
  GardenTree(p, x + w / 2, y + 5, 24, 21, 0.84f);
}

void Shard(Painter& p, int x, int y, int w, int h) {
  // Here x is the centre, whereas the other island routines take the left edge, so half the width
  // is subtracted.
  OrganicIsland(p, x - w / 2, y, w, h, 0.16f);
  if (w > 15) HangingVine(p, x + 2, y, h / 2);
}

// ---------------------------------------------------------------- water, vines, trees

void Waterfall(Painter& p, int x, int top, int length, int width, float strength) {
  const int seedBody = 7 * x + top;
  const float fx = static_cast<float>(x), fwidth = static_cast<float>(width);
  // A length below 1 skips only the falling water; the foam, drops and mist after it are still
  // drawn.
  if (length >= 1) {
    for (int o = 0; o < length; ++o) {
      int Y = top - o;
      float t = length > 1 ? static_cast<float>(o) / static_cast<float>(length - 1) : 0.0f;
      // Going down, the centre drifts right by about 2.4 pixels. The half width shrinks and then
      // spreads: for a width of 9 it is about 4.1 at the top, 3.2 halfway and 5.6 at the foot, and
      // it isn't allowed below 1.2, which keeps the division by it valid.
      float centre = fx + 2.5f * t * t + 1.7f * t * std::sin(3.2f * t);
      float half = std::max(fwidth * (0.46f + 0.14f * std::sin(-kPi * t) + 0.16f * t * t), 1.2f);
      // The water is at full strength for the first 61 percent of its length, then fades out
      // towards the foot, where the mist takes over.
      float keep = 1.0f - SmoothStep01((t - 0.61f) / 0.39f);
      if (keep <= 0) continue;
      for (int X = x - width - 7; X <= x + width + 7; ++X) {
        float d = (static_cast<float>(X) - centre) / half;
        float edge = 1.0f - SmoothStep01((std::fabs(d) - 0.65f) / 0.53f);
        if (edge <= 0) continue;
        float fo = static_cast<float>(o);
        float nb = 0.55f * N(static_cast<float>(X) / 3.0f, fo / 19.0f, seedBody) + 0.45f;
        float A = 0, B = 0;
        // Three strands at about -0.55, 0 and 0.55 of the half width. A holds the strongest strand
        // and B its bright flecks; each strand's noise is stretched over 11, 14 or 17 rows, so the
        // flecks don't line up across the fall.
        for (int k = 5; k <= 7; ++k) {
          float fk = static_cast<float>(k);
          float ck = 0.55f * (fk - 6.0f) + (0.11f * t + 0.06f) * std::sin(2.4f * (fk - 5.0f) + fk * t);
          float vk = Clamp01(1.0f - std::fabs(d - ck) / (0.18f + 0.035f * (fk - 5.0f)));
          float mk = N(7.1f * (fk - 5.0f), fo / (3.0f * (fk - 5.0f) + 11.0f), seedBody + 9);
          A = std::max(A, vk * (0.55f * mk + 0.45f));
          B = std::max(B, vk * SmoothStep01((mk - 0.51f) / 0.31f));
        }
        uint32_t colour = B > 0.35f ? 0xD9F1E5 : (A > 0.22f ? 0xA6DCD2 : 0x78C1B9);
        // The three parts add up to at most 176, so for strengths up to 1 the cap of 180 isn't
        // reached and the backdrop shows through.
        int alpha = Near(strength * keep * edge * (25.0f * edge * nb + 96.0f * A + 55.0f * B));
        if (alpha <= 0) continue;
        p.Blend(X, Y, Alpha(colour, static_cast<uint8_t>(std::min(alpha, 180))));
      }
    }
  }
  // A separate hash that also takes in the fall's position, so two falls get different foam and
  // drops without using the Painter's generator.
  auto mix = [&](int i, int j) {
    return HashMix(static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u +
                   static_cast<uint32_t>(x) * 1009883u + static_cast<uint32_t>(top) * 144269u);
  };
  auto byte = [](float v) { return static_cast<uint8_t>(Clamp(engine::mathf::TruncToInt(v), 0, 255)); };
  for (int k = -(width / 2) - 1; k <= width / 2 + 1; ++k) {
    int R = mix(k, 0) > 0.55f ? top + 1 : top;
    p.Blend(x + k, R, Alpha(0xE2F3E6, byte((65.0f * mix(k, 1) + 135.0f) * strength)));
    if (mix(k, 2) > 0.55f) p.Blend(x + k, R - 2, Alpha(0xC3E7DD, byte(80.0f * strength)));
  }
  // Twenty drops between 37 and 97 percent of the way down, alternating left and right of the
  // water. They stray further and grow fainter the lower they are.
  for (int i = 0; i < 20; ++i) {
    float a = 0.6f * mix(i, 3) + 0.37f;
    float off = 0.5f * fwidth + 1.0f + 8.0f * a * mix(i, 4);
    if (i % 2 == 0) off = -off;
    int col = x + Near(3.0f * a * a + off);
    int row = top - Near(a * static_cast<float>(length));
    uint8_t alpha = byte((65.0f * mix(i, 5) + 35.0f) * (1.0f - 0.65f * a) * strength);
    p.Blend(col, row, Alpha(0xC3E7DD, alpha));
    if (i % 3 == 0) p.Blend(col, row - 1, Alpha(0xC3E7DD, static_cast<uint8_t>(alpha / 2)));
  }
  SoftEllipse(p, x + 3, top - length + 12, width + 11, 18, Alpha(0xD3E9DD, byte(72.0f * strength)));
  SoftEllipse(p, x + 8, top - length + 4, width + 22, 9, Alpha(0xE0ECDF, byte(52.0f * strength)));
}

void HangingVine(Painter& p, int x, int y, int length) {
  // A length of 0 or less draws nothing, so the division by it below is reached only with a
  // positive value.
  for (int i = 0; i < length; ++i) {
    int Y = y - i;
    int X = x + Near(2.0f * std::sin(0.12f * static_cast<float>(i)));
    p.Dot(X, Y, DitherMix(p, X, Y, Hex(Moss), Hex(LeafDeep), 0.8f * static_cast<float>(i) / static_cast<float>(length)));
    // One leaf every 7 rows on alternating sides: left at step 2, right at step 9.
    if (i % 7 == 2) p.Rect(i % 14 < 7 ? X - 3 : X + 1, Y, 3, 2, Hex(Grass));
  }
}

void TreeBranch(Painter& p, Vec2 start, Vec2 control, Vec2 end, float width, const Palette& bark) {
  // Takes 1.5 steps per pixel of the control polygon, which is at least as long as the curve, so
  // the round stamps leave no gaps. The minimum of 8 also covers a branch of zero length.
  int n = std::max(8, static_cast<int>(std::ceil(1.5f * ((control - start).Length() + (end - control).Length()))));
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    float u = 1.0f - t;
    Vec2 q = start * (u * u) + control * (2.0f * t * u) + end * (t * t);
    int px = Near(q.x), py = Near(q.y);
    // The radius tapers to 15 percent of the starting width; once it rounds to 0, only the dark
    // core is drawn, without shading.
    int r = std::max(0, Near((1.0f - 0.85f * t) * width));
    p.Circle(px, py, r, bark[0]);
    if (r >= 1) {
      p.Line(px, py, px + r, py, bark[1], 1);
      if (i % 9 <= 6 && r > 1) p.Dot(px + r - 1, py, bark[2]);
    }
  }
}

void GardenTree(Painter& p, int x, int y, int h, int radius, float haze) {
  const Palette bark = AtmosphericPalette(BarkColours(), haze);
  const Palette leaves = AtmosphericPalette(FoliageRamp(), haze);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y), fh = static_cast<float>(h);
  const float fr = static_cast<float>(radius);
  // Limb widths and small offsets are tuned for a tree 86 pixels high, where the scale is 1; a
  // height of 40 gives about 0.47.
  const float s = fh / 86.0f;
  const float top = fy + fh;
  // Each side gets a root flare, a main limb and an upper limb. The trunk comes after both sides
  // and hides where they join, and the leaves cover the limb ends last.
  for (float g : {-1.0f, 1.0f}) {
    TreeBranch(p, {fx, fy + 6 * s}, {fx + 11 * g * s, fy - 1}, {fx + 22 * g * s, fy + 2 * s}, 3 * s, bark);
    TreeBranch(p, {fx - 4 * s, fy + 0.53f * fh}, {fx + 0.34f * g * fr, top - 0.25f * fh},
               {fx + 0.73f * g * fr, top - 0.04f * fh}, 3.5f * s, bark);
    TreeBranch(p, {fx + 0.27f * g * fr, top - 0.3f * fh}, {fx + 0.35f * g * fr, top},
               {fx + 0.48f * g * fr, top + 0.17f * fh}, 2 * s, bark);
  }
  TreeBranch(p, {fx, fy}, {fx - 12 * s, fy + 0.45f * fh}, {fx + 6 * s, top + 0.13f * fh}, 6 * s, bark);
  if (h > 45) {
    Ellipse(p, x - 1, y + h / 3, 2, 4, bark[0]);
    p.Line(x + 1, y + h / 3 - 2, x + 1, y + h / 3 + 2, bark[2], 1);
  }
  const int itop = y + h;
  for (int j = 0; j < 13; ++j) {
    const Bough& b = CrownBoughs()[j];
    // A size of 0.37 on a crown of radius 75 and height 86 gives a bough of 28 by 20. The first
    // four boughs use negative exposure and form the shaded underside; sprigs are left out at haze
    // 0.5 and above.
    LeafBough(p, x + Near(b.ox * fr), itop + Near(b.oy * fh), std::max(3, Near(b.size * fr)),
              std::max(3, Near(b.size * fh * 0.64f)), x + 37 * j, leaves, j < 4 ? -0.65f : 0.1f, haze < 0.5f);
  }
}

void LeafBough(Painter& p, int x, int y, int rx, int ry, int seed, const Palette& colours, float exposure, bool detail) {
  // Six colours are required because sprig tips use entry 5; a shorter palette draws nothing.
  if (rx < 1 || ry < 1 || colours.size() < 6) return;
  const int cols = 2 * rx + 7, rows = 2 * ry + 7;
  // Remembers the base tone of each leaf pixel, with a margin of 3 cells on every side for the
  // ragged outline. The later passes read tones from here, not from the canvas, so pixels of
  // boughs painted earlier don't influence them.
  std::vector<int> shade(static_cast<size_t>(cols) * rows, -1);  // -1: outside
  auto cell = [&](int c, int r) -> int& { return shade[static_cast<size_t>(r) * cols + c]; };
  auto inside = [&](int c, int r) { return c >= 0 && c < cols && r >= 0 && r < rows && cell(c, r) >= 0; };
  for (int g = -ry - 3; g <= ry + 3; ++g)
    for (int f = -rx - 3; f <= rx + 3; ++f) {
      int X = x + f, Y = y + g;
      float fX = static_cast<float>(X), fY = static_cast<float>(Y);
      float d = static_cast<float>(g) / static_cast<float>(ry), e = static_cast<float>(f) / static_cast<float>(rx);
      // The outline limit wavers between about 0.64 and 1.19 instead of a fixed 1, which breaks up
      // the ellipse.
      float limit = 0.91f + 0.25f * (N(fX / 4.0f, fY / 3.0f, seed) - 0.5f) + 0.3f * (N(fX / 9.0f, fY / 7.0f, seed + 4) - 0.5f);
      if (d * d + e * e > limit) continue;
      // Tones 0 to 4 get lighter upwards and to the right, and exposure shifts the whole bough.
      // Entry 5 is kept for highlights.
      int sh = Clamp(FloorInt(1.35f * d + 2.1f + 0.65f * e + exposure + 1.5f * (N(fX / 5.0f, fY / 3.0f, seed + 11) - 0.5f)), 0, 4);
      cell(f + rx + 3, g + ry + 3) = sh;
      p.Dot(X, Y, colours[sh]);
    }
  auto pixelOf = [&](int c, int r) { return std::pair<int, int>{x + c - rx - 3, y + r - ry - 3}; };
  if (detail && rx * ry > 7) {
    // About one sprig per 8 units of rx * ry, so a 28 by 20 bough tries 70. Those whose start
    // falls outside the leaf shape are dropped, not moved.
    for (int i = 0; i < (rx * ry) / 8; ++i) {
      int a = engine::mathf::TruncToInt(H(i, 1, seed) * static_cast<float>(2 * rx + 2)) + 2;
      int b = engine::mathf::TruncToInt(H(i, 2, seed) * static_cast<float>(2 * ry + 2)) + 2;
      if (!inside(a, b)) continue;
      int sh = cell(a, b);
      int o = engine::mathf::TruncToInt(4.0f * H(i, 3, seed));
      int half = (o + 2) / 2;
      for (int q = 0; q <= o + 1; ++q) {
        int c = a + q - half, r = q > half ? b + 1 : b;
        if (!(c > 0 && c < 2 * rx + 6 && r > 0 && r < 2 * ry + 6 && inside(c, r))) continue;
        auto [px, py] = pixelOf(c, r);
        bool bright = sh > 2 && q == o && H(i, 5, seed) > 0.65f;
        // A sprig is one tone lighter than the leaf it starts on, with the original tone repeated
        // beneath it as its shadow.
        p.Dot(px, py, bright ? colours[5] : colours[std::min(sh + 1, 4)]);
        if (q > 0 && q <= o && inside(c, r - 1)) p.Dot(px, py - 1, colours[sh]);
      }
    }
  }
  for (int r = 1; r <= 2 * ry + 4; ++r)
    for (int c = 1; c <= 2 * rx + 4; ++c) {
      if (!inside(c, r) || cell(c, r) <= 2) continue;
      // Keeps only pixels with nothing above or to the upper right, meaning the lit edge. The hash
      // on 3 by 2 blocks then breaks this edge into short pieces.
      if (inside(c, r + 1) || inside(c + 1, r + 1)) continue;
      if (H(c / 3, r / 2, seed) > 0.45f) {
        auto [px, py] = pixelOf(c, r);
        p.Dot(px, py, colours[4]);
      }
    }
}

void LightShaft(Painter& p, int x, int yBottom, int yTop, int width, int lean) {
  // An empty or inverted range would divide by zero or by a negative height below.
  if (yTop <= yBottom) return;
  const Px c = Alpha(0xF6ECC0, 68);
  for (int Y = yBottom; Y <= yTop; ++Y) {
    float a = static_cast<float>(Y - yBottom) / static_cast<float>(yTop - yBottom);
    // The shaft is brightest halfway up and vanishes at both ends. Across its width it falls off
    // linearly: with a width of 44 the outermost column keeps about 4 percent. The lean shifts it
    // sideways in proportion to height.
    float b = std::sin(kPi * a);
    int shift = engine::mathf::TruncToInt(a * static_cast<float>(lean));
    for (int j = -(width / 2); j <= width / 2; ++j)
      BlendFaded(p, x + j + shift, Y, c,
                 b * (1.0f - static_cast<float>(std::abs(j)) / (0.5f * static_cast<float>(width) + 1.0f)));
  }
}

// ---------------------------------------------------------------- meadow

void ForegroundRidge(Painter& p, int baseline, float amplitude, Px deep, Px light, float frequency, float phase) {
  for (int i = 0; i < 768; ++i) {
    int top = RidgeTop(baseline, amplitude, frequency, phase, i);
    for (int j = 0; j < top; ++j) {
      // A column one pixel high has no gradient, and the division would be 0/0. Squaring t keeps
      // the slope dark for longer: halfway up only a quarter of the light colour is mixed in.
      float t = top == 1 ? 1.0f : static_cast<float>(j) / static_cast<float>(top - 1);
      p.Dot(i, j, DitherMix(p, i, j, deep, light, t * t));
    }
    if (top >= 1) p.Dot(i, top - 1, DitherMix(p, i, top - 1, light, Hex(0xCDD6AB), 0.55f));
  }
}

void Pine(Painter& p, int x, int y, int h, Px c) {
  p.Line(x, y, x, y + h, c, 1);
  for (int i = 3; i < h; i += 2)
    for (int sigma : {-1, 1}) {
      int L = (h - i) / 3;
      // Branches shorten towards the tip: at a height of 13 the lowest starts at 3 pixels. The
      // limit is applied again after the random shortening, so a branch keeps at least one pixel.
      if (L < 2) L = 1;
      L -= engine::mathf::TruncToInt(2.0f * H(i, sigma, x));
      if (L < 2) L = 1;
      int X = x + sigma * L;
      p.Line(x, y + i + 1, X, y + i - 1, c, 1);
      p.Dot(X, y + i, c);
    }
}

void MeadowRock(Painter& p, int x, int y, int w, int h) {
  if (w < 1 || h < 1) return;
  const float fh = static_cast<float>(h);
  for (int a = -(w / 2); a <= w / 2; ++a) {
    float fa = static_cast<float>(a);
    float e = fa / (0.5f * static_cast<float>(w));
    // An elliptical dome whose height is roughened to 85 to 100 percent. Columns higher than half
    // the rock also get a grass cap and hanging moss, so the low flanks stay bare.
    int top = Near(std::sqrt(std::max(0.0f, 1.0f - e * e)) * fh * (0.85f + 0.15f * N(fa / 5.0f, 1, x)));
    for (int i = 0; i <= top; ++i) {
      float fi = static_cast<float>(i);
      p.Dot(x + a, y + i, StoneRamp()[Clamp(FloorInt(e + 2.0f * fi / fh + 1.0f + N(fa / 5.0f, fi / 3.0f, x)), 0, 5)]);
    }
    if (top > h / 2) {
      p.Dot(x + a, y + top, Hex(a % 5 < 2 ? GrassLight : Grass));
      if (H(a / 3, 1, x) > 0.5f) p.Rect(x + a, y + top - 2, 1, 2, Hex(Moss));
    }
  }
}

void Fern(Painter& p, int x, int y, int h) {
  p.Line(x, y, x - 3, y + h, Hex(LeafDark), 1);
  // a equals h - o on every pass, so fronds shorten towards the tip and the length remains above 2
  // until the loop ends. A height of 25 gives 21, 17, 13, 9 and 5.
  int a = h - 4;
  const float fh = static_cast<float>(h);
  for (int o = 4; o < h - 2; o += 4) {
    int Y = y + o;
    float fo = static_cast<float>(o);
    p.Line(x - 1, Y, x - a / 3 - 2, Y + 4, DitherMix(p, x, Y, Hex(Moss), Hex(LeafDark), 0.5f * fo / fh), 2);
    p.Line(x - 1, Y + 1, x + a / 3, Y + 5, DitherMix(p, x, Y + 1, Hex(LeafLight), Hex(LeafSun), 0.6f * fo / fh), 1);
    a -= 4;
  }
}

// ---------------------------------------------------------------- the three scenery layers

void Islands(Painter& p, int layer) {
  if (layer == 1) {
    GhostIsland(p, 150, 556, 116, 68);
    // The shafts come before the distant islands, so the islands cover them. The sea of clouds
    // then paints over the feet of the shafts, whose lower ends lie below its surface.
    LightShaft(p, 415, 300, 555, 44, 26);
    LightShaft(p, 555, 285, 520, 58, 38);
    LightShaft(p, 655, 315, 545, 32, 20);
    DistantIsland(p, 17, 431, 104, 62);
    DistantIsland(p, 265, 500, 99, 67);
    DistantIsland(p, 388, 467, 74, 46);
    DistantIsland(p, 672, 497, 86, 55);
    CloudSea(p);
    SculptedCloud(p, 182, 410, 140, 26, 0x9FBFC0, 0xD8E2D1, 0xF4EFCE);
    SculptedCloud(p, 484, 430, 122, 21, 0xACC7C4, 0xD8E2D1, 0xF4EFCE);
    SculptedCloud(p, 685, 389, 171, 28, 0x9FBFC0, 0xD8E2D1, 0xF4EFCE);
  } else if (layer == 2) {
    GardenIsland(p, 62, 446, 199, 112, false);
    GardenIsland(p, 471, 476, 224, 139, true);
    DistantIsland(p, 363, 545, 44, 26);
    Shard(p, 305, 428, 24, 34);
    Shard(p, 348, 482, 15, 22);
    Shard(p, 416, 448, 11, 16);
    Shard(p, 728, 458, 18, 26);
    SoftEllipse(p, 150, 350, 95, 12, Alpha(0xE9ECD9, 88));
    SoftEllipse(p, 560, 342, 125, 14, Alpha(0xE9ECD9, 88));
    SoftEllipse(p, 420, 366, 70, 9, Alpha(0xEDF0DE, 72));
    CloudWisp(p, 221, 354, 133, Alpha(0xC6D9CA, 190));
    CloudWisp(p, 396, 309, 149, Alpha(0xB8CEC3, 190));
  } else {
    // Any layer other than 1 or 2 gets the meadow. It is built back to front: far ridge, pines,
    // near ridge, then rocks and plants.
    ForegroundRidge(p, 265, 13, Hex(0x5D8578), Hex(0x8BAE97), 3, 12);
    const int pineX[5] = {60, 150, 292, 438, 578};
    const int pineH[5] = {13, 11, 15, 10, 14};
    // RidgeTop must get the same four values as the far ridge above, or the pines float or sink.
    // Two rows are taken off to root the trunks in the slope.
    for (int k = 0; k < 5; ++k) Pine(p, pineX[k], RidgeTop(265, 13, 3, 12, pineX[k]) - 2, pineH[k], Hex(0x4A6A61));
    ForegroundRidge(p, 252, 12, Hex(0x41635B), Hex(0x74967F), 4, 7);
    MeadowRock(p, 33, 285, 31, 19);
    MeadowRock(p, 684, 284, 44, 25);
    Fern(p, 76, 287, 25);
    Fern(p, 713, 287, 31);
    Fern(p, 17, 279, 19);
    Fern(p, 745, 284, 20);
    for (int i = 0; i < 26; ++i) {
      // The two draws stand in separate statements to fix their order. As arguments of one call
      // they could be evaluated in either order, and the picture would depend on the compiler.
      int b = p.Next(0, 7);
      int c = p.Next(6, 13);
      // Splits the tufts into two groups, columns 18..102 and 660..744, leaving the middle open.
      int X = i < 13 ? 18 + 7 * i : 569 + 7 * i;
      p.Line(X, 280 + b, X + 2, 280 + b + c, Hex(i % 2 == 0 ? Moss : Grass), 1);
      if (i % 4 == 0) {
        p.Rect(X + 1, b + 289, 3, 2, Hex(0xEAD9A4));
        p.Dot(X + 2, b + 291, Hex(0xF6EFCD));
      }
    }
    SoftEllipse(p, 150, 316, 120, 13, Alpha(0xE4EAD9, 88));
    SoftEllipse(p, 615, 328, 150, 15, Alpha(0xE4EAD9, 88));
    SoftEllipse(p, 390, 302, 90, 10, Alpha(0xE9EDDA, 72));
    for (int k = 0; k < 26; ++k) {
      int X = p.Next(0, 768);
      int Y = p.Next(285, 505);
      // Brightness cycles through seven steps from 0.55 to 1. Every fifth mote also gets three
      // fainter neighbours, at the right, above and below.
      BlendFaded(p, X, Y, Alpha(0xF6EBC2, 240), 0.55f + 0.45f * static_cast<float>(k % 7) / 6.0f);
      if (k % 5 == 0) {
        const Px faint = Alpha(0xF6EBC2, 140);
        BlendFaded(p, X + 1, Y, faint, 0.9f);
        BlendFaded(p, X, Y + 1, faint, 0.9f);
        BlendFaded(p, X, Y - 1, faint, 0.9f);
      }
    }
  }
}

// ---------------------------------------------------------------- island ground

void BuriedStone(Painter& p, int x, int y, int rx, int ry, int seed) {
  if (rx < 1 || ry < 1) return;
  const auto& ramp = BedrockRamp();
  for (int i = -ry - 1; i <= ry + 1; ++i)
    for (int j = -rx - 1; j <= rx + 1; ++j) {
      // Stones stay more than 5 rows beneath the turf. Since MossBottom repeats with the canvas
      // width, the test also holds for the part of a stone that crosses the seam.
      if (y + i >= MossBottom(x + j) - 5) continue;
      float fi = static_cast<float>(i), fj = static_cast<float>(j);
      float c = fi / static_cast<float>(ry), d = fj / static_cast<float>(rx);
      float q = c * c + d * d + 0.18f * (N(fj / 3.0f, fi / 2.0f, seed) - 0.5f);
      if (q > 1.06f) continue;
      int e = FloorInt(1.25f * c + 0.65f * d + 1.8f + 0.8f * N(fj / 4.0f, fi / 3.0f, seed + 7));
      // The lower rim is one tone darker and the upper right rim, on the next line, one tone
      // lighter, which makes the stone look round. Both results stay within 0..4.
      int index = (c < 0.1f && q > 0.77f) ? std::max(0, std::min(e, 4) - 1) : Clamp(e, 0, 4);
      if (q > 0.7f && c > 0.3f && d > -0.3f) index = std::min(index + 1, 4);
      p.Dot(x + j, y + i, ramp[index]);
    }
  if (rx >= 8) {
    int row = y + ry / 2;
    for (int col = x; col < x + rx / 2; ++col)
      if (row < MossBottom(col) - 5) p.Dot(col, row, ramp[4]);
  }
}

void SoilRoot(Painter& p, Vec2 start, Vec2 control, Vec2 end, int width) {
  const auto& ramp = EarthRamp();
  // Two steps per pixel of the control polygon leave no gaps, and at least one step keeps the
  // division valid when all three points coincide.
  int n = std::max(1, static_cast<int>(std::ceil(2.0f * ((control - start).Length() + (end - control).Length()))));
  for (int i = 0; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    float u = 1.0f - t;
    Vec2 q = start * (u * u) + control * (2.0f * t * u) + end * (t * t);
    int X = Near(q.x), Y = Near(q.y);
    // Points in the turf are skipped instead of ending the root, because roots start one row above
    // the turf's lower edge and become visible only further down.
    if (Y >= MossBottom(X)) continue;
    int w = t < 0.5f ? width : 1;
    p.Rect(X - 1, Y, w + 1, 1, ramp[0]);
    p.Rect(X, Y, w, 1, ramp[t < 0.68f ? 3 : 2]);
    if (i % 7 <= 4 && w > 1) p.Dot(X + 1, Y, ramp[4]);
  }
}

std::vector<Px> IslandGround() {
  Painter p(768, 96, 891);
  const auto& turf = TurfRamp();
  const auto& bedrock = BedrockRamp();
  const auto& earth = EarthRamp();
  for (int i = 0; i < 768; ++i) {
    const float fi = static_cast<float>(i);
    int m = MossBottom(i);
    int d = Near(7.0f * S(fi, 0, 48, 1, 71));
    // The bedrock's upper edge lies at row 27 plus 0 to 20, with 3 more rows where the fine noise
    // is high, so it is uneven both broadly and in detail.
    int f = Near(15.0f * S(fi, 0, 96, 1, 15) + 5.0f * S(fi, 0, 24, 1, 23));
    float strata = 9.0f * S(fi, 0, 48, 1, 113);
    for (int j = 0; j < 96; ++j) {
      const float fj = static_cast<float>(j);
      float z2 = S(fi, fj, 24, 12, 151), z3 = S(fi, fj, 6, 3, 179);
      Px colour;
      if (j >= m) {
        float z5 = S(fi, fj, 12, 4, 197);
        int index;
        // The top row picks only from the three lightest turf tones, giving a broken bright edge.
        // Below it the tone rises with height; the turf starts at row 86 or lower, so the divisor
        // is at least 9.
        if (j == 95)
          index = z5 > 0.68f ? 5 : (z5 > 0.32f ? 4 : 3);
        else
          index = Clamp(FloorInt(3.2f * static_cast<float>(j - m) / static_cast<float>(95 - m) + 1.7f * z5), 0, 5);
        colour = turf[index];
      } else if (j < f + 27 + (z3 > 0.65f ? 3 : 0)) {
        // Bedrock layers are 13 rows thick and waver by up to 9 rows. Rows count upwards here, so
        // the light line lies at the bottom of a layer and the dark one at its top, and the two
        // meet where layers touch.
        float gq = (strata + fj) / 13.0f;
        float g = gq - std::floor(gq);
        float v = fj / 60.0f + 0.6f + 1.8f * z2 + 0.65f * (z3 - 0.5f);
        if (z2 > 0.4f && g < 0.13f) v += 0.7f;
        if (g > 0.86f && z2 < 0.65f) v -= 0.6f;
        colour = bedrock[Clamp(FloorInt(v), 0, 4)];
      } else {
        float v = 1.3f + 1.7f * z2 + 1.1f * (z3 - 0.5f);
        // Soil darkens in a band 5 to 12 rows deep under the turf, and once more directly beneath
        // it, as if in shadow.
        if (j > m - d - 5) v -= 0.9f;
        if (j > m - 2) v -= 0.7f;
        colour = earth[Clamp(FloorInt(v), 0, 4)];
      }
      p.Dot(i, j, colour);
    }
  }
  // From here on all details share one generator, so an added or removed draw changes everything
  // that is placed later. The base colours above come from hashes and aren't affected.
  for (int k = 0; k < 240; ++k) {
    int X = p.Next(0, 768);
    int Y = p.Next(9, 81);
    int n = p.Next(2, 6);
    // Row 45 only approximates the uneven boundary between bedrock and soil, so a mark near it may
    // use the other material's colours.
    const auto& ramp = Y < 45 ? bedrock : earth;
    int e = p.Next(1, 4);
    for (int q = 0; q < n; ++q) {
      int col = X + q, row = Y + (q == n - 1 ? 1 : 0);
      if (row >= MossBottom(col) - 4) continue;
      p.Dot(col, row, ramp[e]);
      if (q > 0 && q < n - 1) p.Dot(col, row - 1, ramp[std::max(e - 1, 0)]);
    }
  }
  for (int k = 0; k < 47; ++k) {
    // The first stone is fixed at column 766 so that one crosses the seam, and no draw is used for
    // its column. Every fifth stone is a large one, wide enough for the light streak in
    // BuriedStone.
    int X = k == 0 ? 766 : p.Next(0, 768);
    int Y = p.Next(14, 71);
    int rx = k % 5 == 0 ? p.Next(8, 14) : p.Next(3, 7);
    int ry = std::max(2, p.Next(-1, 2) + rx / 2);
    BuriedStone(p, X, Y, rx, ry, 419 + k);
  }
  for (int k = 0; k < 28; ++k) {
    // Roots are spread about 27 columns apart with a jitter of 7, which avoids bunches and bare
    // stretches. The first is pinned to the seam without a jitter draw.
    int X = k == 0 ? 767 : p.Next(-7, 8) + (768 * k) / 28;
    int Y = MossBottom(X) + 1;
    float L = static_cast<float>(p.Next(17, 43));
    float a = static_cast<float>(p.Next(-10, 11));
    float b = static_cast<float>(p.Next(-5, 6));
    Vec2 start{static_cast<float>(X), static_cast<float>(Y)};
    Vec2 control{start.x + a, start.y - 0.45f * L};
    Vec2 end{start.x + 0.5f * a + b, start.y - L};
    SoilRoot(p, start, control, end, k % 4 == 0 ? 2 : 1);
    float l = static_cast<float>(p.Next(8, 18));
    float sigma = k % 2 == 1 ? 1.0f : -1.0f;
    // These weights are the quadratic curve at t = 0.5, so the side root starts exactly on the
    // main root. The sides alternate with k.
    Vec2 P = start * 0.25f + control * 0.5f + end * 0.25f;
    SoilRoot(p, P, {P.x + 7 * sigma, P.y - 3}, {P.x + 10 * sigma, P.y - l}, 1);
  }
  for (int k = 0; k < 17; ++k) {
    int X = p.Next(0, 768);
    int Y = p.Next(13, 56);
    p.Rect(X, Y, 2, 1, earth[4]);
    p.Dot(X + 1, Y + 1, earth[5]);
    p.Dot(X + 4, Y - 2, earth[3]);
  }
  for (int k = 0; k < 67; ++k) {
    int X = p.Next(0, 768);
    int Y = p.Next(89, 94);
    p.Line(X - 2, Y - 1, X, Y + 1, Hex(Moss), 1);
    // Capped at the top row 95; without this, the tips of tufts standing at row 93 would be
    // clipped away.
    int Y1 = std::min(Y + 3, 95);
    p.Line(X, Y, X + 2, Y1, Hex(Grass), 1);
    p.Dot(X + 2, Y1, Hex(k % 4 == 0 ? GrassLight : Grass));
    if (k % 3 == 0) p.Rect(X - 3, Y + 1, 2, 1, Hex(GrassLight));
  }
  // The explicit move is needed because Pixels is a member of a local object, which the language
  // would copy on return.
  return std::move(p.Pixels);
}

}  // namespace PixelLandscape
