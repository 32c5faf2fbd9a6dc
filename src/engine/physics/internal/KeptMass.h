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
  uint64_t repeats = 0;   // resets left out by ResetWouldRepeat
};
KeptMassCounts KeptMassHandled();

/// How many resets of dynamic bodies ours has made on this thread.
uint64_t MassResets();

/// Whether asking ResetMassData of `body` again would leave every field of it as it is, given that
/// nothing has touched the body since ours last reset it, which the caller vouches for: true when
/// the last of ours' resets on this thread (one at least since `resetsBefore` was read) was of this
/// body, and the velocity's shift by the spin about an unmoved centre would leave it to the bit (it
/// would not where it turns a -0 to +0, or for spins and centres not finite). The masses and the
/// centres would come out of the same fixtures and pose the same.
bool ResetWouldRepeat(const b2Body& body, uint64_t resetsBefore);

/// The body's mass was set by other means (SetMassData): no reset is the last word on it.
void ForgetLastReset();

/// While one lives, ResetMassData on this thread runs Box2D's own code (a test compares the two).
using LibraryResetMass = LibraryOwn<struct ResetMassTag>;

}  // namespace engine::physics_detail
