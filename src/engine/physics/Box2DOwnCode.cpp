/*
 * Holds one switch for each group of Box2D functions the engine defines again, all for as long as
 * the owning object lives.
 */
#include "engine/physics/Box2DOwnCode.h"

#include "engine/physics/internal/BroadPhasePairs.h"
#include "engine/physics/internal/ContactUpdate.h"
#include "engine/physics/internal/KeptMass.h"
#include "engine/physics/internal/PhysicsDetail.h"
#include "engine/physics/internal/SolveIslands.h"
#include "engine/physics/internal/SolveTOI.h"
#include "engine/physics/internal/SynchronizeFixtures.h"

namespace engine {

struct Box2DOwnCode::Switches {
  physics_detail::LibraryPairing pairing;
  physics_detail::LibraryContactUpdate contacts;
  physics_detail::LibrarySynchronize moves;
  physics_detail::LibrarySolveIslands islands;
  physics_detail::LibrarySolveTOI sweepEvents;
  physics_detail::LibraryTimeOfImpact timeOfImpact;
  physics_detail::LibraryResetMass masses;
};

Box2DOwnCode::Box2DOwnCode() : switches_(std::make_unique<Switches>()) {}
// Defined here, where Switches is a complete type; the unique_ptr could not delete it from the
// header.
Box2DOwnCode::~Box2DOwnCode() = default;

}  // namespace engine
