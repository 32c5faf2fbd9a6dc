#include "engine/physics/internal/BroadPhasePairs.h"

#include <box2d/box2d.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/physics/internal/QueryGather.h"

// Box2D pairs the shapes whose broad-phase boxes moved by a tree query each, then hands every pair
// to AddPair, which finds whether its contact exists by walking the second body's whole contact
// list (hundreds long for a gun in a heap). Debian's shared libbox2d calls FindNewContacts and
// AddPair through its procedure linkage table, so these definitions, exported by the executable,
// take those calls, and the library's own stay reachable through dlsym. This is tied to Box2D
// 2.4.1's ABI and to what its code does, step for step: the same pairs in the same order, the
// same tests in the same order, the filter asked exactly when Box2D would ask it, the contact
// linked in as Box2D links it, the moved flags and move buffer cleared as Box2D clears them.
// Where Box2D is linked statically its own code runs.

namespace engine::physics_detail {
namespace {

thread_local PairingCounts counts;
thread_local bool libraryOwn = false;

}  // namespace

PairingCounts PairingHandled() { return counts; }

namespace {

// Every contact our definitions see made or ended is counted in the slot of its two children, so
// a slot at zero proves the pair has no contact, in any world. Counts are shared by all worlds (one
// world's net count in a slot never drops below what it holds, whichever thread steps it). A world
// destroyed whole ends its contacts without Destroy: its counts stay unless it is forgotten first,
// and such a count only sends a pair to the list walk. A slot that fills up stays full.
constexpr int kSlotBits = 16;
constexpr uint16_t kFullSlot = 0xFFFF;
std::atomic<uint16_t> slots[size_t{1} << kSlotBits];

inline uint64_t ChildKey(const b2Fixture* f, int32 child) {
  return reinterpret_cast<uintptr_t>(f) ^ (static_cast<uint64_t>(static_cast<uint32_t>(child)) << 48);
}

}  // namespace

size_t ContactSlot(const b2Fixture* fa, int32 ia, const b2Fixture* fb, int32 ib) {
  const uint64_t a = ChildKey(fa, ia), b = ChildKey(fb, ib);
  const uint64_t lo = std::min(a, b), hi = std::max(a, b);
  return static_cast<size_t>((((lo * 0x9E3779B97F4A7C15ull) ^ hi) * 0xBF58476D1CE4E5B9ull) >> (64 - kSlotBits));
}

bool MayBeContact(const b2Fixture* fa, int32 ia, const b2Fixture* fb, int32 ib) {
  return slots[ContactSlot(fa, ia, fb, ib)].load(std::memory_order_relaxed) != 0;
}

void CountContact(const b2Contact* c, int change) {
  std::atomic<uint16_t>& slot = slots[ContactSlot(c->GetFixtureA(), c->GetChildIndexA(), c->GetFixtureB(), c->GetChildIndexB())];
  uint16_t v = slot.load(std::memory_order_relaxed);
  while (v != kFullSlot && (change > 0 || v != 0) &&
         !slot.compare_exchange_weak(v, static_cast<uint16_t>(v + change), std::memory_order_relaxed)) {
  }
}

std::vector<uint16_t> ContactSlots() {
  std::vector<uint16_t> all(size_t{1} << kSlotBits);
  for (size_t i = 0; i < all.size(); ++i) all[i] = slots[i].load(std::memory_order_relaxed);
  return all;
}

void ForgetContacts(const b2World& world) {
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
    for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next)
      if (e->contact->GetFixtureA()->GetBody() == b) CountContact(e->contact, -1);  // once per contact
}

LibraryPairing::LibraryPairing() : was_(libraryOwn) { libraryOwn = true; }
LibraryPairing::~LibraryPairing() { libraryOwn = was_; }

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

namespace {

using engine::physics_detail::counts;
using engine::physics_detail::libraryOwn;

using ManagerFn = void (*)(b2ContactManager*);
using AddPairFn = void (*)(b2ContactManager*, void*, void*);
using DestroyFn = void (*)(b2ContactManager*, b2Contact*);

/// Box2D's own definitions, the ones after ours.
ManagerFn LibraryFindNewContacts() {
  static const auto fn = reinterpret_cast<ManagerFn>(dlsym(RTLD_NEXT, "_ZN16b2ContactManager15FindNewContactsEv"));
  return fn;
}
AddPairFn LibraryAddPair() {
  static const auto fn = reinterpret_cast<AddPairFn>(dlsym(RTLD_NEXT, "_ZN16b2ContactManager7AddPairEPvS0_"));
  return fn;
}
DestroyFn LibraryDestroy() {
  static const auto fn = [] {
    const auto own = reinterpret_cast<DestroyFn>(dlsym(RTLD_NEXT, "_ZN16b2ContactManager7DestroyEP9b2Contact"));
    if (!own) {
      std::fputs("physics: Box2D's b2ContactManager::Destroy not found\n", stderr);
      std::abort();
    }
    return own;
  }();
  return fn;
}

/// Box2D's QueryCallback: a proxy makes no pair with itself, and of two moved proxies only the
/// query of the higher id makes their pair.
inline void Meet(std::vector<b2Pair>& pairs, int32 id, bool moved, int32 query) {
  if (id != query && !(moved && id > query)) pairs.push_back({std::min(id, query), std::max(id, query)});
}

/// Calls leaf(id) for each leaf whose box meets `box`, in the order of Box2D's tree query: depth
/// first, second child first. Each child's box is tested before it is entered rather than after
/// (the queries' walk): the same leaves are met in the same order without stacking the many that miss.
template <class Leaf>
void EachLeaf(const b2BroadPhase& phase, const b2AABB& box, Leaf&& leaf) {
  const engine::physics_detail::TreeNodes tree = engine::physics_detail::NodesOf(phase);
  if (tree.root == b2_nullNode) return;
  auto each = [&leaf](int32 id, const b2TreeNode&) {
    leaf(id);
    return false;
  };
  if (engine::physics_detail::WalkBoxLeaves(tree, engine::physics_detail::QueryBox(box), each)) return;
  struct Callback {
    Leaf* leaf;
    bool QueryCallback(int32 id) {
      (*leaf)(id);
      return true;
    }
  } callback{&leaf};
  phase.Query(&callback, box);
}

bool Finite(const b2AABB& b) { return b.lowerBound.IsValid() && b.upperBound.IsValid(); }

/// Moved proxies next to each other in the move buffer (a gun's boxes, a person's parts) share
/// one walk of the tree while their boxes together span no more than this.
constexpr float kGroupSpan = 3.0f;
constexpr int kMostGrouped = 64;

/// A leaf a group's walk met.
struct WalkLeaf {
  b2AABB box;
  const b2Body* body;
  int32 id;
  bool moved;
};

const b2Body* BodyOf(const b2TreeNode& leaf) { return static_cast<const b2FixtureProxy*>(leaf.userData)->fixture->GetBody(); }

/// Box2D's pair buffer, and the leaves a group's walk met, kept between steps.
struct Scratch {
  std::vector<b2Pair> pairs;
  std::vector<WalkLeaf> leaves;
};
thread_local Scratch scratch;

/// The pairs Box2D's queries for the moved proxies `queries` add, in its order. Each query meets
/// the leaves whose boxes meet its box, in the tree's order (a tree box is the union of its
/// children's, so a leaf that meets the query is never cut off above it). A group's queries all
/// lie inside their union, so the union's walk meets every leaf any of them meets, in the same
/// order, and each query takes those of them that meet its own box.
void PairsOf(const b2BroadPhase& phase, const b2TreeNode* nodes, const int32* queries, int count) {
  std::vector<b2Pair>& pairs = scratch.pairs;
  // AddPair drops a pair of two shapes of one body before anything else, so those pairs are not
  // kept (a gun's boxes overlap each other).
  if (count == 1) {
    const int32 query = queries[0];
    const b2Body* body = BodyOf(nodes[query]);
    EachLeaf(phase, nodes[query].aabb, [&](int32 id) {
      if (BodyOf(nodes[id]) != body) Meet(pairs, id, nodes[id].moved, query);
    });
    return;
  }
  b2AABB whole = nodes[queries[0]].aabb;
  for (int i = 1; i < count; ++i) whole.Combine(nodes[queries[i]].aabb);
  auto& leaves = scratch.leaves;
  leaves.clear();
  EachLeaf(phase, whole, [&](int32 id) { leaves.push_back({nodes[id].aabb, BodyOf(nodes[id]), id, nodes[id].moved}); });
  for (int i = 0; i < count; ++i) {
    const int32 query = queries[i];
    const engine::physics_detail::QueryBox box(nodes[query].aabb);
    const b2Body* body = BodyOf(nodes[query]);
    for (const WalkLeaf& leaf : leaves)
      if (leaf.body != body && box.Meets(leaf.box)) Meet(pairs, leaf.id, leaf.moved, query);
  }
}

/// Box2D's queries for every moved proxy, in the move buffer's order. A box that is not finite
/// is queried alone, as Box2D queries it.
void QueryMoves(const b2BroadPhase& phase, const int32* moves, int32 moveCount) {
  const b2TreeNode* nodes = engine::physics_detail::NodesOf(phase).nodes;
  int32 group[kMostGrouped];
  int n = 0;
  b2AABB whole{};
  bool open = false;
  auto flush = [&] {
    if (n > 0) PairsOf(phase, nodes, group, n);
    n = 0;
  };
  for (int32 i = 0; i < moveCount; ++i) {
    const int32 query = moves[i];
    if (query == b2BroadPhase::e_nullProxy) continue;
    const b2AABB& box = nodes[query].aabb;
    if (open && n < kMostGrouped && Finite(box)) {
      b2AABB grown;
      grown.Combine(whole, box);
      const b2Vec2 span = grown.upperBound - grown.lowerBound;
      if (span.x <= kGroupSpan && span.y <= kGroupSpan) {
        group[n++] = query;
        whole = grown;
        continue;
      }
    }
    flush();
    group[n++] = query;
    whole = box;
    open = Finite(box);
  }
  flush();
}

bool SameChildren(const b2Contact* c, const b2Fixture* fa, int32 ia, const b2Fixture* fb, int32 ib) {
  const b2Fixture* ca = c->GetFixtureA();
  const b2Fixture* cb = c->GetFixtureB();
  return (ca == fa && cb == fb && c->GetChildIndexA() == ia && c->GetChildIndexB() == ib) ||
         (ca == fb && cb == fa && c->GetChildIndexA() == ib && c->GetChildIndexB() == ia);
}

/// Whether the two children already have a contact. A contact is on both bodies' lists, so the
/// two lists are walked side by side and the first to end without it proves there is none: the
/// cost is that of the shorter list, and the answer is the one-list walk's. Most pairs have none,
/// and the counts prove it for nearly all of those before any walk.
bool Paired(const b2Body* a, const b2Body* b, const b2Fixture* fa, int32 ia, const b2Fixture* fb, int32 ib) {
  const b2ContactEdge* x = a->GetContactList();
  const b2ContactEdge* y = b->GetContactList();
  if (!x || !y || !engine::physics_detail::MayBeContact(fa, ia, fb, ib)) return false;
  while (x && y) {
    if (x->other == b && SameChildren(x->contact, fa, ia, fb, ib)) return true;
    if (y->other == a && SameChildren(y->contact, fa, ia, fb, ib)) return true;
    x = x->next;
    y = y->next;
  }
  return false;
}

/// A new contact's edge goes first in its body's list, as Box2D links it.
void LinkFirst(b2ContactEdge& edge, b2Contact* c, b2Body* other, b2ContactEdge*& list) {
  edge.contact = c;
  edge.other = other;
  edge.prev = nullptr;
  edge.next = list;
  if (list) list->prev = &edge;
  list = &edge;
}

}  // namespace

void b2ContactManager::FindNewContacts() {
  ++counts.walks;
  if (libraryOwn) {
    if (const ManagerFn own = LibraryFindNewContacts()) {
      own(this);
      return;
    }
  }
  // Box2D's UpdatePairs: query for every moved proxy, then the pairs, then the moves cleared.
  b2BroadPhase& phase = m_broadPhase;
  const engine::physics_detail::MoveBuffer moves = engine::physics_detail::MovesOf(phase);
  std::vector<b2Pair>& pairs = scratch.pairs;
  pairs.clear();
  QueryMoves(phase, moves.ids, moves.count);
  for (size_t i = 0; i < pairs.size(); ++i) AddPair(phase.GetUserData(pairs[i].proxyIdA), phase.GetUserData(pairs[i].proxyIdB));
  b2DynamicTree& tree = engine::physics_detail::TreeOf(phase);
  const engine::physics_detail::MoveBuffer moved = engine::physics_detail::MovesOf(phase);
  for (int32 i = 0; i < moved.count; ++i)
    if (const int32 id = moved.ids[i]; id != b2BroadPhase::e_nullProxy) tree.ClearMoved(id);
  engine::physics_detail::ClearMoves(phase);
}

void b2ContactManager::AddPair(void* proxyUserDataA, void* proxyUserDataB) {
  ++counts.pairs;
  if (libraryOwn) {
    if (const AddPairFn own = LibraryAddPair()) {
      const b2Contact* first = m_contactList;
      own(this, proxyUserDataA, proxyUserDataB);
      if (m_contactList != first) engine::physics_detail::CountContact(m_contactList, +1);  // it links a new one first
      return;
    }
  }
  auto* proxyA = static_cast<b2FixtureProxy*>(proxyUserDataA);
  auto* proxyB = static_cast<b2FixtureProxy*>(proxyUserDataB);
  b2Fixture* fixtureA = proxyA->fixture;
  b2Fixture* fixtureB = proxyB->fixture;
  const int32 indexA = proxyA->childIndex;
  const int32 indexB = proxyB->childIndex;
  b2Body* bodyA = fixtureA->GetBody();
  b2Body* bodyB = fixtureB->GetBody();
  if (bodyA == bodyB) return;
  if (Paired(bodyA, bodyB, fixtureA, indexA, fixtureB, indexB)) return;
  if (!bodyB->ShouldCollide(bodyA)) return;  // a joint rules the pair out, or neither is dynamic
  if (m_contactFilter && !m_contactFilter->ShouldCollide(fixtureA, fixtureB)) return;

  b2Contact* c = b2Contact::Create(fixtureA, indexA, fixtureB, indexB, m_allocator);
  if (!c) return;
  // Creation may swap the fixtures: link by the contact's own.
  bodyA = c->GetFixtureA()->GetBody();
  bodyB = c->GetFixtureB()->GetBody();

  c->m_prev = nullptr;
  c->m_next = m_contactList;
  if (m_contactList) m_contactList->m_prev = c;
  m_contactList = c;

  LinkFirst(c->m_nodeA, c, bodyB, bodyA->m_contactList);
  LinkFirst(c->m_nodeB, c, bodyA, bodyB->m_contactList);

  ++m_contactCount;
  engine::physics_detail::CountContact(c, +1);
}

// Every contact Box2D ends, it ends here (the collide pass, destroyed bodies and fixtures, disabled
// bodies, a body's type changed), through the procedure linkage table: the count goes first, then
// Box2D's own does the rest.
void b2ContactManager::Destroy(b2Contact* c) {
  engine::physics_detail::CountContact(c, -1);
  LibraryDestroy()(this, c);
}

bool engine::physics_detail::PairingTakenOver() { return true; }

const std::vector<b2Pair>* engine::physics_detail::PairsOfMoves(const b2BroadPhase& phase) {
  scratch.pairs.clear();
  const engine::physics_detail::MoveBuffer moves = engine::physics_detail::MovesOf(phase);
  QueryMoves(phase, moves.ids, moves.count);
  return &scratch.pairs;
}

#else

bool engine::physics_detail::PairingTakenOver() { return false; }

const std::vector<b2Pair>* engine::physics_detail::PairsOfMoves(const b2BroadPhase&) { return nullptr; }

#endif
