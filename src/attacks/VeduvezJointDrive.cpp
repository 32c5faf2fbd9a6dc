/*
 * Computes one step of a joint spring for a single piece and hands out the result as an equal and
 * opposite pair of torques.
 */
#include "attacks/VeduvezJointDrive.h"

#include <cmath>

#include "attacks/VeduvezPoseDriver.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezPersonSprings.h"

namespace joint_drive {

bool Turn(engine::RigidBody& piece, engine::RigidBody* parent, float target, float frequency, float limit, float gain,
          float dt) {
  const float rotation = piece.Rotation(), spin = piece.AngularVelocity();
  const float parentSpin = parent ? parent->AngularVelocity() : 0.0f;
  if (!std::isfinite(target) || !std::isfinite(rotation) || !std::isfinite(spin) || !std::isfinite(parentSpin) ||
      !std::isfinite(gain) || !std::isfinite(dt) || dt <= 0)
    return false;
  const float error = VeduvezPoseDriver::Delta(rotation, target);
  // The parent's spin minus the piece's own is the damping term, so a piece already turning with
  // its parent is not slowed against the world.
  const float alpha = VeduvezPersonSprings::SpringAcceleration(error * engine::kDeg2Rad,
                                                               (parentSpin - spin) * engine::kDeg2Rad, frequency, dt);
  const float inertia = piece.Inertia();
  if (!std::isfinite(alpha) || !std::isfinite(inertia)) return false;
  // The cap comes before the gain: with limit 100 and gain 0.5, at most 50 is applied.
  const float torque = gain * engine::mathf::Clamp(alpha * inertia, -limit, limit);
  if (!std::isfinite(torque)) return false;
  piece.AddTorque(torque);
  if (parent) parent->AddTorque(-torque);
  return true;
}

}  // namespace joint_drive
