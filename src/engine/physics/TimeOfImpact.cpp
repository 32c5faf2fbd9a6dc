// Box2D's sweeps ask b2TimeOfImpact of every contact with a swept body, and again of each contact
// of a body that a sweep event has moved; in a crowded step that is over a thousand calls, most for
// shapes that lie too far apart to meet within the step. Debian's shared libbox2d calls it through
// its procedure linkage table, so the definition here, exported by the executable, takes the calls:
// it answers those pairs at once (no touch, as Box2D would) and runs Box2D 2.4.1's search for the
// rest (TimeOfImpact: its arithmetic in its order, without its timer, each pose's sine and cosine
// worked once). Where Box2D is linked statically its own runs alone.
#include <box2d/b2_time_of_impact.h>
#include <dlfcn.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/physics/internal/KeptTurn.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/SupportPoint.h"
#include "engine/physics/internal/SweptBoxes.h"

// Box2D's own counts of its searches, kept by ours too (not its timings).
extern B2_API int32 b2_toiCalls, b2_toiIters, b2_toiMaxIters, b2_toiRootIters, b2_toiMaxRootIters;

namespace engine::physics_detail {

namespace {

/// The rotations of the sweeps' ends and the searches' poses: a body is placed at the same ends
/// in every pair it is in.
thread_local TurnMemo turns;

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
  x.q = turns.Of(sweep.a);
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
    x.q = turns.Of(sweep.a0);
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

/// A sweep placed at times along it as b2Sweep::GetTransform places it. The last pose is kept,
/// and so is the last rotation: a body that does not turn often comes back to its angle's very
/// bits, and the rotation is a function of those alone (others come from the memo).
class Path {
 public:
  explicit Path(const b2Sweep& sweep) : sweep_(sweep) {
    sweep_.Normalize();  // large angles can make the root finder fail
    last_.SetIdentity();
  }
  const b2Sweep& Sweep() const { return sweep_; }
  b2Transform At(float beta) {
    if (placed_ && std::bit_cast<uint32_t>(beta) == lastBeta_) return last_;
    last_.p = (1.0f - beta) * sweep_.c0 + beta * sweep_.c;
    const float angle = (1.0f - beta) * sweep_.a0 + beta * sweep_.a;
    if (!placed_ || std::bit_cast<uint32_t>(angle) != lastAngle_) {
      last_.q = turns.Of(angle);
      lastAngle_ = std::bit_cast<uint32_t>(angle);
    }
    last_.p -= b2Mul(last_.q, sweep_.localCenter);
    lastBeta_ = std::bit_cast<uint32_t>(beta);
    placed_ = true;
    return last_;
  }

 private:
  b2Sweep sweep_;
  b2Transform last_;
  uint32_t lastBeta_ = 0, lastAngle_ = 0;
  bool placed_ = false;
};

/// Box2D's b2SeparationFunction: the separation of two cores along an axis made from the closest
/// features a distance search found, followed as the sweeps go on.
class Separation {
 public:
  /// b2SeparationFunction::Initialize, with both cores placed at t1 (`xfA`, `xfB`).
  Separation(const b2SimplexCache& cache, const b2DistanceProxy& proxyA, const b2DistanceProxy& proxyB,
             const b2Transform& xfA, const b2Transform& xfB)
      : a_(proxyA), b_(proxyB) {
    if (cache.count == 1) {
      type_ = Type::points;
      const b2Vec2 pointA = b2Mul(xfA, a_.m_vertices[cache.indexA[0]]);
      const b2Vec2 pointB = b2Mul(xfB, b_.m_vertices[cache.indexB[0]]);
      axis_ = pointB - pointA;
      axis_.Normalize();
      return;
    }
    // Two points on B and one on A, or two on A and one or two on B.
    const bool faceB = cache.indexA[0] == cache.indexA[1];
    type_ = faceB ? Type::faceB : Type::faceA;
    const b2DistanceProxy& own = faceB ? b_ : a_;
    const b2DistanceProxy& other = faceB ? a_ : b_;
    const uint8* ownIndex = faceB ? cache.indexB : cache.indexA;
    const uint8* otherIndex = faceB ? cache.indexA : cache.indexB;
    const b2Transform& xfOwn = faceB ? xfB : xfA;
    const b2Transform& xfOther = faceB ? xfA : xfB;
    const b2Vec2 local1 = own.m_vertices[ownIndex[0]];
    const b2Vec2 local2 = own.m_vertices[ownIndex[1]];
    axis_ = b2Cross(local2 - local1, 1.0f);
    axis_.Normalize();
    const b2Vec2 normal = b2Mul(xfOwn.q, axis_);
    localPoint_ = 0.5f * (local1 + local2);
    const b2Vec2 pointOwn = b2Mul(xfOwn, localPoint_);
    const b2Vec2 pointOther = b2Mul(xfOther, other.m_vertices[otherIndex[0]]);
    if (b2Dot(pointOther - pointOwn, normal) < 0.0f) axis_ = -axis_;
  }

  /// b2SeparationFunction::FindMinSeparation: the deepest points along the axis, and their
  /// separation.
  float FindMin(int32& indexA, int32& indexB, const b2Transform& xfA, const b2Transform& xfB) const {
    switch (type_) {
      case Type::points:
        indexA = Support(a_, b2MulT(xfA.q, axis_));
        indexB = Support(b_, b2MulT(xfB.q, -axis_));
        break;
      case Type::faceA:
        indexA = -1;
        indexB = Support(b_, b2MulT(xfB.q, -b2Mul(xfA.q, axis_)));
        break;
      case Type::faceB:
        indexB = -1;
        indexA = Support(a_, b2MulT(xfA.q, -b2Mul(xfB.q, axis_)));
        break;
    }
    return Evaluate(indexA, indexB, xfA, xfB);
  }

  /// b2SeparationFunction::Evaluate: the separation of the given points along the axis.
  float Evaluate(int32 indexA, int32 indexB, const b2Transform& xfA, const b2Transform& xfB) const {
    switch (type_) {
      case Type::points: {
        const b2Vec2 pointA = b2Mul(xfA, a_.m_vertices[indexA]);
        const b2Vec2 pointB = b2Mul(xfB, b_.m_vertices[indexB]);
        return b2Dot(pointB - pointA, axis_);
      }
      case Type::faceA: {
        const b2Vec2 normal = b2Mul(xfA.q, axis_);
        const b2Vec2 pointA = b2Mul(xfA, localPoint_);
        const b2Vec2 pointB = b2Mul(xfB, b_.m_vertices[indexB]);
        return b2Dot(pointB - pointA, normal);
      }
      case Type::faceB:
        break;
    }
    const b2Vec2 normal = b2Mul(xfB.q, axis_);
    const b2Vec2 pointB = b2Mul(xfB, localPoint_);
    const b2Vec2 pointA = b2Mul(xfA, a_.m_vertices[indexA]);
    return b2Dot(pointA - pointB, normal);
  }

 private:
  enum class Type { points, faceA, faceB };
  const b2DistanceProxy& a_;
  const b2DistanceProxy& b_;
  Type type_;
  b2Vec2 localPoint_ = b2Vec2_zero;  // on a face (the points' axis has none)
  b2Vec2 axis_;
};

}  // namespace

void TimeOfImpact(b2TOIOutput* output, const b2DistanceProxy& proxyA, const b2DistanceProxy& proxyB,
                  const b2Sweep& sweepA, const b2Sweep& sweepB, float tMax) {
  ++b2_toiCalls;
  output->state = b2TOIOutput::e_unknown;
  output->t = tMax;
  Path pathA(sweepA), pathB(sweepB);
  const float totalRadius = proxyA.m_radius + proxyB.m_radius;
  const float target = b2Max(b2_linearSlop, totalRadius - 3.0f * b2_linearSlop);
  const float tolerance = 0.25f * b2_linearSlop;
  float t1 = 0.0f;
  constexpr int32 k_maxIterations = 20;
  int32 iter = 0;

  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceInput distanceInput;
  distanceInput.proxyA = proxyA;
  distanceInput.proxyB = proxyB;
  distanceInput.useRadii = false;

  // Each pass finds a new separating axis; it ends when one repeats (no progress).
  for (;;) {
    const b2Transform xfA1 = pathA.At(t1), xfB1 = pathB.At(t1);
    distanceInput.transformA = xfA1;
    distanceInput.transformB = xfB1;
    b2DistanceOutput distanceOutput;
    b2Distance(&distanceOutput, &cache, &distanceInput);

    // Overlapped: no continuous collision.
    if (distanceOutput.distance <= 0.0f) {
      output->state = b2TOIOutput::e_overlapped;
      output->t = 0.0f;
      break;
    }
    if (distanceOutput.distance < target + tolerance) {
      output->state = b2TOIOutput::e_touching;
      output->t = t1;
      break;
    }

    const Separation fcn(cache, proxyA, proxyB, xfA1, xfB1);

    // The time of impact along the axis, resolving the deepest point again and again (bounded
    // by the vertex count).
    bool done = false;
    float t2 = tMax;
    int32 pushBackIter = 0;
    for (;;) {
      int32 indexA, indexB;
      float s2 = fcn.FindMin(indexA, indexB, pathA.At(t2), pathB.At(t2));
      if (s2 > target + tolerance) {
        output->state = b2TOIOutput::e_separated;
        output->t = tMax;
        done = true;
        break;
      }
      if (s2 > target - tolerance) {
        t1 = t2;  // the sweeps advance
        break;
      }
      float s1 = fcn.Evaluate(indexA, indexB, xfA1, xfB1);
      // Overlapped at the start: the root finder may have run out of iterations.
      if (s1 < target - tolerance) {
        output->state = b2TOIOutput::e_failed;
        output->t = t1;
        done = true;
        break;
      }
      if (s1 <= target + tolerance) {
        output->state = b2TOIOutput::e_touching;
        output->t = t1;
        done = true;
        break;
      }

      // The root of f(t) - target, by secant steps and bisections in turn.
      int32 rootIterCount = 0;
      float a1 = t1, a2 = t2;
      for (;;) {
        const float t = (rootIterCount & 1) ? a1 + (target - s1) * (a2 - a1) / (s2 - s1) : 0.5f * (a1 + a2);
        ++rootIterCount;
        ++b2_toiRootIters;
        const float s = fcn.Evaluate(indexA, indexB, pathA.At(t), pathB.At(t));
        if (b2Abs(s - target) < tolerance) {
          t2 = t;
          break;
        }
        // The root stays bracketed.
        if (s > target) {
          a1 = t;
          s1 = s;
        } else {
          a2 = t;
          s2 = s;
        }
        if (rootIterCount == 50) break;
      }
      b2_toiMaxRootIters = b2Max(b2_toiMaxRootIters, rootIterCount);
      ++pushBackIter;
      if (pushBackIter == b2_maxPolygonVertices) break;
    }

    ++iter;
    ++b2_toiIters;
    if (done) break;
    if (iter == k_maxIterations) {
      // The root finder got stuck.
      output->state = b2TOIOutput::e_failed;
      output->t = t1;
      break;
    }
  }
  b2_toiMaxIters = b2Max(b2_toiMaxIters, iter);
}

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
  if (engine::physics_detail::LibraryTimeOfImpact::On()) {
    engine::physics_detail::BoxTimeOfImpact(output, input);
    return;
  }
  engine::physics_detail::TimeOfImpact(output, input->proxyA, input->proxyB, input->sweepA, input->sweepB, input->tMax);
}

#endif
