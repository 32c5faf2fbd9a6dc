#include "engine/physics/internal/BroadPhasePairs.h"

#include <box2d/box2d.h>
#include <dlfcn.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/internal/ContactOrder.h"
#include "engine/physics/internal/ContactUpdate.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/QueryGather.h"

// Box2D pairs the shapes whose broad-phase boxes moved by a tree query each, then hands every pair
// to AddPair, which finds whether its contact exists by walking the second body's whole contact
// list (hundreds long for a gun in a heap). Debian's shared libbox2d calls FindNewContacts and
// AddPair through its procedure linkage table, so these definitions, exported by the executable,
// take those calls, and the library's own stay reachable through dlsym. This is tied to Box2D
// 2.4.1's ABI and to what its code does, step for step: the same pairs in the same order, the
// same tests in the same order, the filter asked exactly when Box2D would ask it, the contact
// linked in as Box2D links it, the moved flags and move buffer cleared as Box2D clears them.
// Whether a pair has its contact is asked of a table of each world's contacts instead: every
// contact is made in AddPair and ended in Destroy (also taken over), and a world destroyed whole
// drops its table as its broad phase goes. The engine's own filter refuses most pairs of a battle
// by its layer matrix alone (remains and one side's fighters pass through each other): those are
// settled where they are found, and its figure of pairs offered leaves them out wherever they
// are refused; so are the pairs AddPair would drop before asking (the contact is there, a joint
// keeps the bodies apart).
// Where Box2D is linked statically its own code runs.

namespace engine::physics_detail {
namespace {

thread_local PairingCounts counts;

}  // namespace

PairingCounts PairingHandled() { return counts; }

namespace {

/// A contact's two children, the lower key first (its fixtures' order does not matter).
struct ChildPair {
  uint64_t lo = 0, hi = 0;  // lo 0: an empty slot (no fixture lies at address 0)
};

/// A child's word in its pairs' keys.
uint64_t ChildKey(const b2Fixture* f, int32 child) {
  return reinterpret_cast<uintptr_t>(f) ^ (static_cast<uint64_t>(static_cast<uint32_t>(child)) << 48);
}
ChildPair PairOf(uint64_t a, uint64_t b) { return {std::min(a, b), std::max(a, b)}; }
ChildPair PairOf(const b2Fixture* fa, int32 ia, const b2Fixture* fb, int32 ib) {
  return PairOf(ChildKey(fa, ia), ChildKey(fb, ib));
}
ChildPair PairOf(const b2Contact* c) {
  return PairOf(c->GetFixtureA(), c->GetChildIndexA(), c->GetFixtureB(), c->GetChildIndexB());
}

/// One world's contacts by their children: an open-addressed set, at most half full, that an
/// ended contact leaves without a trace (the later members of its run shift back).
class ContactSet {
 public:
  ContactSet() { Resize(64); }

  bool Has(ChildPair k) const {
    for (size_t i = Home(k);; i = (i + 1) & mask_) {
      const ChildPair& e = slots_[i];
      if (e.lo == k.lo && e.hi == k.hi) return true;
      if (e.lo == 0) return false;
    }
  }
  void Add(ChildPair k) {
    if (2 * (count_ + 1) > slots_.size()) Resize(2 * slots_.size());
    Place(k);
  }
  void Remove(ChildPair k) {
    size_t i = Home(k);
    for (;; i = (i + 1) & mask_) {
      if (slots_[i].lo == 0) return;
      if (slots_[i].lo == k.lo && slots_[i].hi == k.hi) break;
    }
    for (size_t j = (i + 1) & mask_; slots_[j].lo != 0; j = (j + 1) & mask_) {
      // The member at j may fill the hole at i unless its home lies after i, up to j.
      if (((j - Home(slots_[j])) & mask_) >= ((j - i) & mask_)) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = {};
    --count_;
  }
  /// Removals held, to be made in their order by RemoveHeld.
  void Hold() { holding_ = true; }
  bool Holding() const { return holding_; }
  void RemoveLater(ChildPair k) { held_.push_back(k); }
  void RemoveHeld() {
    constexpr size_t kAhead = 8;
    const size_t n = held_.size();
    for (size_t i = 0; i < n; ++i) {
      if (i + kAhead < n) Fetch(held_[i + kAhead]);
      Remove(held_[i]);
    }
    held_.clear();
    holding_ = false;
  }
  size_t Size() const { return count_; }
  /// Starts fetching the slot where a look for `k` begins.
  void Fetch(ChildPair k) const { __builtin_prefetch(&slots_[Home(k)]); }
  /// Contacts ended in the world, all told (ContactOrder's key).
  uint64_t Ended() const { return ended_; }
  /// Each contact made or ended, logged in turn, so that an order of the list can be brought up to
  /// date without a walk of the list's links (each a load that waits on the one before).
  void NoteMade(const b2Contact* c) { Log(reinterpret_cast<uintptr_t>(c)); }
  void NoteEnded(const b2Contact* c) {
    ++ended_;
    Log(reinterpret_cast<uintptr_t>(c) | kEnd);
  }
  /// The log's place: events made and ended, all told.
  uint64_t Events() const { return events_; }
  /// Makes `contacts`, the list as it was when the log's place was `since` and the count of ended
  /// contacts `ended`, the list as it is: the contacts ended since leave it, those made since and
  /// still there go first, newest first (each is made at the list's head, an ended one unlinked,
  /// nothing else relinks it). False, with `contacts` left, where the log no longer reaches back
  /// to `since`.
  bool Replay(uint64_t since, uint64_t ended, std::vector<b2Contact*>& contacts, std::vector<b2Contact*>& fresh,
              std::vector<uintptr_t>& gone) const {
    if (!Reaches(since)) return false;
    if (ended == ended_) {  // made ones only, the newest first in the list
      const auto made = static_cast<size_t>(events_ - since);
      if (made == 0) return true;
      const size_t kept = contacts.size();
      contacts.resize(kept + made);
      b2Contact** const at = contacts.data();
      std::memmove(at + made, at, kept * sizeof(b2Contact*));
      for (size_t i = 0; i < made; ++i) at[i] = reinterpret_cast<b2Contact*>(ring_[(events_ - 1 - i) & kRingMask]);
      return true;
    }
    fresh.clear();  // oldest first
    gone.clear();
    for (uint64_t i = since; i < events_; ++i) {
      const uintptr_t e = ring_[i & kRingMask];
      if (!(e & kEnd)) {
        fresh.push_back(reinterpret_cast<b2Contact*>(e));
        continue;
      }
      // Made since (and in `fresh` once, though a freed contact's memory may be taken again) or
      // listed then.
      const uintptr_t c = e & ~kEnd;
      const auto at = std::find(fresh.rbegin(), fresh.rend(), reinterpret_cast<b2Contact*>(c));
      if (at != fresh.rend()) {
        fresh.erase(std::next(at).base());
      } else {
        gone.push_back(c);
      }
    }
    if (!gone.empty()) {
      // A bit a contact, that most of those left pass by without the search.
      auto bit = [](uintptr_t c) { return uint64_t{1} << ((c * 0x9E3779B97F4A7C15ull) >> 58); };
      uint64_t bits = 0;
      for (const uintptr_t c : gone) bits |= bit(c);
      std::sort(gone.begin(), gone.end());
      std::erase_if(contacts, [&](const b2Contact* c) {
        const auto at = reinterpret_cast<uintptr_t>(c);
        return (bits & bit(at)) && std::binary_search(gone.begin(), gone.end(), at);
      });
    }
    contacts.insert(contacts.begin(), fresh.rbegin(), fresh.rend());
    return true;
  }
  /// The first contact made since the log's place was `since` (null where none was), where the
  /// count of ended contacts is still `ended` (the log since holds contacts made only) and the log
  /// reaches back that far.
  bool FirstMadeSince(uint64_t since, uint64_t ended, b2Contact*& first) const {
    if (ended != ended_ || !Reaches(since)) return false;
    first = since < events_ ? reinterpret_cast<b2Contact*>(ring_[since & kRingMask]) : nullptr;
    assert(!(reinterpret_cast<uintptr_t>(first) & kEnd));
    return true;
  }

 private:
  size_t Home(ChildPair k) const {
    return static_cast<size_t>((((k.lo * 0x9E3779B97F4A7C15ull) ^ k.hi) * 0xBF58476D1CE4E5B9ull) >> shift_);
  }
  void Place(ChildPair k) {
    size_t i = Home(k);
    while (slots_[i].lo != 0) i = (i + 1) & mask_;
    slots_[i] = k;
    ++count_;
  }
  static constexpr uintptr_t kEnd = 1;  // a contact's address has its low bit clear
  static_assert(alignof(b2Contact) > 1);
  /// The log keeps the latest events in a ring: an order is brought up to date from a place a few
  /// hundred events back at most, and lists the contacts anew from one the ring no longer holds.
  static constexpr size_t kRing = 8192;
  static constexpr uint64_t kRingMask = kRing - 1;
  void Log(uintptr_t e) {
    ring_[events_ & kRingMask] = e;
    ++events_;
  }
  bool Reaches(uint64_t since) const { return since <= events_ && events_ - since <= kRing; }
  void Resize(size_t size) {
    std::vector<ChildPair> old(size);
    old.swap(slots_);
    mask_ = size - 1;
    shift_ = 64 - std::countr_zero(size);
    count_ = 0;
    for (const ChildPair& e : old)
      if (e.lo != 0) Place(e);
  }

  std::vector<ChildPair> slots_;
  std::vector<ChildPair> held_;
  bool holding_ = false;
  size_t mask_ = 0;
  int shift_ = 64;
  size_t count_ = 0;
  uint64_t ended_ = 0;
  std::unique_ptr<uintptr_t[]> ring_ = std::make_unique_for_overwrite<uintptr_t[]>(kRing);  // made, or ended with kEnd
  uint64_t events_ = 0;
};

/// Each world's table, by its broad phase, made when the world first pairs and dropped when Box2D
/// destroys the broad phase with its world. A world is stepped on one thread at a time; each thread
/// keeps the table it used last while no table has been dropped since.
struct Tables {
  std::mutex lock;
  std::unordered_map<const b2BroadPhase*, std::unique_ptr<ContactSet>> byPhase;
};
Tables& AllTables() {
  static Tables* const tables = new Tables;  // outlives every world, even static ones
  return *tables;
}
std::atomic<uint64_t> tablesDropped{0};
struct LastTable {
  const b2BroadPhase* phase = nullptr;
  ContactSet* table = nullptr;
  uint64_t dropped = 0;
};
thread_local LastTable last;

[[gnu::noinline]] ContactSet& FindTable(const b2BroadPhase& phase, uint64_t dropped) {
  Tables& all = AllTables();
  std::lock_guard<std::mutex> hold(all.lock);
  std::unique_ptr<ContactSet>& table = all.byPhase[&phase];
  if (!table) table = std::make_unique<ContactSet>();
  last = {&phase, table.get(), dropped};
  return *table;
}
inline ContactSet& TableOf(const b2BroadPhase& phase) {
  const uint64_t dropped = tablesDropped.load(std::memory_order_acquire);
  if (last.phase == &phase && last.dropped == dropped) [[likely]]
    return *last.table;
  return FindTable(phase, dropped);
}

}  // namespace

void DropContactTable(const b2BroadPhase* phase) {
  Tables& all = AllTables();
  std::lock_guard<std::mutex> hold(all.lock);
  all.byPhase.erase(phase);
  tablesDropped.fetch_add(1, std::memory_order_release);
}

size_t ContactTables() {
  Tables& all = AllTables();
  std::lock_guard<std::mutex> hold(all.lock);
  return all.byPhase.size();
}

size_t TabledContacts(const b2World& world) { return TableOf(world.GetContactManager().m_broadPhase).Size(); }

bool Tabled(const b2World& world, const b2Contact* c) { return TableOf(world.GetContactManager().m_broadPhase).Has(PairOf(c)); }

uint64_t ContactsEnded(const b2ContactManager& manager) { return TableOf(manager.m_broadPhase).Ended(); }

uint64_t ContactEvents(const b2ContactManager& manager) { return TableOf(manager.m_broadPhase).Events(); }

bool ReplayContacts(const b2ContactManager& manager, uint64_t since, uint64_t ended, std::vector<b2Contact*>& contacts,
                    std::vector<b2Contact*>& fresh) {
  thread_local std::vector<uintptr_t> gone;
  return PairingTakenOver() && TableOf(manager.m_broadPhase).Replay(since, ended, contacts, fresh, gone);
}

void ListContacts(ContactOrder& order, b2Contact* head, const b2ContactManager& manager) {
  if (!order.listed || !ReplayContacts(manager, order.events, order.ended, order.contacts, order.fresh)) {
    order.contacts.clear();
    for (b2Contact* c = head; c; c = c->GetNext()) order.contacts.push_back(c);
  }
#if !defined(NDEBUG)
  size_t i = 0;
  for (b2Contact* c = head; c; c = c->GetNext(), ++i) assert(i < order.contacts.size() && order.contacts[i] == c);
  assert(i == order.contacts.size());
#endif
}

bool FirstMadeSince(const b2ContactManager& manager, uint64_t since, uint64_t ended, b2Contact*& first) {
  return PairingTakenOver() && TableOf(manager.m_broadPhase).FirstMadeSince(since, ended, first);
}

TableRemovalsHeld::TableRemovalsHeld(const b2ContactManager& manager) : manager_(manager) {
  TableOf(manager_.m_broadPhase).Hold();
}
TableRemovalsHeld::~TableRemovalsHeld() { TableOf(manager_.m_broadPhase).RemoveHeld(); }

bool ContactOrderKept() { return PairingTakenOver() && ContactUpdateTakenOver(); }

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

namespace {

using engine::physics_detail::ChildKey;
using engine::physics_detail::ChildPair;
using engine::physics_detail::ContactSet;
using engine::physics_detail::counts;
using engine::physics_detail::LibraryPairing;
using engine::physics_detail::PairOf;
using engine::physics_detail::TableOf;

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

/// Box2D's QueryCallback's test: a proxy makes no pair with itself, and of two moved proxies only
/// the query of the higher id makes their pair.
inline bool Makes(int32 id, bool moved, int32 query) { return id != query && !(moved && id > query); }

/// Calls leaf(id) for each leaf whose box meets `box`, in the order of Box2D's tree query: depth
/// first, second child first. Each child's box is tested before it is entered rather than after
/// (the queries' walk): the same leaves are met in the same order without stacking the many that miss.
/// Subtrees none of whose layers is in `layers` may be passed over (their leaves are all refused).
template <class Leaf>
void EachLeaf(const b2BroadPhase& phase, const b2AABB& box, uint32 layers, Leaf&& leaf) {
  const engine::physics_detail::TreeNodes tree = engine::physics_detail::NodesOf(phase);
  if (tree.root == b2_nullNode) return;
  auto each = [&leaf](int32 id, const b2TreeNode&) {
    leaf(id);
    return false;
  };
  if (engine::physics_detail::WalkEveryLayer()) layers = ~0u;
  if (engine::physics_detail::WalkBoxLeaves(tree, engine::physics_detail::QueryBox(box), layers, each)) return;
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
constexpr float kGroupSpan = 4.0f;
constexpr int kMostGrouped = 64;

const b2FixtureProxy& ProxyOf(const b2TreeNode& leaf) { return *static_cast<const b2FixtureProxy*>(leaf.userData); }
const b2Body* BodyOf(const b2TreeNode& leaf) { return ProxyOf(leaf).fixture->GetBody(); }

/// b2Body::ShouldCollide, here so that it is not a call through the linkage table: neither body
/// dynamic, or a joint that keeps its bodies apart, rules the pair out.
bool ShouldMeet(const b2Body* b, const b2Body* other) {
  if (b->GetType() != b2_dynamicBody && other->GetType() != b2_dynamicBody) return false;
  for (const b2JointEdge* j = b->GetJointList(); j; j = j->next)
    if (j->other == other && !j->joint->GetCollideConnected()) return false;
  return true;
}

/// The pairs the world's own contact filter refuses by its layer matrix, settled as they are found
/// rather than handed to AddPair: the filter, asked, refuses them without counting them, and the
/// pair can have no contact made meanwhile (none is made for it). Every other pair is handed on in
/// the same order. Off (no world) for any other filter. A pair AddPair would drop before asking the
/// filter is dropped here; in the re-offer, whose rules count every refusal they make past the
/// layers, such a pair is counted where they refuse it (only beside the engine's world).
struct Sieve {
  engine::PhysicsWorld::Impl* world = nullptr;
  const ContactSet* table = nullptr;  // the world's contacts
  int asked = 0;  // the questions the pairs dropped unasked would have been
  bool askedAlways = false;  // the re-offer asks the rules of every pair of two bodies
  bool byTree = !engine::physics_detail::WalkEveryLayer();  // a test turns it off to compare

  /// A leaf's layer bit (LayerBit), 0 without a world. The tree holds it already for every piece
  /// told its layer (see LayersOf): a collider's layer is only changed where its pieces are told
  /// it at once, and a shape made anew carries every bit until told. Only a leaf carrying every
  /// bit (not told, off the matrix, or a chain's) is read through its fixture and collider, a
  /// chain of scattered loads the walk waits on.
  uint32 LeafBit(const b2TreeNode& leaf) const {
    if (!world) return 0u;
    const uint32 told = engine::physics_detail::LayersOf(leaf);
    if (byTree && told != ~0u) return told;
    return world->LayerBit(ProxyOf(leaf).fixture);
  }
  /// A leaf's layer row (LayerRow) in the same way, every bit without a world.
  uint32 RowOf(const b2TreeNode& leaf) const {
    if (!world) return ~0u;
    const uint32 told = engine::physics_detail::LayersOf(leaf);
    if (byTree && told != ~0u) return world->RowOfBit(told);
    return world->LayerRow(ProxyOf(leaf).fixture);
  }
};

/// A leaf a group's walk met, with what its pairs need. Its box is turned for the test once, as it
/// is met, rather than by each of the group's queries.
struct WalkLeaf {
  engine::physics_detail::QueryBox::Turned box;
  const b2Body* body;
  uint64_t key;  // its child's word in the contact table's keys
  uint32 layer;  // its layer bit for the sieve
  int32 id;
  int32 movedId;  // its id where it moved, else the least id: Makes' second test is movedId <= query
};

/// The pairs one query added: [begin, end) of the pair buffer.
struct PairRange {
  uint32 begin = 0, end = 0;
};

#if defined(__SSE2__)
/// Four of a walk's leaves, each number a lane: their turned boxes' lanes (upper ones negated),
/// ids, movedIds and layer bits.
struct LeafBlock {
  __m128 lowerX, lowerY, upperX, upperY;
  __m128i id, movedId, layer;
};
#else
struct LeafBlock {};
#endif

/// Box2D's pair buffer, and the leaves a group's walk met, kept between steps.
struct Scratch {
  std::vector<b2Pair> pairs;
  std::vector<WalkLeaf> leaves;
  std::vector<const WalkLeaf*> taken;  // those of them a query takes
  std::vector<PairRange> ranges;  // by place in the move buffer
  std::vector<LeafBlock> blocks;  // the leaves, four to a block
};
thread_local Scratch scratch;

/// A query's pairs as they are found: each goes into the buffer unless the sieve settles it. What
/// AddPair would read of the query's body for each pair is read once, at its first pair past the
/// layers (most queries have none); nothing of it changes while the moves are paired.
struct QueryPairs {
  static constexpr int kMostApart = 6;
  const b2TreeNode* nodes;
  Sieve* sieve;
  int32 query;
  const b2Body* body;
  uint32 row = ~0u;  // its layer row (every bit without a sieve)
  bool read = false;  // what follows has been read
  bool dynamic = false, touched = false;  // the body's type is dynamic, it has contacts
  uint64_t key = 0;  // its child's word in the table's keys, where it has contacts
  bool ignores = true;  // its collider ignores partners: the rules past the layers may refuse its pairs
  int apart = 0;  // the bodies its joints keep apart from it, or more than kMostApart of them
  const b2Body* apartFrom[kMostApart];
  uint64_t apartBits = 0;  // their bits (bodies may share one): a body without its bit is not listed

  static uint64_t BitOf(const b2Body* b) { return uint64_t{1} << ((reinterpret_cast<uintptr_t>(b) * 0x9E3779B97F4A7C15ull) >> 58); }

  QueryPairs(const b2TreeNode* n, Sieve* s, int32 q) : nodes(n), sieve(s), query(q), body(BodyOf(n[q])) {
    if (s->world) row = s->RowOf(n[q]);
  }
  [[gnu::noinline]] void Read() {
    read = true;
    if (!sieve->table) return;
    const b2FixtureProxy& own = ProxyOf(nodes[query]);
    if (sieve->askedAlways) ignores = sieve->world->IgnoresPartners(own.fixture);
    dynamic = body->GetType() == b2_dynamicBody;
    touched = body->GetContactList() != nullptr;
    if (touched) key = ChildKey(own.fixture, own.childIndex);
    for (const b2JointEdge* j = body->GetJointList(); j && apart <= kMostApart; j = j->next)
      if (!j->joint->GetCollideConnected()) {
        if (apart < kMostApart) apartFrom[apart] = j->other;
        apartBits |= BitOf(j->other);
        ++apart;
      }
  }
  /// Whether the layers refuse the pair with a leaf whose layer bit is `layer`: it is dropped.
  bool Refuses(uint32 layer) const { return layer && !(row & layer); }
  /// The pair with the leaf `id` of the body `other`, one Box2D makes, that the layers do not refuse.
  /// A pair AddPair would drop without asking the filter is not handed on; in the re-offer, whose
  /// rules see it first, it is counted where they refuse it. The layers let the pair meet, so the
  /// rules can refuse it only where both colliders ignore partners: a query whose collider ignores
  /// none needs no asking.
  /// `otherKey` is the leaf's child's word in the table's keys.
  void Take(int32 id, const b2Body* other, uint64_t otherKey) {
    if (!read) Read();
    if (sieve->table && !Asks(otherKey, other)) {
      if (sieve->askedAlways && ignores && !sieve->world->RulesAllow(ProxyOf(nodes[query]).fixture, ProxyOf(nodes[id]).fixture))
        ++sieve->asked;
      return;
    }
    scratch.pairs.push_back({std::min(id, query), std::max(id, query)});
  }
  /// Take of each leaf listed, in order. Each look in the contact table is a scattered load: the
  /// slots they begin at are all fetched first, so that they arrive together.
  void TakeAll(const WalkLeaf* const* from, const WalkLeaf* const* to) {
    if (from == to) return;
    if (!read) Read();
    if (sieve->table && touched)
      for (const WalkLeaf* const* at = from; at != to; ++at) sieve->table->Fetch(PairOf(key, (*at)->key));
    for (const WalkLeaf* const* at = from; at != to; ++at) Take((*at)->id, (*at)->body, (*at)->key);
  }
  /// Whether AddPair asks the filter about the pair with the leaf `other`, of another body: not when
  /// neither body is dynamic, the pair has its contact (none is made or ended while the pairs are
  /// handed on, but for each pair's own), or a joint keeps the bodies apart (each joint is on both
  /// bodies' lists, so the query's own list answers).
  bool Asks(uint64_t otherKey, const b2Body* otherBody) const {
    if (!dynamic && otherBody->GetType() != b2_dynamicBody) return false;
    if (touched && otherBody->GetContactList() && sieve->table->Has(PairOf(key, otherKey))) return false;
    if (apart > kMostApart) return ShouldMeet(body, otherBody);
    if (apartBits & BitOf(otherBody))
      for (int i = 0; i < apart; ++i)
        if (apartFrom[i] == otherBody) return false;
    return true;
  }
};

/// Each of a group's queries takes the leaves its walk met (scratch.leaves) that meet its own box, in
/// their order. A group of one body's shapes (`kOfOneBody`) met none of that body's leaves, so none
/// of its leaves is of the query's own body. Apart from the walk, whose code it would crowd.
template <bool kOfOneBody>
[[gnu::noinline]] void TakeLeaves(const b2TreeNode* nodes, const int32* queries, int count, Sieve& sieve, PairRange* ranges) {
  const WalkLeaf* const begin = scratch.leaves.data();
  const WalkLeaf* const end = begin + scratch.leaves.size();
  if (scratch.taken.size() < scratch.leaves.size()) scratch.taken.resize(scratch.leaves.size());
  const WalkLeaf** const taken = scratch.taken.data();
#if defined(__SSE2__)
  // The leaves four to a block, each of their numbers in a lane, for all of the group's queries.
  scratch.blocks.resize(scratch.leaves.size() / 4);
  for (size_t b = 0; b < scratch.blocks.size(); ++b) {
    const WalkLeaf* l = begin + 4 * b;
    LeafBlock& block = scratch.blocks[b];
    __m128 r0 = l[0].box, r1 = l[1].box, r2 = l[2].box, r3 = l[3].box;
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    block.lowerX = r0;
    block.lowerY = r1;
    block.upperX = r2;
    block.upperY = r3;
    block.id = _mm_setr_epi32(l[0].id, l[1].id, l[2].id, l[3].id);
    block.movedId = _mm_setr_epi32(l[0].movedId, l[1].movedId, l[2].movedId, l[3].movedId);
    block.layer = _mm_setr_epi32(static_cast<int>(l[0].layer), static_cast<int>(l[1].layer), static_cast<int>(l[2].layer),
                                 static_cast<int>(l[3].layer));
  }
  const LeafBlock* const blocks = scratch.blocks.data();
  const LeafBlock* const blocksEnd = blocks + scratch.blocks.size();
#endif
  for (int i = 0; i < count; ++i) {
    QueryPairs query(nodes, &sieve, queries[i]);
    const engine::physics_detail::QueryBox box(nodes[query.query].aabb);
    const WalkLeaf** out = taken;
    // Without a branch: a good part of the leaves meet a query's box, so a branch on the tests
    // was often told wrong, and each test is a few operations on the leaf's own line. Every leaf
    // is written to the slot past the last taken (there is a slot for each leaf) and kept there
    // only when taken.
    const uint32 row = query.row;
    auto visit = [&](const WalkLeaf* leaf) __attribute__((always_inline)) {
      const bool makes = (leaf->id != query.query) & (leaf->movedId <= query.query);
      const bool layered = (leaf->layer == 0) | ((row & leaf->layer) != 0);
      const bool taken = box.MeetsTurned(leaf->box) & (kOfOneBody | (leaf->body != query.body)) & makes & layered;
      *out = leaf;
      out += taken;
    };
    const WalkLeaf* at = begin;
#if defined(__SSE2__)
    // Four leaves at a time, each test in the lanes: the box test is Meets', lane by lane, Makes'
    // is id != query and movedId <= query, the layers' refusal a bit and no bit of the row.
    const b2AABB& own = nodes[query.query].aabb;
    const __m128 upperX = _mm_set1_ps(own.upperBound.x), upperY = _mm_set1_ps(own.upperBound.y);
    const __m128 lowerX = _mm_set1_ps(-own.lowerBound.x), lowerY = _mm_set1_ps(-own.lowerBound.y);
    const __m128i self = _mm_set1_epi32(query.query), rowLanes = _mm_set1_epi32(static_cast<int>(row));
    const __m128i none = _mm_setzero_si128();
    for (const LeafBlock* b = blocks; b != blocksEnd; ++b, at += 4) {
      const __m128 misses = _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(b->lowerX, upperX), _mm_cmpgt_ps(b->lowerY, upperY)),
                                      _mm_or_ps(_mm_cmpgt_ps(b->upperX, lowerX), _mm_cmpgt_ps(b->upperY, lowerY)));
      const __m128i unmade = _mm_or_si128(_mm_cmpeq_epi32(b->id, self), _mm_cmpgt_epi32(b->movedId, self));
      const __m128i refused =
          _mm_andnot_si128(_mm_cmpeq_epi32(b->layer, none), _mm_cmpeq_epi32(_mm_and_si128(b->layer, rowLanes), none));
      const int good = ~_mm_movemask_ps(_mm_or_ps(misses, _mm_castsi128_ps(_mm_or_si128(unmade, refused))));
      for (int k = 0; k < 4; ++k) {
        *out = at + k;
        out += ((good >> k) & 1) & (kOfOneBody | (at[k].body != query.body));
      }
    }
#else
    for (; end - at >= 4; at += 4) {
      visit(at);
      visit(at + 1);
      visit(at + 2);
      visit(at + 3);
    }
#endif
    for (; at != end; ++at) visit(at);
    ranges[i].begin = static_cast<uint32>(scratch.pairs.size());
    query.TakeAll(taken, out);
    ranges[i].end = static_cast<uint32>(scratch.pairs.size());
  }
}

/// The pairs Box2D's queries for the moved proxies `queries` add, in its order. Each query meets
/// the leaves whose boxes meet its box, in the tree's order (a tree box is the union of its
/// children's, so a leaf that meets the query is never cut off above it). A group's queries all
/// lie inside their union, so the union's walk meets every leaf any of them meets, in the same
/// order, and each query takes those of them that meet its own box.
/// Each query's pairs go to `ranges`.
void PairsOf(const b2BroadPhase& phase, const b2TreeNode* nodes, const int32* queries, int count, Sieve& sieve,
             PairRange* ranges) {
  // AddPair drops a pair of two shapes of one body before anything else, so those pairs are not
  // kept (a gun's boxes overlap each other).
  // The walk passes over the subtrees whose layers every query refuses.
  if (count == 1) {
    ranges[0].begin = static_cast<uint32>(scratch.pairs.size());
    QueryPairs query(nodes, &sieve, queries[0]);
    const uint32 layers = sieve.world ? engine::physics_detail::TakenLayers(query.row) : ~0u;
    // In line in the walk, which calls it for every leaf it meets.
    EachLeaf(phase, nodes[query.query].aabb, layers, [&](int32 id) __attribute__((always_inline)) {
      // The leaf's own tests first, its body (scattered loads) last.
      const b2TreeNode& leaf = nodes[id];
      if (Makes(id, leaf.moved, query.query) && !query.Refuses(sieve.LeafBit(leaf))) [[unlikely]]
        if (const b2FixtureProxy& proxy = ProxyOf(leaf); proxy.fixture->GetBody() != query.body)
          query.Take(id, proxy.fixture->GetBody(), ChildKey(proxy.fixture, proxy.childIndex));
    });
    ranges[0].end = static_cast<uint32>(scratch.pairs.size());
    return;
  }
  b2AABB whole = nodes[queries[0]].aabb;
  for (int i = 1; i < count; ++i) whole.Combine(nodes[queries[i]].aabb);
  // Mostly one body's shapes (a gun's) are grouped: its own leaves, which pair with none of them,
  // are left out at once.
  const b2Body* own = BodyOf(nodes[queries[0]]);
  for (int i = 1; i < count && own; ++i)
    if (BodyOf(nodes[queries[i]]) != own) own = nullptr;
  uint32 layers = sieve.world ? 0u : ~0u;
  for (int i = 0; i < count && layers != ~0u; ++i)
    layers |= engine::physics_detail::TakenLayers(sieve.RowOf(nodes[queries[i]]));
  auto& leaves = scratch.leaves;
  leaves.clear();
  EachLeaf(phase, whole, layers, [&](int32 id) {
    const b2TreeNode& leaf = nodes[id];
    const b2FixtureProxy& proxy = ProxyOf(leaf);
    const b2Body* body = proxy.fixture->GetBody();
    if (body != own)
      leaves.push_back({engine::physics_detail::QueryBox::Turn(leaf.aabb), body, ChildKey(proxy.fixture, proxy.childIndex),
                        sieve.LeafBit(leaf), id, leaf.moved ? id : std::numeric_limits<int32>::min()});
  });
  if (own) {
    TakeLeaves<true>(nodes, queries, count, sieve, ranges);
  } else {
    TakeLeaves<false>(nodes, queries, count, sieve, ranges);
  }
}

/// Box2D's queries for every moved proxy, in the move buffer's order. A box that is not finite
/// is queried alone, as Box2D queries it.
///
/// A proxy in the buffer a second time (moved and then touched, or moved twice) adds the pairs it
/// added the first time, again: nothing its query reads changes while the moves are queried (the
/// tree, the moved flags, the contacts and what the sieve reads of the bodies). So where its leaf
/// names an earlier place in the buffer that holds it (FirstMoveOf), those pairs are copied in its
/// turn instead. Not in the re-offer, whose sieve also counts what it drops.
void QueryMoves(const b2BroadPhase& phase, const int32* moves, int32 moveCount, Sieve& sieve) {
  const b2TreeNode* nodes = engine::physics_detail::NodesOf(phase).nodes;
  int32 group[kMostGrouped];
  int32 places[kMostGrouped];
  PairRange groupRanges[kMostGrouped];
  std::vector<PairRange>& ranges = scratch.ranges;
  const bool again = !sieve.askedAlways;
  if (again) ranges.resize(static_cast<size_t>(moveCount));
  int n = 0;
  b2AABB whole;  // read only while open (b2Vec2's constructor sets nothing)
  whole.lowerBound.SetZero();
  whole.upperBound.SetZero();
  bool open = false;
  auto flush = [&] {
    if (n > 0) {
      PairsOf(phase, nodes, group, n, sieve, groupRanges);
      if (again)
        for (int k = 0; k < n; ++k) ranges[static_cast<size_t>(places[k])] = groupRanges[k];
    }
    n = 0;
  };
  for (int32 i = 0; i < moveCount; ++i) {
    const int32 query = moves[i];
    if (query == b2BroadPhase::e_nullProxy) continue;
    if (again) {
      const uint32 first = engine::physics_detail::FirstMoveOf(nodes[query]);
      if (first < static_cast<uint32>(i) && moves[first] == query) [[unlikely]] {
        flush();
        open = false;
        std::vector<b2Pair>& pairs = scratch.pairs;
        const PairRange from = ranges[first];
        ranges[static_cast<size_t>(i)] = {static_cast<uint32>(pairs.size()),
                                          static_cast<uint32>(pairs.size() + (from.end - from.begin))};
        for (uint32 k = from.begin; k < from.end; ++k) {
          const b2Pair pair = pairs[k];
          pairs.push_back(pair);
        }
        continue;
      }
    }
    const b2AABB& box = nodes[query].aabb;
    if (open && n < kMostGrouped && Finite(box)) {
      b2AABB grown;
      grown.Combine(whole, box);
      const b2Vec2 span = grown.upperBound - grown.lowerBound;
      if (span.x <= kGroupSpan && span.y <= kGroupSpan) {
        places[n] = i;
        group[n++] = query;
        whole = grown;
        continue;
      }
    }
    flush();
    places[n] = i;
    group[n++] = query;
    whole = box;
    open = Finite(box);
  }
  flush();
}

/// Whether the two children, whose pair is `key`, already have a contact: Box2D walks the second
/// body's list for it, the world's table answers the same at once.
bool Paired(const ContactSet& table, const b2Body* a, const b2Body* b, ChildPair key) {
  if (!a->GetContactList() || !b->GetContactList()) return false;
  return table.Has(key);
}

/// An ended contact's edge leaves its body's list, as Box2D unlinks it.
void Unlink(b2ContactEdge& edge, b2ContactEdge*& list) {
  if (edge.prev) edge.prev->next = edge.next;
  if (edge.next) edge.next->prev = edge.prev;
  if (&edge == list) list = edge.next;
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
  if (LibraryPairing::On()) {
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
  Sieve sieve;
  if (m_contactFilter) sieve.world = dynamic_cast<engine::PhysicsWorld::Impl*>(m_contactFilter);
  sieve.table = &TableOf(phase);
  QueryMoves(phase, moves.ids, moves.count, sieve);
  if (sieve.world) sieve.world->figures.pairsOffered += sieve.asked;
  // Each AddPair reads both proxies, their fixtures and bodies and the pair's slot in the contact
  // table, scattered loads each waiting on the one before: those of the pairs a few ahead are
  // asked for first, in turn (proxies, then fixtures and the slot, then bodies).
  const b2TreeNode* const nodes = engine::physics_detail::NodesOf(phase).nodes;
  auto proxyOf = [nodes](int32 id) { return static_cast<const b2FixtureProxy*>(nodes[id].userData); };
  constexpr size_t kProxiesAhead = 12, kFixturesAhead = 8, kBodiesAhead = 4;
  const size_t n = pairs.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kProxiesAhead < n) {
      __builtin_prefetch(proxyOf(pairs[i + kProxiesAhead].proxyIdA));
      __builtin_prefetch(proxyOf(pairs[i + kProxiesAhead].proxyIdB));
    }
    if (i + kFixturesAhead < n) {
      const b2FixtureProxy* a = proxyOf(pairs[i + kFixturesAhead].proxyIdA);
      const b2FixtureProxy* b = proxyOf(pairs[i + kFixturesAhead].proxyIdB);
      __builtin_prefetch(a->fixture);
      __builtin_prefetch(b->fixture);
      sieve.table->Fetch(PairOf(a->fixture, a->childIndex, b->fixture, b->childIndex));
    }
    if (i + kBodiesAhead < n) {
      __builtin_prefetch(proxyOf(pairs[i + kBodiesAhead].proxyIdA)->fixture->GetBody());
      __builtin_prefetch(proxyOf(pairs[i + kBodiesAhead].proxyIdB)->fixture->GetBody());
    }
    AddPair(phase.GetUserData(pairs[i].proxyIdA), phase.GetUserData(pairs[i].proxyIdB));
  }
  b2DynamicTree& tree = engine::physics_detail::TreeOf(phase);
  const engine::physics_detail::MoveBuffer moved = engine::physics_detail::MovesOf(phase);
  for (int32 i = 0; i < moved.count; ++i)
    if (const int32 id = moved.ids[i]; id != b2BroadPhase::e_nullProxy) tree.ClearMoved(id);
  engine::physics_detail::ClearMoves(phase);
}

namespace {

/// A contact made or ended, counted on both its bodies.
void CountContact(b2Contact* c, int32_t by) {
  using engine::physics_detail::ContactCount;
  using engine::physics_detail::SetContactCount;
  b2Body* a = c->GetFixtureA()->GetBody();
  b2Body* b = c->GetFixtureB()->GetBody();
  SetContactCount(a, ContactCount(a) + static_cast<uint32_t>(by));
  SetContactCount(b, ContactCount(b) + static_cast<uint32_t>(by));
}

// The bytes past b2Contact's flags are unused up to its links, which are pointer-aligned.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct ContactBytes : b2Contact {
  static constexpr size_t FlagsEnd() { return offsetof(ContactBytes, m_flags) + sizeof(uint32); }
  static constexpr size_t LinksAt() { return offsetof(ContactBytes, m_prev); }
};
#pragma GCC diagnostic pop
static_assert(ContactBytes::FlagsEnd() == engine::physics_detail::kContactProxiesAt &&
                  ContactBytes::LinksAt() == engine::physics_detail::kContactProxiesAt + sizeof(uint32_t),
              "a contact's proxies sit in its unused bytes");

/// Keeps the new contact's proxies by its own fixtures, which creation may have swapped.
void KeepProxiesOf(b2Contact* c, const b2FixtureProxy* a, const b2FixtureProxy* b) {
  if (c->GetFixtureA() != a->fixture || c->GetChildIndexA() != a->childIndex) std::swap(a, b);
  engine::physics_detail::KeepProxies(c, a->proxyId, b->proxyId);
}

}  // namespace

void b2ContactManager::AddPair(void* proxyUserDataA, void* proxyUserDataB) {
  static_assert(offsetof(b2Body, m_fixtureCount) + sizeof(int32) == engine::physics_detail::kContactCountAt &&
                    offsetof(b2Body, m_jointList) == engine::physics_detail::kContactCountAt + sizeof(uint32_t),
                "the contact count sits in the body's unused bytes");
  static_assert(offsetof(b2Body, m_flags) + sizeof(uint16) == engine::physics_detail::kBodyPlaceAt &&
                    offsetof(b2Body, m_islandIndex) == engine::physics_detail::kBodyPlaceAt + sizeof(uint16_t),
                "the place hint sits in the body's unused bytes");
  static_assert(offsetof(b2Body, m_sweep) == engine::physics_detail::kSweepAt, "the body's sweep");
  ++counts.pairs;
  if (LibraryPairing::On()) {
    if (const AddPairFn own = LibraryAddPair()) {
      const b2Contact* first = m_contactList;
      own(this, proxyUserDataA, proxyUserDataB);
      if (m_contactList != first) {  // it links a new one first
        b2Contact* made = m_contactList;
        if (made->GetFixtureA()->IsSensor() || made->GetFixtureB()->IsSensor()) made->m_flags |= engine::physics_detail::kSensedContact;
        KeepProxiesOf(made, static_cast<const b2FixtureProxy*>(proxyUserDataA), static_cast<const b2FixtureProxy*>(proxyUserDataB));
        TableOf(m_broadPhase).Add(PairOf(m_contactList));
        TableOf(m_broadPhase).NoteMade(m_contactList);
        CountContact(m_contactList, 1);
      }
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
  // One key serves the check and the new contact's entry: it does not depend on the fixtures'
  // order, which creation may swap.
  ContactSet& table = TableOf(m_broadPhase);
  const ChildPair key = PairOf(fixtureA, indexA, fixtureB, indexB);
  if (Paired(table, bodyA, bodyB, key)) return;
  if (!ShouldMeet(bodyB, bodyA)) return;
  if (m_contactFilter && !m_contactFilter->ShouldCollide(fixtureA, fixtureB)) return;

  b2Contact* c = b2Contact::Create(fixtureA, indexA, fixtureB, indexB, m_allocator);
  if (!c) return;
  if (fixtureA->IsSensor() || fixtureB->IsSensor()) c->m_flags |= engine::physics_detail::kSensedContact;
  KeepProxiesOf(c, proxyA, proxyB);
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
  table.Add(key);
  table.NoteMade(c);
  engine::physics_detail::SetContactCount(bodyA, engine::physics_detail::ContactCount(bodyA) + 1);
  engine::physics_detail::SetContactCount(bodyB, engine::physics_detail::ContactCount(bodyB) + 1);
}

// Every contact Box2D ends, it ends here (the collide pass, destroyed bodies and fixtures, disabled
// bodies, a body's type changed), through the procedure linkage table: it leaves the table, the
// listener is told and it is unlinked from the world's and its bodies' lists as Box2D's own does it,
// and Box2D's factory frees it. Beside Box2D's own pairing its own Destroy does all but the table.
void b2ContactManager::Destroy(b2Contact* c) {
  ContactSet& table = TableOf(m_broadPhase);
  if (table.Holding()) {
    table.RemoveLater(PairOf(c));
  } else {
    table.Remove(PairOf(c));
  }
  table.NoteEnded(c);
  if (LibraryPairing::On()) {
    CountContact(c, -1);
    LibraryDestroy()(this, c);
    return;
  }
  b2Body* bodyA = c->m_fixtureA->GetBody();
  b2Body* bodyB = c->m_fixtureB->GetBody();
  engine::physics_detail::SetContactCount(bodyA, engine::physics_detail::ContactCount(bodyA) - 1);
  engine::physics_detail::SetContactCount(bodyB, engine::physics_detail::ContactCount(bodyB) - 1);
  if (m_contactListener && c->IsTouching()) m_contactListener->EndContact(c);
  if (c->m_prev) c->m_prev->m_next = c->m_next;
  if (c->m_next) c->m_next->m_prev = c->m_prev;
  if (c == m_contactList) m_contactList = c->m_next;
  Unlink(c->m_nodeA, bodyA->m_contactList);
  Unlink(c->m_nodeB, bodyB->m_contactList);
  b2Contact::Destroy(c, m_allocator);
  --m_contactCount;
}

// Box2D forgets a destroyed proxy's moves by a scan of the whole move buffer, which grows until the
// next pairing: spawning a crowd before a step makes thousands of shapes (each buffered) and
// rebuilds many of them, every rebuild scanning them all. The same scan, 32 entries at a time,
// from the proxy's first entry, which its leaf keeps (none where it has none; see FirstMoveOf).
void b2BroadPhase::UnBufferMove(int32 proxyId) {
  int32 i = engine::physics_detail::FirstBuffered(engine::physics_detail::LeafOf(m_tree, proxyId), m_moveBuffer,
                                                  m_moveCount, proxyId);
#if defined(__SSE2__)
  const __m128i id = _mm_set1_epi32(proxyId);
  auto meets = [&](int32 at) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m_moveBuffer + at)), id);
  };
  constexpr int32 kRun = 32;
  for (; i + kRun <= m_moveCount; i += kRun) {
    const __m128i low = _mm_or_si128(_mm_or_si128(meets(i), meets(i + 4)), _mm_or_si128(meets(i + 8), meets(i + 12)));
    const __m128i high = _mm_or_si128(_mm_or_si128(meets(i + 16), meets(i + 20)), _mm_or_si128(meets(i + 24), meets(i + 28)));
    const __m128i any = _mm_or_si128(low, high);
    if (_mm_movemask_epi8(any) == 0) continue;
    for (int32 k = i; k < i + kRun; ++k)
      if (m_moveBuffer[k] == proxyId) m_moveBuffer[k] = e_nullProxy;
  }
#endif
  for (; i < m_moveCount; ++i)
    if (m_moveBuffer[i] == proxyId) m_moveBuffer[i] = e_nullProxy;
}

// A world destroyed whole frees its contacts without ending each; its destructor then destroys its
// broad phase through the procedure linkage table, and the world's table goes with it. Defined by
// its symbol, as a plain function, so that Box2D's own destructor does all the destroying.
extern "C" void VarrowickBroadPhaseGone(b2BroadPhase* phase) __asm__("_ZN12b2BroadPhaseD1Ev");
void VarrowickBroadPhaseGone(b2BroadPhase* phase) {
  using Fn = void (*)(b2BroadPhase*);
  static const auto own = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "_ZN12b2BroadPhaseD1Ev"));
  engine::physics_detail::DropContactTable(phase);
  if (own) own(phase);
}

bool engine::physics_detail::PairingTakenOver() { return true; }

const std::vector<b2Pair>* engine::physics_detail::PairsOfMoves(const b2BroadPhase& phase, b2ContactFilter* filter, int& refused) {
  if (LibraryPairing::On()) return nullptr;  // the caller's own walk, to compare with
  scratch.pairs.clear();
  const engine::physics_detail::MoveBuffer moves = engine::physics_detail::MovesOf(phase);
  Sieve sieve;
  sieve.world = dynamic_cast<engine::PhysicsWorld::Impl*>(filter);
  if (sieve.world) sieve.table = &TableOf(phase);
  sieve.askedAlways = true;
  QueryMoves(phase, moves.ids, moves.count, sieve);
  refused += sieve.asked;
  return &scratch.pairs;
}

#else

bool engine::physics_detail::PairingTakenOver() { return false; }

const std::vector<b2Pair>* engine::physics_detail::PairsOfMoves(const b2BroadPhase&, b2ContactFilter*, int&) { return nullptr; }

#endif
