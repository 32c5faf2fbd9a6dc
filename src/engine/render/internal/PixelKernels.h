#pragma once
// The per-pixel arithmetic of the software rasteriser: the bilinear mix, the
// tint and the two blends, in plain C++ and, where the processor has SSE2, four
// channels at a time. Both give the same bytes (the vector form does the same
// single-precision operations in the same order, and the same integer sums).
#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define VARROWICK_PIXEL_SSE2 1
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

/// Point samples: PointIndex((d * (x + 0.5) + row) * size) along each axis.
inline void PointCoords(int x, float udx, float uRow, float ftw, int tw, float vdx, float vRow, float fth, int th,
                        Coords4& out) {
#if defined(VARROWICK_PIXEL_SSE2)
  const __m128 px = _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3))), _mm_set1_ps(0.5f));
  auto axis = [&](float d, float row, float fsize, int size, int* index) {
    const __m128 f = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(d), px), _mm_set1_ps(row)), _mm_set1_ps(fsize));
    const __m128i inside = _mm_castps_si128(_mm_cmplt_ps(f, _mm_set1_ps(fsize)));
    const __m128i held = _mm_or_si128(_mm_and_si128(inside, _mm_cvttps_epi32(f)), _mm_andnot_si128(inside, _mm_set1_epi32(size - 1)));
    _mm_store_si128(reinterpret_cast<__m128i*>(index), _mm_and_si128(held, _mm_castps_si128(_mm_cmpgt_ps(f, _mm_setzero_ps()))));
  };
  axis(udx, uRow, ftw, tw, out.ix);
  axis(vdx, vRow, fth, th, out.iy);
#else
  for (int j = 0; j < 4; ++j) {
    const float px = static_cast<float>(x + j) + 0.5f;
    out.ix[j] = PointIndex((udx * px + uRow) * ftw, tw);
    out.iy[j] = PointIndex((vdx * px + vRow) * fth, th);
  }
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

}  // namespace engine::pixel
