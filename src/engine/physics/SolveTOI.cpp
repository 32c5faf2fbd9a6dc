// Box2D finds each sweep event by walking the world's whole contact list for the earliest time
// of impact, once per event: late in a battle that is thousands of contacts, twenty-odd times a
// step, nearly all of them holding a time cached since the first walk. Debian's shared libbox2d
// calls b2World::SolveTOI through its procedure linkage table, so this definition, exported by
// the executable, takes the call. It walks the list once, then after each event looks again only
// at what the event can have changed: the contacts whose cached time it dropped (those of the
// moving bodies it solved), the contacts it made, and the few that can still win (a time short
// of the step's end) or wait on a body to wake. They are looked at in the list's order, as
// Box2D's walk meets them, so every time of impact is found in the same order from the same
// sweeps, and ties go to the same contact. Each event is solved here too, as Box2D's own solves
// it, with our island solver's contact solver.
// This is tied to Box2D 2.4.1's ABI and to what its code does, step for step. Where Box2D is
// linked statically its own code runs.
#include "engine/physics/internal/SolveTOI.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>
#include <dlfcn.h>

#include <bit>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/physics/internal/BroadPhasePairs.h"
#include "engine/physics/internal/ContactSolver.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/SweptBoxes.h"
#include "engine/physics/internal/SynchronizeFixtures.h"

namespace engine::physics_detail {
namespace {

thread_local SolveTOICounts counts;

}  // namespace

SolveTOICounts SolveTOIHandled() { return counts; }

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

namespace {

using SolveFn = void (*)(b2World*, const b2TimeStep&);

SolveFn LibrarySolve() {
  static const auto fn = engine::physics_detail::LibraryFunction<SolveFn>("_ZN7b2World8SolveTOIERK10b2TimeStep",
                                                                          "b2World::SolveTOI");
  return fn;
}

/// Each listed contact's place in the world's list is kept, for the call, in its sweep count's
/// upper bits (only the walks read the count; every count is put back bare before Box2D's own
/// takes over a call): a contact not listed this call holds a bare count, below 256.
constexpr int32 kPlaceShift = 8;
constexpr int32 kPlaceBias = 1 << 22;  // places run from -kPlaceBias up to kPlaceBias
constexpr int32 kCountMask = (1 << kPlaceShift) - 1;

int32 Encoded(int32 place, int32 count) { return ((place + kPlaceBias) << kPlaceShift) | count; }
int32 PlaceOf(int32 encoded) { return (encoded >> kPlaceShift) - kPlaceBias; }

/// The contacts the next walk looks at, marked by place: those listed as the step began
/// (places 0 up) and those made during it (places -1 down, the later made the lower, as each
/// goes in first). Marks are read back in place order, with no sort.
class Marks {
 public:
  void Begin() {
    listed.clear();
    made.clear();
    listedBits_.clear();
    madeBits_.clear();
  }
  /// Gives the next place at the list's end (the step's first walk).
  int32 List(b2Contact* c) {
    listed.push_back(c);
    if (listedBits_.size() * 64 < listed.size()) listedBits_.push_back(0);
    return static_cast<int32>(listed.size()) - 1;
  }
  /// Gives the place before all others.
  int32 Make(b2Contact* c) {
    made.push_back(c);
    if (madeBits_.size() * 64 < made.size()) madeBits_.push_back(0);
    return -static_cast<int32>(made.size());
  }
  void Mark(int32 place) {
    if (place >= 0) {
      listedBits_[static_cast<size_t>(place) / 64] |= uint64_t{1} << (place % 64);
    } else {
      const auto j = static_cast<size_t>(-1 - place);
      madeBits_[j / 64] |= uint64_t{1} << (j % 64);
    }
  }
  /// Hands `look(contact, place)` every marked contact in place order, clearing each mark as it
  /// goes; `look` may mark again only the place it was handed (the bits of a word are read
  /// before any of them is looked at).
  template <class Look, class Ask>
  void Take(Look&& look, Ask&& ask) {
    for (size_t w = madeBits_.size(); w-- > 0;)
      for (uint64_t bits = std::exchange(madeBits_[w], 0); bits;) {
        const int bit = 63 - std::countl_zero(bits);
        bits &= ~(uint64_t{1} << bit);
        const size_t j = w * 64 + static_cast<size_t>(bit);
        look(made[j], -1 - static_cast<int32>(j));
      }
    for (size_t w = 0; w < listedBits_.size(); ++w) {
      uint64_t bits = std::exchange(listedBits_[w], 0);
      if (!bits) continue;
      b2Contact** const row = listed.data() + w * 64;
      int n = 0;
      for (; bits; bits &= bits - 1) word_[n++] = std::countr_zero(bits);
      word_[n] = word_[n + 1] = word_[n - 1];
      for (int k = 0; k < n; ++k) {
        ask(row[word_[k + 2]], row[word_[k + 1]]);
        const int bit = word_[k];
        look(row[bit], static_cast<int32>(w * 64) + bit);
      }
    }
  }

  std::vector<b2Contact*> listed, made;

 private:
  std::vector<uint64_t> listedBits_, madeBits_;
  int word_[66];  // a word's marked bits, low to high, and two copies of the last
};

/// One of a body's contact edges, as its list holds it.
struct Edge {
  b2Contact* contact;
  b2Body* other;
};

/// How many edges ahead a walk of a body's contacts asks for their memory.
constexpr size_t kReadAhead = 4;

/// A body's contact list as an array, in the list's order, read for an event of the call. The
/// array goes on for kReadAhead copies of the last edge, so a walk reads ahead without a test.
/// A first read may go on beside an event's walk of the array (`unread`: the links left; the
/// count and the copies come once they are all read).
struct ReadList {
  const b2Body* body;
  size_t count;  // edges, the copies after
  std::vector<Edge> edges;
  const b2ContactEdge* unread = nullptr;
};

/// One more of the list's links into the array; after the last, its count and copies.
__attribute__((always_inline)) inline void ReadOn(ReadList& read) {
  const b2ContactEdge* const ce = read.unread;
  read.edges.push_back({ce->contact, ce->other});
  read.unread = ce->next;
  if (read.unread == nullptr) {
    read.count = read.edges.size();
    read.edges.resize(read.count + kReadAhead, read.edges.back());
  }
}

/// The list's links left, into the array.
void ReadAll(ReadList& read) {
  while (read.unread) ReadOn(read);
}

/// Whether the array holds the body's list, edge for edge, and the copies after.
[[maybe_unused]] bool HoldsList(const ReadList& read, const b2Body* body) {
  if (read.unread || read.body != body) return false;
  if (read.edges.size() != (read.count > 0 ? read.count + kReadAhead : 0)) return false;
  const b2ContactEdge* ce = body->GetContactList();
  for (size_t i = 0; i < read.count; ++i, ce = ce->next)
    if (!ce || ce->contact != read.edges[i].contact || ce->other != read.edges[i].other) return false;
  return ce == nullptr;
}

/// An event's island (Box2D's b2Island for a sweep event), its arrays kept between events.
struct Event {
  size_t read[2];  // its two bodies' lists (a dynamic one's) among the call's
  std::vector<b2Body*> bodies;
  std::vector<b2Contact*> contacts;
  std::vector<b2Contact*> flagged;  // contacts its walks passed by as in an island
  std::vector<b2Position> positions;
  std::vector<b2Velocity> velocities;
  std::vector<b2Rot> rotations;  // of each body's angle once the positions are corrected
  engine::physics_detail::ContactSolver contactSolver;
};

/// A contact passed by while neither of its bodies moves, and those bodies (held for the call).
struct Waiting {
  int32 place;
  const b2Body* bodyA;
  const b2Body* bodyB;
};

/// Whether Box2D's walk sees a body move (awake and not static).
bool Moves(const b2Body* b) { return b->IsAwake() && b->GetType() != b2_staticBody; }

/// One thread's working lists, kept between calls.
struct Search {
  Marks marks;
  Event event;
  std::vector<Waiting> waiting;
  std::vector<ReadList> lists;  // the first `listsRead` are this call's
  size_t listsRead = 0;
  std::vector<Edge> made;
};
thread_local Search search;

/// The body's contact list as an array, read for an earlier event of the call where there was one.
/// Nothing in a call's sweeps destroys a contact (only the step's collide does, and bodies and
/// fixtures stay while the world is locked), and a contact made goes in at its bodies' lists'
/// heads: so a list read before is the list still but for the contacts in front of the one it
/// began with. A busy body meets several events a step (those were three in five edges read).
/// A first read is left going on (its links unread) where `whole` is false.
size_t ReadEdges(Search& s, const b2Body* body, bool whole = true) {
  size_t r = 0;
  while (r < s.listsRead && s.lists[r].body != body) ++r;
  if (r == s.listsRead) {
    if (r == s.lists.size()) s.lists.emplace_back();
    ++s.listsRead;
    ReadList& read = s.lists[r];
    read.body = body;
    read.edges.clear();
    read.count = 0;
    read.unread = body->GetContactList();
    if (whole) {
      ReadAll(read);
      assert(HoldsList(read, body));
    }
    return r;
  }
  ReadList& read = s.lists[r];
  assert(read.unread == nullptr);  // a walk read the rest
  std::vector<Edge>& edges = read.edges;
  const b2Contact* const first = read.count > 0 ? edges.front().contact : nullptr;
  const b2ContactEdge* ce = body->GetContactList();
  if (ce && ce->contact != first) {
    s.made.clear();
    for (; ce && ce->contact != first; ce = ce->next) s.made.push_back({ce->contact, ce->other});
    if (read.count == 0) {
      edges = s.made;
      read.count = edges.size();
      edges.resize(read.count + kReadAhead, edges.back());
    } else {
      edges.insert(edges.begin(), s.made.begin(), s.made.end());
      read.count += s.made.size();
    }
  }
  assert(HoldsList(read, body));
  return r;
}

/// b2DistanceProxy::Set, done here for circles and polygons (nearly every shape).
void SetProxy(b2DistanceProxy& proxy, const b2Shape* shape, int32 index) {
  switch (shape->m_type) {
    case b2Shape::e_circle: {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      proxy.m_vertices = &circle->m_p;
      proxy.m_count = 1;
      proxy.m_radius = circle->m_radius;
      return;
    }
    case b2Shape::e_polygon: {
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      proxy.m_vertices = polygon->m_vertices;
      proxy.m_count = polygon->m_count;
      proxy.m_radius = polygon->m_radius;
      return;
    }
    default:
      proxy.Set(shape, index);
  }
}

/// Whether two shapes are circles or polygons (nearly every shape), whose cores and radii the
/// sweeps read from the shapes themselves: the two kinds of even number. Each has one child, so
/// its contacts' child index is 0 and its one proxy holds its box.
static_assert(b2Shape::e_circle == 0 && b2Shape::e_edge == 1 && b2Shape::e_polygon == 2 && b2Shape::e_chain == 3);
bool RoundOrPolygon(const b2Shape* a, const b2Shape* b) { return ((a->m_type | b->m_type) & 1) == 0; }

/// Whether two sweeps hold the same place and angle, to the bit.
bool SamePlace(const b2Sweep& a, const b2Sweep& b) {
  return std::bit_cast<uint64_t>(a.c) == std::bit_cast<uint64_t>(b.c) &&
         std::bit_cast<uint32_t>(a.a) == std::bit_cast<uint32_t>(b.a);
}

/// What Box2D's walk makes of one contact.
enum class Seen {
  passed,   // passed by, and so it stays until an event changes it
  waiting,  // passed by while neither body moves (one may wake)
  timed,    // holds the time of impact `alpha`
};

}  // namespace

void b2World::SolveTOI(const b2TimeStep& step) {
  using engine::physics_detail::counts;
  using engine::physics_detail::LibrarySolveTOI;
  if (LibrarySolveTOI::On()) {
    LibrarySolve()(this, step);
    return;
  }
  ++counts.calls;
  // A call that goes on from a sub-step (no fresh start) is left to Box2D's own.
  if (!m_stepComplete) {
    ++counts.handedOver;
    LibrarySolve()(this, step);
    return;
  }
  // A body's boxes hold its sweep where the step's solve made them from it (it was in an island,
  // awake: nothing moves a shape between) or where it never moves; an event's moving bodies get
  // theirs made anew.
  using engine::physics_detail::kBoxesFromSweep;
  auto freshStart = [](b2Body* b) __attribute__((always_inline)) {
    const bool boxed = b->m_type == b2_staticBody || (b->m_flags & (b2Body::e_islandFlag | kBoxesFromSweep)) ==
                                                          (b2Body::e_islandFlag | kBoxesFromSweep);
    b->m_flags &= ~(b2Body::e_islandFlag | kBoxesFromSweep);
    if (boxed) b->m_flags |= kBoxesFromSweep;
    b->m_sweep.alpha0 = 0.0f;
  };
  // Each body's start touches only itself, so any order will do: an engine world's bodies are
  // read from its array of them (made again whenever a body is made or destroyed), asking for a
  // few ahead, the list's links being one miss after another.
  auto* const impl = dynamic_cast<engine::PhysicsWorld::Impl*>(m_contactManager.m_contactFilter);
  if (impl && &impl->world == this) {
    ++counts.bodyArrayWalks;
    const std::vector<b2Body*>& all = impl->WorldBodies();
    b2Body* const* const bodies = all.data();
    const size_t n = all.size();
    constexpr size_t kBodiesAhead = 16;
    size_t i = 0;
    for (; i + kBodiesAhead < n; ++i) {
      __builtin_prefetch(&bodies[i + kBodiesAhead]->m_type, 1);
      __builtin_prefetch(&bodies[i + kBodiesAhead]->m_sweep.alpha0, 1);
      freshStart(bodies[i]);
    }
    for (; i < n; ++i) freshStart(bodies[i]);
  } else {
    for (b2Body* b = m_bodyList; b; b = b->m_next) freshStart(b);
  }

  // Whether either fixture of a contact is a sensor, read from the bit AddPair gives it (the
  // pairing is taken over wherever this code runs): the walks need not load both fixtures to ask.
  auto sensed = [](const b2Contact* c) {
    const bool either = (c->m_flags & engine::physics_detail::kSensedContact) != 0;
    assert(either == (c->m_fixtureA->m_isSensor || c->m_fixtureB->m_isSensor));
    return either;
  };
  // Box2D's walk, for one contact.
  auto see = [](b2Contact* c, float& alpha) __attribute__((always_inline)) {
    if (!c->IsEnabled() || (c->m_toiCount & kCountMask) > b2_maxSubSteps) return Seen::passed;
    if (c->m_flags & b2Contact::e_toiFlag) {
      alpha = c->m_toi;
      return Seen::timed;
    }
    // Sensor pairs, which Box2D's walk passes by here, are never listed (see below).
    b2Fixture* fA = c->GetFixtureA();
    b2Fixture* fB = c->GetFixtureB();
    b2Body* bA = fA->GetBody();
    b2Body* bB = fB->GetBody();
    const b2BodyType typeA = bA->m_type;
    const b2BodyType typeB = bB->m_type;
    const bool activeA = bA->IsAwake() && typeA != b2_staticBody;
    const bool activeB = bB->IsAwake() && typeB != b2_staticBody;
    if (!activeA && !activeB) return Seen::waiting;
    const bool collideA = bA->IsBullet() || typeA != b2_dynamicBody;
    const bool collideB = bB->IsBullet() || typeB != b2_dynamicBody;
    if (!collideA && !collideB) {
      // Two moving bodies, neither a bullet: passed by all through the call (nothing in a step
      // makes a body a bullet or not, or changes its kind), so its place goes and no event's drop
      // of its time marks it again.
      c->m_toiCount &= kCountMask;
      return Seen::passed;
    }
    // Both sweeps onto the later start.
    float alpha0 = bA->m_sweep.alpha0;
    if (bA->m_sweep.alpha0 < bB->m_sweep.alpha0) {
      alpha0 = bB->m_sweep.alpha0;
      bA->m_sweep.Advance(alpha0);
    } else if (bB->m_sweep.alpha0 < bA->m_sweep.alpha0) {
      alpha0 = bA->m_sweep.alpha0;
      bB->m_sweep.Advance(alpha0);
    }
    b2Assert(alpha0 < 1.0f);
    // b2TimeOfImpact over [0, 1] (ours: its bounds first, then Box2D's search), the sweeps read in place.
    alpha = 1.0f;
    // Their boxes first, where those hold their sweeps; then the sweeps themselves. A pair already
    // touching goes straight to Box2D's search: the sweeps' bound parts one in five of those, at
    // a thousand-odd instructions a try, and the search answers every pair alike. Circles and
    // polygons are boxed from their shapes (a proxy's radius is its shape's), their corners read
    // only for a turning body's stray.
    const b2Shape* const shapeA = fA->m_shape;
    const b2Shape* const shapeB = fB->m_shape;
    const bool boxed = (bA->m_flags & bB->m_flags & kBoxesFromSweep) != 0;
    const bool cores = RoundOrPolygon(shapeA, shapeB);
    using engine::physics_detail::StrayOf;
    bool apart = boxed && cores &&
                 engine::physics_detail::BoxesStayApart(
                     fA->m_proxies->aabb, shapeA->m_radius, [&] { return StrayOf(shapeA, bA->m_sweep); },
                     fB->m_proxies->aabb, shapeB->m_radius, [&] { return StrayOf(shapeB, bB->m_sweep); });
    if (!apart) {
      b2DistanceProxy proxyA, proxyB;
      SetProxy(proxyA, shapeA, c->GetChildIndexA());
      SetProxy(proxyB, shapeB, c->GetChildIndexB());
      apart = boxed && !cores &&
              engine::physics_detail::BoxesStayApart(fA->m_proxies[c->m_indexA].aabb, proxyA, bA->m_sweep,
                                                     fB->m_proxies[c->m_indexB].aabb, proxyB, bB->m_sweep);
      if (!apart && (c->IsTouching() || !engine::physics_detail::SweepsStayApart(proxyA, proxyB, bA->m_sweep, bB->m_sweep))) {
        b2TOIOutput output;
        engine::physics_detail::TimeOfImpact(&output, proxyA, proxyB, bA->m_sweep, bB->m_sweep, 1.0f);
        const float beta = output.t;
        if (output.state == b2TOIOutput::e_touching) alpha = b2Min(alpha0 + (1.0f - alpha0) * beta, 1.0f);
      }
    }
    if (apart) ++counts.boxesApart;
    c->m_toi = alpha;
    c->m_flags |= b2Contact::e_toiFlag;
    return Seen::timed;
  };

  // A list too long to number is left to Box2D's own.
  if (m_contactManager.m_contactCount >= kPlaceBias / 2) {
    ++counts.handedOver;
    LibrarySolve()(this, step);
    return;
  }
  Search& s = search;
  s.listsRead = 0;
  s.marks.Begin();
  s.waiting.clear();
  // Every count back bare, before Box2D's own walks the list.
  auto bare = [&s] {
    for (b2Contact* c : s.marks.listed) c->m_toiCount &= kCountMask;
    for (b2Contact* c : s.marks.made) c->m_toiCount &= kCountMask;
  };
  b2Contact* minContact = nullptr;
  float minAlpha = 1.0f;
  // Looks at one contact as Box2D's walk does; marks it for the next walk if it can still win
  // (a time short of the end: a time cached stays until an event drops it). One that waits is
  // kept aside with its bodies until one of them moves: until then every walk would pass it by
  // again, with nothing changed, and a look that passes by changes nothing.
  auto look = [&](b2Contact* c, int32 place) __attribute__((always_inline)) {
    float alpha = 1.0f;
    const Seen seen = see(c, alpha);
    if (seen == Seen::passed) return;
    if (seen == Seen::waiting) {
      s.waiting.push_back({place, c->m_fixtureA->m_body, c->m_fixtureB->m_body});
      return;
    }
    if (alpha < 1.0f) s.marks.Mark(place);
    if (alpha < minAlpha) {
      minContact = c;
      minAlpha = alpha;
    }
  };
  // A look's reads of the contacts two and one marks ahead, asked for while it looks at one.
  auto ask = [](const b2Contact* second, const b2Contact* next) __attribute__((always_inline)) {
    __builtin_prefetch(&second->m_flags);
    __builtin_prefetch(&second->m_fixtureA);
    __builtin_prefetch(&second->m_toiCount);
    __builtin_prefetch(next->m_fixtureA);
    __builtin_prefetch(next->m_fixtureB);
  };
  // The waiting contacts one of whose bodies now moves are marked for the next walk, in their
  // place; the rest stay aside.
  auto wake = [&s] {
    size_t kept = 0;
    for (const Waiting& w : s.waiting) {
      if (Moves(w.bodyA) || Moves(w.bodyB)) s.marks.Mark(w.place);
      else s.waiting[kept++] = w;
    }
    s.waiting.resize(kept);
  };
  // One event, as Box2D 2.4.1's SolveTOI solves it: both bodies to the event's time, the
  // contact updated; if solid, an island of it and the bodies' other solid contacts with static,
  // kinematic and bullet neighbours (those advanced too), its positions corrected moving the two
  // alone, its velocities solved from rest, positions integrated over the rest of the step, the
  // shapes moved and their contacts' times dropped, new contacts made. Whether it was solid.
  b2ContactListener* const listener = m_contactManager.m_contactListener;
  // Whether a contact's shapes, circles or polygons, make no manifold points wherever their
  // sweeps place them: `body`'s sweep as it was before the event advanced it (`before`), the
  // other's as it is. Both bodies' boxes hold their sweeps. `body`'s stray is kept for its shape
  // last asked (`kept`): its contacts mostly share one shape, and its sweep before the event stays.
  struct KeptStray {
    const b2Shape* shape = nullptr;
    float stray = 0;
  };
  auto apartAtEvent = [](const b2Contact* c, const b2Body* body, const b2Sweep& before, KeptStray& kept) {
    const b2Fixture* fA = c->m_fixtureA;
    const b2Fixture* fB = c->m_fixtureB;
    const b2Shape* const shapeA = fA->m_shape;
    const b2Shape* const shapeB = fB->m_shape;
    if (!RoundOrPolygon(shapeA, shapeB)) return false;
    const bool ownA = fA->m_body == body;
    using engine::physics_detail::StrayOf;
    auto ownStray = [&](const b2Shape* shape) {
      if (kept.shape != shape) kept = {shape, StrayOf(shape, before)};
      return kept.stray;
    };
    auto strayA = [&] { return ownA ? ownStray(shapeA) : StrayOf(shapeA, fA->m_body->m_sweep); };
    auto strayB = [&] { return ownA ? StrayOf(shapeB, fB->m_body->m_sweep) : ownStray(shapeB); };
    return engine::physics_detail::BoxesMakeNoPoints(fA->m_proxies->aabb, shapeA->m_radius, strayA, fB->m_proxies->aabb,
                                                     shapeB->m_radius, strayB);
  };
  // A body's transform made from its sweep's place and angle, as SynchronizeTransform makes it,
  // with `q` the rotation of the angle. Every writer of a body's angle makes its transform's
  // rotation from it (b2Rot::Set, a sincosf of its bits): a transform's rotation is that of its
  // body's angle, kept beside it.
  auto placeAt = [](b2Body* b, const b2Rot& q) __attribute__((always_inline)) {
    b->m_xf.q = q;
    b->m_xf.p = b->m_sweep.c - b2Mul(q, b->m_sweep.localCenter);
  };
  // b2Body::Advance, the rotation taken again where the advance leaves the angle's bits as they
  // were (a body that does not turn).
  auto advance = [&placeAt](b2Body* b, float alpha) {
    const uint32_t was = std::bit_cast<uint32_t>(b->m_sweep.a);
    b->m_sweep.Advance(alpha);
    b->m_sweep.c = b->m_sweep.c0;
    b->m_sweep.a = b->m_sweep.a0;
    b2Rot q = b->m_xf.q;
    if (std::bit_cast<uint32_t>(b->m_sweep.a) != was) q.Set(b->m_sweep.a);
    placeAt(b, q);
  };
  auto solveEvent = [&](b2Contact* minContact, float minAlpha) {
    b2Body* const bA = minContact->m_fixtureA->m_body;
    b2Body* const bB = minContact->m_fixtureB->m_body;
    const b2Sweep backupA = bA->m_sweep;
    const b2Sweep backupB = bB->m_sweep;
    const b2Rot turnA = bA->m_xf.q, turnB = bB->m_xf.q;  // of the backups' angles
    advance(bA, minAlpha);
    advance(bB, minAlpha);
    minContact->Update(listener);
    minContact->m_flags &= ~b2Contact::e_toiFlag;
    ++minContact->m_toiCount;  // the count's bits (a sweep never counts past b2_maxSubSteps + 1)
    if (!minContact->IsEnabled() || !minContact->IsTouching()) {
      minContact->SetEnabled(false);
      bA->m_sweep = backupA;
      bB->m_sweep = backupB;
      placeAt(bA, turnA);
      placeAt(bB, turnB);
      return false;
    }
    bA->SetAwake(true);
    bB->SetAwake(true);

    Event& e = s.event;
    e.bodies.clear();
    e.contacts.clear();
    e.flagged.clear();
    auto addBody = [&e](b2Body* b) {
      b->m_islandIndex = static_cast<int32>(e.bodies.size());
      b->m_flags |= b2Body::e_islandFlag;
      e.bodies.push_back(b);
    };
    addBody(bA);
    addBody(bB);
    e.contacts.push_back(minContact);
    minContact->m_flags |= b2Contact::e_islandFlag;
    constexpr size_t maxContacts = b2_maxTOIContacts, maxBodies = 2 * b2_maxTOIContacts;
    auto full = [&e] { return e.bodies.size() == maxBodies || e.contacts.size() == maxContacts; };
    // Each body's list is read into an array first (or brought up to date): the walk below then
    // reads its contacts and neighbours a few edges ahead, not one link at a time. Nothing from
    // here to the new contacts made at the event's end makes or destroys a contact (the updates
    // and the listener's calls change flags and manifolds, the shapes' moves only the tree), so
    // the array stays the body's list until then.
    // The walk drops each contact's time as it goes, as the drop after the event's solve does for
    // the island's other moving bodies: nothing from here to the next walk reads a contact's time
    // or mark (the solve, the listener and the shapes' moves read neither). Each is marked whether
    // turned on or not: the drop marked only those on when the solve ended, and one off then is
    // still off when the next walk looks at it (nothing turns it on before), so it is passed by.
    auto dropTime = [&s](b2Contact* c) __attribute__((always_inline)) {
      c->m_flags &= ~b2Contact::e_toiFlag;
      if (c->m_toiCount > kCountMask) s.marks.Mark(PlaceOf(c->m_toiCount));
    };
    for (int k = 0; k < 2; ++k) {
      b2Body* const body = k == 0 ? bA : bB;
      if (body->m_type != b2_dynamicBody) continue;
      // A first read of the list goes on beside the walk, a few links ahead of it: each link is a
      // miss after the last, which the walk's work on the edges behind it now overlaps. No list is
      // read into the call's others until the walk ends.
      e.read[k] = ReadEdges(s, body, false);
      ReadList& read = s.lists[e.read[k]];
      std::vector<Edge>& edges = read.edges;
      while (read.unread && edges.size() <= kReadAhead) ReadOn(read);
      KeptStray kept;
      // Nothing in the walk makes the body a bullet or not, or changes its boxes' mark; the island
      // fills only where a contact or body joins it.
      const bool bullet = body->IsBullet();
      const uint32 boxed = body->m_flags & kBoxesFromSweep;
      bool filled = full();
      size_t i = 0;
      for (;; ++i) {
        if (read.unread) ReadOn(read);  // the array holds edge i + kReadAhead + 1 or the copies
        if (!read.unread && i >= read.count) break;
        if (filled) break;
        const Edge& ahead = edges[i + kReadAhead];
        __builtin_prefetch(&ahead.contact->m_flags);
        __builtin_prefetch(&ahead.contact->m_fixtureA);
        __builtin_prefetch(&ahead.contact->m_toiCount);
        __builtin_prefetch(ahead.other);
        b2Contact* const contact = edges[i].contact;
        dropTime(contact);
        if (contact->m_flags & b2Contact::e_islandFlag) {
          e.flagged.push_back(contact);
          continue;
        }
        // Only static, kinematic and bullet neighbours.
        b2Body* const other = edges[i].other;
        if (other->m_type == b2_dynamicBody && !bullet && !other->IsBullet()) continue;
        if (sensed(contact)) continue;
        // A pair not touching whose boxes hold it apart wherever the two stand at the event's time
        // would come out of its update as it went in, but turned on: the other is not moved.
        if ((other->m_flags & b2Body::e_islandFlag) == 0 && (contact->m_flags & b2Contact::e_touchingFlag) == 0 &&
            (boxed & other->m_flags) && apartAtEvent(contact, body, body == bA ? backupA : backupB, kept)) {
          contact->m_flags |= b2Contact::e_enabledFlag;
          ++counts.neighboursApart;
          continue;
        }
        // Tentatively to the event's time.
        const b2Sweep backup = other->m_sweep;
        const b2Rot turn = other->m_xf.q;  // of the backup's angle
        if ((other->m_flags & b2Body::e_islandFlag) == 0) advance(other, minAlpha);
        contact->Update(listener);
        if (!contact->IsEnabled() || !contact->IsTouching()) {
          // Its transform is made from its sweep's place and angle alone (by the advance, or as
          // it joined the event): where those come back as they were, so does the transform.
          const bool moved = !SamePlace(other->m_sweep, backup);
          other->m_sweep = backup;
          if (moved) placeAt(other, turn);
          continue;
        }
        contact->m_flags |= b2Contact::e_islandFlag;
        e.contacts.push_back(contact);
        filled = full();
        if (other->m_flags & b2Body::e_islandFlag) continue;
        other->SetAwake(true);  // a static body stays as it is
        addBody(other);
        filled = full();
        if (other->m_type == b2_dynamicBody) ++counts.movingNeighbours;
      }
      // The rest of a first read, for the drop below and the call's later events.
      ReadAll(read);
      assert(HoldsList(read, body));
      const size_t edgeCount = read.count;
      // The island is full: no walk reads the rest's island flags again in this event.
      for (; i < edgeCount; ++i) {
        __builtin_prefetch(&edges[i + kReadAhead].contact->m_flags);
        __builtin_prefetch(&edges[i + kReadAhead].contact->m_toiCount);
        dropTime(edges[i].contact);
        edges[i].contact->m_flags &= ~b2Contact::e_islandFlag;
      }
    }
    if (e.contacts.size() == maxContacts) ++counts.fullIslands;

    b2TimeStep subStep;
    subStep.dt = (1.0f - minAlpha) * step.dt;
    subStep.inv_dt = 1.0f / subStep.dt;
    subStep.dtRatio = 1.0f;
    subStep.positionIterations = 20;
    subStep.velocityIterations = step.velocityIterations;
    subStep.warmStarting = false;

    // b2Island::SolveTOI.
    const size_t bodyCount = e.bodies.size();
    e.positions.resize(bodyCount);
    e.velocities.resize(bodyCount);
    e.rotations.resize(bodyCount);
    b2Position* const positions = e.positions.data();
    b2Velocity* const velocities = e.velocities.data();
    engine::physics_detail::ContactSolver& solver = e.contactSolver;
    engine::physics_detail::KeptTurn* const turns = solver.Turns(bodyCount);
    for (size_t i = 0; i < bodyCount; ++i) {
      const b2Body* b = e.bodies[i];
      positions[i].c = b->m_sweep.c;
      positions[i].a = b->m_sweep.a;
      velocities[i].v = b->m_linearVelocity;
      velocities[i].w = b->m_angularVelocity;
      // Every writer of a body's angle makes its transform's rotation from it (b2Rot::Set, a
      // sincosf): that is the rotation of a, to the bit.
      turns[i] = engine::physics_detail::KeptTurn::Of(b->m_sweep.a, b->m_xf.q);
    }
    solver.Begin(subStep, positions, velocities, e.rotations.data());
    auto bodyInput = [](const b2Body* b) {
      return engine::physics_detail::BodyInput{b->m_islandIndex, b->m_invMass, b->m_invI, b->m_sweep.localCenter};
    };
    for (b2Contact* contact : e.contacts)
      solver.Add(contact, bodyInput(contact->m_fixtureA->m_body), bodyInput(contact->m_fixtureB->m_body));

    constexpr int32 toiA = 0, toiB = 1;  // bA and bB went in first
    for (int32 i = 0; i < subStep.positionIterations; ++i)
      if (solver.SolveTOIPositionConstraints(toiA, toiB)) break;

    // The leap of faith to the new safe state.
    bA->m_sweep.c0 = positions[toiA].c;
    bA->m_sweep.a0 = positions[toiA].a;
    bB->m_sweep.c0 = positions[toiB].c;
    bB->m_sweep.a0 = positions[toiB].a;

    // No warm start: the step's solve applied those impulses.
    for (size_t i = 0; i < bodyCount; ++i) e.rotations[i] = solver.RotationOf(static_cast<int32>(i), positions[i].a);
    solver.InitializeVelocityConstraints();
    for (int32 i = 0; i < subStep.velocityIterations; ++i) solver.SolveVelocityConstraints();
    // The event's impulses are not kept for warm starts: they can be large.

    const float h = subStep.dt;
    for (size_t i = 0; i < bodyCount; ++i) {
      b2Vec2 c = positions[i].c;
      float a = positions[i].a;
      b2Vec2 v = velocities[i].v;
      float w = velocities[i].w;

      engine::physics_detail::Integrate(h, c, a, v, w);

      b2Body* body = e.bodies[i];
      body->m_sweep.c = c;
      body->m_sweep.a = a;
      body->m_linearVelocity = v;
      body->m_angularVelocity = w;
      placeAt(body, solver.RotationOf(static_cast<int32>(i), a));  // kept where a did not turn
    }

    if (listener) solver.Report(listener, e.contacts.data());

    // The island's flags off, its moving shapes to their new places (a kinematic body's sweep was
    // made anew, its boxes not), their contacts' times dropped (the event's own two dropped theirs
    // in the walk above). Their contacts that hold the island flag are the island's, and those
    // the walk found flagged (a parked contact keeps the flag of the step's solve, which the
    // walks of later events read).
    for (b2Contact* c : e.contacts) c->m_flags &= ~b2Contact::e_islandFlag;
    for (b2Contact* c : e.flagged) c->m_flags &= ~b2Contact::e_islandFlag;
    auto drop = [&s](b2Contact* c) __attribute__((always_inline)) {
      c->m_flags &= ~(b2Contact::e_toiFlag | b2Contact::e_islandFlag);
      // Its time dropped: the next walk looks at it again (one left off stays so until an
      // event turns it on).
      if ((c->m_flags & b2Contact::e_enabledFlag) && c->m_toiCount > kCountMask) s.marks.Mark(PlaceOf(c->m_toiCount));
    };
    for (size_t i = 0; i < bodyCount; ++i) {
      b2Body* const body = e.bodies[i];
      body->m_flags &= ~b2Body::e_islandFlag;
      if (body->m_type == b2_kinematicBody) body->m_flags &= ~kBoxesFromSweep;
      if (body->m_type != b2_dynamicBody) continue;
      body->SynchronizeFixtures();
      if (i < 2) {
#ifndef NDEBUG  // the walk above dropped the list's every time; no contact of it is in the island
        const ReadList& read = s.lists[e.read[i]];
        const b2ContactEdge* listed = body->m_contactList;
        for (size_t j = 0; j < read.count; ++j, listed = listed->next) {
          b2Assert(listed && listed->contact == read.edges[j].contact);
          b2Assert((listed->contact->m_flags & (b2Contact::e_toiFlag | b2Contact::e_islandFlag)) == 0);
        }
        b2Assert(listed == nullptr);
#endif
        continue;
      }
      // The body's list as an array too (read for an earlier event of the call, or now, for the
      // later ones): nothing has made or destroyed a contact since the event began, and the drop's
      // order does not matter (it clears flags and sets marks). A neighbour the events move meets
      // several of them a call, and its list was one miss after another each time.
      const ReadList& read = s.lists[ReadEdges(s, body)];
      const Edge* const edges = read.edges.data();
      for (size_t j = 0; j < read.count; ++j) {
        __builtin_prefetch(&edges[j + kReadAhead].contact->m_flags);
        __builtin_prefetch(&edges[j + kReadAhead].contact->m_toiCount);
        drop(edges[j].contact);
      }
    }
    // The moves go to the broad phase: new contacts are made.
    m_contactManager.FindNewContacts();
    return true;
  };

  // The step's fresh start and first walk in one pass (each contact's start touches only itself).
  // A sensor pair Box2D's walk passes by every time, whatever an event does (nothing in a step
  // makes a fixture a sensor or not): it is neither listed nor made a place, so no walk of ours
  // looks at it, and its count stays bare.
  bool reported = false;
  auto first = [&](b2Contact* c) __attribute__((always_inline)) {
    reported |= (c->m_flags & b2Contact::e_islandFlag) != 0;
    c->m_flags &= ~(b2Contact::e_toiFlag | b2Contact::e_islandFlag);
    c->m_toi = 1.0f;
    if (sensed(c)) {
      c->m_toiCount = 0;
      return;
    }
    const int32 place = s.marks.List(c);
    c->m_toiCount = Encoded(place, 0);
    look(c, place);
  };
  // Where this step's solve parked the contacts the sweeps pass by, the list is the contacts made
  // since (at its head) then the ones it kept, in the array it kept them in: nothing but the
  // parking and its putting back after the step relinks the list, and no contact has ended
  // since while the world's count of ended ones is what it was then. The array is walked asking
  // for the contacts a few ahead, the links being one miss after another.
  b2Contact* c = m_contactManager.m_contactList;
  if (impl && impl->parked && impl->parkedEnded == engine::physics_detail::ContactsEnded(m_contactManager)) {
    ++counts.keptWalks;
    for (; c && c != impl->keptHead; c = c->m_next) first(c);
    const auto* const kept = impl->keptLinks.data();
    const size_t n = impl->keptLinks.size();
    for (size_t i = 0; i < n; ++i) {
      namespace at = engine::physics_detail::contact_at;
      if (i + engine::physics_detail::kContactsAhead < n)
        engine::physics_detail::AskForContact<at::kFlags, at::kFixtures, at::kToi>(kept[i + engine::physics_detail::kContactsAhead].contact);
      b2Contact* const k = kept[i].contact;
      assert(k == c);
      c = k->m_next;
      first(k);
    }
    assert(c == nullptr);
  } else {
    for (; c; c = c->m_next) first(c);
  }
  // The listener may act on the step's first report of a solved contact by walking the world's
  // list (ours parks the contacts sweeps pass by), which must then not be an event's own short
  // one: if the solver reported nothing, Box2D's own goes on from here (every time it would
  // have found in its first walk is cached, found in its order).
  if (!reported) {
    ++counts.handedOver;
    bare();
    m_stepComplete = false;  // the fresh start is made
    LibrarySolve()(this, step);
    return;
  }

  for (;;) {
    if (minContact == nullptr || 1.0f - 10.0f * b2_epsilon < minAlpha) {
      m_stepComplete = true;
      break;
    }
    ++counts.events;

    // The event, solved here as Box2D's own solves it; the contacts it makes go in at the list's
    // head.
    b2Contact* const head = m_contactManager.m_contactList;
    const bool solved = solveEvent(minContact, minAlpha);

    // The ones made, first to last: the first made went in just before the old head.
    for (b2Contact* c = head->m_prev; c; c = c->m_prev) {
      if (sensed(c)) continue;
      const int32 place = s.marks.Make(c);
      c->m_toiCount = Encoded(place, c->m_toiCount);
      s.marks.Mark(place);
    }

    // The contacts whose cached times the event dropped (those of the moving bodies it solved) were
    // marked as it dropped them; the rest keep theirs (an event whose contact was not solid
    // dropped only that one's time, and turned it off).

    if (solved && m_subStepping) {
      m_stepComplete = false;
      break;
    }
    if (s.marks.made.size() >= static_cast<size_t>(kPlaceBias / 2)) {  // too many made to number
      ++counts.handedOver;
      bare();
      m_stepComplete = false;  // Box2D's own goes on from here
      LibrarySolve()(this, step);
      return;
    }
    minContact = nullptr;
    minAlpha = 1.0f;
    wake();
    s.marks.Take(look, ask);
  }
  bare();
}

bool engine::physics_detail::SolveTOITakenOver() {
  (void)LibrarySolve();
  return true;
}

#else

bool engine::physics_detail::SolveTOITakenOver() { return false; }

#endif
