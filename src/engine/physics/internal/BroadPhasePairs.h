#pragma once
// Our own b2ContactManager::FindNewContacts and AddPair, which take Box2D's calls in place of its
// own. Private to the physics folder (and its tests).
#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/internal/LibraryOwn.h"

class b2BroadPhase;
class b2Contact;
class b2ContactManager;
class b2ContactFilter;
class b2Fixture;
class b2World;
struct b2Pair;

namespace engine::physics_detail {

/// Whether this build's pairing takes Box2D's calls: true where Box2D is a shared library that
/// calls FindNewContacts and AddPair through its procedure linkage table.
bool PairingTakenOver();

/// A contact's flag bit (past Box2D's own and the update's face hint) that AddPair sets where
/// either fixture is a sensor, so a walk of touching contacts need not load both fixtures to
/// leave out the sensed ones. A fixture's sensor flag is set when it is made and never changed
/// (a collider made a trigger or not rebuilds its fixtures, which ends their contacts), so the
/// bit holds for the contact's life. Kept where pairing is taken over (AddPair makes them all).
inline constexpr uint32_t kSensedContact = 1u << 8;

/// A contact's two proxies' tree ids, kept by AddPair in the four bytes b2Contact leaves unused
/// between its flags and its list links (on the flags' cache line), 16 bits each, so the collide
/// pass need not reach them through both fixtures. They hold for the contact's life: a fixture's
/// proxies are made only while it has no contacts (it is new, or its body comes back into the
/// simulation) and destroyed only where its contacts end with them. kNoProxies where an id does
/// not fit. Kept where pairing is taken over (AddPair makes them all).
inline constexpr size_t kContactProxiesAt = 12;
inline constexpr uint32_t kNoProxies = ~0u;
inline void KeepProxies(b2Contact* c, int32_t a, int32_t b) {
  const uint32_t kept = a >= 0 && b >= 0 && a < 0xFFFF && b < 0xFFFF ? static_cast<uint32_t>(a) | static_cast<uint32_t>(b) << 16
                                                                     : kNoProxies;
  std::memcpy(reinterpret_cast<char*>(c) + kContactProxiesAt, &kept, sizeof kept);
}
inline uint32_t KeptProxies(const b2Contact* c) {
  uint32_t kept;
  std::memcpy(&kept, reinterpret_cast<const char*>(c) + kContactProxiesAt, sizeof kept);
  return kept;
}

/// The pairs Box2D's UpdatePairs makes for the broad phase's moved proxies, in its order (the
/// lower proxy id first), found as our FindNewContacts finds them, the moves left in place: for
/// another caller of UpdatePairs. Pairs of two shapes of one body, which AddPair drops first, are
/// left out, and so are the pairs the engine's world `filter` refuses by its layer matrix (which
/// its figures do not count; any other filter leaves them in), and beside that world the pairs
/// AddPair would drop unasked (their contact is there, a joint keeps the bodies apart), counted
/// into `refused` where its other rules refuse them (as the caller counts). Null where pairing is not
/// taken over or runs Box2D's own code; good until the next pairing on this thread.
const std::vector<b2Pair>* PairsOfMoves(const b2BroadPhase& phase, b2ContactFilter* filter, int& refused);

/// Each world's contacts by their children, kept where pairing is taken over, which tell AddPair
/// whether a pair has its contact: the tables alive, a world's count, whether one is in it (tests).
void DropContactTable(const b2BroadPhase* phase);
size_t ContactTables();
size_t TabledContacts(const b2World& world);
bool Tabled(const b2World& world, const b2Contact* c);

/// While one is held (the collide pass), the contacts Destroy ends leave the manager's table only
/// as it is let go, in the order they ended, each slot fetched a few ahead: a contact's slot lies
/// anywhere in the table, and the pass ends hundreds a step. Nothing asks the table in between.
class TableRemovalsHeld {
 public:
  explicit TableRemovalsHeld(const b2ContactManager& manager);
  ~TableRemovalsHeld();
  TableRemovalsHeld(const TableRemovalsHeld&) = delete;
  TableRemovalsHeld& operator=(const TableRemovalsHeld&) = delete;

 private:
  const b2ContactManager& manager_;
};

/// How many contacts a body's list holds, where pairing is taken over: every contact Box2D makes
/// or ends passes through our AddPair and Destroy, which count it in the four bytes Box2D's body
/// leaves unused between its shape count and its joint list (its code never writes them). A body
/// starts with none once ForgetContacts has been told of it, as the engine does for each it makes.
inline constexpr size_t kContactCountAt = 124;
static_assert(sizeof(b2Body) == 184, "Box2D 2.4.1's body");
inline uint32_t ContactCount(const b2Body* b) {
  uint32_t n;
  std::memcpy(&n, reinterpret_cast<const char*>(b) + kContactCountAt, sizeof n);
  return n;
}
inline void SetContactCount(b2Body* b, uint32_t n) { std::memcpy(reinterpret_cast<char*>(b) + kContactCountAt, &n, sizeof n); }
inline void ForgetContacts(b2Body* b) { SetContactCount(b, 0); }

/// The two bytes Box2D's body leaves unused in its first line, between its flags and its island
/// index (its code never writes them): the world writes there the body's place in its list of
/// Box2D bodies, so a pass with the body's type in hand learns its place without the user data's
/// line and the body's record. Only a hint: a body made since, a freed body's bytes, or a place
/// past 65534 are not told, and every reader checks it against the list.
inline constexpr size_t kBodyPlaceAt = 6;
inline constexpr uint32_t kNoBodyPlace = 0xFFFFu;
inline uint32_t BodyPlaceHint(const b2Body* b) {
  uint16_t k;
  std::memcpy(&k, reinterpret_cast<const char*>(b) + kBodyPlaceAt, sizeof k);
  return k;
}
inline void SetBodyPlaceHint(b2Body* b, uint32_t k) {
  const auto h = static_cast<uint16_t>(k < kNoBodyPlace ? k : kNoBodyPlace);
  std::memcpy(reinterpret_cast<char*>(b) + kBodyPlaceAt, &h, sizeof h);
}

/// Where a body's sweep last started (Box2D's c0 and a0, kept private): the island solve writes
/// its centre and angle there as it writes the body back, on the line that holds its type.
inline constexpr size_t kSweepAt = 28;
static_assert(offsetof(b2Sweep, c0) == 8 && offsetof(b2Sweep, a0) == 24, "Box2D 2.4.1's sweep");
inline b2Vec2 SweepStartCenter(const b2Body* b) {
  b2Vec2 c;
  std::memcpy(&c, reinterpret_cast<const char*>(b) + kSweepAt + offsetof(b2Sweep, c0), sizeof c);
  return c;
}
inline float SweepStartAngle(const b2Body* b) {
  float a;
  std::memcpy(&a, reinterpret_cast<const char*>(b) + kSweepAt + offsetof(b2Sweep, a0), sizeof a);
  return a;
}

/// What our pairing has done on this thread (a test's proof that it is the one called).
struct PairingCounts {
  uint64_t walks = 0;  // FindNewContacts
  uint64_t pairs = 0;  // AddPair
};
PairingCounts PairingHandled();

/// While one lives, pairing on this thread runs Box2D's own code (a test compares the two).
using LibraryPairing = LibraryOwn<struct PairingTag>;

}  // namespace engine::physics_detail
