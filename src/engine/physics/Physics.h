/*
 * Forwards each static call unchanged to the world that PhysicsWorld::Current() returns at that
 * moment. It holds no state, so settings and ignored pairs live in that world, and two calls in a
 * row reach different worlds if the current one changes between them. A Joint, by contrast, keeps
 * the world it found when it was enabled.
 */
#pragma once
// Static access to the current engine's physics world, for game code.
#include <span>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

/// Shorthands for PhysicsWorld::Current(); see PhysicsWorld for the meanings.
class Physics {
 public:
  static Vec2 Gravity() { return PhysicsWorld::Current().Gravity(); }
  static void SetGravity(Vec2 g) { PhysicsWorld::Current().SetGravity(g); }
  static float MaxRotationSpeed() { return PhysicsWorld::Current().MaxRotationSpeed(); }
  static void SetMaxRotationSpeed(float degreesPerSecond) { PhysicsWorld::Current().SetMaxRotationSpeed(degreesPerSecond); }

  static bool GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }
  // Leaving out the last argument starts ignoring; pass false to undo it. The same holds for
  // IgnoreCollision.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true) { PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore); }
  static bool GetIgnoreCollision(const Collider& a, const Collider& b) { return PhysicsWorld::Current().GetIgnoreCollision(a, b); }
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true) { PhysicsWorld::Current().IgnoreCollision(a, b, ignore); }
  static uint64_t LiftedPairCount() { return PhysicsWorld::Current().LiftedPairCount(); }

  // The caller owns the storage behind the span, here and in the other casts and overlaps, so it
  // must outlive the call and its size is the room there is for results.
  static int Raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter, std::span<RaycastHit> hits) {
    return PhysicsWorld::Current().Raycast(origin, direction, distance, filter, hits);
  }
  // Needs no buffer: the hit goes into the caller's nearest, and the result is a plain yes or no.
  static bool RaycastNearest(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter,
                             ColliderPredicate accept, NearestRaycastHit& nearest) {
    return PhysicsWorld::Current().RaycastNearest(origin, direction, distance, filter, accept, nearest);
  }
  // For callers that need only the answer, as no hit is handed back.
  static bool RayBlocked(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter,
                         ColliderPredicate accept) {
    return PhysicsWorld::Current().RayBlocked(origin, direction, distance, filter, accept);
  }
  // Takes two end points where Raycast takes a direction and a distance: (1, 2) to (4, 6) is the
  // segment from (1, 2) along (0.6, 0.8) for 5.
  static int Linecast(Vec2 start, Vec2 end, const QueryFilter& filter, std::span<RaycastHit> hits) {
    return PhysicsWorld::Current().Linecast(start, end, filter, hits);
  }
  static int CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, const QueryFilter& filter,
                        std::span<RaycastHit> hits) {
    return PhysicsWorld::Current().CircleCast(origin, radius, direction, distance, filter, hits);
  }
  static int BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance, const QueryFilter& filter,
                     std::span<RaycastHit> hits) {
    return PhysicsWorld::Current().BoxCast(center, size, angle, direction, distance, filter, hits);
  }
  // The predicate stands before the span, and its presence alone picks this overload over the one
  // above.
  static int BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance, const QueryFilter& filter,
                     ColliderPredicate accept, std::span<RaycastHit> hits) {
    return PhysicsWorld::Current().BoxCast(center, size, angle, direction, distance, filter, accept, hits);
  }
  // The overlaps hand back bare collider pointers, without the point or normal of a cast, and give
  // the caller no ownership of them.
  static int OverlapPoint(Vec2 point, const QueryFilter& filter, std::span<Collider*> results) {
    return PhysicsWorld::Current().OverlapPoint(point, filter, results);
  }
  static int OverlapCircle(Vec2 center, float radius, const QueryFilter& filter, std::span<Collider*> results) {
    return PhysicsWorld::Current().OverlapCircle(center, radius, filter, results);
  }
  static int OverlapBox(Vec2 center, Vec2 size, float angle, const QueryFilter& filter, std::span<Collider*> results) {
    return PhysicsWorld::Current().OverlapBox(center, size, angle, filter, results);
  }
};

}  // namespace engine
