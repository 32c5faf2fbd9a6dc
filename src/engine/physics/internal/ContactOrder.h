#pragma once
// A world's contact list kept in an array in the list's order, so that a pass over every contact
// asks for the ones it will come to before it reads them: the list's links are one cache miss
// after another, the contacts lying scattered through Box2D's block allocator. Private to the
// physics folder (and its tests).
#include <box2d/b2_contact.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class b2ContactManager;

namespace engine::physics_detail {

/// The contacts of a world's list in its order, as a pass over it found them. Box2D makes contacts
/// only at the list's head and ends each one through our Destroy: AddPair and Destroy log each
/// contact made and ended, in turn, so that from the log's place when the order was listed the
/// order can be brought up to the list as it is now (the ended ones out, the ones made since first,
/// newest first), where the log still reaches back that far. The only other change to the list's
/// links, the sweeps' parking, lists the whole list first and puts it back as it was.
struct ContactOrder {
  std::vector<b2Contact*> contacts;
  std::vector<b2Contact*> fresh;  // the contacts made since, while they are put first
  uint64_t ended = 0;             // the world's count of ended contacts when listed
  uint64_t events = 0;            // the world's log's place when listed
  bool listed = false;

  /// Whether no contact has ended since it was listed.
  bool Holds(uint64_t endedNow) const { return listed && ended == endedNow; }
  void Listed(uint64_t endedNow, uint64_t eventsNow) {
    ended = endedNow;
    events = eventsNow;
    listed = true;
  }
};

/// Whether an order can be kept: contacts are ended through our Destroy, which counts them.
bool ContactOrderKept();

/// The contacts that have ended in this world (through Destroy), all told.
uint64_t ContactsEnded(const b2ContactManager& manager);

/// The place of this world's log of contacts made (through AddPair) and ended (through Destroy).
uint64_t ContactEvents(const b2ContactManager& manager);

/// Brings `contacts`, the world's list as it was when its log's place was `since` and its count of
/// ended contacts `ended`, to the list as it is now (`fresh` is scratch). False, with `contacts` left
/// as they were, where the log no longer reaches back that far or pairing is not taken over (no log
/// is kept).
bool ReplayContacts(const b2ContactManager& manager, uint64_t since, uint64_t ended, std::vector<b2Contact*>& contacts,
                    std::vector<b2Contact*>& fresh);

/// The first contact made since the log's place was `since`, null where none was: false where the
/// count of ended contacts is no longer `ended` or the log no longer reaches back that far.
bool FirstMadeSince(const b2ContactManager& manager, uint64_t since, uint64_t ended, b2Contact*& first);

/// A test the collide pass makes of each contact not touching that the world had when the test
/// was handed over (those made since come first in the list and are passed by), before it asks
/// the filter about the flagged ones: true flags the contact for the filter. It reads only what
/// stays as it was until the pass reaches the contact, so it answers as it would have when handed.
struct FarTest {
  bool (*far)(void* world, b2Contact* c) = nullptr;
  void* world = nullptr;
  size_t contacts = 0;  // the world's count of contacts when handed
  uint64_t ended = 0;   // and of contacts ended
};

/// Hands `order` to the next collide pass of `manager` on this thread, which walks by it where it
/// holds and lists the contacts it leaves in it, and `far` (where not null) to make on the way.
/// Null takes back an order not yet used.
void OfferContactOrder(const b2ContactManager* manager, ContactOrder* order, const FarTest* far = nullptr);

/// Whether the far test handed with the last order offered on this thread is still to be made.
bool FarTestPending();

/// How far ahead a pass asks for contacts.
constexpr size_t kContactsAhead = 8;

/// Where b2Contact keeps what the passes read: its flags, links, fixtures, children, point count and
/// the sweeps' time.
namespace contact_at {
constexpr size_t kFlags = 8, kPrev = 16, kNextEnd = 31, kFixtures = 96, kChildrenEnd = 119, kManifold = 120,
                 kPointCount = 180, kToi = 188;
}

/// Asks for the cache lines of a contact that hold these bytes (a line between two of them that
/// lie less than a line apart holds one of them).
template <size_t... kAt>
inline void AskForContact(const b2Contact* c) {
  (__builtin_prefetch(reinterpret_cast<const char*>(c) + kAt), ...);
}

/// Makes `order` the whole list of `manager`, whose first is `head`: brought up to date by the log
/// where it was listed and the log reaches back to it, listed anew by a walk of the links otherwise.
void ListContacts(ContactOrder& order, b2Contact* head, const b2ContactManager& manager);

/// Calls `visit` on each of `order`'s contacts, asking for the lines at `kAt` of each a few ahead.
template <size_t... kAt, class Visit>
inline void EachAhead(const std::vector<b2Contact*>& order, Visit&& visit) {
  b2Contact* const* const at = order.data();
  const size_t n = order.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + kContactsAhead < n) AskForContact<kAt...>(at[i + kContactsAhead]);
    visit(at[i]);
  }
}

}  // namespace engine::physics_detail
