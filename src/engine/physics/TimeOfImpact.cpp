// Box2D's sweeps ask b2TimeOfImpact of every contact with a swept body, and again of each contact
// of a body that a sweep event has moved; in a crowded step that is over a thousand calls, most for
// shapes that lie too far apart to meet within the step. Debian's shared libbox2d calls it through
// its procedure linkage table, so the definition here, exported by the executable, takes the calls:
// it answers those pairs at once (no touch, as Box2D would) and hands the rest to Box2D's own,
// reached through dlsym. Where Box2D is linked statically its own runs alone.
#include <box2d/b2_time_of_impact.h>
#include <dlfcn.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/SweptBoxes.h"

namespace engine::physics_detail {

namespace {

#if VARROWICK_BOX2D_SHARED
using TimeOfImpactFn = void (*)(b2TOIOutput*, const b2TOIInput*);

TimeOfImpactFn boxTimeOfImpact = nullptr;
#endif

/// A circle round a shape's core, in its body's frame: the one round the core's box.
struct CoreCircle {
  b2Vec2 centre;
  float radius;
};

template <int N>
CoreCircle CircleOf(const b2DistanceProxy& p) {
  b2Vec2 lo = p.m_vertices[0], hi = lo;
  for (int32 i = 1; i < CountOf<N>(p); ++i) {
    lo = b2Min(lo, p.m_vertices[i]);
    hi = b2Max(hi, p.m_vertices[i]);
  }
  return {0.5f * (lo + hi), 0.5f * (hi - lo).Length()};
}

#if defined(__SSE2__)
template <>
CoreCircle CircleOf<4>(const b2DistanceProxy& p) {
  const __m128 v01 = _mm_loadu_ps(&p.m_vertices[0].x), v23 = _mm_loadu_ps(&p.m_vertices[2].x);
  const __m128 lo2 = _mm_min_ps(v01, v23), hi2 = _mm_max_ps(v01, v23);
  alignas(16) float lohi[4];
  _mm_store_ps(lohi, _mm_movelh_ps(_mm_min_ps(lo2, _mm_movehl_ps(lo2, lo2)), _mm_max_ps(hi2, _mm_movehl_ps(hi2, hi2))));
  const b2Vec2 lo(lohi[0], lohi[1]), hi(lohi[2], lohi[3]);
  return {0.5f * (lo + hi), 0.5f * (hi - lo).Length()};
}
#endif

/// The nearest the relative path `gap + t closing` (t in [0, 1]) comes to the origin.
float NearestApproach(b2Vec2 gap, b2Vec2 closing) {
  const float closingSq = b2Dot(closing, closing);
  const float along = closingSq > 0 ? std::clamp(-b2Dot(gap, closing) / closingSq, 0.0f, 1.0f) : 0.0f;
  return (gap + along * closing).Length();
}

/// Whether some face normal of either core, placed where the sweeps begin, parts them by more than
/// `limit` all through: along a fixed axis the motion closes the gap by at most the centres'
/// relative travel toward each other (`closing`, b's less a's) and `turns`, each core's turn at
/// its reach. It works in a's frame (`toA` takes b's core there, `closing` is given there). Box2D's
/// polygons are convex and wound counter-clockwise, so a face's own corners are the farthest its
/// core reaches along its outward normal.
template <int NA, int NB>
bool FacesPart(const b2DistanceProxy& pa, const b2DistanceProxy& pb, const b2Transform& toA, b2Vec2 closing,
               float turns, float limit) {
  const int32 na = std::min(CountOf<NA>(pa), b2_maxPolygonVertices), nb = std::min(CountOf<NB>(pb), b2_maxPolygonVertices);
  const b2Vec2* a = pa.m_vertices;
  b2Vec2 b[NB ? NB : b2_maxPolygonVertices];
  for (int32 i = 0; i < nb; ++i) b[i] = b2Mul(toA, pb.m_vertices[i]);
  // The gap along `n`, the outward normal of one core's face at its corner `at`, to the nearest
  // of the other's corners.
  auto parts = [&](b2Vec2 n, b2Vec2 at, const b2Vec2* other, int32 count, float toward) {
    float lo = b2_maxFloat;
    for (int32 i = 0; i < count; ++i) lo = std::min(lo, b2Dot(n, other[i]));
    return lo - b2Dot(n, at) + std::min(0.0f, toward * b2Dot(n, closing)) - turns > limit;
  };
  auto faces = [&](const b2Vec2* v, int32 n, const b2Vec2* other, int32 count, float toward) {
    if (n < 3) return false;
    for (int32 i = 0; i < n; ++i) {
      const b2Vec2 e = v[i + 1 < n ? i + 1 : 0] - v[i];
      b2Vec2 normal(e.y, -e.x);
      if (normal.Normalize() > b2_epsilon && parts(normal, v[i], other, count, toward)) return true;
    }
    return false;
  };
  // a's faces see b close in by b's travel less a's, b's faces the other way round.
  return faces(a, na, b, nb, 1.0f) || faces(b, nb, a, na, -1.0f);
}

#if defined(__SSE2__)
/// Two boxes, as the loops above test them and to the bit for finite corners: each register holds
/// one coordinate of the four corners, or of the four faces' normals (face i runs from corner i to
/// corner i + 1), and every face is tested at once.
template <>
bool FacesPart<4, 4>(const b2DistanceProxy& pa, const b2DistanceProxy& pb, const b2Transform& toA, b2Vec2 closing,
                     float turns, float limit) {
  auto xs = [](const b2Vec2* v) { return _mm_shuffle_ps(_mm_loadu_ps(&v[0].x), _mm_loadu_ps(&v[2].x), _MM_SHUFFLE(2, 0, 2, 0)); };
  auto ys = [](const b2Vec2* v) { return _mm_shuffle_ps(_mm_loadu_ps(&v[0].x), _mm_loadu_ps(&v[2].x), _MM_SHUFFLE(3, 1, 3, 1)); };
  const __m128 ax = xs(pa.m_vertices), ay = ys(pa.m_vertices);
  const __m128 vx = xs(pb.m_vertices), vy = ys(pb.m_vertices);
  const __m128 c = _mm_set1_ps(toA.q.c), s = _mm_set1_ps(toA.q.s);
  const __m128 bx = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(c, vx), _mm_mul_ps(s, vy)), _mm_set1_ps(toA.p.x));
  const __m128 by = _mm_add_ps(_mm_add_ps(_mm_mul_ps(s, vx), _mm_mul_ps(c, vy)), _mm_set1_ps(toA.p.y));
  auto parts = [&](__m128 x, __m128 y, __m128 ox, __m128 oy, bool flip) {
    const __m128 ex = _mm_sub_ps(_mm_shuffle_ps(x, x, _MM_SHUFFLE(0, 3, 2, 1)), x);
    const __m128 ey = _mm_sub_ps(_mm_shuffle_ps(y, y, _MM_SHUFFLE(0, 3, 2, 1)), y);
    const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(ey, ey), _mm_mul_ps(ex, ex)));
    const __m128 inv = _mm_div_ps(_mm_set1_ps(1.0f), length);
    const __m128 nx = _mm_mul_ps(ey, inv), ny = _mm_mul_ps(_mm_xor_ps(ex, _mm_set1_ps(-0.0f)), inv);
    auto dot = [&](__m128 px, __m128 py) { return _mm_add_ps(_mm_mul_ps(nx, px), _mm_mul_ps(ny, py)); };
    __m128 lo = dot(_mm_shuffle_ps(ox, ox, 0x00), _mm_shuffle_ps(oy, oy, 0x00));
    lo = _mm_min_ps(dot(_mm_shuffle_ps(ox, ox, 0x55), _mm_shuffle_ps(oy, oy, 0x55)), lo);
    lo = _mm_min_ps(dot(_mm_shuffle_ps(ox, ox, 0xaa), _mm_shuffle_ps(oy, oy, 0xaa)), lo);
    lo = _mm_min_ps(dot(_mm_shuffle_ps(ox, ox, 0xff), _mm_shuffle_ps(oy, oy, 0xff)), lo);
    __m128 toward = dot(_mm_set1_ps(closing.x), _mm_set1_ps(closing.y));
    if (flip) toward = _mm_xor_ps(toward, _mm_set1_ps(-0.0f));
    const __m128 gap = _mm_sub_ps(_mm_add_ps(_mm_sub_ps(lo, dot(x, y)), _mm_min_ps(toward, _mm_setzero_ps())), _mm_set1_ps(turns));
    return _mm_movemask_ps(_mm_and_ps(_mm_cmpgt_ps(length, _mm_set1_ps(b2_epsilon)), _mm_cmpgt_ps(gap, _mm_set1_ps(limit)))) != 0;
  };
  return parts(ax, ay, bx, by, false) || parts(bx, by, ax, ay, true);
}
#endif

/// Where a sweep ends (GetTransform(1)).
b2Transform EndOf(const b2Sweep& sweep) {
  b2Transform x;
  x.q.Set(sweep.a);
  x.p = sweep.c - b2Mul(x.q, sweep.localCenter);
  return x;
}

/// Whether an outward face normal of either core, where the sweeps begin or where they end, parts
/// them by more than `limit` at both ends (the other core beyond the face's line). Along a fixed
/// axis a core's point strays from the straight line between where it begins and where it ends
/// only as its body turns, by at most its arm times the turn squared over eight (the way a chord
/// bounds an arc), and those lines keep each core's extent along the axis between its extents at
/// the two ends: so the gap all through is at least the lesser end gap less `bend`, both cores'
/// strays. A face's own corners are its core's farthest along its normal (convex, wound
/// counter-clockwise). `xa` and `xb` are where the sweeps begin. Not all that part are found:
/// where no face parts the cores as they begin, none is looked for where they end.
template <int NA, int NB>
bool EndsPart(const b2DistanceProxy& pa, const b2DistanceProxy& pb, const b2Transform& xa, const b2Transform& xb,
              const b2Sweep& sa, const b2Sweep& sb, float bend, float limit) {
  const int32 na = std::min(CountOf<NA>(pa), b2_maxPolygonVertices), nb = std::min(CountOf<NB>(pb), b2_maxPolygonVertices);
  b2Vec2 a[2][NA ? NA : b2_maxPolygonVertices], b[2][NB ? NB : b2_maxPolygonVertices];
  const b2Transform ya = EndOf(sa), yb = EndOf(sb);
  for (int32 i = 0; i < na; ++i) {
    a[0][i] = b2Mul(xa, pa.m_vertices[i]);
    a[1][i] = b2Mul(ya, pa.m_vertices[i]);
  }
  for (int32 i = 0; i < nb; ++i) {
    b[0][i] = b2Mul(xb, pb.m_vertices[i]);
    b[1][i] = b2Mul(yb, pb.m_vertices[i]);
  }
  auto lowest = [](b2Vec2 n, const b2Vec2* v, int32 count) {
    float lo = b2_maxFloat;
    for (int32 i = 0; i < count; ++i) lo = std::min(lo, b2Dot(n, v[i]));
    return lo;
  };
  auto highest = [](b2Vec2 n, const b2Vec2* v, int32 count) {
    float hi = -b2_maxFloat;
    for (int32 i = 0; i < count; ++i) hi = std::max(hi, b2Dot(n, v[i]));
    return hi;
  };
  // The faces of `own` at one end (`at`), with `other` beyond them at that end and (`both`) at the
  // other.
  auto facesOf = [&](auto& own, int32 n, auto& other, int32 count, int at, bool both) {
    if (n < 3) return false;
    const b2Vec2* v = own[at];
    for (int32 i = 0; i < n; ++i) {
      const b2Vec2 edge = v[i + 1 < n ? i + 1 : 0] - v[i];
      b2Vec2 normal(edge.y, -edge.x);
      if (normal.Normalize() <= b2_epsilon || lowest(normal, other[at], count) - b2Dot(normal, v[i]) - bend <= limit)
        continue;
      if (!both || lowest(normal, other[1 - at], count) - highest(normal, own[1 - at], n) - bend > limit) return true;
    }
    return false;
  };
  // Cores that part along no face where they begin (touching, or nearly) are left to Box2D's own.
  if (!facesOf(a, na, b, nb, 0, false) && !facesOf(b, nb, a, na, 0, false)) return false;
  return facesOf(a, na, b, nb, 0, true) || facesOf(b, nb, a, na, 0, true) || facesOf(a, na, b, nb, 1, true) ||
         facesOf(b, nb, a, na, 1, true);
}

#if defined(__SSE2__)
/// Two boxes, as the loops above test them: one register holds one coordinate of a pose's four
/// corners, or of the four normals of a pose's faces, and a pose's four faces are tested at once,
/// each at its own end first.
template <>
bool EndsPart<4, 4>(const b2DistanceProxy& pa, const b2DistanceProxy& pb, const b2Transform& xa, const b2Transform& xb,
                    const b2Sweep& sa, const b2Sweep& sb, float bend, float limit) {
  struct Pose {
    __m128 x, y;
  };
  auto place = [](const b2Vec2* v, const b2Transform& t) {
    const __m128 lo = _mm_loadu_ps(&v[0].x), hi = _mm_loadu_ps(&v[2].x);
    const __m128 vx = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0)), vy = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 c = _mm_set1_ps(t.q.c), s = _mm_set1_ps(t.q.s);
    return Pose{_mm_add_ps(_mm_sub_ps(_mm_mul_ps(c, vx), _mm_mul_ps(s, vy)), _mm_set1_ps(t.p.x)),
                _mm_add_ps(_mm_add_ps(_mm_mul_ps(s, vx), _mm_mul_ps(c, vy)), _mm_set1_ps(t.p.y))};
  };
  struct Faces {
    __m128 nx, ny, open;  // open: a face of some length whose line the other core is beyond
  };
  const __m128 strays = _mm_set1_ps(bend), least = _mm_set1_ps(limit);
  auto clear = [&](__m128 gap) { return _mm_cmpgt_ps(_mm_sub_ps(gap, strays), least); };
  // The least or greatest of a pose's four corners along each face's normal.
  auto extent = [](const Faces& f, const Pose& p, auto pick) {
    auto d = [&](__m128 x, __m128 y) { return _mm_add_ps(_mm_mul_ps(f.nx, x), _mm_mul_ps(f.ny, y)); };
    const __m128 d0 = d(_mm_shuffle_ps(p.x, p.x, 0x00), _mm_shuffle_ps(p.y, p.y, 0x00));
    const __m128 d1 = d(_mm_shuffle_ps(p.x, p.x, 0x55), _mm_shuffle_ps(p.y, p.y, 0x55));
    const __m128 d2 = d(_mm_shuffle_ps(p.x, p.x, 0xaa), _mm_shuffle_ps(p.y, p.y, 0xaa));
    const __m128 d3 = d(_mm_shuffle_ps(p.x, p.x, 0xff), _mm_shuffle_ps(p.y, p.y, 0xff));
    return pick(pick(d0, d1), pick(d2, d3));
  };
  auto lowest = [&](const Faces& f, const Pose& p) { return extent(f, p, [](__m128 x, __m128 y) { return _mm_min_ps(x, y); }); };
  auto highest = [&](const Faces& f, const Pose& p) { return extent(f, p, [](__m128 x, __m128 y) { return _mm_max_ps(x, y); }); };
  // The faces of `own` where it is, and which of them `other` lies beyond by more than the limit.
  auto facesOf = [&](const Pose& own, const Pose& other) {
    const __m128 ex = _mm_sub_ps(_mm_shuffle_ps(own.x, own.x, _MM_SHUFFLE(0, 3, 2, 1)), own.x);
    const __m128 ey = _mm_sub_ps(_mm_shuffle_ps(own.y, own.y, _MM_SHUFFLE(0, 3, 2, 1)), own.y);
    const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(ey, ey), _mm_mul_ps(ex, ex)));
    const __m128 inv = _mm_div_ps(_mm_set1_ps(1.0f), length);
    Faces f{_mm_mul_ps(ey, inv), _mm_mul_ps(_mm_xor_ps(ex, _mm_set1_ps(-0.0f)), inv), _mm_setzero_ps()};
    const __m128 at = _mm_add_ps(_mm_mul_ps(f.nx, own.x), _mm_mul_ps(f.ny, own.y));
    f.open = _mm_and_ps(_mm_cmpgt_ps(length, _mm_set1_ps(b2_epsilon)), clear(_mm_sub_ps(lowest(f, other), at)));
    return f;
  };
  // Whether an open face still has the other beyond it at the other end.
  auto holds = [&](const Faces& f, const Pose& own, const Pose& other) {
    return _mm_movemask_ps(_mm_and_ps(f.open, clear(_mm_sub_ps(lowest(f, other), highest(f, own))))) != 0;
  };
  const Pose a0 = place(pa.m_vertices, xa), b0 = place(pb.m_vertices, xb);
  const Faces fa0 = facesOf(a0, b0), fb0 = facesOf(b0, a0);
  if (!_mm_movemask_ps(_mm_or_ps(fa0.open, fb0.open))) return false;
  const Pose a1 = place(pa.m_vertices, EndOf(sa)), b1 = place(pb.m_vertices, EndOf(sb));
  if (_mm_movemask_ps(fa0.open) && holds(fa0, a1, b1)) return true;
  if (_mm_movemask_ps(fb0.open) && holds(fb0, b1, a1)) return true;
  const Faces fa1 = facesOf(a1, b1);
  if (_mm_movemask_ps(fa1.open) && holds(fa1, a0, b0)) return true;
  const Faces fb1 = facesOf(b1, a1);
  return _mm_movemask_ps(fb1.open) && holds(fb1, b0, a0);
}
#endif

/// The tests past the first, kept out of line: most pairs never get here, and the first test's
/// path stays short.
template <int NA, int NB>
[[gnu::noinline]] bool CoresStayApart(const b2DistanceProxy& pa, const b2DistanceProxy& pb, const b2Sweep& sa,
                                      const b2Sweep& sb, b2Vec2 closing, float reachA, float reachB, float limit) {
  // Where the sweeps begin (GetTransform(0) without its blend with the ends).
  auto start = [](const b2Sweep& sweep) {
    b2Transform x;
    x.q.Set(sweep.a0);
    x.p = sweep.c0 - b2Mul(x.q, sweep.localCenter);
    return x;
  };
  const b2Transform xa = start(sa), xb = start(sb);
  // Circles round the cores, which drift off the centres' paths as the bodies turn.
  const CoreCircle a = CircleOf<NA>(pa);
  const CoreCircle b = CircleOf<NB>(pb);
  const float drift = std::fabs(sa.a - sa.a0) * (a.centre - sa.localCenter).Length() +
                      std::fabs(sb.a - sb.a0) * (b.centre - sb.localCenter).Length();
  if (NearestApproach(b2Mul(xb, b.centre) - b2Mul(xa, a.centre), closing) - drift - a.radius - b.radius > limit)
    return true;
  // Long thin cores (gun parts) part along a face.
  const float turnA = std::fabs(sa.a - sa.a0), turnB = std::fabs(sb.a - sb.a0);
  if (FacesPart<NA, NB>(pa, pb, b2MulT(xa, xb), b2MulT(xa.q, closing), turnA * reachA + turnB * reachB, limit))
    return true;
  // Cores that close in but stop short, or turn: a face parts them where they begin and end.
  const float bend = 0.125f * (turnA * turnA * reachA + turnB * turnB * reachB);
  return EndsPart<NA, NB>(pa, pb, xa, xb, sa, sb, bend, limit);
}

template <int NA, int NB>
bool StayApart(const b2DistanceProxy& pa, const b2DistanceProxy& pb, const b2Sweep& sa, const b2Sweep& sb) {
  // Each sweep moves its body's centre in a straight line and turns it evenly over the interval,
  // so a point of a core `arm` from its body's centre lies off its start by that travel and at
  // most the turn times the arm. Box2D reports a touch only where the cores come within its
  // target and tolerance; room is left for rounding in both measures. NaN answers no.
  const float target = std::max(b2_linearSlop, pa.m_radius + pb.m_radius - 3.0f * b2_linearSlop);
  const float limit = target + 0.25f * b2_linearSlop + b2_linearSlop;
  const float reachA = ReachOf<NA>(pa, sa.localCenter);
  const float reachB = ReachOf<NB>(pb, sb.localCenter);
  const b2Vec2 closing = (sb.c - sb.c0) - (sa.c - sa.c0);
  if (!std::isfinite(closing.x + closing.y + sa.a0 + sa.a + sb.a0 + sb.a)) return false;
  // Most pairs part as circles round the bodies' centres, whichever way they turn.
  if (NearestApproach(sb.c0 - sa.c0, closing) - reachA - reachB > limit) return true;
  return CoresStayApart<NA, NB>(pa, pb, sa, sb, closing, reachA, reachB, limit);
}

}  // namespace

#if VARROWICK_BOX2D_SHARED

void ResolveTimeOfImpact() {
  if (boxTimeOfImpact) return;
  boxTimeOfImpact =
      reinterpret_cast<TimeOfImpactFn>(dlsym(RTLD_NEXT, "_Z14b2TimeOfImpactP11b2TOIOutputPK10b2TOIInput"));
  if (!boxTimeOfImpact) {
    std::fprintf(stderr, "physics: Box2D's b2TimeOfImpact not found\n");
    std::abort();
  }
}

void BoxTimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) {
  ResolveTimeOfImpact();
  boxTimeOfImpact(output, input);
}

#else

void ResolveTimeOfImpact() {}

void BoxTimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) { b2TimeOfImpact(output, input); }

#endif

bool SweepsStayApart(const b2DistanceProxy& proxyA, const b2DistanceProxy& proxyB, const b2Sweep& sweepA,
                     const b2Sweep& sweepB) {
  const int32 na = proxyA.m_count, nb = proxyB.m_count;
  if (na == 4 && nb == 4) return StayApart<4, 4>(proxyA, proxyB, sweepA, sweepB);
  if (na == 4 && nb == 1) return StayApart<4, 1>(proxyA, proxyB, sweepA, sweepB);
  if (na == 1 && nb == 4) return StayApart<1, 4>(proxyA, proxyB, sweepA, sweepB);
  return StayApart<0, 0>(proxyA, proxyB, sweepA, sweepB);
}

bool SweepsStayApart(const b2TOIInput& in) { return SweepsStayApart(in.proxyA, in.proxyB, in.sweepA, in.sweepB); }

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

void b2TimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) {
  if (!engine::physics_detail::LibraryTimeOfImpact::On() && engine::physics_detail::SweepsStayApart(*input)) {
    output->state = b2TOIOutput::e_separated;
    output->t = input->tMax;
    return;
  }
  engine::physics_detail::BoxTimeOfImpact(output, input);
}

#endif
