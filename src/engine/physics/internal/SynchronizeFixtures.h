#pragma once
// Our b2Body::SynchronizeFixtures, b2Fixture::Synchronize, the broad phase's and its tree's MoveProxy
// and the tree's InsertLeaf and RemoveLeaf, which take Box2D's calls in place of its own. Private to
// the physics folder (and its tests).
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>
#include "engine/physics/internal/LibraryOwn.h"

namespace engine::physics_detail {

/// Whether this build's moving of shapes in the broad phase takes Box2D's calls: true where Box2D
/// is a shared library that calls SynchronizeFixtures and Synchronize through its linkage table.
bool SynchronizeTakenOver();

/// What ours has done on this thread (a test's proof that it is the one called).
struct SynchronizeCounts {
  uint64_t bodies = 0;    // SynchronizeFixtures
  uint64_t fixtures = 0;  // Synchronize called on its own (a teleport)
  uint64_t leaves = 0;    // the tree's InsertLeaf and RemoveLeaf
  uint64_t moves = 0;     // the tree's MoveProxy
};
SynchronizeCounts SynchronizeHandled();

/// Our tree walks keep each tree's list of nodes that lean (one side two levels deeper), so that a
/// walk that has left a node as it was ends where no node leans; a tree Box2D's own code changed
/// keeps none and is walked to its root. This lists the broad phase's tree's leaning nodes anew
/// from the tree itself (a test's start, where a tree may stand where one Box2D changed stood).
void RelistLeaning(const b2BroadPhase& broadPhase);

/// Where the tree is ours, gives the leaf `proxyId` the layers `layers` (see LayersOf: its layer
/// bit, every bit where the matrix has no say) and its ancestors their union again. A new leaf
/// carries every layer until told; elsewhere this does nothing, and no walk asks for layers.
void TellLayers(b2BroadPhase& broadPhase, int32 proxyId, uint32_t layers);

/// A bit of b2Body's flags Box2D leaves alone: set by SynchronizeFixtures where the body's boxes
/// were made from its sweep (it is awake), cleared where they were made where it stands (asleep,
/// its sweep's start not in them). The sweeps (SolveTOI.cpp) bound a contact by its boxes only so.
constexpr uint16 kBoxesFromSweep = 0x8000;

/// While one lives, moving shapes on this thread runs Box2D's own code (a test compares the two).
using LibrarySynchronize = LibraryOwn<struct SynchronizeTag>;

/// While one lives, the transform each fixture is moved from (its body's sweep start, or where it
/// stands) is added to `seen`, by ours and by Box2D's own alike, one a fixture.
class WatchSweepStarts {
 public:
  explicit WatchSweepStarts(std::vector<b2Transform>& seen);
  ~WatchSweepStarts();
  WatchSweepStarts(const WatchSweepStarts&) = delete;
  WatchSweepStarts& operator=(const WatchSweepStarts&) = delete;

 private:
  std::vector<b2Transform>* before_;
};

/// Where a body stood at its sweep's start, as Box2D's SynchronizeFixtures places it.
b2Transform SweepStart(const b2Sweep& sweep);

/// While one lives, ours takes an awake body's rotation at its sweep's start from
/// `rotations[body's island index]`, made by the island solver from the same angle, instead of
/// making it again. The solver gives each moved body its place in the list before it moves them.
class SweepStartRotations {
 public:
  explicit SweepStartRotations(const b2Rot* rotations);
  ~SweepStartRotations();
  SweepStartRotations(const SweepStartRotations&) = delete;
  SweepStartRotations& operator=(const SweepStartRotations&) = delete;

 private:
  const b2Rot* before_;
};

/// A polygon's boxes at two transforms in one pass, each bit for bit what ComputeAABB gives.
void PolygonBoxes(const b2PolygonShape& shape, const b2Transform& xf1, const b2Transform& xf2, b2AABB& box1,
                  b2AABB& box2);

/// Whether the tree keeps a proxy's box `fat` when the proxy moves to `aabb` by `displacement`:
/// b2DynamicTree::MoveProxy's own test, where it answers false and touches nothing.
bool FatBoxHolds(const b2AABB& fat, const b2AABB& aabb, const b2Vec2& displacement);

}  // namespace engine::physics_detail
