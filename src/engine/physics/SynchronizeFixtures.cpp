// After each solve Box2D moves every shape of every awake body in the broad phase: two boxes per
// shape through virtual calls, then the tree's MoveProxy, which for nine shapes in ten finds the
// new box still inside the old fat one and does nothing. A battle has thousands of gun boxes
// awake. Debian's shared libbox2d calls SynchronizeFixtures and Synchronize through its procedure
// linkage table, so these definitions, exported by the executable, take those calls: a polygon's
// two boxes are made in one pass, and the tree is asked to move a proxy only when its fat box no
// longer holds it, by Box2D's own test; the move itself is ours too. The float operations are Box2D's, in its order, so every
// box, every re-insertion and the move buffer are what its code makes. This is tied to Box2D
// 2.4.1's ABI and code. Where Box2D is linked statically its own runs.
#include "engine/physics/internal/SynchronizeFixtures.h"

#include "engine/physics/internal/QueryGather.h"

#include <dlfcn.h>
#include <math.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {

namespace {

thread_local SynchronizeCounts counts;
thread_local std::vector<b2Transform>* seen = nullptr;
thread_local const b2Rot* startRotations = nullptr;

}  // namespace

SynchronizeCounts SynchronizeHandled() { return counts; }

WatchSweepStarts::WatchSweepStarts(std::vector<b2Transform>& list) : before_(seen) { seen = &list; }
WatchSweepStarts::~WatchSweepStarts() { seen = before_; }

SweepStartRotations::SweepStartRotations(const b2Rot* rotations) : before_(startRotations) {
  startRotations = rotations;
}
SweepStartRotations::~SweepStartRotations() { startRotations = before_; }

b2Transform SweepStart(const b2Sweep& sweep) {
  b2Transform xf;
#if defined(__GLIBC__)
  // Box2D's build makes its sinf and cosf one sincosf; so does this at every optimisation level.
  sincosf(sweep.a0, &xf.q.s, &xf.q.c);
#else
  xf.q.Set(sweep.a0);
#endif
  xf.p = sweep.c0 - b2Mul(xf.q, sweep.localCenter);
  return xf;
}

namespace {

/// Two poses a fixture is moved between. With SSE2 a register's lanes hold (x, y at the first,
/// x, y at the second), or a box's (lower x, lower y, upper x, upper y).
struct Poses {
  const b2Transform& xf1;
  const b2Transform& xf2;
#if defined(__SSE2__)
  // b2Mul's operations in its order: (c x - s y) + p.x is (c x + (-s) y) + p.x exactly. A
  // transform's lanes are (p.x, p.y, q.s, q.c).
  __m128 first = Load(xf1);
  __m128 second = Load(xf2);
  __m128 byX = _mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 3, 2, 3));  // c, s, c, s
  __m128 byY = _mm_xor_ps(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 2, 3, 2)),
                          _mm_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f));  // -s, c, -s, c
  __m128 at = _mm_movelh_ps(first, second);

  static __m128 Load(const b2Transform& xf) {
    static_assert(sizeof(b2Transform) == 4 * sizeof(float));
    return _mm_loadu_ps(&xf.p.x);
  }
#endif
};

#if defined(__SSE2__)

__m128 Lanes(const b2AABB& box) { return _mm_loadu_ps(&box.lowerBound.x); }

/// A register's lanes rearranged by the integer shuffle, which (unlike the float one) leaves its
/// source as it was: no copy first where the source is still wanted. The same bits move.
template <int kOrder>
__m128 Permute(__m128 v) {
  return _mm_castsi128_ps(_mm_shuffle_epi32(_mm_castps_si128(v), kOrder));
}
constexpr int kHigh = _MM_SHUFFLE(3, 2, 3, 2);  // _mm_movehl_ps(v, v)
constexpr int kLow = _MM_SHUFFLE(1, 0, 1, 0);   // _mm_movelh_ps(v, v)

/// A polygon's box at each pose, as ComputeAABB makes it: lower corners in `lower`, upper in
/// `upper`; min and max pick as b2Min and b2Max do.
__attribute__((always_inline)) inline void PolygonCorners(const Poses& poses, const b2PolygonShape& shape, __m128& lower, __m128& upper) {
  auto placed = [&](__m128 x, __m128 y) {
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(poses.byX, x), _mm_mul_ps(poses.byY, y)), poses.at);
  };
  auto place = [&](const b2Vec2& v) { return placed(_mm_set1_ps(v.x), _mm_set1_ps(v.y)); };
  __m128 lo, hi;
  if (shape.m_count == 4) {
    // A box: its corners read two at a time, taken in the same order. Each number is spread by
    // the integer shuffle, which leaves its source as it was (no copy first).
    const __m128i v01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&shape.m_vertices[0].x));
    const __m128i v23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&shape.m_vertices[2].x));
    auto spread = [](__m128i v, auto lane) {
      constexpr int k = decltype(lane)::value;
      return _mm_castsi128_ps(_mm_shuffle_epi32(v, _MM_SHUFFLE(k, k, k, k)));
    };
    using L0 = std::integral_constant<int, 0>;
    using L1 = std::integral_constant<int, 1>;
    using L2 = std::integral_constant<int, 2>;
    using L3 = std::integral_constant<int, 3>;
    lo = hi = placed(spread(v01, L0{}), spread(v01, L1{}));
    for (const __m128 v : {placed(spread(v01, L2{}), spread(v01, L3{})), placed(spread(v23, L0{}), spread(v23, L1{})),
                           placed(spread(v23, L2{}), spread(v23, L3{}))}) {
      lo = _mm_min_ps(lo, v);
      hi = _mm_max_ps(hi, v);
    }
  } else {
    lo = hi = place(shape.m_vertices[0]);
    for (int32 i = 1; i < shape.m_count; ++i) {
      const __m128 v = place(shape.m_vertices[i]);
      lo = _mm_min_ps(lo, v);
      hi = _mm_max_ps(hi, v);
    }
  }
  const __m128 r = _mm_set1_ps(shape.m_radius);
  lower = _mm_sub_ps(lo, r);
  upper = _mm_add_ps(hi, r);
}

/// The tree's test with `displacement` in lanes (x, y, x, y): the fat box it would make grows by
/// four displacements on the side moved to, and one bigger than that by four margins all round
/// is dropped. Worked on the upper lanes negated, as the containment test compares them: a negated
/// sum is the sum of the negated numbers, to the bit. Growing by nothing adds +0 where the tree adds -0 (or no
/// number where the tree's other side has one, which fails the test all the same): the two differ
/// only on a zero, which the margins added next make the same number.
bool FatHolds(__m128 fat, __m128 box, __m128 displacement) {
  // b2AABB::Contains: (lower x, lower y, -upper x, -upper y) of the fat box at most the box's in
  // every lane (a negated compare is the same compare; no number is never held).
  const __m128 flip = _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f);
  const __m128 fatFlipped = _mm_xor_ps(fat, flip);
  const __m128 boxFlipped = _mm_xor_ps(box, flip);
  if (_mm_movemask_ps(_mm_cmple_ps(fatFlipped, boxFlipped)) != 0xf) return false;
  const __m128 d = _mm_xor_ps(_mm_mul_ps(_mm_set1_ps(b2_aabbMultiplier), displacement), flip);
  const __m128 grow = _mm_min_ps(_mm_setzero_ps(), d);  // d where it is below 0
  constexpr float r = b2_aabbExtension;
  constexpr float huge = 4.0f * b2_aabbExtension;
  const __m128 made = _mm_add_ps(_mm_add_ps(boxFlipped, _mm_set1_ps(-r)), grow);
  return _mm_movemask_ps(_mm_cmple_ps(_mm_add_ps(made, _mm_set1_ps(-huge)), fatFlipped)) == 0xf;
}

#endif

}  // namespace

void PolygonBoxes(const b2PolygonShape& shape, const b2Transform& xf1, const b2Transform& xf2, b2AABB& box1,
                  b2AABB& box2) {
#if defined(__SSE2__)
  __m128 lower, upper;
  PolygonCorners(Poses{xf1, xf2}, shape, lower, upper);
  alignas(16) float lo[4], hi[4];
  _mm_store_ps(lo, lower);
  _mm_store_ps(hi, upper);
  box1.lowerBound.Set(lo[0], lo[1]);
  box1.upperBound.Set(hi[0], hi[1]);
  box2.lowerBound.Set(lo[2], lo[3]);
  box2.upperBound.Set(hi[2], hi[3]);
#else
  shape.ComputeAABB(&box1, xf1, 0);
  shape.ComputeAABB(&box2, xf2, 0);
#endif
}

namespace {

/// The fat box the tree makes for a proxy moved to `aabb` by `displacement`: the box grown by its
/// margin, and by four displacements on the side moved to.
[[maybe_unused]] b2AABB MadeFatBox(const b2AABB& aabb, const b2Vec2& displacement) {
  const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
  b2AABB made;
  made.lowerBound = aabb.lowerBound - r;
  made.upperBound = aabb.upperBound + r;
  const b2Vec2 d = b2_aabbMultiplier * displacement;
  if (d.x < 0.0f)
    made.lowerBound.x += d.x;
  else
    made.upperBound.x += d.x;
  if (d.y < 0.0f)
    made.lowerBound.y += d.y;
  else
    made.upperBound.y += d.y;
  return made;
}

/// The tree's test of a fat box that holds the proxy's box: one bigger than the box it would make
/// now, `made`, by more than four times its margin (one left by a fast move) is dropped.
[[maybe_unused]] bool NotTooBig(const b2AABB& fat, const b2AABB& made) {
  const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
  b2AABB huge;
  huge.lowerBound = made.lowerBound - 4.0f * r;
  huge.upperBound = made.upperBound + 4.0f * r;
  return huge.Contains(fat);
}

}  // namespace

bool FatBoxHolds(const b2AABB& fat, const b2AABB& aabb, const b2Vec2& displacement) {
#if defined(__SSE2__)
  return FatHolds(Lanes(fat), Lanes(aabb), _mm_setr_ps(displacement.x, displacement.y, displacement.x, displacement.y));
#else
  return fat.Contains(aabb) && NotTooBig(fat, MadeFatBox(aabb, displacement));
#endif
}

#if VARROWICK_BOX2D_SHARED

namespace {

/// Box2D's Synchronize for one fixture's proxies: each proxy's box covers the shape at both
/// poses, and the tree moves it only when its fat box no longer does.
inline void MoveProxies(b2BroadPhase& broadPhase, const b2Shape& shape, b2FixtureProxy* proxies, int32 count,
                        const Poses& poses) {
  for (int32 i = 0; i < count; ++i) {
    b2FixtureProxy& proxy = proxies[i];
#if defined(__SSE2__)
    __m128 lower, upper;  // the first pose's box in lanes 0-1, the second's in 2-3
    if (shape.m_type == b2Shape::e_polygon) {
      PolygonCorners(poses, static_cast<const b2PolygonShape&>(shape), lower, upper);
    } else {
      b2AABB a1, a2;
      shape.ComputeAABB(&a1, poses.xf1, proxy.childIndex);
      shape.ComputeAABB(&a2, poses.xf2, proxy.childIndex);
      lower = _mm_setr_ps(a1.lowerBound.x, a1.lowerBound.y, a2.lowerBound.x, a2.lowerBound.y);
      upper = _mm_setr_ps(a1.upperBound.x, a1.upperBound.y, a2.upperBound.x, a2.upperBound.y);
    }
    // b2AABB::Combine: b2Min and b2Max of the first box's corner and the second's.
    const __m128 box =
        _mm_movelh_ps(_mm_min_ps(lower, Permute<kHigh>(lower)), _mm_max_ps(upper, Permute<kHigh>(upper)));
    _mm_storeu_ps(&proxy.aabb.lowerBound.x, box);
    // The second box's centre less the first's, each 0.5 (lower + upper).
    const __m128 centres = _mm_mul_ps(_mm_set1_ps(0.5f), _mm_add_ps(lower, upper));
    const __m128 moved = _mm_sub_ps(Permute<kHigh>(centres), centres);
    if (!FatHolds(Lanes(broadPhase.GetFatAABB(proxy.proxyId)), box, Permute<kLow>(moved))) {
      b2Vec2 displacement;
      _mm_storel_pi(reinterpret_cast<__m64*>(&displacement), moved);
      broadPhase.MoveProxy(proxy.proxyId, proxy.aabb, displacement);
    }
#else
    b2AABB aabb1, aabb2;
    shape.ComputeAABB(&aabb1, poses.xf1, proxy.childIndex);
    shape.ComputeAABB(&aabb2, poses.xf2, proxy.childIndex);
    proxy.aabb.Combine(aabb1, aabb2);
    const b2Vec2 displacement = aabb2.GetCenter() - aabb1.GetCenter();
    if (!FatBoxHolds(broadPhase.GetFatAABB(proxy.proxyId), proxy.aabb, displacement))
      broadPhase.MoveProxy(proxy.proxyId, proxy.aabb, displacement);
#endif
  }
}

#if defined(__SSE2__)
/// b2AABB::Combine(a, b) on lanes.
__m128 Union(__m128 a, __m128 b) { return _mm_shuffle_ps(_mm_min_ps(a, b), _mm_max_ps(a, b), _MM_SHUFFLE(3, 2, 1, 0)); }

/// b2AABB::GetPerimeter of two boxes, 2 (wx + wy) each, in lanes 0 (x's) and 2 (y's).
__m128 Perimeters(__m128 x, __m128 y) {
  const __m128 w = _mm_sub_ps(_mm_shuffle_ps(x, y, _MM_SHUFFLE(3, 2, 3, 2)), _mm_shuffle_ps(x, y, _MM_SHUFFLE(1, 0, 1, 0)));
  const __m128 s = _mm_add_ps(w, _mm_shuffle_ps(w, w, _MM_SHUFFLE(2, 3, 0, 1)));
  return _mm_add_ps(s, s);
}

float Lane0(__m128 v) { return _mm_cvtss_f32(v); }
float Lane1(__m128 v) { return _mm_cvtss_f32(Permute<_MM_SHUFFLE(1, 1, 1, 1)>(v)); }
float Lane2(__m128 v) { return _mm_cvtss_f32(Permute<kHigh>(v)); }
float Lane3(__m128 v) { return _mm_cvtss_f32(Permute<_MM_SHUFFLE(3, 3, 3, 3)>(v)); }

#endif

/// Whether an ancestor (a node with two children) is two or more levels deeper on one side.
inline bool Leans(const b2TreeNode* nodes, const b2TreeNode& node) {
  return static_cast<uint32_t>(nodes[node.child2].height - nodes[node.child1].height + 1) > 2u;
}

/// A tree's nodes that may lean (see Leans): every one that does is listed, among some that no
/// longer do, unless the tree is `lost` to Box2D's own code, which keeps no list. Only a walk makes
/// a node lean: one it works on (or turns down) is listed then. A thread keeps the lists of the
/// trees it changes (a tree is changed on one thread at a time).
struct Leaning {
  bool lost = false;
  std::vector<int32> nodes;

  /// Whether no node of the tree leans; the list is cut to the nodes that do.
  bool None(const b2TreeNode* tree, int32 capacity) {
    if (lost) return false;
    size_t kept = 0;
    for (const int32 id : nodes)  // a node freed since has height -1, a leaf 0, a node of leaves 1
      if (id >= 0 && id < capacity && tree[id].height >= 2 && Leans(tree, tree[id])) nodes[kept++] = id;
    nodes.resize(kept);
    return kept == 0;
  }
  /// Lists the tree's leaning nodes anew from the tree itself, from its root down.
  void List(const b2TreeNode* tree, int32 root) {
    lost = false;
    nodes.clear();
    std::vector<int32> open = {root};
    while (!open.empty()) {
      const int32 at = open.back();
      open.pop_back();
      if (at == b2_nullNode || tree[at].child1 == b2_nullNode) continue;
      if (Leans(tree, tree[at])) nodes.push_back(at);
      open.push_back(tree[at].child1);
      open.push_back(tree[at].child2);
    }
  }
};

thread_local std::unordered_map<const b2DynamicTree*, Leaning> leaningOf;
thread_local const b2DynamicTree* lastTree = nullptr;
thread_local Leaning* lastLeaning = nullptr;

/// The list of the tree with nodes `nodes` from `root`. One this thread has not seen that has
/// nodes was changed on another thread: its list is made from the tree itself.
Leaning& LeaningOf(const b2DynamicTree* tree, const b2TreeNode* nodes, int32 root) {
  if (tree != lastTree) {
    const auto [at, unseen] = leaningOf.try_emplace(tree);
    lastTree = tree;
    lastLeaning = &at->second;
    if (unseen && root != b2_nullNode) lastLeaning->List(nodes, root);
  }
  return *lastLeaning;
}

/// A parent's layers made again from its children's.
inline uint32_t JoinLayers(b2TreeNode* nodes, int32 index) {
  const uint32_t layers = LayersOf(nodes[nodes[index].child1]) | LayersOf(nodes[nodes[index].child2]);
  SetLayers(nodes[index], layers);
  return layers;
}

/// From `index` up, each parent's layers made again from its children's while that changes them.
inline void RejoinLayersUp(b2TreeNode* nodes, int32 index) {
  for (; index != b2_nullNode; index = nodes[index].parent) {
    const uint32_t was = LayersOf(nodes[index]);
    if (JoinLayers(nodes, index) == was) return;
  }
}

/// Every parent's layers made again from its leaves' (after Box2D's own code changed the tree).
void RejoinAllLayers(b2TreeNode* nodes, int32 root) {
  if (root == b2_nullNode) return;
  std::vector<int32> order = {root};  // parents before their children; joined in reverse
  for (size_t i = 0; i < order.size(); ++i)
    if (const b2TreeNode& n = nodes[order[i]]; n.child1 != b2_nullNode) {
      order.push_back(n.child1);
      order.push_back(n.child2);
    }
  for (size_t i = order.size(); i-- > 0;)
    if (nodes[order[i]].child1 != b2_nullNode) JoinLayers(nodes, order[i]);
}

/// Box2D's walk from a changed node to the root: each ancestor balanced, then its height and box
/// made again from its children's. Balance turns nothing unless one child is two or more levels
/// deeper than the other, so that is tested here and `balance` (Box2D's turn) called only then: most of
/// the walk is spared a call. Once an ancestor is left as it was (not turned, its height and box
/// the same to the bit), every ancestor above it has the children it had, and making its height
/// and box again gives what it holds (but for the sign of a zero in a box a turn made in the
/// other order, which no comparison sees): above there, only a node that leans (one Box2D's walk
/// would turn) is worked on again, the walk going on from it, and where no node of the tree leans
/// the walk ends. A node `made` just now (a new parent) is new to its own parent, however it is left.
template <class Balance>
inline void FixAncestors(b2TreeNode* nodes, int32 capacity, Leaning& leaning, int32 index, bool made,
                         Balance&& balance) {
  for (; index != b2_nullNode; made = false) {
    b2TreeNode* node = nodes + index;  // an ancestor: it has two children (Box2D asserts so)
    const b2TreeNode* child1 = nodes + node->child1;
    const b2TreeNode* child2 = nodes + node->child2;
    bool turned = false;
    if (node->height >= 2) {
      const int32 lean = child2->height - child1->height;
      if (lean > 1 || lean < -1) {
        const int32 top = balance(index);
        // A turn hands one grandchild down to the node turned down, under the one turned up.
        if (top != index) {
          JoinLayers(nodes, index);
          JoinLayers(nodes, top);
        }
        node = nodes + top;
        child1 = nodes + node->child1;
        child2 = nodes + node->child2;
        turned = true;
        if (Leans(nodes, nodes[index])) leaning.nodes.push_back(index);  // the node turned down
      }
    }
    const int32 height = 1 + b2Max(child1->height, child2->height);
#if defined(__SSE2__)
    const __m128 box = Union(Lanes(child1->aabb), Lanes(child2->aabb));
    const __m128i same = _mm_cmpeq_epi32(_mm_castps_si128(box), _mm_castps_si128(Lanes(node->aabb)));
    const bool kept = !made && !turned && height == node->height && _mm_movemask_epi8(same) == 0xffff;
    if (!kept) {
      node->height = height;
      _mm_storeu_ps(&node->aabb.lowerBound.x, box);
    }
#else
    b2AABB box;
    box.Combine(child1->aabb, child2->aabb);
    const bool kept = !made && !turned && height == node->height && std::memcmp(&box, &node->aabb, sizeof box) == 0;
    node->height = height;
    node->aabb = box;
#endif
    if (!kept && static_cast<uint32_t>(child2->height - child1->height + 1) > 2u)
      leaning.nodes.push_back(static_cast<int32>(node - nodes));
    index = node->parent;
    if (!kept) continue;
    if (leaning.None(nodes, capacity)) return;
    // These keep their heights as made from their children's, so one of height 1 has two leaves
    // and leans by nothing: Box2D's test of the height is passed over.
    for (; index != b2_nullNode; index = nodes[index].parent)
      if (Leans(nodes, nodes[index])) break;
  }
}

/// b2DynamicTree::Balance(iA), Box2D's rotation step for step: where one child of A is two or more
/// levels deeper than the other, that child takes A's place, keeps its deeper child and gives A its
/// shallower one (the first where they are as deep) in its own place.
inline int32 BalanceAt(b2TreeNode* nodes, int32& root, int32 iA) {
  b2TreeNode* A = nodes + iA;
  if (A->IsLeaf() || A->height < 2) return iA;
  const int32 balance = nodes[A->child2].height - nodes[A->child1].height;
  if (balance >= -1 && balance <= 1) return iA;
  const bool second = balance > 1;  // the deeper is child 2
  const int32 iUp = second ? A->child2 : A->child1;
  b2TreeNode* up = nodes + iUp;
  const b2TreeNode* kept = nodes + (second ? A->child1 : A->child2);
  const int32 i1 = up->child1;
  const int32 i2 = up->child2;
  up->child1 = iA;
  up->parent = A->parent;
  A->parent = iUp;
  if (up->parent != b2_nullNode) {
    if (nodes[up->parent].child1 == iA)
      nodes[up->parent].child1 = iUp;
    else
      nodes[up->parent].child2 = iUp;
  } else {
    root = iUp;
  }
  const bool firstDeeper = nodes[i1].height > nodes[i2].height;
  const int32 iDeep = firstDeeper ? i1 : i2;
  const int32 iShallow = firstDeeper ? i2 : i1;
  b2TreeNode* deep = nodes + iDeep;
  b2TreeNode* shallow = nodes + iShallow;
  up->child2 = iDeep;
  (second ? A->child2 : A->child1) = iShallow;
  shallow->parent = iA;
  A->aabb.Combine(kept->aabb, shallow->aabb);
  up->aabb.Combine(A->aabb, deep->aabb);
  A->height = 1 + b2Max(kept->height, shallow->height);
  up->height = 1 + b2Max(A->height, deep->height);
  return iUp;
}

}  // namespace

#endif

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

namespace {

using BodyFn = void (*)(b2Body*);
using FixtureFn = void (*)(b2Fixture*, b2BroadPhase*, const b2Transform&, const b2Transform&);

using engine::physics_detail::LibraryFunction;

/// Box2D's own definitions, the ones after ours.
BodyFn LibrarySynchronizeFixtures() {
  static const auto fn = LibraryFunction<BodyFn>("_ZN6b2Body19SynchronizeFixturesEv", "b2Body::SynchronizeFixtures");
  return fn;
}
FixtureFn LibraryFixtureSynchronize() {
  static const auto fn =
      LibraryFunction<FixtureFn>("_ZN9b2Fixture11SynchronizeEP12b2BroadPhaseRK11b2TransformS4_", "b2Fixture::Synchronize");
  return fn;
}
using LeafFn = void (*)(b2DynamicTree*, int32);
LeafFn LibraryInsertLeaf() {
  static const auto fn = LibraryFunction<LeafFn>("_ZN13b2DynamicTree10InsertLeafEi", "b2DynamicTree::InsertLeaf");
  return fn;
}
LeafFn LibraryRemoveLeaf() {
  static const auto fn = LibraryFunction<LeafFn>("_ZN13b2DynamicTree10RemoveLeafEi", "b2DynamicTree::RemoveLeaf");
  return fn;
}
using TreeMoveFn = bool (*)(b2DynamicTree*, int32, const b2AABB&, const b2Vec2&);
TreeMoveFn LibraryTreeMoveProxy() {
  static const auto fn = LibraryFunction<TreeMoveFn>("_ZN13b2DynamicTree9MoveProxyEiRK6b2AABBRK6b2Vec2",
                                                     "b2DynamicTree::MoveProxy");
  return fn;
}
using PhaseMoveFn = void (*)(b2BroadPhase*, int32, const b2AABB&, const b2Vec2&);
PhaseMoveFn LibraryPhaseMoveProxy() {
  static const auto fn = LibraryFunction<PhaseMoveFn>("_ZN12b2BroadPhase9MoveProxyEiRK6b2AABBRK6b2Vec2",
                                                      "b2BroadPhase::MoveProxy");
  return fn;
}

}  // namespace

void b2Body::SynchronizeFixtures() {
  namespace detail = engine::physics_detail;
  if (m_flags & e_awakeFlag) {
    m_flags |= detail::kBoxesFromSweep;
  } else {
    m_flags &= ~detail::kBoxesFromSweep;
  }
  if (detail::LibrarySynchronize::On()) {
    LibrarySynchronizeFixtures()(this);
    return;
  }
  ++detail::counts.bodies;
  b2BroadPhase& broadPhase = m_world->m_contactManager.m_broadPhase;
  b2Transform xf1 = m_xf;
  if (m_flags & e_awakeFlag) {
    if (detail::startRotations) {
      xf1.q = detail::startRotations[m_islandIndex];
      xf1.p = m_sweep.c0 - b2Mul(xf1.q, m_sweep.localCenter);
    } else {
      xf1 = detail::SweepStart(m_sweep);
    }
  }
  if (detail::seen) detail::seen->insert(detail::seen->end(), static_cast<size_t>(m_fixtureCount), xf1);
  const detail::Poses poses{xf1, m_xf};
  for (b2Fixture* f = m_fixtureList; f; f = f->m_next)
    detail::MoveProxies(broadPhase, *f->m_shape, f->m_proxies, f->m_proxyCount, poses);
}

void b2Fixture::Synchronize(b2BroadPhase* broadPhase, const b2Transform& xf1, const b2Transform& xf2) {
  namespace detail = engine::physics_detail;
  if (detail::LibrarySynchronize::On()) {
    if (detail::seen) detail::seen->push_back(xf1);
    LibraryFixtureSynchronize()(this, broadPhase, xf1, xf2);
    return;
  }
  ++detail::counts.fixtures;
  if (detail::seen) detail::seen->push_back(xf1);
  detail::MoveProxies(*broadPhase, *m_shape, m_proxies, m_proxyCount, detail::Poses{xf1, xf2});
}

// A proxy moved out of its fat box: Box2D's MoveProxy of the broad phase and of its tree, line for
// line, here so that the calls between them and into the leaf's removal and insertion are direct.

void b2BroadPhase::MoveProxy(int32 proxyId, const b2AABB& aabb, const b2Vec2& displacement) {
  namespace detail = engine::physics_detail;
  if (detail::LibrarySynchronize::On()) {
    LibraryPhaseMoveProxy()(this, proxyId, aabb, displacement);
    return;
  }
  if (!m_tree.MoveProxy(proxyId, aabb, displacement)) return;
  // BufferMove's own growth where the buffer is full.
  if (m_moveCount == m_moveCapacity) {
    BufferMove(proxyId);
    return;
  }
  detail::NoteBuffered(detail::LeafOf(m_tree, proxyId), m_moveBuffer, m_moveCount, proxyId);
  m_moveBuffer[m_moveCount] = proxyId;
  ++m_moveCount;
}

// Box2D's BufferMove (its CreateProxy, MoveProxy and TouchProxy call it through the linkage table),
// which also keeps the proxy's first place in the buffer for UnBufferMove.
void b2BroadPhase::BufferMove(int32 proxyId) {
  if (m_moveCount == m_moveCapacity) {
    int32* oldBuffer = m_moveBuffer;
    m_moveCapacity *= 2;
    m_moveBuffer = static_cast<int32*>(b2Alloc(m_moveCapacity * static_cast<int32>(sizeof(int32))));
    std::memcpy(m_moveBuffer, oldBuffer, static_cast<size_t>(m_moveCount) * sizeof(int32));
    b2Free(oldBuffer);
  }
  engine::physics_detail::NoteBuffered(engine::physics_detail::LeafOf(m_tree, proxyId), m_moveBuffer, m_moveCount,
                                       proxyId);
  m_moveBuffer[m_moveCount] = proxyId;
  ++m_moveCount;
}

bool b2DynamicTree::MoveProxy(int32 proxyId, const b2AABB& aabb, const b2Vec2& displacement) {
  namespace detail = engine::physics_detail;
  if (detail::LibrarySynchronize::On()) return LibraryTreeMoveProxy()(this, proxyId, aabb, displacement);
  ++detail::counts.moves;
  const b2AABB fatAABB = detail::MadeFatBox(aabb, displacement);
  const b2AABB& treeAABB = m_nodes[proxyId].aabb;
  if (treeAABB.Contains(aabb) && detail::NotTooBig(treeAABB, fatAABB)) return false;
  RemoveLeaf(proxyId);
  m_nodes[proxyId].aabb = fatAABB;
  InsertLeaf(proxyId);
  m_nodes[proxyId].moved = true;
  return true;
}

// The tree's removal and insertion of a leaf (a moved proxy leaves and comes back), Box2D's code
// step for step but for the walk back up (see FixAncestors).

void b2DynamicTree::InsertLeaf(int32 leaf) {
  namespace detail = engine::physics_detail;
  if (detail::LibrarySynchronize::On()) {
    detail::LeaningOf(this, m_nodes, m_root).lost = true;
    LibraryInsertLeaf()(this, leaf);
    detail::RejoinAllLayers(m_nodes, m_root);
    return;
  }
  ++detail::counts.leaves;
  ++m_insertionCount;
  if (m_root == b2_nullNode) {
    m_root = leaf;
    m_nodes[m_root].parent = b2_nullNode;
    return;
  }
  // The best sibling: down the tree while a child's cost is below that of a new parent here.
  const b2AABB leafAABB = m_nodes[leaf].aabb;
  int32 index = m_root;
#if defined(__SSE2__)
  // Both children at once, in lanes: their boxes' perimeters and those of their unions with the
  // leaf's, with Box2D's operations and its Combine's order. The node chosen brings its own two
  // down with it: Box2D makes them again from the node, as its Combine(node, leaf), the same
  // union but for the sign of a zero, which changes no perimeter but a zero one's and no cost's
  // comparison.
  const __m128 leafBox = detail::Lanes(leafAABB);
  const b2TreeNode* node = m_nodes + index;
  if (!node->IsLeaf()) {
    const __m128 leafLower = _mm_movelh_ps(leafBox, leafBox);
    const __m128 leafUpper = _mm_movehl_ps(leafBox, leafBox);
    const __m128 here = detail::Lanes(node->aabb);
    const __m128 areas = detail::Perimeters(here, detail::Union(here, leafBox));
    float area = detail::Lane0(areas);
    float combinedArea = detail::Lane2(areas);
    for (;;) {
      const float cost = 2.0f * combinedArea;
      const float inheritanceCost = 2.0f * (combinedArea - area);
      const int32 child1 = node->child1;
      const int32 child2 = node->child2;
      const b2TreeNode* node1 = m_nodes + child1;
      const b2TreeNode* node2 = m_nodes + child2;
      const __m128 box1 = detail::Lanes(node1->aabb);
      const __m128 box2 = detail::Lanes(node2->aabb);
      const __m128 lower = _mm_movelh_ps(box1, box2);  // the children's lower corners, then upper
      const __m128 upper = _mm_movehl_ps(box2, box1);
      const __m128 own = _mm_sub_ps(upper, lower);
      const __m128 joined = _mm_sub_ps(_mm_max_ps(leafUpper, upper), _mm_min_ps(leafLower, lower));
      const __m128 sums = _mm_add_ps(_mm_shuffle_ps(own, joined, _MM_SHUFFLE(2, 0, 2, 0)),
                                     _mm_shuffle_ps(own, joined, _MM_SHUFFLE(3, 1, 3, 1)));
      const __m128 p = _mm_add_ps(sums, sums);  // child 1's, child 2's, then their unions'
      const int32 below1 = node1->child1;  // b2_nullNode where the child is a leaf
      const int32 below2 = node2->child1;
      // A node costs what its perimeter grows by, a leaf its union's perimeter (less +0, which
      // leaves every number as it is), each with the inheritance added.
      const __m128 leaves = _mm_castsi128_ps(
          _mm_cmpeq_epi32(_mm_setr_epi32(below1, below2, 0, 0), _mm_set1_epi32(b2_nullNode)));
      const __m128 costs =
          _mm_add_ps(_mm_sub_ps(detail::Permute<detail::kHigh>(p), _mm_andnot_ps(leaves, p)), _mm_set1_ps(inheritanceCost));
      const float cost1 = detail::Lane0(costs);
      const float cost2 = detail::Lane1(costs);
      if (cost < cost1 && cost < cost2) break;
      // Down the cheaper (the second where they cost the same), asking which once.
      if (cost1 < cost2) {
        index = child1;
        if (below1 == b2_nullNode) break;
        node = node1;
        area = detail::Lane0(p);
        combinedArea = detail::Lane2(p);
      } else {
        index = child2;
        if (below2 == b2_nullNode) break;
        node = node2;
        area = detail::Lane1(p);
        combinedArea = detail::Lane3(p);
      }
    }
  }
#else
  while (!m_nodes[index].IsLeaf()) {
    const int32 child1 = m_nodes[index].child1;
    const int32 child2 = m_nodes[index].child2;
    const float area = m_nodes[index].aabb.GetPerimeter();
    b2AABB combinedAABB;
    combinedAABB.Combine(m_nodes[index].aabb, leafAABB);
    const float combinedArea = combinedAABB.GetPerimeter();
    const float cost = 2.0f * combinedArea;
    const float inheritanceCost = 2.0f * (combinedArea - area);
    auto descent = [&](int32 child) {
      b2AABB aabb;
      aabb.Combine(leafAABB, m_nodes[child].aabb);
      if (m_nodes[child].IsLeaf()) return aabb.GetPerimeter() + inheritanceCost;
      const float oldArea = m_nodes[child].aabb.GetPerimeter();
      const float newArea = aabb.GetPerimeter();
      return (newArea - oldArea) + inheritanceCost;
    };
    const float cost1 = descent(child1);
    const float cost2 = descent(child2);
    if (cost < cost1 && cost < cost2) break;
    index = cost1 < cost2 ? child1 : child2;
  }
#endif
  const int32 sibling = index;
  const int32 oldParent = m_nodes[sibling].parent;
  // AllocateNode's own work where its free list has a node; it grows the pool otherwise.
  int32 newParent = m_freeList;
  if (newParent != b2_nullNode) {
    b2TreeNode& fresh = m_nodes[newParent];
    m_freeList = fresh.next;
    fresh.parent = b2_nullNode;
    fresh.child1 = b2_nullNode;
    fresh.child2 = b2_nullNode;
    fresh.height = 0;
    fresh.userData = nullptr;
    fresh.moved = false;
    ++m_nodeCount;
  } else {
    newParent = AllocateNode();
  }
  m_nodes[newParent].parent = oldParent;
  m_nodes[newParent].userData = nullptr;
  m_nodes[newParent].aabb.Combine(leafAABB, m_nodes[sibling].aabb);
  m_nodes[newParent].height = m_nodes[sibling].height + 1;
  if (oldParent != b2_nullNode) {
    if (m_nodes[oldParent].child1 == sibling)
      m_nodes[oldParent].child1 = newParent;
    else
      m_nodes[oldParent].child2 = newParent;
  } else {
    m_root = newParent;
  }
  m_nodes[newParent].child1 = sibling;
  m_nodes[newParent].child2 = leaf;
  m_nodes[sibling].parent = newParent;
  m_nodes[leaf].parent = newParent;
  // The leaf's layers join its new parent's and each ancestor's that lacks them.
  const uint32_t layers = detail::LayersOf(m_nodes[leaf]);
  detail::SetLayers(m_nodes[newParent], layers | detail::LayersOf(m_nodes[sibling]));
  for (int32 up = oldParent; up != b2_nullNode && (detail::LayersOf(m_nodes[up]) & layers) != layers; up = m_nodes[up].parent)
    detail::SetLayers(m_nodes[up], detail::LayersOf(m_nodes[up]) | layers);
  detail::FixAncestors(m_nodes, m_nodeCapacity, detail::LeaningOf(this, m_nodes, m_root), newParent, true,
                       [this](int32 at) { return detail::BalanceAt(m_nodes, m_root, at); });
}

void b2DynamicTree::RemoveLeaf(int32 leaf) {
  namespace detail = engine::physics_detail;
  if (detail::LibrarySynchronize::On()) {
    detail::LeaningOf(this, m_nodes, m_root).lost = true;
    LibraryRemoveLeaf()(this, leaf);
    detail::RejoinAllLayers(m_nodes, m_root);
    return;
  }
  ++detail::counts.leaves;
  if (leaf == m_root) {
    m_root = b2_nullNode;
    return;
  }
  const int32 parent = m_nodes[leaf].parent;
  const int32 grandParent = m_nodes[parent].parent;
  const int32 sibling = m_nodes[parent].child1 == leaf ? m_nodes[parent].child2 : m_nodes[parent].child1;
  if (grandParent == b2_nullNode) {
    m_root = sibling;
    m_nodes[sibling].parent = b2_nullNode;
    FreeNode(parent);
    return;
  }
  if (m_nodes[grandParent].child1 == parent)
    m_nodes[grandParent].child1 = sibling;
  else
    m_nodes[grandParent].child2 = sibling;
  m_nodes[sibling].parent = grandParent;
  // FreeNode's own work.
  m_nodes[parent].next = m_freeList;
  m_nodes[parent].height = -1;
  m_freeList = parent;
  --m_nodeCount;
  detail::RejoinLayersUp(m_nodes, grandParent);
  detail::FixAncestors(m_nodes, m_nodeCapacity, detail::LeaningOf(this, m_nodes, m_root), grandParent, false,
                       [this](int32 at) { return detail::BalanceAt(m_nodes, m_root, at); });
}

// Box2D's CreateProxy, here so that a new leaf carries every layer until it is told its own.
int32 b2DynamicTree::CreateProxy(const b2AABB& aabb, void* userData) {
  const int32 proxyId = AllocateNode();
  const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
  b2TreeNode& node = m_nodes[proxyId];
  node.aabb.lowerBound = aabb.lowerBound - r;
  node.aabb.upperBound = aabb.upperBound + r;
  node.userData = userData;
  node.height = 0;
  node.moved = true;
  engine::physics_detail::SetLayers(node, ~0u);
  engine::physics_detail::SetFirstMove(node, 0);  // not in the buffer: its last proxy's entries went with it
  InsertLeaf(proxyId);
  return proxyId;
}

void engine::physics_detail::TellLayers(b2BroadPhase& broadPhase, int32 proxyId, uint32_t layers) {
  b2TreeNode* nodes = const_cast<b2TreeNode*>(NodesOf(broadPhase).nodes);
  if (LayersOf(nodes[proxyId]) == layers) return;
  SetLayers(nodes[proxyId], layers);
  RejoinLayersUp(nodes, nodes[proxyId].parent);
}

void engine::physics_detail::RelistLeaning(const b2BroadPhase& broadPhase) {
  const TreeNodes tree = NodesOf(broadPhase);
  LeaningOf(&TreeOf(const_cast<b2BroadPhase&>(broadPhase)), tree.nodes, tree.root).List(tree.nodes, tree.root);
}

bool engine::physics_detail::SynchronizeTakenOver() { return true; }

#else

void engine::physics_detail::TellLayers(b2BroadPhase&, int32, uint32_t) {}

void engine::physics_detail::RelistLeaning(const b2BroadPhase&) {}

bool engine::physics_detail::SynchronizeTakenOver() { return false; }

#endif
