#pragma once
// How the queries gather the pieces a box may reach: from the broad-phase tree, depth first in
// its own order (the order ties are listed in), each piece judged by its own box as well as by
// the tree's fattened one. Late in a battle heaps of guns keep boxes fattened far past their
// shapes, and every piece gathered costs a shape test. Private to the physics folder.
#include <box2d/box2d.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <limits>
#include <type_traits>
#include <vector>

namespace engine::physics_detail {

/// Off unless a test turns it on: then every query gathers every piece in the tree, in the tree's
/// order, judged by no box at all. The answers must be the same.
inline bool& GatherEverything() {
  static bool on = false;
  return on;
}

/// Room around a piece's own box for rounding. Box2D keeps that box around the shape at the
/// body's pose (every move and teleport refreshes it), so a shape test can only succeed inside it.
inline constexpr float kPieceBoxMargin = 0.02f;

/// The part of the tree's box that a piece can be met in: its own box, grown, within the tree's.
/// A chain's pieces keep the tree's box (their queries take the chain whole).
inline b2AABB PieceReach(const b2AABB& fat, const b2FixtureProxy& proxy) {
  if (GatherEverything()) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    b2AABB all;
    all.lowerBound.Set(-inf, -inf);
    all.upperBound.Set(inf, inf);
    return all;
  }
  if (proxy.fixture->GetType() == b2Shape::e_chain) return fat;
  const b2Vec2 grow(kPieceBoxMargin, kPieceBoxMargin);
  b2AABB r;
  r.lowerBound = b2Max(fat.lowerBound, proxy.aabb.lowerBound - grow);
  r.upperBound = b2Min(fat.upperBound, proxy.aabb.upperBound + grow);
  return r;
}

/// The broad-phase tree's nodes (Box2D keeps them private) and its root.
struct TreeNodes {
  const b2TreeNode* nodes;
  int32 root;
};
TreeNodes NodesOf(const b2BroadPhase& broadPhase);
b2DynamicTree& TreeOf(b2BroadPhase& broadPhase);

/// The broad phase's move buffer (also private): the proxies moved since the last pairing, in
/// order, some of them e_nullProxy.
struct MoveBuffer {
  const int32* ids;
  int32 count;
};
MoveBuffer MovesOf(const b2BroadPhase& broadPhase);
/// Empties the move buffer, as Box2D's own pairing does once it is done.
void ClearMoves(b2BroadPhase& broadPhase);

/// A query box tested against many boxes, with b2TestOverlap's answer to the bit: a box misses when
/// its lower corner lies past the query's upper one or its upper corner short of the lower one.
class QueryBox {
 public:
#if defined(__SSE2__)
  explicit QueryBox(const b2AABB& box)
      : far_(_mm_set_ps(-box.lowerBound.y, -box.lowerBound.x, box.upperBound.y, box.upperBound.x)) {}
#else
  explicit QueryBox(const b2AABB& box) : box_(box) {}
#endif
  bool Meets(const b2AABB& a) const {
#if defined(__SSE2__)
    // (lower x, lower y, -upper x, -upper y) against (upper x, upper y, -lower x, -lower y): a negated
    // compare is the same compare, so one packed test gives the four of b2TestOverlap.
    const __m128 v = _mm_xor_ps(_mm_loadu_ps(&a.lowerBound.x), _mm_set_ps(-0.0f, -0.0f, 0.0f, 0.0f));
    return _mm_movemask_ps(_mm_cmpgt_ps(v, far_)) == 0;
#else
    return b2TestOverlap(a, box_);
#endif
  }
  /// Whether a piece's own box, grown by the margin, meets the query.
  bool MeetsGrown(const b2AABB& own) const {
    const b2Vec2 grow(kPieceBoxMargin, kPieceBoxMargin);
    b2AABB r;
    r.lowerBound = own.lowerBound - grow;
    r.upperBound = own.upperBound + grow;
    return Meets(r);
  }

 private:
#if defined(__SSE2__)
  __m128 far_;
#else
  b2AABB box_;
#endif
};

/// Box2D's box walk of the tree (b2DynamicTree::Query): leaf(id, node) for each leaf whose box meets
/// the query, in its order (depth first, the second child first), each child's box tested before it
/// is entered rather than after and the second entered at once while the first waits; leaf answers
/// true to end the walk. False, having walked nothing, for a tree too deep for the walk's stack.
template <class Leaf>
bool WalkBoxLeaves(const TreeNodes& tree, const QueryBox& query, Leaf&& leaf) {
  const b2TreeNode* nodes = tree.nodes;
  constexpr int32 kDeepest = 62;  // a pending sibling per level at most
  if (nodes[tree.root].height > kDeepest) return false;
  if (!query.Meets(nodes[tree.root].aabb)) return true;
  int32 stack[kDeepest + 2];
  int sp = 0;
  int32 at = tree.root;
  for (;;) {
    const b2TreeNode& node = nodes[at];
    if (node.child1 == b2_nullNode) {
      if (leaf(at, node)) return true;
    } else {
      const bool first = query.Meets(nodes[node.child1].aabb);
      if (query.Meets(nodes[node.child2].aabb)) {
        if (first) stack[sp++] = node.child1;
        at = node.child2;
        continue;
      }
      if (first) {
        at = node.child1;
        continue;
      }
    }
    if (sp == 0) return true;
    at = stack[--sp];
  }
}

/// Calls fn(proxy, reach) for each piece whose reach meets `box`, in the tree's order; an fn that
/// answers a bool ends the walk by answering true.
template <class Fn>
void GatherPieces(const b2BroadPhase& broadPhase, const b2AABB& box, Fn&& fn) {
  // fn's answer: true to stop.
  auto call = [&fn](const b2FixtureProxy& proxy, const b2AABB& reach) {
    if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const b2FixtureProxy&, const b2AABB&>, bool>) {
      return fn(proxy, reach);
    } else {
      fn(proxy, reach);
      return false;
    }
  };
  struct Walk {
    const b2BroadPhase* broadPhase;
    const b2AABB* box;
    decltype(call)* fn;
    bool QueryCallback(int32 proxyId) {
      const auto& proxy = *static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      const b2AABB reach = PieceReach(broadPhase->GetFatAABB(proxyId), proxy);
      return !b2TestOverlap(reach, *box) || !(*fn)(proxy, reach);
    }
  } walk{&broadPhase, &box, &call};
  if (GatherEverything()) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    b2AABB all;
    all.lowerBound.Set(-inf, -inf);
    all.upperBound.Set(inf, inf);
    broadPhase.Query(&walk, all);
    return;
  }
  const TreeNodes tree = NodesOf(broadPhase);
  if (tree.root == b2_nullNode) return;
  const QueryBox query(box);
  const bool walked = WalkBoxLeaves(tree, query, [&](int32, const b2TreeNode& node) {
    // The tree's box meets the query (it was tested before the leaf was entered), so the reach,
    // the part of it within the own box, does when the own box does; a chain's reach is the tree's.
    const auto& proxy = *static_cast<const b2FixtureProxy*>(node.userData);
    return (query.MeetsGrown(proxy.aabb) || proxy.fixture->GetType() == b2Shape::e_chain) && call(proxy, PieceReach(node.aabb, proxy));
  });
  if (!walked) broadPhase.Query(&walk, box);
}

/// Box2D's ray walk of the tree (b2DynamicTree::RayCast) with the same answer: the leaves it offers
/// are offered in its order with the same limit, and fn(input, proxy) answers as its callback does (0
/// ends the walk, a positive fraction clips the ray, a negative one leaves it). A child is tested
/// before it waits, and again when it is taken up if the ray was clipped meanwhile, so fn must never
/// lengthen the ray. A piece whose own box, grown, the ray misses is not offered: it cannot be hit.
template <class Fn>
void WalkRay(const b2BroadPhase& broadPhase, const b2RayCastInput& input, Fn&& fn) {
  struct Walk {
    const b2BroadPhase* broadPhase;
    std::remove_reference_t<Fn>* fn;
    float RayCastCallback(const b2RayCastInput& in, int32 proxyId) {
      return (*fn)(in, *static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId)));
    }
  } walk{&broadPhase, &fn};
  const TreeNodes tree = NodesOf(broadPhase);
  constexpr int32 kDeepest = 62;  // a pending sibling per level at most
  if (GatherEverything() || (tree.root != b2_nullNode && tree.nodes[tree.root].height > kDeepest)) {
    broadPhase.RayCast(&walk, input);
    return;
  }
  if (tree.root == b2_nullNode) return;
  const b2TreeNode* nodes = tree.nodes;
  // Box2D's tests, written as it writes them: the ray's box, then the separating axis of its line.
  const b2Vec2 p1 = input.p1, p2 = input.p2;
  b2Vec2 r = p2 - p1;
  r.Normalize();
  const b2Vec2 v = b2Cross(1.0f, r), absV = b2Abs(v);
  float maxFraction = input.maxFraction;
  auto rayBox = [&] {
    const b2Vec2 t = p1 + maxFraction * (p2 - p1);
    b2AABB box;
    box.lowerBound = b2Min(p1, t);
    box.upperBound = b2Max(p1, t);
    return QueryBox(box);
  };
  QueryBox query = rayBox();
  auto crosses = [&](const b2AABB& box) {
    const b2Vec2 c = box.GetCenter(), h = box.GetExtents();
    return !(b2Abs(b2Dot(v, p1 - c)) - b2Dot(absV, h) > 0.0f);
  };
  auto passes = [&](const b2AABB& box) { return query.Meets(box) && crosses(box); };
  if (!passes(nodes[tree.root].aabb)) return;
  struct Pending {
    int32 node;
    uint32 clips;  // the ray's clips when it was tested
  };
  Pending stack[kDeepest + 2];
  int sp = 0;
  uint32 clips = 0;
  int32 at = tree.root;
  for (;;) {
    const b2TreeNode& node = nodes[at];
    if (node.child1 == b2_nullNode) {
      const auto& proxy = *static_cast<const b2FixtureProxy*>(node.userData);
      b2AABB own = proxy.aabb;
      own.lowerBound -= b2Vec2(kPieceBoxMargin, kPieceBoxMargin);
      own.upperBound += b2Vec2(kPieceBoxMargin, kPieceBoxMargin);
      if (proxy.fixture->GetType() == b2Shape::e_chain || (query.Meets(own) && crosses(own))) {
        b2RayCastInput sub;
        sub.p1 = input.p1;
        sub.p2 = input.p2;
        sub.maxFraction = maxFraction;
        const float value = fn(sub, proxy);
        if (value == 0.0f) return;
        if (value > 0.0f) {
          maxFraction = value;
          query = rayBox();
          ++clips;
        }
      }
    } else {
      const bool first = passes(nodes[node.child1].aabb);
      if (passes(nodes[node.child2].aabb)) {
        if (first) stack[sp++] = {node.child1, clips};
        at = node.child2;
        continue;
      }
      if (first) {
        at = node.child1;
        continue;
      }
    }
    // The next waiting child, tested again against a ray clipped since: Box2D tests it only now.
    for (;;) {
      if (sp == 0) return;
      const Pending next = stack[--sp];
      if (next.clips == clips || query.Meets(nodes[next.node].aabb)) {
        at = next.node;
        break;
      }
    }
  }
}

/// The fixtures of the pieces whose reach meets `box`, in the tree's order, into `out`.
inline void GatherFixtures(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& out) {
  out.clear();
  GatherPieces(world.GetContactManager().m_broadPhase, box,
               [&](const b2FixtureProxy& proxy, const b2AABB&) { out.push_back(proxy.fixture); });
}

}  // namespace engine::physics_detail
