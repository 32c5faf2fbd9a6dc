#pragma once
// The joint drive of the attacks that turn each piece against its parent
// instead of pushing it toward a posed position: an implicit spring on the
// wrapped angle error and the spin difference, its torque capped and scaled by
// the piece's strength, with the opposite torque on the parent so the body as
// a whole is not spun by its own joints.
namespace engine {
class RigidBody;
}

namespace joint_drive {

/// Turns `piece` toward the world angle `target` (degrees); the root passes no parent (its spin is measured
/// against none and nothing takes the reaction). The torque is gain × (spring acceleration of `frequency` ×
/// the piece's inertia) capped at ±limit. False, with nothing applied, when any value is not finite.
bool Turn(engine::RigidBody& piece, engine::RigidBody* parent, float target, float frequency, float limit, float gain,
          float dt);

}  // namespace joint_drive
