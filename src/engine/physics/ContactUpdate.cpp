#include "engine/physics/internal/ContactUpdate.h"

#include <box2d/box2d.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// Room for Box2D's float rounding in the measures it compares (ours are in double): a few
// single-precision steps of the lengths involved, with a floor.
constexpr double kRoomAtLeast = 1e-4;
constexpr double kRoomPerMetre = 1e-5;
// Beyond this the room for rounding is not worth working out: Box2D answers.
constexpr double kFarthest = 1e5;

struct Vec {
  double x, y;
};
Vec Of(const b2Vec2& v) { return {v.x, v.y}; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Taxi(Vec a) { return std::fabs(a.x) + std::fabs(a.y); }

/// Frame 1 seen from frame 2, as b2FindMaxSeparation forms it (b2MulT(xf2, xf1)).
struct Relative {
  double c, s;
  Vec p;
  Vec Rotate(Vec v) const { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
  Vec Apply(Vec v) const {
    const Vec r = Rotate(v);
    return {r.x + p.x, r.y + p.y};
  }
  /// The inverse's image of `v`, near enough to choose a face by.
  Vec Unapply(Vec v) const {
    const Vec d{v.x - p.x, v.y - p.y};
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
  }
};

Relative RelativeOf(const b2Transform& x1, const b2Transform& x2) {
  const double c1 = x1.q.c, s1 = x1.q.s, c2 = x2.q.c, s2 = x2.q.s;
  const Vec d{static_cast<double>(x1.p.x) - x2.p.x, static_cast<double>(x1.p.y) - x2.p.y};
  return {c2 * c1 + s2 * s1, c2 * s1 - s2 * c1, {c2 * d.x + s2 * d.y, -s2 * d.x + c2 * d.y}};
}

/// Whether face `face` of `one` parts it from `two` by more than `limit` plus room for Box2D's
/// rounding, measured as b2FindMaxSeparation measures that face; its best face's separation is
/// at least any one face's, so Box2D's clipper stops there.
bool FaceParts(const b2PolygonShape& one, int32 face, const b2PolygonShape& two, const Relative& rel, double limit) {
  const Vec n = rel.Rotate(Of(one.m_normals[face]));
  const Vec v1 = rel.Apply(Of(one.m_vertices[face]));
  double nearest = HUGE_VAL, reach = 0;
  for (int32 j = 0; j < two.m_count; ++j) {
    const Vec v2 = Of(two.m_vertices[j]);
    nearest = std::min(nearest, Dot(n, {v2.x - v1.x, v2.y - v1.y}));
    reach = std::max(reach, Taxi(v2));
  }
  const double lengths = Taxi(rel.p) + Taxi(Of(one.m_vertices[face])) + reach;
  return lengths < kFarthest && nearest > limit + kRoomAtLeast + kRoomPerMetre * lengths;
}

/// The face of `one` whose line the other's centre lies farthest beyond, or -1 where it lies
/// within `limit` of every face's line (no face can part them by more then). Only a choice.
int32 FaceToward(const b2PolygonShape& one, const b2PolygonShape& two, const Relative& rel, float limit) {
  const Vec c = rel.Unapply(Of(two.m_centroid));
  const b2Vec2 centre(static_cast<float>(c.x), static_cast<float>(c.y));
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

bool Counted(const b2PolygonShape& p) { return p.m_count >= 3 && p.m_count <= b2_maxPolygonVertices; }

}  // namespace

bool PolygonsApart(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb,
                   uint8_t& hint) {
  if (!Counted(a) || !Counted(b)) return false;
  const float total = a.m_radius + b.m_radius;  // summed in float, as Box2D sums them
  // Box2D measures a's faces first, in b's frame, then b's in a's; either beyond stops it. A
  // rotation that is no rotation (or no number) is left to Box2D; so are positions with no
  // number, by the measures' own tests.
  const Relative ab = RelativeOf(xa, xb);
  if (!(std::fabs(ab.c) + std::fabs(ab.s) < 2)) return false;
  const int32 hinted = hint & 15;
  const bool onA = hint < 16;
  if (onA && hinted < a.m_count && FaceParts(a, hinted, b, ab, total)) return true;
  const int32 towardB = FaceToward(a, b, ab, total);
  if (towardB >= 0 && !(onA && towardB == hinted) && FaceParts(a, towardB, b, ab, total)) {
    hint = static_cast<uint8_t>(towardB);
    return true;
  }
  const Relative ba = RelativeOf(xb, xa);
  if (!onA && hinted < b.m_count && FaceParts(b, hinted, a, ba, total)) return true;
  const int32 towardA = FaceToward(b, a, ba, total);
  if (towardA >= 0 && !(!onA && towardA == hinted) && FaceParts(b, towardA, a, ba, total)) {
    hint = static_cast<uint8_t>(16 + towardA);
    return true;
  }
  return false;
}

bool PolygonsApart(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb) {
  uint8_t hint = 0;
  return PolygonsApart(a, xa, b, xb, hint);
}

bool ShapesApart(const b2Shape& a, int32_t indexA, const b2Transform& xa, const b2Shape& b, int32_t indexB,
                 const b2Transform& xb) {
  // b2TestOverlap reports an overlap only where its search brings the shapes (skins included)
  // within ten float epsilons, and the points it measures between lie in the shapes; each shape
  // lies in its box, skin included, so boxes apart by more than that and rounding answer no.
  b2AABB ba, bb;
  a.ComputeAABB(&ba, xa, indexA);
  b.ComputeAABB(&bb, xb, indexB);
  const float gap = std::max(std::max(bb.lowerBound.x - ba.upperBound.x, ba.lowerBound.x - bb.upperBound.x),
                             std::max(bb.lowerBound.y - ba.upperBound.y, ba.lowerBound.y - bb.upperBound.y));
  const double reach = std::max(std::max(Taxi(Of(ba.lowerBound)), Taxi(Of(ba.upperBound))),
                                std::max(Taxi(Of(bb.lowerBound)), Taxi(Of(bb.upperBound))));
  return reach < kFarthest && gap > kRoomAtLeast + kRoomPerMetre * reach;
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
      apart = ShapesApart(*shapeA, m_indexA, xfA, *shapeB, m_indexB, xfB);
      counts.sensorsApart += apart;
    } else if (shapeA->GetType() == b2Shape::e_polygon && shapeB->GetType() == b2Shape::e_polygon) {
      apart = PolygonsApart(*static_cast<const b2PolygonShape*>(shapeA), xfA,
                            *static_cast<const b2PolygonShape*>(shapeB), xfB, HintOf(this));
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
