#pragma once
// Our own b2Distance, which takes Box2D's calls (its sweeps' and our queries'): Box2D's search for
// the closest points of two shapes, done with its arithmetic in its order. Private to the physics
// folder (and its tests).
#include <cstdint>
#include "engine/physics/internal/LibraryOwn.h"

struct b2DistanceOutput;
struct b2SimplexCache;
struct b2DistanceInput;

namespace engine::physics_detail {

/// Whether this build's b2Distance takes Box2D's calls (Box2D a shared library).
bool DistanceTakenOver();

/// Searches run by ours on this thread (a test's proof that it is the one called).
uint64_t DistancesHandled();

/// Box2D's own b2Distance, whatever this build defines (a test compares the two).
void LibraryDistance(b2DistanceOutput* output, b2SimplexCache* cache, const b2DistanceInput* input);

/// While one lives, b2Distance on this thread runs Box2D's own code.
using LibraryDistanceOwn = LibraryOwn<struct DistanceTag>;

}  // namespace engine::physics_detail
