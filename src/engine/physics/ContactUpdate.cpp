#include "engine/physics/internal/ContactUpdate.h"

#include <box2d/box2d.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Box2D updates every contact each step, and again in its sweeps: a polygon pair runs the polygon
// clipper, a sensor pair a distance search. In a crowded battle most contacts are of shapes whose
// fat boxes overlap but which lie well apart, and for them the answer is "not touching, no
// points". Debian's shared libbox2d calls b2Contact::Update through its procedure linkage table,
// so the definition here, exported by the executable, takes those calls: where the contact was not
// touching and its shapes are shown to lie apart it does what Box2D's own does in that case, and
// everything else goes to Box2D's own, reached through dlsym. This is tied to Box2D 2.4.1's ABI
// and to what its Update and b2CollidePolygons do. Where Box2D is linked statically its own runs.

namespace engine::physics_detail {
namespace {

thread_local ContactUpdateCounts counts;
thread_local bool libraryOwn = false;

// Room for float rounding in the measures Box2D compares, ours and its own (each is within 2e-6
// per metre of the lengths involved): a few times that, with a floor.
constexpr float kRoomAtLeast = 1e-4f;
constexpr float kRoomPerMetre = 1e-5f;
// Beyond this the room for rounding is not worth working out: Box2D answers.
constexpr float kFarthest = 1e5f;

float Taxi(b2Vec2 v) { return std::fabs(v.x) + std::fabs(v.y); }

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
  const b2Transform ab = b2MulT(xb, xa);
  if (!Turns(ab.q)) return false;
  const int32 hinted = hint & 15;
  const bool onA = hint < 16;
  if (onA && hinted < a.m_count && FaceParts(a, hinted, b, ab, total)) return true;
  const int32 towardB = FaceToward(a, b, ab, total);
  if (towardB >= 0 && !(onA && towardB == hinted) && FaceParts(a, towardB, b, ab, total)) {
    hint = static_cast<uint8_t>(towardB);
    return true;
  }
  const b2Transform ba = b2MulT(xa, xb);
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

ContactUpdateCounts ContactUpdateHandled() { return counts; }

LibraryContactUpdate::LibraryContactUpdate() : was_(libraryOwn) { libraryOwn = true; }
LibraryContactUpdate::~LibraryContactUpdate() { libraryOwn = was_; }

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

namespace {

using UpdateFn = void (*)(b2Contact*, b2ContactListener*);

/// The face that last parted the shapes of the contacts that share a slot here: most contacts
/// are asked again next step, when that face most likely parts them still. Any face is a sound
/// guess, so slots that are shared or stale cost only time.
thread_local uint8_t hints[1 << 14];

uint8_t& HintOf(const b2Contact* c) {
  return hints[(reinterpret_cast<uintptr_t>(c) * 0x9E3779B97F4A7C15ull) >> 50];
}

/// Box2D's own definition, the one after ours.
UpdateFn LibraryUpdate() {
  static const auto fn = reinterpret_cast<UpdateFn>(dlsym(RTLD_NEXT, "_ZN9b2Contact6UpdateEP17b2ContactListener"));
  if (!fn) {
    std::fprintf(stderr, "physics: Box2D's b2Contact::Update not found\n");
    std::abort();
  }
  return fn;
}

}  // namespace

void b2Contact::Update(b2ContactListener* listener) {
  using namespace engine::physics_detail;
  ++counts.calls;
  // Only a contact that was not touching: it stays so, so Box2D wakes nobody and tells the
  // listener nothing. A sensor pair is asked b2TestOverlap, any other pair its shapes' clipper.
  if (!libraryOwn && (m_flags & e_touchingFlag) == 0) {
    const b2Transform& xfA = m_fixtureA->GetBody()->GetTransform();
    const b2Transform& xfB = m_fixtureB->GetBody()->GetTransform();
    const b2Shape* shapeA = m_fixtureA->GetShape();
    const b2Shape* shapeB = m_fixtureB->GetShape();
    bool apart = false;
    if (m_fixtureA->IsSensor() || m_fixtureB->IsSensor()) {
      apart = Disjoint(*shapeA, m_indexA, xfA, *shapeB, m_indexB, xfB, HintOf(this));
      counts.sensorsApart += apart;
    } else if (shapeA->GetType() == b2Shape::e_polygon && shapeB->GetType() == b2Shape::e_polygon) {
      apart = Apart(*static_cast<const b2PolygonShape*>(shapeA), xfA, *static_cast<const b2PolygonShape*>(shapeB), xfB,
                    HintOf(this));
      counts.polygonsApart += apart;
    }
    if (apart) {
      // What Box2D's Update leaves: enabled again, no points (its clipper stops before writing
      // anything else), not touching.
      m_flags |= e_enabledFlag;
      m_flags &= ~e_touchingFlag;
      m_manifold.pointCount = 0;
      return;
    }
  }
  LibraryUpdate()(this, listener);
}

bool engine::physics_detail::ContactUpdateTakenOver() { return true; }

#else

bool engine::physics_detail::ContactUpdateTakenOver() { return false; }

#endif
