// The rasteriser's fast loops against a slow reference: the plain per-pixel
// form the rasteriser had before its fills were sped up (every pixel of the box
// tested against the three edges, every sample through the general bilinear
// fetch with wrapping, source-over with its three divisions). Every byte of
// every case must match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/internal/PixelKernels.h"

using namespace engine;

namespace {

// ---- The reference, kept as it was -------------------------------------------------------------

Color32 SlowOver(Color32 src, Color32 dst) {
  // A clear source leaves the destination untouched, colour bytes included, even where the
  // destination is itself clear.
  if (src.a == 0) return dst;
  // An opaque source, or a clear destination, takes the source bytes as they are. These two exits
  // also leave src.a at 1 or more, so the divisor a below is never zero.
  if (src.a == 255 || dst.a == 0) return src;
  // k is the share of the destination that still shows, cut down by integer division. With src.a
  // 128 over dst.a 100, k is 127 * 100 / 255 = 49 and the result's alpha is 177. The cuts happen
  // here and in each channel, so merging the divisions would change bytes.
  const int k = (255 - src.a) * dst.a / 255;
  const int a = src.a + k;
  auto channel = [&](int s, int d) { return static_cast<uint8_t>((src.a * s + k * d) / a); };
  return {channel(src.r, dst.r), channel(src.g, dst.g), channel(src.b, dst.b), static_cast<uint8_t>(a)};
}

// Adding 127 before dividing rounds to the nearest step: 128 * 128 gives 16511 / 255 = 64. A
// factor of 255 gives the other factor back unchanged.
uint8_t SlowMul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// The source is scaled by its own alpha with rounding, then added and held at 255: 200 at alpha
// 128 adds 100, so onto 200 it gives 255. The destination keeps its alpha, so additive drawing
// never makes a clear picture opaque.
Color32 SlowAdd(Color32 s, Color32 d) {
  auto ch = [&](int sc, int dc) { return static_cast<uint8_t>(std::min(255, dc + (sc * s.a + 127) / 255)); };
  return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), d.a};
}

// The remainder of a negative number is negative in C++, hence the second step: for size 7, -1 % 7
// is -1, plus 7 is 6, the last texel. Clamp turns the same -1 into 0.
int SlowWrap(int i, int size, WrapMode wrap) {
  return wrap == WrapMode::Repeat ? ((i % size) + size) % size : std::clamp(i, 0, size - 1);
}

Color32 SlowTexel(const Texture& t, int x, int y) {
  return t.Pixels()[static_cast<size_t>(SlowWrap(y, t.Height(), t.Wrap())) * t.Width() + SlowWrap(x, t.Width(), t.Wrap())];
}

Color32 SlowMix4(Color32 c00, Color32 c10, Color32 c01, Color32 c11, float ax, float ay) {
  // Each channel is mixed along x in both rows, then along y, without weighting by alpha, so the
  // colour of a clear texel still bleeds into its neighbours. The half is added in double on
  // purpose: 0.49999997f + 0.5f rounds to 1 in float and would give 1 instead of 0.
  auto mix = [&](uint8_t p, uint8_t q, uint8_t r, uint8_t s) {
    float top = p + (q - p) * ax, bottom = r + (s - r) * ax;
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(top + (bottom - top) * ay) + 0.5));
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
          mix(c00.a, c10.a, c01.a, c11.a)};
}

Color32 SlowSample(const Texture& t, float u, float v) {
  float fx = u * t.Width(), fy = v * t.Height();
  if (t.Filter() == FilterMode::Point) {
    // Point sampling holds the index at the edge texels and never looks at the wrap mode. The test
    // f > 0 is false for a NaN as well, which therefore reads texel 0.
    auto index = [](float f, int size) { return f > 0 ? std::min(static_cast<int>(f), size - 1) : 0; };
    return t.Pixels()[static_cast<size_t>(index(fy, t.Height())) * t.Width() + index(fx, t.Width())];
  }
  // Texel centres lie at half coordinates, so the shift puts them on whole numbers. A coordinate
  // of 0.2 becomes -0.3: the left texel is -1, the weight of the right one is 0.7, and SlowTexel
  // wraps or clamps the -1.
  fx -= 0.5f;
  fy -= 0.5f;
  float x0 = std::floor(fx), y0 = std::floor(fy);
  float ax = fx - x0, ay = fy - y0;
  int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
  return SlowMix4(SlowTexel(t, ix, iy), SlowTexel(t, ix + 1, iy), SlowTexel(t, ix, iy + 1), SlowTexel(t, ix + 1, iy + 1),
                  ax, ay);
}

// Pixels are stored row by row, so (x, y) is px[y * width + x], the same layout the rasteriser's
// Pixels() is compared in.
struct Picture {
  int width, height;
  std::vector<Color32> px;
};

// Draws one triangle inside the box from (cx0, cy0) up to but not including (cx1, cy1). Three edge
// functions decide which pixel centres are covered, and the same three functions, divided by the
// area, become planes that give uv and colour at each centre.
void SlowTriangle(Picture& pic, const Texture& tex, BlendMode blend, int cx0, int cy0, int cx1, int cy1,
                  const DrawVertex& a, const DrawVertex& b0, const DrawVertex& c0) {
  auto edge = [](const DrawVertex& p, const DrawVertex& q, float x, float y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  const DrawVertex* pb = &b0;
  const DrawVertex* pc = &c0;
  float area = edge(a, *pb, pc->x, pc->y);
  // Written as a negated comparison so that a NaN area leaves here too, along with triangles that
  // have practically no area.
  if (!(std::fabs(area) > 1e-12f)) return;
  // Either winding is drawn. Swapping b and c makes the area positive, so inside means a positive
  // value for all three edges; the pointers carry each vertex's uv and colour along with its
  // position.
  if (area < 0) {
    std::swap(pb, pc);
    area = -area;
  }
  const DrawVertex& b = *pb;
  const DrawVertex& c = *pc;
  float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  // One infinite or NaN bound makes the whole sum non-finite, so a single test covers all four.
  if (!std::isfinite(minX + maxX + minY + maxY)) return;
  // The limits are applied while the values are still floats, since converting a float beyond
  // int's range is undefined. The box may be a pixel too large on a side, which costs time only: x
  // from 6.8 to 33.8 gives columns 6 to 34 and the edge test settles the rest.
  int x0 = std::max(cx0, static_cast<int>(std::floor(std::max(minX - 0.5f, -1.0f))));
  int x1 = std::min(cx1 - 1, static_cast<int>(std::ceil(std::min(maxX, 1e8f))));
  int y0 = std::max(cy0, static_cast<int>(std::floor(std::max(minY - 0.5f, -1.0f))));
  int y1 = std::min(cy1 - 1, static_cast<int>(std::ceil(std::min(maxY, 1e8f))));
  // An edge as a linear function, ex * x + ey * y + e0, which is zero on the edge and positive on
  // the triangle's side.
  struct Line {
    float ex, ey, e0;
    bool topLeft;
  };
  auto makeLine = [](const DrawVertex& p, const DrawVertex& q) {
    float ex = -(q.y - p.y), ey = q.x - p.x;
    // The flag marks a level edge that runs right (a top edge) or an edge that runs up (a left
    // edge), with y growing downwards. Two triangles sharing an edge walk it in opposite
    // directions, so only one of them has the flag and a centre exactly on the edge is drawn once.
    return Line{ex, ey, -(ex * p.x + ey * p.y), (p.y == q.y && q.x > p.x) || q.y < p.y};
  };
  // Line i lies opposite vertex i: L[0] is zero along b-c and equals the area at a. Times inv it
  // is therefore the weight of a, which is what plane below relies on.
  const Line L[3] = {makeLine(b, c), makeLine(c, a), makeLine(a, b)};
  const float inv = 1.0f / area;
  // Turns three vertex values into value = dx * x + dy * y + base by summing the edge functions
  // weighted with them.
  auto plane = [&](float va, float vb, float vc, float& dx, float& dy, float& base) {
    dx = (va * L[0].ex + vb * L[1].ex + vc * L[2].ex) * inv;
    dy = (va * L[0].ey + vb * L[1].ey + vc * L[2].ey) * inv;
    base = (va * L[0].e0 + vb * L[1].e0 + vc * L[2].e0) * inv;
  };
  float udx, udy, u0, vdx, vdy, v0;
  plane(a.u, b.u, c.u, udx, udy, u0);
  plane(a.v, b.v, c.v, vdx, vdy, v0);
  // White is only a shortcut, because SlowMul by 255 changes nothing. Uniform is more than that:
  // it takes the vertex colour exactly, where the planes could round it.
  const bool uniform = a.color == b.color && b.color == c.color;
  const bool white = uniform && a.color == Color32{255, 255, 255, 255};
  float cp[4][3] = {};
  plane(a.color.r, b.color.r, c.color.r, cp[0][0], cp[0][1], cp[0][2]);
  plane(a.color.g, b.color.g, c.color.g, cp[1][0], cp[1][1], cp[1][2]);
  plane(a.color.b, b.color.b, c.color.b, cp[2][0], cp[2][1], cp[2][2]);
  plane(a.color.a, b.color.a, c.color.a, cp[3][0], cp[3][1], cp[3][2]);
  for (int y = y0; y <= y1; ++y) {
    const float py = y + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float px = x + 0.5f;
      bool inside = true;
      for (const Line& l : L) {
        // The bracketed part is constant along the row and is added up first. Keep this grouping:
        // float sums regrouped can round differently, and a last-bit change flips ties and moves
        // pixels. The uv sums further down are grouped the same way.
        const float e = l.ex * px + (l.ey * py + l.e0);
        inside = inside && (e > 0 || (e == 0 && l.topLeft));
      }
      if (!inside) continue;
      Color32 s = SlowSample(tex, udx * px + (udy * py + u0), vdx * px + (vdy * py + v0));
      // Neither blend would change the pixel here: SlowOver returns the destination, and SlowAdd
      // adds (0 + 127) / 255 = 0.
      if (s.a == 0) continue;
      if (!white) {
        Color32 k = a.color;
        if (!uniform) {
          auto ch = [&](const float* pl) {
            // Summed from left to right, unlike the uv planes, with the half for rounding last.
            // The limits catch planes that rounding carries slightly past 0 or 255, which would
            // otherwise wrap round in the byte.
            float f = pl[0] * px + pl[1] * py + pl[2] + 0.5f;
            return static_cast<uint8_t>(f <= 0 ? 0 : (f >= 255 ? 255 : static_cast<int>(f)));
          };
          k = {ch(cp[0]), ch(cp[1]), ch(cp[2]), ch(cp[3])};
        }
        s = {SlowMul(s.r, k.r), SlowMul(s.g, k.g), SlowMul(s.b, k.b), SlowMul(s.a, k.a)};
      }
      Color32& d = pic.px[static_cast<size_t>(y) * pic.width + x];
      d = blend == BlendMode::Additive ? SlowAdd(s, d) : SlowOver(s, d);
    }
  }
}

void SlowDraw(Picture& pic, const Texture& tex, BlendMode blend, const Rect* clip, const std::vector<DrawVertex>& v,
              const std::vector<uint32_t>& idx) {
  int cx0 = 0, cy0 = 0, cx1 = pic.width, cy1 = pic.height;
  if (clip) {
    // A limit that is not finite falls back to lo. The others are rounded, halves away from zero,
    // and held in range before the cast: 4.5 becomes 5 and 3.2 becomes 3.
    auto toInt = [](float f, int lo, int hi) {
      return std::isfinite(f) ? static_cast<int>(std::clamp(std::round(f), static_cast<float>(lo), static_cast<float>(hi))) : lo;
    };
    cx0 = toInt(clip->x, 0, pic.width);
    // Using cx0 as the lower limit makes a clip with a negative width come out empty. The rows
    // have no such limit, so cy1 can end up above cy0; the test that follows catches both.
    cx1 = toInt(clip->xMax(), cx0, pic.width);
    cy0 = std::max(cy0, toInt(clip->y, 0, pic.height));
    cy1 = std::min(cy1, toInt(clip->yMax(), 0, pic.height));
  }
  if (cx0 >= cx1 || cy0 >= cy1) return;
  // Indices are taken in threes and one or two left over are ignored. Triangles are drawn in list
  // order, which matters as soon as they overlap.
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    SlowTriangle(pic, tex, blend, cx0, cy0, cx1, cy1, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
}

// ---- The cases ---------------------------------------------------------------------------------

// A soft round spot: alpha falls from the middle to nothing well inside the
// corners, as the effect sprites do.
std::shared_ptr<Texture> SoftSpot(int size) {
  std::vector<Color32> px(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Offsets run from the middle of the picture to the texel's centre, as shares of the size.
      // Alpha reaches zero at 1 / 2.4, about 0.417, so for size 16 the spot ends some 6.7 texels
      // from the middle and the rim is clear.
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      const float fall = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) * 2.4f);
      // Red and green stay in a byte without wrapping for the sizes used: at 24, red ends at 212
      // and green at 181.
      px[static_cast<size_t>(y) * size + x] = {static_cast<uint8_t>(120 + x * 4), static_cast<uint8_t>(250 - y * 3),
                                               static_cast<uint8_t>((x * y) % 256), static_cast<uint8_t>(fall * 255)};
    }
  return Texture::Create(size, size, px, "spot", FilterMode::Bilinear);
}

// Odd colours in a small picture of uneven sides, opaque or with clear, opaque
// and translucent texels side by side (in runs of columns where it is 7 wide).
std::shared_ptr<Texture> Ramp(int w, int h, bool opaque = false) {
  std::vector<Color32> px(static_cast<size_t>(w) * h);
  for (int i = 0; i < w * h; ++i) {
    // The kinds repeat every seven texels: 2, 3 and 5 are opaque, 4 is translucent and 0, 1 and 6
    // are clear. At width 7, k is also the column. The translucent alpha stays in 1..254; texel 4
    // gets 1 + 212 = 213.
    const int k = i % 7;
    const int alpha = opaque || k == 2 || k == 3 || k == 5 ? 255 : k == 4 ? 1 + (i * 53) % 254 : 0;
    // The casts wrap modulo 256, which scatters the colours: texel 30 has green 255 - 330 = -75,
    // stored as 181. Clear texels get colours too, so a bilinear fetch that dropped them would
    // show up.
    px[static_cast<size_t>(i)] = {static_cast<uint8_t>(i * 37), static_cast<uint8_t>(255 - i * 11),
                                  static_cast<uint8_t>(i * 101 + 7), static_cast<uint8_t>(alpha)};
  }
  return Texture::Create(w, h, px, "ramp", FilterMode::Bilinear);
}

// A quad given by its centre, half sizes and turn. A negative half size mirrors it: the corners
// swap sides, so the winding changes and the shared diagonal runs the other way.
struct Shape {
  const char* name;
  float cx, cy, halfW, halfH, degrees;
  float u0, v0, u1, v1;  // uv of the quad's corners
};

std::vector<DrawVertex> Quad(const Shape& s, const Color32 colours[4]) {
  const float r = s.degrees * 3.14159265f / 180.0f, cs = std::cos(r), sn = std::sin(r);
  // The corners go round the quad from (-, -) through (+, -) and (+, +) to (-, +). The index list
  // 0, 1, 2, 0, 2, 3 used with it therefore splits the quad along the diagonal from corner 0 to
  // corner 2, and colours[i] belongs to corner i.
  const float cx[4] = {-s.halfW, s.halfW, s.halfW, -s.halfW}, cy[4] = {-s.halfH, -s.halfH, s.halfH, s.halfH};
  const float us[4] = {s.u0, s.u1, s.u1, s.u0}, vs[4] = {s.v0, s.v0, s.v1, s.v1};
  std::vector<DrawVertex> v(4);
  for (int i = 0; i < 4; ++i)
    v[static_cast<size_t>(i)] = {s.cx + cx[i] * cs - cy[i] * sn, s.cy + cx[i] * sn + cy[i] * cs, colours[i], us[i], vs[i]};
  return v;
}

// Finds the first differing pixel in row order and turns its index back into x and y. It expects
// got to have at least as many pixels as want.
std::string Describe(const Picture& want, const std::vector<Color32>& got) {
  for (size_t i = 0; i < want.px.size(); ++i)
    if (!(want.px[i] == got[i])) {
      const Color32 w = want.px[i], g = got[i];
      return "first difference at (" + std::to_string(i % want.width) + ", " + std::to_string(i / want.width) +
             "): want " + std::to_string(w.r) + "," + std::to_string(w.g) + "," + std::to_string(w.b) + "," +
             std::to_string(w.a) + " got " + std::to_string(g.r) + "," + std::to_string(g.g) + "," +
             std::to_string(g.b) + "," + std::to_string(g.a);
    }
  return "same";
}

}  // namespace

// Point and bilinear, unrotated and rotated, untinted, tinted and per-vertex
// colour, over and additive, onto opaque, translucent, clear and patterned
// pictures, both wrap modes with uvs past the edge, clipped: every byte as the
// reference draws it, drawn at once and queued in bands.
TEST(SoftwareRasterizerExact, FastLoopsMatchTheReference) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The sizes are chosen against a 41 by 31 picture. Around x = 20.5 a half width of 8 puts the
  // sides at 12.5 and 28.5, right on pixel centres. Around x = 20 a half width of 7 gives the
  // reference a box of columns 12 to 27, 16 in all, and 7.5 gives 12 to 28, which is 17.
  const Shape shapes[] = {
      {"unrotated", 20.3f, 15.6f, 13.5f, 9.75f, 0, 0, 0, 1, 1},
      {"unrotated, mirrored (the other diagonal)", 19.6f, 14.2f, -12.5f, 10.25f, 0, 0, 1, 1, 0},
      // Every row reads a texel row of its own, or rows above and below the picture read its edge rows.
      {"unrotated, shrunk upright", 20.3f, 15.6f, 13.5f, 2.25f, 0, 0, 0, 1, 1},
      {"unrotated, shrunk both ways, mirrored", 20.3f, 15.6f, -9.5f, 2.25f, 0, 0, 0, 3, 1},
      {"unrotated, uvs past the edges", 20.3f, 15.6f, 11.5f, 12.75f, 0, -0.4f, -1.2f, 1.3f, 2.2f},
      {"rotated 30", 20.5f, 14.5f, 15.0f, 11.0f, 30, 0, 0, 1, 1},
      {"rotated 181, uvs past the edges", 19.1f, 16.8f, 12.5f, 14.0f, 181, -1.3f, -0.6f, 2.7f, 1.9f},
      {"a quarter turn, mirrored", 22.0f, 15.5f, 9.0f, 13.0f, 90, 1, 0, 0, 1},
      {"larger than the picture", 20.0f, 15.0f, 45.0f, 35.0f, 12, 0, 0, 1, 1},
      {"huge uvs", 20.0f, 15.0f, 10.0f, 10.0f, 20, -3.0e7f, 2.0e6f, 4.0e7f, -9.0e6f},
      {"tiny", 10.4f, 10.9f, 0.4f, 0.3f, 45, 0, 0, 1, 1},
      // Narrow boxes test whole rows of centres at once: up to the widest such box, and just past it.
      {"narrow, on the pixel centres", 20.5f, 15.5f, 3.0f, 6.0f, 0, 0, 0, 1, 1},
      {"narrow, a quarter turn and an eighth", 20.5f, 15.5f, 4.0f, 4.0f, 45, 0, 0, 1, 1},
      {"the widest narrow box", 20.0f, 15.0f, 7.0f, 5.0f, 0, 0, 0, 1, 1},
      {"one pixel past the widest narrow box", 20.0f, 15.0f, 7.5f, 5.0f, 0, 0, 0, 1, 1},
      {"a thin sliver", 20.3f, 15.1f, 7.2f, 0.6f, 10, 0, 0, 1, 1},
      // Edges straight through pixel centres, the diagonal too: every tie goes by the top-left rule.
      {"on the pixel centres", 20.5f, 15.5f, 8.0f, 6.0f, 0, 0, 0, 1, 1},
      {"degenerate", 15.0f, 15.0f, 10.0f, 0.0f, 0, 0, 0, 1, 1},
      {"huge vertices", 1.0e9f, -3.0e9f, 4.0e9f, 5.0e9f, 10, 0, 0, 1, 1},
      {"not finite vertices", nan, 15.0f, 10.0f, 10.0f, 0, 0, 0, 1, 1},
      {"not finite uvs", 15.0f, 15.0f, 10.0f, 10.0f, 33, 0, 0, inf, nan},
  };
  const Color32 white{255, 255, 255, 255};
  // The corners are in the order Quad expects. Four equal colours take the uniform path, four
  // whites skip the tint, and differing ones go through the colour planes.
  struct Tint {
    const char* name;
    Color32 corners[4];
  };
  const Tint tints[] = {
      {"untinted", {white, white, white, white}},
      {"tinted", {{255, 140, 60, 170}, {255, 140, 60, 170}, {255, 140, 60, 170}, {255, 140, 60, 170}}},
      // Opaque texels stay opaque: a shaded limb.
      {"tinted, opaque", {{194, 150, 91, 255}, {194, 150, 91, 255}, {194, 150, 91, 255}, {194, 150, 91, 255}}},
      {"clear tint", {{90, 90, 90, 0}, {90, 90, 90, 0}, {90, 90, 90, 0}, {90, 90, 90, 0}}},
      {"per vertex", {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 30}, white}},
  };
  // The clip only narrows the box the loops walk: tried on two grounds.
  struct Ground {
    const char* name;
    Color32 fill;
    bool pattern, clipped;
  };
  // The patterned grounds start clear, because source-over onto alpha 0 copies the source bytes;
  // on any other fill the pattern would be blended and lose its alphas.
  const Ground grounds[] = {{"opaque", {30, 60, 90, 255}, false, false},
                            {"translucent", {200, 10, 120, 140}, false, true},
                            {"patterned", {0, 0, 0, 0}, true, false},
                            {"patterned", {0, 0, 0, 0}, true, true}};
  std::vector<std::shared_ptr<Texture>> textures = {SoftSpot(16), Ramp(7, 5), Ramp(1, 6), Ramp(5, 1, true)};
  // The fractional edges make the clip's rounding count: x 4.5 starts at column 5 and y 3.2 at row
  // 3.
  const Rect clip{4.5f, 3.2f, 25.0f, 20.6f};
  // 41 is five groups of eight and one more, so full-width rows leave a remainder for loops that
  // take several pixels at a time.
  const int w = 41, h = 31;
  int compared = 0;
  // With the eight-pixel kernels where this processor has them, and with the plain loops of one without.
  for (bool wide : {true, false})
  for (const auto& tex : textures)
    for (FilterMode filter : {FilterMode::Point, FilterMode::Bilinear})
      for (WrapMode wrap : {WrapMode::Clamp, WrapMode::Repeat}) {
        // The texture objects are shared by all the cases, so both settings are made anew for each
        // combination. The reference reads them from the texture as well.
        tex->SetFilter(filter);
        tex->SetWrap(wrap);
        for (const Shape& shape : shapes)
          for (const Tint& tint : tints)
            for (const Ground& ground : grounds)
              for (BlendMode blend : {BlendMode::Normal, BlendMode::Additive}) {
                  const bool clipped = ground.clipped;
                  const std::vector<DrawVertex> v = Quad(shape, tint.corners);
                  const std::vector<uint32_t> idx = {0, 1, 2, 0, 2, 3};
                  // Each case gets a fresh rasteriser, so no picture or setting carries over from
                  // the one before.
                  SoftwareRasterizer now;
                  now.AllowWideKernels(wide);
                  now.Reset(w, h, ground.fill);
                  if (ground.pattern) {
                    // Texels of every alpha, copied as they are onto the clear picture.
                    std::vector<Color32> px(static_cast<size_t>(w) * h);
                    // Every third pixel is opaque and the rest run through the other alphas, zero
                    // included: pixel 256 has 256 * 29 % 256 = 0.
                    for (size_t i = 0; i < px.size(); ++i)
                      px[i] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), static_cast<uint8_t>(i),
                               static_cast<uint8_t>(i % 3 == 0 ? 255 : (i * 29) % 256)};
                    auto back = Texture::Create(w, h, px, "back");
                    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
                    // This quad covers the picture exactly with uv from 0 to 1, so each pixel
                    // centre falls on the centre of its own texel.
                    const std::vector<DrawVertex> bv = {
                        {0, 0, white, 0, 0}, {fw, 0, white, 1, 0}, {fw, fh, white, 1, 1}, {0, fh, white, 0, 1}};
                    now.DrawTriangles(*back, BlendMode::Normal, nullptr, bv.data(), idx.data(), idx.size());
                  }
                  // The reference starts from the rasteriser's own ground, copied before the draw
                  // under test. Any difference then comes from that one draw and not from how the
                  // ground was made.
                  Picture want{w, h, now.Pixels()};
                  SlowDraw(want, *tex, blend, clipped ? &clip : nullptr, v, idx);
                  now.DrawTriangles(*tex, blend, clipped ? &clip : nullptr, v.data(), idx.data(), idx.size());
                  // The message, with its Describe call, is only built when the assertion fails,
                  // so it costs nothing in the passing cases.
                  ASSERT_EQ(now.Pixels(), want.px)
                      << tex->Width() << "x" << tex->Height() << (filter == FilterMode::Point ? " point" : " bilinear")
                      << (wrap == WrapMode::Repeat ? " repeat, " : " clamp, ") << shape.name << ", " << tint.name
                      << ", onto " << ground.name << (blend == BlendMode::Additive ? ", additive" : ", over")
                      << (clipped ? ", clipped" : "") << (wide ? "" : ", plain loops") << ": " << Describe(want, now.Pixels());
                  ++compared;
                }
      }
  // Guards against a list emptied by mistake, which would let the test pass without comparing
  // anything. As the lists stand, 21 shapes, 5 tints, 4 grounds, 2 blends, 4 textures, 2 filters,
  // 2 wraps and 2 kernel choices make 26,880 cases.
  EXPECT_GT(compared, 0);
}

// Many rotated, tinted bilinear spots queued at once (so the rows are drawn in
// bands on several threads) give the reference's picture too.
TEST(SoftwareRasterizerExact, QueuedBandsMatchTheReference) {
  auto spot = SoftSpot(24);
  const int w = 160, h = 120;
  // The fill must equal the one given to BeginFrame below, since the two pictures start separately
  // here.
  Picture want{w, h, std::vector<Color32>(static_cast<size_t>(w) * h, {12, 40, 70, 255})};
  SoftwareRasterizer now;
  now.BeginFrame(w, h, {12, 40, 70, 255});
  std::vector<DrawVertex> all;
  std::vector<uint32_t> idx;
  for (uint32_t i = 0; i < 200; ++i) {
    // Alpha runs from 60 to 249, so no spot is opaque and overlapping spots depend on their order.
    // A band that drew them out of order would give other bytes.
    const Color32 c{static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3), 200, static_cast<uint8_t>(60 + i % 190)};
    const Color32 corners[4] = {c, c, c, c};
    const Shape s{"", static_cast<float>((i * 37) % w), static_cast<float>((i * 53) % h), 6.0f + i % 23, 5.0f + i % 17,
                  static_cast<float>(i * 29), 0, 0, 1, 1};
    const std::vector<DrawVertex> v = Quad(s, corners);
    // Taken before the insert, so it is the index of this quad's first corner: the fourth spot has
    // base 12 and uses 12, 13, 14, 12, 14, 15.
    const uint32_t base = static_cast<uint32_t>(all.size());
    all.insert(all.end(), v.begin(), v.end());
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + k);
  }
  // Two draws per spot batch: half over, half additive.
  const size_t half = idx.size() / 2;
  std::vector<uint32_t> first(idx.begin(), idx.begin() + static_cast<ptrdiff_t>(half)), second(idx.begin() + static_cast<ptrdiff_t>(half), idx.end());
  SlowDraw(want, *spot, BlendMode::Normal, nullptr, all, first);
  SlowDraw(want, *spot, BlendMode::Additive, nullptr, all, second);
  // Queued in the order the reference drew them, over first and additive second; the blends do not
  // commute. The vertex and index vectors stay alive and unchanged until after Flush.
  now.Queue(*spot, BlendMode::Normal, nullptr, all.data(), first.data(), first.size());
  now.Queue(*spot, BlendMode::Additive, nullptr, all.data(), second.data(), second.size());
  now.Flush();
  // Two edges bound a single band, so more than two means the rows really were split. Without this
  // check the test could pass with no threading involved.
  ASSERT_GT(now.BandEdges().size(), 2u) << "drawn in one band: the threads were not tried";
  EXPECT_EQ(now.Pixels(), want.px) << Describe(want, now.Pixels());
}

// The four-channel kernels against the plain ones over every byte they take.
TEST(SoftwareRasterizerExact, PixelKernelsMatchThePlainArithmetic) {
  // A plain cast cuts towards zero, so negative values are the ones that tell these functions
  // apart: -1e-9 must floor to -1 and ceil to 0. Near 2^24 a float holds no fraction, and 16777215
  // + 0.5 is already the whole number 16777216.
  for (int x : {0, 1, -1, 7, 123456, -123457, 16777215, -16777216})
    for (float f : {0.0f, 0.25f, 0.5f, 0.999999f, -0.0f, -1e-9f, -0.5f, -0.999999f}) {
      const float v = static_cast<float>(x) + f;
      ASSERT_EQ(pixel::FloorToInt(v), static_cast<int>(std::floor(v))) << v;
      ASSERT_EQ(pixel::CeilToInt(v), static_cast<int>(std::ceil(v))) << v;
    }
  // Four pixels' texel coordinates against the one-by-one arithmetic of the
  // reference, along rows that cross the picture's edges, both ways round.
  {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
      // One row's coordinates: u is udx * px + uRow at pixel centre px, with the row's share of
      // the plane already folded into uRow, and v likewise.
      float udx, uRow, vdx, vRow;
    };
    // The first row starts left of the picture, enters where u passes 0 near px 23.8 and leaves
    // near px 100.8, so one walk meets both edges.
    const Row rows[] = {{0.013f, -0.31f, -0.0071f, 1.2f}, {-0.02f, 5.5f, 0.03f, -7.25f}, {1.0f / 3, 0.1f, 0, 0.5f},
                        {0.0041f, 0.99f, 0.0009f, 0.001f}, {2.5e-4f, -1.0e-6f, -3.0e-4f, 0.25f}};
    const int sizes[][2] = {{16, 16}, {7, 5}, {1, 6}, {256, 3}};
    auto index = [](float f, int n) { return f > 0 ? std::min(static_cast<int>(f), n - 1) : 0; };
    for (const Row& r : rows)
      for (const auto& size : sizes) {
        // A whole row's texel columns, from every start to a few ends (four at a time, and the rest).
        for (int x0 = -9; x0 < 3; ++x0)
          for (int x1 : {x0, x0 + 1, x0 + 2, x0 + 3, x0 + 4, 290}) {
            // x1 is inclusive, so x1 - x0 + 1 columns are wanted; the three more leave room for a
            // last group of four that starts on the final column. The filler -7 can never be a
            // valid index, so a column left unwritten fails.
            std::vector<int> columns(static_cast<size_t>(x1 - x0 + 4), -7);
            pixel::PointColumns(x0, x1, r.udx, r.uRow, static_cast<float>(size[0]), size[0], columns.data());
            for (int x = x0; x <= x1; ++x)
              ASSERT_EQ(columns[static_cast<size_t>(x - x0)],
                        index((r.udx * (static_cast<float>(x) + 0.5f) + r.uRow) * static_cast<float>(size[0]), size[0]))
                  << x0 << ".." << x1 << " at " << x;
          }
        // Steps of three under groups of four make neighbouring groups overlap, so the same pixel
        // is checked in different places of a group.
        for (int x = -9; x < 300; x += 3) {
          const int tw = size[0], th = size[1];
          const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);
          pixel::Coords4 bq, pq;
          pixel::BilinearCoords(x, r.udx, r.uRow, ftw, r.vdx, r.vRow, fth, bq);
          pixel::PointCoords(x, r.udx, r.uRow, ftw, tw, r.vdx, r.vRow, fth, th, pq);
          for (int j = 0; j < 4; ++j) {
            const float px = static_cast<float>(x + j) + 0.5f;
            // The bilinear indices are compared before any wrapping, so they may be negative or
            // past the picture, while the point indices are already held inside it. The weights
            // are compared exactly, without a tolerance.
            const float fx = (r.udx * px + r.uRow) * ftw - 0.5f, fy = (r.vdx * px + r.vRow) * fth - 0.5f;
            ASSERT_EQ(bq.ix[j], static_cast<int>(std::floor(fx))) << x + j;
            ASSERT_EQ(bq.iy[j], static_cast<int>(std::floor(fy))) << x + j;
            ASSERT_EQ(bq.ax[j], fx - std::floor(fx)) << x + j;
            ASSERT_EQ(bq.ay[j], fy - std::floor(fy)) << x + j;
            ASSERT_EQ(pq.ix[j], index((r.udx * px + r.uRow) * ftw, tw)) << x + j;
            ASSERT_EQ(pq.iy[j], index((r.vdx * px + r.vRow) * fth, th)) << x + j;
          }
        }
      }
    // Not finite or far too large: held at the edges, never cut to an int.
    pixel::Coords4 q;
    // A NaN u must give column 0 and a v of about 1e30 the last row, 2 of 0..2. The next call
    // checks the same ends with a huge negative u and an infinite v.
    pixel::PointCoords(0, nan, 0, 4, 4, 1.0e30f, 0, 3, 3, q);
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(q.ix[j] == 0 && q.iy[j] == 2) << q.ix[j] << " " << q.iy[j];
    pixel::PointCoords(0, -1.0e30f, 0, 4, 4, std::numeric_limits<float>::infinity(), 0, 3, 3, q);
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(q.ix[j] == 0 && q.iy[j] == 2) << q.ix[j] << " " << q.iy[j];
  }
  // The end of a run of clear, opaque or translucent texels, against one-by-one
  // classing, from every start to every end of a row with runs of every length.
  {
    std::vector<Color32> row;
    // 1 and 254 sit right beside the clear and opaque values, where a careless comparison would
    // put them in the wrong class.
    const uint8_t alphas[] = {0, 255, 1, 254, 128};
    uint32_t seed = 99;
    // Runs of one to seven texels are added until there are at least 90. Neighbouring runs of the
    // same class join into longer ones, as 1, 254 and 128 all count as mixed. The seed is fixed,
    // so a failure repeats.
    while (row.size() < 90) {
      seed = seed * 1664525u + 1013904223u;
      const uint8_t a = alphas[(seed >> 12) % 5];
      for (uint32_t n = 1 + (seed >> 20) % 7; n > 0; --n) row.push_back({static_cast<uint8_t>(seed), 40, 90, a});
    }
    const int n = static_cast<int>(row.size());
    // The ranges include last = from - 1, which is empty and must return from. Otherwise the
    // answer is the first texel of another kind, or last + 1 when the run fills the range; a first
    // texel of the wrong kind also returns from.
    for (int from = 0; from < n; ++from)
      for (int last = from - 1; last < n; ++last)
        for (int kind : {pixel::kAlphaClear, pixel::kAlphaOpaque, pixel::kAlphaMixed}) {
          int want = from;
          while (want <= last && (row[want].a == 0     ? pixel::kAlphaClear
                                  : row[want].a == 255 ? pixel::kAlphaOpaque
                                                       : pixel::kAlphaMixed) == kind)
            ++want;
          ASSERT_EQ(pixel::AlphaRunEnd(row.data(), from, last, kind), want) << from << " " << last << " " << kind;
        }
  }
  // Planes of four values at once against one at a time, to the bit, over
  // triangles of every size, values of every sign and size.
  {
    uint32_t seed = 777;
    auto next = [&seed](float lo, float hi) {
      seed = seed * 1664525u + 1013904223u;
      // The shift leaves 24 bits, which a float holds exactly, and 16777216 is 2^24, so the factor
      // is at least 0 and below 1.
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 2000; ++i) {
      const float scale = i % 3 == 0 ? 1.0e5f : i % 3 == 1 ? 1.0f : 1.0e-3f;
      float x[3], y[3];
      for (int k = 0; k < 3; ++k) {
        x[k] = next(-1, 1) * scale;
        y[k] = next(-1, 1) * scale;
      }
      pixel::Edges3 e;
      pixel::TriangleEdges(x[0], y[0], x[1], y[1], x[2], y[2], e);
      const float area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
      // The winding is not sorted out here, so negative areas are tried too. An area of zero gets
      // a factor of 1 to keep the division finite.
      const float inv = area != 0 ? 1.0f / area : 1.0f;
      float va[4], vb[4], vc[4];
      for (int k = 0; k < 4; ++k) {
        // The fourth value is a million times larger at one vertex, so its sums lose low bits and
        // show any change in their order. The third value is -0.0 at c, which brings the sign of
        // zero into play.
        va[k] = next(-255, 255) * (k == 3 ? 1.0e6f : 1.0f);
        vb[k] = next(-255, 255);
        vc[k] = k == 2 ? -0.0f : next(0, 1);
      }
      float got[3][4], want[3][4];
      pixel::Planes(e, inv, va, vb, vc, got[0], got[1], got[2]);
      pixel::PlanesPlain(e, inv, va, vb, vc, want[0], want[1], want[2]);
      // Comparing the bytes is stricter than ==, which would accept 0.0 for -0.0.
      ASSERT_EQ(std::memcmp(got, want, sizeof got), 0) << i;
    }
  }
  for (int s = 0; s < 256; ++s)
    for (int k = 0; k < 256; ++k)
      ASSERT_EQ(pixel::Mul(static_cast<uint8_t>(s), static_cast<uint8_t>(k)), SlowMul(static_cast<uint8_t>(s), static_cast<uint8_t>(k)));
  // Source-over onto every opaque or translucent byte, with every source alpha.
  for (int sa = 0; sa < 256; ++sa)
    for (int c = 0; c < 256; c += 3)
      for (int d : {0, 1, 77, 128, 254, 255})
        for (int da : {255, 254, 100, 1, 0}) {
          // The channels carry different values, c, 255 - c and c / 2, so mixed-up channels are
          // noticed as well as wrong arithmetic.
          const Color32 src{static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), static_cast<uint8_t>(c / 2), static_cast<uint8_t>(sa)};
          const Color32 dst{static_cast<uint8_t>(d), static_cast<uint8_t>(255 - d), static_cast<uint8_t>((c + d) % 256), static_cast<uint8_t>(da)};
          ASSERT_EQ(BlendOver(src, dst), SlowOver(src, dst)) << sa << " " << c << " " << d << " " << da;
          ASSERT_EQ(pixel::Add(src, dst), SlowAdd(src, dst));
        }
#if defined(VARROWICK_PIXEL_SSE2)
  // Alphas 0 and 255 are left out, as is any destination that is not opaque: the lane kernel is
  // compared only where SlowOver reaches its division. There k is 255 - sa and the divisor is
  // always 255.
  for (int sa = 1; sa < 255; ++sa)
    for (int c = 0; c < 256; ++c)
      for (int d : {0, 1, 77, 128, 254, 255}) {
        const Color32 src{static_cast<uint8_t>(c), static_cast<uint8_t>(255 - c), static_cast<uint8_t>(c / 2), static_cast<uint8_t>(sa)};
        const Color32 dst{static_cast<uint8_t>(d), static_cast<uint8_t>(255 - d), static_cast<uint8_t>((c + d) % 256), 255};
        const __m128i lanes = pixel::Widen(pixel::Word(src));
        ASSERT_EQ(pixel::FromWord(pixel::OverOpaqueLanes(lanes, sa, pixel::Word(dst))), SlowOver(src, dst));
        ASSERT_EQ(pixel::FromWord(pixel::AddLanes(lanes, sa, pixel::Word(dst))), SlowAdd(src, dst));
        // The tint is built from the loop values, so its channels, alpha included, sweep the byte
        // range against the source.
        const Color32 k{static_cast<uint8_t>(d), static_cast<uint8_t>(sa), static_cast<uint8_t>(255 - sa), static_cast<uint8_t>(c)};
        const Color32 tinted = pixel::FromWord(pixel::Narrow(pixel::TintLanes(lanes, pixel::Widen(pixel::Word(k)))));
        ASSERT_EQ(tinted, (Color32{SlowMul(src.r, k.r), SlowMul(src.g, k.g), SlowMul(src.b, k.b), SlowMul(src.a, k.a)}));
      }
  // The mix with weights at the rounding edges and spread over 0..1.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed;
  };
  // A weight of exactly 1 does occur: a coordinate of -1e-9 floors to -1, and the difference
  // rounds to 1. The values beside 0.5 and 1 are close neighbours, where rounding early would
  // show.
  std::vector<float> weights = {0.0f, 1.0f, 0.5f, 0.25f, 0.75f, 1.0f / 3, 2.0f / 3, 0.49999997f, 0.50000006f, 0.99999994f, 1e-7f};
  for (int i = 0; i < 400; ++i) weights.push_back(static_cast<float>(next() >> 8) / 16777216.0f);
  for (float ax : weights)
    for (float ay : weights) {
      // A braced list is evaluated from left to right, so the four colours come out of the
      // sequence in the same order with every compiler.
      const Color32 c[4] = {pixel::FromWord(next()), pixel::FromWord(next()), pixel::FromWord(next()), pixel::FromWord(next())};
      const Color32 got = pixel::FromWord(pixel::Narrow(
          pixel::Mix4Lanes(pixel::Word(c[0]), pixel::Word(c[1]), pixel::Word(c[2]), pixel::Word(c[3]), ax, ay)));
      ASSERT_EQ(got, SlowMix4(c[0], c[1], c[2], c[3], ax, ay)) << ax << " " << ay;
      ASSERT_EQ(pixel::Mix4(c[0], c[1], c[2], c[3], ax, ay), SlowMix4(c[0], c[1], c[2], c[3], ax, ay));
    }
  // Every pair of bytes at the weights where a mix lands on a half.
  for (int p = 0; p < 256; ++p)
    for (int q = 0; q < 256; q += 5)
      for (float ax : {0.5f, 0.25f, 0.75f, 0.1f}) {
        // With a, b, b, a and ay at 0.5 the mix is (p + q) / 2 in red whatever ax is, so an odd
        // sum lands on a half: 1 and 0 give 0.5, which must round up to 1.
        const Color32 a{static_cast<uint8_t>(p), static_cast<uint8_t>(q), static_cast<uint8_t>(p), static_cast<uint8_t>(q)};
        const Color32 b{static_cast<uint8_t>(q), static_cast<uint8_t>(p), static_cast<uint8_t>(255 - p), static_cast<uint8_t>(255 - q)};
        const Color32 got = pixel::FromWord(pixel::Narrow(
            pixel::Mix4Lanes(pixel::Word(a), pixel::Word(b), pixel::Word(b), pixel::Word(a), ax, 0.5f)));
        ASSERT_EQ(got, SlowMix4(a, b, b, a, ax, 0.5f)) << p << " " << q << " " << ax;
      }
#endif
#if defined(VARROWICK_PIXEL_AVX2)
  // The runs of columns that rows' spans touch, four rows at a time, against
  // the runs of each column one by one: spans empty or not, across run ends,
  // from the first column to the last of the widest picture for the shift.
  if (pixel::HasAvx2())
    for (int shift : {5, 6}) {
      // One 64-bit word describes a row, one bit for each run of 1 << shift columns. The widest
      // picture is therefore 2048 columns for shift 5 and 4096 for shift 6.
      const int width = 64 << shift;
      std::vector<int> spans;
      uint32_t seed = 2024;
      for (int i = 0; i < 203; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // xa may equal width, one past the last column. xb lies up to 95 columns beyond xa or just
        // before it, so most spans cross run ends and some are empty. The overrides below apply in
        // order, the later one winning when i fits several.
        int xa = static_cast<int>((seed >> 8) % static_cast<uint32_t>(width + 1));
        int xb = xa - 1 + static_cast<int>((seed >> 3) % 97);
        if (i % 7 == 0) xb = xa - 1 - static_cast<int>(seed % 40);  // empty
        if (i % 11 == 0) xa = 0, xb = i % 22 == 0 ? -1 : width - 1;
        if (i % 13 == 0) xa = width, xb = width - 1;
        spans.push_back(xa);
        // Holding xb inside the picture keeps x >> shift at 63 or less in the loop below; a shift
        // by 64 would be undefined.
        spans.push_back(std::min(xb, width - 1));
      }
      // Starting at rows 0, 1 and 3 leaves 203, 202 and 200 rows, that is 3, 2 and 0 after the
      // groups of four, and it also moves the start of the input.
      for (int from : {0, 1, 3}) {
        const int rows = static_cast<int>(spans.size() / 2) - from;
        // The words begin with their top and bottom bits set, and want copies them. The kernel
        // must therefore add bits to what is there; one that overwrote the words would fail, even
        // on empty spans.
        std::vector<uint64_t> got(static_cast<size_t>(rows), 0x8000000000000001ull), want = got;
        pixel::DamageRows8(spans.data() + 2 * from, rows, shift, got.data());
        for (int r = 0; r < rows; ++r)
          for (int x = spans[2 * (from + r)]; x <= spans[2 * (from + r) + 1]; ++x) want[static_cast<size_t>(r)] |= uint64_t{1} << (x >> shift);
        ASSERT_EQ(got, want) << "shift " << shift << " from row " << from;
      }
    }
#endif
}

// Each row's span of centres inside a triangle, found from where the edges
// cross the row, against every centre of the box tested: triangles of every
// slant and size, edges level, upright and straight through centres (where
// the top-left rule decides), slivers whose crossings rounding puts off, and
// boxes cut by a clip; the three edges at once, two rows at once (where the
// processor has AVX2) and one edge at a time.
TEST(SoftwareRasterizerExact, RowSpansMatchEveryCentreTested) {
  struct Tri {
    const char* name;
    float x[3], y[3];
  };
  std::vector<Tri> tris = {
      {"level top, upright left", {2.5f, 30.5f, 2.5f}, {1.5f, 1.5f, 19.5f}},
      {"level bottom, upright right", {30.5f, 30.5f, 2.5f}, {1.5f, 19.5f, 19.5f}},
      {"the quad's diagonal through centres", {2.5f, 30.5f, 30.5f}, {1.5f, 1.5f, 19.5f}},
      {"on whole numbers", {2, 31, 9}, {1, 8, 20}},
      {"a thin sliver", {1.2f, 40.3f, 40.9f}, {3.1f, 3.7f, 3.9f}},
      {"steep and thin", {10.1f, 10.6f, 10.3f}, {0.2f, 23.9f, 12.0f}},
      {"one pixel", {5.4f, 5.6f, 5.5f}, {5.4f, 5.45f, 5.6f}},
      {"past the box on every side", {-30.0f, 80.0f, 10.0f}, {-9.0f, 5.0f, 60.0f}},
      {"far vertices", {-3.0e6f, 4.0e6f, 5.0f}, {-2.0e6f, 7.0f, 3.0e6f}},
  };
  uint32_t seed = 4242;
  auto next = [&seed](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 400; ++i) {
    Tri t{"random", {}, {}};
    for (int k = 0; k < 3; ++k) {
      // A quarter of them on the half-pixel grid, where centres sit on edges.
      t.x[k] = i % 4 == 0 ? std::floor(next(-4, 44)) + 0.5f : next(-4, 44);
      // The range reaches past the 41 by 24 box on every side, so many triangles are cut by it.
      t.y[k] = i % 4 == 0 ? std::floor(next(-4, 28)) + 0.5f : next(-4, 28);
    }
    tris.push_back(t);
  }
  // The same line and tie rule as makeLine in SlowTriangle, passed out piece by piece to fill
  // Edges3.
  auto line = [](float px, float py, float qx, float qy, float& ex, float& ey, float& e0, bool& topLeft) {
    ex = -(qy - py);
    ey = qx - px;
    e0 = -(ex * px + ey * py);
    topLeft = (py == qy && qx > px) || qy < py;
  };
  struct Box {
    int x0, x1, y0, y1;
  };
  // Both ends are inclusive, unlike the clip limits of SlowTriangle. The boxes are the whole area,
  // one cut on all sides, one of four columns by two rows, and a single column.
  const Box boxes[] = {{0, 40, 0, 23}, {7, 19, 3, 16}, {0, 3, 0, 1}, {12, 12, 0, 23}};
  int rows = 0;
  for (const Tri& t : tris)
    for (bool flip : {false, true}) {
      // Both orders of b and c are tried and only the one with positive area is kept, so the list
      // may name its corners either way round. A triangle without area is skipped in both.
      int b = flip ? 2 : 1, c = flip ? 1 : 2;
      const float area = (t.x[b] - t.x[0]) * (t.y[c] - t.y[0]) - (t.y[b] - t.y[0]) * (t.x[c] - t.x[0]);
      if (!(area > 0)) continue;
      pixel::Edges3 e{};
      // Edge k runs opposite corner k, in the order b to c, c to a, a to b, as in SlowTriangle.
      const int from[3] = {b, c, 0}, to[3] = {c, 0, b};
      for (int k = 0; k < 3; ++k) {
        bool topLeft = false;
        line(t.x[from[k]], t.y[from[k]], t.x[to[k]], t.y[to[k]], e.ex[k], e.ey[k], e.e0[k], topLeft);
        e.topLeft[k] = topLeft ? -1 : 0;
      }
      for (const Box& box : boxes) {
        const size_t n = static_cast<size_t>(box.y1 - box.y0 + 1);
        // Two ints a row, the first and the last column inside, both inclusive, starting with row
        // box.y0.
        std::vector<int> fast(2 * n), plain(2 * n), wide(2 * n);
        pixel::RowSpans(e, box.x0, box.x1, box.y0, box.y1, fast.data());
        pixel::RowSpansPlain(e, box.x0, box.x1, box.y0, box.y1, plain.data());
        std::vector<const std::vector<int>*> all = {&fast, &plain};
#if defined(VARROWICK_PIXEL_AVX2)
        // The wide result joins the list only when it was computed; otherwise its zeros would be
        // checked as if they were spans.
        if (pixel::HasAvx2()) {
          pixel::RowSpansWide(e, box.x0, box.x1, box.y0, box.y1, wide.data());
          all.push_back(&wide);
        }
#endif
        for (int y = box.y0; y <= box.y1; ++y, ++rows) {
          const float py = static_cast<float>(y) + 0.5f;
          // Starting values that mean an empty row: first lies past the box and last before it, so
          // first > last holds until a centre is found.
          int first = box.x1 + 1, last = box.x0 - 1;
          for (int x = box.x0; x <= box.x1; ++x) {
            bool in = true;
            for (int k = 0; k < 3; ++k) {
              const float v = e.ex[k] * (static_cast<float>(x) + 0.5f) + (e.ey[k] * py + e.e0[k]);
              in = in && (v > 0 || (v == 0 && e.topLeft[k]));
            }
            if (!in) continue;
            // A span can only describe one unbroken run, so the expectation itself is checked for
            // gaps before anything is compared with it.
            ASSERT_TRUE(last < box.x0 || last == x - 1) << t.name << ": the centres inside row " << y << " are not one run";
            first = std::min(first, x);
            last = x;
          }
          const size_t j = 2 * static_cast<size_t>(y - box.y0);
          for (const std::vector<int>* got : all) {
            const char* how = got == &fast ? "three edges at once" : got == &plain ? "one edge at a time" : "two rows at once";
            // An empty row may be reported by any pair whose first exceeds its last; the exact
            // numbers are left open. A row with centres must match at both ends.
            if (first > last)
              ASSERT_GT((*got)[j], (*got)[j + 1]) << t.name << ", row " << y << ", " << how;
            else
              ASSERT_TRUE((*got)[j] == first && (*got)[j + 1] == last)
                  << t.name << ", row " << y << ", " << how << ": want " << first << " .. " << last << ", got "
                  << (*got)[j] << " .. " << (*got)[j + 1];
          }
        }
      }
    }
  // Each triangle that is kept adds 24 + 14 + 2 + 24 = 64 rows, so this asks for at least 157 of
  // them and fails if the area test starts to drop nearly all.
  EXPECT_GT(rows, 10000);
}

// Point samples of uvs too large for an int hold the last texel instead of
// reading far outside the picture, unrotated and rotated.
TEST(SoftwareRasterizerExact, HugeUvsHoldTheEdgeTexel) {
  // Only the last texel is grey, so reading any other column or row shows at once.
  auto tex = Texture::Create(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {9, 9, 9, 255}}, "huge");
  const Color32 w{255, 255, 255, 255};
  const std::vector<uint32_t> idx = {0, 1, 2, 0, 2, 3};
  for (float degrees : {0.0f, 17.0f}) {
    // The uvs times the texture's size of 2 are far beyond the largest int, about 2.1e9, at every
    // corner. The quad reaches 30 pixels from its centre while the picture's corners are 20 away,
    // so it covers every pixel at both angles and the check can include them all.
    const Shape s{"", 16, 12, 30, 30, degrees, 1.0e11f, 3.0e12f, 9.0e12f, 4.0e13f};
    const Color32 corners[4] = {w, w, w, w};
    const std::vector<DrawVertex> v = Quad(s, corners);
    SoftwareRasterizer r;
    r.Reset(32, 24, {0, 0, 0, 255});
    r.DrawTriangles(*tex, BlendMode::Normal, nullptr, v.data(), idx.data(), idx.size());
    for (Color32 p : r.Pixels()) ASSERT_EQ(p, (Color32{9, 9, 9, 255})) << degrees;
  }
}
