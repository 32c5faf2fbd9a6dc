#pragma once
// Our b2Body::ResetMassData, which takes Box2D's calls in place of its own. Private to the physics
// folder (and its tests).
#include <box2d/box2d.h>

#include <cstdint>

#include "engine/physics/internal/LibraryOwn.h"

namespace engine::physics_detail {

/// Whether this build's ResetMassData takes Box2D's calls: true where Box2D is a shared library
/// that calls it through its linkage table (CreateFixture, DestroyFixture, SetType and the rest).
bool ResetMassTakenOver();

/// What ours has done on this thread (a test's proof that it is the one called).
struct KeptMassCounts {
  uint64_t resets = 0;    // ResetMassData calls of a dynamic body
  uint64_t kept = 0;      // polygons whose mass was taken from what was kept
  uint64_t measured = 0;  // polygons measured by their shape's ComputeMass
};
KeptMassCounts KeptMassHandled();

/// While one lives, ResetMassData on this thread runs Box2D's own code (a test compares the two).
using LibraryResetMass = LibraryOwn<struct ResetMassTag>;

}  // namespace engine::physics_detail
