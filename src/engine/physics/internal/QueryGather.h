#pragma once
// How the queries gather the pieces a box may reach: from the broad-phase tree, depth first in
// its own order (the order ties are listed in), each piece judged by its own box as well as by
// the tree's fattened one. Late in a battle heaps of guns keep boxes fattened far past their
// shapes, and every piece gathered costs a shape test. Private to the physics folder.
#include <box2d/box2d.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace engine::physics_detail {

bool SynchronizeTakenOver();  // see SynchronizeFixtures.h: whether our tree code keeps the layers

/// Off unless a test turns it on: then every query gathers every piece in the tree, in the tree's
/// order, judged by no box at all. The answers must be the same.
inline bool& GatherEverything() {
  static bool on = false;
  return on;
}

/// Off unless a test turns it on: then the walks that pass over the subtrees whose layers their
/// queries refuse walk every layer. The answers must be the same.
inline bool& WalkEveryLayer() {
  static bool on = false;
  return on;
}

/// Room around a piece's own box for rounding. Box2D keeps that box around the shape at the
/// body's pose (every move and teleport refreshes it), so a shape test can only succeed inside it.
inline constexpr float kPieceBoxMargin = 0.02f;

/// The part of the tree's box that a piece can be met in: its own box, grown, within the tree's.
/// A chain's pieces keep the tree's box (their queries take the chain whole).
inline b2AABB PieceReach(const b2AABB& fat, const b2FixtureProxy& proxy, bool chain) {
  if (GatherEverything()) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    b2AABB all;
    all.lowerBound.Set(-inf, -inf);
    all.upperBound.Set(inf, inf);
    return all;
  }
  if (chain) return fat;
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

/// A tree node's layers: a leaf's layer bit (every bit for a piece the layer matrix has no say in,
/// or one not yet told its layer), a parent's the union of its children's, so that a walk passes
/// over a subtree whose layers its queries all refuse. Box2D's node has four bytes after its moved
/// flag that its code never writes (nodes are copied whole when the pool grows); our tree code
/// keeps the layers there, where the walk already reads the node's box.
inline constexpr size_t kLayersAt = 44;
static_assert(sizeof(b2TreeNode) == 48 && offsetof(b2TreeNode, moved) < kLayersAt, "Box2D 2.4.1's tree node");
inline uint32_t LayersOf(const b2TreeNode& node) {
  uint32_t layers;
  std::memcpy(&layers, reinterpret_cast<const char*>(&node) + kLayersAt, sizeof layers);
  return layers;
}
inline void SetLayers(b2TreeNode& node, uint32_t layers) {
  std::memcpy(reinterpret_cast<char*>(&node) + kLayersAt, &layers, sizeof layers);
}
/// Whether a leaf's piece is a chain's. Where our tree code keeps the layers, a chain's leaf carries
/// every layer (from CreateProxy and whenever it is told), so a leaf of fewer is none and its
/// piece's shape, a load or two away, need not be read.
inline bool ChainLeaf(const b2TreeNode& leaf, const b2FixtureProxy& proxy, bool layersKept) {
  return (!layersKept || LayersOf(leaf) == ~0u) && proxy.fixture->GetType() == b2Shape::e_chain;
}
/// A leaf's first place in the broad phase's move buffer, in the three bytes between the moved
/// flag and the layers. Every write to the buffer keeps it (BufferMove and the moves written in
/// place, see NoteBuffered): where the proxy is in the buffer, they hold its first place there, or
/// kFarInBuffer where that is at or past it, so a destroyed proxy's scan starts there, and where
/// they name a place not holding the proxy it is not in the buffer at all (Box2D scans it whole).
inline constexpr size_t kFirstMoveAt = offsetof(b2TreeNode, moved) + sizeof(bool);
inline constexpr uint32_t kFarInBuffer = 0xffffff;
static_assert(kFirstMoveAt + 3 <= kLayersAt, "Box2D 2.4.1's tree node");
// Where the flag is a word's low byte, read and written with it as one word (the flag written
// back as it was).
inline uint32_t FirstMoveOf(const b2TreeNode& node) {
  const auto* at = reinterpret_cast<const unsigned char*>(&node) + kFirstMoveAt;
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t word;
    std::memcpy(&word, at - 1, sizeof word);
    return word >> 8;
  }
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16;
}
inline void SetFirstMove(b2TreeNode& node, uint32_t first) {
  auto* at = reinterpret_cast<unsigned char*>(&node) + kFirstMoveAt;
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t word;
    std::memcpy(&word, at - 1, sizeof word);
    word = (word & 0xffu) | first << 8;
    std::memcpy(at - 1, &word, sizeof word);
    return;
  }
  at[0] = static_cast<unsigned char>(first);
  at[1] = static_cast<unsigned char>(first >> 8);
  at[2] = static_cast<unsigned char>(first >> 16);
}
/// Keeps the first place of `proxyId` (its leaf `node`) as it is written at `at`, the buffer's end.
inline void NoteBuffered(b2TreeNode& node, const int32* buffer, int32 at, int32 proxyId) {
  const uint32_t first = FirstMoveOf(node);
  if (first < kFarInBuffer && first < static_cast<uint32_t>(at) && buffer[first] == proxyId) return;  // in it already
  SetFirstMove(node, std::min(static_cast<uint32_t>(at), kFarInBuffer));
}
/// Where the scan for `proxyId`'s entries among the buffer's first `count` starts: `count` where
/// it has none.
inline int32 FirstBuffered(const b2TreeNode& node, const int32* buffer, int32 count, int32 proxyId) {
  const uint32_t first = FirstMoveOf(node);
  if (first >= static_cast<uint32_t>(count)) return count;
  if (first < kFarInBuffer && buffer[first] != proxyId) return count;
  return static_cast<int32>(first);
}
/// The tree's node of a proxy (its fat box is the node's first member).
inline b2TreeNode& LeafOf(b2DynamicTree& tree, int32 proxyId) {
  static_assert(offsetof(b2TreeNode, aabb) == 0);
  return *reinterpret_cast<b2TreeNode*>(const_cast<b2AABB*>(&tree.GetFatAABB(proxyId)));
}

/// The layers a query whose layer row is `row` takes a piece of: a row of none still takes the
/// pieces the matrix has no say in, which carry every bit.
inline uint32_t TakenLayers(uint32_t row) { return row ? row : ~0u; }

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
  bool Meets(const b2AABB& a) const { return MeetsTurned(Turn(a)); }
  /// A box as Meets compares it, for a box tested against many queries: turned once.
#if defined(__SSE2__)
  using Turned = __m128;
  static Turned Turn(const b2AABB& a) {
    return _mm_xor_ps(_mm_loadu_ps(&a.lowerBound.x), _mm_set_ps(-0.0f, -0.0f, 0.0f, 0.0f));
  }
  bool MeetsTurned(const Turned& v) const {
    // (lower x, lower y, -upper x, -upper y) against (upper x, upper y, -lower x, -lower y): a negated
    // compare is the same compare, so one packed test gives the four of b2TestOverlap.
    return _mm_movemask_ps(_mm_cmpgt_ps(v, far_)) == 0;
  }
#else
  using Turned = b2AABB;
  static Turned Turn(const b2AABB& a) { return a; }
  bool MeetsTurned(const Turned& a) const { return b2TestOverlap(a, box_); }
#endif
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
/// With `kByLayers`, a node none of whose layers is in `layers` is passed over with its leaves.
template <bool kByLayers, class Leaf>
bool WalkLeaves(const TreeNodes& tree, const QueryBox& query, uint32_t layers, Leaf&& leaf) {
  const b2TreeNode* nodes = tree.nodes;
  constexpr int32 kDeepest = 62;  // a pending sibling per level at most
  if (nodes[tree.root].height > kDeepest) return false;
  auto meets = [&](const b2TreeNode* node) {
    if constexpr (kByLayers) {
      if (!(LayersOf(*node) & layers)) return false;
    }
    return query.Meets(node->aabb);
  };
  if (!meets(nodes + tree.root)) return true;
  int32 stack[kDeepest + 2];
  int sp = 0;
  int32 at = tree.root;
  const b2TreeNode* node = nodes + at;  // carried along with its index: a child's was found to test its box
  for (;;) {
    if (node->child1 == b2_nullNode) {
      if (leaf(at, *node)) return true;
    } else {
      const int32 one = node->child1, two = node->child2;
      const b2TreeNode* first = nodes + one;
      const b2TreeNode* second = nodes + two;
      const bool meetsFirst = meets(first);
      if (meets(second)) {
        if (meetsFirst) stack[sp++] = one;
        at = two;
        node = second;
        continue;
      }
      if (meetsFirst) {
        at = one;
        node = first;
        continue;
      }
    }
    if (sp == 0) return true;
    at = stack[--sp];
    node = nodes + at;
  }
}

template <class Leaf>
bool WalkBoxLeaves(const TreeNodes& tree, const QueryBox& query, Leaf&& leaf) {
  return WalkLeaves<false>(tree, query, ~0u, leaf);
}
/// The walk of the leaves whose layers meet `layers` only (each leaf's own bit, or every bit);
/// every bit walks them all.
template <class Leaf>
bool WalkBoxLeaves(const TreeNodes& tree, const QueryBox& query, uint32_t layers, Leaf&& leaf) {
  if (layers == ~0u) return WalkLeaves<false>(tree, query, layers, leaf);
  return WalkLeaves<true>(tree, query, layers, leaf);
}

/// Calls fn(proxy, reach, chain) for each piece whose reach meets `box`, in the tree's order, `chain`
/// telling whether it is a chain's; an fn that answers a bool ends the walk by answering true. Pieces
/// none of whose layers is in `layers` may be passed over (see LayersOf).
template <class Fn>
void GatherPieces(const b2BroadPhase& broadPhase, const b2AABB& box, Fn&& fn, uint32_t layers = ~0u) {
  // fn's answer: true to stop.
  auto call = [&fn](const b2FixtureProxy& proxy, const b2AABB& reach, bool chain) {
    if constexpr (std::is_same_v<std::invoke_result_t<Fn&, const b2FixtureProxy&, const b2AABB&, bool>, bool>) {
      return fn(proxy, reach, chain);
    } else {
      fn(proxy, reach, chain);
      return false;
    }
  };
  struct Walk {
    const b2BroadPhase* broadPhase;
    const b2AABB* box;
    decltype(call)* fn;
    bool QueryCallback(int32 proxyId) {
      const auto& proxy = *static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      const bool chain = proxy.fixture->GetType() == b2Shape::e_chain;
      const b2AABB reach = PieceReach(broadPhase->GetFatAABB(proxyId), proxy, chain);
      return !b2TestOverlap(reach, *box) || !(*fn)(proxy, reach, chain);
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
  if (WalkEveryLayer()) layers = ~0u;
  const bool layersKept = SynchronizeTakenOver();
  const bool walked = WalkBoxLeaves(tree, query, layers, [&](int32, const b2TreeNode& node) {
    // The tree's box meets the query (it was tested before the leaf was entered), so the reach,
    // the part of it within the own box, does when the own box does; a chain's reach is the tree's.
    const auto& proxy = *static_cast<const b2FixtureProxy*>(node.userData);
    const bool chain = ChainLeaf(node, proxy, layersKept);
    return (query.MeetsGrown(proxy.aabb) || chain) && call(proxy, PieceReach(node.aabb, proxy, chain), chain);
  });
  if (!walked) broadPhase.Query(&walk, box);
}

/// The tests of Box2D's ray walk, written as it writes them: the ray's box as clipped so far, then the
/// separating axis of its line; and the offer of a piece to the walk's callback.
class RayClip {
 public:
  RayClip(b2Vec2 p1, b2Vec2 p2, float maxFraction)
      : p1_(p1), p2_(p2), v_(Axis(p1, p2)), absV_(b2Abs(v_)), maxFraction_(maxFraction), query_(Box()) {}
  bool Meets(const b2AABB& box) const { return query_.Meets(box); }
  bool Crosses(const b2AABB& box) const {
    const b2Vec2 c = box.GetCenter(), h = box.GetExtents();
    return !(b2Abs(b2Dot(v_, p1_ - c)) - b2Dot(absV_, h) > 0.0f);
  }
  bool Passes(const b2AABB& box) const { return Meets(box) && Crosses(box); }
  /// Passes of two boxes: the same two answers, the line's test of both made at once.
  void PassEach(const b2AABB& a, const b2AABB& b, bool& passesA, bool& passesB) const {
    passesA = Meets(a);
    passesB = Meets(b);
    if (!passesA && !passesB) return;
#if defined(__SSE2__)
    // Lanes (a.x, a.y, b.x, b.y): each box's centre and half extents, the centre's offset from the
    // start along the normal and the extents' reach along it, with b2Dot's products added x then y
    // (a sum of two is the same either way round). The offset's magnitude is taken by clearing its
    // sign, where b2Abs gives -0 for +0: the difference's sign is the same and it is compared with 0.
    const __m128 boxA = _mm_loadu_ps(&a.lowerBound.x), boxB = _mm_loadu_ps(&b.lowerBound.x);
    const __m128 lower = _mm_movelh_ps(boxA, boxB), upper = _mm_movehl_ps(boxB, boxA);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 centre = _mm_mul_ps(half, _mm_add_ps(lower, upper));
    const __m128 extents = _mm_mul_ps(half, _mm_sub_ps(upper, lower));
    const __m128 along = _mm_mul_ps(_mm_set_ps(v_.y, v_.x, v_.y, v_.x),
                                    _mm_sub_ps(_mm_set_ps(p1_.y, p1_.x, p1_.y, p1_.x), centre));
    const __m128 reach = _mm_mul_ps(_mm_set_ps(absV_.y, absV_.x, absV_.y, absV_.x), extents);
    const __m128 offset = _mm_add_ps(along, _mm_shuffle_ps(along, along, _MM_SHUFFLE(2, 3, 0, 1)));
    const __m128 room = _mm_add_ps(reach, _mm_shuffle_ps(reach, reach, _MM_SHUFFLE(2, 3, 0, 1)));
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), offset);
    const int apart = _mm_movemask_ps(_mm_cmpgt_ps(_mm_sub_ps(magnitude, room), _mm_setzero_ps()));
    passesA = passesA && !(apart & 1);
    passesB = passesB && !(apart & 4);
#else
    passesA = passesA && Crosses(a);
    passesB = passesB && Crosses(b);
#endif
  }
  /// Offers a piece whose own box, grown, passes (a chain's pieces always) to fn(input), which answers
  /// as Box2D's callback does, and takes the answer: false when it ends the walk, `clipped` when it
  /// clipped the ray.
  template <class Fn>
  bool Offer(bool chain, b2AABB own, Fn&& fn, bool& clipped) {
    clipped = false;
    own.lowerBound -= b2Vec2(kPieceBoxMargin, kPieceBoxMargin);
    own.upperBound += b2Vec2(kPieceBoxMargin, kPieceBoxMargin);
    if (!chain && !(Meets(own) && Crosses(own))) return true;
    b2RayCastInput sub;
    sub.p1 = p1_;
    sub.p2 = p2_;
    sub.maxFraction = maxFraction_;
    const float value = fn(sub);
    if (value == 0.0f) return false;
    if (value > 0.0f) {
      maxFraction_ = value;
      query_ = Box();
      clipped = true;
    }
    return true;
  }

 private:
  static b2Vec2 Axis(b2Vec2 p1, b2Vec2 p2) {
    b2Vec2 r = p2 - p1;
    r.Normalize();
    return b2Cross(1.0f, r);
  }
  QueryBox Box() const {
    const b2Vec2 t = p1_ + maxFraction_ * (p2_ - p1_);
    b2AABB box;
    box.lowerBound = b2Min(p1_, t);
    box.upperBound = b2Max(p1_, t);
    return QueryBox(box);
  }
  b2Vec2 p1_, p2_, v_, absV_;
  float maxFraction_;
  QueryBox query_;
};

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
  RayClip ray(input.p1, input.p2, input.maxFraction);
  if (!ray.Passes(nodes[tree.root].aabb)) return;
  const bool layersKept = SynchronizeTakenOver();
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
      bool clipped = false;
      if (!ray.Offer(ChainLeaf(node, proxy, layersKept), proxy.aabb,
                     [&](const b2RayCastInput& sub) { return fn(sub, proxy); }, clipped))
        return;
      if (clipped) ++clips;
    } else {
      bool first, second;
      ray.PassEach(nodes[node.child1].aabb, nodes[node.child2].aabb, first, second);
      if (second) {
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
      if (next.clips == clips || ray.Meets(nodes[next.node].aabb)) {
        at = next.node;
        break;
      }
    }
  }
}

/// The fixtures of the pieces whose reach meets `box`, in the tree's order, into `out`, but for some
/// on none of `layers` (see GatherPieces).
inline void GatherFixtures(const b2World& world, const b2AABB& box, std::vector<b2Fixture*>& out, uint32_t layers = ~0u) {
  out.clear();
  GatherPieces(
      world.GetContactManager().m_broadPhase, box,
      [&](const b2FixtureProxy& proxy, const b2AABB&, bool) { out.push_back(proxy.fixture); }, layers);
}

}  // namespace engine::physics_detail
