// Box2D finds each sweep event by walking the world's whole contact list for the earliest time
// of impact, once per event: late in a battle that is thousands of contacts, twenty-odd times a
// step, nearly all of them holding a time cached since the first walk. Debian's shared libbox2d
// calls b2World::SolveTOI through its procedure linkage table, so this definition, exported by
// the executable, takes the call. It walks the list once, then after each event looks again only
// at what the event can have changed: the contacts whose cached time it dropped (those of the
// moving bodies it solved), the contacts it made, and the few that can still win (a time short
// of the step's end) or wait on a body to wake. They are looked at in the list's order, as
// Box2D's walk meets them, so every time of impact is found in the same order from the same
// sweeps, and ties go to the same contact. The event itself is solved by Box2D's own SolveTOI
// (its island solver is not exported), handed a list holding only the event's contact.
// This is tied to Box2D 2.4.1's ABI and to what its code does, step for step. Where Box2D is
// linked statically its own code runs.
#include "engine/physics/internal/SolveTOI.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>
#include <dlfcn.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/physics/internal/PhysicsDetail.h"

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
/// upper bits (Box2D reads the count only while walking its list, which while the event is
/// solved holds the event's contact alone, its count put back): a contact not listed this call
/// holds a bare count, below 256.
constexpr int32 kPlaceShift = 8;
constexpr int32 kPlaceBias = 1 << 22;  // places run from -kPlaceBias up to kPlaceBias
constexpr int32 kCountMask = (1 << kPlaceShift) - 1;

int32 Encoded(int32 place, int32 count) { return ((place + kPlaceBias) << kPlaceShift) | count; }
int32 PlaceOf(int32 encoded) { return (encoded >> kPlaceShift) - kPlaceBias; }

struct Entry {
  int32 place;
  b2Contact* contact;
};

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
  /// Every marked contact in place order, into `out`; the marks are cleared.
  void Take(std::vector<Entry>& out) {
    out.clear();
    for (size_t w = madeBits_.size(); w-- > 0;)
      for (uint64_t bits = std::exchange(madeBits_[w], 0); bits;) {
        const int bit = 63 - std::countl_zero(bits);
        bits &= ~(uint64_t{1} << bit);
        const size_t j = w * 64 + static_cast<size_t>(bit);
        out.push_back({-1 - static_cast<int32>(j), made[j]});
      }
    for (size_t w = 0; w < listedBits_.size(); ++w)
      for (uint64_t bits = std::exchange(listedBits_[w], 0); bits; bits &= bits - 1) {
        const size_t i = w * 64 + static_cast<size_t>(std::countr_zero(bits));
        out.push_back({static_cast<int32>(i), listed[i]});
      }
  }

  std::vector<b2Contact*> listed, made;

 private:
  std::vector<uint64_t> listedBits_, madeBits_;
};

/// One thread's working lists, kept between calls.
struct Search {
  Marks marks;
  std::vector<Entry> look;
  std::vector<b2Body*> moved;
};
thread_local Search search;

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
  for (b2Body* b = m_bodyList; b; b = b->m_next) {
    b->m_flags &= ~b2Body::e_islandFlag;
    b->m_sweep.alpha0 = 0.0f;
  }

  // Box2D's walk, for one contact.
  auto see = [](b2Contact* c, float& alpha) {
    if (!c->IsEnabled() || (c->m_toiCount & kCountMask) > b2_maxSubSteps) return Seen::passed;
    if (c->m_flags & b2Contact::e_toiFlag) {
      alpha = c->m_toi;
      return Seen::timed;
    }
    b2Fixture* fA = c->GetFixtureA();
    b2Fixture* fB = c->GetFixtureB();
    if (fA->IsSensor() || fB->IsSensor()) return Seen::passed;
    b2Body* bA = fA->GetBody();
    b2Body* bB = fB->GetBody();
    const b2BodyType typeA = bA->m_type;
    const b2BodyType typeB = bB->m_type;
    const bool activeA = bA->IsAwake() && typeA != b2_staticBody;
    const bool activeB = bB->IsAwake() && typeB != b2_staticBody;
    if (!activeA && !activeB) return Seen::waiting;
    const bool collideA = bA->IsBullet() || typeA != b2_dynamicBody;
    const bool collideB = bB->IsBullet() || typeB != b2_dynamicBody;
    if (!collideA && !collideB) return Seen::passed;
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
    // b2TimeOfImpact over [0, 1] (ours: its bound first, then Box2D's own), the sweeps read in place.
    b2DistanceProxy proxyA, proxyB;
    SetProxy(proxyA, fA->GetShape(), c->GetChildIndexA());
    SetProxy(proxyB, fB->GetShape(), c->GetChildIndexB());
    alpha = 1.0f;
    if (!engine::physics_detail::SweepsStayApart(proxyA, proxyB, bA->m_sweep, bB->m_sweep)) {
      b2TOIInput input;
      SetProxy(input.proxyA, fA->GetShape(), c->GetChildIndexA());
      SetProxy(input.proxyB, fB->GetShape(), c->GetChildIndexB());
      input.sweepA = bA->m_sweep;
      input.sweepB = bB->m_sweep;
      input.tMax = 1.0f;
      b2TOIOutput output;
      engine::physics_detail::BoxTimeOfImpact(&output, &input);
      const float beta = output.t;
      if (output.state == b2TOIOutput::e_touching) alpha = b2Min(alpha0 + (1.0f - alpha0) * beta, 1.0f);
    }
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
  s.marks.Begin();
  // Every count back bare, before Box2D's own walks the list.
  auto bare = [&s] {
    for (b2Contact* c : s.marks.listed) c->m_toiCount &= kCountMask;
    for (b2Contact* c : s.marks.made) c->m_toiCount &= kCountMask;
  };
  b2Contact* minContact = nullptr;
  float minAlpha = 1.0f;
  // Looks at one contact as Box2D's walk does; marks it for the next walk if it can still win
  // (a time short of the end: a time cached stays until an event drops it) or waits.
  auto look = [&](b2Contact* c, int32 place) {
    float alpha = 1.0f;
    const Seen seen = see(c, alpha);
    if (seen == Seen::passed) return;
    if (seen == Seen::waiting || alpha < 1.0f) s.marks.Mark(place);
    if (seen == Seen::timed && alpha < minAlpha) {
      minContact = c;
      minAlpha = alpha;
    }
  };
  // The step's fresh start and first walk in one pass (each contact's start touches only itself).
  bool reported = false;
  for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next) {
    reported |= (c->m_flags & b2Contact::e_islandFlag) != 0;
    c->m_flags &= ~(b2Contact::e_toiFlag | b2Contact::e_islandFlag);
    c->m_toi = 1.0f;
    const int32 place = s.marks.List(c);
    c->m_toiCount = Encoded(place, 0);
    look(c, place);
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
    const int32 minPlace = PlaceOf(minContact->m_toiCount);
    ++counts.events;

    // Box2D's own solves the event from a list of its contact alone (it is found there with its
    // cached time); the contacts it makes go in before it.
    b2Contact* const head = m_contactManager.m_contactList;
    b2Contact* const prev = minContact->m_prev;
    b2Contact* const after = minContact->m_next;
    minContact->m_prev = nullptr;
    minContact->m_next = nullptr;
    m_contactManager.m_contactList = minContact;
    minContact->m_toiCount &= kCountMask;
    const bool subStepping = m_subStepping;
    m_subStepping = true;  // one event, then back here
    m_stepComplete = false;
    LibrarySolve()(this, step);
    m_subStepping = subStepping;
    // Only a solved event ends as a sub-step does; one whose contact was not solid went on to
    // find no more in its short list.
    const bool solved = !m_stepComplete;
    minContact->m_toiCount = Encoded(minPlace, minContact->m_toiCount);

    // The ones made, first to last in the list: the last made goes first.
    b2Contact* const made = m_contactManager.m_contactList;
    b2Contact* const lastMade = made == minContact ? nullptr : minContact->m_prev;
    for (b2Contact* c = minContact->m_prev; c; c = c->m_prev) {
      const int32 place = s.marks.Make(c);
      c->m_toiCount = Encoded(place, c->m_toiCount);
      s.marks.Mark(place);
    }
    minContact->m_prev = prev;
    minContact->m_next = after;
    if (lastMade) {
      lastMade->m_next = head;
      if (head) head->m_prev = lastMade;
      m_contactManager.m_contactList = made;
    } else {
      m_contactManager.m_contactList = head;
    }

    // A contact whose cached time the event dropped: it is in the list of a moving body the event
    // solved (its two, and others it took in, which it advanced to the event's time); a contact
    // that keeps its time was left as it was. One left off stays so until an event turns it on.
    auto dropped = [&](b2Contact* c) {
      if ((c->m_flags & (b2Contact::e_toiFlag | b2Contact::e_enabledFlag)) != b2Contact::e_enabledFlag) return;
      if (c->m_toiCount > kCountMask) s.marks.Mark(PlaceOf(c->m_toiCount));
    };
    dropped(minContact);
    if (solved) {
      b2Body* const bA = minContact->GetFixtureA()->GetBody();
      b2Body* const bB = minContact->GetFixtureB()->GetBody();
      s.moved.clear();
      constexpr uint32 solid = b2Contact::e_enabledFlag | b2Contact::e_touchingFlag;
      for (b2Body* body : {bA, bB}) {
        if (body->m_type != b2_dynamicBody) continue;
        const bool bullet = body->IsBullet();
        for (b2ContactEdge* ce = body->m_contactList; ce; ce = ce->next) {
          b2Contact* c = ce->contact;
          dropped(c);
          // Box2D takes in another moving body only by a solid contact with a bullet on one side.
          b2Body* other = ce->other;
          if (other->m_type != b2_dynamicBody || (!bullet && !other->IsBullet()) || other == bA || other == bB) continue;
          if ((c->m_flags & solid) != solid || other->m_sweep.alpha0 != minAlpha) continue;
          if (c->m_fixtureA->m_isSensor || c->m_fixtureB->m_isSensor) continue;
          if (std::find(s.moved.begin(), s.moved.end(), other) == s.moved.end()) s.moved.push_back(other);
        }
      }
      for (b2Body* other : s.moved)
        for (b2ContactEdge* ce = other->m_contactList; ce; ce = ce->next) dropped(ce->contact);
    }

    if (solved && subStepping) {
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
    s.marks.Take(s.look);
    minContact = nullptr;
    minAlpha = 1.0f;
    for (const Entry& e : s.look) look(e.contact, e.place);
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
