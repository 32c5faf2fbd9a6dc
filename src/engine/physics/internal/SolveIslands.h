#pragma once
// Our b2World::Solve, which takes Box2D's call: it builds the islands of awake bodies and solves
// their contacts and joints as Box2D's own does, to the bit. Private to the physics folder (and its tests).
#include <cstdint>
#include "engine/physics/internal/LibraryOwn.h"

namespace engine::physics_detail {

/// Whether this build's islands are solved by ours (Box2D a shared library).
bool SolveIslandsTakenOver();

/// What our island solver has done on this thread (a test's proof that it is the one called).
struct SolveIslandsCounts {
  uint64_t calls = 0;
  uint64_t islands = 0;
  uint64_t contacts = 0;  // contact constraints solved
  uint64_t joints = 0;
};
SolveIslandsCounts SolveIslandsHandled();

/// While one lives, islands on this thread are solved by Box2D's own code (a test compares).
using LibrarySolveIslands = LibraryOwn<struct SolveIslandsTag>;

}  // namespace engine::physics_detail
