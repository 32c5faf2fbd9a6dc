#pragma once
// The per-pixel arithmetic of the software rasteriser: the bilinear mix, the
// tint and the two blends, in plain C++ and, where the processor has SSE2, four
// channels at a time. Both give the same bytes (the vector form does the same
// single-precision operations in the same order, and the same integer sums).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Math.h"
#include "engine/render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define VARROWICK_PIXEL_SSE2 1
#endif
// Eight pixels at a time where the processor has AVX2 (asked at run time): no
// fused multiply-adds, so every float operation rounds as the plain form's does.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VARROWICK_PIXEL_AVX2 1
#endif

namespace engine::pixel {

/// floor(f) as an int, for |f| < 2^31 (callers check the range).
inline int FloorToInt(float f) {
  int i = static_cast<int>(f);
  return i - (f < static_cast<float>(i) ? 1 : 0);
}

/// ceil(f) as an int, for |f| < 2^31 (callers check the range).
inline int CeilToInt(float f) {
  int i = static_cast<int>(f);
  return i + (f > static_cast<float>(i) ? 1 : 0);
}

inline uint8_t Mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

inline Color32 Tint(Color32 s, Color32 k) { return {Mul(s.r, k.r), Mul(s.g, k.g), Mul(s.b, k.b), Mul(s.a, k.a)}; }

/// Additive: the source weighted by its alpha added to the destination, which keeps its alpha.
inline Color32 Add(Color32 s, Color32 d) {
  auto ch = [&](int sc, int dc) { return static_cast<uint8_t>(std::min(255, dc + (sc * s.a + 127) / 255)); };
  return {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), d.a};
}

// std::lround of a value in 0..255: the mixes below never leave that range (each
// is a weighted mean of bytes with weights in 0..1), where adding a half in double
// and cutting is exact.
inline uint8_t RoundByte(float v) { return static_cast<uint8_t>(static_cast<int>(static_cast<double>(v) + 0.5)); }

/// The bilinear mix of four texels with the weights ax across and ay up.
inline Color32 Mix4(Color32 c00, Color32 c10, Color32 c01, Color32 c11, float ax, float ay) {
  auto mix = [&](uint8_t p, uint8_t q, uint8_t r, uint8_t s) {
    float top = p + (q - p) * ax, bottom = r + (s - r) * ax;
    return RoundByte(top + (bottom - top) * ay);
  };
  return {mix(c00.r, c10.r, c01.r, c11.r), mix(c00.g, c10.g, c01.g, c11.g), mix(c00.b, c10.b, c01.b, c11.b),
          mix(c00.a, c10.a, c01.a, c11.a)};
}

static_assert(sizeof(Color32) == sizeof(uint32_t));
inline uint32_t Word(Color32 c) { return std::bit_cast<uint32_t>(c); }
inline Color32 FromWord(uint32_t w) { return std::bit_cast<Color32>(w); }

/// Texel coordinates of four pixels of a row, x .. x + 3.
struct Coords4 {
  alignas(16) int ix[4];
  alignas(16) int iy[4];
  alignas(16) float ax[4];  // bilinear weights past ix and iy
  alignas(16) float ay[4];
};

/// Bilinear: f = (d * (x + 0.5) + row) * size - 0.5 along each axis, its floor
/// and the weight past it, for |f| < 2^24 (callers check the range).
inline void BilinearCoords(int x, float udx, float uRow, float ftw, float vdx, float vRow, float fth, Coords4& out) {
#if defined(VARROWICK_PIXEL_SSE2)
  const __m128 px = _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3))), _mm_set1_ps(0.5f));
  auto axis = [&](float d, float row, float size, int* index, float* weight) {
    const __m128 f = _mm_sub_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(d), px), _mm_set1_ps(row)), _mm_set1_ps(size)),
                                _mm_set1_ps(0.5f));
    __m128i cut = _mm_cvttps_epi32(f);
    cut = _mm_add_epi32(cut, _mm_castps_si128(_mm_cmplt_ps(f, _mm_cvtepi32_ps(cut))));  // one down where cut up
    _mm_store_si128(reinterpret_cast<__m128i*>(index), cut);
    _mm_store_ps(weight, _mm_sub_ps(f, _mm_cvtepi32_ps(cut)));
  };
  axis(udx, uRow, ftw, out.ix, out.ax);
  axis(vdx, vRow, fth, out.iy, out.ay);
#else
  for (int j = 0; j < 4; ++j) {
    const float px = static_cast<float>(x + j) + 0.5f;
    const float fx = (udx * px + uRow) * ftw - 0.5f, fy = (vdx * px + vRow) * fth - 0.5f;
    out.ix[j] = FloorToInt(fx);
    out.iy[j] = FloorToInt(fy);
    out.ax[j] = fx - static_cast<float>(out.ix[j]);
    out.ay[j] = fy - static_cast<float>(out.iy[j]);
  }
#endif
}

/// The point-sampled texel index along one axis: cut, and held inside the
/// picture (a huge or infinite value is never cut to an int).
inline int PointIndex(float f, int size) { return f > 0 ? (f < static_cast<float>(size) ? static_cast<int>(f) : size - 1) : 0; }

#if defined(VARROWICK_PIXEL_SSE2)
// Centres of pixels x .. x + 3.
inline __m128 Centres4(int x) {
  return _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3))), _mm_set1_ps(0.5f));
}

// PointIndex((d * px + row) * fsize, size) of four centres px.
inline __m128i PointAxis4(__m128 px, float d, float row, float fsize, int size) {
  const __m128 f = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(d), px), _mm_set1_ps(row)), _mm_set1_ps(fsize));
  const __m128i inside = _mm_castps_si128(_mm_cmplt_ps(f, _mm_set1_ps(fsize)));
  const __m128i held = _mm_or_si128(_mm_and_si128(inside, _mm_cvttps_epi32(f)), _mm_andnot_si128(inside, _mm_set1_epi32(size - 1)));
  return _mm_and_si128(held, _mm_castps_si128(_mm_cmpgt_ps(f, _mm_setzero_ps())));
}
#endif

/// Point samples: PointIndex((d * (x + 0.5) + row) * size) along each axis.
inline void PointCoords(int x, float udx, float uRow, float ftw, int tw, float vdx, float vRow, float fth, int th,
                        Coords4& out) {
#if defined(VARROWICK_PIXEL_SSE2)
  const __m128 px = Centres4(x);
  _mm_store_si128(reinterpret_cast<__m128i*>(out.ix), PointAxis4(px, udx, uRow, ftw, tw));
  _mm_store_si128(reinterpret_cast<__m128i*>(out.iy), PointAxis4(px, vdx, vRow, fth, th));
#else
  for (int j = 0; j < 4; ++j) {
    const float px = static_cast<float>(x + j) + 0.5f;
    out.ix[j] = PointIndex((udx * px + uRow) * ftw, tw);
    out.iy[j] = PointIndex((vdx * px + vRow) * fth, th);
  }
#endif
}

/// out[x - x0] = PointIndex((d * (x + 0.5) + row) * fsize, size) for x0 .. x1, four at a
/// time where the processor has SSE2: `out` has room for three more.
inline void PointColumns(int x0, int x1, float d, float row, float fsize, int size, int* out) {
#if defined(VARROWICK_PIXEL_SSE2)
  for (int x = x0; x <= x1; x += 4, out += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), PointAxis4(Centres4(x), d, row, fsize, size));
#else
  for (int x = x0; x <= x1; ++x) *out++ = PointIndex((d * (static_cast<float>(x) + 0.5f) + row) * fsize, size);
#endif
}

/// What an over-drawn texel does to the picture by its alpha: nothing, replace, or blend.
enum AlphaClass { kAlphaClear = 0, kAlphaOpaque = 1, kAlphaMixed = 2 };
inline int AlphaClassOf(Color32 t) { return t.a == 0 ? kAlphaClear : t.a == 255 ? kAlphaOpaque : kAlphaMixed; }

/// The first index in from..last whose texel is not of class `kind`, or last + 1.
inline int AlphaRunEnd(const Color32* texels, int from, int last, int kind) {
  int i = from;
#if defined(__SSE2__)
  // Four texels at a time: the alpha bytes, compared with 0 and 255.
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  for (; i + 3 <= last; i += 4) {
    const __m128i a = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i)), 24);
    const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
    const __m128i same = kind == kAlphaClear ? clear : kind == kAlphaOpaque ? opaque : _mm_andnot_si128(_mm_or_si128(clear, opaque), _mm_set1_epi32(-1));
    const int other = ~_mm_movemask_ps(_mm_castsi128_ps(same)) & 0xf;
    if (other != 0) return i + std::countr_zero(static_cast<unsigned>(other));
  }
#endif
  while (i <= last && AlphaClassOf(texels[i]) == kind) ++i;
  return i;
}

#if defined(VARROWICK_PIXEL_SSE2)

// One pixel's four channels in the low four 16-bit lanes.
inline __m128i Widen(uint32_t w) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(w)), _mm_setzero_si128()); }

inline uint32_t Narrow(__m128i lanes) { return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes))); }

// x / 255 for every 16-bit lane (exact for all of 0..65535).
inline __m128i Div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7); }

inline __m128 ToFloats(uint32_t w) { return _mm_cvtepi32_ps(_mm_unpacklo_epi16(Widen(w), _mm_setzero_si128())); }

/// Mix4 four channels at a time: the same float operations, and the same rounding
/// (cut, then one more where the cut-off part is at least a half: exact, as the
/// value lies in 0..255).
inline __m128i Mix4Lanes(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, float ax, float ay) {
  const __m128 p = ToFloats(c00), q = ToFloats(c10), r = ToFloats(c01), s = ToFloats(c11);
  const __m128 wx = _mm_set1_ps(ax), wy = _mm_set1_ps(ay);
  const __m128 top = _mm_add_ps(p, _mm_mul_ps(_mm_sub_ps(q, p), wx));
  const __m128 bottom = _mm_add_ps(r, _mm_mul_ps(_mm_sub_ps(s, r), wx));
  const __m128 v = _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), wy));
  __m128i cut = _mm_cvttps_epi32(v);
  const __m128 rest = _mm_sub_ps(v, _mm_cvtepi32_ps(cut));
  cut = _mm_sub_epi32(cut, _mm_castps_si128(_mm_cmpge_ps(rest, _mm_set1_ps(0.5f))));
  return _mm_packs_epi32(cut, cut);  // 16-bit lanes, low four
}

inline __m128i TintLanes(__m128i s, __m128i k) { return Div255(_mm_add_epi16(_mm_mullo_epi16(s, k), _mm_set1_epi16(127))); }

// Source-over onto an opaque destination: (sa * s + (255 - sa) * d) / 255, alpha 255.
inline uint32_t OverOpaqueLanes(__m128i s, int sa, uint32_t dst) {
  const __m128i d = Widen(dst);
  const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(sa))),
                                    _mm_mullo_epi16(d, _mm_set1_epi16(static_cast<short>(255 - sa))));
  return Narrow(Div255(sum)) | 0xff000000u;
}

inline uint32_t AddLanes(__m128i s, int sa, uint32_t dst) {
  __m128i q = Div255(_mm_add_epi16(_mm_mullo_epi16(s, _mm_set1_epi16(static_cast<short>(sa))), _mm_set1_epi16(127)));
  const uint32_t add = Narrow(q) & 0x00ffffffu;  // the destination keeps its alpha
  return static_cast<uint32_t>(_mm_cvtsi128_si32(
      _mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(dst)), _mm_cvtsi32_si128(static_cast<int>(add)))));
}

#endif

/// BlendOver of a source neither clear nor opaque: onto an opaque pixel (the
/// usual picture) four channels at a time where the processor has SSE2.
inline Color32 OverTranslucent(Color32 src, Color32 dst) {
#if defined(VARROWICK_PIXEL_SSE2)
  if (dst.a == 255) return FromWord(OverOpaqueLanes(Widen(Word(src)), src.a, Word(dst)));
#endif
  return BlendOver(src, dst);
}

/// A texel index wrapped or clamped into the picture. Cut triangles keep uvs in
/// 0..1; on a repeating texture the blend across the edge still reads the far side.
inline int WrapIndex(int i, int size, bool repeat) { return repeat ? ((i % size) + size) % size : std::clamp(i, 0, size - 1); }

/// One pixel drawn from the mix of four texels whose alphas are not all zero (else
/// nothing is drawn): Mix4, Tint by tint() unless white (asked only for a mix that
/// is not clear), and Add or BlendOver, four channels at a time with SSE2.
template <class TintAt>
inline void ShadeMix(Color32& to, Color32 c00, Color32 c10, Color32 c01, Color32 c11, float ax, float ay, bool white,
                     bool additive, TintAt tint) {
#if defined(VARROWICK_PIXEL_SSE2)
  __m128i s = Mix4Lanes(Word(c00), Word(c10), Word(c01), Word(c11), ax, ay);
  uint32_t word = Narrow(s);
  if ((word >> 24) == 0) return;
  if (!white) {
    s = TintLanes(s, Widen(Word(tint())));
    word = Narrow(s);
  }
  const int sa = static_cast<int>(word >> 24);
  if (sa == 0) return;  // draws nothing in either blend mode
  const Color32 d = to;
  if (additive) to = FromWord(AddLanes(s, sa, Word(d)));
  else if (sa == 255) to = FromWord(word);
  else if (d.a == 255) to = FromWord(OverOpaqueLanes(s, sa, Word(d)));
  else to = BlendOver(FromWord(word), d);
#else
  Color32 s = Mix4(c00, c10, c01, c11, ax, ay);
  if (s.a == 0) return;
  if (!white) s = Tint(s, tint());
  to = additive ? Add(s, to) : BlendOver(s, to);
#endif
}

/// Pixels x .. min(x + 3, xb) of `row` bilinear-sampled, rotated or not: the four
/// texels of each read straight from their rows when all lie inside the picture,
/// else wrapped or clamped; tint(x) is pixel x's tint (see ShadeMix). For texel
/// coordinates below 2^24 (as BilinearCoords).
template <class TintAt>
inline void BilinearFour(const Color32* texels, int tw, int th, bool repeat, int x, int xb, float udx, float uRow, float ftw,
                         float vdx, float vRow, float fth, Color32* row, bool white, bool additive, TintAt tint) {
  Coords4 q;
  BilinearCoords(x, udx, uRow, ftw, vdx, vRow, fth, q);
  const int n = std::min(4, xb - x + 1);
  for (int j = 0; j < n; ++j) {
    const int ix = q.ix[j], iy = q.iy[j];
    const Color32 *lo, *hi;
    int left, right;
    if (static_cast<unsigned>(ix) < static_cast<unsigned>(tw - 1) && static_cast<unsigned>(iy) < static_cast<unsigned>(th - 1)) {
      lo = texels + static_cast<size_t>(iy) * tw;
      hi = lo + tw;
      left = ix;
      right = ix + 1;
    } else {
      lo = texels + static_cast<size_t>(WrapIndex(iy, th, repeat)) * tw;
      hi = texels + static_cast<size_t>(WrapIndex(iy + 1, th, repeat)) * tw;
      left = WrapIndex(ix, tw, repeat);
      right = WrapIndex(ix + 1, tw, repeat);
    }
    const Color32 c00 = lo[left], c10 = lo[right], c01 = hi[left], c11 = hi[right];
    if ((c00.a | c10.a | c01.a | c11.a) == 0) continue;  // mixes to alpha 0: draws nothing
    ShadeMix(row[x + j], c00, c10, c01, c11, q.ax[j], q.ay[j], white, additive, [&] { return tint(x + j); });
  }
}

/// A triangle's three edges: the centre (px, py) lies inside edge k where
/// ex[k] * px + (ey[k] * py + e0[k]) is above 0, or is 0 on a top-left edge.
/// (A fourth lane, unused, takes four-wide stores.)
struct Edges3 {
  alignas(16) float ex[4];
  alignas(16) float ey[4];
  alignas(16) float e0[4];
  alignas(16) int32_t topLeft[4];  // -1 for a top-left edge, else 0 (and 0 in the fourth lane)
};

/// The edges b to c, c to a and a to b of triangle a, b, c (positive area with
/// y down): ex = -(q.y - p.y), ey = q.x - p.x, e0 = -(ex * p.x + ey * p.y) from p
/// to q; top-left where level and going right, or going up. With SSE2 all three
/// at once by the same operations.
inline void TriangleEdges(float ax, float ay, float bx, float by, float cx, float cy, Edges3& e) {
#if defined(VARROWICK_PIXEL_SSE2)
  const __m128 px = _mm_setr_ps(bx, cx, ax, 0.0f), py = _mm_setr_ps(by, cy, ay, 0.0f);
  const __m128 qx = _mm_setr_ps(cx, ax, bx, 0.0f), qy = _mm_setr_ps(cy, ay, by, 0.0f);
  const __m128 sign = _mm_set1_ps(-0.0f);
  const __m128 ex = _mm_xor_ps(_mm_sub_ps(qy, py), sign), ey = _mm_sub_ps(qx, px);
  _mm_storeu_ps(e.ex, ex);
  _mm_storeu_ps(e.ey, ey);
  _mm_storeu_ps(e.e0, _mm_xor_ps(_mm_add_ps(_mm_mul_ps(ex, px), _mm_mul_ps(ey, py)), sign));
  // The fourth lane: level, but not going right.
  const __m128 top = _mm_or_ps(_mm_and_ps(_mm_cmpeq_ps(py, qy), _mm_cmpgt_ps(qx, px)), _mm_cmplt_ps(qy, py));
  _mm_store_si128(reinterpret_cast<__m128i*>(e.topLeft), _mm_castps_si128(top));
#else
  const float p[3][2] = {{bx, by}, {cx, cy}, {ax, ay}}, q[3][2] = {{cx, cy}, {ax, ay}, {bx, by}};
  for (int k = 0; k < 3; ++k) {
    e.ex[k] = -(q[k][1] - p[k][1]);
    e.ey[k] = q[k][0] - p[k][0];
    e.e0[k] = -(e.ex[k] * p[k][0] + e.ey[k] * p[k][1]);
    e.topLeft[k] = (p[k][1] == q[k][1] && q[k][0] > p[k][0]) || q[k][1] < p[k][1] ? -1 : 0;
  }
  e.ex[3] = e.ey[3] = e.e0[3] = 0;
  e.topLeft[3] = 0;
#endif
}

/// Planes (value = dx * x + dy * y + base) of four values given at the vertices
/// a, b and c of triangle `e` (whose area is 1 / inv): dx = (va * ex[0] + vb *
/// ex[1] + vc * ex[2]) * inv, and the same over ey and e0; one value at a time.
inline void PlanesPlain(const Edges3& e, float inv, const float va[4], const float vb[4], const float vc[4], float dx[4],
                        float dy[4], float base[4]) {
  for (int i = 0; i < 4; ++i) {
    dx[i] = (va[i] * e.ex[0] + vb[i] * e.ex[1] + vc[i] * e.ex[2]) * inv;
    dy[i] = (va[i] * e.ey[0] + vb[i] * e.ey[1] + vc[i] * e.ey[2]) * inv;
    base[i] = (va[i] * e.e0[0] + vb[i] * e.e0[1] + vc[i] * e.e0[2]) * inv;
  }
}

/// PlanesPlain, all four values at once where the processor has SSE2, by the same operations.
inline void Planes(const Edges3& e, float inv, const float va[4], const float vb[4], const float vc[4], float dx[4],
                   float dy[4], float base[4]) {
#if defined(VARROWICK_PIXEL_SSE2)
  const __m128 a = _mm_loadu_ps(va), b = _mm_loadu_ps(vb), c = _mm_loadu_ps(vc), k = _mm_set1_ps(inv);
  auto over = [&](const float* w) {
    return _mm_mul_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(w[0])), _mm_mul_ps(b, _mm_set1_ps(w[1]))),
                                 _mm_mul_ps(c, _mm_set1_ps(w[2]))),
                      k);
  };
  _mm_storeu_ps(dx, over(e.ex));
  _mm_storeu_ps(dy, over(e.ey));
  _mm_storeu_ps(base, over(e.e0));
#else
  PlanesPlain(e, inv, va, vb, vc, dx, dy, base);
#endif
}

/// The exact test of the centre of column x against an edge whose row part is `row`.
inline bool Inside(float ex, float row, bool topLeft, int x) {
  const float e = ex * (static_cast<float>(x) + 0.5f) + row;
  return e > 0 || (e == 0 && topLeft);
}

/// Along a row an edge's test changes at most once (the float sums only grow,
/// or only fall, with x): the first column of x0 .. x1 + 1 where it turns from
/// out to in (ex > 0), or from in to out (ex < 0, and a level edge, whose test
/// is the same all along the row), x1 + 1 where it never does. The column the
/// equation gives is checked by the exact test of the centres on both sides of
/// it; only where rounding put it off is the row searched. `step` is -1 / ex
/// (+inf for a level edge), which only places the first guess.
inline int TurnColumn(float ex, float row, bool topLeft, float step, int x0, int x1) {
  float c = row * step - 0.5f;
  const float lo = static_cast<float>(x0), hi = static_cast<float>(x1 + 1);
  c = c > lo ? c : lo;  // a NaN takes lo
  c = c < hi ? c : hi;
  int t = CeilToInt(c);
  const bool rising = ex > 0;
  auto turned = [&](int x) { return Inside(ex, row, topLeft, x) == rising; };
  // Both sides are tested whatever the first says: no branch to guess wrong.
  const bool early = (t > x0) & turned(t - 1), late = (t <= x1) & !turned(t);
  if (early || late) {
    while (t <= x1 && !turned(t)) ++t;
    while (t > x0 && turned(t - 1)) --t;
  }
  return t;
}

/// -1 / ex of each edge, +inf for a level one, for TurnColumn.
inline float TurnStep(float ex) { return ex != 0 ? -1.0f / ex : std::numeric_limits<float>::infinity(); }

/// The first and last column of row y inside all three edges, clipped to x0 .. x1
/// (first > last where none). `step` as TurnColumn takes it.
inline void RowSpan(const Edges3& e, const float step[3], int x0, int x1, int y, int& xa, int& xb) {
  const float py = static_cast<float>(y) + 0.5f;
  xa = x0;
  xb = x1;
  for (int k = 0; k < 3; ++k) {
    const int t = TurnColumn(e.ex[k], e.ey[k] * py + e.e0[k], e.topLeft[k] != 0, step[k], x0, x1);
    if (e.ex[k] > 0) xa = std::max(xa, t);
    else xb = std::min(xb, t - 1);
  }
}

/// RowSpan of every row y0 .. y1, two ints per row into `spans`, one row at a time.
inline void RowSpansPlain(const Edges3& e, const float step[3], int x0, int x1, int y0, int y1, int* spans) {
  for (int y = y0; y <= y1; ++y, spans += 2) RowSpan(e, step, x0, x1, y, spans[0], spans[1]);
}
inline void RowSpansPlain(const Edges3& e, int x0, int x1, int y0, int y1, int* spans) {
  const float step[3] = {TurnStep(e.ex[0]), TurnStep(e.ex[1]), TurnStep(e.ex[2])};
  RowSpansPlain(e, step, x0, x1, y0, y1, spans);
}

#if defined(VARROWICK_PIXEL_SSE2)
namespace detail {
// RowSpans' lanes of a triangle: lanes 0 .. 2 its edges; lane 3 takes no part
// (whatever its sums, every result of it is masked off or replaced).
struct SpanLanes {
  SpanLanes(const Edges3& e, const float step[3])
      : ex(_mm_and_ps(_mm_load_ps(e.ex), _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0)))),
        ey(_mm_load_ps(e.ey)),
        e0(_mm_load_ps(e.e0)),
        edges(_mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0))),
        rising(_mm_cmpgt_ps(ex, _mm_setzero_ps())),
        falling(_mm_andnot_ps(rising, edges)),
        topLeft(_mm_castsi128_ps(_mm_and_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(e.topLeft)),
                                               _mm_setr_epi32(-1, -1, -1, 0)))),
        steps(_mm_setr_ps(step[0], step[1], step[2], std::numeric_limits<float>::infinity())) {}
  __m128 ex, ey, e0, edges, rising, falling, topLeft, steps;
};

// Inside for four sums at once.
inline __m128 Inside4(__m128 e, __m128 topLeft) {
  const __m128 zero = _mm_setzero_ps();
  return _mm_or_ps(_mm_cmpgt_ps(e, zero), _mm_and_ps(_mm_cmpeq_ps(e, zero), topLeft));
}
}  // namespace detail
#endif

/// RowSpan of every row y0 .. y1, two ints per row into `spans`: where the
/// processor has SSE2, the three edges of a row at once, by the same float
/// operations. Columns and rows must lie within 0 .. 2^20. `step` is TurnStep of each edge.
inline void RowSpans(const Edges3& e, const float step[3], int x0, int x1, int y0, int y1, int* spans) {
#if defined(VARROWICK_PIXEL_SSE2)
  const detail::SpanLanes l(e, step);
  const __m128 ex = l.ex, ey = l.ey, e0 = l.e0, steps = l.steps, edges = l.edges, rising = l.rising, falling = l.falling,
               topLeft = l.topLeft;
  const __m128 half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f), far = _mm_set1_ps(1.0e9f);
  const __m128 lo = _mm_set1_ps(static_cast<float>(x0)), hi = _mm_set1_ps(static_cast<float>(x1 + 1));
  for (int y = y0; y <= y1; ++y, spans += 2) {
    const __m128 row = _mm_add_ps(_mm_mul_ps(ey, _mm_set1_ps(static_cast<float>(y) + 0.5f)), e0);
    const __m128 c = _mm_min_ps(_mm_max_ps(_mm_sub_ps(_mm_mul_ps(row, steps), half), lo), hi);  // a NaN takes lo
    const __m128i cut = _mm_cvttps_epi32(c);
    // The turn column t, as a float (exact: a small whole number).
    const __m128 t = _mm_add_ps(_mm_cvtepi32_ps(cut), _mm_and_ps(_mm_cmpgt_ps(c, _mm_cvtepi32_ps(cut)), one));
    // Centres of columns t - 1 and t: halves of small whole numbers, exact.
    const __m128 before = _mm_xor_ps(detail::Inside4(_mm_add_ps(_mm_mul_ps(ex, _mm_sub_ps(t, half)), row), topLeft), falling);
    const __m128 at = _mm_xor_ps(detail::Inside4(_mm_add_ps(_mm_mul_ps(ex, _mm_add_ps(t, half)), row), topLeft), falling);
    // Turned already before t, or not yet at t: the guess is off.
    const __m128 off = _mm_or_ps(_mm_and_ps(before, _mm_cmpgt_ps(t, lo)), _mm_andnot_ps(at, _mm_cmplt_ps(t, hi)));
    // The span: past every rising edge's t (0 from the others: xa >= x0 >= 0), before every falling one's.
    __m128 from = _mm_and_ps(t, rising);
    __m128 to = _mm_or_ps(_mm_and_ps(_mm_sub_ps(t, one), falling), _mm_andnot_ps(falling, far));
    from = _mm_max_ps(from, _mm_shuffle_ps(from, from, _MM_SHUFFLE(1, 0, 3, 2)));
    to = _mm_min_ps(to, _mm_shuffle_ps(to, to, _MM_SHUFFLE(1, 0, 3, 2)));
    from = _mm_max_ps(from, _mm_shuffle_ps(from, from, _MM_SHUFFLE(2, 3, 0, 1)));
    to = _mm_min_ps(to, _mm_shuffle_ps(to, to, _MM_SHUFFLE(2, 3, 0, 1)));
    spans[0] = std::max(x0, _mm_cvttss_si32(from));
    spans[1] = std::min(x1, _mm_cvttss_si32(to));
    if ((_mm_movemask_ps(_mm_and_ps(off, edges)) & 7) != 0) RowSpan(e, step, x0, x1, y, spans[0], spans[1]);
  }
#else
  RowSpansPlain(e, step, x0, x1, y0, y1, spans);
#endif
}
inline void RowSpans(const Edges3& e, int x0, int x1, int y0, int y1, int* spans) {
  const float step[3] = {TurnStep(e.ex[0]), TurnStep(e.ex[1]), TurnStep(e.ex[2])};
  RowSpans(e, step, x0, x1, y0, y1, spans);
}

#if defined(VARROWICK_PIXEL_AVX2)

inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

/// One row of a rotated bilinear draw of one tint: the texel coordinates as
/// BilinearCoords takes them, and what the samples are drawn with.
struct BilinearRow {
  const Color32* texels;
  int width, height;
  float udx, uRow, ftw, vdx, vRow, fth;
  Color32 tint;
  bool white, additive;
};

#define VARROWICK_AVX2 __attribute__((target("avx2"))) inline

// (Lambdas would not take the target: small functions instead.)
// x / 255 for x in 0 .. 65535 in each 32-bit lane, as Div255 takes it.
VARROWICK_AVX2 __m256i Div255x8(__m256i v) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi32(0x8081)), 7);
}

// Channel c (0 red .. 3 alpha) of eight pixels, as ints.
VARROWICK_AVX2 __m256i Channelx8(__m256i w, int c) {
  if (c == 3) return _mm256_srli_epi32(w, 24);
  // Byte c of each lane to its bottom, the rest cleared: one shuffle.
  const __m256i pick = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(0x80808000u) | c), _mm256_setr_epi32(0, 4, 8, 12, 0, 4, 8, 12));
  return _mm256_shuffle_epi8(w, pick);
}

VARROWICK_AVX2 __m256i Wordx8(__m256i r, __m256i g, __m256i b, __m256i a) {
  return _mm256_or_si256(_mm256_or_si256(r, _mm256_slli_epi32(g, 8)), _mm256_or_si256(_mm256_slli_epi32(b, 16), _mm256_slli_epi32(a, 24)));
}

// Eight pixels stored, or those of the active lanes.
VARROWICK_AVX2 void Storex8(int* to, bool whole, __m256i active, __m256i w) {
  if (whole) _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), w);
  else _mm256_maskstore_epi32(to, active, w);
}

// Mix4Lanes of one channel for eight pixels.
VARROWICK_AVX2 __m256i Mixx8(__m256i c00, __m256i c10, __m256i c01, __m256i c11, int c, __m256 ax, __m256 ay) {
  const __m256 p = _mm256_cvtepi32_ps(Channelx8(c00, c)), q = _mm256_cvtepi32_ps(Channelx8(c10, c));
  const __m256 r = _mm256_cvtepi32_ps(Channelx8(c01, c)), s = _mm256_cvtepi32_ps(Channelx8(c11, c));
  const __m256 top = _mm256_add_ps(p, _mm256_mul_ps(_mm256_sub_ps(q, p), ax));
  const __m256 bottom = _mm256_add_ps(r, _mm256_mul_ps(_mm256_sub_ps(s, r), ax));
  const __m256 v = _mm256_add_ps(top, _mm256_mul_ps(_mm256_sub_ps(bottom, top), ay));
  const __m256i cut = _mm256_cvttps_epi32(v);
  const __m256 rest = _mm256_sub_ps(v, _mm256_cvtepi32_ps(cut));
  return _mm256_sub_epi32(cut, _mm256_castps_si256(_mm256_cmp_ps(rest, _mm256_set1_ps(0.5f), _CMP_GE_OQ)));
}

// What Shadex8 draws samples with: the tint's channels, each in every lane (read
// from memory by the multiplies, not broadcast again for every eight pixels), or
// none where white.
struct Shade8 {
  const __m256i* tint;
  bool additive;
};
// Shade8 of a row's tint, its lanes made in `lanes` where not white.
VARROWICK_AVX2 Shade8 ShadeOf(const BilinearRow& r, __m256i lanes[4]) {
  if (r.white) return {nullptr, r.additive};
  for (int c = 0; c < 4; ++c) lanes[c] = _mm256_set1_epi32(static_cast<int>((Word(r.tint) >> (8 * c)) & 0xff));
  return {lanes, r.additive};
}

// Tints (unless white) eight samples given by channel and draws them onto the
// pixels at `to` by the row's blend, as Tint, Add and BlendOver do one by one:
// an opaque sample replaces, a clear one leaves the pixel, the rest blend onto
// an opaque pixel here and onto any other one by one. Only the active lanes
// are read and written where the eight are not whole.
VARROWICK_AVX2 void Shadex8(const Shade8& r, Color32* to, bool whole, __m256i active, __m256i ch[4]) {
  const __m256i full = _mm256_set1_epi32(255), round = _mm256_set1_epi32(127);
  if (r.tint)
    for (int c = 0; c < 4; ++c) ch[c] = Div255x8(_mm256_add_epi32(_mm256_mullo_epi16(ch[c], r.tint[c]), round));  // each product fits 16 bits
  const __m256i sa = ch[3];
  int* at = reinterpret_cast<int*>(to);
  const __m256i dst = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)) : _mm256_maskload_epi32(at, active);
  __m256i out[3];
  if (r.additive) {
    // The source weighted by its alpha added; the destination keeps its alpha.
    for (int c = 0; c < 3; ++c)
      out[c] = _mm256_min_epi32(full, _mm256_add_epi32(Channelx8(dst, c), Div255x8(_mm256_add_epi32(_mm256_mullo_epi16(ch[c], sa), round))));
    Storex8(at, whole, active, Wordx8(out[0], out[1], out[2], Channelx8(dst, 3)));
    return;
  }
  const __m256i rest = _mm256_sub_epi32(full, sa);
  for (int c = 0; c < 3; ++c)
    out[c] = Div255x8(_mm256_add_epi32(_mm256_mullo_epi16(ch[c], sa), _mm256_mullo_epi16(Channelx8(dst, c), rest)));
  const __m256i src = Wordx8(ch[0], ch[1], ch[2], sa);
  const __m256i opaque = _mm256_cmpeq_epi32(sa, full), clear = _mm256_cmpeq_epi32(sa, _mm256_setzero_si256());
  __m256i word = Wordx8(out[0], out[1], out[2], full);
  word = _mm256_blendv_epi8(word, src, opaque);
  word = _mm256_blendv_epi8(word, dst, clear);
  Storex8(at, whole, active, word);
  const __m256i onOpaque = _mm256_cmpeq_epi32(Channelx8(dst, 3), full);
  int general = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_or_si256(_mm256_or_si256(opaque, clear), onOpaque)));
  if ((general = ~general & _mm256_movemask_ps(_mm256_castsi256_ps(active))) != 0) {
    alignas(32) uint32_t sw[8], dw[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(sw), src);
    _mm256_store_si256(reinterpret_cast<__m256i*>(dw), dst);
    for (; general != 0; general &= general - 1) {
      const int j = std::countr_zero(static_cast<unsigned>(general));
      to[j] = BlendOver(FromWord(sw[j]), FromWord(dw[j]));
    }
  }
}

// The lanes of pixels x .. x + 7 at or before xb.
VARROWICK_AVX2 __m256i Activex8(int x, int xb) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(xb - x + 1), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

/// A rotated bilinear triangle's coordinates as BilinearRow8 takes them, each in
/// every lane: kept in memory, read by the operations that use them, so that no
/// pixel store (which may alias anything) makes them be loaded and broadcast again.
struct BilinearLanes {
  __m256 udx, uRow, ftw, vdx, vRow, fth;
  __m256i lastX, lastY;  // width - 2 and height - 2: the last left and lower texels inside
  __m256i width;
  const int* texels;
  int rowLength;  // the texture's width
  bool usable;    // at least two texels each way (else no sample lies inside)
};
VARROWICK_AVX2 BilinearLanes LanesOf(const BilinearRow& r) {
  return {_mm256_set1_ps(r.udx), _mm256_set1_ps(r.uRow), _mm256_set1_ps(r.ftw), _mm256_set1_ps(r.vdx), _mm256_set1_ps(r.vRow),
          _mm256_set1_ps(r.fth), _mm256_set1_epi32(r.width - 2), _mm256_set1_epi32(r.height - 2), _mm256_set1_epi32(r.width),
          reinterpret_cast<const int*>(r.texels), r.width, r.width >= 2 && r.height >= 2};
}

// BilinearCoords along one axis, for eight pixels whose centres are px.
VARROWICK_AVX2 void AxisLanes(__m256 px, __m256 d, __m256 rowBase, __m256 size, __m256i& index, __m256& weight) {
  const __m256 f = _mm256_sub_ps(_mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(d, px), rowBase), size), _mm256_set1_ps(0.5f));
  const __m256i cut = _mm256_cvttps_epi32(f);
  index = _mm256_add_epi32(cut, _mm256_castps_si256(_mm256_cmp_ps(f, _mm256_cvtepi32_ps(cut), _CMP_LT_OQ)));  // one down where cut up
  weight = _mm256_sub_ps(f, _mm256_cvtepi32_ps(index));
}

/// Draws pixels x, x + 1, ... xb of `row` eight at a time (the last time as
/// many as are left) while all their samples take four texels inside the
/// picture; returns the first pixel not drawn. Each pixel gets the bytes Mix4,
/// Tint and the blend give it one by one (a clear mix draws nothing).
VARROWICK_AVX2 int BilinearRow8(const BilinearLanes& k, const Shade8& shade, Color32* row, int x, int xb) {
  if (!k.usable) return x;
  const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const int* const texels = k.texels;
  const int* const up = texels + k.rowLength;
  // Centres x + 0.5 .. x + 7.5 as x + (j + 0.5), stepped by eight: exact for any column.
  __m256 px = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(x)), _mm256_setr_ps(0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f));
  for (; x <= xb; x += 8, px = _mm256_add_ps(px, _mm256_set1_ps(8.0f))) {
    const bool whole = x + 7 <= xb;
    const __m256i active = Activex8(x, xb);
    __m256i ix, iy;
    __m256 ax, ay;
    AxisLanes(px, k.udx, k.uRow, k.ftw, ix, ax);
    AxisLanes(px, k.vdx, k.vRow, k.fth, iy, ay);
    // 0 <= i <= size - 2 as one unsigned comparison (a negative i is a huge one).
    const __m256i inside = _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(ix, k.lastX), ix),
                                            _mm256_cmpeq_epi32(_mm256_min_epu32(iy, k.lastY), iy));
    if (!_mm256_testc_si256(inside, active)) break;  // an active lane outside
    // Lanes past xb read the first texels.
    const __m256i at = _mm256_and_si256(_mm256_add_epi32(_mm256_mullo_epi32(iy, k.width), ix), active);
    // Each texel with the one to its right as one 64-bit read (quicker here than
    // gathers): pixels 0, 1, 4, 5 and 2, 3, 6, 7, so that the low and high
    // halves fall back in order.
    alignas(32) int index[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(index), at);
    // Read back from memory, one load each (taken out of the register, each costs two).
    asm("" : "+m"(index));
    auto pair = [](const int* p) { long long v; std::memcpy(&v, p, sizeof v); return v; };
    const __m256 b0 = _mm256_castsi256_ps(_mm256_setr_epi64x(pair(texels + index[0]), pair(texels + index[1]), pair(texels + index[4]), pair(texels + index[5])));
    const __m256 b1 = _mm256_castsi256_ps(_mm256_setr_epi64x(pair(texels + index[2]), pair(texels + index[3]), pair(texels + index[6]), pair(texels + index[7])));
    const __m256 t0 = _mm256_castsi256_ps(_mm256_setr_epi64x(pair(up + index[0]), pair(up + index[1]), pair(up + index[4]), pair(up + index[5])));
    const __m256 t1 = _mm256_castsi256_ps(_mm256_setr_epi64x(pair(up + index[2]), pair(up + index[3]), pair(up + index[6]), pair(up + index[7])));
    const __m256i c00 = _mm256_castps_si256(_mm256_shuffle_ps(b0, b1, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i c10 = _mm256_castps_si256(_mm256_shuffle_ps(b0, b1, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m256i c01 = _mm256_castps_si256(_mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i c11 = _mm256_castps_si256(_mm256_shuffle_ps(t0, t1, _MM_SHUFFLE(3, 1, 3, 1)));
    // Every texel clear: the mixes are clear and draw nothing.
    if (_mm256_testz_si256(_mm256_or_si256(_mm256_or_si256(c00, c10), _mm256_or_si256(c01, c11)), alphas)) continue;
    __m256i ch[4];
    for (int c = 0; c < 4; ++c) ch[c] = Mixx8(c00, c10, c01, c11, c, ax, ay);
    Shadex8(shade, row + x, whole, active, ch);
  }
  return x;
}

// Untinted texels t drawn over the eight pixels at `to` (the active lanes where
// not whole) when each is opaque or clear: the opaque ones replace the pixels,
// the clear ones leave them. False, with nothing drawn, where one is translucent.
VARROWICK_AVX2 bool OverSettled8(int* to, __m256i t, bool whole, __m256i active) {
  const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i a = _mm256_and_si256(t, alphas);
  const __m256i opaque = _mm256_cmpeq_epi32(a, alphas);
  const __m256i settled = _mm256_or_si256(_mm256_or_si256(opaque, _mm256_cmpeq_epi32(a, _mm256_setzero_si256())),
                                          _mm256_xor_si256(active, _mm256_set1_epi32(-1)));
  if (_mm256_movemask_epi8(settled) != -1) return false;
  if (whole && _mm256_movemask_epi8(opaque) == -1) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), t);
  } else {
    const __m256i dst = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to)) : _mm256_maskload_epi32(to, active);
    Storex8(to, whole, active, _mm256_blendv_epi8(dst, t, opaque));
  }
  return true;
}

// The texel index of eight pixels whose centres are px, PointIndex((d * px + row) *
// size) along each axis (a triangle's constants kept in registers). Holding f
// between 0 and the last texel before the cut gives PointIndex: a NaN takes 0, and
// f from size - 1 up (however large) cuts to size - 1.
struct PointAxes8 {
  __m256 udx, uRow, ftw, lastU, vdx, vRow, fth, lastV;
  __m256i width;
};
VARROWICK_AVX2 __m256i PointAt8(const PointAxes8& k, __m256 px) {
  const __m256 zero = _mm256_setzero_ps();
  const __m256 fu = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(k.udx, px), k.uRow), k.ftw);
  const __m256 fv = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(k.vdx, px), k.vRow), k.fth);
  const __m256i ix = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(fu, zero), k.lastU));
  const __m256i iy = _mm256_cvttps_epi32(_mm256_min_ps(_mm256_max_ps(fv, zero), k.lastV));
  return _mm256_add_epi32(_mm256_mullo_epi32(iy, k.width), ix);
}

// Tint of eight texels, as Tint takes it, the 16-bit lanes of a pixel's channels
// multiplied by those of k (the tint's red, green, blue and alpha) at once.
VARROWICK_AVX2 __m256i TintWords8(__m256i t, __m256i k) {
  const __m256i zero = _mm256_setzero_si256(), round = _mm256_set1_epi16(127);
  const __m256i magic = _mm256_set1_epi16(static_cast<short>(0x8081));
  auto mul = [&](__m256i c) __attribute__((target("avx2"))) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(c, k), round), magic), 7);
  };
  return _mm256_packus_epi16(mul(_mm256_unpacklo_epi8(t, zero)), mul(_mm256_unpackhi_epi8(t, zero)));
}

// Eight texels t drawn over the eight pixels at `to` (those of the active lanes,
// which alone hold texels, where not whole), s being t tinted (t itself when
// untinted): where every s is opaque or clear the opaque ones replace and the
// clear ones leave; else (a translucent texel or tint) Shadex8 draws them.
VARROWICK_AVX2 void Over8(const BilinearRow& r, Color32* to, __m256i t, __m256i s, bool whole, __m256i active) {
  const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  if (_mm256_testz_si256(s, alphas)) return;  // all clear
  // An alpha of 0 or 255 plus one leaves no bit above the lowest of its byte.
  const __m256i bumped = _mm256_add_epi32(s, _mm256_set1_epi32(0x01000000));
  if (_mm256_testz_si256(bumped, _mm256_set1_epi32(static_cast<int>(0xfe000000u)))) {
    int* at = reinterpret_cast<int*>(to);
    if (whole && _mm256_testc_si256(s, alphas)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), s);  // all opaque
    } else {
      // Each lane's top bit is its alpha's: set where opaque.
      const __m256i dst = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)) : _mm256_maskload_epi32(at, active);
      Storex8(at, whole, active, _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(dst), _mm256_castsi256_ps(s), _mm256_castsi256_ps(s))));
    }
    return;
  }
  __m256i ch[4], tint[4];
  for (int c = 0; c < 4; ++c) ch[c] = Channelx8(t, c);
  Shadex8(ShadeOf(r, tint), to, whole, active, ch);
}

/// PointRows8 for one blend, drawn over (untinted or not) or added. Each pixel
/// gets the bytes PointCoords, Tint and the blend give it one by one (a clear
/// texel draws nothing); whole eights take no lane mask.
template <bool over, bool white>
VARROWICK_AVX2 void PointRowsOf(BilinearRow r, Color32* target, size_t stride, const int* spans, int y0, int y1, float udy,
                                float u0, float vdy, float v0) {
  PointAxes8 k{_mm256_set1_ps(r.udx), _mm256_setzero_ps(), _mm256_set1_ps(r.ftw), _mm256_set1_ps(static_cast<float>(r.width - 1)),
               _mm256_set1_ps(r.vdx), _mm256_setzero_ps(), _mm256_set1_ps(r.fth), _mm256_set1_ps(static_cast<float>(r.height - 1)),
               _mm256_set1_epi32(r.width)};
  const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  // Centres x + 0.5 .. x + 7.5 as x + (j + 0.5): both exact for any column.
  const __m256 halves = _mm256_setr_ps(0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f), eight = _mm256_set1_ps(8.0f);
  const int* texels = reinterpret_cast<const int*>(r.texels);
  const Color32 tc = r.tint;  // each channel in a 16-bit lane, as TintWords8 takes it
  const __m256i tint =
      _mm256_set1_epi64x(static_cast<long long>(tc.r | uint64_t{tc.g} << 16 | uint64_t{tc.b} << 32 | uint64_t{tc.a} << 48));
  for (int y = y0; y <= y1; ++y, spans += 2) {
    const int xa = spans[0], xb = spans[1];
    if (xa > xb) continue;
    const float py = static_cast<float>(y) + 0.5f;
    k.uRow = _mm256_set1_ps(udy * py + u0);
    k.vRow = _mm256_set1_ps(vdy * py + v0);
    Color32* row = target + static_cast<size_t>(y) * stride;
    __m256 px = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(xa)), halves);
    int x = xa;
    for (; x + 7 <= xb; x += 8, px = _mm256_add_ps(px, eight)) {
      const __m256i t = _mm256_i32gather_epi32(texels, PointAt8(k, px), 4);
      if constexpr (over) {
        Over8(r, row + x, t, white ? t : TintWords8(t, tint), true, _mm256_set1_epi32(-1));
      } else {
        if (_mm256_testz_si256(t, alphas)) continue;  // clear texels draw nothing
        __m256i ch[4], lanes[4];
        for (int c = 0; c < 4; ++c) ch[c] = Channelx8(t, c);
        Shadex8(ShadeOf(r, lanes), row + x, true, _mm256_set1_epi32(-1), ch);
      }
    }
    if (x > xb) continue;
    // The last few: lanes past xb read nothing and count as clear.
    const __m256i active = Activex8(x, xb);
    const __m256i t = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), texels, PointAt8(k, px), active, 4);
    if constexpr (over) {
      Over8(r, row + x, t, white ? t : TintWords8(t, tint), false, active);
    } else {
      if (_mm256_testz_si256(t, alphas)) continue;
      __m256i ch[4], lanes[4];
      for (int c = 0; c < 4; ++c) ch[c] = Channelx8(t, c);
      Shadex8(ShadeOf(r, lanes), row + x, false, active, ch);
    }
  }
}

/// damage[i] |= RunBits(spans[2i], spans[2i + 1], shift) for each of `rows` rows whose span is not
/// empty, four rows at a time. A first column lies in 0 .. 64 << shift, a last one in -1 ..
/// (64 << shift) - 1, so each run index lies in -1 .. 64: counts of 64 give no bits, as the
/// one-by-one form's empty rows do.
VARROWICK_AVX2 void DamageRows8(const int* spans, int rows, int shift, uint64_t* damage) {
  const __m256i all = _mm256_set1_epi64x(-1), last = _mm256_set1_epi32(63);
  const __m128i count = _mm_cvtsi32_si128(shift);
  int i = 0;
  for (; i + 4 <= rows; i += 4) {
    // Four rows' (first, last) pairs, a row to each 64-bit lane.
    const __m256i pairs = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(spans + 2 * i));
    const __m256i runs = _mm256_sra_epi32(pairs, count);
    const __m256i from = _mm256_and_si256(runs, _mm256_set1_epi64x(0xffffffff));
    const __m256i upTo = _mm256_srli_epi64(_mm256_sub_epi32(last, runs), 32);  // 63 - last run
    const __m256i bits = _mm256_and_si256(_mm256_sllv_epi64(all, from), _mm256_srlv_epi64(all, upTo));
    // First past last in the low half of a lane: an empty row.
    const __m256i empty = _mm256_cmpgt_epi32(pairs, _mm256_shuffle_epi32(pairs, _MM_SHUFFLE(2, 3, 0, 1)));
    const __m256i keep = _mm256_andnot_si256(_mm256_shuffle_epi32(empty, _MM_SHUFFLE(2, 2, 0, 0)), bits);
    __m256i* at = reinterpret_cast<__m256i*>(damage + i);
    _mm256_storeu_si256(at, _mm256_or_si256(_mm256_loadu_si256(at), keep));
  }
  for (; i < rows; ++i) {
    const int xa = spans[2 * i], xb = spans[2 * i + 1];
    if (xa <= xb) damage[i] |= (~uint64_t{0} << (xa >> shift)) & (~uint64_t{0} >> (63 - (xb >> shift)));
  }
}

/// to[i] = texels[col[i]] for i < n, eight at a time.
VARROWICK_AVX2 void CopyTexels8(const Color32* texels, const int* col, Color32* to, int n) {
  const int* from = reinterpret_cast<const int*>(texels);
  int i = 0;
  for (; i + 8 <= n; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i),
                        _mm256_i32gather_epi32(from, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + i)), 4));
  for (; i < n; ++i) to[i] = texels[col[i]];
}

/// Untinted texels texels[col[i]] drawn over to[i] for i < n, eight at a time: an
/// opaque texel replaces the pixel, a clear one leaves it, the rest blend over.
VARROWICK_AVX2 void OverTexels8(const Color32* texels, const int* col, Color32* to, int n) {
  const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const int* from = reinterpret_cast<const int*>(texels);
  for (int i = 0; i < n; i += 8) {
    const bool whole = i + 8 <= n;
    const __m256i active = whole ? _mm256_set1_epi32(-1) : Activex8(i, n - 1);
    const __m256i index = whole ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + i)) : _mm256_maskload_epi32(col + i, active);
    const __m256i t = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), from, index, active, 4);
    if (_mm256_testz_si256(t, alphas)) continue;  // clear texels draw nothing
    if (OverSettled8(reinterpret_cast<int*>(to + i), t, whole, active)) continue;
    // Some translucent: one by one.
    alignas(32) uint32_t words[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(words), t);
    for (int j = 0, m = std::min(8, n - i); j < m; ++j) {
      const Color32 texel = FromWord(words[j]);
      if (texel.a == 255) to[i + j] = texel;
      else if (texel.a != 0) to[i + j] = OverTranslucent(texel, to[i + j]);
    }
  }
}

/// BilinearRow8 over rows y0 .. y1 of a triangle (spans and texel rows as PointRows8
/// takes them), the pixels whose eight reach past the picture's edge four at a time by
/// BilinearFour.
VARROWICK_AVX2 void BilinearRows8(BilinearRow r, Color32* target, size_t stride, const int* spans, int y0, int y1,
                                  float udy, float u0, float vdy, float v0, bool repeat) {
  __m256i tint[4];
  const Shade8 shade = ShadeOf(r, tint);
  BilinearLanes lanes = LanesOf(r);
  for (int y = y0; y <= y1; ++y, spans += 2) {
    const int xa = spans[0], xb = spans[1];
    if (xa > xb) continue;
    const float py = static_cast<float>(y) + 0.5f;
    r.uRow = udy * py + u0;
    r.vRow = vdy * py + v0;
    lanes.uRow = _mm256_set1_ps(r.uRow);
    lanes.vRow = _mm256_set1_ps(r.vRow);
    Color32* row = target + static_cast<size_t>(y) * stride;
    for (int x = xa; x <= xb; x += 4) {
      const int next = BilinearRow8(lanes, shade, row, x, xb);
      if (next != x) {
        x = next - 4;  // the loop steps on to next
        continue;
      }
      BilinearFour(r.texels, r.width, r.height, repeat, x, xb, r.udx, r.uRow, r.ftw, r.vdx, r.vRow, r.fth, row, r.white,
                   r.additive, [&](int) { return r.tint; });
    }
  }
}

/// Rows y0 .. y1 of a triangle point-sampled, eight pixels at a time: row y's span is spans[2 (y - y0)] ..
/// spans[2 (y - y0) + 1] (none where the first is past the last) and its texel rows are udy * (y + 0.5) + u0
/// and vdy * (y + 0.5) + v0.
VARROWICK_AVX2 void PointRows8(BilinearRow r, Color32* target, size_t stride, const int* spans, int y0, int y1, float udy,
                               float u0, float vdy, float v0) {
  if (r.additive) PointRowsOf<false, false>(r, target, stride, spans, y0, y1, udy, u0, vdy, v0);
  else if (r.white) PointRowsOf<true, true>(r, target, stride, spans, y0, y1, udy, u0, vdy, v0);
  else PointRowsOf<true, false>(r, target, stride, spans, y0, y1, udy, u0, vdy, v0);
}

// Inside for eight sums at once.
// Where an edge's test has turned at eight sums, Inside's answer (e > 0, or e == 0 on
// a top-left edge) for a rising edge and its opposite for a falling one, as one
// comparison: e >= 0 is e > 0 or e == 0 (zeros of either sign alike, a NaN neither),
// and the unordered "not" comparisons are the opposites, a NaN included.
VARROWICK_AVX2 __m256 Turned8(__m256 e, bool rising, bool topLeft) {
  const __m256 zero = _mm256_setzero_ps();
  if (rising) return topLeft ? _mm256_cmp_ps(e, zero, _CMP_GE_OQ) : _mm256_cmp_ps(e, zero, _CMP_GT_OQ);
  return topLeft ? _mm256_cmp_ps(e, zero, _CMP_NGE_UQ) : _mm256_cmp_ps(e, zero, _CMP_NGT_UQ);
}

/// RowSpans eight rows at a time, an edge at a time: each lane is a row, and takes
/// the float operations RowSpans' lane of that edge takes for it.
VARROWICK_AVX2 void RowSpansWide(const Edges3& e, const float step[3], int x0, int x1, int y0, int y1, int* spans) {
  const __m256 half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1.0f), zero = _mm256_setzero_ps();
  const __m256 lo = _mm256_set1_ps(static_cast<float>(x0)), hi = _mm256_set1_ps(static_cast<float>(x1 + 1));
  const __m256i first = _mm256_set1_epi32(x0), last = _mm256_set1_epi32(x1);
  const __m256 rows = _mm256_setr_ps(0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f);
  for (int y = y0; y <= y1; y += 8, spans += 16) {
    const __m256 py = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(y)), rows);  // exact: halves of small whole numbers
    __m256 from = zero, to = _mm256_set1_ps(1.0e9f), off = zero;
    for (int k = 0; k < 3; ++k) {
      const __m256 ex = _mm256_set1_ps(e.ex[k]);
      const bool rising = e.ex[k] > 0, topLeft = e.topLeft[k] != 0;
      const __m256 row = _mm256_add_ps(_mm256_mul_ps(_mm256_set1_ps(e.ey[k]), py), _mm256_set1_ps(e.e0[k]));
      const __m256 c = _mm256_min_ps(_mm256_max_ps(_mm256_sub_ps(_mm256_mul_ps(row, _mm256_set1_ps(step[k])), half), lo), hi);  // a NaN takes lo
      const __m256i cut = _mm256_cvttps_epi32(c);
      const __m256 t = _mm256_add_ps(_mm256_cvtepi32_ps(cut), _mm256_and_ps(_mm256_cmp_ps(c, _mm256_cvtepi32_ps(cut), _CMP_GT_OQ), one));
      const __m256 before = Turned8(_mm256_add_ps(_mm256_mul_ps(ex, _mm256_sub_ps(t, half)), row), rising, topLeft);
      const __m256 at = Turned8(_mm256_add_ps(_mm256_mul_ps(ex, _mm256_add_ps(t, half)), row), rising, topLeft);
      off = _mm256_or_ps(off, _mm256_or_ps(_mm256_and_ps(before, _mm256_cmp_ps(t, lo, _CMP_GT_OQ)),
                                           _mm256_andnot_ps(at, _mm256_cmp_ps(t, hi, _CMP_LT_OQ))));
      if (rising) from = _mm256_max_ps(from, t);
      else to = _mm256_min_ps(to, _mm256_sub_ps(t, one));
    }
    const __m256i xa = _mm256_max_epi32(first, _mm256_cvttps_epi32(from));
    const __m256i xb = _mm256_min_epi32(last, _mm256_cvttps_epi32(to));
    // (xa, xb) pairs in row order: rows 0, 1, 4, 5 and 2, 3, 6, 7, then 0 .. 3 and 4 .. 7.
    const __m256i low = _mm256_unpacklo_epi32(xa, xb), high = _mm256_unpackhi_epi32(xa, xb);
    const __m256i rows0 = _mm256_permute2x128_si256(low, high, 0x20), rows4 = _mm256_permute2x128_si256(low, high, 0x31);
    const int n = std::min(8, y1 - y + 1);
    if (n == 8) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(spans), rows0);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(spans + 8), rows4);
    } else {
      const __m256i lane = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
      _mm256_maskstore_epi32(spans, _mm256_cmpgt_epi32(_mm256_set1_epi32(n), lane), rows0);
      _mm256_maskstore_epi32(spans + 8, _mm256_cmpgt_epi32(_mm256_set1_epi32(n - 4), lane), rows4);
    }
    // Where rounding put a guess off, the row is searched.
    for (int redo = _mm256_movemask_ps(off) & ((1 << n) - 1); redo != 0; redo &= redo - 1) {
      const int j = std::countr_zero(static_cast<unsigned>(redo));
      RowSpan(e, step, x0, x1, y + j, spans[2 * j], spans[2 * j + 1]);
    }
  }
}

VARROWICK_AVX2 void RowSpansWide(const Edges3& e, int x0, int x1, int y0, int y1, int* spans) {
  const float step[3] = {TurnStep(e.ex[0]), TurnStep(e.ex[1]), TurnStep(e.ex[2])};
  RowSpansWide(e, step, x0, x1, y0, y1, spans);
}

#undef VARROWICK_AVX2

#endif

}  // namespace engine::pixel
