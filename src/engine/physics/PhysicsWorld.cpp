#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/internal/BoxUnion.h"
#include "engine/physics/internal/BroadPhasePairs.h"
#include "engine/physics/internal/ContactUpdate.h"
#include "engine/physics/internal/KeptMass.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/QueryGather.h"
#include "engine/physics/internal/SolveIslands.h"
#include "engine/physics/internal/SolveTOI.h"
#include "engine/physics/internal/SynchronizeFixtures.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using namespace physics_detail;

namespace {

/// A body with more contacts than this does not sweep against moving bodies: not for a
/// fast body in whose way it lies, nor for its own speed.
constexpr int kMostContactsSwept = 128;

/// Box2D keeps a fixture's broad-phase proxies protected; a member pointer named through
/// this derived class reaches them.
struct FixtureProxies : b2Fixture {
  static b2FixtureProxy* Of(b2Fixture* f) { return f->*(&FixtureProxies::m_proxies); }
  static int32 Count(const b2Fixture* f) { return f->*(&FixtureProxies::m_proxyCount); }
};

/// Box2D reads a fixture's filter only in its own default contact filter, which this world
/// replaces: the group index marks a shape with pairs left out, the ones a re-offer touches.
struct FixtureMark : b2Fixture {
  static int16& Of(b2Fixture* f) { return (f->*(&FixtureMark::m_filter)).groupIndex; }
};

/// The filter's category and mask bits, unread for the same reason, hold a number the idle
/// sweeps' placed cores find the shape's entry by.
struct FixtureSlot : b2Fixture {
  static uint32_t Of(const b2Fixture* f) {
    const b2Filter& filter = f->GetFilterData();
    return filter.categoryBits | static_cast<uint32_t>(filter.maskBits) << 16;
  }
  static void Set(const b2Fixture* f, uint32_t k) {
    b2Filter& filter = const_cast<b2Fixture*>(f)->*(&FixtureSlot::m_filter);
    filter.categoryBits = static_cast<uint16>(k);
    filter.maskBits = static_cast<uint16>(k >> 16);
  }
};

/// Meets the leaves of Box2D's tree whose boxes overlap `box` in the order its own walk does,
/// testing each child's box before entering it (around heaps most children miss), without a
/// virtual call per proxy: `visit(proxyId)` returns false to stop. Subtrees none of whose layers is
/// in `layers` may be passed over.
template <class Visit>
void WalkTree(const b2BroadPhase& phase, const b2AABB& box, Visit& visit, uint32_t layers = ~0u) {
  const TreeNodes tree = NodesOf(phase);
  if (tree.root == b2_nullNode) return;
  if (!SynchronizeTakenOver() || WalkEveryLayer()) layers = ~0u;
  if (WalkBoxLeaves(tree, QueryBox(box), layers, [&visit](int32 id, const b2TreeNode&) { return !visit(id); })) return;
  struct Leaf {
    Visit* visit;
    bool QueryCallback(int32 id) { return (*visit)(id); }
  } leaf{&visit};
  phase.Query(&leaf, box);
}

Affine2 FrameOf(const SceneObject& o) { return Affine2::TRS(o.Position().xy(), o.Rotation(), {1, 1}); }

}  // namespace

// ---- Impl: the Box2D world and its listeners ----

PhysicsWorld::Impl::Impl(PhysicsWorld& w) : owner(w), world(b2Vec2(w.gravity_.x, w.gravity_.y)) {
  world.SetContactFilter(this);
  world.SetDestructionListener(this);
  world.SetContactListener(this);
  // Links in the broad phase's pairing, which takes Box2D's AddPair calls where it can.
  (void)PairingTakenOver();
  (void)SynchronizeTakenOver();  // and the moving of shapes in it
  (void)ContactUpdateTakenOver();  // and the contact update, which takes Box2D's Update calls
  (void)SolveIslandsTakenOver();  // and the island solver
  (void)SolveTOITakenOver();  // and the search for sweep events
  b2BodyDef def;
  ground = MakeBody(def);
  ForgetContacts(ground);
  ResolveTimeOfImpact();  // also links in the sweeps' shortcut
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  if (LayersRefuse(fa, fb)) return false;  // not counted: our pairing settles these unasked
  ++figures.pairsOffered;
  if (!RulesAllow(fa, fb)) return false;
  if (MayMeetSoon(fa, fb)) return true;
  ++figures.pairsLeftOut;
  return false;
}

inline bool PhysicsWorld::PairIgnored(const Collider& a, const Collider& b) const {
  // A collider's ids are its keys in the set: each is added and dropped with its key. The shorter
  // list is one or two cache lines of a collider asked about again and again; a look in the set is
  // a scattered load for every pair.
  constexpr size_t kScanned = 32;
  const std::vector<uint32_t>& x = a.ignoreIds_;
  const std::vector<uint32_t>& y = b.ignoreIds_;
  if (x.empty() || y.empty()) return false;
  const bool fromA = x.size() <= y.size();
  const std::vector<uint32_t>& list = fromA ? x : y;
  if (list.size() > kScanned) return ignoredPairs_.Has(PairKey(a.InstanceId(), b.InstanceId()));
  return IdsHold(list.data(), list.size(), fromA ? b.InstanceId() : a.InstanceId());
}

bool PhysicsWorld::Impl::RulesAllow(b2Fixture* fa, b2Fixture* fb) const {
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  if (!a || !b) return true;
  // The layers the step's sync took from the objects: only the step and the sweep decision,
  // which follow that sync, ask.
  if (!owner.LayersCollide(a->layer_, b->layer_)) return false;
  return !owner.PairIgnored(*a, *b);
}

namespace {

/// Pairs nearer than this always go to Box2D; a pair left out gets at least this much room
/// for each body before it is offered again.
constexpr float kNearGap = 0.1f;
constexpr float kLeastShare = 0.05f;

/// How far apart two boxes are along the axis that parts them most (negative when they overlap).
float Gap(const b2AABB& x, const b2AABB& y) {
  return std::max(std::max(y.lowerBound.x - x.upperBound.x, x.lowerBound.x - y.upperBound.x),
                  std::max(y.lowerBound.y - x.upperBound.y, x.lowerBound.y - y.upperBound.y));
}

}  // namespace

float PhysicsWorld::Impl::Reach(RigidBody& r, const b2Body& b) {
  if (r.offerReachStep_ == stepSerial + 1) return r.offerReach_;
  const b2Vec2 c = b.GetWorldCenter();
  float reach = 0;
  for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
    const b2AABB box = f->GetAABB(0);
    const float dx = std::max(std::fabs(box.lowerBound.x - c.x), std::fabs(box.upperBound.x - c.x));
    const float dy = std::max(std::fabs(box.lowerBound.y - c.y), std::fabs(box.upperBound.y - c.y));
    reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
  }
  r.offerReach_ = reach;
  r.offerReachStep_ = stepSerial + 1;
  return reach;
}

float PhysicsWorld::Impl::Travel(RigidBody& r, const b2Body& b) {
  // Twice what its present motion would carry it in a step: contacts and joints inside the
  // step can speed a slow body up.
  return 2.0f * stepDt * (b.GetLinearVelocity().Length() + std::fabs(b.GetAngularVelocity()) * Reach(r, b)) + b2_linearSlop;
}

float PhysicsWorld::Impl::Moved(const RigidBody& r, const b2Body& b) {
  return FromB2(b.GetWorldCenter() - ToB2(r.offerCenter_)).Length() + std::fabs(b.GetAngle() - r.offerAngle_) * r.offerReach_;
}

bool PhysicsWorld::Impl::MayMeetSoon(b2Fixture* fa, b2Fixture* fb) {
  // Box2D makes a contact for every two shapes whose enlarged boxes overlap, and a body moving
  // through a heap or a crowd gets thousands, nearly all of them never touching. Two slow
  // bodies' shapes far apart are left out until one of them has moved far enough to need the
  // pair; fast bodies and what they drag along get every pair at once. (A slow body in a fast
  // one's way that is flung inside the step leaves its broad-phase box, and its pairs are
  // offered again at its new speed.)
  b2Body* A = fa->GetBody();
  b2Body* B = fb->GetBody();
  if (A->GetType() != b2_dynamicBody || B->GetType() != b2_dynamicBody || fa->IsSensor() || fb->IsSensor()) return true;
  RigidBody* ra = BodyOf(A);
  RigidBody* rb = BodyOf(B);
  if (!ra || !rb || ra->offerAll_ || rb->offerAll_ || ra->sweepHold_ > 0 || rb->sweepHold_ > 0) return true;
  const float share = 0.5f * (Gap(fa->GetAABB(0), fb->GetAABB(0)) - kNearGap);
  if (!(share - Travel(*ra, *A) > kLeastShare && share - Travel(*rb, *B) > kLeastShare)) return true;
  // A body that has moved past this pair's share since its offer centre (pushed inside a step)
  // has no budget left for it: below zero the budget would read as nothing left out.
  for (auto [r, b] : {std::pair{ra, A}, std::pair{rb, B}})
    if (r->offerBudget_ >= 0 && !(share - Moved(*r, *b) >= 0)) return true;
  for (auto [r, b] : {std::pair{ra, A}, std::pair{rb, B}}) {
    float moved = 0;
    if (r->offerBudget_ < 0) {
      r->offerCenter_ = FromB2(b->GetWorldCenter());
      r->offerAngle_ = b->GetAngle();
      r->offerBudget_ = share;
    } else {
      moved = Moved(*r, *b);
    }
    r->offerBudget_ = std::min(r->offerBudget_, share - moved);
  }
  FixtureMark::Of(fa) = 1;
  FixtureMark::Of(fb) = 1;
  return false;
}

namespace {

/// Box2D asks the contact filter about a contact again, at the next step's collide pass, once it
/// is flagged; a contact the filter refuses then ends. (Refiltering a fixture flags all its
/// contacts and pairs its proxies again.)
struct ContactRefilter : b2Contact {
  static void Flag(b2Contact* c) { (c->*(&ContactRefilter::FlagForFiltering))(); }
};

/// A far contact goes back to the filter only where each body keeps this room beyond its travel
/// and what it has moved since its offer centre: the budget the filter then sets stays above
/// zero (below, it reads as nothing left out, and the pair would never be offered again).
constexpr float kDropRoom = kLeastShare;

}  // namespace

bool PhysicsWorld::Impl::FarContact(b2Contact* c) {
  // A shape's broad-phase box grows by four times its travel while it moves fast and is cut
  // back only once it is 0.4 m too big, so a body come to rest in a heap keeps a contact with
  // every shape that box still overlaps, each updated every step and walked by every pairing.
  // Asked again, the filter leaves such a pair out with the budget that offers it again before
  // the two can meet, as if the pair had been offered now.
  auto room = [this](RigidBody& r, const b2Body& b, float share) {
    return share - Travel(r, b) - (r.offerBudget_ < 0 ? 0.0f : Moved(r, b)) > kDropRoom;
  };
  if (c->IsTouching()) return false;
  b2Fixture* fa = c->GetFixtureA();
  b2Fixture* fb = c->GetFixtureB();
  const float share = 0.5f * (Gap(fa->GetAABB(0), fb->GetAABB(0)) - kNearGap);
  if (!(share > kDropRoom + b2_linearSlop)) return false;
  b2Body* A = fa->GetBody();
  b2Body* B = fb->GetBody();
  if (A->GetType() != b2_dynamicBody || B->GetType() != b2_dynamicBody || fa->IsSensor() || fb->IsSensor()) return false;
  RigidBody* ra = BodyOf(A);
  RigidBody* rb = BodyOf(B);
  if (!ra || !rb || ra->offerAll_ || rb->offerAll_ || ra->sweepHold_ > 0 || rb->sweepHold_ > 0) return false;
  return room(*ra, *A, share) && room(*rb, *B, share);
}

void PhysicsWorld::Impl::DropFarContacts() {
  auto visit = [this](b2Contact* c) __attribute__((always_inline)) {
    if (FarContact(c)) ContactRefilter::Flag(c);
  };
  namespace at = physics_detail::contact_at;
  physics_detail::ContactOrder& order = contactOrder;
  if (!physics_detail::ContactOrderKept()) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) visit(c);
    return;
  }
  // The step's collide pass, which reads each contact's flags, fixtures and bodies anyway, makes
  // the test on its way, before it asks the filter about the flagged. What the test reads stays
  // as it is until then: the pairing between makes contacts (the pass passes those by) and ends
  // none; the filter's offers there and in the pass before a contact leave its answer as it was
  // (a budget begun is begun where the body stands, which measures as no move, and one kept is
  // kept and stays not negative); boxes, speeds and flags other than the awake one hold until
  // the solve. Box2D's own pass, or a test's, has a walk of its own here.
  const b2ContactManager& manager = world.GetContactManager();
  if (!physics_detail::LibraryContactUpdate::On() && !physics_detail::FarContactsWalked::On()) {
    const physics_detail::FarTest far{[](void* impl, b2Contact* c) { return static_cast<Impl*>(impl)->FarContact(c); }, this,
                                      static_cast<size_t>(world.GetContactCount()), physics_detail::ContactsEnded(manager)};
    physics_detail::OfferContactOrder(&manager, &order, &far);
    return;
  }
  // The walk goes by the list's order, listed first where it does not hold; the collide pass next
  // goes by it too (flags change no links).
  physics_detail::ListContacts(order, world.GetContactList(), manager);
  order.Listed(physics_detail::ContactsEnded(manager), physics_detail::ContactEvents(manager));
  physics_detail::EachAhead<at::kFlags, at::kFixtures>(order.contacts, visit);
  physics_detail::OfferContactOrder(&manager, &order);
}

namespace {

/// The contacts there are, by their two shapes' proxies, while pairs are offered again: Box2D
/// looks for a pair's contact in a walk of one body's whole contact list, hundreds long for a
/// gun in a heap, and most pairs a re-offer finds have one. A pair is kept as its proxies' two
/// tree ids in one word (never 0: a proxy does not pair with itself), so the table clears fast.
class ContactTable {
 public:
  explicit ContactTable(std::vector<uint64_t>& slots) : slots_(slots) {}
  /// Every contact a pair of the re-offer can have: each pair has a proxy in the move buffer (the
  /// query it was found by), so its contact is on the list of that proxy's body. Those bodies are
  /// a few (the re-offered and the moved), where the world's list holds thousands of contacts.
  void Fill(const b2BroadPhase& phase, std::vector<b2Body*>& bodies) {
    const MoveBuffer moves = MovesOf(phase);
    bodies.clear();
    for (int32 i = 0; i < moves.count; ++i)
      if (moves.ids[i] != b2BroadPhase::e_nullProxy)
        bodies.push_back(static_cast<b2FixtureProxy*>(phase.GetUserData(moves.ids[i]))->fixture->GetBody());
    std::sort(bodies.begin(), bodies.end());
    bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
    size_t edges = 0;
    for (const b2Body* b : bodies)
      for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) ++edges;
    size_t size = 64;
    while (size < 2 * edges + 64) size *= 2;
    slots_.assign(size, 0);
    used_ = 0;
    // Sized for every edge: no growing on the way (a contact of two listed bodies comes twice).
    for (const b2Body* b : bodies)
      for (const b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        Put(Key(IdOf(c->GetFixtureA(), c->GetChildIndexA()), IdOf(c->GetFixtureB(), c->GetChildIndexB())));
      }
  }
  bool Has(const void* a, const void* b) const {
    const uint64_t key = Key(a, b);
    for (size_t i = Slot(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == key) return true;
      if (slots_[i] == 0) return false;
    }
  }
  void Add(const void* a, const void* b) {
    if (2 * (used_ + 1) > slots_.size()) Grow();
    Put(Key(a, b));
  }

 private:
  static int32 IdOf(b2Fixture* f, int32 child) { return FixtureProxies::Of(f)[child].proxyId; }
  static uint64_t Key(const void* a, const void* b) {
    return Key(static_cast<const b2FixtureProxy*>(a)->proxyId, static_cast<const b2FixtureProxy*>(b)->proxyId);
  }
  static uint64_t Key(int32 a, int32 b) {
    const auto x = static_cast<uint32_t>(a), y = static_cast<uint32_t>(b);
    return x < y ? (uint64_t{x} << 32) | y : (uint64_t{y} << 32) | x;
  }
  size_t Slot(uint64_t k) const {
    const uint64_t h = k * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ (h >> 32)) & (slots_.size() - 1);
  }
  void Put(uint64_t k) {
    size_t i = Slot(k);
    while (slots_[i] != 0) {
      if (slots_[i] == k) return;
      i = (i + 1) & (slots_.size() - 1);
    }
    slots_[i] = k;
    ++used_;
  }
  void Grow() {
    std::vector<uint64_t> old(slots_);
    slots_.assign(2 * old.size(), 0);
    used_ = 0;
    for (const uint64_t k : old)
      if (k != 0) Put(k);
  }
  std::vector<uint64_t>& slots_;
  size_t used_ = 0;
};

/// Hands Box2D only the pairs the rules let meet that have no contact yet: Box2D walks a
/// body's whole contact list for every pair before it asks the filter, and most pairs a
/// re-offer finds are ruled out or have their contact. The others reach it in the same order.
struct RuledPairs {
  PhysicsWorld::Impl* impl;
  b2ContactManager* manager;
  ContactTable contacts;
  int32 asked = 0;  // pairs handed on before the table was filled
  bool filled = false;
  bool sieved = false;  // the pairs come from our pairing, which hands on none the layers refuse
  void AddPair(void* a, void* b) {
    b2Fixture* fa = static_cast<b2FixtureProxy*>(a)->fixture;
    b2Fixture* fb = static_cast<b2FixtureProxy*>(b)->fixture;
    if (fa->GetBody() == fb->GetBody()) return;  // Box2D drops these first
    if (sieved) {
      // Past the layers the rules refuse only colliders that both ignore partners.
      if (impl->IgnoresPartners(fa) && impl->IgnoresPartners(fb) && !impl->RulesAllow(fa, fb)) {
        ++impl->figures.pairsOffered;
        return;
      }
      manager->AddPair(a, b);  // ours, which finds a pair's contact in the world's own table at once
      return;
    }
    if (!impl->RulesAllow(fa, fb)) {
      if (!impl->LayersRefuse(fa, fb)) ++impl->figures.pairsOffered;
      return;
    }
    // Our AddPair finds a pair's contact in the world's own table at once.
    if (physics_detail::PairingTakenOver()) {
      manager->AddPair(a, b);
      return;
    }
    // Filling the table walks the moved bodies' contacts: left until a few pairs have come (filling
    // it at the first saves nothing).
    if (!filled && ++asked > 8 + manager->m_contactCount / 128) {
      contacts.Fill(manager->m_broadPhase, impl->offerBodies);
      filled = true;
    }
    if (filled && contacts.Has(a, b)) return;
    const int32 before = manager->m_contactCount;
    manager->AddPair(a, b);
    if (filled && manager->m_contactCount != before) contacts.Add(a, b);
  }
};

}  // namespace
}  // namespace engine

/// Box2D's own pairing for the re-offer: the same pairs reach the callback in the same order, and
/// the moves are cleared as Box2D clears them. Our pairing finds them (it walks the tree once for
/// a run of nearby moves: a gun's boxes offered again); without it, each move's walk is WalkTree.
template <>
void b2BroadPhase::UpdatePairs<engine::RuledPairs>(engine::RuledPairs* callback) {
  m_pairCount = 0;
  // The pairs other rules refuse are counted as the rules' refusals below count them.
  int refused = 0;
  const std::vector<b2Pair>* found = engine::physics_detail::PairsOfMoves(*this, callback->impl, refused);
  callback->impl->figures.pairsOffered += refused;
  callback->sieved = found != nullptr;
  if (!found) {
    auto& own = callback->impl->offerPairs;
    own.clear();
    for (int32 i = 0; i < m_moveCount; ++i) {
      const int32 query = m_moveBuffer[i];
      if (query == e_nullProxy) continue;
      auto pair = [&](int32 id) {
        // Not with itself, and two moved proxies once, from the higher one's walk.
        if (id != query && !(m_tree.WasMoved(id) && id > query)) own.push_back({b2Min(id, query), b2Max(id, query)});
        return true;
      };
      engine::WalkTree(*this, m_tree.GetFatAABB(query), pair);
    }
    found = &own;
  }
  for (const b2Pair& p : *found) callback->AddPair(m_tree.GetUserData(p.proxyIdA), m_tree.GetUserData(p.proxyIdB));
  for (int32 i = 0; i < m_moveCount; ++i)
    if (m_moveBuffer[i] != e_nullProxy) m_tree.ClearMoved(m_moveBuffer[i]);
  m_moveCount = 0;
}

namespace engine {

bool PhysicsWorld::Impl::OfferAgain(RigidBody& r) {
  b2Body* b = r.boxBody_;
  if (!b || !b->IsEnabled()) {  // its proxies come back, and are paired, when it is enabled
    r.offerBudget_ = -1;
    return false;
  }
  // The check comes before the step, so the step's own travel counts as already made.
  if (!r.offerAll_ && b->GetType() == b2_dynamicBody && Moved(r, *b) + Travel(r, *b) < r.offerBudget_) return false;
  r.offerBudget_ = -1;
  // Only its shapes that had pairs left out have any to be offered again: the others' pairs
  // are all contacts already or ruled out. (Pairing runs here as it did when every shape was
  // touched, so moves Box2D holds for later are paired at the same point of the step.)
  b2BroadPhase& phase = const_cast<b2ContactManager&>(world.GetContactManager()).m_broadPhase;
  bool offered = false;
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
    const bool held = FixtureMark::Of(f) != 0;
    FixtureMark::Of(f) = 0;
    for (int32 i = 0; i < FixtureProxies::Count(f); ++i)
      if (const int32 id = FixtureProxies::Of(f)[i].proxyId; id != b2BroadPhase::e_nullProxy) {
        if (held) phase.TouchProxy(id);
        offered = true;
      }
  }
  return offered;
}

void PhysicsWorld::Impl::OfferLeftOutPairs(bool offered) {
  b2ContactManager& manager = const_cast<b2ContactManager&>(world.GetContactManager());
  if (offered) {
    RuledPairs pairs{this, &manager, ContactTable(contactSlots)};
    manager.m_broadPhase.UpdatePairs(&pairs);
  }
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) {
    j->native_ = {};
    MarkJointUnbuilt(j->worldIndex_);
  }
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
  if (Collider* c = ColliderOf(fixture)) {
    auto& f = c->native_->fixtures;
    f.erase(std::remove(f.begin(), f.end(), fixture), f.end());
  }
}

void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold* old) {
  // Once the solve is done (Box2D has written its time), a contact updated while no sweep
  // event is under way is the one the next event sub-steps to (its neighbours follow, updated
  // as they join it).
  // A sweep event's sub-step holds at most 32 contacts, taken from its two bodies' lists in
  // order: a crowded body that sweeps for fast bodies alone would fill it with its heap, and
  // leave out what the fast body meets beyond. And its pairs with a fast body that already
  // touched (the solver holds them) would have the sub-step's position pass shove the fast
  // body out of the heap, through what it lies among. Those stay out of the event (Box2D's
  // own way to pass a contact by) until the step ends.
  if (world.GetProfile().solve >= 0 && (SweepsSkip(contact) || (old->pointCount > 0 && PairedSweep(contact)))) {
    contact->SetEnabled(false);
    return;
  }
  if (world.GetProfile().solve >= 0 && sweepEventDue) {
    sweepEventDue = false;
    ++figures.sweepEvents;
  }
  // Velocities before the solver acts: what callers need for impact speeds.
  PreSolveRecord r;
  r.contact = contact;
  r.seq = static_cast<uint32_t>(preSolve.size());
  const b2Body* a = contact->GetFixtureA()->GetBody();
  const b2Body* b = contact->GetFixtureB()->GetBody();
  r.vA = a->GetLinearVelocity();
  r.vB = b->GetLinearVelocity();
  r.wA = a->GetAngularVelocity();
  r.wB = b->GetAngularVelocity();
  r.cA = a->GetWorldCenter();
  r.cB = b->GetWorldCenter();
  preSolve.push_back(r);
}

void PhysicsWorld::Impl::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  if (postSolve.empty()) {
    preSolveFirstPass = preSolve.size();
    ParkSkippedContacts();
  }
  b2Body* a = contact->GetFixtureA()->GetBody();
  b2Body* b = contact->GetFixtureB()->GetBody();
  if (world.GetProfile().solve < 0) {
    // Nearly every report names a body an earlier one of this step placed: that needs no call.
    // IdleSweepsOff passes over a body that does not move.
    auto due = [this](const b2Body* body) {
      if (body->GetType() != b2_dynamicBody) return false;
      if (const uint32_t k = PlaceOf(body); k != kNoCandidate) return idlePlaces[k].first == kNoCandidate;
      const RigidBody* r = BodyOf(body);
      return r && r->sweepsOffStep_ != stepSerial;
    };
    if (due(a)) IdleSweepsOff(a);
    if (due(b)) IdleSweepsOff(b);
  } else {
    IdleSweepsBack(a);
    IdleSweepsBack(b);
  }
  // Also called after time-of-impact sub-steps, whose impulses Box2D keeps nowhere else.
  sweepEventDue = true;
  PostSolveRecord r;
  r.contact = contact;
  r.count = std::min(impulse->count, static_cast<int32>(b2_maxManifoldPoints));
  for (int i = 0; i < r.count; ++i) r.impulse[i] = impulse->normalImpulses[i];
  postSolve.push_back(r);
}

bool PhysicsWorld::Impl::SweepsSkip(const b2Contact* c) {
  const b2Fixture* fa = c->GetFixtureA();
  const b2Fixture* fb = c->GetFixtureB();
  if (fa->IsSensor() || fb->IsSensor()) return true;
  return SweepsSkip(false, fa->GetBody(), fb->GetBody());
}

inline bool PhysicsWorld::Impl::SweepsSkip(bool sensed, const b2Body* a, const b2Body* b) {
  // Box2D's own test: sensors, and two dynamic bodies of which neither is a bullet; and a
  // crowded body that sweeps for fast bodies only against one that is not.
  if (sensed) return true;
  if (a->GetType() != b2_dynamicBody || b->GetType() != b2_dynamicBody) return false;
  auto sweeps = [](const b2Body* x, const b2Body* other) {
    if (!x->IsBullet()) return false;
    const RigidBody* r = BodyOf(x);
    if (!r || !r->sweepPaired_) return true;
    const RigidBody* o = BodyOf(other);
    return o && o->offerAll_;
  };
  return !sweeps(a, b) && !sweeps(b, a);
}

bool PhysicsWorld::Impl::PairedSweep(const b2Contact* c) {
  const RigidBody* a = BodyOf(c->GetFixtureA()->GetBody());
  const RigidBody* b = BodyOf(c->GetFixtureB()->GetBody());
  return a && b && (a->sweepPaired_ || b->sweepPaired_);
}

inline bool PhysicsWorld::Impl::SolverHolds(const b2Contact* c, const b2Body* a, const b2Body* b) {
  // Two moving bodies already touching as the step begins, neither of them fast (they sweep
  // only for being near or jointed to a fast one): the solver keeps them apart along the
  // contact's normal, and a sweep would add nothing but sub-steps of the pair.
  if (!c->IsTouching()) return false;
  if (a->GetType() != b2_dynamicBody || b->GetType() != b2_dynamicBody) return false;
  const RigidBody* ra = BodyOf(a);
  const RigidBody* rb = BodyOf(b);
  return ra && rb && ra->sweepHold_ == 0 && rb->sweepHold_ == 0;  // the hold is on while a body moves fast
}

namespace physics_detail {

/// A shape's core as Box2D's sweeps measure it (a polygon without its skin, a circle's centre),
/// placed where its body is.
struct PlacedCore {
  b2Vec2 v[b2_maxPolygonVertices];
  b2Vec2 n[b2_maxPolygonVertices];  // edge normals, for a polygon
  int count = 0;
  bool polygon = false;
  float radius = 0;
};

}  // namespace physics_detail

namespace {

bool PlaceCore(const b2Fixture* f, PlacedCore& c) {
  const b2Transform& xf = f->GetBody()->GetTransform();
  const b2Shape* s = f->GetShape();
  c.radius = s->m_radius;
  if (s->GetType() == b2Shape::e_polygon) {
    const auto* p = static_cast<const b2PolygonShape*>(s);
    c.count = p->m_count;
    c.polygon = true;
    int i = 0;
#if defined(__SSE2__)
    // Two corners a register, b2Mul's operations in its order: (c x - s y) + p.x is (c x + (-s) y) + p.x exactly.
    const __m128 byX = _mm_setr_ps(xf.q.c, xf.q.s, xf.q.c, xf.q.s);
    const __m128 byY = _mm_setr_ps(-xf.q.s, xf.q.c, -xf.q.s, xf.q.c);
    const __m128 at = _mm_setr_ps(xf.p.x, xf.p.y, xf.p.x, xf.p.y);
    auto turn = [&](const b2Vec2* from) {
      const __m128 two = _mm_loadu_ps(&from->x);
      return _mm_add_ps(_mm_mul_ps(byX, _mm_shuffle_ps(two, two, _MM_SHUFFLE(2, 2, 0, 0))),
                        _mm_mul_ps(byY, _mm_shuffle_ps(two, two, _MM_SHUFFLE(3, 3, 1, 1))));
    };
    for (const int paired = CoresWithoutLanes() ? 0 : c.count; i + 2 <= paired; i += 2) {
      _mm_storeu_ps(&c.v[i].x, _mm_add_ps(turn(&p->m_vertices[i]), at));
      _mm_storeu_ps(&c.n[i].x, turn(&p->m_normals[i]));
    }
#endif
    for (; i < c.count; ++i) {
      c.v[i] = b2Mul(xf, p->m_vertices[i]);
      c.n[i] = b2Mul(xf.q, p->m_normals[i]);
    }
    return true;
  }
  if (s->GetType() != b2Shape::e_circle) return false;
  c.count = 1;
  c.polygon = false;
  c.v[0] = b2Mul(xf, static_cast<const b2CircleShape*>(s)->m_p);
  return true;
}

/// How far b's core lies beyond a's along n.
float Beyond(const PlacedCore& a, const PlacedCore& b, b2Vec2 n) {
  float lo = b2_maxFloat, hi = -b2_maxFloat;
  for (int i = 0; i < b.count; ++i) lo = std::min(lo, b2Dot(n, b.v[i]));
  for (int i = 0; i < a.count; ++i) hi = std::max(hi, b2Dot(n, a.v[i]));
  return lo - hi;
}

}  // namespace

namespace {

/// The farthest point of a placed core from its body's centre of mass.
float ReachOf(const PlacedCore& core, const b2Fixture* f) {
  const b2Vec2 c = f->GetBody()->GetWorldCenter();
  float reach = 0;
  for (int i = 0; i < core.count; ++i) reach = std::max(reach, (core.v[i] - c).Length());
  return reach;
}

#if defined(__SSE2__)
/// Four axes (lanes of nx, ny) at once, each as the one-axis test in CoresStayApart judges it (the
/// same operations in the same order, so to the bit): the lanes whose axis parts s's corners from
/// m's by more than `least` once what the motion may close along it (`cx`, `cy`, `turn`) is taken.
/// `S`, `M`: the corner counts where known, else 0 and `sCount`, `mCount`.
template <int S, int M>
int AxesPart(const PlacedCore& s, const PlacedCore& m, __m128 nx, __m128 ny, __m128 cx, __m128 cy, __m128 turn, __m128 least) {
  auto dots = [&](b2Vec2 v) { return _mm_add_ps(_mm_mul_ps(nx, _mm_set1_ps(v.x)), _mm_mul_ps(ny, _mm_set1_ps(v.y))); };
  __m128 lo = _mm_set1_ps(b2_maxFloat), hi = _mm_set1_ps(-b2_maxFloat);
  // min_ps(d, lo) is std::min(lo, d) and max_ps(d, hi) std::max(hi, d), NaN and zeros alike.
  const int mCount = M ? M : m.count, sCount = S ? S : s.count;
  for (int k = 0; k < mCount; ++k) lo = _mm_min_ps(dots(m.v[k]), lo);
  for (int j = 0; j < sCount; ++j) hi = _mm_max_ps(dots(s.v[j]), hi);
  const __m128 toward = _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, cx), _mm_mul_ps(ny, cy)), turn);
  const __m128 left = _mm_sub_ps(_mm_sub_ps(lo, hi), _mm_max_ps(toward, _mm_setzero_ps()));
  return _mm_movemask_ps(_mm_cmpgt_ps(left, least));
}

/// Whether any face normal of two polygon cores parts them by more than `target`, as CoresStayApart
/// tries them one by one, four axes at a time: s's normals first (the likeliest), then m's turned round.
bool AnyFaceParts(const PlacedCore& s, const PlacedCore& m, b2Vec2 closing, float spin, float target) {
  const __m128 cx = _mm_set1_ps(closing.x), cy = _mm_set1_ps(closing.y), turn = _mm_set1_ps(spin);
  const __m128 least = _mm_set1_ps(target);
  // Four of a core's normals from `first` (the last repeated past its count: a repeated lane
  // repeats a real axis' answer), negated or not.
  auto axes = [](const PlacedCore& c, int first, __m128 sign, __m128& nx, __m128& ny) {
    __m128 lo, hi;
    if (first + 4 <= c.count) {
      lo = _mm_loadu_ps(&c.n[first].x);
      hi = _mm_loadu_ps(&c.n[first + 2].x);
    } else {
      b2Vec2 n[4];
      for (int i = 0; i < 4; ++i) n[i] = c.n[std::min(first + i, c.count - 1)];
      lo = _mm_loadu_ps(&n[0].x);
      hi = _mm_loadu_ps(&n[2].x);
    }
    lo = _mm_xor_ps(lo, sign);
    hi = _mm_xor_ps(hi, sign);
    nx = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(2, 0, 2, 0));
    ny = _mm_shuffle_ps(lo, hi, _MM_SHUFFLE(3, 1, 3, 1));
  };
  const bool boxes = s.count == 4 && m.count == 4;  // nearly every pair
  auto parts = [&](__m128 nx, __m128 ny) {
    return boxes ? AxesPart<4, 4>(s, m, nx, ny, cx, cy, turn, least) : AxesPart<0, 0>(s, m, nx, ny, cx, cy, turn, least);
  };
  const __m128 keep = _mm_setzero_ps(), flip = _mm_set1_ps(-0.0f);
  __m128 nx, ny;
  for (int first = 0; first < s.count; first += 4) {
    axes(s, first, keep, nx, ny);
    if (parts(nx, ny)) return true;
  }
  for (int first = 0; first < m.count; first += 4) {
    axes(m, first, flip, nx, ny);
    if (parts(nx, ny)) return true;
  }
  return false;
}
#endif

// The sweep runs the body in a straight line and an even turn from where the step began to where
// the solver left it, and stops where the cores come nearer than its target. Along any fixed axis
// the cores' gap now, less what the motion can have closed of it at some moment of the step, is a
// floor under their distance all through the step. With both moving, a point of either lies off
// its place at the end, at any moment of the step, by at most the rest of its centre's travel and
// of its turn at its reach: along a fixed axis the two cores close by no more than their relative
// travel and both turns. `spin` is the moving core's turn at its reach, `firstSpin` the first's.
bool CoresStayApart(const PlacedCore& s, b2Vec2 firstMoved, float firstTurned, float firstSpin, const PlacedCore& m, b2Vec2 moved,
                    float spin) {
  if (firstTurned > 0) spin += firstSpin;
  const b2Vec2 closing = moved - firstMoved;
  // Box2D's target and tolerance, and room for rounding.
  const float target = std::max(b2_linearSlop, s.radius + m.radius - 3.0f * b2_linearSlop) + 0.5f * b2_linearSlop;
#if defined(__SSE2__)
  if (s.polygon && m.polygon && !CoresWithoutLanes()) return AnyFaceParts(s, m, closing, spin, target);
#endif
  auto clear = [&](b2Vec2 n) { return Beyond(s, m, n) - std::max(0.0f, b2Dot(n, closing) + spin) > target; };
  // Any face's normal will do; the face the other core's middle lies farthest out of is the
  // likeliest, so each polygon's is tried before the rest.
  auto outmost = [](const PlacedCore& p, const PlacedCore& other) {
    b2Vec2 middle(0, 0);
    for (int i = 0; i < other.count; ++i) middle += other.v[i];
    middle *= 1.0f / static_cast<float>(other.count);
    int best = 0;
    float most = -b2_maxFloat;
    for (int i = 0; i < p.count; ++i)
      if (const float out = b2Dot(p.n[i], middle - p.v[i]); out > most) most = out, best = i;
    return best;
  };
  const int firstS = s.polygon ? outmost(s, m) : -1;
  if (firstS >= 0 && clear(s.n[firstS])) return true;
  const int firstM = m.polygon ? outmost(m, s) : -1;
  if (firstM >= 0 && clear(-m.n[firstM])) return true;
  if (s.polygon)
    for (int i = 0; i < s.count; ++i)
      if (i != firstS && clear(s.n[i])) return true;
  if (m.polygon)
    for (int i = 0; i < m.count; ++i)
      if (i != firstM && clear(-m.n[i])) return true;
  if (s.polygon && m.polygon) return false;
  // A circle: the axis from the other core's nearest point to its centre.
  const PlacedCore& round = m.polygon ? s : m;
  const PlacedCore& other = m.polygon ? m : s;
  b2Vec2 near = other.v[0];
  for (int i = 1; i < other.count; ++i)
    if (b2DistanceSquared(other.v[i], round.v[0]) < b2DistanceSquared(near, round.v[0])) near = other.v[i];
  b2Vec2 n = m.polygon ? near - round.v[0] : round.v[0] - near;
  return n.Normalize() > b2_epsilon && clear(n);
}

}  // namespace

namespace physics_detail {

/// The cores the solve's reports place to judge idle sweeps, kept by fixture until the solve
/// ends: a solved body stays where the solver left it until the sweeps begin, and a static one
/// all step, while ground pieces are met from every body on them and a body's own pieces from
/// each of its contacts. A fixture notes its entry's index (FixtureSlot); one that names another
/// fixture's entry, or none, was noted in an earlier round.
struct PlacedCores {
  struct Entry {
    explicit Entry(const b2Fixture* f) : fixture(f) {}  // the core's corners are left for PlaceCore
    const b2Fixture* fixture;
    bool placed = false;
    float reach = -1;  // below zero until asked
    PlacedCore core;
  };
  std::vector<Entry> entries;  // of this round

  void Forget() { entries.clear(); }
  /// The fixture's entry, placed on first asking.
  uint32_t Of(const b2Fixture* f) {
    const uint32_t k = FixtureSlot::Of(f);
    return k < entries.size() && entries[k].fixture == f ? k : Add(f);
  }
  /// The farthest point of the entry's core from its body's centre of mass.
  float Reach(Entry& e) {
    if (e.reach < 0) e.reach = ReachOf(e.core, e.fixture);
    return e.reach;
  }

 private:
  uint32_t Add(const b2Fixture* f) {
    const auto k = static_cast<uint32_t>(entries.size());
    FixtureSlot::Set(f, k);
    Entry& e = entries.emplace_back(f);
    e.placed = PlaceCore(f, e.core);
    return k;
  }
};

}  // namespace physics_detail

namespace physics_detail {

bool SweepFindsNothing(const b2Fixture* still, const b2Fixture* moving, b2Vec2 moved, float turned) {
  return SweepFindsNothing(still, b2Vec2_zero, 0, moving, moved, turned);
}

bool SweepFindsNothing(const b2Fixture* first, b2Vec2 firstMoved, float firstTurned, const b2Fixture* moving,
                       b2Vec2 moved, float turned) {
  PlacedCore s, m;
  if (!PlaceCore(first, s) || !PlaceCore(moving, m)) return false;
  const float firstSpin = firstTurned > 0 ? firstTurned * ReachOf(s, first) : 0.0f;
  return CoresStayApart(s, firstMoved, firstTurned, firstSpin, m, moved, turned * ReachOf(m, moving));
}

PlacedCoresAnswers AskPlacedCores(std::span<const std::vector<const b2Fixture*>> rounds) {
  PlacedCores cores;
  PlacedCoresAnswers out;
  for (const auto& round : rounds) {
    cores.Forget();
    for (const b2Fixture* f : round) out.entryOf.push_back(cores.entries[cores.Of(f)].fixture);
    out.entries.push_back(cores.entries.size());
  }
  return out;
}

}  // namespace physics_detail

inline uint32_t PhysicsWorld::Impl::PlaceOf(const b2Body* b) const {
  // natives is current from the parking on: no body is made, destroyed or listed while Box2D steps.
  const size_t n = idlePlaces.size();
  uint32_t k = physics_detail::BodyPlaceHint(b);
  if (k < n && natives[k] == b) return k;
  const RigidBody* r = BodyOf(b);  // past the hint's reach, or a body it does not know
  if (!r || r->worldIndex_ < 0) return kNoCandidate;
  k = static_cast<uint32_t>(r->worldIndex_);
  return k < n && natives[k] == b ? k : kNoCandidate;
}

// In line where the idle sweeps note a pair turned off: out of line it was a call per body of each.
inline void PhysicsWorld::Impl::NotePairOff(uint32_t pair, uint32_t place) {
  if (place == kNoCandidate) {
    pairsUnlisted = true;
    return;
  }
  pairOffLinks.push_back({pair, idlePlaces[place].pairsOff});
  idlePlaces[place].pairsOff = static_cast<uint32_t>(pairOffLinks.size() - 1);
}

void PhysicsWorld::Impl::IdleSweepsOff(b2Body* b) {
  // Box2D sweeps every moving body against the static shapes it has contacts with, at every step;
  // for a body resting on the ground or walking over it the sweep finds nothing. Once the solver
  // has left the body where it ends the step, a sweep that must come up empty is turned off
  // (Box2D's own way to pass a contact by) until the step ends. The body's island is solved as a
  // whole, and joints bind every moving body they reach into it: those are placed too, and a
  // piece touching nothing (a hand above the ground) has no contact report of its own to start from.
  // A listed body is marked in its place (its type's line tells it), one without in its record.
  IdlePlace* const places = idlePlaces.data();
  const bool motionFromRecords = physics_detail::IdleMotionFromRecords();
  auto& todo = idleScratch;
  todo.clear();
  auto reach = [&](b2Body* body) {
    if (body->GetType() != b2_dynamicBody || !body->IsEnabled()) return;
    const uint32_t k = PlaceOf(body);
    if (k != kNoCandidate) {
      if (places[k].first != kNoCandidate) return;
      places[k].first = 0;  // its range is set as it is judged
    } else {
      RigidBody* r = BodyOf(body);
      if (!r || r->sweepsOffStep_ == stepSerial) return;
      r->sweepsOffStep_ = stepSerial;
    }
    todo.push_back({body, k});
  };
  reach(b);
  while (!todo.empty()) {
    b2Body* const body = todo.back().body;
    const uint32_t place = todo.back().place;
    todo.pop_back();
    RigidBody* r = place == kNoCandidate ? BodyOf(body) : nullptr;
    uint32_t& first = r ? r->sweepsOffFirst_ : places[place].first;
    uint32_t& end = r ? r->sweepsOffEnd_ : places[place].end;
    first = static_cast<uint32_t>(sweepsOff.size());
    auto reachJoined = [&] {
      for (b2JointEdge* j = body->GetJointList(); j; j = j->next) reach(j->other);
    };
    // Only contacts the sweeps still see can be turned off, and each decision stands alone: the
    // body's share of those, noted as they were parked, is all there is to judge. Most bodies of
    // an island have none (a limb in the air).
    const bool listed = sweepCandidatesListed && place != kNoCandidate;
    if (listed && places[place].candidates == kNoCandidate) {
      end = first;
      reachJoined();
      continue;
    }
    // A listed body's motion over the step is read from its own first line: its island, solved
    // before any report of it, wrote where its sweep starts as the centre and angle the pass
    // before the step noted in its record (nothing moves a body between the two), and nothing
    // moves it again until the sweep events, which come after every island.
    b2Vec2 moved;
    float turned;
    if (!r && !motionFromRecords) {
      moved = body->GetWorldCenter() - SweepStartCenter(body);
      turned = std::fabs(body->GetAngle() - SweepStartAngle(body));
    } else {
      if (!r) r = BodyOf(body);
      moved = body->GetWorldCenter() - ToB2(r->stepCenter_);
      turned = std::fabs(body->GetAngle() - r->stepAngle_);
    }
    PlacedCores& cores = *placedCores;
    const b2Fixture* ownFixture = nullptr;
    uint32_t ownAt = 0;
    const bool bullet = body->IsBullet();
    // Kept inline: GCC leaves it out of line once the early exit above is there, a call a contact.
    // The contact's shape on this body and its other shape, and the other shape's body.
    auto judge = [&](b2Contact* c, const b2Fixture* f, const b2Fixture* otherFixture, const b2Body* otherBody)
                     __attribute__((always_inline)) {
      const b2BodyType otherType = otherBody->GetType();
      // A swept body's sweep against another moving body (Box2D's sweeps pass two bodies by when
      // neither is swept) is judged once both are placed: the other's island came first, or
      // this one holds both.
      const bool pair = otherType == b2_dynamicBody;
      if (pair ? !bullet && !otherBody->IsBullet() : otherType != b2_staticBody) return;
      if (!c->IsEnabled() || (pair && c->IsTouching())) return;
      if (f->IsSensor() || otherFixture->IsSensor()) return;
      b2Vec2 otherMoved = b2Vec2_zero;
      float otherTurned = 0;
      uint32_t otherPlace = kNoCandidate;
      if (pair) {
        if (otherBody == body) return;
        otherPlace = PlaceOf(otherBody);
        if (otherPlace != kNoCandidate) {
          if (places[otherPlace].first == kNoCandidate) return;
        } else {
          const RigidBody* o = BodyOf(otherBody);
          if (!o || o->sweepsOffStep_ != stepSerial) return;
        }
        if (otherPlace != kNoCandidate && !motionFromRecords) {
          otherMoved = otherBody->GetWorldCenter() - SweepStartCenter(otherBody);
          otherTurned = std::fabs(otherBody->GetAngle() - SweepStartAngle(otherBody));
        } else {
          const RigidBody* o = BodyOf(otherBody);
          otherMoved = otherBody->GetWorldCenter() - ToB2(o->stepCenter_);
          otherTurned = std::fabs(otherBody->GetAngle() - o->stepAngle_);
        }
      }
      if (f != ownFixture) {  // a body's contacts come mostly by piece
        ownFixture = f;
        ownAt = cores.Of(f);
      }
      const uint32_t otherAt = cores.Of(otherFixture);
      PlacedCores::Entry& own = cores.entries[ownAt];
      PlacedCores::Entry& other = cores.entries[otherAt];
      if (!own.placed || !other.placed) return;
      const float ownSpin = turned > 0 ? turned * cores.Reach(own) : 0.0f;
      const float otherSpin = otherTurned > 0 ? otherTurned * cores.Reach(other) : 0.0f;
      if (!CoresStayApart(other.core, otherMoved, otherTurned, otherSpin, own.core, moved, ownSpin)) return;
      c->SetEnabled(false);
      if (pair) {
        const auto k = static_cast<uint32_t>(pairsOff.size());
        pairsOff.push_back({c, true});
        pairsSorted = false;
        NotePairOff(k, place);
        NotePairOff(k, otherPlace);
      } else {
        sweepsOff.push_back(c);
      }
    };
    if (listed) {
      // Each candidate holds its shapes, as the parking found them: no load waits on the
      // contact's line of links, then on a shape's line for its body.
      const SweepCandidate* const candidates = sweepCandidates.data();
      for (uint32_t k = places[place].candidates; k != kNoCandidate;) {
        const SweepCandidate& s = candidates[k];
        k = s.next;
        judge(s.contact, s.own, s.other, s.other->GetBody());
      }
    } else {
      for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Fixture* fa = e->contact->GetFixtureA();
        const b2Fixture* fb = e->contact->GetFixtureB();
        const bool ownA = fa->GetBody() == body;
        judge(e->contact, ownA ? fa : fb, ownA ? fb : fa, e->other);
      }
    }
    end = static_cast<uint32_t>(sweepsOff.size());
    reachJoined();
  }
}

void PhysicsWorld::Impl::IdleSweepsBack(b2Body* b) {
  // A sweep event moved the body off the path its turned-off sweeps were judged by.
  if (b->GetType() != b2_dynamicBody) return;
  const uint32_t place = PlaceOf(b);
  RigidBody* r = nullptr;
  if (place != kNoCandidate) {
    if (idlePlaces[place].first == kNoCandidate) return;
  } else {
    r = BodyOf(b);
    if (!r || r->sweepsOffStep_ != stepSerial) return;
  }
  const uint32_t first = r ? r->sweepsOffFirst_ : idlePlaces[place].first;
  for (uint32_t i = first, end = r ? r->sweepsOffEnd_ : idlePlaces[place].end; i < end; ++i)
    if (b2Contact*& c = sweepsOff[i]) {
      c->SetEnabled(true);
      c = nullptr;
    }
  (r ? r->sweepsOffEnd_ : idlePlaces[place].end) = first;
  if (pairsOff.empty()) return;
  if (!pairsUnlisted) {
    if (place == kNoCandidate) return;  // then it has none
    uint32_t& head = idlePlaces[place].pairsOff;
    for (uint32_t k = head; k != kNoCandidate; k = pairOffLinks[k].next) {
      PairOff& p = pairsOff[pairOffLinks[k].pair];
      if (p.off && !p.contact->IsEnabled()) {
        p.contact->SetEnabled(true);
        p.off = false;
      }
    }
    // All of them are on now, and nothing turns a sweep off again once the events have begun.
    head = kNoCandidate;
    return;
  }
  if (!pairsSorted) {
    std::sort(pairsOff.begin(), pairsOff.end(), [](const PairOff& x, const PairOff& y) { return x.contact < y.contact; });
    pairsSorted = true;
  }
  for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
    if (e->contact->IsEnabled() || e->other->GetType() != b2_dynamicBody) continue;
    auto it = std::lower_bound(pairsOff.begin(), pairsOff.end(), e->contact,
                               [](const PairOff& x, const b2Contact* c) { return x.contact < c; });
    if (it != pairsOff.end() && it->contact == e->contact && it->off) {
      e->contact->SetEnabled(true);
      it->off = false;
    }
  }
}

namespace {

/// Box2D keeps the contact list's links protected; member pointers named through
/// this derived class reach them.
struct ContactLinks : b2Contact {
  static b2Contact*& Next(b2Contact* c) { return c->*(&ContactLinks::m_next); }
  static b2Contact*& Prev(b2Contact* c) { return c->*(&ContactLinks::m_prev); }
  static uint32 Flags(const b2Contact* c) { return c->*(&ContactLinks::m_flags); }
  // Each edge names the body at its other end: B's edge names the first shape's body.
  static b2Body* BodyA(const b2Contact* c) { return (c->*(&ContactLinks::m_nodeB)).other; }
  static b2Body* BodyB(const b2Contact* c) { return (c->*(&ContactLinks::m_nodeA)).other; }
};

b2Contact*& ListHead(b2World& world) { return const_cast<b2ContactManager&>(world.GetContactManager()).m_contactList; }

}  // namespace

void PhysicsWorld::Impl::ParkSkippedContacts() {
  // After every sweep event Box2D walks the world's whole contact list again, one cache
  // miss per contact; a crowd has tens of thousands its sweeps pass by, or that the solver
  // already holds. From the first solved island to the step's end those are left out of
  // the list (the solver and the sweeps' islands reach contacts through their bodies, never
  // through the list), and the list is put back in its own order after the step.
  // A contact left out keeps its own links, so the list comes back whole once the kept ones'
  // links are put back.
  keptLinks.clear();
  keptHead = nullptr;
  if (!placedCores) placedCores = std::make_unique<PlacedCores>();
  placedCores->Forget();  // the solve about to report may move every body
  parkedHead = world.GetContactList();
  (void)Natives();  // the places are those of the list as it is now
  idlePlaces.assign(natives.size(), {kNoCandidate, kNoCandidate, kNoCandidate, kNoCandidate});
  sweepCandidates.clear();
  pairOffLinks.clear();
  pairsUnlisted = false;
  b2Contact* last = nullptr;
  // Each moving body's chain of the contacts left in the list (its share the idle sweeps judge).
  IdlePlace* const places = idlePlaces.data();
  auto note = [&](b2Contact* c, const b2Fixture* own, const b2Fixture* other, const b2Body* b) {
    if (b->GetType() != b2_dynamicBody) return;
    const uint32_t k = PlaceOf(b);
    if (k == kNoCandidate) return;
    sweepCandidates.push_back({c, own, other, places[k].candidates});
    places[k].candidates = static_cast<uint32_t>(sweepCandidates.size() - 1);
  };
  // What the sweeps' tests and the chains read of a contact lies on its own lines, which are asked
  // for ahead: the bodies from its edges (each set with the contact, a shape's body never changes),
  // and whether a shape is a sensor from the bit our pairing gives the contact.
  const bool sensedMarked = physics_detail::PairingTakenOver();
  auto visit = [&](b2Contact* c) __attribute__((always_inline)) {
    parkedTouching.push_back(c->IsTouching());
    const b2Body* a = ContactLinks::BodyA(c);
    const b2Body* b = ContactLinks::BodyB(c);
    const bool sensed = sensedMarked ? (ContactLinks::Flags(c) & physics_detail::kSensedContact) != 0
                                     : c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    if (SweepsSkip(sensed, a, b) || SolverHolds(c, a, b)) return;
    keptLinks.push_back({c, ContactLinks::Prev(c), c->GetNext()});
    if (last) ContactLinks::Next(last) = c;
    else keptHead = c;
    ContactLinks::Prev(c) = last;
    last = c;
    note(c, c->GetFixtureA(), c->GetFixtureB(), a);
    note(c, c->GetFixtureB(), c->GetFixtureA(), b);
  };
  // By the list's order (listed first where it does not hold): the whole list's, put back after
  // the step. Only links of contacts already passed are written.
  namespace at = physics_detail::contact_at;
  physics_detail::ContactOrder& order = contactOrder;
  const b2ContactManager& manager = world.GetContactManager();
  if (!physics_detail::ContactOrderKept()) order.listed = false;
  physics_detail::ListContacts(order, parkedHead, manager);
  order.Listed(physics_detail::ContactsEnded(manager), physics_detail::ContactEvents(manager));
  order.listed = physics_detail::ContactOrderKept();
  parkedTouching.clear();
  parkedTouching.reserve(order.contacts.size());
  constexpr size_t kSecondEdge = 64;  // its other body, between the links' and the shapes' lines (only asked for)
  physics_detail::EachAhead<at::kFlags, at::kNextEnd, kSecondEdge, at::kFixtures>(order.contacts, visit);
  // From here every turn of a contact's touching flag is noted, so that putting the list back
  // reads again only those.
  if (physics_detail::TouchingTurns& turns = physics_detail::TouchingTurnsHere(); turns.kept && physics_detail::ContactOrderKept())
    turns.Begin();
  if (last) ContactLinks::Next(last) = nullptr;
  ListHead(world) = keptHead;
  parked = true;
  parkedEnded = physics_detail::ContactsEnded(manager);
  parkedEvents = physics_detail::ContactEvents(manager);
  sweepCandidatesListed = true;
}

void PhysicsWorld::Impl::RestoreParkedContacts() {
  assert(!physics_detail::FarTestPending());  // the step's collide pass made it
  physics_detail::OfferContactOrder(nullptr, nullptr);  // none is left for a later pass
  sweepCandidatesListed = false;
  for (b2Contact* c : sweepsOff)
    if (c) {
      c->SetEnabled(true);
      ++figures.sweepsPassed;
    }
  sweepsOff.clear();
  for (const PairOff& p : pairsOff)
    if (p.off) p.contact->SetEnabled(true);
  pairsOff.clear();
  pairOffLinks.clear();
  idlePlaces.clear();
  pairsUnlisted = false;
  if (!parked) return;
  parked = false;
  // Contacts made during the step went in at the head; the rest follow in their old order. Where
  // none has ended since the parking, the one before the rest is the first made since.
  const b2ContactManager& manager = world.GetContactManager();
  b2Contact* lastNew = nullptr;
  if (!physics_detail::FirstMadeSince(manager, parkedEvents, parkedEnded, lastNew))
    for (b2Contact* c = world.GetContactList(); c && c != keptHead; c = c->GetNext()) lastNew = c;
#if !defined(NDEBUG)
  {
    b2Contact* walked = nullptr;
    for (b2Contact* c = world.GetContactList(); c && c != keptHead; c = c->GetNext()) walked = c;
    assert(walked == lastNew);
  }
#endif
  for (const KeptLinks& k : keptLinks) {
    ContactLinks::Prev(k.contact) = k.prev;
    ContactLinks::Next(k.contact) = k.next;
  }
  if (lastNew) ContactLinks::Next(lastNew) = parkedHead;
  else ListHead(world) = parkedHead;
  if (parkedHead) ContactLinks::Prev(parkedHead) = lastNew;
  // The links share the contact's first cache line with its flags: note the touching ones
  // here, so collecting the step's contacts need not walk the list again. The list's order, the
  // whole list's when parked, takes the ones made in the step first.
  physics_detail::ContactOrder& order = contactOrder;
  if (!physics_detail::ContactOrderKept()) order.listed = false;
  physics_detail::ListContacts(order, world.GetContactList(), manager);
  order.Listed(physics_detail::ContactsEnded(manager), physics_detail::ContactEvents(manager));
  order.listed = physics_detail::ContactOrderKept();
  auto& touching = touchingAfterStep;
  touching.clear();
  // Where no contact has ended since the parking, the list is the ones made since (their number
  // the log's events since) then the parked list as it was: a parked contact touches as it did
  // then unless an update turned its flag since, which the update noted.
  physics_detail::TouchingTurns& turns = physics_detail::TouchingTurnsHere();
  const uint64_t made = physics_detail::ContactEvents(manager) - parkedEvents;
  if (turns.on && !turns.lost && physics_detail::ContactOrderKept() &&
      physics_detail::ContactsEnded(manager) == parkedEnded && made <= order.contacts.size() &&
      order.contacts.size() - made == parkedTouching.size()) {
    b2Contact* const* const at = order.contacts.data();
    for (size_t i = 0; i < made; ++i)
      if (at[i]->IsTouching()) touching.push_back(at[i]);
    // A bit a turned contact, by its address's hash (a step turns hundreds): most contacts pass
    // by without the search.
    constexpr int kBitsLog = 14;
    std::array<uint64_t, (size_t{1} << kBitsLog) / 64> bits{};
    auto hash = [](const b2Contact* c) {
      return static_cast<size_t>((reinterpret_cast<uintptr_t>(c) * 0x9E3779B97F4A7C15ull) >> (64 - kBitsLog));
    };
    std::vector<b2Contact*>& turned = turns.turned;
    for (const b2Contact* c : turned) bits[hash(c) >> 6] |= uint64_t{1} << (hash(c) & 63);
    std::sort(turned.begin(), turned.end());
    const uint8_t* const was = parkedTouching.data();
    b2Contact* const* const kept = at + made;
    const size_t n = parkedTouching.size();
    const size_t first = touching.size();
    touching.resize(first + n);
    b2Contact** const out = touching.data() + first;
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
      b2Contact* const c = kept[i];
      const size_t h = hash(c);
      const bool now = (bits[h >> 6] >> (h & 63) & 1) && std::binary_search(turned.begin(), turned.end(), c)
                           ? c->IsTouching()
                           : was[i] != 0;
      out[k] = c;
      k += now;
    }
    touching.resize(first + k);
    turns.answered = true;
#if !defined(NDEBUG)
    size_t listed = 0;
    for (b2Contact* c : order.contacts)
      if (c->IsTouching()) {
        assert(listed < touching.size() && touching[listed] == c);
        ++listed;
      }
    assert(listed == touching.size());
#endif
  } else {
    physics_detail::EachAhead<physics_detail::contact_at::kFlags>(order.contacts, [&](b2Contact* c) {
      if (c->IsTouching()) touching.push_back(c);
    });
  }
  turns.on = false;
  keptLinks.clear();
  keptHead = nullptr;
  parkedHead = nullptr;
  touchingListed = true;
}

// ---- PhysicsWorld ----

namespace {
/// Current's last answer, or none: a world forgets itself here as it goes.
std::atomic<PhysicsWorld*> g_currentWorld{nullptr};
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  for (uint32_t& row : layerCollides_) row = 0xFFFFFFFFu;
  impl_ = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld() {
  PhysicsWorld* self = this;
  g_currentWorld.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
  // Components outliving the module (they should not) must not touch it.
  for (RigidBody* b : bodies_) {
    b->boxBody_ = nullptr;
    b->world_ = nullptr;
    b->worldIndex_ = -1;
  }
  for (Collider* c : colliders_) {
    c->native_->fixtures.clear();
    c->native_->staticBody = nullptr;
    c->body_ = nullptr;
    c->world_ = nullptr;
    c->worldIndex_ = -1;
  }
  for (Joint* j : joints_) {
    j->native_ = {};
    j->world_ = nullptr;
    j->worldIndex_ = -1;
  }
}

PhysicsWorld& PhysicsWorld::Current() {
  // The last answer while it is the current engine's: the module lives as long as its engine and
  // forgets itself on the way out, so a kept world is never a dead one. The lookup by type costs a
  // name compare per module, and the step asks about a million times in a battle.
  Engine* engine = Engine::Current();
  if (PhysicsWorld* kept = g_currentWorld.load(std::memory_order_acquire); kept && &kept->engine_ == engine)
    return *kept;
  PhysicsWorld& world = engine->GetModule<PhysicsWorld>();
  g_currentWorld.store(&world, std::memory_order_release);
  return world;
}



void PhysicsWorld::SetGravity(Vec2 g) {
  if (!g.IsFinite()) return;
  gravity_ = g;
  impl_->world.SetGravity(ToB2(g));
}

void PhysicsWorld::SetMaxRotationSpeed(float dps) {
  if (!(dps > 0)) return;
  maxRotationSpeed_ = dps;
}

void PhysicsWorld::SetIterations(int velocity, int position) {
  if (velocity > 0 && velocity < 1000) velocityIterations_ = velocity;
  if (position > 0 && position < 1000) positionIterations_ = position;
}

// ---- Collision rules ----

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return true;
  return (layerCollides_[a] >> b) & 1u;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !LayersCollide(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (GetIgnoreLayerCollision(a, b) == ignore) return;
  if (ignore) {
    layerCollides_[a] &= ~(1u << b);
    layerCollides_[b] &= ~(1u << a);
  } else {
    layerCollides_[a] |= 1u << b;
    layerCollides_[b] |= 1u << a;
  }
  refilterLayers_ |= (1u << a) | (1u << b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const { return PairIgnored(a, b); }

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  uint64_t key = PairKey(a.InstanceId(), b.InstanceId());
  if (ignore) {
    if (!ignoredPairs_.Insert(key)) return;
    a.ignorePartners_.push_back(&b);
    b.ignorePartners_.push_back(&a);
    a.ignoreIds_.push_back(b.InstanceId());
    b.ignoreIds_.push_back(a.InstanceId());
  } else {
    if (!ignoredPairs_.Erase(key)) return;
    ++liftedPairs_;
    a.pairRuleLostAt_ = b.pairRuleLostAt_ = liftedPairs_;
    std::erase(a.ignorePartners_, &b);
    std::erase(b.ignorePartners_, &a);
    DropId(a.ignoreIds_, b.InstanceId());
    DropId(b.ignoreIds_, a.InstanceId());
  }
  Refilter(&a);
  Refilter(&b);
}

void PhysicsWorld::ForgetPairs(Collider* c) {
  // Not counted as lifted, but past the count so far: whoever asserted one of these pairs looks again.
  for (Collider* other : c->ignorePartners_) {
    ignoredPairs_.Erase(PairKey(c->InstanceId(), other->InstanceId()));
    std::erase(other->ignorePartners_, c);
    DropId(other->ignoreIds_, c->InstanceId());
    c->pairRuleLostAt_ = other->pairRuleLostAt_ = liftedPairs_ + 1;
  }
  c->ignorePartners_.clear();
  c->ignoreIds_.clear();
}

void PhysicsWorld::ApplyMaterial(Collider* c) {
  c->materialVersion_ = c->material_ ? c->material_->Version() : 0;
  for (b2Fixture* f : c->native_->fixtures) {
    f->SetFriction(c->Friction());
    f->SetRestitution(c->Bounciness());
  }
  if (c->native_->fixtures.empty()) return;
  for (b2ContactEdge* e = c->native_->fixtures[0]->GetBody()->GetContactList(); e; e = e->next) {
    Collider* a = ColliderOf(e->contact->GetFixtureA());
    Collider* b = ColliderOf(e->contact->GetFixtureB());
    if (a != c && b != c) continue;
    e->contact->ResetFriction();
    e->contact->ResetRestitution();
  }
}

void PhysicsWorld::Refilter(Collider* c) {
  if (impl_->world.IsLocked()) return;
  for (b2Fixture* f : c->native_->fixtures) f->Refilter();
}

// ---- Registry ----

void PhysicsWorld::AddBody(RigidBody* b) {
  if (b->worldIndex_ >= 0) return;
  b->worldIndex_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  ++impl_->bodyChanges;
}

void PhysicsWorld::RemoveBody(RigidBody* b) {
  if (b->worldIndex_ < 0) return;
  int i = b->worldIndex_;
  bodies_[i] = bodies_.back();
  bodies_[i]->worldIndex_ = i;
  bodies_.pop_back();
  b->worldIndex_ = -1;
  ++impl_->bodyChanges;
}

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->worldIndex_ >= 0) return;
  c->worldIndex_ = static_cast<int>(colliders_.size());
  colliders_.push_back(c);
  ++registryVersion_;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  if (c->worldIndex_ < 0) return;
  int i = c->worldIndex_;
  colliders_[i] = colliders_.back();
  colliders_[i]->worldIndex_ = i;
  colliders_.pop_back();
  c->worldIndex_ = -1;
  ++registryVersion_;
}

void PhysicsWorld::AddJoint(Joint* j) {
  if (j->worldIndex_ >= 0) return;
  j->worldIndex_ = static_cast<int>(joints_.size());
  joints_.push_back(j);
  impl_->unbuiltJoints.resize((joints_.size() + 63) / 64, 0);
  impl_->MarkJointUnbuilt(j->worldIndex_);
}

void PhysicsWorld::RemoveJoint(Joint* j) {
  if (j->worldIndex_ < 0) return;
  int i = j->worldIndex_;
  const size_t last = joints_.size() - 1;
  std::vector<uint64_t>& bits = impl_->unbuiltJoints;
  // The last joint takes the place, and its mark with it.
  const uint64_t lastUnbuilt = bits[last / 64] >> (last % 64) & 1u;
  bits[last / 64] &= ~(uint64_t{1} << (last % 64));
  if (static_cast<size_t>(i) != last) {
    bits[static_cast<size_t>(i) / 64] &= ~(uint64_t{1} << (i % 64));
    bits[static_cast<size_t>(i) / 64] |= lastUnbuilt << (i % 64);
  }
  joints_[i] = joints_.back();
  joints_[i]->worldIndex_ = i;
  joints_.pop_back();
  j->worldIndex_ = -1;
}

void PhysicsWorld::Impl::MarkJointUnbuilt(int index) {
  if (index < 0) return;
  const auto i = static_cast<size_t>(index);
  if (i / 64 < unbuiltJoints.size()) unbuiltJoints[i / 64] |= uint64_t{1} << (i % 64);
}

void PhysicsWorld::RetryJoints() {
  // Most joints are built, and a dormant one waits to be woken: only the rest are tried, in
  // the list's order, since the order joints are made in is the order the solver takes them.
  std::vector<uint64_t>& bits = impl_->unbuiltJoints;
  for (size_t w = 0; w < bits.size(); ++w) {
    for (uint64_t word = bits[w]; word; word = bits[w] & (~uint64_t{0} << 1 << std::countr_zero(word))) {
      const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(word));
      if (i >= joints_.size()) break;
      Joint* j = joints_[i];
      if (!j->native_.joint && !j->dormant_) j->TryCreate();
      if (j->native_.joint || j->dormant_) bits[w] &= ~(uint64_t{1} << (i % 64));
    }
  }
}

void PhysicsWorld::DetachCollider(Collider* c) {
  ++impl_->carrierChanges;  // attaching starts here too
  if (c->body_) {
    RigidBody* rb = c->body_;
    // Each DestroyFixture resets the body's mass; nothing below touches the body before UpdateMass.
    const uint64_t resets = physics_detail::MassResets();
    if (rb->boxBody_)
      for (b2Fixture* f : c->native_->fixtures) rb->boxBody_->DestroyFixture(f);
    auto& list = rb->colliders_;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    c->native_->fixtures.clear();
    c->body_ = nullptr;
    rb->UpdateMassAfterReset(resets);
  }
  c->native_->fixtures.clear();
  if (c->native_->staticBody) {
    impl_->EndBody(c->native_->staticBody);
    c->native_->staticBody = nullptr;
  }
}

void PhysicsWorld::AttachCollider(Collider* c) {
  DetachCollider(c);
  if (!c->IsActiveAndEnabled()) return;
  SceneObject& obj = c->Owner();
  RigidBody* rb = nullptr;
  for (SceneObject* o = &obj; o && !rb; o = o->Parent()) {
    RigidBody* r = o->GetComponent<RigidBody>();
    if (r && r->boxBody_ && r->IsActiveAndEnabled()) rb = r;
  }
  b2Body* target;
  Affine2 toFrame;
  if (rb) {
    target = rb->boxBody_;
    toFrame = FrameOf(rb->Owner()).Inverse() * obj.LocalToWorld();
    c->chainHash_ = ChainHash(&obj, &rb->Owner());
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(obj.Position().xy());
    def.angle = obj.Rotation() * kDeg2Rad;
    c->native_->staticBody = impl_->MakeBody(def);
    ForgetContacts(c->native_->staticBody);
    target = c->native_->staticBody;
    toFrame = FrameOf(obj).Inverse() * obj.LocalToWorld();
    c->chainHash_ = ChainHash(&obj);
  }
  ShapeBuilder& shapes = impl_->shapes;
  shapes.Clear();
  c->BuildInto(toFrame, shapes);
  b2FixtureDef fd;
  fd.density = c->density_;
  fd.friction = c->Friction();
  fd.restitution = c->Bounciness();
  fd.isSensor = c->trigger_;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
  // A fixture made with a density resets the body's mass; what follows up to UpdateMass only
  // reads the body (its reach) or touches the broad phase's layers.
  const uint64_t resets = physics_detail::MassResets();
  for (const b2PolygonShape& p : shapes.polygons) {
    fd.shape = &p;
    c->native_->fixtures.push_back(target->CreateFixture(&fd));
  }
  for (const b2CircleShape& s : shapes.circles) {
    fd.shape = &s;
    c->native_->fixtures.push_back(target->CreateFixture(&fd));
  }
  if (rb) MeasureReach(*target, rb->native_->reach);
  c->layer_ = obj.Layer();
  c->layerVersion_ = obj.LayerVersion();
  impl_->TellLayers(*c);
  c->materialVersion_ = c->material_ ? c->material_->Version() : 0;
  if (rb) {
    c->body_ = rb;
    rb->colliders_.push_back(c);
    rb->UpdateMassAfterReset(resets);
  }
}

void PhysicsWorld::Impl::TellLayers(const Collider& c) {
  b2BroadPhase& phase = const_cast<b2BroadPhase&>(world.GetContactManager().m_broadPhase);
  for (b2Fixture* f : c.native_->fixtures) {
    // A chain carries every layer: the queries keep its pieces whatever their layers.
    const uint32_t bit = f->GetType() == b2Shape::e_chain ? 0u : LayerBit(f);
    for (int32 i = 0; i < FixtureProxies::Count(f); ++i)
      physics_detail::TellLayers(phase, FixtureProxies::Of(f)[i].proxyId, bit ? bit : ~0u);
  }
}

uint32_t PhysicsWorld::Impl::TreeLayers(const QueryFilter& filter) const {
  const Scene& scene = owner.engine_.GetScene();
  if (!SynchronizeTakenOver() || toldScene != &scene || toldLayers != scene.LayerVersion()) return ~0u;
  return filter.layerMask;
}

void PhysicsWorld::ReattachBelow(SceneObject& obj, RigidBody* leaving) {
  auto& list = impl_->colliderScratch;
  list.clear();
  if (leaving)
    for (Collider* c : colliders_)
      if (c->body_ == leaving) list.push_back(c);
  for (Collider* c : obj.GetComponentsInChildren<Collider>(false))
    if (c->worldIndex_ >= 0 && std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
  // Copy: attaching may run again from inside (mass updates do not, but be safe).
  std::vector<Collider*> todo(list.begin(), list.end());
  for (Collider* c : todo)
    if (c->worldIndex_ >= 0) AttachCollider(c);
}

// ---- The step ----

inline bool PhysicsWorld::Impl::ChainUnchanged(RigidBody* b) {
  if (!b->boxBody_) return true;
  const SceneObject& obj = b->Owner();
  // The pieces of one object share a parent and mostly lie together in the list: within one
  // pass over the bodies (which changes no transform) its chain is hashed once.
  if (const SceneObject* parent = obj.Parent(); !parentMemoSet || parent != parentMemo) {
    parentMemo = parent;
    parentMemoHash = ChainHash(parent);
    parentMemoSet = true;
  }
  b->parentsHash_ = parentMemoHash;
  return MixObject(parentMemoHash, &obj) == b->chainHash_;
}

bool PhysicsWorld::SyncBody(RigidBody* b) {
  if (impl_->ChainUnchanged(b)) return false;
  b2Body* bb = b->boxBody_;
  SceneObject& obj = b->Owner();
  const uint64_t h = MixObject(b->parentsHash_, &obj);
  b->chainHash_ = h;
  ancestryDirty_ = true;
  Vec2 p = obj.Position().xy();
  float deg = obj.Rotation();
  bool moved = (p - b->renderPos_).SqrLength() > 1e-10f;
  bool turned = std::fabs(deg * kDeg2Rad - b->renderAngle_) > 1e-6f;
  if (moved || turned) {
    Vec2 np = moved ? p : FromB2(bb->GetPosition());
    float na = turned ? deg * kDeg2Rad : bb->GetAngle();
    bb->SetTransform(ToB2(np), na);
    bb->SetAwake(true);
    b->prevPos_ = b->renderPos_ = b->frozenAt_ = np;
    b->prevAngle_ = b->renderAngle_ = na;
  }
  Vec2 scale = obj.LossyScale();
  if (!(scale == b->lastScale_)) {
    b->lastScale_ = scale;
    auto& todo = impl_->colliderScratch;
    todo.assign(b->colliders_.begin(), b->colliders_.end());
    for (Collider* c : todo) AttachCollider(c);
  }
  return true;
}

bool PhysicsWorld::TakeNotedBodies(std::vector<uint32_t>& out) {
  Scene& scene = engine_.GetScene();
  out.clear();
  const bool kept = !scene.PoseNotesLost();
  if (kept && !scene.PoseNotes().empty()) {
    Impl& m = *impl_;
    auto& mark = m.noteMarks;
    if (++m.noteMark == 0) {
      std::fill(mark.begin(), mark.end(), 0u);
      m.noteMark = 1;
    }
    const uint32_t marked = m.noteMark;
    // Each object once: whatever lies below an object walked was walked with it.
    auto walk = [&](auto& self, const SceneObject& o) -> void {
      const uint32_t slot = o.RefSlot();
      if (slot >= mark.size()) mark.resize(slot + 1, 0u);
      if (mark[slot] == marked) return;
      mark[slot] = marked;
      for (const auto& c : o.AllComponents())
        if (const RigidBody* b = SceneObject::ComponentAs<RigidBody>(c.get()); b && b->world_ == this && b->worldIndex_ >= 0)
          out.push_back(static_cast<uint32_t>(b->worldIndex_));
      for (const SceneObject* child : o.Children()) self(self, *child);
    };
    for (const Ref<SceneObject>& note : scene.PoseNotes())
      if (const SceneObject* o = note.Get()) walk(walk, *o);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  scene.ClearPoseNotes();
  return kept;
}

void PhysicsWorld::SyncChangedBodies() {
  impl_->parentMemoSet = false;
  // Read again after each sync, which may change the list.
  RigidBody* const* bodies = bodies_.data();
  size_t bodyCount = bodies_.size();
  size_t i = 0;
  auto& noted = impl_->notedBodies;
  const uint64_t changes = impl_->bodyChanges;
  if (TakeNotedBodies(noted) && !impl_->askEveryBody && !impl_->bodiesShareObjects) {
    // A built body's chain hash and its parents' are those of its chain when it was built or last
    // synced or written, and every object on the chain is watched from the build on (re-parenting
    // watches the new parents): only a chain with a noted object can hash otherwise. Until a sync
    // changes the list the other bodies are passed by as their checks would pass them.
    i = bodyCount;
    for (const uint32_t at : noted) {
      if (impl_->ChainUnchanged(bodies[at])) continue;
      SyncBody(bodies[at]);
      bodies = bodies_.data();
      bodyCount = bodies_.size();
      if (impl_->bodyChanges != changes) {
        i = at + 1;
        break;
      }
    }
  }
  for (; i < bodyCount; ++i)
    if (!impl_->ChainUnchanged(bodies[i])) {
      SyncBody(bodies[i]);
      bodies = bodies_.data();
      bodyCount = bodies_.size();
    }
  // A body moved into a place the pass had left behind went unasked, as every pass leaves it: the
  // next pass asks every body, to find it where the walk of every body would.
  impl_->askEveryBody = impl_->bodyChanges != changes;
}

void PhysicsWorld::SyncTransforms() {
  // Bodies: teleports from outside transform changes, scale changes.
  SyncChangedBodies();
  // Colliders: layers, materials, moved child shapes and static colliders.
  const uint32_t refilter = refilterLayers_;
  refilterLayers_ = 0;
  // The scene counts every object's layer change: while it has counted none since the last pass
  // (and colliders attached since took their object's), every collider's layer is as it was.
  const bool layersMayDiffer =
      impl_->toldScene != &engine_.GetScene() || impl_->toldLayers != engine_.GetScene().LayerVersion();
  const bool layersAsked = layersMayDiffer || refilter;
  // Likewise every material change: with none counted since the last pass, every collider's
  // fixtures have its material's surface (one given a material, or attached, takes it at once).
  const bool materialsMayDiffer = impl_->toldMaterials != PhysicsMaterial::Changes();
  // The list is read again after each call that may change it, and only then: with no call in
  // between, the compiler would read its ends at every collider.
  Collider* const* list = colliders_.data();
  size_t count = colliders_.size();
  auto reread = [&] {
    list = colliders_.data();
    count = colliders_.size();
  };
  Impl& m = *impl_;
  auto listKept = [&] {
    return m.checkedCarriers == m.carrierChanges && m.checkedBodies == m.bodyChanges &&
           m.checkedRegistry == registryVersion_;
  };
  size_t i = 0;
  if (!layersAsked && !materialsMayDiffer && listKept()) {
    // Only the chain checks can find work, and only for the listed colliders, until the first call:
    // that may change any collider's body or place, so the rest of the list is walked whole below,
    // as the walk of every collider would have gone on from there.
    i = count;
    for (const uint32_t at : m.chainChecked) {
      Collider* c = list[at];
      SceneObject& obj = c->Owner();
      if (c->body_ ? ChainHash(&obj, &c->body_->Owner()) == c->chainHash_ : ChainHash(&obj) == c->chainHash_) continue;
      AttachCollider(c);
      reread();
      i = at + 1;
      break;
    }
  }
  for (; i < count; ++i) {
    Collider* c = list[i];
    SceneObject& obj = c->Owner();
    if (layersAsked) {
      if (layersMayDiffer && obj.LayerVersion() != c->layerVersion_) {
        c->layerVersion_ = obj.LayerVersion();
        c->layer_ = obj.Layer();
        impl_->TellLayers(*c);
        Refilter(c);
        reread();
      } else if (refilter && (refilter >> (c->layer_ & 31) & 1u)) {
        Refilter(c);
        reread();
      }
    }
    if (materialsMayDiffer && c->material_ && c->material_->Version() != c->materialVersion_) {
      ApplyMaterial(c);
      reread();
    }
    if (c->body_) {
      if (&obj != &c->body_->Owner() && ChainHash(&obj, &c->body_->Owner()) != c->chainHash_) {
        AttachCollider(c);
        reread();
      }
    } else if (ChainHash(&obj) != c->chainHash_) {
      AttachCollider(c);  // a static collider moved, turned or scaled: rare, rebuild it
      reread();
    }
  }
  if (!listKept()) {
    m.chainChecked.clear();
    for (size_t k = 0; k < colliders_.size(); ++k) {
      const Collider* c = colliders_[k];
      if (!c->body_ || &c->Owner() != &c->body_->Owner()) m.chainChecked.push_back(static_cast<uint32_t>(k));
    }
    m.checkedCarriers = m.carrierChanges;
    m.checkedBodies = m.bodyChanges;
    m.checkedRegistry = registryVersion_;
  }
  impl_->toldScene = &engine_.GetScene();
  impl_->toldLayers = engine_.GetScene().LayerVersion();
  impl_->toldMaterials = PhysicsMaterial::Changes();
  RetryJoints();
}

void PhysicsWorld::SyncBeforeStep(float dt) {
  SyncTransforms();
  const float maxW = maxRotationSpeed_ * kDeg2Rad;
  // The same pass finds the fast continuous bodies for UpdateSweeps: a body's speed is read as
  // this pass leaves it, and no other body's is read.
  auto& fast = impl_->sweepScratch;
  fast.clear();
  // The same pass notes what the last pass of UpdateSweeps would otherwise read every body again
  // for: the bodies with a budget of left-out pairs, the bullets, and the awake count. A body's
  // budget, bullet flag, type and sleep change from here to that pass only in that pass itself.
  auto& budgeted = impl_->sweepBudgeted;
  auto& marked = impl_->sweepMarked;
  budgeted.clear();
  marked.clear();
  StepFigures& figures = impl_->figures;
  // No body has been moved to a target or frozen yet: none has a move to set up (the same below).
  const bool movedOrFrozen = BodiesMovedOrFrozen();
  // The bodies and their Box2D bodies lie scattered, and the syncs before read only the few below
  // noted changes: a body's two lines this reads (its type and pose; its sweep's state and its
  // step's motion) are asked for eight turns ahead, its Box2D body's two lines four ahead.
  for (size_t i = 0; i < bodies_.size(); ++i) {
    if (i + 8 < bodies_.size()) {
      const RigidBody* a = bodies_[i + 8];
      __builtin_prefetch(&a->boxBody_);
      __builtin_prefetch(&a->offerAll_);
    }
    if (i + 4 < bodies_.size()) {
      const char* bb = reinterpret_cast<const char*>(bodies_[i + 4]->boxBody_);
      __builtin_prefetch(bb);
      __builtin_prefetch(bb + 64);
    }
    RigidBody* b = bodies_[i];
    b->sweepNear_ = b->sweepCrowded_ = b->sweepPaired_ = b->sweepTold_ = b->offerAll_ = false;
    if (b->offerBudget_ >= 0) budgeted.push_back(static_cast<uint32_t>(i));
    b2Body* bb = b->boxBody_;
    if (!bb) continue;
    if (movedOrFrozen && b->type_ != BodyType::Static && (b->moveTargetSet_ || b->moveRotationSet_) && dt > 0) {
      b->velocityBeforeMove_ = FromB2(bb->GetLinearVelocity());
      b->angularBeforeMove_ = bb->GetAngularVelocity();
      if (b->moveTargetSet_) bb->SetLinearVelocity(ToB2((b->moveTarget_ - FromB2(bb->GetPosition())) / dt));
      if (b->moveRotationSet_) bb->SetAngularVelocity((b->moveAngle_ - bb->GetAngle()) / dt);
      bb->SetAwake(true);
    }
    // The limit holds for the turn this step integrates, not only for the velocity it leaves.
    if (b->type_ == BodyType::Dynamic && !b->moveRotationSet_) {
      float w = bb->GetAngularVelocity();
      if (std::fabs(w) > maxW) bb->SetAngularVelocity(w > 0 ? maxW : -maxW);
    }
    b->prevPos_ = FromB2(bb->GetPosition());
    b->prevAngle_ = bb->GetAngle();
    b->stepVelocity_ = FromB2(bb->GetLinearVelocity());
    b->stepCenter_ = FromB2(bb->GetWorldCenter());
    b->stepAngular_ = bb->GetAngularVelocity();
    b->stepAngle_ = bb->GetAngle();
    b->stepped_ = true;
    if (bb->IsBullet()) marked.push_back(b);
    if (bb->GetType() == b2_dynamicBody && bb->IsAwake()) ++figures.awake;
    if ((b->continuous_ || bb->IsBullet()) && b->MovesFast(dt)) fast.push_back(b);
  }
  UpdateSweeps(dt);
}

namespace {

constexpr float kMoverCell = 2.5f;  // metres
constexpr int kMoverCellsMost = 160;  // a side; what lies beyond falls in the edge cells

int MoverCell(float at, float origin, int cells) {
  const float v = (at - origin) * (1 / kMoverCell);
  if (!(v >= 0)) return 0;
  return v >= static_cast<float>(cells) ? cells - 1 : static_cast<int>(v);
}

/// The cells of a box's sides (lower x, upper x, lower y, upper y) in a grid `width` by `height`
/// from `origin`, each as a single side's cell is found by `cell`: the side's offset from the
/// origin times `step` (the inverse of the cell's size), clamped to the grid (NaN to 0) and cut to
/// a whole number; worked four at once, to the bit, where SSE2 is.
template <class Cell>
void SideCells(const b2AABB& box, b2Vec2 origin, int width, int height, float step, Cell cell, int32 (&out)[4]) {
#if defined(__SSE2__)
  (void)cell;
  const __m128 at = _mm_setr_ps(box.lowerBound.x, box.upperBound.x, box.lowerBound.y, box.upperBound.y);
  const __m128 off = _mm_sub_ps(at, _mm_setr_ps(origin.x, origin.x, origin.y, origin.y));
  const __m128 v = _mm_mul_ps(off, _mm_set1_ps(step));
  // max answers its second operand, 0, for NaN; past the last cell's start is the last cell.
  const float right = static_cast<float>(width - 1), top = static_cast<float>(height - 1);
  const __m128 clamped = _mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), _mm_setr_ps(right, right, top, top));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_cvttps_epi32(clamped));
#else
  (void)step;
  out[0] = cell(box.lowerBound.x, origin.x, width);
  out[1] = cell(box.upperBound.x, origin.x, width);
  out[2] = cell(box.lowerBound.y, origin.y, height);
  out[3] = cell(box.upperBound.y, origin.y, height);
#endif
}

}  // namespace

template <class Meet>
void PhysicsWorld::Impl::CountPairsAhead(float dt, float flingShare, std::span<const uint32_t> members, Meet& meet) {
  struct Walk {
    Impl* impl = nullptr;
    Meet* meet = nullptr;
    const b2BroadPhase* phase = nullptr;
    std::span<const SweepReach> shapes;  // the solid shapes of a group of fast bodies, asked in one walk of the tree
    std::span<const uint32_t> meets;     // for each shape, the layers its own layer collides with
    std::span<const ReachLanes> lanes;   // the shapes' query boxes, four a block
    uint32_t anyMeets = 0;               // all of those
    bool operator()(int32 id) {
      b2Fixture* f = static_cast<b2FixtureProxy*>(phase->GetUserData(id))->fixture;
      // Nothing meets a trigger, nor a shape on a layer its own does not collide with: those
      // leave before the boxes are compared.
      if (f->IsSensor()) return true;
      return Offer(f, LayerBit(f), FixtureProxies::Of(f)[0].proxyId);
    }
    static uint32_t LayerBit(const b2Fixture* f) {
      const Collider* c = ColliderOf(f);
      return c ? 1u << (c->layer_ & 31) : 0u;
    }
    /// A solid shape met: its collider's layer bit (none without a collider) and the proxy whose
    /// tree box stands for it.
    bool Offer(b2Fixture* f, uint32_t layer, int32 box) {
      if (layer && !(anyMeets & layer)) return true;
      // The walk met f because its tree box overlaps the box of all the group's shapes; each
      // shape meets it where that tree box overlaps the shape's own (our shapes are polygons
      // and circles, one proxy each).
#if defined(__SSE2__)
      // Four shapes at a time, each lane QueryBox::Meets's test (a lane's compare fails on NaN
      // as that one's does): the shapes met are counted in their order.
      const b2AABB& tree = phase->GetFatAABB(box);
      const __m128 loX = _mm_set1_ps(tree.lowerBound.x), loY = _mm_set1_ps(tree.lowerBound.y);
      const __m128 upX = _mm_set1_ps(tree.upperBound.x), upY = _mm_set1_ps(tree.upperBound.y);
      for (size_t k = 0; k < lanes.size(); ++k) {
        const ReachLanes& l = lanes[k];
        const __m128 apart = _mm_or_ps(_mm_or_ps(_mm_cmpgt_ps(_mm_load_ps(l.loX), upX), _mm_cmpgt_ps(_mm_load_ps(l.loY), upY)),
                                       _mm_or_ps(_mm_cmpgt_ps(loX, _mm_load_ps(l.upX)), _mm_cmpgt_ps(loY, _mm_load_ps(l.upY))));
        for (unsigned met = l.used & ~static_cast<unsigned>(_mm_movemask_ps(apart)); met; met &= met - 1)
          if (const size_t i = 4 * k + static_cast<size_t>(std::countr_zero(met)); !layer || (meets[i] & layer)) Count(shapes[i], f);
      }
#else
      const QueryBox tree(phase->GetFatAABB(box));
      for (size_t i = 0; i < shapes.size(); ++i)
        if ((!layer || (meets[i] & layer)) && tree.Meets(shapes[i].query)) Count(shapes[i], f);
#endif
      return true;
    }
    void Count(const SweepReach& r, b2Fixture* f) {
      const b2Body* body = f->GetBody();
      if (body == r.from->GetBody() || !impl->RulesAllow(r.from, f)) return;
      b2AABB near = f->GetAABB(0);
      near.lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
      near.upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
      if (body->GetType() == b2_dynamicBody && b2TestOverlap(near, r.contacts)) ++*r.pairs;
      (*meet)(r, f, near);
    }
  } walk;
  walk.impl = this;
  walk.meet = &meet;
  walk.phase = &world.GetContactManager().m_broadPhase;
  auto& reach = reachScratch;
  auto& pairs = sweepPairs;
  auto& meets = reachMeets;
  reach.clear();
  pairs.assign(members.size(), 0);
  for (size_t k = 0; k < members.size(); ++k) {
    RigidBody* b = sweepScratch[members[k]];
    const b2Body* bb = b->boxBody_;
    const b2Vec2 travel = dt * bb->GetLinearVelocity();
    const float spin = std::fabs(bb->GetAngularVelocity()) * dt * b->sweepReach_ + travel.Length() + 0.1f;
    const float turn = std::fabs(bb->GetAngularVelocity()) * dt * b->sweepReach_ + b2_aabbExtension;
    const b2Vec2 ahead = 4.0f * travel;  // Box2D's own reach ahead of a moving shape
    for (b2Fixture* f = b->boxBody_->GetFixtureList(); f; f = f->GetNext()) {
      if (f->IsSensor()) continue;
      SweepReach r;
      r.from = f;
      r.pairs = &pairs[k];
      r.fling = flingShare * sweepDrag[members[k]];
      b2AABB box, same;
      if (const b2Shape* shape = f->GetShape(); shape->GetType() == b2Shape::e_polygon)  // ComputeAABB's box, without the call
        PolygonBoxes(*static_cast<const b2PolygonShape*>(shape), bb->GetTransform(), bb->GetTransform(), box, same);
      else
        shape->ComputeAABB(&box, bb->GetTransform(), 0);
      const b2Vec2 lo = b2Min(box.lowerBound, box.lowerBound + travel), hi = b2Max(box.upperBound, box.upperBound + travel);
      r.way.lowerBound = lo - b2Vec2(spin, spin);
      r.way.upperBound = hi + b2Vec2(spin, spin);
      r.contacts.lowerBound = lo - b2Vec2(turn, turn) + b2Min(ahead, b2Vec2_zero);
      r.contacts.upperBound = hi + b2Vec2(turn, turn) + b2Max(ahead, b2Vec2_zero);
      r.query.Combine(r.way, r.contacts);
      reach.push_back(r);
    }
  }
  if (reach.empty()) return;
  b2AABB whole = reach[0].query;
  for (const SweepReach& r : reach) whole.Combine(r.query);
  meets.clear();
  for (const SweepReach& r : reach) {
    const Collider* c = ColliderOf(r.from);
    meets.push_back(c ? owner.layerCollides_[c->layer_ & 31] : ~0u);
    walk.anyMeets |= meets.back();
  }
  walk.shapes = reach;
  walk.meets = meets;
  auto& lanes = reachLanes;
  lanes.assign((reach.size() + 3) / 4, ReachLanes{});
  for (size_t i = 0; i < reach.size(); ++i) {
    ReachLanes& l = lanes[i / 4];
    const size_t lane = i % 4;
    l.loX[lane] = reach[i].query.lowerBound.x;
    l.loY[lane] = reach[i].query.lowerBound.y;
    l.upX[lane] = reach[i].query.upperBound.x;
    l.upY[lane] = reach[i].query.upperBound.y;
    l.used |= 1u << lane;
  }
  walk.lanes = lanes;
  ShapeBodies& index = shapeBodies;
  if (index.noted && !index.listed && !SweepsAskTheTree()) ListShapeBodies();
  if (!index.listed || !std::isfinite(whole.lowerBound.x + whole.lowerBound.y + whole.upperBound.x + whole.upperBound.y)) {
    WalkTree(*walk.phase, whole, walk);
    return;
  }
  // Only dynamic shapes count or can be flung, and most of those the tree holds around a fast
  // group are on layers it passes through (a side's own fighters, the remains): the bodies of
  // the layers it meets whose boxes meet the group's box offer each shape the tree's walk would
  // (one whose tree box meets it), once; in another order, which neither the counts nor the
  // judgements depend on.
  // Each body's solid shapes come from the movers' list, checked this step before the bodies were
  // noted (nothing since makes or takes a shape), and a shape's layer from its tree leaf where that
  // holds a single bit (its collider's, as the movers' pass takes it): no fixture is read for a
  // shape whose tree box misses the group's or whose layer none of the group's meets.
  const QueryBox all(whole);
  const MoverShape* const kept = moverShapes.data();
  const b2TreeNode* leaves = SynchronizeTakenOver() ? NodesOf(*walk.phase).nodes : nullptr;
  ForEachShapeBody(whole, walk.anyMeets, [&](uint32_t i) {
    const ShapeBodies::Entry& e = index.all[i];
    if (e.layer == ShapeBodies::kSeveral && !(e.layers & walk.anyMeets) && e.layers != ~0u) return false;
    for (uint32_t k = e.shapes; k < e.shapesEnd; ++k) {
      const b2FixtureProxy* proxy = kept[k].proxy;
      const int32 id = proxy->proxyId;  // none while its body is out of the simulation
      if (id == b2BroadPhase::e_nullProxy || !all.Meets(walk.phase->GetFatAABB(id))) continue;
      const uint32_t told = leaves ? LayersOf(leaves[id]) : 0u;
      walk.Offer(proxy->fixture, told && !(told & (told - 1)) ? told : Walk::LayerBit(proxy->fixture), id);
    }
    return false;
  });
}

template <class Fn>
void PhysicsWorld::Impl::ForEachShapeBody(const b2AABB& box, uint32_t layers, Fn&& fn) const {
  const ShapeBodies& index = shapeBodies;
  const QueryBox query(box);
  for (uint64_t asked = index.present & (layers | (uint64_t{1} << ShapeBodies::kSeveral)); asked; asked &= asked - 1) {
    const ShapeBodies::Layer& l = index.layers[static_cast<size_t>(std::countr_zero(asked))];
    if (!query.Meets(l.extent)) continue;
    // A box that meets the query has its lower corner at most its own width and height short of
    // the query's (with room for rounding).
    const b2Vec2 room(l.wide + 1e-3f + 1e-5f * (std::fabs(box.lowerBound.x) + l.wide),
                      l.tall + 1e-3f + 1e-5f * (std::fabs(box.lowerBound.y) + l.tall));
    b2AABB corners;
    corners.lowerBound = box.lowerBound - room;
    corners.upperBound = box.upperBound;
    int32 s[4];
    SideCells(corners, l.origin, l.width, l.height, 1 / kMoverCell, MoverCell, s);
    for (int y = s[2]; y <= s[3]; ++y) {
      const size_t row = l.first + static_cast<size_t>(y * l.width);
      for (uint32_t k = index.start[row + static_cast<size_t>(s[0])]; k < index.start[row + static_cast<size_t>(s[1]) + 1]; ++k)
        if (const uint32_t i = index.byCell[k]; query.Meets(index.all[i].box) && fn(i)) return;
    }
  }
}

void PhysicsWorld::Impl::ListShapeBodies() {
  ShapeBodies& index = shapeBodies;
  index.listed = true;
  auto cells = [](float size) { return size / kMoverCell < kMoverCellsMost - 1 ? static_cast<int>(size / kMoverCell) + 1 : kMoverCellsMost; };
  uint32_t first = 0;
#if defined(__SSE2__)
  // Per layer, SideCells's origin and last cells in a box's own order (lower x, lower y, upper x,
  // upper y): a box's lower corner's cells are its first two lanes, each worked as SideCells does.
  __m128 origins[ShapeBodies::kSeveral + 1] = {}, lasts[ShapeBodies::kSeveral + 1] = {};
#endif
  for (uint64_t present = index.present; present; present &= present - 1) {
    const auto k = static_cast<size_t>(std::countr_zero(present));
    ShapeBodies::Layer& l = index.layers[k];
    l.origin = l.extent.lowerBound;
    l.width = cells(l.extent.upperBound.x - l.extent.lowerBound.x);
    l.height = cells(l.extent.upperBound.y - l.extent.lowerBound.y);
    l.first = first;
    first += static_cast<uint32_t>(l.width * l.height);
#if defined(__SSE2__)
    origins[k] = _mm_setr_ps(l.origin.x, l.origin.y, l.origin.x, l.origin.y);
    const float right = static_cast<float>(l.width - 1), top = static_cast<float>(l.height - 1);
    lasts[k] = _mm_setr_ps(right, top, right, top);
#endif
  }
  index.start.assign(first + 1, 0);
  index.cellOf.resize(index.all.size());
  for (size_t i = 0; i < index.all.size(); ++i) {
    const ShapeBodies::Entry& e = index.all[i];
    const ShapeBodies::Layer& l = index.layers[e.layer];
#if defined(__SSE2__)
    const __m128 v = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&e.box.lowerBound.x), origins[e.layer]), _mm_set1_ps(1 / kMoverCell));
    const __m128i s = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, _mm_setzero_ps()), lasts[e.layer]));
    const int32 x = _mm_cvtsi128_si32(s), y = _mm_cvtsi128_si32(_mm_shuffle_epi32(s, 1));
#else
    int32 s[4];
    SideCells(e.box, l.origin, l.width, l.height, 1 / kMoverCell, MoverCell, s);
    const int32 x = s[0], y = s[2];
#endif
    const uint32_t cell = l.first + static_cast<uint32_t>(y * l.width + x);
    index.cellOf[i] = cell;
    ++index.start[cell];
  }
  // Each cell's end, then filled from the end down: each cell's start, and the last's end after it.
  for (size_t k = 1; k < index.start.size(); ++k) index.start[k] += index.start[k - 1];
  index.byCell.resize(index.all.size());
  for (size_t i = index.all.size(); i-- > 0;) index.byCell[--index.start[index.cellOf[i]]] = static_cast<uint32_t>(i);
}

bool PhysicsWorld::Impl::Crowded(b2Body* body, bool leftOut) {
  int n = 0;
  // Where pairing is ours the body keeps the length of its contact list: a walk of the list is a
  // cache miss a contact, each in its own block.
  if (PairingTakenOver()) {
    if (ContactCount(body) > kMostContactsSwept) return true;
  } else {
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next)
      if (++n > kMostContactsSwept) return true;
  }
  if (!leftOut) return false;
  // Box2D would hold all its pairs once it sweeps: count the shapes its shapes' enlarged boxes
  // overlap that the rules let them meet. One walk for the box of all its shapes' boxes finds
  // each shape a shape's own walk would (a gun has dozens), and only the total is compared.
  const b2BroadPhase& phase = world.GetContactManager().m_broadPhase;
  auto& from = crowdScratch;
  from.clear();
  b2AABB whole{};
  uint32_t takes = 0;  // the tree layers of the shapes any of them counts
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    for (int32 i = 0; i < FixtureProxies::Count(f); ++i)
      if (const int32 id = FixtureProxies::Of(f)[i].proxyId; id != b2BroadPhase::e_nullProxy) {
        const b2AABB& box = phase.GetFatAABB(id);
        if (from.empty()) whole = box;
        else whole.Combine(box);
        // RulesAllow's layer test, its row taken once: every layer for a layer off the table.
        const Collider* c = ColliderOf(f);
        const bool listed = c && c->layer_ >= 0 && c->layer_ <= 31;
        from.push_back({f, box, c, listed ? owner.layerCollides_[c->layer_] : ~0u});
        // A shape without a collider counts every shape; a leaf of no layer carries every bit.
        takes |= c ? TakenLayers(from.back().meets) : ~0u;
      }
  if (from.empty()) return false;
  n = 0;
  auto count = [&](int32 id) {
    b2Fixture* f = static_cast<b2FixtureProxy*>(phase.GetUserData(id))->fixture;
    if (f->GetBody() == body || f->IsSensor()) return true;
    const QueryBox tree(phase.GetFatAABB(id));
    const Collider* c = ColliderOf(f);
    const uint32_t layer = c && c->layer_ >= 0 && c->layer_ <= 31 ? 1u << c->layer_ : 0u;  // 0: off the table, meets all
    // Only two colliders that both have pair rules need the rules' own lookup.
    const bool partners = c && !c->ignorePartners_.empty();
    for (const CrowdShape& s : from)
      if (tree.Meets(s.box) &&
          (!s.collider || !c || ((!layer || (s.meets & layer)) && (!partners || s.collider->ignorePartners_.empty() || RulesAllow(s.fixture, f)))) &&
          ++n > kMostContactsSwept)
        return false;
    return true;
  };
  WalkTree(phase, whole, count, takes);
  return n > kMostContactsSwept;
}

bool PhysicsWorld::Impl::CrowdedLeftOut(PhysicsWorld& w, RigidBody& b) { return b.boxBody_ && w.impl_->Crowded(b.boxBody_, true); }

const std::vector<b2Body*>& PhysicsWorld::Impl::Natives() {
  // A body's Box2D body is made and destroyed only by RigidBody's CreateBody and DestroyBody, and
  // the list changes only in AddBody and RemoveBody: all four count in bodyChanges.
  if (nativesAt != bodyChanges) {
    natives.resize(owner.bodies_.size());
    for (size_t i = 0; i < natives.size(); ++i)
      if ((natives[i] = owner.bodies_[i]->boxBody_)) physics_detail::SetBodyPlaceHint(natives[i], static_cast<uint32_t>(i));
    nativesAt = bodyChanges;
  }
  return natives;
}

b2Body* PhysicsWorld::Impl::MakeBody(const b2BodyDef& def) {
  ++worldBodyChanges;
  return world.CreateBody(&def);
}

void PhysicsWorld::Impl::EndBody(b2Body* body) {
  ++worldBodyChanges;
  world.DestroyBody(body);
}

const std::vector<b2Body*>& PhysicsWorld::Impl::WorldBodies() {
  if (worldBodiesAt != worldBodyChanges || worldBodies.size() != static_cast<size_t>(world.GetBodyCount())) {
    worldBodies.clear();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) worldBodies.push_back(b);
    worldBodiesAt = worldBodyChanges;
  }
#ifndef NDEBUG  // the list, body for body
  const b2Body* listed = world.GetBodyList();
  for (const b2Body* b : worldBodies) {
    b2Assert(listed == b);
    listed = listed->GetNext();
  }
  b2Assert(listed == nullptr);
#endif
  return worldBodies;
}

void PhysicsWorld::Impl::ListMoverShapes() {
  const std::vector<b2Body*>& bodies = Natives();
  moverShapes.clear();
  moverShapesFirst.resize(bodies.size() + 1);
  for (size_t i = 0; i < bodies.size(); ++i) {
    moverShapesFirst[i] = static_cast<uint32_t>(moverShapes.size());
    if (b2Body* bb = bodies[i])
      for (b2Fixture* f = bb->GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor() && f->GetShape()->GetChildCount() > 0) {
          const int32 id = FixtureProxies::Of(f)[0].proxyId;
          moverShapes.push_back({FixtureProxies::Of(f), id == b2BroadPhase::e_nullProxy ? 0u : static_cast<uint32_t>(id)});
        }
  }
  moverShapesFirst[bodies.size()] = static_cast<uint32_t>(moverShapes.size());
  // Padding past the last shape: the pass asks for the one a few ahead unchecked.
  moverShapes.resize(moverShapes.size() + kMoverShapesAhead, MoverShape{nullptr, 0});
  moverShapesBodies = bodyChanges;
  moverShapesCarriers = carrierChanges;
}

void PhysicsWorld::Impl::LeaveLoneSweepsOff(float dt) {
  // A fast body's sweep against moving bodies can only find what it may meet in the step. One
  // that no dynamic shape its layers meet can reach (a running fighter's limbs among their own
  // side and the fallen, which they pass through) moves as a plain body does; its sweeps
  // against static geometry stay. What may move into its way is bounded by twice each body's
  // own travel, and by twice the world's fastest travel for what a fast body flings or drags
  // inside the step (its joints or a strike); the fast body's own reach is its swept box and
  // Box2D's four steps' travel ahead. Such a body has nothing in its way to count or fling.
  ShapeBodies& index = shapeBodies;
  index.Clear();
  if (sweepScratch.empty()) return;
  std::vector<Mover>& all = movers;
  all.clear();
  float fastest = 0;
  // The movers' boxes' lowest lower and highest upper sides, from the largest float each way.
  BoxUnion span;
  {
    b2AABB none;
    none.lowerBound.Set(b2_maxFloat, b2_maxFloat);
    none.upperBound.Set(-b2_maxFloat, -b2_maxFloat);
    span.Add(none);
  }
  const b2BroadPhase& phase = world.GetContactManager().m_broadPhase;
  // A shape's layer bit is read from its tree leaf beside its box where the leaf holds a single
  // bit: its collider (elsewhere in memory, a miss a shape) told it its layer, and a collider's
  // layer is set only where its leaves are told it. A leaf of every bit (no collider, a chain,
  // one not told yet) sends the read to the collider.
  const b2TreeNode* leaves = SynchronizeTakenOver() ? NodesOf(phase).nodes : nullptr;
  SideSums treeSides;
  const std::vector<b2Body*>& natives = Natives();
  if (moverShapesBodies != bodyChanges || moverShapesCarriers != carrierChanges) ListMoverShapes();
  MoverShape* const kept = moverShapes.data();
  const uint32_t* const shapesFirst = moverShapesFirst.data();
  const char* const nodes = reinterpret_cast<const char*>(NodesOf(phase).nodes);
  const size_t count = natives.size();
  for (size_t i = 0; i < count; ++i) {
    // The body's type, motion and centre are read a few bodies ahead; its shapes' own boxes and
    // tree leaves (the list holds their places, no fixture need be read) a few shapes ahead.
    constexpr size_t kAhead = 6;
    if (i + kAhead < count)
      if (const char* ahead = reinterpret_cast<const char*>(natives[i + kAhead])) {
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
      }
    b2Body* bb = natives[i];
    if (!bb || bb->GetType() != b2_dynamicBody) continue;
    RigidBody* b = owner.bodies_[i];
    uint32_t layers = 0;
    BoxUnion shapes, tree;
    for (MoverShape *s = kept + shapesFirst[i], *end = kept + shapesFirst[i + 1]; s != end; ++s) {
      // The shape a few ahead: its own box and its tree leaf (a padding one past the last has none).
      {
        const MoverShape& ahead = s[kMoverShapesAhead];
        __builtin_prefetch(ahead.proxy);
        const char* node = nodes + ahead.leaf * sizeof(b2TreeNode);  // none: the array's start, as harmless
        __builtin_prefetch(node);
        __builtin_prefetch(node + sizeof(b2TreeNode) - 1);
      }
      // A fixture's first proxy has a tree id exactly while it has proxies (Box2D clears the ids
      // as it destroys them).
      const b2FixtureProxy* proxy = s->proxy;
      const int32 id = proxy->proxyId;
      if (id == b2BroadPhase::e_nullProxy) continue;
      if (s->leaf != static_cast<uint32_t>(id)) s->leaf = static_cast<uint32_t>(id);
      shapes.Add(proxy->aabb);
      const b2AABB& fat = phase.GetFatAABB(id);
      tree.Add(fat);
      treeSides.Add(fat);
      if (const uint32_t told = leaves ? LayersOf(leaves[id]) : 0u; told && !(told & (told - 1))) {
        layers |= told;
      } else {
        const Collider* c = ColliderOf(proxy->fixture);
        layers |= c ? 1u << (c->layer_ & 31) : ~0u;
      }
    }
    if (shapes.Empty()) continue;
    const b2AABB box = shapes.Box();
    tree.Add(shapes);  // which the tree's boxes hold, unless a shape changed in place
    index.Note(shapesFirst[i], shapesFirst[i + 1], tree.Box(), layers);
    // Its box holds every point of it, so no point is farther from its centre than the box's far corner.
    const b2Vec2 c = bb->GetWorldCenter();
    const float reach = std::max(c.x - box.lowerBound.x, box.upperBound.x - c.x) + std::max(c.y - box.lowerBound.y, box.upperBound.y - c.y);
    const float travel = (bb->GetLinearVelocity().Length() + std::fabs(bb->GetAngularVelocity()) * reach) * dt;
    if (!std::isfinite(travel)) return;
    fastest = std::max(fastest, travel);
    shapes.Grow(2 * travel + b2_aabbExtension);
    span.Add(shapes);  // b2Min of the lower sides, b2Max of the upper
    // Written field by field into its place: a mover made whole on the stack and copied in was
    // read back in wider pieces than it was written, which the store buffer cannot forward.
    Mover& m = all.emplace_back();
    m.body = b;
    m.box = shapes.Box();
    m.layers = layers;
  }
  index.Extents();
  index.noted = treeSides.Finite();
  const b2AABB reached = span.Box();
  if (all.empty() || !std::isfinite(reached.lowerBound.x + reached.lowerBound.y + reached.upperBound.x + reached.upperBound.y))
    return;
  if (index.noted && !SweepsAskTheTree()) ListShapeBodies();
  const float margin = 2 * fastest;
  // No mover's box is grown past its shapes' box by more than this, and the listed box holds those.
  const float grown = margin + b2_aabbExtension;
  for (RigidBody* b : sweepScratch) {
    b2Body* bb = b->boxBody_;
    BoxUnion shapes;
    uint32_t meets = 0;
    // A solid shape in the tree: its own box, and the layers its layer collides with, its layer as
    // its leaf was told it, as above (the movers' pass has just read the leaf).
    auto add = [&](const b2FixtureProxy& proxy) __attribute__((always_inline)) {
      shapes.Add(proxy.aabb);
      if (const uint32_t told = leaves ? LayersOf(leaves[proxy.proxyId]) : 0u; told && !(told & (told - 1))) {
        meets |= owner.layerCollides_[std::countr_zero(told)];
      } else {
        const Collider* c = ColliderOf(proxy.fixture);
        meets |= c ? owner.layerCollides_[c->layer_ & 31] : ~0u;
      }
    };
    // The body's shapes from the movers' list, which holds it at its place in the list (every fast
    // body is a listed one; the list's own body is checked all the same).
    if (const auto w = static_cast<size_t>(b->worldIndex_); b->worldIndex_ >= 0 && w < count && natives[w] == bb) {
      for (uint32_t k = shapesFirst[w]; k < shapesFirst[w + 1]; ++k)
        if (kept[k].proxy->proxyId != b2BroadPhase::e_nullProxy) add(*kept[k].proxy);
    } else {
      for (b2Fixture* f = bb->GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor() && FixtureProxies::Count(f) > 0) add(FixtureProxies::Of(f)[0]);
    }
    if (shapes.Empty()) continue;
    const b2AABB box = shapes.Box();
    const b2Vec2 ahead = 4.0f * dt * bb->GetLinearVelocity();
    const float side = std::fabs(bb->GetAngularVelocity()) * dt * b->sweepReach_ + dt * bb->GetLinearVelocity().Length() +
                       b2_aabbExtension + margin;
    b2AABB reach;
    reach.lowerBound = b2Min(box.lowerBound, box.lowerBound + ahead) - b2Vec2(side, side);
    reach.upperBound = b2Max(box.upperBound, box.upperBound + ahead) + b2Vec2(side, side);
    if (!std::isfinite(reach.lowerBound.x + reach.lowerBound.y + reach.upperBound.x + reach.upperBound.y)) continue;
    auto meetsOne = [&](const Mover& o) {
      if (o.body == b || !(meets & o.layers) || !b2TestOverlap(o.box, reach)) return false;
      b2Body* ob = o.body->boxBody_;
      for (const b2JointEdge* e = bb->GetJointList(); e; e = e->next)
        if (e->other == ob && !e->joint->GetCollideConnected()) return false;
      for (b2Fixture* fa = bb->GetFixtureList(); fa; fa = fa->GetNext())
        for (b2Fixture* fb = ob->GetFixtureList(); fb; fb = fb->GetNext())
          if (!fa->IsSensor() && !fb->IsSensor() && RulesAllow(fa, fb)) return true;
      return false;
    };
    bool near = false;
    if (index.listed) {
      b2AABB wide = reach;
      const float room = grown + 1e-3f + 1e-5f * (std::fabs(reach.lowerBound.x) + std::fabs(reach.lowerBound.y) +
                                                  std::fabs(reach.upperBound.x) + std::fabs(reach.upperBound.y) + grown);
      wide.lowerBound -= b2Vec2(room, room);
      wide.upperBound += b2Vec2(room, room);
      ForEachShapeBody(wide, meets, [&](uint32_t i) { return near = meetsOne(all[i]); });
    } else {
      near = std::any_of(all.begin(), all.end(), meetsOne);
    }
    if (!near) b->sweepNear_ = false;
  }
}

bool RigidBody::MovesFast(float dt) {
  b2Body* bb = boxBody_;
  if (!continuous_ || type_ != BodyType::Dynamic) {
    sweepHold_ = 0;
    return false;
  }
  if (!sweepMeasured_) MeasureSweep();
  // The hold covers a body the joints or contacts speed up inside the step.
  constexpr int kHoldSteps = 4;
  if (bb->IsAwake() && FastAt(StepTravel(dt))) sweepHold_ = kHoldSteps;
  else if (sweepHold_ > 0) --sweepHold_;
  return sweepHold_ > 0;
}

float RigidBody::StepTravel(float dt) const {
  const b2Body* bb = boxBody_;
  return (bb->GetLinearVelocity().Length() + std::fabs(bb->GetAngularVelocity()) * sweepReach_) * dt;
}

bool RigidBody::FastAt(float travel) const {
  // A body that moves at most three quarters of its own half-width a step overlaps
  // anything in its way at some step, and by less than the half-widths of the two, so
  // the contact pushes it back the way it came; faster, a plain contact could be missed
  // or resolved through the far side. (At half, a heap's jostling pieces kept whole
  // people and their neighbours sweeping.)
  constexpr float kFastShare = 0.75f;
  return sweepHalfWidth_ > 0 && travel > kFastShare * sweepHalfWidth_;
}

void PhysicsWorld::UpdateSweeps(float dt) {
  // Fast continuous bodies sweep against moving bodies, and so does every continuous body
  // in their way this step: one that is struck is flung inside the step, and without its
  // own sweep it can be flung through what lies beyond. A fast body nothing moving can
  // meet in the step does not (LeaveLoneSweepsOff). The fast ones SyncBeforeStep found, with
  // every body's marks cleared.
  auto& fast = impl_->sweepScratch;
  // Each shape the counting finds a fast shape may meet: whether its body sweeps for the fast one.
  auto& wayCrowded = impl_->sweepWayCrowded;
  auto meet = [this, &wayCrowded](const SweepReach& r, b2Fixture* f, const b2AABB& near) {
    const b2Body* body = f->GetBody();
    // What the fast shape passes through (a trigger, a layer or pair it ignores: a side's
    // fighters among themselves and the fallen) it cannot fling.
    RigidBody* other = BodyOf(body);
    if (!other || !other->continuous_ || other->type_ != BodyType::Dynamic) return;
    // One fast itself, or already judged crowded, is noted in case this group is crowded:
    // then neither would sweep the pair.
    const bool fast = other->offerAll_;
    if (other->sweepNear_ && !fast) return;
    if (!b2TestOverlap(near, r.way)) return;
    if (fast || other->sweepCrowded_) {
      if (fast || other->FastAt(r.fling)) wayCrowded.push_back(other);
      return;
    }
    if (!other->FastAt(r.fling)) return;
    // A body lying among many others (a gun of many shapes in a heap) is left to the
    // fast body's own sweep, or sweeps against it alone (see below).
    if (impl_->Crowded(const_cast<b2Body*>(body), other->offerBudget_ >= 0)) {
      other->sweepCrowded_ = true;
      wayCrowded.push_back(other);
    } else {
      other->sweepNear_ = true;
      impl_->sweepMarked.push_back(other);
    }
  };
  auto& paired = impl_->sweepPairedScratch;
  paired.clear();
  // A fast body drags what it is jointed to along inside the step (a thrown person's
  // limbs), at most as fast as it moves itself: what that speed is fast for counts as fast
  // too (a gun swung in a hand is fast for its thin barrel, not for the arm holding it).
  for (RigidBody* b : fast) b->sweepNear_ = true;
  // Each body reached through the joints joins the group of the fast body it was reached from
  // (a whole thrown person), and a group asks the tree once for the boxes of all its shapes.
  auto& group = impl_->sweepGroup;
  auto& drag = impl_->sweepDrag;
  group.resize(fast.size());
  drag.resize(fast.size());
  for (size_t i = 0; i < fast.size(); ++i) {
    group[i] = static_cast<uint32_t>(i);
    drag[i] = fast[i]->StepTravel(dt);
  }
  for (size_t i = 0; i < fast.size(); ++i)
    for (b2JointEdge* e = fast[i]->boxBody_->GetJointList(); e; e = e->next)
      if (RigidBody* other = BodyOf(e->other); other && !other->sweepNear_ && other->continuous_ &&
                                               other->type_ == BodyType::Dynamic && other->FastAt(drag[i])) {
        other->sweepNear_ = true;
        fast.push_back(other);
        group.push_back(group[i]);
        drag.push_back(drag[i]);
      }
  for (RigidBody* b : fast) b->offerAll_ = true;
  impl_->LeaveLoneSweepsOff(dt);
  // Every sweep event that moves a swept body updates and re-sweeps every contact it has,
  // so a swept body with thousands (a gun in a heap of guns) makes a step's sweeps cost
  // seconds. Such a body sweeps only against static geometry, as every body does; what
  // it can strike in its way sweeps for it, so a fast gun out of a heap still meets a limb
  // or a plank, and a gun in its way crowded too sweeps against the fast bodies alone (its
  // other contacts are left to the solver, as when it does not sweep at all). Box2D gives
  // a moving shape contacts with all
  // within four steps' travel ahead of it, so a fast body skimming a heap gets
  // thousands in the step itself: those count too.
  // A struck body may leave faster than the body that struck it (a light piece bounces off a
  // heavy one): twice that body's travel bounds it.
  constexpr float kFlingShare = 2.0f;
  auto& order = impl_->sweepOrder;
  order.clear();
  for (size_t i = 0; i < fast.size(); ++i)
    if (fast[i]->sweepNear_) order.push_back(static_cast<uint32_t>(i));
  std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) { return group[x] != group[y] ? group[x] < group[y] : x < y; });
  auto& pairs = impl_->sweepPairs;
  for (size_t first = 0; first < order.size();) {
    size_t last = first;
    while (last < order.size() && group[order[last]] == group[order[first]]) ++last;
    wayCrowded.clear();
    impl_->CountPairsAhead(dt, kFlingShare, std::span<const uint32_t>(order).subspan(first, last - first), meet);
    bool crowded = false;
    for (size_t k = first; k < last; ++k) {
      RigidBody* b = fast[order[k]];
      if (pairs[k - first] > kMostContactsSwept || impl_->Crowded(b->boxBody_, b->offerBudget_ >= 0)) {
        b->sweepNear_ = false;
        b->sweepCrowded_ = true;
        crowded = true;
      }
    }
    if (crowded) paired.insert(paired.end(), wayCrowded.begin(), wayCrowded.end());
    first = last;
  }
  // A fast body noted in a crowded group's way is judged once its own group is.
  for (RigidBody* b : paired)
    if (b->sweepCrowded_) b->sweepPaired_ = true;
  // Only a body marked this step (fast, dragged, met or paired) or a bullet as the step began can
  // change its sweep, and the bullets are those marked once it is done; the budgets are tried in
  // the list's order, as the re-offer's moves are paired in that order. Each check reads its own
  // body alone (its budget sits beside the marks) and touches only the broad phase's moves, which
  // no sweep reads; the pairing itself follows, as before.
  StepFigures& figures = impl_->figures;
  impl_->stepDt = dt;
  ++impl_->stepSerial;
  (void)impl_->Natives();
  auto& marked = impl_->sweepMarked;
  marked.insert(marked.end(), fast.begin(), fast.end());
  marked.insert(marked.end(), paired.begin(), paired.end());
  for (RigidBody* b : marked) {
    if (b->sweepTold_) continue;  // listed twice
    b->sweepTold_ = true;
    b2Body* bb = b->boxBody_;
    if (b->sweepNear_ || b->sweepPaired_ || bb->IsBullet()) b->SetSwept(b->sweepNear_ || b->sweepPaired_);
    if (bb->IsBullet() && bb->GetType() == b2_dynamicBody && bb->IsAwake()) ++figures.bullets;
  }
  bool offered = false;
  for (const uint32_t i : impl_->sweepBudgeted)
    if (RigidBody* b = bodies_[i]; b->offerBudget_ >= 0 && impl_->OfferAgain(*b)) offered = true;
  impl_->OfferLeftOutPairs(offered);
  // Box2D writes the solve's time between the solve and the sweeps: until then this stays negative.
  const_cast<b2Profile&>(impl_->world.GetProfile()).solve = -1;
}

void PhysicsWorld::AfterStepFixups(float dt) {
  const float maxW = maxRotationSpeed_ * kDeg2Rad;
  const bool movedOrFrozen = BodiesMovedOrFrozen();
  if (!movedOrFrozen) {
    // Only the spin limit is left to hold: read from the Box2D bodies side by side (the list's,
    // in its order), each asked for a few ahead, and the body's own record only where the spin
    // is over the limit (the same test, its parts in another order).
    constexpr size_t kBodiesAhead = 8;
    constexpr size_t kSpinAt = 72;  // a Box2D body's spin, past its sweep
    const std::vector<b2Body*>& natives = impl_->Natives();
    const size_t n = natives.size();
    for (size_t i = 0; i < n; ++i) {
      if (i + kBodiesAhead < n) __builtin_prefetch(reinterpret_cast<const char*>(natives[i + kBodiesAhead]) + kSpinAt);
      b2Body* bb = natives[i];
      if (!bb) continue;
      const float w = bb->GetAngularVelocity();
      if (std::fabs(w) > maxW && bodies_[i]->type_ != BodyType::Static) bb->SetAngularVelocity(w > 0 ? maxW : -maxW);
    }
  }
  for (size_t i = 0; movedOrFrozen && i < bodies_.size(); ++i) {
    RigidBody* b = bodies_[i];
    b2Body* bb = b->boxBody_;
    if (!bb || b->type_ == BodyType::Static) continue;
    if (movedOrFrozen && (b->moveTargetSet_ || b->moveRotationSet_)) {
      b2Vec2 p = bb->GetPosition();
      float a = bb->GetAngle();
      if (b->moveTargetSet_) {
        p = ToB2(b->moveTarget_);
        bb->SetLinearVelocity(ToB2(b->type_ == BodyType::Kinematic ? b->velocityBeforeMove_ : FromB2(bb->GetLinearVelocity())));
      }
      if (b->moveRotationSet_) {
        a = b->moveAngle_;
        if (b->type_ == BodyType::Kinematic) bb->SetAngularVelocity(b->angularBeforeMove_);
      }
      bb->SetTransform(p, a);
      b->moveTargetSet_ = b->moveRotationSet_ = false;
    }
    if (movedOrFrozen && (b->freezeX_ || b->freezeY_)) {
      b2Vec2 p = bb->GetPosition(), v = bb->GetLinearVelocity();
      b2Vec2 np = p;
      if (b->freezeX_) np.x = b->frozenAt_.x, v.x = 0;
      if (b->freezeY_) np.y = b->frozenAt_.y, v.y = 0;
      bb->SetLinearVelocity(v);
      if (np.x != p.x || np.y != p.y) bb->SetTransform(np, bb->GetAngle());
    }
    float w = bb->GetAngularVelocity();
    if (std::fabs(w) > maxW) bb->SetAngularVelocity(w > 0 ? maxW : -maxW);
  }
  // Breaks. Reactions are read on demand; only breakable joints are read here, and none is
  // before some joint has been given a limit.
  if (!JointsMayBreak()) return;
  const float invDt = dt > 0 ? 1.0f / dt : 0.0f;
  for (size_t i = 0; i < joints_.size(); ++i) {
    Joint* j = joints_[i];
    if (!j->native_.joint || (j->breakForce_ >= Joint::kUnbreakable && j->breakTorque_ >= Joint::kUnbreakable)) continue;
    float force = FromB2(j->native_.joint->GetReactionForce(invDt)).Length();
    float torque = std::fabs(j->native_.joint->GetReactionTorque(invDt));
    if (force > j->breakForce_ || torque > j->breakTorque_) {
      j->lastReactionForce_ = FromB2(j->native_.joint->GetReactionForce(invDt));
      j->lastReactionTorque_ = j->native_.joint->GetReactionTorque(invDt);
      j->DestroyJoint();
      engine::Destroy(j);
    }
  }
}

void PhysicsWorld::PhysicsStep(float dt) {
  if (!(dt > 0)) return;
  StepFigures& figures = impl_->figures;
  figures = {};
  figures.serial = stepFigures_.serial + 1;
  SyncBeforeStep(dt);
  impl_->DropFarContacts();
  impl_->preSolve.clear();
  impl_->postSolve.clear();
  impl_->preSolveFirstPass = 0;
  impl_->sweepEventDue = true;
  stepping_ = true;
  impl_->world.Step(dt, velocityIterations_, positionIterations_);
  stepping_ = false;
  impl_->RestoreParkedContacts();
  figures.contacts = impl_->world.GetContactCount();
  AfterStepFixups(dt);
  CollectContacts();
  figures.touching = static_cast<int>(impl_->now.size());
  stepFigures_ = figures;
}

// ---- Contacts ----

namespace {

/// The touching pairs in the order std::sort gives them by key. Where every key comes once that
/// order is the only one, and sorting plain words reaches it for a fraction of the cost: each pair's
/// key, less the smallest of each of its two ids, packed above its index into one word. A key comes
/// twice where two colliders touch through several pieces, and only the sort itself can tell how
/// it orders those.
void SortByKey(std::vector<PairEntry>& now, std::vector<uint64_t>& words, std::vector<uint64_t>& spare,
               std::vector<uint32_t>& counts, std::vector<PairEntry>& sorted) {
  auto bySort = [&] {
    std::sort(now.begin(), now.end(), [](const PairEntry& x, const PairEntry& y) { return x.key < y.key; });
  };
  const size_t n = now.size();
  if (n < 256) return bySort();
  uint32_t loMin = ~0u, loMax = 0, hiMin = ~0u, hiMax = 0;
  for (const PairEntry& e : now) {
    const auto lo = static_cast<uint32_t>(e.key), hi = static_cast<uint32_t>(e.key >> 32);
    loMin = std::min(loMin, lo);
    loMax = std::max(loMax, lo);
    hiMin = std::min(hiMin, hi);
    hiMax = std::max(hiMax, hi);
  }
  const int loBits = std::bit_width(loMax - loMin), hiBits = std::bit_width(hiMax - hiMin);
  const int indexBits = std::bit_width(n - 1), keyBits = loBits + hiBits;
  if (keyBits + indexBits > 64) return bySort();
  words.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t lo = static_cast<uint32_t>(now[i].key) - loMin, hi = static_cast<uint32_t>(now[i].key >> 32) - hiMin;
    words[i] = (((hi << loBits) | lo) << indexBits) | i;
  }
  // By key, equal keys in their first order. Every word holds its own index, so no two are equal
  // and any sort of them gives that order: short lists by comparisons (radix passes over a few
  // thousand buckets each cost more there than the list), long ones least significant digit first.
  constexpr int kMostBits = 12;
  const int passes = (keyBits + kMostBits - 1) / kMostBits;
  if (n < RadixSortFrom()) {
    std::sort(words.begin(), words.end());
  } else if (passes > 0) {
    const int bits = (keyBits + passes - 1) / passes;
    const size_t buckets = size_t{1} << bits;
    const uint64_t mask = buckets - 1;
    counts.assign(buckets * static_cast<size_t>(passes), 0);
    for (const uint64_t w : words)
      for (int p = 0; p < passes; ++p) ++counts[p * buckets + ((w >> (indexBits + p * bits)) & mask)];
    spare.resize(n);
    for (int p = 0; p < passes; ++p) {
      const int shift = indexBits + p * bits;
      uint32_t* start = counts.data() + p * buckets;
      if (start[(words[0] >> shift) & mask] == n) continue;  // one digit throughout
      uint32_t sum = 0;
      for (size_t d = 0; d < buckets; ++d) sum += std::exchange(start[d], sum);
      for (const uint64_t w : words) spare[start[(w >> shift) & mask]++] = w;
      words.swap(spare);
    }
  }
  for (size_t i = 1; i < n; ++i)
    if ((words[i] >> indexBits) == (words[i - 1] >> indexBits)) return bySort();
  sorted.resize(n);
  const uint64_t indexMask = (uint64_t{1} << indexBits) - 1;
  for (size_t i = 0; i < n; ++i) sorted[i] = now[words[i] & indexMask];
  now.swap(sorted);
}

/// Finds a contact's records of impulses from the sub-steps. Their sum at a point does not depend
/// on the order of two records (float addition commutes, also from a signed zero); with three or
/// more it does, and the lookup then keeps the order a sort by contact gives (`many`).
class PostSolveIndex {
 public:
  void Build(std::vector<PostSolveRecord>& records, std::vector<PostSolveSlot>& slots) {
    bits_ = 4;
    while ((size_t{1} << bits_) < 2 * records.size()) ++bits_;
    slots.assign(size_t{1} << bits_, {nullptr, 0, kNone});
    slots_ = &slots;
    many_ = false;
    for (uint32_t i = 0; i < records.size(); ++i) {
      PostSolveSlot& s = Find(records[i].contact);
      if (!s.contact) {
        s = {records[i].contact, i, kNone};
      } else if (s.second == kNone) {
        s.second = i;
      } else {
        many_ = true;
        std::sort(records.begin(), records.end(),
                  [](const PostSolveRecord& x, const PostSolveRecord& y) { return x.contact < y.contact; });
        return;
      }
    }
  }
  /// Adds the contact's impulses at point `p` to `sum`.
  void AddImpulses(const std::vector<PostSolveRecord>& records, const b2Contact* c, int p, float& sum) const {
    if (many_) {
      auto q = std::lower_bound(records.begin(), records.end(), c,
                                [](const PostSolveRecord& r, const b2Contact* ptr) { return r.contact < ptr; });
      for (; q != records.end() && q->contact == c; ++q)
        if (p < q->count) sum += q->impulse[p];
      return;
    }
    const PostSolveSlot& s = Find(c);
    if (!s.contact) return;
    if (p < records[s.first].count) sum += records[s.first].impulse[p];
    if (s.second != kNone && p < records[s.second].count) sum += records[s.second].impulse[p];
  }

 private:
  static constexpr uint32_t kNone = ~uint32_t{0};
  PostSolveSlot& Find(const b2Contact* c) const {
    const uint64_t mask = (uint64_t{1} << bits_) - 1;
    uint64_t h = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(c)) * 0x9e3779b97f4a7c15ull) >> (64 - bits_);
    auto& slots = *slots_;
    while (slots[h].contact && slots[h].contact != c) h = (h + 1) & mask;
    return slots[h];
  }
  std::vector<PostSolveSlot>* slots_ = nullptr;
  int bits_ = 4;
  bool many_ = false;
};

// A fixture's body and shape lie on its first line, its sensor flag and user data further on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
struct FixtureBytes : b2Fixture {
  static constexpr size_t BodyAt() { return offsetof(FixtureBytes, m_body); }
  static constexpr size_t UserDataAt() { return offsetof(FixtureBytes, m_userData); }
};
#pragma GCC diagnostic pop

/// Notes where the report of `ev` will read its two live colliders and their objects: each
/// collider's flags and owner, the object's flags and its listeners. Addresses only: nothing is
/// read through them.
void NoteAhead(ContactEvent& ev, const Collider* a, const Collider* b) {
  auto at = [](const void* p, size_t offset = 0) {
    return reinterpret_cast<uintptr_t>(p) + offset;
  };
  const SceneObject* oa = a->OwnerPtr();
  const SceneObject* ob = b->OwnerPtr();
  constexpr size_t kObjectFlags = 72;  // its active and destroying flags, past its transform's first fields
  ev.ahead[0] = at(a, sizeof(Object));
  ev.ahead[1] = at(b, sizeof(Object));
  ev.ahead[2] = oa ? at(oa, kObjectFlags) : 0;
  ev.ahead[3] = ob ? at(ob, kObjectFlags) : 0;
  ev.ahead[4] = oa ? at(&oa->FirstContactListener()) : 0;
  ev.ahead[5] = ob ? at(&ob->FirstContactListener()) : 0;
}

/// Asks for the lines the report of `ev` reads (asking for address 0 costs nothing and faults not).
inline void AskAhead(const ContactEvent& ev) {
  ev.a.AskForEntry();
  ev.b.AskForEntry();
  for (const uintptr_t p : ev.ahead) __builtin_prefetch(reinterpret_cast<const void*>(p));
}

}  // namespace

void PhysicsWorld::CollectContacts() {
  Impl& m = *impl_;
  m.now.clear();
  if (m.postSolve.empty()) m.preSolveFirstPass = m.preSolve.size();
  // The collide pass met the touching contacts in list order, so their records are a
  // subsequence of this walk. The rest (time-of-impact sub-steps' records) are searched, the
  // first of a contact's records first; once the searches have walked them as often as sorting
  // them would cost (a heap's sleeping pairs have none), they are sorted by contact.
  size_t cursor = 0, walked = 0;
  const size_t laterCount = m.preSolve.size() - m.preSolveFirstPass;
  auto& later = m.preSolveLater;
  later.clear();
  // Most contacts asked have no later record (a heap's sleeping pairs have none at all): a clear
  // bit of their hash in a table of the later records' answers them without a search.
  const int laterShift = 64 - std::max(10, static_cast<int>(std::bit_width(laterCount)) + 3);
  auto laterHash = [&](const b2Contact* c) {
    return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(c)) * 0x9e3779b97f4a7c15ull) >> laterShift;
  };
  auto& laterBits = m.preSolveLaterBits;
  if (laterCount > 0) {
    laterBits.assign(size_t{1} << (64 - laterShift - 6), 0);
    for (size_t k = m.preSolveFirstPass; k < m.preSolve.size(); ++k) {
      const uint64_t h = laterHash(m.preSolve[k].contact);
      laterBits[h >> 6] |= uint64_t{1} << (h & 63);
    }
  }
  auto findPreSolve = [&](const b2Contact* c) -> int {
    if (cursor < m.preSolveFirstPass && m.preSolve[cursor].contact == c) return static_cast<int>(cursor++);
    if (laterCount == 0) return -1;
    if (const uint64_t h = laterHash(c); !(laterBits[h >> 6] >> (h & 63) & 1)) return -1;
    if (walked < 32 * laterCount) {
      for (size_t k = m.preSolveFirstPass; k < m.preSolve.size(); ++k)
        if (m.preSolve[k].contact == c) {
          walked += k + 1 - m.preSolveFirstPass;
          return static_cast<int>(k);
        }
      walked += laterCount;
      return -1;
    }
    if (later.empty()) {
      for (size_t k = m.preSolveFirstPass; k < m.preSolve.size(); ++k) later.push_back(static_cast<uint32_t>(k));
      std::sort(later.begin(), later.end(), [&](uint32_t x, uint32_t y) {
        const b2Contact* cx = m.preSolve[x].contact;
        const b2Contact* cy = m.preSolve[y].contact;
        return cx != cy ? std::less<const b2Contact*>()(cx, cy) : x < y;
      });
    }
    const auto it = std::lower_bound(later.begin(), later.end(), c, [&](uint32_t k, const b2Contact* key) {
      return std::less<const b2Contact*>()(m.preSolve[k].contact, key);
    });
    return it != later.end() && m.preSolve[*it].contact == c ? static_cast<int>(*it) : -1;
  };
  if (!m.touchingListed) {
    m.touchingAfterStep.clear();
    for (b2Contact* c = m.world.GetContactList(); c; c = c->GetNext())
      if (c->IsTouching()) m.touchingAfterStep.push_back(c);
  }
  // One loop over the touching contacts, so the compiler keeps its body in line.
  // Each contact's fixtures, their sensor flags and user data, and the colliders, are a miss each
  // after the other: asked for in stages, the contacts ten on, their fixtures five on and the
  // colliders two on.
  const std::span<b2Contact* const> touching(m.touchingAfterStep);
  constexpr size_t kContactsOn = 10, kFixturesOn = 5, kCollidersOn = 2;
  for (size_t k = 0; k < touching.size(); ++k) {
    if (k + kContactsOn < touching.size()) physics_detail::AskForContact<physics_detail::contact_at::kFixtures>(touching[k + kContactsOn]);
    if (k + kFixturesOn < touching.size()) {
      const b2Contact* on = touching[k + kFixturesOn];
      __builtin_prefetch(reinterpret_cast<const char*>(on->GetFixtureA()) + FixtureBytes::UserDataAt());
      __builtin_prefetch(reinterpret_cast<const char*>(on->GetFixtureB()) + FixtureBytes::UserDataAt());
    }
    if (k + kCollidersOn < touching.size()) {
      const b2Contact* on = touching[k + kCollidersOn];
      __builtin_prefetch(ColliderOf(on->GetFixtureA()));
      __builtin_prefetch(ColliderOf(on->GetFixtureB()));
    }
    b2Contact* const c = touching[k];
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    Collider* ca = ColliderOf(fa);
    Collider* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) continue;
    const uint32_t ia = ca->InstanceId(), ib = cb->InstanceId();
    const bool swapped = ia > ib;
    if (swapped) std::swap(ca, cb);
    const bool sensor = fa->IsSensor() || fb->IsSensor();
    m.now.push_back({PairKey(ia, ib), ca, cb, c, sensor, swapped, sensor ? -1 : findPreSolve(c)});
  }
  m.touchingListed = false;
  m.touchingAfterStep.clear();
  SortByKey(m.now, m.keyScratch, m.keySpare, m.keyCounts, m.nowScratch);
  PostSolveIndex impulses;
  bool indexed = false;
  auto fill = [&](ContactEvent& ev, size_t begin, size_t end) {
    ev.pointCount = 0;
    ev.normal = {};
    ev.relativeVelocity = {};
    bool haveLinear = false;
    for (size_t k = begin; k < end; ++k) {
      b2Contact* c = m.now[k].contact;
      const float sign = m.now[k].swapped ? -1.0f : 1.0f;
      b2WorldManifold wm;
      const b2Manifold* man = c->GetManifold();
      const b2Fixture* fa = c->GetFixtureA();
      const b2Fixture* fb = c->GetFixtureB();
      WorldManifold(*man, fa->GetBody()->GetTransform(), fa->GetShape()->m_radius, fb->GetBody()->GetTransform(),
                    fb->GetShape()->m_radius, wm);
      // Box2D's normal runs from fixture A to B; ours from b toward a.
      if (k == begin) ev.normal = FromB2(wm.normal) * -sign;
      const PreSolveRecord* rec = m.now[k].preSolve >= 0 ? &m.preSolve[m.now[k].preSolve] : nullptr;
      b2Body* ba = c->GetFixtureA()->GetBody();
      b2Body* bbody = c->GetFixtureB()->GetBody();
      if (!haveLinear) {
        ev.relativeVelocity = (rec ? FromB2(rec->vA - rec->vB) : FromB2(ba->GetLinearVelocity() - bbody->GetLinearVelocity())) * sign;
        haveLinear = true;
      }
      for (int p = 0; p < man->pointCount && ev.pointCount < Collision::kMaxPoints; ++p) {
        ContactPoint& cp = ev.points[ev.pointCount++];
        cp.point = FromB2(wm.points[p]);
        cp.normalImpulse = man->points[p].normalImpulse;
        // Time-of-impact sub-steps keep their impulses out of the manifold.
        if (cp.normalImpulse == 0 && !m.postSolve.empty()) {
          if (!indexed) {
            impulses.Build(m.postSolve, m.postSolveSlots);
            indexed = true;
          }
          impulses.AddImpulses(m.postSolve, c, p, cp.normalImpulse);
        }
        cp.separation = wm.separations[p];
        Vec2 rel = rec ? rec->Relative(wm.points[p])
                       : FromB2(ba->GetLinearVelocityFromWorldPoint(wm.points[p]) -
                                                  bbody->GetLinearVelocityFromWorldPoint(wm.points[p]));
        cp.relativeVelocity = rel * sign;
      }
    }
  };

  // The event list keeps its records from step to step and each is written over field by field:
  // a record made anew was zeroed whole, every point, before the same fields were written.
  m.eventCount = 0;
  auto nextEvent = [&m]() -> ContactEvent& {
    if (m.eventCount == m.events.size()) m.events.emplace_back();
    return m.events[m.eventCount++];
  };
  m.prevNext.clear();
  // Neither list changes in the merge, which adds only to the events and the next list: read
  // through spans, their ends are not read again at every pair.
  const std::span<const PairEntry> now(m.now);
  const std::span<const PrevPair> prev(m.prev);
  size_t i = 0, j = 0;
  constexpr size_t kPairsAhead = 4;
  while (i < now.size() || j < prev.size()) {
    size_t end = i;
    while (end < now.size() && now[end].key == now[i].key) ++end;
    bool haveNow = i < now.size();
    bool havePrev = j < prev.size();
    // The points and the shapes' bodies of a pair a few on, sorted far from the list's order.
    if (i + kPairsAhead < now.size() && !now[i + kPairsAhead].sensor) {
      const b2Contact* c = now[i + kPairsAhead].contact;
      physics_detail::AskForContact<physics_detail::contact_at::kManifold, physics_detail::contact_at::kPointCount>(c);
      __builtin_prefetch(reinterpret_cast<const char*>(c->GetFixtureA()) + FixtureBytes::BodyAt());
      __builtin_prefetch(reinterpret_cast<const char*>(c->GetFixtureB()) + FixtureBytes::BodyAt());
    }
    if (haveNow && (!havePrev || now[i].key <= prev[j].key)) {
      bool stay = havePrev && now[i].key == prev[j].key;
      ContactEvent& ev = nextEvent();
      ev.kind = stay ? EventKind::Stay : EventKind::Enter;
      ev.sensor = now[i].sensor;
      ev.key = now[i].key;
      ev.a.Reset(now[i].a);
      ev.b.Reset(now[i].b);
      NoteAhead(ev, now[i].a, now[i].b);
      if (!ev.sensor) {
        fill(ev, i, end);
      } else {
        ev.normal = {};
        ev.relativeVelocity = {};
        ev.pointCount = 0;
      }
      m.prevNext.push_back({now[i].key, ev.a, ev.b, ev.sensor});
      if (stay) ++j;
      i = end;
    } else {
      ContactEvent& ev = nextEvent();
      ev.kind = EventKind::Exit;
      ev.sensor = prev[j].sensor;
      ev.key = prev[j].key;
      ev.a = prev[j].a;
      ev.b = prev[j].b;
      std::fill(std::begin(ev.ahead), std::end(ev.ahead), uintptr_t{0});
      ev.normal = {};
      ev.relativeVelocity = {};
      ev.pointCount = 0;
      ++j;
    }
  }
  m.prev.swap(m.prevNext);
}

namespace {

template <class Fn>
void EachRecipient(Collider* c, Fn&& fn) {
  auto visit = [&](SceneObject* obj) {
    if (!obj || obj->IsDestroying() || !obj->ActiveInHierarchy()) return;
    // By index: a callback may add a listener to the same object, which hears this event too.
    // The first is held on the object's line, the list's block read only past it.
    const auto& listeners = obj->ContactListeners();
    Component* comp = obj->FirstContactListener();
    for (size_t k = 0; comp; comp = ++k < listeners.size() ? listeners[k] : nullptr)
      if (comp->IsActiveAndEnabled()) fn(*comp);
  };
  SceneObject* own = c->OwnerPtr();
  visit(own);
  RigidBody* rb = c->AttachedRigidBody();
  if (rb && rb->OwnerPtr() != own) visit(rb->OwnerPtr());
}

}  // namespace

void PhysicsWorld::AfterPhysicsStep() {
  Impl& m = *impl_;
  // Two records for the whole walk: each collision sets every field of both and clears the points
  // an earlier one left past its count, so each reads as a new record would.
  Collision ca, cb;
  int pointsUsed = 0;
  const Component* outer = ContactReport::Begin();
  // The colliders and objects of a report lie scattered: those of a few events on are asked for
  // while this one's callbacks run.
  constexpr size_t kEventsAhead = 3;
  for (size_t i = 0; i < kEventsAhead && i < m.eventCount; ++i) AskAhead(m.events[i]);
  for (size_t i = 0; i < m.eventCount; ++i) {
    if (i + kEventsAhead < m.eventCount) AskAhead(m.events[i + kEventsAhead]);
    // Read in place until the first callback runs; what is used after that is copied (a callback
    // that stepped the world would rewrite the list).
    const ContactEvent& ev = m.events[i];
    const EventKind kind = ev.kind;
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    const bool exit = kind == EventKind::Exit;
    // An exit still reaches the side that survives when the other was destroyed.
    if (exit ? (!a && !b) : (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled())) {
      // An enter nobody heard is forgotten, so no exit follows it; a pair still touching enters again.
      if (kind == EventKind::Enter) {
        auto it = std::lower_bound(m.prev.begin(), m.prev.end(), ev.key,
                                   [](const PrevPair& p, uint64_t key) { return p.key < key; });
        if (it != m.prev.end() && it->key == ev.key) m.prev.erase(it);
      }
      continue;
    }
    if (ev.sensor) {
      const Ref<Collider> refA = ev.a, refB = ev.b;
      auto send = [&](Collider* self, const Ref<Collider>& other) {
        if (!self) return;
        EachRecipient(self, [&](Component& comp) {
          // Component's own callbacks do nothing: not called, nor the run ended.
          if (!comp.TakesTriggers()) return;
          ContactReport::Hear(&comp);
          if (kind == EventKind::Enter) comp.OnTriggerEnter(*other);
          else if (kind == EventKind::Stay) comp.OnTriggerStay(*other);
          else comp.OnTriggerExit(other);
          ContactReport::Heard();
        });
      };
      send(a, refB);
      send(b, refA);
      continue;
    }
    // Both sides' records at once, before either hears: b's is a's seen from the other side.
    ca.collider = cb.otherCollider = a;
    ca.otherCollider = cb.collider = b;
    ca.otherHandle = ev.b;
    cb.otherHandle = ev.a;
    ca.rigidBody = cb.otherRigidBody = a ? a->AttachedRigidBody() : nullptr;
    ca.otherRigidBody = cb.rigidBody = b ? b->AttachedRigidBody() : nullptr;
    ca.normal = ev.normal;
    cb.normal = -ev.normal;
    ca.relativeVelocity = ev.relativeVelocity;
    cb.relativeVelocity = -ev.relativeVelocity;
    ca.pointCount = cb.pointCount = exit ? 0 : ev.pointCount;
    for (int k = 0; k < ca.pointCount; ++k) {
      ca.points[k] = cb.points[k] = ev.points[k];
      cb.points[k].relativeVelocity = -ev.points[k].relativeVelocity;
    }
    for (int k = ca.pointCount; k < pointsUsed; ++k) ca.points[k] = cb.points[k] = ContactPoint{};
    pointsUsed = ca.pointCount;
    auto send = [&](Collider* self, const Collision& rec) {
      if (!self) return;
      EachRecipient(self, [&](Component& comp) {
        if (!comp.TakesCollisions()) return;
        ContactReport::Hear(&comp);
        if (kind == EventKind::Enter) comp.OnCollisionEnter(rec);
        else if (kind == EventKind::Stay) comp.OnCollisionStay(rec);
        else comp.OnCollisionExit(rec);
        ContactReport::Heard();
      });
    };
    send(a, ca);
    send(b, cb);
  }
  ContactReport::End(outer);
  m.eventCount = 0;
}

// ---- Drawn poses ----

void PhysicsWorld::BeforeUpdate() { WritePoses(); }

void PhysicsWorld::WritePoses() {
  const TimeState& t = engine_.GetTime();
  float alpha = t.fixedDeltaTime > 0 ? static_cast<float>((t.time - t.fixedTime) / t.fixedDeltaTime) : 1.0f;
  alpha = mathf::Clamp01(alpha);
  // Pieces of one object usually share a parent: map into it once.
  const SceneObject* cachedParent = nullptr;
  Affine2 parentInverse;
  float parentRotation = 0;
  // Kept in line: out of line (as GCC leaves it once the pose setter is in line) its calls cost
  // more than the setter calls it saves.
  auto write = [&](RigidBody* b, bool nested) __attribute__((always_inline)) {
    b2Body* bb = b->boxBody_;
    Vec2 cur = FromB2(bb->GetPosition());
    float ang = bb->GetAngle();
    Vec2 p = cur;
    float a = ang;
    if (b->interpolation_ == Interpolation::Interpolate) {
      p = b->prevPos_ + (cur - b->prevPos_) * alpha;
      a = b->prevAngle_ + (ang - b->prevAngle_) * alpha;
    }
    if (!nested && b->rendered_ && p == b->renderPos_ && a == b->renderAngle_) return;
    SceneObject& obj = b->Owner();
    const float z = obj.LocalPosition().z;
    if (SceneObject* parent = obj.Parent()) {
      if (nested) {
        parentInverse = parent->WorldToLocal();
        parentRotation = parent->Rotation();
        cachedParent = nullptr;
      } else if (parent != cachedParent) {
        // No body lies above this one, so no write of this pass moves its parent's chain, whose
        // hash the pass above took: a parent that has not moved since the last write maps as then.
        if (!b->parentMade_ || b->parentChain_ != b->parentsHash_) {
          b->parentInverse_ = parent->WorldToLocal();
          b->parentRotation_ = parent->Rotation();
          b->parentChain_ = b->parentsHash_;
          b->parentMade_ = true;
        }
        parentInverse = b->parentInverse_;
        parentRotation = b->parentRotation_;
        cachedParent = parent;
      }
      obj.SetBodyPose(Vec3{parentInverse.Apply(p), z}, a * kRad2Deg - parentRotation);
    } else {
      obj.SetBodyPose(Vec3{p, z}, a * kRad2Deg);
    }
    b->renderPos_ = p;
    b->renderAngle_ = a;
    b->rendered_ = true;
  };
  auto& nested = impl_->nestedScratch;
  nested.clear();
  // A frame without a step must not paint over a pose game code just set.
  SyncChangedBodies();
  // Whether a body lies above each body, and how deep each lies, change only with the tree's shape
  // (parents, destruction, which objects carry a built body): a teleport alone leaves them.
  const uint64_t structure = engine_.GetScene().StructureVersion();
  if (ancestryDirty_ && (structure != impl_->ancestryStructure || impl_->bodyChanges != impl_->ancestryBodies)) {
    impl_->ancestryStructure = structure;
    impl_->ancestryBodies = impl_->bodyChanges;
    // The objects that carry a built body, marked in a table by their reference slots (live
    // objects never share one): a type test of every ancestor's components cost more than the
    // whole write when some body moves each frame, and a search of their sorted addresses most
    // of the rest.
    auto& mark = impl_->ownerMarks;
    if (++impl_->ownerMark == 0) {
      std::fill(mark.begin(), mark.end(), 0u);
      impl_->ownerMark = 1;
    }
    const uint32_t marked = impl_->ownerMark;
    for (const RigidBody* b : bodies_)
      if (b->boxBody_ && !b->IsDestroying()) {
        const uint32_t slot = b->Owner().RefSlot();
        if (slot >= mark.size()) mark.resize(slot + 1, 0u);
        mark[slot] = marked;
      }
    // Both answers depend only on the chain above the body's object: a run of pieces under one
    // parent walks it once.
    const SceneObject* lastParent = nullptr;
    const RigidBody* last = nullptr;
    for (RigidBody* b : bodies_) {
      const SceneObject* parent = b->Owner().Parent();
      if (last && parent == lastParent) {
        b->hasBodyAncestor_ = last->hasBodyAncestor_;
        b->depth_ = last->depth_;
        last = b;
        continue;
      }
      b->hasBodyAncestor_ = false;
      b->depth_ = 0;
      for (const SceneObject* o = parent; o; o = o->Parent()) {
        ++b->depth_;
        if (const uint32_t slot = o->RefSlot(); slot < mark.size() && mark[slot] == marked) b->hasBodyAncestor_ = true;
      }
      lastParent = parent;
      last = b;
    }
  }
  ancestryDirty_ = false;
  // Record what was written, so only later outside changes count as teleports. A body without a
  // body above it is the only one its write changes, and nothing later writes above it.
  // Bodies, their objects and their Box2D bodies lie scattered, and nothing here has read them
  // this frame: a body's lines are asked for eight turns ahead, and four ahead (its owner and Box2D
  // body read from the lines asked for before) the lines of its object and Box2D body this reads.
  RigidBody* const* list = bodies_.data();
  const size_t count = bodies_.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + 8 < count) {
      const RigidBody* a = list[i + 8];
      __builtin_prefetch(a);  // its owner
      __builtin_prefetch(&a->boxBody_);  // and the rest this reads but the parent's map
    }
    if (i + 4 < count) {
      const RigidBody* a = list[i + 4];
      a->Owner().PrefetchPose();
      // The Box2D body's position and angle, at its start and 56 bytes in.
      const char* bb = reinterpret_cast<const char*>(a->boxBody_);
      __builtin_prefetch(bb);
      __builtin_prefetch(bb + 56);
    }
    RigidBody* b = list[i];
    if (!b->boxBody_) continue;
    if (b->hasBodyAncestor_) {
      nested.push_back(b);
    } else {
      write(b, false);
      b->chainHash_ = MixObject(b->parentsHash_, &b->Owner());
    }
  }
  if (!nested.empty()) {
    std::sort(nested.begin(), nested.end(), [](const RigidBody* x, const RigidBody* y) {
      return x->depth_ != y->depth_ ? x->depth_ < y->depth_ : x->InstanceId() < y->InstanceId();
    });
    for (RigidBody* b : nested) write(b, true);
  }
  for (RigidBody* b : nested) b->chainHash_ = BodyHash(&b->Owner(), b->parentsHash_);
}

}  // namespace engine
