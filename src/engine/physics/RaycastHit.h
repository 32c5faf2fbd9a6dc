#pragma once
// One result of a ray, segment or shape cast.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;

/// A cast result. `point` is on the hit surface (world units), `normal` the
/// unit surface normal facing the cast, `distance` the travel along the cast
/// (metres) and `fraction` that travel over the cast length. A cast that
/// starts inside or touching a collider reports it with distance and fraction 0.
struct RaycastHit {
  Collider* collider = nullptr;
  RigidBody* rigidBody = nullptr;  ///< the collider's body, or null for a static collider
  Vec2 point{};
  Vec2 normal{};
  Vec2 centroid{};  ///< centre of the cast shape at the hit (the point itself for rays)
  float distance = 0;
  float fraction = 0;
};

/// The one hit a nearest-hit ray keeps, and whether its collider holds the ray's start.
struct NearestRaycastHit {
  RaycastHit hit;
  bool startsInside = false;
};

}  // namespace engine
