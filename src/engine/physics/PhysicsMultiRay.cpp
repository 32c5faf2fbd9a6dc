// Parallel rays answered from one walk of the broad-phase tree. A thin ray's own box query
// gathers the pieces whose boxes meet its box, depth first; the pieces of one query of the box
// all the rays span, kept in that order with their boxes, give each ray the very list its own
// query would, so each ray's answer is Raycast's to the bit (less the refused).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/QueryGather.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_detail;

namespace {

// A piece the walk met, with the box its shape can be met in.
struct Leaf {
  b2Fixture* fixture;
  b2AABB reach;
  bool chain;
};

// Whether the filter's layers turn a piece away: it then has no say in a ray's answer, so it is
// dropped before the caller's test (which costs more). A chain stays: a piece of several children
// among those met sends the ray down the tree's own walk.
bool Unfiltered(bool chain, const Collider& c, const QueryFilter& filter) {
  return !chain && !filter.Accepts(c.Layer(), c.IsTrigger());
}

// The nearest a ray from `origin` along the unit `dir` can meet anything inside `box`, less room for
// rounding: every point of the box lies at least this far along the ray.
float NearestAlong(const b2AABB& box, b2Vec2 origin, b2Vec2 dir) {
  const b2Vec2 c = box.GetCenter(), h = box.GetExtents();
  constexpr float kRoom = 2e-3f;
  return b2Dot(c - origin, dir) - (std::fabs(dir.x) * h.x + std::fabs(dir.y) * h.y) - kRoom;
}

}  // namespace

void PhysicsWorld::ParallelRaycasts(std::span<const Vec2> origins, Vec2 direction, float distance,
                                    const QueryFilter& filter, ColliderPredicate accept, std::span<RaycastHit> hits,
                                    std::span<int> counts, const RayWanted* want) {
  std::fill(counts.begin(), counts.end(), 0);
  const size_t rays = std::min(origins.size(), counts.size());
  if (rays == 0) return;
  const size_t slice = hits.size() / origins.size();
  if (slice == 0 || !Finite(direction) || !Finite(distance)) return;
  const Vec2 dir = direction.Normalized();
  const float len = dir.SqrLength() > 0 ? std::max(distance, 0.0f) : 0.0f;

  // Each ray's start and, for a thin one, its box, worked out once; the box every thin ray's query
  // covers. A ray that is not thin, or has a bad start, asks alone.
  struct Ray {
    b2Vec2 p1;
    b2AABB box;
    bool thin;
  };
  // Reused between calls: no allocation once they have grown.
  static thread_local std::vector<Ray> cast;
  static thread_local std::vector<Leaf> leaves;
  cast.resize(rays);
  b2AABB span{};
  bool any = false;
  for (size_t i = 0; i < rays; ++i) {
    Ray& ray = cast[i];
    ray.thin = false;
    if (!Finite(origins[i])) continue;
    ray.p1 = ToB2(origins[i]);
    const b2Vec2 p2 = ToB2(origins[i] + dir * len);
    if (!IsThinRay(ray.p1, p2, len)) continue;
    ray.thin = true;
    ray.box = ThinRayBox(ray.p1, p2);
    if (!any) {
      span = ray.box;
    } else {
      span.lowerBound = b2Min(span.lowerBound, ray.box.lowerBound);
      span.upperBound = b2Max(span.upperBound, ray.box.upperBound);
    }
    any = true;
  }
  leaves.clear();
  // A refused collider has no say in any other's hit, so it is left out as the walk meets it, before
  // its shapes are tested.
  if (any)
    GatherPieces(impl_->world.GetContactManager().m_broadPhase, span,
                 [&](const b2FixtureProxy& proxy, const b2AABB& reach, bool chain) {
                   const Collider* c = ColliderOf(proxy.fixture);
                   if (c && (Unfiltered(chain, *c, filter) || !accept(*c))) return;
                   leaves.push_back({proxy.fixture, reach, chain});
                 },
                 impl_->TreeLayers(filter));
  const b2Vec2 along = ToB2(dir);
  for (size_t i = 0; i < rays; ++i) {
    const std::span<RaycastHit> out = hits.subspan(i * slice, slice);
    if (!Finite(origins[i])) continue;
    const Ray& ray = cast[i];
    if (!ray.thin) {
      counts[i] = CastRay(origins[i], dir, len, filter, out, false);
      counts[i] = static_cast<int>(std::remove_if(out.begin(), out.begin() + counts[i],
                                                   [&](const RaycastHit& h) { return !accept(*h.collider); }) -
                                    out.begin());
      continue;
    }
    const QueryBox box(ray.box);
    auto& near = impl_->nearScratch;
    near.clear();
    // A shape lies within its piece's reach, so no hit of the ray comes nearer than the nearest reach.
    float nearest = std::numeric_limits<float>::infinity();
    for (const Leaf& leaf : leaves)
      if (box.Meets(leaf.reach)) {
        near.push_back(leaf.fixture);
        if (!want) continue;
        // A chain may send the ray down the tree's own walk, and a reach that is not a number tells
        // nothing: either allows any distance.
        const float t = leaf.chain ? -std::numeric_limits<float>::infinity()
                                                                     : NearestAlong(leaf.reach, ray.p1, along);
        if (!(t >= nearest)) nearest = t < nearest ? t : -std::numeric_limits<float>::infinity();
      }
    // No piece to hit or to start in: the ray's answer is no hit, as CastRay's would be.
    if (near.empty()) continue;
    if (want && !(*want)(i, nearest)) continue;
    counts[i] = CastRay(origins[i], dir, len, filter, out, true);
  }
}

void PhysicsWorld::ScatteredRaycasts(std::span<const Vec2> origins, std::span<const Vec2> directions,
                                     std::span<const float> distances, const QueryFilter& filter,
                                     std::span<const ColliderPredicate> accepts, std::span<RaycastHit> hits,
                                     std::span<int> counts, bool firstOnly) {
  std::fill(counts.begin(), counts.end(), 0);
  const size_t rays = std::min({origins.size(), directions.size(), distances.size(), accepts.size(), counts.size()});
  if (rays == 0) return;
  const size_t slice = hits.size() / origins.size();
  if (slice == 0) return;
  struct Ray {
    size_t index;
    Vec2 dir;
    float len;
    b2AABB box;
  };
  // A piece the cluster's walk met that the filter lets through, with the last test asked of it:
  // rays sharing one test ask it once for the piece.
  struct Piece {
    b2Fixture* fixture;
    const Collider* collider;
    b2AABB reach;
    const ColliderPredicate* judgedBy;
    bool taken;
  };
  // Reused between calls: no allocation once they have grown.
  static thread_local std::vector<Ray> thin;
  static thread_local std::vector<Piece> leaves;
  thin.clear();
  for (size_t i = 0; i < rays; ++i) {
    if (!Finite(origins[i]) || !Finite(directions[i]) || !Finite(distances[i])) continue;
    const Vec2 dir = directions[i].Normalized();
    const float len = dir.SqrLength() > 0 ? std::max(distances[i], 0.0f) : 0.0f;
    const b2Vec2 p1 = ToB2(origins[i]), p2 = ToB2(origins[i] + dir * len);
    if (IsThinRay(p1, p2, len)) {
      thin.push_back({i, dir, len, ThinRayBox(p1, p2)});
      continue;
    }
    const std::span<RaycastHit> out = hits.subspan(i * slice, slice);
    counts[i] = CastRay(origins[i], dir, len, filter, out, false);
    counts[i] = static_cast<int>(std::remove_if(out.begin(), out.begin() + counts[i],
                                                 [&](const RaycastHit& h) { return !accepts[i](*h.collider); }) -
                                  out.begin());
    if (firstOnly) counts[i] = std::min(counts[i], 1);
  }
  // Rays whose boxes lie within a small span of each other share one walk; each then takes the
  // leaves its own box meets, in the walk's order, which is the order its own query gives.
  constexpr float kClusterSpan = 2.0f;
  // By the boxes' left edges, ties in the rays' order: each ray's key is its left edge's bits made to
  // order as the floats do (-0 as 0) above its place in `thin`, which is the rays' order.
  static thread_local std::vector<uint64_t> order;
  order.resize(thin.size());
  for (size_t k = 0; k < thin.size(); ++k) {
    const uint32_t bits = std::bit_cast<uint32_t>(thin[k].box.lowerBound.x + 0.0f);
    order[k] = uint64_t(bits >> 31 ? ~bits : bits | 0x80000000u) << 32 | k;
  }
  std::sort(order.begin(), order.end());
  const auto sorted = [&](size_t k) -> const Ray& { return thin[uint32_t(order[k])]; };
  const b2BroadPhase& broadPhase = impl_->world.GetContactManager().m_broadPhase;
  const uint32_t layers = impl_->TreeLayers(filter);
  // An object's layer is always one of the 32 (SetLayer keeps it there), so a filter of every layer
  // (the drops') refuses only the triggers it leaves out: the walk need not read the pieces' objects,
  // nor their colliders, as a piece is a sensor exactly when its collider is a trigger (its pieces are
  // made with the flag, and made again whenever it changes).
  const bool everyLayer = filter.layerMask == ~0u;
  for (size_t first = 0; first < thin.size();) {
    b2AABB span = sorted(first).box;
    size_t end = first + 1;
    for (; end < thin.size(); ++end) {
      b2AABB grown;
      grown.lowerBound = b2Min(span.lowerBound, sorted(end).box.lowerBound);
      grown.upperBound = b2Max(span.upperBound, sorted(end).box.upperBound);
      if (grown.upperBound.x - grown.lowerBound.x > kClusterSpan || grown.upperBound.y - grown.lowerBound.y > kClusterSpan)
        break;
      span = grown;
    }
    // The filter does not depend on the ray: a piece it refuses is left out as the walk meets it.
    leaves.clear();
    GatherPieces(
        broadPhase, span,
        [&](const b2FixtureProxy& proxy, const b2AABB& reach, bool chain) {
          const Collider* c = ColliderOf(proxy.fixture);
          const bool refused =
              c && (everyLayer ? proxy.fixture->IsSensor() && !filter.includeTriggers && !chain
                               : Unfiltered(chain, *c, filter));
          if (!refused) leaves.push_back({proxy.fixture, c, reach, nullptr, false});
        },
        layers);
    for (size_t k = first; k < end; ++k) {
      const Ray& ray = sorted(k);
      const ColliderPredicate& accept = accepts[ray.index];
      const QueryBox box(ray.box);
      auto& near = impl_->nearScratch;
      near.clear();
      for (Piece& leaf : leaves) {
        if (!box.Meets(leaf.reach)) continue;
        if (leaf.collider) {
          if (!leaf.judgedBy || !(*leaf.judgedBy == accept)) {
            leaf.judgedBy = &accept;
            leaf.taken = accept(*leaf.collider);
          }
          if (!leaf.taken) continue;
        }
        near.push_back(leaf.fixture);
      }
      if (near.empty()) continue;  // no hit, as in ParallelRaycasts
      counts[ray.index] = CastRay(origins[ray.index], ray.dir, ray.len, filter,
                                  hits.subspan(ray.index * slice, slice), true, firstOnly);
    }
    first = end;
  }
}

}  // namespace engine
