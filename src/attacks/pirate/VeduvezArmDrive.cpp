/*
 * Measures and drives one arm joint at a time through the rigid bodies of a fighter's parts.
 * JointAngle reads an angle in facing-relative degrees and DriveJoint takes its target in the same
 * measure, so a captured angle can be fed back as a target. Both look bodies up by piece index
 * through BodyOf, which turns an index out of range or an empty part into null. DriveJoint acts
 * for a single physics step and keeps no state, so the caller repeats it each step.
 */
#include "attacks/pirate/VeduvezArmDrive.h"

#include <cmath>

#include "attacks/VeduvezPoseDriver.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezPersonSprings.h"
#include "person/VeduvezVonnelPerson.h"

namespace pirate_arm {
namespace {

engine::RigidBody* BodyOf(const VeduvezBody& owner, int index) {
  if (index < 0 || index >= static_cast<int>(owner.Parts()->size())) return nullptr;
  const VeduvezPart* part = (*owner.Parts())[static_cast<size_t>(index)].Get();
  return part ? part->RigidBody.Get() : nullptr;
}

}  // namespace

float JointAngle(const VeduvezBody& owner, const VeduvezCharacterLayout& layout, int index, float facing) {
  const engine::RigidBody* rb = BodyOf(owner, index);
  if (!rb || index >= static_cast<int>(layout.Pieces.size())) return 0;
  const int parent = layout.Pieces[static_cast<size_t>(index)].Parent;
  const engine::RigidBody* up = BodyOf(owner, parent);
  const float relative = up ? VeduvezPoseDriver::Delta(up->Rotation(), rb->Rotation())
                            : VeduvezPoseDriver::Delta(0, rb->Rotation());
  return facing * relative;
}

void DriveJoint(VeduvezBody& owner, const VeduvezCharacterLayout& layout, float facing, int index, float angle, float dt,
                Spring spring) {
  if (index < 0 || index >= static_cast<int>(layout.Pieces.size()) || !(dt > 0) || !std::isfinite(angle)) return;
  const VeduvezCharacterLayout::Piece& piece = layout.Pieces[static_cast<size_t>(index)];
  engine::RigidBody* rb = BodyOf(owner, index);
  engine::RigidBody* parent = BodyOf(owner, piece.Parent);
  engine::RigidBody* chest = VeduvezPart::RigidBodyOf(owner);
  if (!rb || !parent || !chest) return;
  const VeduvezCharacterVitals* vitals = owner.Vitals();
  const float gain = vitals && index < vitals->PartCount() ? vitals->PostureGain(index) : 1.0f;
  const VeduvezVonnelPerson* person = owner.Person();
  const float bias = person ? person->PainBias(index) : 0.0f;
  // The facing sign mirrors the clamped angle but not the pain bias. With the parent at 10, facing
  // -1, an angle of 30 inside the limits and no bias, the wanted rotation is -20 degrees.
  const float wanted = parent->Rotation() + facing * engine::mathf::Clamp(angle, piece.Min, piece.Max) + bias;
  const float error = VeduvezPoseDriver::Delta(rb->Rotation(), wanted);
  const float a = VeduvezPersonSprings::SpringAcceleration(
      error * engine::kDeg2Rad, (parent->AngularVelocity() - rb->AngularVelocity()) * engine::kDeg2Rad,
      spring.Frequency, dt);
  // The limit cuts the raw torque before the gain scales it, so a limit of 2.4 with a gain of 0.5
  // lets through 1.2 at most.
  const float torque = gain * engine::mathf::Clamp(a * rb->Inertia(), -spring.TorqueLimit, spring.TorqueLimit);
  if (!std::isfinite(torque)) return;
  rb->AddTorque(torque);
  parent->AddTorque(-torque);
  const engine::Vec2 lift = -engine::Physics::Gravity() * (gain * rb->Mass() * rb->GravityScale());
  if (!std::isfinite(lift.x) || !std::isfinite(lift.y)) return;
  rb->AddForce(lift);
  // The chest takes the opposite force, so the lift adds no net force to the fighter.
  chest->AddForceAtPosition(-lift, rb->Position());
}

}  // namespace pirate_arm
