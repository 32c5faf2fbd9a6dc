// The queries of PhysicsWorld. Box2D 2.4.1 offers rays and box queries only:
// casts are built from a query of the swept box plus our own sweep of the core
// shapes, overlaps from a box query plus a distance test, and both add what
// Box2D never reports: shapes the query starts inside or touching.
#include <algorithm>
#include <deque>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/QueryGather.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using namespace physics_detail;

namespace {

[[gnu::always_inline]] inline bool Accept(const b2Fixture* f, const QueryFilter& filter, const RigidBody* skip) {
  Collider* c = ColliderOf(f);
  // The layer first: it turns most away (people and held things on a war's layers) for the least.
  if (!c || !filter.Accepts(c->Layer(), c->IsTrigger()) || !c->IsActiveAndEnabled()) return false;
  RigidBody* rb = c->AttachedRigidBody();
  if (rb && (rb == skip || !rb->Simulated())) return false;
  return true;
}

// A fixture's proxies in the broad phase (Box2D keeps them protected): one a child, none while
// its body is out of the simulation.
struct PieceProxies : b2Fixture {
  static std::span<const b2FixtureProxy> Of(const b2Fixture& f) {
    return {f.*(&PieceProxies::m_proxies), static_cast<size_t>(f.*(&PieceProxies::m_proxyCount))};
  }
  /// Where the first child's own box is kept, for the fixture's life (made with it, whether or not its
  /// body is in the simulation; meaningful only while it is).
  static const b2AABB* FirstBox(const b2Fixture& f) { return &(f.*(&PieceProxies::m_proxies))[0].aabb; }
};

// A box of full size turned by degrees, its corners kept in `v`.
PlacedShape BoxCloud(b2Vec2 (&v)[4], Vec2 center, Vec2 size, float degrees) {
  const float hx = size.x / 2, hy = size.y / 2;
  v[0].Set(-hx, -hy);
  v[1].Set(hx, -hy);
  v[2].Set(hx, hy);
  v[3].Set(-hx, hy);
  PlacedShape s = Cloud(v, 4);
  s.xf.Set(ToB2(center), degrees * kDeg2Rad);
  return s;
}

b2AABB Grow(b2AABB box, float by) {
  box.lowerBound -= b2Vec2(by, by);
  box.upperBound += b2Vec2(by, by);
  return box;
}

b2AABB StartBox(b2Vec2 o) {
  b2AABB box;
  box.lowerBound = o - b2Vec2(kTouchSlop, kTouchSlop);
  box.upperBound = o + b2Vec2(kTouchSlop, kTouchSlop);
  return box;
}

// Where a point lies for a piece, by the touching slop and a millimetre for rounding: clearly off it
// (beyond one of a polygon's edges, or outside a circle's rim), deep in a polygon (within every edge
// by as much), or near. The distance test would turn a piece the point is clearly off away too (its
// nearest points lie on the shapes, so it never finds them nearer than they are), and would find a
// polygon the point is deep in no farther than rounding; it costs many times this.
enum class StartSide { Off, Deep, Near };
constexpr float kClear = kTouchSlop + 1e-3f;
StartSide SideOf(const b2Fixture* f, b2Vec2 p) {
  const b2Shape* s = f->GetShape();
  const b2Vec2 q = b2MulT(f->GetBody()->GetTransform(), p);
  if (s->GetType() == b2Shape::e_polygon) {
    const auto* poly = static_cast<const b2PolygonShape*>(s);
    float most = -b2_maxFloat;
    for (int i = 0; i < poly->m_count; ++i) {
      const float out = b2Dot(poly->m_normals[i], q - poly->m_vertices[i]);
      if (out > kClear) return StartSide::Off;
      most = std::max(most, out);
    }
    return most < -kClear ? StartSide::Deep : StartSide::Near;
  }
  if (s->GetType() == b2Shape::e_circle) {
    const b2Vec2 d = q - static_cast<const b2CircleShape*>(s)->m_p;
    const float r = s->m_radius + kClear;
    return b2Dot(d, d) > r * r ? StartSide::Off : StartSide::Near;
  }
  return StartSide::Near;
}

bool ClearlyOff(const b2Fixture* f, b2Vec2 p) { return SideOf(f, p) == StartSide::Off; }

b2AABB Union(const b2AABB& a, const b2AABB& b) {
  b2AABB r;
  r.lowerBound = b2Min(a.lowerBound, b.lowerBound);
  r.upperBound = b2Max(a.upperBound, b.upperBound);
  return r;
}

// Box2D's ray walk, with the filter asked before a shape is tested: a collider the filter
// turns away costs its box test only. report(fixture, point, normal, fraction) returns the
// walk's new limit as in b2RayCastCallback, never past the limit it was offered.
template <class Report>
float OfferPiece(b2Fixture* f, int32 childIndex, const b2RayCastInput& in, const QueryFilter& filter, Report& report) {
  b2RayCastOutput out;
  if (!Accept(f, filter, nullptr) || !PieceRayCast(f, &out, in, childIndex)) return in.maxFraction;
  return report(f, (1.0f - out.fraction) * in.p1 + out.fraction * in.p2, out.normal, out.fraction);
}

template <class Report>
void FilteredRayCast(PhysicsWorld::Impl& m, b2Vec2 p1, b2Vec2 p2, const QueryFilter& filter, Report& report) {
  b2RayCastInput input;
  input.p1 = p1;
  input.p2 = p2;
  input.maxFraction = 1;
  WalkRay(m.world.GetContactManager().m_broadPhase, input, [&](const b2RayCastInput& in, const b2FixtureProxy& proxy) {
    return OfferPiece(proxy.fixture, proxy.childIndex, in, filter, report);
  });
}

/// FilteredRayCast over a thin ray's box query (`near`, in the tree's order, each piece of one child):
/// the pieces offered in the walk's order with its limits and its own test of a piece's box. A piece
/// the walk would not reach (a box on its way to it missed the ray as clipped then) holds no hit within
/// that limit, so offering it reports nothing: the same reports in the same order.
template <class Report>
void FilteredRayCastOver(const std::vector<b2Fixture*>& near, b2Vec2 p1, b2Vec2 p2, const QueryFilter& filter,
                         Report& report) {
  RayClip ray(p1, p2, 1);
  for (b2Fixture* f : near) {
    bool clipped = false;
    if (!ray.Offer(f->GetType() == b2Shape::e_chain, f->GetAABB(0),
                   [&](const b2RayCastInput& in) { return OfferPiece(f, 0, in, filter, report); }, clipped))
      return;
  }
}

/// Whether every fixture of a box query has one child (a chain of several sends rays down the tree).
inline bool OneChildEach(const std::vector<b2Fixture*>& near) {
  for (const b2Fixture* f : near)
    if (f->GetType() == b2Shape::e_chain && f->GetShape()->GetChildCount() != 1) return false;
  return true;
}

// Whether every piece of a body lies far from a query: `far(at, room)` answers whether the disc
// holding them all, placed at `at`, lies farther than `room` from what the query can meet. The room,
// a centimetre and a share of the sizes for far places (`span`: the query's), dwarfs what rounding
// can move a distance, a ray's cut or a sweep, so a piece of a far body is met by no test. Only a
// disc far by a real number is; a body is judged once a query, for all its colliders (a dropped
// gun is dozens of boxes).
// Whether this query found the body far already, for one of its other colliders.
inline bool FoundFar(const BodyReach& reach, uint64_t query) { return reach.judgedBy == query && reach.far; }

template <class Far>
bool PassesFar(BodyReach& reach, const b2Body& body, uint64_t query, float span, Far&& far) {
  if (reach.judgedBy == query) return reach.far;
  reach.judgedBy = query;
  reach.far = false;
  if (reach.radius < b2_maxFloat) {
    const b2Vec2 at = b2Mul(body.GetTransform(), reach.center);
    const float room = reach.radius + 0.01f + 1e-5f * (std::max(std::fabs(at.x), std::fabs(at.y)) + span + reach.radius);
    reach.far = std::isfinite(at.x) && std::isfinite(at.y) && far(at, room);
  }
  return reach.far;
}

}  // namespace

// What a ray's start point lies in or touches, judged per collider: a start on the seam
// between two convex pieces of one collider lies inside it, not on its surface.
struct RayStartPoint {
  /// fn(collider, normal reported there, place of its first piece holding the point or -1 when it
  /// only touches), each collider once in the order first found (the order of an overlap's list).
  /// `near`, when given, is a box query's list (in the tree's order) that holds the start's box:
  /// it is searched instead of querying the start again. With `firstOnly` only the first collider
  /// is reported, as it would be, and no other collider's pieces are tested. Without `holdsWanted`
  /// the place fn is given is any piece's the start lies in or on.
  template <class Fn>
  [[gnu::always_inline]] static void ForEach(PhysicsWorld::Impl& m, Vec2 origin, Vec2 dir, const QueryFilter& filter, Fn&& fn,
                      const std::vector<b2Fixture*>* near = nullptr, bool firstOnly = false, bool holdsWanted = true) {
    b2Vec2 o = ToB2(origin);
    // Made for the first piece the start is not clearly off: most starts touch nothing.
    PlacedShape probe;
    bool probed = false;
    const b2AABB box = StartBox(o);
    if (!near) GatherFixtures(m.world, box, m.fixtureScratch, m.TreeLayers(filter));
    // A piece's own box holds it: one far from the start cannot touch it (margin for the skin).
    const b2AABB reach = Grow(box, 0.05f);
    auto& starts = m.startScratch;
    starts.clear();
    for (b2Fixture* f : near ? *near : m.fixtureScratch) {
      if (near && !b2TestOverlap(f->GetAABB(0), reach)) continue;
      // What is reported of the first collider rests on its own pieces only.
      if (firstOnly && !starts.empty() && ColliderOf(f) != starts.front().collider) continue;
      if (!Accept(f, filter, nullptr)) continue;
      const StartSide side = SideOf(f, o);
      if (side == StartSide::Off) continue;
      // Deep in a polygon the start lies deeper than the slop whatever the tests below measure (less
      // a rounding's worth), so a ray with a way reports it back along the ray; their measures would
      // only tell whether it holds it and how deep.
      if (side == StartSide::Deep && !holdsWanted && dir.SqrLength() > 0) {
        starts.push_back({ColliderOf(f), f, {0, 1}, kClear, true});
        continue;
      }
      if (!probed) {
        probe = Cloud(&o, 1);
        probed = true;
      }
      PlacedShape s = Place(f);
      // Deep in a polygon the start touches it: the distance would tell only whether it holds it
      // (none, or a rounding's worth), and the normal is the polygon's edge's either way.
      DistanceResult d;
      if (side != StartSide::Deep || holdsWanted) d = ShapeDistance(s, probe);
      if (d.surface > kTouchSlop) continue;
      RayStart st{ColliderOf(f), f, {}, 0, d.surface <= 0};
      if (s.visible > 0 && d.core > 1e-6f) {  // a circle's inside, outside its core
        st.outward = (origin - d.pointA) / d.core;
        st.depth = -d.surface;
      } else {  // in or on a polygon: its edge normal, which a tiny gap to the nearest point would blur

        SatResult sat = Separate(s, probe);
        st.outward = sat.normal;
        st.depth = -sat.separation;
      }
      if (st.outward.SqrLength() == 0) st.outward = {0, 1};  // a circle's very centre
      starts.push_back(st);
    }
    // Whether a point just off the start along n is still inside the collider.
    auto inside = [&](const Collider* c, Vec2 n) {
      b2Vec2 q = ToB2(origin + n * (4 * kTouchSlop));
      PlacedShape nudged = Cloud(&q, 1);
      for (const b2Fixture* f : c->native_->fixtures)
        if (!ClearlyOff(f, q) && ShapeDistance(Place(f), nudged).surface <= kTouchSlop) return true;
      return false;
    };
    for (size_t i = 0; i < starts.size(); ++i) {
      Collider* c = starts[i].collider;
      bool first = true;
      for (size_t k = 0; k < i && first; ++k) first = starts[k].collider != c;
      if (!first) continue;
      // One rule for every collider: outward from its surface when the start touches
      // it (or the ray has no direction), else back along the ray.
      const RayStart* deepest = &starts[i];
      for (size_t k = i + 1; k < starts.size(); ++k)
        if (starts[k].collider == c && starts[k].depth > deepest->depth) deepest = &starts[k];
      Vec2 surface{};
      bool onSurface = false;
      if (deepest->depth <= kTouchSlop) {
        // Every piece has the start on its edge: it is the collider's surface only where
        // stepping out of the piece also leaves the collider. A polygon's corner offers each edge it lies on.
        for (size_t k = i; k < starts.size() && !onSurface; ++k) {
          if (starts[k].collider != c) continue;
          const b2Shape* shape = starts[k].fixture->GetShape();
          if (!inside(c, starts[k].outward)) {
            surface = starts[k].outward;
            onSurface = true;
          } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            const b2Transform& xf = starts[k].fixture->GetBody()->GetTransform();
            for (int e = 0; e < poly->m_count && !onSurface; ++e) {
              Vec2 n = FromB2(b2Mul(xf.q, poly->m_normals[e]));
              if (Vec2::Dot(n, origin - FromB2(b2Mul(xf, poly->m_vertices[e]))) < -kTouchSlop || inside(c, n)) continue;
              surface = n;
              onSurface = true;
            }
          }
        }
      }
      Vec2 n = dir.SqrLength() == 0 ? (onSurface ? surface : deepest->outward) : (onSurface ? surface : -dir);
      int holdsAt = -1;
      for (size_t k = i; k < starts.size() && holdsAt < 0; ++k)
        if (starts[k].collider == c && starts[k].holds) holdsAt = static_cast<int>(k);
      fn(c, n, holdsAt);
      if (firstOnly) return;
    }
  }
};

// Collects hits in the world's scratch list, one per collider (the nearest).
class HitList {
 public:
  HitList(PhysicsWorld::Impl& m, uint32_t stamp) : m_(m), stamp_(stamp) { m_.hitScratch.clear(); }
  void Add(Collider* c, Vec2 point, Vec2 normal, Vec2 centroid, float distance, float fraction) {
    RaycastHit h{c, c->AttachedRigidBody(), point, normal, centroid, distance, fraction};
    if (c->queryStamp_ == stamp_) {
      RaycastHit& old = m_.hitScratch[c->queryIndex_];
      if (distance < old.distance) old = h;
      return;
    }
    c->queryStamp_ = stamp_;
    c->queryIndex_ = static_cast<int>(m_.hitScratch.size());
    m_.hitScratch.push_back(h);
  }
  // Nearest first, ties in the order found; fills at most the buffer.
  template <class Out, class Conv>
  int Finish(std::span<Out> out, Conv&& conv) {
    const auto& hits = m_.hitScratch;
    // Found nearest first already (one hit or none, often): the order is the finding order.
    if (std::is_sorted(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; })) {
      const size_t n = std::min(hits.size(), out.size());
      for (size_t i = 0; i < n; ++i) out[i] = conv(hits[i]);
      return static_cast<int>(n);
    }
    auto& order = m_.hitOrder;
    order.resize(m_.hitScratch.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
    std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
      if (hits[x].distance != hits[y].distance) return hits[x].distance < hits[y].distance;
      return x < y;
    });
    size_t n = std::min(order.size(), out.size());
    for (size_t i = 0; i < n; ++i) out[i] = conv(hits[order[i]]);
    return static_cast<int>(n);
  }
  /// Forgets a collider's hit.
  void Drop(Collider* c) {
    if (c->queryStamp_ != stamp_) return;
    m_.hitScratch[c->queryIndex_].distance = std::numeric_limits<float>::infinity();
    dropped_ = true;
  }
  int Finish(std::span<RaycastHit> out) {
    if (dropped_) {
      std::erase_if(m_.hitScratch, [](const RaycastHit& h) { return std::isinf(h.distance); });
      dropped_ = false;
    }
    return Finish(out, [](const RaycastHit& h) { return h; });
  }

 private:
  PhysicsWorld::Impl& m_;
  uint32_t stamp_;
  bool dropped_ = false;
};

int PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter,
                          std::span<RaycastHit> hits) {
  if (hits.empty() || !Finite(origin) || !Finite(direction) || !Finite(distance)) return 0;
  Vec2 dir = direction.Normalized();
  return CastRay(origin, dir, dir.SqrLength() > 0 ? std::max(distance, 0.0f) : 0.0f, filter, hits, false);
}

int PhysicsWorld::CastRay(Vec2 origin, Vec2 dir, float len, const QueryFilter& filter, std::span<RaycastHit> hits,
                          bool nearGiven, bool firstOnly) {
  Impl& m = *impl_;
  if (firstOnly) hits = hits.first(std::min<size_t>(hits.size(), 1));
  HitList list(m, ++queryStamp_);
  const b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * len);
  auto add = [&](Collider* c, Vec2 n, int) { list.Add(c, origin, n, origin, 0, 0); };

  // A ray whose box is thin (a short one, or one along an axis: drops, support probes) walks
  // the tree once: one box query serves the start and the ray, in the order the ray's own
  // walk would report them (both walk the tree depth first, the ray pruning more).
  if (IsThinRay(p1, p2, len)) {
    auto& near = m.nearScratch;
    if (!nearGiven) GatherFixtures(m.world, ThinRayBox(p1, p2), near, m.TreeLayers(filter));
    if (OneChildEach(near)) {
      RayStartPoint::ForEach(m, origin, dir, filter, add, &near, firstOnly, false);
      // A start hit leads the list (distance 0, found first): nothing along the ray comes before it.
      if (firstOnly && !m.hitScratch.empty()) return list.Finish(hits);
      b2RayCastInput input;
      input.p1 = p1;
      input.p2 = p2;
      input.maxFraction = 1;
      for (b2Fixture* f : near) {
        b2RayCastOutput out;
        if (!Accept(f, filter, nullptr) || !PieceRayCast(f, &out, input, 0)) continue;
        const b2Vec2 p = (1.0f - out.fraction) * p1 + out.fraction * p2;
        list.Add(ColliderOf(f), FromB2(p), FromB2(out.normal), FromB2(p), out.fraction * len, out.fraction);
      }
      return list.Finish(hits);
    }
  }

  RayStartPoint::ForEach(m, origin, dir, filter, add, nullptr, false, false);

  if (len >= kMinCastLength) {
    auto report = [&](b2Fixture* f, b2Vec2 p, b2Vec2 n, float fraction) {
      list.Add(ColliderOf(f), FromB2(p), FromB2(n), FromB2(p), fraction * len, fraction);
      return 1.0f;
    };
    FilteredRayCast(m, p1, p2, filter, report);
  }
  return list.Finish(hits);
}

bool PhysicsWorld::RaycastNearest(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter,
                                  ColliderPredicate accept, NearestRaycastHit& nearest) {
  nearest = {};
  if (!Finite(origin) || !Finite(direction) || !Finite(distance)) return false;
  Vec2 dir = direction.Normalized();
  float len = dir.SqrLength() > 0 ? std::max(distance, 0.0f) : 0.0f;
  Impl& m = *impl_;
  // Each collider is judged once; its first report gives its place among ties, as in Raycast's list.
  const uint32_t stamp = ++queryStamp_;
  enum : int { Judged = 1, Taken = 2 };
  int found = 0;
  auto judge = [&](Collider* c) {
    if (c->queryStamp_ != stamp) {
      c->queryStamp_ = stamp;
      c->queryIndex_ = (found++ << 2) | Judged | (accept(*c) ? Taken : 0);
    }
    return (c->queryIndex_ & Taken) != 0;
  };
  auto place = [](const Collider* c) { return c->queryIndex_ >> 2; };
  // Of the taken colliders at the start, one holding it wins (the last in an overlap's order),
  // else the first found.
  Collider* inside = nullptr;
  Collider* touching = nullptr;
  int insideAt = -1;
  Vec2 touchNormal;
  // A thin ray walks the tree once, as Raycast's does: one box query serves the start and the ray.
  // Its list is this call's own (`accept` may ask the world again): one per depth, kept in place.
  const b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + dir * len);
  static thread_local std::deque<std::vector<b2Fixture*>> lists;
  static thread_local size_t depth = 0;
  struct Level {
    size_t& depth;
    ~Level() { --depth; }
  } level{++depth};
  if (lists.size() < depth) lists.resize(depth);
  std::vector<b2Fixture*>& near = lists[depth - 1];
  bool thin = IsThinRay(p1, p2, len);
  if (thin) {
    GatherFixtures(m.world, ThinRayBox(p1, p2), near, m.TreeLayers(filter));
    thin = OneChildEach(near);
  }
  RayStartPoint::ForEach(m, origin, dir, filter, [&](Collider* c, Vec2 n, int holdsAt) {
    if (!judge(c)) return;
    if (holdsAt > insideAt) {
      inside = c;
      insideAt = holdsAt;
    }
    if (!touching) {
      touching = c;
      touchNormal = n;
    }
  }, thin ? &near : nullptr);
  Collider* best = inside ? inside : touching;
  if (best) {
    nearest.hit = {best, best->AttachedRigidBody(), origin, touchNormal, origin, 0, 0};
    nearest.startsInside = inside != nullptr;
    if (inside) nearest.hit.normal = -dir;
    return true;
  }
  if (len < kMinCastLength) return false;
  struct {
    Collider* best = nullptr;
    float fraction = 2;
    b2Vec2 point, normal;
  } ray;
  auto report = [&](b2Fixture* f, b2Vec2 p, b2Vec2 n, float t) {
    Collider* c = ColliderOf(f);
    if (!judge(c)) return -1.0f;
    if (t < ray.fraction || (t == ray.fraction && c != ray.best && place(c) < place(ray.best))) {
      ray.best = c;
      ray.fraction = t;
      ray.point = p;
      ray.normal = n;
    }
    return ray.fraction;  // nothing farther can win
  };
  if (thin) FilteredRayCastOver(near, p1, p2, filter, report);
  else FilteredRayCast(m, p1, p2, filter, report);
  if (!ray.best) return false;
  nearest.hit = {ray.best, ray.best->AttachedRigidBody(), FromB2(ray.point), FromB2(ray.normal), FromB2(ray.point),
                 ray.fraction * len, ray.fraction};
  return true;
}

const std::vector<Collider*>* PhysicsWorld::CollidersOnLayers(uint32_t mask) {
  LayerList& list = layerList_;
  const uint64_t layers = engine_.GetScene().LayerVersion();
  if (list.mask != mask || list.registry != registryVersion_ || list.layers != layers) {
    list.mask = mask;
    list.registry = registryVersion_;
    list.layers = layers;
    list.colliders.clear();
    for (Collider* c : colliders_) {
      const int layer = c->Layer();
      if (layer >= 0 && layer < 32 && (mask >> layer) & 1u) list.colliders.push_back(c);
    }
    list.few = list.colliders.size() <= 64 || list.colliders.size() * 4 <= colliders_.size();
    ++impl_->listBuilds;
  }
  return list.few ? &list.colliders : nullptr;
}

bool PhysicsWorld::RayBlocked(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter,
                              ColliderPredicate accept) {
  if (!Finite(origin) || !Finite(direction) || !Finite(distance)) return false;
  const std::vector<Collider*>* few = CollidersOnLayers(filter.layerMask);
  if (!few) {
    NearestRaycastHit nearest;
    return RaycastNearest(origin, direction, distance, filter, accept, nearest);
  }
  Impl& m = *impl_;
  const Vec2 dir = direction.Normalized();
  const float len = dir.SqrLength() > 0 ? std::max(distance, 0.0f) : 0.0f;
  b2RayCastInput input;
  input.p1 = ToB2(origin);
  input.p2 = ToB2(origin + dir * len);
  input.maxFraction = 1;
  // The tree's own tests, on the ray's box and each piece's box grown a little: a hit lies inside both.
  const b2Vec2 lower = b2Min(input.p1, input.p2), upper = b2Max(input.p1, input.p2);
  b2Vec2 r = input.p2 - input.p1;
  r.Normalize();
  const b2Vec2 v = b2Cross(1.0f, r), absV = b2Abs(v);
  const bool cast = len >= kMinCastLength;
  const QueryBox startReach(Grow(StartBox(input.p1), 0.05f));
  // The ray's box grown by that margin rather than each piece's box: either passes every piece the ray
  // can hit by far (a hit lies on the shape, inside its piece's box), and a piece one passes and the
  // other does not is not hit.
  b2AABB rayBox;
  rayBox.lowerBound = lower;
  rayBox.upperBound = upper;
  const QueryBox rayReach(Grow(rayBox, 0.05f));
  // Every collider the filter can pass is on the list; its pieces are those the tree holds (a body
  // left out of the simulation has none there). One pass keeps, in the list's order, the pieces
  // the start may touch and those the ray's box meets; a piece of several children sends the
  // question down the tree instead. A body far from both the start and the ray is skipped whole.
  const float span = std::max({std::fabs(input.p1.x), std::fabs(input.p1.y), std::fabs(input.p2.x), std::fabs(input.p2.y)});
  auto offBoth = [&](b2Vec2 at, float room) {
    const b2Vec2 off = at - input.p1;
    const bool offStart = b2Dot(off, off) > (room + kTouchSlop) * (room + kTouchSlop);
    return offStart && (!cast || at.x + room < lower.x || at.y + room < lower.y || at.x - room > upper.x ||
                        at.y - room > upper.y || b2Abs(b2Dot(v, off)) > room);
  };
  auto& near = m.nearScratch;
  auto& crossed = m.fixtureScratch;
  near.clear();
  crossed.clear();
  const uint32_t stamp = ++queryStamp_;
  const uint64_t judging = ++m.reachQueries;
  // A body found far is far for the rest of its run too: the run is left at once.
  uint32_t i = 0;
  const std::vector<Impl::ListRun>& runs = m.RunsOf(*few);
  const Impl::ListEntry* entries = m.EntriesOf(*few).data();
  const Impl::ListPiece* listed = m.listPieces.data();
  for (const Impl::ListRun& run : runs) {
    for (; i < run.end; ++i) {
      const Impl::ListEntry& entry = entries[i];
      BodyReach* reach = entry.reach;
      // A body this query judged already is far (its run is left before its pieces are read) or near.
      const bool judged = reach && reach->judgedBy == judging;
      if (judged && reach->far) {
        i = run.end;
        break;
      }
      if (entry.piecesBegin == entry.piecesEnd) continue;
      const b2Body* body = entry.body;  // the carrier's body, or the collider's own static one
      // Only a carrier's body leaves the simulation (RigidBody::SetSimulated); a collider's own static
      // body is made enabled with its pieces and never disabled, so it is not read here.
      if (reach && !body->IsEnabled()) continue;
      if (reach && !judged && PassesFar(*reach, *body, judging, span, offBoth)) {
        i = run.end;
        break;
      }
      for (uint32_t k = entry.piecesBegin; k < entry.piecesEnd; ++k) {
        const Impl::ListPiece& piece = listed[k];
        if (piece.several) {
          NearestRaycastHit nearest;
          return RaycastNearest(origin, direction, distance, filter, accept, nearest);
        }
        b2Fixture* f = piece.fixture;
        const b2AABB& own = *piece.own;
        if (startReach.Meets(own)) near.push_back(f);
        if (!cast || !rayReach.Meets(own)) continue;
        const b2AABB box = Grow(own, 0.05f);
        if (b2Abs(b2Dot(v, input.p1 - box.GetCenter())) - b2Dot(absV, box.GetExtents()) > 0) continue;
        crossed.push_back(f);
      }
    }
  }
  auto judge = [&](Collider* c) {
    if (c->queryStamp_ != stamp) {
      c->queryStamp_ = stamp;
      c->queryIndex_ = accept(*c) ? 1 : 0;
    }
    return c->queryIndex_ != 0;
  };
  bool blocked = false;
  RayStartPoint::ForEach(m, origin, dir, filter, [&](Collider* c, Vec2, int) { blocked = blocked || judge(c); }, &near,
                         false, false);
  if (blocked) return true;
  for (b2Fixture* f : crossed) {
    b2RayCastOutput out;
    if (!Accept(f, filter, nullptr) || !PieceRayCast(f, &out, input, 0)) continue;
    if (judge(ColliderOf(f))) return true;
  }
  return false;
}

int PhysicsWorld::Linecast(Vec2 start, Vec2 end, const QueryFilter& filter, std::span<RaycastHit> hits) {
  if (!Finite(start) || !Finite(end)) return 0;
  Vec2 d = end - start;
  return Raycast(start, d, d.Length(), filter, hits);
}

namespace {

// The box a sweep of `cast` along delta gathers its pieces in.
b2AABB SweptBox(const PlacedShape& cast, Vec2 delta) {
  b2AABB start = TightBounds(cast);
  b2AABB moved = start;
  moved.lowerBound += ToB2(delta);
  moved.upperBound += ToB2(delta);
  return Grow(Union(start, moved), 2 * kTouchSlop);
}

// Sweeps `cast` along delta against every accepted fixture of m.fixtureScratch.
void SweepGathered(PhysicsWorld::Impl& m, HitList& list, const PlacedShape& cast, Vec2 delta, Vec2 centroid,
                   const QueryFilter& filter, const RigidBody* skip, const ColliderPredicate* accept) {
  const float len = delta.Length();
  for (b2Fixture* f : m.fixtureScratch) {
    if (!Accept(f, filter, skip) || (accept && !(*accept)(*ColliderOf(f)))) continue;
    SweepResult r = Sweep(cast, delta, Place(f));
    if (!r.hit) continue;
    list.Add(ColliderOf(f), r.point, r.normal, centroid + delta * r.fraction, r.fraction * len, r.fraction);
  }
}

// Sweeps `cast` along delta against every accepted fixture in the swept box.
void SweepAll(PhysicsWorld::Impl& m, HitList& list, const PlacedShape& cast, Vec2 delta, Vec2 centroid,
              const QueryFilter& filter, const RigidBody* skip, const ColliderPredicate* accept = nullptr) {
  GatherFixtures(m.world, SweptBox(cast, delta), m.fixtureScratch, m.TreeLayers(filter));
  SweepGathered(m, list, cast, delta, centroid, filter, skip, accept);
}

bool CastInput(Vec2 origin, Vec2 direction, float distance, Vec2& delta) {
  if (!Finite(origin) || !Finite(direction) || !Finite(distance)) return false;
  Vec2 dir = direction.Normalized();
  delta = dir * std::max(distance, 0.0f);
  return true;
}

}  // namespace

int PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, const QueryFilter& filter,
                             std::span<RaycastHit> hits) {
  Vec2 delta;
  if (hits.empty() || !CastInput(origin, direction, distance, delta) || !Finite(radius) || radius < 0) return 0;
  b2Vec2 c = ToB2(origin);
  PlacedShape cast = Cloud(&c, 1, radius);
  HitList list(*impl_, ++queryStamp_);
  SweepAll(*impl_, list, cast, delta, origin, filter, nullptr);
  return list.Finish(hits);
}

int PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                          const QueryFilter& filter, std::span<RaycastHit> hits) {
  return SweepBox(center, size, angle, direction, distance, filter, nullptr, hits);
}

int PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                          const QueryFilter& filter, ColliderPredicate accept, std::span<RaycastHit> hits) {
  return SweepBox(center, size, angle, direction, distance, filter, &accept, hits);
}

int PhysicsWorld::SweepBox(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                           const QueryFilter& filter, const ColliderPredicate* accept, std::span<RaycastHit> hits) {
  Vec2 delta;
  if (hits.empty() || !CastInput(center, direction, distance, delta) || !Finite(size) || !Finite(angle) ||
      size.x < 0 || size.y < 0)
    return 0;
  b2Vec2 v[4];
  PlacedShape cast = BoxCloud(v, center, size, angle);
  HitList list(*impl_, ++queryStamp_);
  SweepAll(*impl_, list, cast, delta, center, filter, nullptr, accept);
  return list.Finish(hits);
}

bool PhysicsWorld::Impl::GatherListed(const std::vector<Collider*>& few, const b2AABB& box,
                                     std::vector<b2Fixture*>& out) {
  out.clear();
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  const TreeNodes tree = NodesOf(broadPhase);
  constexpr int32 kDeepest = 62;  // the tree walk's own limit
  if (GatherEverything() || (tree.root != b2_nullNode && tree.nodes[tree.root].height > kDeepest)) return false;
  const QueryBox query(box);
  const float span = std::max({std::fabs(box.lowerBound.x), std::fabs(box.lowerBound.y), std::fabs(box.upperBound.x),
                               std::fabs(box.upperBound.y)});
  auto offBox = [&](b2Vec2 at, float room) {
    const float dx = std::max({box.lowerBound.x - at.x, at.x - box.upperBound.x, 0.0f});
    const float dy = std::max({box.lowerBound.y - at.y, at.y - box.upperBound.y, 0.0f});
    return dx * dx + dy * dy > room * room;
  };
  const uint64_t judging = ++reachQueries;
  uint32_t i = 0;
  for (const ListRun& run : RunsOf(few)) {
    for (; i < run.end; ++i) {
      Collider* c = few[i];
      if (c->body_ && FoundFar(c->body_->native_->reach, judging)) {
        i = run.end;
        break;
      }
      const auto& pieces = c->native_->fixtures;
      if (pieces.empty()) continue;
      // A collider on its own static body is judged piece by piece: its reach costs more than its pieces.
      // That body is never disabled (see RayBlocked), so only a carrier's is read.
      if (c->body_) {
        const b2Body* body = pieces.front()->GetBody();
        if (!body->IsEnabled()) continue;
        if (PassesFar(c->body_->native_->reach, *body, judging, span, offBox)) {
          i = run.end;
          break;
        }
      }
      for (b2Fixture* f : pieces)
        for (const b2FixtureProxy& proxy : PieceProxies::Of(*f))
          if ((query.MeetsGrown(proxy.aabb) || f->GetType() == b2Shape::e_chain) &&
              query.Meets(broadPhase.GetFatAABB(proxy.proxyId)))
            out.push_back(f);
    }
  }
  return true;
}

void PhysicsWorld::Impl::MakeEntries(const std::vector<Collider*>& few) {
  entriesBuild = listBuilds;
  entriesCarriers = carrierChanges;
  entriesBodies = bodyChanges;
  listEntries.clear();
  listPieces.clear();
  for (const Collider* c : few) {
    const auto& pieces = c->native_->fixtures;
    const auto begin = static_cast<uint32_t>(listPieces.size());
    for (b2Fixture* f : pieces)
      listPieces.push_back({f, PieceProxies::FirstBox(*f), f->GetType() == b2Shape::e_chain && f->GetShape()->GetChildCount() != 1});
    listEntries.push_back({c->body_ ? &c->body_->native_->reach : nullptr, pieces.empty() ? nullptr : pieces.front()->GetBody(),
                           begin, static_cast<uint32_t>(listPieces.size())});
  }
}

const std::vector<PhysicsWorld::Impl::ListRun>& PhysicsWorld::Impl::RunsOf(const std::vector<Collider*>& few) {
  if (runsBuild == listBuilds && runsCarriers == carrierChanges && !listRuns.empty() == !few.empty() &&
      (few.empty() || listRuns.back().end == few.size()))
    return listRuns;
  runsBuild = listBuilds;
  runsCarriers = carrierChanges;
  listRuns.clear();
  for (uint32_t i = 0; i < few.size(); ++i) {
    const RigidBody* body = few[i]->body_;
    if (body && !listRuns.empty() && listRuns.back().body == body) listRuns.back().end = i + 1;
    else listRuns.push_back({i + 1, body});
  }
  return listRuns;
}

int PhysicsWorld::BoxCastAnyOrder(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                                  const QueryFilter& filter, ColliderPredicate accept, std::span<RaycastHit> hits) {
  Vec2 delta;
  if (hits.empty() || !CastInput(center, direction, distance, delta) || !Finite(size) || !Finite(angle) ||
      size.x < 0 || size.y < 0)
    return 0;
  Impl& m = *impl_;
  b2Vec2 v[4];
  PlacedShape cast = BoxCloud(v, center, size, angle);
  const std::vector<Collider*>* few = CollidersOnLayers(filter.layerMask);
  if (!few || !m.GatherListed(*few, SweptBox(cast, delta), m.fixtureScratch))
    return SweepBox(center, size, angle, direction, distance, filter, &accept, hits);
  HitList list(m, ++queryStamp_);
  SweepGathered(m, list, cast, delta, center, filter, nullptr, &accept);
  return list.Finish(hits);
}

int PhysicsWorld::CastBody(const RigidBody& body, Vec2 direction, float distance, const QueryFilter& filter,
                           std::span<RaycastHit> hits) {
  Vec2 delta;
  if (hits.empty() || !body.boxBody_ || !body.Simulated() || !CastInput(Vec2{}, direction, distance, delta)) return 0;
  HitList list(*impl_, ++queryStamp_);
  Vec2 centroid = body.Position();
  for (Collider* c : body.colliders_) {
    if (c->IsTrigger() || !c->IsActiveAndEnabled()) continue;
    for (b2Fixture* f : c->native_->fixtures) SweepAll(*impl_, list, Place(f), delta, centroid, filter, &body);
  }
  return list.Finish(hits);
}

int PhysicsWorld::CastCollider(const Collider& c, Vec2 direction, float distance, const QueryFilter& filter,
                               std::span<RaycastHit> hits) {
  Vec2 delta;
  if (hits.empty() || c.native_->fixtures.empty() || !c.IsActiveAndEnabled() || !CastInput(Vec2{}, direction, distance, delta))
    return 0;
  const RigidBody* body = c.AttachedRigidBody();
  if (body && !body->Simulated()) return 0;
  HitList list(*impl_, ++queryStamp_);
  Vec2 centroid = body ? body->Position() : c.Bounds().center();
  for (b2Fixture* f : c.native_->fixtures) SweepAll(*impl_, list, Place(f), delta, centroid, filter, body);
  if (!body) list.Drop(const_cast<Collider*>(&c));  // a static collider skips only itself
  return list.Finish(hits);
}

namespace {

// The box an overlap of `shape` gathers its pieces in.
b2AABB OverlapReach(const PlacedShape& shape) { return Grow(TightBounds(shape), kTouchSlop); }

// The colliders of m.fixtureScratch's accepted pieces that `shape` overlaps, nearest `center` first.
int OverlapGathered(PhysicsWorld::Impl& m, uint32_t stamp, const PlacedShape& shape, Vec2 center,
                    const QueryFilter& filter, std::span<Collider*> results) {
  HitList list(m, stamp);
  b2Vec2 c = ToB2(center);
  PlacedShape probe = Cloud(&c, 1);
  for (b2Fixture* f : m.fixtureScratch) {
    if (!Accept(f, filter, nullptr)) continue;
    PlacedShape s = Place(f);
    if (ShapeDistance(s, shape).surface > 0) continue;
    float fromCenter = std::max(ShapeDistance(s, probe).surface, 0.0f);
    list.Add(ColliderOf(f), center, {}, center, fromCenter, 0);
  }
  return list.Finish(results, [](const RaycastHit& h) { return h.collider; });
}

int Overlap(PhysicsWorld::Impl& m, uint32_t stamp, const PlacedShape& shape, Vec2 center, const QueryFilter& filter,
            std::span<Collider*> results) {
  if (results.empty()) return 0;
  GatherFixtures(m.world, OverlapReach(shape), m.fixtureScratch, m.TreeLayers(filter));
  return OverlapGathered(m, stamp, shape, center, filter, results);
}

}  // namespace

bool PhysicsWorld::OverlapBoxTaken(Vec2 center, Vec2 size, float angle, const QueryFilter& filter,
                                   ColliderPredicate accept, int room) {
  return BoxTaken(center, size, angle, filter, accept, room, false);
}

bool PhysicsWorld::OverlapBoxTakenAnyOrder(Vec2 center, Vec2 size, float angle, const QueryFilter& filter,
                                           ColliderPredicate accept, int room) {
  return BoxTaken(center, size, angle, filter, accept, room, true);
}

bool PhysicsWorld::BoxTaken(Vec2 center, Vec2 size, float angle, const QueryFilter& filter, ColliderPredicate& accept,
                            int room, bool anyOrder) {
  if (!Finite(center) || !Finite(size) || !Finite(angle) || size.x < 0 || size.y < 0) return false;
  Impl& m = *impl_;
  b2Vec2 v[4];
  PlacedShape shape = BoxCloud(v, center, size, angle);
  const b2AABB reach = OverlapReach(shape);
  const std::vector<Collider*>* few = anyOrder ? CollidersOnLayers(filter.layerMask) : nullptr;
  const bool listed = few && m.GatherListed(*few, reach, m.fixtureScratch);
  const uint32_t stamp = ++queryStamp_;
  int met = 0;
  // OverlapBox's test of each piece; a collider is counted once.
  auto tells = [&](b2Fixture* f) {
    if (!Accept(f, filter, nullptr)) return false;
    Collider* c = ColliderOf(f);
    if (c->queryStamp_ == stamp || ShapeDistance(Place(f), shape).surface > 0) return false;
    c->queryStamp_ = stamp;
    return accept(*c) || ++met >= room;
  };
  if (listed) return std::any_of(m.fixtureScratch.begin(), m.fixtureScratch.end(), tells);
  // In the order OverlapBox gathers them.
  bool taken = false;
  GatherPieces(
      m.world.GetContactManager().m_broadPhase, reach,
      [&](const b2FixtureProxy& proxy, const b2AABB&, bool) {
        taken = tells(proxy.fixture);
        return taken;
      },
      m.TreeLayers(filter));
  return taken;
}

int PhysicsWorld::OverlapBoxAnyOrder(Vec2 center, Vec2 size, float angle, const QueryFilter& filter,
                                     std::span<Collider*> results) {
  if (!Finite(center) || !Finite(size) || !Finite(angle) || size.x < 0 || size.y < 0 || results.empty()) return 0;
  Impl& m = *impl_;
  b2Vec2 v[4];
  PlacedShape shape = BoxCloud(v, center, size, angle);
  const std::vector<Collider*>* few = CollidersOnLayers(filter.layerMask);
  if (!few || !m.GatherListed(*few, OverlapReach(shape), m.fixtureScratch))
    return OverlapBox(center, size, angle, filter, results);
  return OverlapGathered(m, ++queryStamp_, shape, center, filter, results);
}

int PhysicsWorld::OverlapPoint(Vec2 point, const QueryFilter& filter, std::span<Collider*> results) {
  if (!Finite(point)) return 0;
  b2Vec2 p = ToB2(point);
  PlacedShape shape = Cloud(&p, 1);
  return Overlap(*impl_, ++queryStamp_, shape, point, filter, results);
}

int PhysicsWorld::OverlapCircle(Vec2 center, float radius, const QueryFilter& filter, std::span<Collider*> results) {
  if (!Finite(center) || !Finite(radius) || radius < 0) return 0;
  b2Vec2 p = ToB2(center);
  PlacedShape shape = Cloud(&p, 1, radius);
  return Overlap(*impl_, ++queryStamp_, shape, center, filter, results);
}

int PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, const QueryFilter& filter,
                             std::span<Collider*> results) {
  if (!Finite(center) || !Finite(size) || !Finite(angle) || size.x < 0 || size.y < 0) return 0;
  b2Vec2 v[4];
  PlacedShape shape = BoxCloud(v, center, size, angle);
  return Overlap(*impl_, ++queryStamp_, shape, center, filter, results);
}

}  // namespace engine
