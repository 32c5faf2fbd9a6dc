#include "engine/physics/internal/ContactUpdate.h"

#include <box2d/box2d.h>
#include <dlfcn.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/internal/BroadPhasePairs.h"
#include "engine/physics/internal/ContactOrder.h"

// Box2D updates every contact each step, and again in its sweeps: a polygon pair runs the polygon
// clipper, a sensor pair a distance search. Debian's shared libbox2d calls b2Contact::Update
// through its procedure linkage table, so the definition here, exported by the executable, takes
// those calls. Polygon pairs get Box2D's clipper done here with its own arithmetic (most of them
// are shapes whose fat boxes overlap but which lie apart, and the face that parted them last step
// is tried first); sensor pairs whose shapes surely lie apart or surely overlap are answered here;
// the rest of the update (impulses carried by feature, waking, the listener) is Box2D's. Other
// pairs go to Box2D's own, reached through dlsym. This is tied to Box2D 2.4.1's ABI and to what its
// Update, b2CollidePolygons and b2TestOverlap do. Box2D's contact manager's walk over its
// contacts (b2ContactManager::Collide, also called through the linkage table) is taken too, so
// that our update is inlined into it. Where Box2D is linked statically its own runs.

namespace engine::physics_detail {
namespace {

thread_local ContactUpdateCounts counts;

// Room for float rounding in the measures Box2D compares, ours and its own (each is within 2e-6
// per metre of the lengths involved): a few times that, with a floor.
constexpr float kRoomAtLeast = 1e-4f;
constexpr float kRoomPerMetre = 1e-5f;
// Beyond this the room for rounding is not worth working out: Box2D answers.
constexpr float kFarthest = 1e5f;

float Taxi(b2Vec2 v) { return std::fabs(v.x) + std::fabs(v.y); }

#if defined(__SSE2__)
/// b2MulT(two, one) in lanes (p.x, p.y, q.s, q.c), each lane Box2D's number: its products and
/// sums, a difference a b - c d being a b + (-c) d exactly.
inline __m128 RelativeLanes(const b2Transform& two, const b2Transform& one) {
  static_assert(sizeof(b2Transform) == 4 * sizeof(float));  // p.x, p.y, q.s, q.c
  const __m128 at = _mm_loadu_ps(&one.p.x);
  const __m128 from = _mm_loadu_ps(&two.p.x);
  const __m128 d = _mm_sub_ps(at, from);  // lanes 0-1: one's place less two's
  const __m128 turn = _mm_shuffle_ps(from, _mm_xor_ps(from, _mm_set1_ps(-0.0f)), _MM_SHUFFLE(3, 2, 3, 2));  // s, c, -s, -c
  // c dx + s dy, -s dx + c dy, c s1 - s c1, c c1 + s s1.
  return _mm_add_ps(
      _mm_mul_ps(_mm_shuffle_ps(turn, turn, _MM_SHUFFLE(1, 1, 2, 1)), _mm_shuffle_ps(d, at, _MM_SHUFFLE(3, 2, 0, 0))),
      _mm_mul_ps(_mm_shuffle_ps(turn, turn, _MM_SHUFFLE(0, 2, 1, 0)), _mm_shuffle_ps(d, at, _MM_SHUFFLE(2, 3, 1, 1))));
}
#endif

/// b2MulT(two, one), to the bit: one's place and turn seen from two.
inline b2Transform Relative(const b2Transform& two, const b2Transform& one) {
#if defined(__SSE2__)
  b2Transform r;
  _mm_storeu_ps(&r.p.x, RelativeLanes(two, one));
  return r;
#else
  return b2MulT(two, one);
#endif
}

/// The least of n·(v - from) over a polygon's corners v, and the sum of their taxicab lengths
/// (a bound on each that carries any corner with no number in it).
struct Nearest {
  float nearest, reach;
};

inline Nearest NearestAlong(const b2PolygonShape& p, b2Vec2 n, b2Vec2 from) {
#if defined(__SSE2__)
  if (p.m_count == 4) {  // a box: the four corners at once
    const __m128 v01 = _mm_loadu_ps(&p.m_vertices[0].x);
    const __m128 v23 = _mm_loadu_ps(&p.m_vertices[2].x);
    const __m128 xs = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 ys = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 along = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(n.x), _mm_sub_ps(xs, _mm_set1_ps(from.x))),
                                    _mm_mul_ps(_mm_set1_ps(n.y), _mm_sub_ps(ys, _mm_set1_ps(from.y))));
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 taxi = _mm_add_ps(_mm_andnot_ps(sign, xs), _mm_andnot_ps(sign, ys));
    __m128 least = _mm_min_ps(along, _mm_movehl_ps(along, along));
    least = _mm_min_ss(least, _mm_shuffle_ps(least, least, 1));
    __m128 sum = _mm_add_ps(taxi, _mm_movehl_ps(taxi, taxi));
    sum = _mm_add_ss(sum, _mm_shuffle_ps(sum, sum, 1));
    return {_mm_cvtss_f32(least), _mm_cvtss_f32(sum)};
  }
#endif
  Nearest r{HUGE_VALF, 0};
  for (int32 j = 0; j < p.m_count; ++j) {
    r.nearest = std::min(r.nearest, b2Dot(n, p.m_vertices[j] - from));
    r.reach += Taxi(p.m_vertices[j]);
  }
  return r;
}

/// Whether face `face` of `one` parts it from `two` by more than `limit` and the room for
/// rounding, measured as b2FindMaxSeparation measures that face, in two's frame (`rel` is one's
/// frame seen from there). Its best face's separation is at least any one face's, so Box2D's
/// clipper stops at that test.
inline bool FaceParts(const b2PolygonShape& one, int32 face, const b2PolygonShape& two, const b2Transform& rel,
                      float limit) {
  const b2Vec2 n = b2Mul(rel.q, one.m_normals[face]);
  const b2Vec2 v1 = b2Mul(rel, one.m_vertices[face]);
  const Nearest near = NearestAlong(two, n, v1);
  const float lengths = Taxi(rel.p) + Taxi(one.m_vertices[face]) + near.reach;
  return lengths < kFarthest && near.nearest < kFarthest &&
         near.nearest > limit + kRoomAtLeast + kRoomPerMetre * lengths;
}

/// The face of `one` whose line the other's centre lies farthest beyond, or -1 where it lies
/// within `limit` of every face's line (no face can part them by more then). Only a choice.
inline int32 FaceToward(const b2PolygonShape& one, const b2PolygonShape& two, const b2Transform& rel, float limit) {
  const b2Vec2 centre = b2MulT(rel, two.m_centroid);
  int32 face = -1;
  float out = limit;
  for (int32 i = 0; i < one.m_count; ++i) {
    const float beyond = b2Dot(one.m_normals[i], centre - one.m_vertices[i]);
    if (beyond > out) {
      out = beyond;
      face = i;
    }
  }
  return face;
}

/// A rotation near enough to one for the room left for rounding (and with numbers in it).
bool Turns(const b2Rot& q) { return std::fabs(q.c) + std::fabs(q.s) < 2; }

/// Whether some face of a or b parts them by more than their skins, `more` and the room for
/// rounding. `hint` names the face tried first (a's, or 16 + b's) and is set to the one that did.
inline bool Apart(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb,
                  uint8_t& hint, float more = 0) {
  const float total = a.m_radius + b.m_radius + more;  // the skins summed in float, as Box2D sums them
  // Box2D measures a's faces first, in b's frame, then b's in a's; either beyond stops it.
  // Positions with no number in them fail the measures' own tests.
  const b2Transform ab = Relative(xb, xa);
  if (!Turns(ab.q)) return false;
  const int32 hinted = hint & 15;
  const bool onA = hint < 16;
  if (onA && hinted < a.m_count && FaceParts(a, hinted, b, ab, total)) return true;
  const int32 towardB = FaceToward(a, b, ab, total);
  if (towardB >= 0 && !(onA && towardB == hinted) && FaceParts(a, towardB, b, ab, total)) {
    hint = static_cast<uint8_t>(towardB);
    return true;
  }
  const b2Transform ba = Relative(xa, xb);
  if (!onA && hinted < b.m_count && FaceParts(b, hinted, a, ba, total)) return true;
  const int32 towardA = FaceToward(b, a, ba, total);
  if (towardA >= 0 && !(!onA && towardA == hinted) && FaceParts(b, towardA, a, ba, total)) {
    hint = static_cast<uint8_t>(16 + towardA);
    return true;
  }
  return false;
}

/// Whether b2TestOverlap surely answers no. It reports an overlap only where its search brings
/// the shapes (skins included) within ten float epsilons, and the points it measures between lie
/// in the shapes, placed in the world: two polygons a face parts by more than that and the room
/// for rounding at their place in the world answer no, and so do shapes whose boxes (skins
/// included) lie as far apart.
inline bool Disjoint(const b2Shape& a, int32_t indexA, const b2Transform& xa, const b2Shape& b, int32_t indexB,
                     const b2Transform& xb, uint8_t& hint) {
  if (a.GetType() == b2Shape::e_polygon && b.GetType() == b2Shape::e_polygon &&
      Apart(static_cast<const b2PolygonShape&>(a), xa, static_cast<const b2PolygonShape&>(b), xb, hint,
            10 * b2_epsilon + kRoomPerMetre * (Taxi(xa.p) + Taxi(xb.p))))
    return true;
  b2AABB ba, bb;
  a.ComputeAABB(&ba, xa, indexA);
  b.ComputeAABB(&bb, xb, indexB);
  const float gap = std::max(std::max(bb.lowerBound.x - ba.upperBound.x, ba.lowerBound.x - bb.upperBound.x),
                             std::max(bb.lowerBound.y - ba.upperBound.y, ba.lowerBound.y - bb.upperBound.y));
  const float reach = std::max(std::max(Taxi(ba.lowerBound), Taxi(ba.upperBound)),
                               std::max(Taxi(bb.lowerBound), Taxi(bb.upperBound)));
  return reach < kFarthest && gap > kRoomAtLeast + kRoomPerMetre * reach;
}

// Box2D's polygon clipper done here, with its arithmetic in its order (the same inline vector
// functions), so that manifolds, their feature keys and what they leave untouched are its own.

/// Positions small enough that no product in the clipper overflows (a corner's square is bounded
/// by the shape's own area), and rotations with numbers in them: the packed paths below then give
/// the scalar loops' answers. Others go to Box2D.
inline bool Bounded(const b2Transform& xa, const b2Transform& xb) {
#if defined(__SSE2__)
  static_assert(sizeof(b2Transform) == 4 * sizeof(float));  // p.x, p.y, q.s, q.c
  const __m128 limit = _mm_setr_ps(kFarthest, kFarthest, 2, 2);
  const __m128 sign = _mm_set1_ps(-0.0f);
  const __m128 a = _mm_andnot_ps(sign, _mm_loadu_ps(&xa.p.x));
  const __m128 b = _mm_andnot_ps(sign, _mm_loadu_ps(&xb.p.x));
  return _mm_movemask_ps(_mm_and_ps(_mm_cmplt_ps(a, limit), _mm_cmplt_ps(b, limit))) == 15;
#else
  return std::fabs(xa.p.x) < kFarthest && std::fabs(xa.p.y) < kFarthest && std::fabs(xb.p.x) < kFarthest &&
         std::fabs(xb.p.y) < kFarthest && Turns(xa.q) && Turns(xb.q);
#endif
}

/// A polygon's corners, packed where it is a box.
struct Corners {
  const b2PolygonShape& shape;
#if defined(__SSE2__)
  __m128 xs, ys;
  explicit Corners(const b2PolygonShape& p) : shape(p) {
    if (p.m_count == 4) {
      const __m128 v01 = _mm_loadu_ps(&p.m_vertices[0].x);
      const __m128 v23 = _mm_loadu_ps(&p.m_vertices[2].x);
      xs = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(2, 0, 2, 0));
      ys = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(3, 1, 3, 1));
    }
  }
#else
  explicit Corners(const b2PolygonShape& p) : shape(p) {}
#endif
};

/// The deepest of two's corners below face i of one (seen in two's frame through xf): the
/// least b2Dot(n, v - v1), as b2FindMaxSeparation's inner loop finds it.
inline float FaceSeparation(const b2PolygonShape& one, int32 i, const Corners& two, const b2Transform& xf) {
  const b2Vec2 n = b2Mul(xf.q, one.m_normals[i]);
  const b2Vec2 v1 = b2Mul(xf, one.m_vertices[i]);
#if defined(__SSE2__)
  if (two.shape.m_count == 4) {
    // Each lane is one corner's n.x * dx + n.y * dy; the least of four finite numbers is the
    // same whichever order it is taken in (a zero's sign is never read).
    const __m128 along = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(n.x), _mm_sub_ps(two.xs, _mm_set1_ps(v1.x))),
                                    _mm_mul_ps(_mm_set1_ps(n.y), _mm_sub_ps(two.ys, _mm_set1_ps(v1.y))));
    __m128 least = _mm_min_ps(along, _mm_movehl_ps(along, along));
    least = _mm_min_ss(least, _mm_shuffle_ps(least, least, 1));
    return _mm_cvtss_f32(least);
  }
#endif
  float si = b2_maxFloat;
  for (int32 j = 0; j < two.shape.m_count; ++j) {
    const float sij = b2Dot(n, two.shape.m_vertices[j] - v1);
    if (sij < si) si = sij;
  }
  return si;
}

/// b2FindMaxSeparation: one's face that two lies farthest beyond (the first of equals).
inline float MaxSeparation(int32* edge, const b2PolygonShape& one, const Corners& two, const b2Transform& xf) {
#if defined(__SSE2__)
  if (one.m_count == 4) {
    // A box's four faces at once, lane i being face i with the scalar loop's arithmetic: its
    // normal and corner turned as b2Mul turns them, two's corners taken in order and the least
    // kept by the same strict test. All finite (Bounded), the first lane of the greatest is the
    // face the loop keeps.
    const __m128 n01 = _mm_loadu_ps(&one.m_normals[0].x), n23 = _mm_loadu_ps(&one.m_normals[2].x);
    const __m128 v01 = _mm_loadu_ps(&one.m_vertices[0].x), v23 = _mm_loadu_ps(&one.m_vertices[2].x);
    const __m128 nx = _mm_shuffle_ps(n01, n23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 ny = _mm_shuffle_ps(n01, n23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 vx = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 vy = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 c = _mm_set1_ps(xf.q.c), sn = _mm_set1_ps(xf.q.s);
    const __m128 wnx = _mm_sub_ps(_mm_mul_ps(c, nx), _mm_mul_ps(sn, ny));
    const __m128 wny = _mm_add_ps(_mm_mul_ps(sn, nx), _mm_mul_ps(c, ny));
    const __m128 wvx = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(c, vx), _mm_mul_ps(sn, vy)), _mm_set1_ps(xf.p.x));
    const __m128 wvy = _mm_add_ps(_mm_add_ps(_mm_mul_ps(sn, vx), _mm_mul_ps(c, vy)), _mm_set1_ps(xf.p.y));
    __m128 si = _mm_set1_ps(b2_maxFloat);
    const auto corner = [&](__m128 x, __m128 y) {
      si = _mm_min_ps(_mm_add_ps(_mm_mul_ps(wnx, _mm_sub_ps(x, wvx)), _mm_mul_ps(wny, _mm_sub_ps(y, wvy))), si);
    };
    if (two.shape.m_count == 4) {
      corner(_mm_shuffle_ps(two.xs, two.xs, 0x00), _mm_shuffle_ps(two.ys, two.ys, 0x00));
      corner(_mm_shuffle_ps(two.xs, two.xs, 0x55), _mm_shuffle_ps(two.ys, two.ys, 0x55));
      corner(_mm_shuffle_ps(two.xs, two.xs, 0xaa), _mm_shuffle_ps(two.ys, two.ys, 0xaa));
      corner(_mm_shuffle_ps(two.xs, two.xs, 0xff), _mm_shuffle_ps(two.ys, two.ys, 0xff));
    } else {
      for (int32 j = 0; j < two.shape.m_count; ++j)
        corner(_mm_set1_ps(two.shape.m_vertices[j].x), _mm_set1_ps(two.shape.m_vertices[j].y));
    }
    __m128 most = _mm_max_ps(si, _mm_shuffle_ps(si, si, _MM_SHUFFLE(2, 3, 0, 1)));
    most = _mm_max_ps(most, _mm_shuffle_ps(most, most, _MM_SHUFFLE(1, 0, 3, 2)));
    *edge = __builtin_ctz(static_cast<unsigned>(_mm_movemask_ps(_mm_cmpeq_ps(si, most))));
    return _mm_cvtss_f32(most);
  }
#endif
  int32 best = 0;
  float most = -b2_maxFloat;
  for (int32 i = 0; i < one.m_count; ++i) {
    const float si = FaceSeparation(one, i, two, xf);
    if (si > most) {
      most = si;
      best = i;
    }
  }
  *edge = best;
  return most;
}

/// b2ClipSegmentToLine: the part of a segment behind a line, with the feature keys Box2D gives.
inline int32 ClipToLine(b2ClipVertex out[2], const b2ClipVertex in[2], const b2Vec2& normal, float offset,
                        int32 vertexIndexA) {
  int32 count = 0;
  const float distance0 = b2Dot(normal, in[0].v) - offset;
  const float distance1 = b2Dot(normal, in[1].v) - offset;
  if (distance0 <= 0.0f) out[count++] = in[0];
  if (distance1 <= 0.0f) out[count++] = in[1];
  if (distance0 * distance1 < 0.0f) {
    const float interp = distance0 / (distance0 - distance1);
    out[count].v = in[0].v + interp * (in[1].v - in[0].v);
    out[count].id.cf.indexA = static_cast<uint8>(vertexIndexA);
    out[count].id.cf.indexB = in[0].id.cf.indexB;
    out[count].id.cf.typeA = b2ContactFeature::e_vertex;
    out[count].id.cf.typeB = b2ContactFeature::e_face;
    ++count;
  }
  return count;
}

/// FaceSeparation(one, i, two, b2MulT(xfTwo, xfOne)): face i of one placed in two's frame.
inline float SeparationOfFace(const b2PolygonShape& one, int32 i, const b2Transform& xfOne, const b2PolygonShape& two,
                              const b2Transform& xfTwo) {
#if defined(__SSE2__)
  if (two.m_count == 4) {
    // b2MulT's, then b2Mul's products and sums in lanes, each lane one of Box2D's numbers (-0
    // added changes nothing).
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 rel = RelativeLanes(xfTwo, xfOne);
    // (n.x, n.y, v1.x, v1.y): the face's normal turned, its first corner turned and moved.
    const __m128 q = _mm_shuffle_ps(_mm_xor_ps(rel, sign), rel, _MM_SHUFFLE(3, 2, 3, 2));  // -s, -c, s, c
    const __m128 face = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&one.m_normals[i])),
                                     reinterpret_cast<const __m64*>(&one.m_vertices[i]));  // normal, corner
    const __m128 placed = _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 3, 2, 3)), _mm_shuffle_ps(face, face, _MM_SHUFFLE(2, 2, 0, 0))),
                   _mm_mul_ps(_mm_shuffle_ps(q, q, _MM_SHUFFLE(3, 0, 3, 0)), _mm_shuffle_ps(face, face, _MM_SHUFFLE(3, 3, 1, 1)))),
        _mm_movelh_ps(sign, rel));
    const __m128 v01 = _mm_loadu_ps(&two.m_vertices[0].x);
    const __m128 v23 = _mm_loadu_ps(&two.m_vertices[2].x);
    const __m128 xs = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 ys = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 along =
        _mm_add_ps(_mm_mul_ps(_mm_shuffle_ps(placed, placed, 0x00), _mm_sub_ps(xs, _mm_shuffle_ps(placed, placed, 0xaa))),
                   _mm_mul_ps(_mm_shuffle_ps(placed, placed, 0x55), _mm_sub_ps(ys, _mm_shuffle_ps(placed, placed, 0xff))));
    __m128 least = _mm_min_ps(along, _mm_movehl_ps(along, along));
    least = _mm_min_ss(least, _mm_shuffle_ps(least, least, 1));
    return _mm_cvtss_f32(least);
  }
#endif
  return FaceSeparation(one, i, Corners(two), Relative(xfTwo, xfOne));
}

/// Whether the face `hint` names (a's, or 16 + b's) parts the polygons beyond their skins, as
/// b2FindMaxSeparation measures it: then so does Box2D's best face, and its clipper stops there
/// with no points. Any value is sound.
inline bool HintParts(const b2PolygonShape& polyA, const b2Transform& xfA, const b2PolygonShape& polyB,
                      const b2Transform& xfB, uint8_t hint) {
  const float totalRadius = polyA.m_radius + polyB.m_radius;
  const int32 hinted = hint & 15;
  if (hint < 16) return hinted < polyA.m_count && SeparationOfFace(polyA, hinted, xfA, polyB, xfB) > totalRadius;
  return hinted < polyB.m_count && SeparationOfFace(polyB, hinted, xfB, polyA, xfA) > totalRadius;
}

/// b2Mul(xf, v0) and b2Mul(xf, v1), or b2MulT's, two points at once, to the bit: each lane one of
/// Box2D's numbers, its products and sums in its order (a b - c d being a b + (-c) d exactly).
struct PointPair {
  b2Vec2 first, second;
};
inline PointPair PlacePair(const b2Transform& xf, b2Vec2 v0, b2Vec2 v1) {
#if defined(__SSE2__)
  static_assert(sizeof(b2Transform) == 4 * sizeof(float));  // p.x, p.y, q.s, q.c
  const __m128 t = _mm_loadu_ps(&xf.p.x);
  const __m128 turned = _mm_xor_ps(t, _mm_setr_ps(0.0f, 0.0f, -0.0f, 0.0f));    // p.x, p.y, -s, c
  const __m128 cs = _mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 3, 2, 3));              // c, s, c, s
  const __m128 sc = _mm_shuffle_ps(turned, turned, _MM_SHUFFLE(3, 2, 3, 2));    // -s, c, -s, c
  const __m128 v = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&v0)),
                                reinterpret_cast<const __m64*>(&v1));  // x0, y0, x1, y1
  const __m128 r = _mm_add_ps(_mm_add_ps(_mm_mul_ps(cs, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 2, 0, 0))),
                                         _mm_mul_ps(sc, _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 1, 1)))),
                              _mm_movelh_ps(t, t));
  PointPair out;
  _mm_storel_pi(reinterpret_cast<__m64*>(&out.first), r);
  _mm_storeh_pi(reinterpret_cast<__m64*>(&out.second), r);
  return out;
#else
  return {b2Mul(xf, v0), b2Mul(xf, v1)};
#endif
}
inline PointPair UnplacePair(const b2Transform& xf, b2Vec2 v0, b2Vec2 v1) {
#if defined(__SSE2__)
  const __m128 t = _mm_loadu_ps(&xf.p.x);
  const __m128 turned = _mm_xor_ps(t, _mm_setr_ps(0.0f, 0.0f, -0.0f, 0.0f));    // p.x, p.y, -s, c
  const __m128 cn = _mm_shuffle_ps(turned, turned, _MM_SHUFFLE(2, 3, 2, 3));    // c, -s, c, -s
  const __m128 sc = _mm_shuffle_ps(t, t, _MM_SHUFFLE(3, 2, 3, 2));              // s, c, s, c
  const __m128 v = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&v0)),
                                reinterpret_cast<const __m64*>(&v1));
  const __m128 d = _mm_sub_ps(v, _mm_movelh_ps(t, t));  // px, py of each
  const __m128 r = _mm_add_ps(_mm_mul_ps(cn, _mm_shuffle_ps(d, d, _MM_SHUFFLE(2, 2, 0, 0))),
                              _mm_mul_ps(sc, _mm_shuffle_ps(d, d, _MM_SHUFFLE(3, 3, 1, 1))));
  PointPair out;
  _mm_storel_pi(reinterpret_cast<__m64*>(&out.first), r);
  _mm_storeh_pi(reinterpret_cast<__m64*>(&out.second), r);
  return out;
#else
  return {b2MulT(xf, v0), b2MulT(xf, v1)};
#endif
}

/// b2FindIncidentEdge's choice: the face of `poly` whose normal is most against `normal` (the
/// first of equals), each b2Dot Box2D's own.
inline int32 IncidentFace(const b2PolygonShape& poly, b2Vec2 normal) {
#if defined(__SSE2__)
  if (poly.m_count == 4) {
    // A box's four normals at once. All finite (Bounded), the first lane of the least is the face
    // the loop keeps (a zero's sign is never read).
    const __m128 n01 = _mm_loadu_ps(&poly.m_normals[0].x), n23 = _mm_loadu_ps(&poly.m_normals[2].x);
    const __m128 dots = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(normal.x), _mm_shuffle_ps(n01, n23, _MM_SHUFFLE(2, 0, 2, 0))),
                                   _mm_mul_ps(_mm_set1_ps(normal.y), _mm_shuffle_ps(n01, n23, _MM_SHUFFLE(3, 1, 3, 1))));
    __m128 least = _mm_min_ps(dots, _mm_shuffle_ps(dots, dots, _MM_SHUFFLE(2, 3, 0, 1)));
    least = _mm_min_ps(least, _mm_shuffle_ps(least, least, _MM_SHUFFLE(1, 0, 3, 2)));
    return __builtin_ctz(static_cast<unsigned>(_mm_movemask_ps(_mm_cmpeq_ps(dots, least))));
  }
#endif
  int32 index = 0;
  float minDot = b2_maxFloat;
  for (int32 i = 0; i < poly.m_count; ++i) {
    const float dot = b2Dot(normal, poly.m_normals[i]);
    if (dot < minDot) {
      minDot = dot;
      index = i;
    }
  }
  return index;
}

/// b2CollidePolygons; `hint` is set to the face that parted them, if one did.
inline void Collide(b2Manifold* manifold, const b2PolygonShape& polyA, const b2Transform& xfA,
                    const b2PolygonShape& polyB, const b2Transform& xfB, uint8_t& hint) {
  manifold->pointCount = 0;
  const float totalRadius = polyA.m_radius + polyB.m_radius;
  const Corners cornersA(polyA), cornersB(polyB);
  const b2Transform ab = Relative(xfB, xfA);
  const b2Transform ba = Relative(xfA, xfB);

  int32 edgeA = 0;
  const float separationA = MaxSeparation(&edgeA, polyA, cornersB, ab);
  if (separationA > totalRadius) {
    hint = static_cast<uint8_t>(edgeA);
    return;
  }
  int32 edgeB = 0;
  const float separationB = MaxSeparation(&edgeB, polyB, cornersA, ba);
  if (separationB > totalRadius) {
    hint = static_cast<uint8_t>(16 + edgeB);
    return;
  }

  // The reference face is b's only where it is clearly the better: a's wins near-ties.
  const float k_tol = 0.1f * b2_linearSlop;
  const bool flip = separationB > separationA + k_tol;
  const b2PolygonShape* poly1 = flip ? &polyB : &polyA;  // reference
  const b2PolygonShape* poly2 = flip ? &polyA : &polyB;  // incident
  const b2Transform& xf1 = flip ? xfB : xfA;
  const b2Transform& xf2 = flip ? xfA : xfB;
  const int32 edge1 = flip ? edgeB : edgeA;
  manifold->type = flip ? b2Manifold::e_faceB : b2Manifold::e_faceA;

  // b2FindIncidentEdge: poly2's face most against the reference face.
  b2ClipVertex incidentEdge[2];
  {
    const b2Vec2 normal1 = b2MulT(xf2.q, b2Mul(xf1.q, poly1->m_normals[edge1]));
    const int32 i1 = IncidentFace(*poly2, normal1);
    const int32 i2 = i1 + 1 < poly2->m_count ? i1 + 1 : 0;
    const PointPair placed = PlacePair(xf2, poly2->m_vertices[i1], poly2->m_vertices[i2]);
    incidentEdge[0].v = placed.first;
    incidentEdge[0].id.cf.indexA = static_cast<uint8>(edge1);
    incidentEdge[0].id.cf.indexB = static_cast<uint8>(i1);
    incidentEdge[0].id.cf.typeA = b2ContactFeature::e_face;
    incidentEdge[0].id.cf.typeB = b2ContactFeature::e_vertex;
    incidentEdge[1].v = placed.second;
    incidentEdge[1].id.cf.indexA = static_cast<uint8>(edge1);
    incidentEdge[1].id.cf.indexB = static_cast<uint8>(i2);
    incidentEdge[1].id.cf.typeA = b2ContactFeature::e_face;
    incidentEdge[1].id.cf.typeB = b2ContactFeature::e_vertex;
  }

  const int32 count1 = poly1->m_count;
  const int32 iv1 = edge1;
  const int32 iv2 = edge1 + 1 < count1 ? edge1 + 1 : 0;
  b2Vec2 v11 = poly1->m_vertices[iv1];
  b2Vec2 v12 = poly1->m_vertices[iv2];
  b2Vec2 localTangent = v12 - v11;
  localTangent.Normalize();
  const b2Vec2 localNormal = b2Cross(localTangent, 1.0f);
  const b2Vec2 planePoint = 0.5f * (v11 + v12);
  const b2Vec2 tangent = b2Mul(xf1.q, localTangent);
  const b2Vec2 normal = b2Cross(tangent, 1.0f);
  const PointPair placed = PlacePair(xf1, v11, v12);
  v11 = placed.first;
  v12 = placed.second;
  const float frontOffset = b2Dot(normal, v11);
  const float sideOffset1 = -b2Dot(tangent, v11) + totalRadius;
  const float sideOffset2 = b2Dot(tangent, v12) + totalRadius;

  b2ClipVertex clipPoints1[2];
  b2ClipVertex clipPoints2[2];
  if (ClipToLine(clipPoints1, incidentEdge, -tangent, sideOffset1, iv1) < 2) return;
  if (ClipToLine(clipPoints2, clipPoints1, tangent, sideOffset2, iv2) < 2) return;

  manifold->localNormal = localNormal;
  manifold->localPoint = planePoint;
  int32 pointCount = 0;
  const PointPair local = UnplacePair(xf2, clipPoints2[0].v, clipPoints2[1].v);
  for (int32 i = 0; i < b2_maxManifoldPoints; ++i) {
    const float separation = b2Dot(normal, clipPoints2[i].v) - frontOffset;
    if (separation <= totalRadius) {
      b2ManifoldPoint* cp = manifold->points + pointCount;
      cp->localPoint = i == 0 ? local.first : local.second;
      cp->id = clipPoints2[i].id;
      if (flip) {
        const b2ContactFeature cf = cp->id.cf;
        cp->id.cf.indexA = cf.indexB;
        cp->id.cf.indexB = cf.indexA;
        cp->id.cf.typeA = cf.typeB;
        cp->id.cf.typeB = cf.typeA;
      }
      ++pointCount;
    }
  }
  manifold->pointCount = pointCount;
}

/// Whether b2TestOverlap surely answers yes for two polygons: each one's every face has a corner
/// of the other deeper than the room for rounding below it, so their cores overlap that deep and
/// its search ends within their skins of nothing. False where unsure.
inline bool Overlapping(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
                        const b2Transform& xb) {
  if (!Bounded(xa, xb) || !(a.m_radius + b.m_radius > 1e-3f)) return false;
  const float room = -(kRoomAtLeast + kRoomPerMetre * (Taxi(xa.p) + Taxi(xb.p)));
  int32 face;
  return MaxSeparation(&face, a, Corners(b), Relative(xb, xa)) < room &&
         MaxSeparation(&face, b, Corners(a), Relative(xa, xb)) < room;
}

}  // namespace

bool PolygonsApart(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb,
                   uint8_t& hint) {
  return Apart(a, xa, b, xb, hint);
}

bool PolygonsApart(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb) {
  uint8_t hint = 0;
  return Apart(a, xa, b, xb, hint);
}

bool ShapesApart(const b2Shape& a, int32_t indexA, const b2Transform& xa, const b2Shape& b, int32_t indexB,
                 const b2Transform& xb, uint8_t& hint) {
  return Disjoint(a, indexA, xa, b, indexB, xb, hint);
}

bool ShapesApart(const b2Shape& a, int32_t indexA, const b2Transform& xa, const b2Shape& b, int32_t indexB,
                 const b2Transform& xb) {
  uint8_t hint = 0;
  return Disjoint(a, indexA, xa, b, indexB, xb, hint);
}

bool PolygonsCollide(b2Manifold* manifold, const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
                     const b2Transform& xb, uint8_t& hint) {
  if (!Bounded(xa, xb)) return false;
  if (HintParts(a, xa, b, xb, hint)) {
    manifold->pointCount = 0;
  } else {
    Collide(manifold, a, xa, b, xb, hint);
  }
  return true;
}

float FaceSeparation(const b2PolygonShape& one, int32_t face, const b2Transform& xfOne, const b2PolygonShape& two,
                     const b2Transform& xfTwo) {
  return SeparationOfFace(one, face, xfOne, two, xfTwo);
}

bool PolygonsOverlap(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb) {
  return Overlapping(a, xa, b, xb);
}

ContactUpdateCounts ContactUpdateHandled() { return counts; }

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

namespace {

using namespace engine::physics_detail;

using UpdateFn = void (*)(b2Contact*, b2ContactListener*);

// The face that last parted a contact's shapes is kept in its flags, above the six Box2D 2.4.1
// uses (none of its code sets them whole): the contact is most likely asked again next step, when
// that face most likely parts them still. Any face is a sound guess.
constexpr int kHintShift = 16;
constexpr uint32 kHintBits = 31u << kHintShift;
static_assert((kHintBits & engine::physics_detail::kSensedContact) == 0);

uint8_t HintIn(uint32 flags) { return static_cast<uint8_t>((flags & kHintBits) >> kHintShift); }
uint32 WithHint(uint32 flags, uint8_t hint) { return (flags & ~kHintBits) | (static_cast<uint32>(hint) << kHintShift); }

/// b2TestOverlap of two boxes: neither lies beyond the other on either axis (a gap with no number
/// in it is none).
inline bool FatBoxesMeet(const b2AABB& a, const b2AABB& b) {
#if defined(__SSE2__)
  // (b's lower less a's upper, a's lower less b's upper) in lanes, each Box2D's difference.
  const __m128 la = _mm_loadu_ps(&a.lowerBound.x);
  const __m128 lb = _mm_loadu_ps(&b.lowerBound.x);
  const __m128 gaps = _mm_sub_ps(_mm_shuffle_ps(lb, la, _MM_SHUFFLE(1, 0, 1, 0)), _mm_shuffle_ps(la, lb, _MM_SHUFFLE(3, 2, 3, 2)));
  return _mm_movemask_ps(_mm_cmpgt_ps(gaps, _mm_setzero_ps())) == 0;
#else
  return b2TestOverlap(a, b);
#endif
}

/// Box2D's update of a polygon pair that was not touching, where the face that parted it last
/// parts it still: enabled, no points, nothing else changed and no listener told. False, with
/// nothing changed, where that is not so. `touching` and `enabled` are the contact's flags.
inline bool StaysApart(uint32& flags, int32& pointCount, const b2Fixture& fixtureA, const b2Fixture& fixtureB,
                       uint32 touching, uint32 enabled) {
  const uint32 was = flags;
  if (was & touching) return false;
  const b2Shape& shapeA = *fixtureA.GetShape();
  const b2Shape& shapeB = *fixtureB.GetShape();
  if (shapeA.m_type != b2Shape::e_polygon || shapeB.m_type != b2Shape::e_polygon || fixtureA.IsSensor() ||
      fixtureB.IsSensor())
    return false;
  const b2Transform& xfA = fixtureA.GetBody()->GetTransform();
  const b2Transform& xfB = fixtureB.GetBody()->GetTransform();
  if (!Bounded(xfA, xfB) || !HintParts(static_cast<const b2PolygonShape&>(shapeA), xfA,
                                       static_cast<const b2PolygonShape&>(shapeB), xfB, HintIn(was)))
    return false;
  flags = was | enabled;
  pointCount = 0;
  ++counts.calls;
  ++counts.polygonsApart;
  ++counts.polygonsHinted;
  return true;
}

/// Box2D's own definition, the one after ours.
UpdateFn LibraryUpdate() {
  static const auto fn = engine::physics_detail::LibraryFunction<UpdateFn>("_ZN9b2Contact6UpdateEP17b2ContactListener", "b2Contact::Update");
  return fn;
}

using CollideFn = void (*)(b2ContactManager*);

/// Box2D's own b2ContactManager::Collide, the one after ours.
CollideFn LibraryCollide() {
  static const auto fn = engine::physics_detail::LibraryFunction<CollideFn>("_ZN16b2ContactManager7CollideEv", "b2ContactManager::Collide");
  return fn;
}

}  // namespace

void b2Contact::Update(b2ContactListener* listener) {
  static_assert((kHintBits & (e_islandFlag | e_touchingFlag | e_enabledFlag | e_filterFlag | e_bulletHitFlag | e_toiFlag)) == 0);
  if (!LibraryContactUpdate::On() &&
      StaysApart(m_flags, m_manifold.pointCount, *m_fixtureA, *m_fixtureB, e_touchingFlag, e_enabledFlag))
    return;
  // The rest out of line: the common case above then saves no registers.
  [this, listener]() __attribute__((noinline)) {
    // Whichever way the update goes (ours, or Box2D's own), a turn of the touching flag is noted.
    const uint32 was = m_flags;
    [this, listener]() __attribute__((always_inline)) {
      ++counts.calls;
      const b2Shape* shapeA = m_fixtureA->GetShape();
      const b2Shape* shapeB = m_fixtureB->GetShape();
      const bool polygons = shapeA->GetType() == b2Shape::e_polygon && shapeB->GetType() == b2Shape::e_polygon;
      const bool sensor = m_fixtureA->IsSensor() || m_fixtureB->IsSensor();
      b2Body* bodyA = m_fixtureA->GetBody();
      b2Body* bodyB = m_fixtureB->GetBody();
      const b2Transform& xfA = bodyA->GetTransform();
      const b2Transform& xfB = bodyB->GetTransform();
      // Polygon pairs and sensor pairs are done here as Box2D's Update does them; the rest (round
      // shapes, edges) and what is out of bounds go to Box2D's own.
      if (LibraryContactUpdate::On() || !(sensor || polygons) || (!sensor && !Bounded(xfA, xfB))) {
        LibraryUpdate()(this, listener);
        return;
      }
      m_flags |= e_enabledFlag;
      const bool wasTouching = (m_flags & e_touchingFlag) == e_touchingFlag;
      uint8_t hint = HintIn(m_flags);
      bool touching;
      if (sensor) {
        // Each proof is sound alone: the likelier is tried first.
        const auto overlapping = [&] {
          return polygons && Overlapping(*static_cast<const b2PolygonShape*>(shapeA), xfA,
                                         *static_cast<const b2PolygonShape*>(shapeB), xfB);
        };
        if (wasTouching && overlapping()) {
          touching = true;
          ++counts.sensorsOverlap;
        } else if (Disjoint(*shapeA, m_indexA, xfA, *shapeB, m_indexB, xfB, hint)) {
          m_flags = WithHint(m_flags, hint);
          touching = false;
          ++counts.sensorsApart;
        } else if (!wasTouching && overlapping()) {
          touching = true;
          ++counts.sensorsOverlap;
        } else {
          touching = b2TestOverlap(shapeA, m_indexA, shapeB, m_indexB, xfA, xfB);
        }
        m_manifold.pointCount = 0;  // sensors make no points
      } else {
        const auto& polyA = *static_cast<const b2PolygonShape*>(shapeA);
        const auto& polyB = *static_cast<const b2PolygonShape*>(shapeB);
        // A pair not touching whose hinted face parts it still is done above.
        const b2Manifold oldManifold = m_manifold;
        Collide(&m_manifold, polyA, xfA, polyB, xfB, hint);
        m_flags = WithHint(m_flags, hint);
        touching = m_manifold.pointCount > 0;
        if (touching) {
          ++counts.polygonsClipped;
        } else {
          ++counts.polygonsApart;
        }
        // The old points' impulses carried to the new ones of the same features, to warm the solver.
        for (int32 i = 0; i < m_manifold.pointCount; ++i) {
          b2ManifoldPoint* mp2 = m_manifold.points + i;
          mp2->normalImpulse = 0.0f;
          mp2->tangentImpulse = 0.0f;
          for (int32 j = 0; j < oldManifold.pointCount; ++j) {
            const b2ManifoldPoint* mp1 = oldManifold.points + j;
            if (mp1->id.key == mp2->id.key) {
              mp2->normalImpulse = mp1->normalImpulse;
              mp2->tangentImpulse = mp1->tangentImpulse;
              break;
            }
          }
        }
        if (touching) {
          // Box2D's order: woken, flagged, told it begins, then asked before solving.
          if (!wasTouching) {
            bodyA->SetAwake(true);
            bodyB->SetAwake(true);
          }
          m_flags |= e_touchingFlag;
          if (!wasTouching && listener) listener->BeginContact(this);
          if (listener) listener->PreSolve(this, &oldManifold);
          return;
        }
        if (wasTouching) {
          bodyA->SetAwake(true);
          bodyB->SetAwake(true);
        }
      }
      if (touching) {
        m_flags |= e_touchingFlag;
      } else {
        m_flags &= ~e_touchingFlag;
      }
      if (!wasTouching && touching && listener) listener->BeginContact(this);
      if (wasTouching && !touching && listener) listener->EndContact(this);
    }();
    if ((m_flags ^ was) & e_touchingFlag) {
      engine::physics_detail::TouchingTurns& turns = engine::physics_detail::TouchingTurnsHere();
      if (turns.on) {
        if (turns.turned.size() < turns.kMost) turns.turned.push_back(this);
        else turns.lost = true;
      }
    }
  }();
}

namespace {

/// The order handed to the next collide pass on this thread, and whose pass it is.
struct OfferedOrder {
  const b2ContactManager* manager = nullptr;
  engine::physics_detail::ContactOrder* order = nullptr;
  engine::physics_detail::FarTest far;
};
thread_local OfferedOrder offered;

/// The contact manager whose collide pass, the last on this thread, cleared every contact's island flag.
thread_local const b2ContactManager* islandsCleared = nullptr;

/// The contacts that pass left touching, and the contact log's place and count of ended ones then.
struct TouchingListed {
  std::vector<b2Contact*> contacts;
  uint64_t events = 0, ended = 0;
};
thread_local TouchingListed touchingListed;

}  // namespace

bool engine::physics_detail::TakeIslandFlagsCleared(const b2ContactManager* manager) {
  return std::exchange(islandsCleared, nullptr) == manager;
}

const std::vector<b2Contact*>* engine::physics_detail::TouchingAfterCollide(const b2ContactManager* manager) {
  if (islandsCleared != manager || !ContactOrderKept()) return nullptr;
  const TouchingListed& t = touchingListed;
  if (ContactEvents(*manager) != t.events || ContactsEnded(*manager) != t.ended) return nullptr;
  return &t.contacts;
}

void engine::physics_detail::OfferContactOrder(const b2ContactManager* manager, ContactOrder* order, const FarTest* far) {
  offered = {manager, order, far ? *far : FarTest{}};
}

bool engine::physics_detail::FarTestPending() { return offered.far.far != nullptr; }

// Box2D's step updates its contacts here: the same walk as its own, defined beside our update
// so that the update's common case is inlined into it (its rest stays out of line). Contacts
// flagged for filtering are asked again, those of two resting bodies are passed, those whose fat
// boxes no longer overlap are destroyed. Where the world handed its contacts' order, the walk
// goes by it and leaves it listing the contacts left.
__attribute__((flatten)) void b2ContactManager::Collide() {
  using namespace engine::physics_detail;
  thread_local ContactOrder unoffered;
  ContactOrder* const order = offered.manager == this ? offered.order : &unoffered;
  const FarTest far = offered.manager == this ? offered.far : FarTest{};
  offered = {};
  unoffered.listed = false;
  islandsCleared = nullptr;
  if (LibraryContactUpdate::On()) {
    LibraryCollide()(this);
    return;
  }
  ++counts.collides;
  const TableRemovalsHeld removals(*this);
  // False where the contact is destroyed. Every contact's island flag is cleared on the way, which
  // the island solver, next in the step, would do in a walk of its own.
  const bool proxiesKept = PairingTakenOver();
  auto visit = [this, proxiesKept, &far](b2Contact* c, bool testFar) __attribute__((always_inline)) {
    b2Fixture* fixtureA = c->GetFixtureA();
    b2Fixture* fixtureB = c->GetFixtureB();
    b2Body* bodyA = fixtureA->GetBody();
    b2Body* bodyB = fixtureB->GetBody();
    if (c->m_flags & b2Contact::e_islandFlag) c->m_flags &= ~b2Contact::e_islandFlag;
    if (testFar && !(c->m_flags & b2Contact::e_touchingFlag) && far.far(far.world, c)) c->m_flags |= b2Contact::e_filterFlag;
    if (c->m_flags & b2Contact::e_filterFlag) {
      if (!bodyB->ShouldCollide(bodyA) || (m_contactFilter && !m_contactFilter->ShouldCollide(fixtureA, fixtureB))) {
        Destroy(c);
        return false;
      }
      c->m_flags &= ~b2Contact::e_filterFlag;
    }
    const bool activeA = bodyA->IsAwake() && bodyA->m_type != b2_staticBody;
    const bool activeB = bodyB->IsAwake() && bodyB->m_type != b2_staticBody;
    if (!activeA && !activeB) return true;
    // The proxies AddPair kept on the flags' line, where it could.
    int32 proxyIdA, proxyIdB;
    if (const uint32_t kept = proxiesKept ? KeptProxies(c) : kNoProxies; kept != kNoProxies) {
      proxyIdA = static_cast<int32>(kept & 0xFFFFu);
      proxyIdB = static_cast<int32>(kept >> 16);
    } else {
      proxyIdA = fixtureA->m_proxies[c->GetChildIndexA()].proxyId;
      proxyIdB = fixtureB->m_proxies[c->GetChildIndexB()].proxyId;
    }
    assert(proxyIdA == fixtureA->m_proxies[c->GetChildIndexA()].proxyId);
    assert(proxyIdB == fixtureB->m_proxies[c->GetChildIndexB()].proxyId);
    if (!FatBoxesMeet(m_broadPhase.GetFatAABB(proxyIdA), m_broadPhase.GetFatAABB(proxyIdB))) {
      Destroy(c);
      return false;
    }
    c->Update(m_contactListener);
    return true;
  };
  // The order brought up to date by the contacts made and ended since it was listed. A walk
  // handed no order lists the contacts anew.
  namespace at = contact_at;
  ListContacts(*order, m_contactList, *this);
  b2Contact** const list = order->contacts.data();
  const size_t n = order->contacts.size();
  size_t kept = 0;
  std::vector<b2Contact*>& touching = touchingListed.contacts;
  touching.clear();
  // The contacts the far test was handed with are the list's last: nothing ends one before the
  // pass, and the contacts made since lie first. (Were that not so, every contact would be tested:
  // a pair made since passed the filter's far test at this step's state, so its test says no.)
  const bool farHolds = far.far && ContactsEnded(*this) == far.ended && n >= far.contacts;
  assert(!far.far || farHolds);
  const size_t farFrom = !far.far ? n : farHolds ? n - far.contacts : 0;
  // A contact's fixtures, then their bodies and shapes, are a miss each after the other: asked for
  // in stages, the fixtures' first lines four on (their pointers on a line asked for eight on),
  // the bodies and shapes two on. A visit ends only its own contact, so the ones on are alive.
  constexpr size_t kFixturesOn = 4, kBodiesOn = 2;
  for (size_t i = 0; i < n; ++i) {
    if (i + kContactsAhead < n) AskForContact<at::kFlags, at::kFixtures, at::kChildrenEnd, at::kPointCount>(list[i + kContactsAhead]);
    if (i + kFixturesOn < n) {
      const b2Contact* on = list[i + kFixturesOn];
      __builtin_prefetch(&on->m_fixtureA->m_body);
      __builtin_prefetch(&on->m_fixtureB->m_body);
    }
    if (i + kBodiesOn < n) {
      const b2Contact* on = list[i + kBodiesOn];
      __builtin_prefetch(on->m_fixtureA->m_body);
      __builtin_prefetch(on->m_fixtureB->m_body);
      __builtin_prefetch(on->m_fixtureA->m_shape);
      __builtin_prefetch(on->m_fixtureB->m_shape);
    }
    b2Contact* const c = list[i];
    if (visit(c, i >= farFrom)) {
      list[kept++] = c;
      // Those of resting bodies too, passed by above: the island search may wake them.
      if (c->m_flags & b2Contact::e_touchingFlag) touching.push_back(c);
    }
  }
  order->contacts.resize(kept);
  order->Listed(ContactsEnded(*this), ContactEvents(*this));
  touchingListed.events = order->events;
  touchingListed.ended = order->ended;
  islandsCleared = this;
}

bool engine::physics_detail::ContactUpdateTakenOver() { return true; }

#else

bool engine::physics_detail::ContactUpdateTakenOver() { return false; }

#endif

engine::physics_detail::TouchingTurns& engine::physics_detail::TouchingTurnsHere() {
  thread_local TouchingTurns turns;
  return turns;
}
