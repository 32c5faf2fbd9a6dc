#pragma once
// Our own b2World::SolveTOI, which takes Box2D's call, finds each sweep event without walking
// the world's whole contact list and solves it. Private to the physics folder (and its tests).
#include <cstdint>
#include "engine/physics/internal/LibraryOwn.h"

namespace engine::physics_detail {

/// Whether this build's sweep events are found by ours (Box2D a shared library).
bool SolveTOITakenOver();

/// What our sweep solver has done on this thread (a test's proof that it is the one called).
struct SolveTOICounts {
  uint64_t calls = 0;
  uint64_t events = 0;      // events found and solved by ours
  uint64_t fullIslands = 0;       // events whose island held as many contacts as Box2D's can
  uint64_t movingNeighbours = 0;  // moving bodies events took in besides their own two
  uint64_t boxesApart = 0;        // times of impact settled by the shapes' boxes
  uint64_t neighboursApart = 0;   // events' neighbour contacts left unmoved, their boxes apart
  uint64_t keptWalks = 0;   // first walks that went by the array the parking kept
  uint64_t bodyArrayWalks = 0;  // fresh starts that went by the engine world's array of bodies
  uint64_t handedOver = 0;  // calls left whole to Box2D's own (see SolveTOI.cpp)
};
SolveTOICounts SolveTOIHandled();

/// While one lives, sweep events on this thread are found by Box2D's own code (a test compares).
using LibrarySolveTOI = LibraryOwn<struct SolveTOITag>;

}  // namespace engine::physics_detail
