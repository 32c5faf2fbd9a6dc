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
/// only at the list's head and ends each one through our Destroy, which counts it: while that count
/// is what it was when they were listed, the list is the contacts made since, newest first, then
/// these (a freed contact's memory, which a new one may take, is never in it). The only other
/// change to the list's links, the sweeps' parking, lists the whole list first and puts it back
/// as it was.
struct ContactOrder {
  std::vector<b2Contact*> contacts;
  std::vector<b2Contact*> fresh;  // the contacts made since, while they are put first
  uint64_t ended = 0;             // the world's count of ended contacts when listed
  bool listed = false;

  bool Holds(uint64_t endedNow) const { return listed && ended == endedNow; }
  void Listed(uint64_t endedNow) {
    ended = endedNow;
    listed = true;
  }
  /// The fresh ones go first, as they lie in the list.
  void TakeFresh() {
    if (!fresh.empty()) contacts.insert(contacts.begin(), fresh.begin(), fresh.end());
    fresh.clear();
  }
};

/// Whether an order can be kept: contacts are ended through our Destroy, which counts them.
bool ContactOrderKept();

/// The contacts that have ended in this world (through Destroy), all told.
uint64_t ContactsEnded(const b2ContactManager& manager);

/// Hands `order` to the next collide pass of `manager` on this thread, which walks by it where it
/// holds and lists the contacts it leaves in it. Null takes back an order not yet used.
void OfferContactOrder(const b2ContactManager* manager, ContactOrder* order);

/// How far ahead a pass asks for contacts.
constexpr size_t kContactsAhead = 8;

/// Where b2Contact keeps what the passes read: its flags, links, fixtures, children, point count and
/// the sweeps' time.
namespace contact_at {
constexpr size_t kFlags = 8, kPrev = 16, kNextEnd = 31, kFixtures = 96, kChildrenEnd = 119, kPointCount = 180, kToi = 188;
}

/// Asks for the cache lines of a contact that hold these bytes (a line between two of them that
/// lie less than a line apart holds one of them).
template <size_t... kAt>
inline void AskForContact(const b2Contact* c) {
  (__builtin_prefetch(reinterpret_cast<const char*>(c) + kAt), ...);
}

/// Puts first in `order` the contacts of the list from `head` before the order's first (those made
/// since it was listed, where it holds): it is then the whole list.
inline void TakeMadeSince(ContactOrder& order, b2Contact* head) {
  b2Contact* const first = order.contacts.empty() ? nullptr : order.contacts.front();
  order.fresh.clear();
  for (b2Contact* c = head; c && c != first; c = c->GetNext()) order.fresh.push_back(c);
  order.TakeFresh();
}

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
