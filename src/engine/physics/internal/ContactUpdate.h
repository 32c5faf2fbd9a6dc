#pragma once
// Our own b2Contact::Update, which takes Box2D's calls: polygon pairs clipped here as Box2D clips
// them, sensor pairs answered where their shapes surely lie apart or overlap. Private to the
// physics folder (and its tests).
#include <cstdint>
#include <vector>
#include "engine/physics/internal/LibraryOwn.h"

class b2Contact;
class b2ContactManager;
class b2PolygonShape;
class b2Shape;
struct b2Manifold;
struct b2Transform;

namespace engine::physics_detail {

/// Whether this build's contact update takes Box2D's calls (Box2D a shared library).
bool ContactUpdateTakenOver();

/// While `on`, the update notes every contact whose touching flag it turns, on this thread (all of
/// Box2D's updates come through ours where ContactUpdateTakenOver()): a pass that saw every
/// contact's flag before need then read again only those. Past `kMost` it stops and says `lost`.
struct TouchingTurns {
  static constexpr size_t kMost = 4096;
  bool on = false;
  bool lost = false;
  bool kept = true;      // false: the pass reads every flag (tests compare the two)
  bool answered = false;  // the last pass went by the flags seen before and the turns
  std::vector<b2Contact*> turned;
  void Begin() {
    on = true;
    lost = false;
    answered = false;
    turned.clear();
  }
};
TouchingTurns& TouchingTurnsHere();

/// Whether b2CollidePolygons(a at xa, b at xb) surely stops at its first test, one face's
/// separation beyond both skins, having set nothing but the point count to 0. False where unsure.
bool PolygonsApart(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb);
/// The same, trying first the face `hint` names (a's face, or 16 + b's), any value being sound;
/// set to the face that parted them.
bool PolygonsApart(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb,
                   uint8_t& hint);

/// Whether b2TestOverlap surely answers false for these two children: a face parts two polygons
/// by more than their skins, or their boxes lie apart. False where unsure.
bool ShapesApart(const b2Shape& a, int32_t indexA, const b2Transform& xa, const b2Shape& b, int32_t indexB,
                 const b2Transform& xb);
/// The same, with a hint as PolygonsApart takes one.
bool ShapesApart(const b2Shape& a, int32_t indexA, const b2Transform& xa, const b2Shape& b, int32_t indexB,
                 const b2Transform& xb, uint8_t& hint);

/// b2CollidePolygons(manifold, a at xa, b at xb) as Box2D does it, to the bit, trying first the
/// face `hint` names; false (nothing done) where the positions are out of the bounds it takes.
bool PolygonsCollide(b2Manifold* manifold, const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b,
                     const b2Transform& xb, uint8_t& hint);

/// b2FindMaxSeparation's measure of one face of `one` (at xfOne) against `two` (at xfTwo): the
/// least distance of two's corners beyond that face's line, to the bit, in two's frame.
float FaceSeparation(const b2PolygonShape& one, int32_t face, const b2Transform& xfOne, const b2PolygonShape& two,
                     const b2Transform& xfTwo);

/// Whether b2TestOverlap surely answers true for two polygons (their cores overlap deep enough).
/// False where unsure.
bool PolygonsOverlap(const b2PolygonShape& a, const b2Transform& xa, const b2PolygonShape& b, const b2Transform& xb);

/// Whether the last collide pass on this thread was `manager`'s own and cleared every contact's
/// island flag (Box2D's step solves its islands right after it); asking forgets the answer.
bool TakeIslandFlagsCleared(const b2ContactManager* manager);

/// The contacts touching at the end of the last collide pass on this thread, in the world's list's
/// order, where that pass was `manager`'s own and no contact has been made or ended since; null
/// otherwise. Each body's contacts lie in its edge list in that same order (both lists take each
/// new contact first), so the island search can walk a body's touching ones alone. Ask before
/// TakeIslandFlagsCleared, which forgets the pass.
const std::vector<b2Contact*>* TouchingAfterCollide(const b2ContactManager* manager);

/// What our contact update has done on this thread (a test's proof that it is the one called).
struct ContactUpdateCounts {
  uint64_t collides = 0;  // walks of a world's contacts
  uint64_t calls = 0;
  uint64_t polygonsApart = 0;    // polygon pairs found not touching here
  uint64_t polygonsHinted = 0;   // of which by the face that parted them last
  uint64_t polygonsClipped = 0;  // polygon pairs given their points here
  uint64_t sensorsApart = 0;     // sensor pairs found apart without Box2D's search
  uint64_t sensorsOverlap = 0;   // and found overlapping without it
};
ContactUpdateCounts ContactUpdateHandled();

/// While one lives, contact updates on this thread run Box2D's own code (a test compares the two).
using LibraryContactUpdate = LibraryOwn<struct ContactUpdateTag>;

/// While one lives, a world on this thread tests its far contacts in a walk of their own before
/// the step, as it does under Box2D's own collide pass, not on the collide pass's way (a test
/// compares the two).
using FarContactsWalked = LibraryOwn<struct FarContactsTag>;

}  // namespace engine::physics_detail
