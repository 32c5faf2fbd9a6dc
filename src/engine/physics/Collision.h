#pragma once
// The record handed to OnCollisionEnter/Stay/Exit.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class RigidBody;

/// One contact point of a collision: world point, the solver's normal impulse
/// there (N·s), the separation (metres, negative when overlapping) and the
/// velocity of this body minus the other's at that point, taken before the
/// step resolved the contact (m/s).
struct ContactPoint {
  Vec2 point{};
  float normalImpulse = 0;
  float separation = 0;
  Vec2 relativeVelocity{};
};

/// One current contact point of a body, read at any time between steps. It is
/// seen from the body: `collider` is the body's own collider, `otherCollider`
/// the one it touches, `normal` points from the other collider toward this one.
/// Pointers are valid until the next step.
struct BodyContact {
  Collider* collider = nullptr;
  Collider* otherCollider = nullptr;
  RigidBody* otherRigidBody = nullptr;  ///< null when the other collider is static
  Vec2 point{};
  Vec2 normal{};
  float separation = 0;     ///< metres, negative when overlapping
  float normalImpulse = 0;  ///< N·s the last step applied at the point
};

/// A collision as seen from one side. `collider` is this side's collider,
/// `otherCollider` the one it touches; `normal` points from the other collider
/// toward this one; `relativeVelocity` is this body's linear velocity minus the
/// other's before the step (m/s). Pointers are valid during the callback only.
/// An exit whose other side was destroyed has `otherCollider` and
/// `otherRigidBody` null; `otherHandle` still compares equal to a Ref kept
/// from the enter.
struct Collision {
  static constexpr int kMaxPoints = 4;

  Collider* collider = nullptr;
  Collider* otherCollider = nullptr;
  Ref<Collider> otherHandle;
  RigidBody* rigidBody = nullptr;       ///< this side's body, or null when static
  RigidBody* otherRigidBody = nullptr;  ///< the other side's body, or null when static
  Vec2 normal{};
  Vec2 relativeVelocity{};
  int pointCount = 0;
  ContactPoint points[kMaxPoints];

  /// Sum of the normal impulses over the points.
  float TotalNormalImpulse() const {
    float s = 0;
    for (int i = 0; i < pointCount; ++i) s += points[i].normalImpulse;
    return s;
  }
};

}  // namespace engine
