#pragma once
// The arm drive of the pirate attacks that leave balance and walking to the
// person controller and move only the arms (the sling and the weather staff):
// one hinge at a time is pushed toward an angle against its layout parent by a
// critically damped spring torque, the parent taking the opposite torque, and
// the arm's weight is carried by the trunk so the raised arm does not sag.
#include "engine/core/Math.h"

class VeduvezBody;
class VeduvezCharacterLayout;

namespace pirate_arm {

/// The spring of one attack's arms.
struct Spring {
  float Frequency;    ///< per second
  float TorqueLimit;  ///< N·m, before the piece's motor strength
};

/// Piece `index`'s rotation against its layout parent's, wrapped into (−180, 180], times the facing sign
/// (its own rotation for the root); 0 without the piece.
float JointAngle(const VeduvezBody& owner, const VeduvezCharacterLayout& layout, int index, float facing);

/// One step of the drive of piece `index` toward `angle` (facing-right degrees, clamped to its joint
/// limits, plus its pain bias), scaled by the piece's motor strength; nothing for a missing piece, parent
/// or chest, or for non-finite input.
void DriveJoint(VeduvezBody& owner, const VeduvezCharacterLayout& layout, float facing, int index, float angle, float dt,
                Spring spring);

}  // namespace pirate_arm
