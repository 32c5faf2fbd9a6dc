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
  uint64_t paired = 0;  // islands whose passes were made beside the one before
  uint64_t touchingListed = 0;  // steps whose search walked the collide pass's list of touching contacts
};
SolveIslandsCounts SolveIslandsHandled();

/// Marks a contact listener whose PostSolve changes nothing the island solver reads of the bodies,
/// contacts and joints of islands not yet reported (it may turn off contacts of the reported
/// island's bodies, and relink the world's contact list), and reads nothing of theirs but what
/// Box2D lets anyone read. To such a listener the solver may report an island after it has set up
/// the next one and made both islands' passes side by side: what it sees is the same.
struct ReportsKeepToTheirIsland {};

/// While one lives, islands on this thread are solved by Box2D's own code (a test compares).
using LibrarySolveIslands = LibraryOwn<struct SolveIslandsTag>;

}  // namespace engine::physics_detail
