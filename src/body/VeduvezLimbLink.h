#pragma once
// The joint of every non-root person piece to its parent: the hinge (or weld),
// a slack strap that keeps the two pivot points together, the joint's rest
// limits and the tear, fatigue and fracture counters the vitals drive.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"

/// Joint angle limits in degrees (lower <= upper).
struct VeduvezJointLimits {
  float lower = 0;
  float upper = 0;
  bool operator==(const VeduvezJointLimits&) const = default;
};

/// The limb joint of one person piece; forces in newtons, angles in degrees, times in seconds.
/// Aligned so that what the vitals' step reads of every link, from Parent to OverloadSeconds, lies on
/// the line just past the component's own fields.
class alignas(64) VeduvezLimbLink : public engine::Component {
 public:
  const char* TypeName() const override { return "VeduvezLimbLink"; }

  int Parent = -1;
  bool Severed = false;
  bool Fractured = false;
  engine::Ref<engine::HingeJoint> Bone;
  engine::Ref<engine::DistanceJoint> Strap;
  /// The joint's rest limits ((0, 0) without a hinge).
  VeduvezJointLimits Limits;
  float Fatigue = 0;
  float OverloadSeconds = 0;
  engine::Ref<engine::FixedJoint> RigidBone;
  int Index = -1;
  float RealignSeconds = 0;

  /// Severed, or holding neither a hinge nor a weld.
  bool Broken() const { return Severed || (!Bone && !RigidBone); }

  /// Called once right after the component is added: stores the joints and adds the strap.
  void Construct(int index, int parent, engine::HingeJoint* bone, engine::FixedJoint* rigid,
                 engine::RigidBody* parentBody, engine::Vec2 anchor, engine::Vec2 connectedAnchor, float slack);
  /// Disables the strap, hinge and weld (they stay on the piece) and marks the link severed.
  void BreakJoints();
  /// Back to intact with the given limits and every counter at zero.
  void RestoreJoints(VeduvezJointLimits limits);
  /// Counts every break and restore of any link, so an answer worked out from the links can tell
  /// whether it still holds.
  static uint64_t JointChanges() { return jointChanges_; }

  /// Before a physics step: keeps the strap's simulation joint only while the anchors' separation, with
  /// their relative speed over a step, could come near the slack (a slack strap does nothing).
  /// Inline: the vitals tend every strap of every person each step.
  void TendStrap(const engine::RigidBody* own, float dt) {
    engine::DistanceJoint* strap = Strap.Get();
    if (!strap || Severed || !own) return;
    const engine::RigidBody* parent = strap->ConnectedBody();
    if (!parent) return;
    // The anchors' separation and their relative speed, both bodies read in one call.
    const engine::RigidBody::Gap gap = own->GapTo(strap->Anchor(), *parent, strap->ConnectedAnchor());
    // Twice the step's travel for the pushes still to come before the step; wakes at half the slack and
    // sleeps only under a quarter, so a limb near the threshold does not rebuild the joint every step.
    const float reach = gap.distance + 2 * gap.speed * (std::isfinite(dt) ? std::max(dt, 0.0f) : 0.0f);
    const float slack = strap->Distance();
    // Nearly always the strap stays as it is: only a change is passed on.
    if (!std::isfinite(reach) || reach >= 0.5f * slack) {
      if (strap->Dormant()) strap->SetDormant(false);
    } else if (reach < 0.25f * slack && !strap->Dormant()) {
      strap->SetDormant(true);
    }
  }

  // The tearing rules below are asked for every link of every person each step: defined here, inline.
  /// Load over the limb's strength: 0 for bad input or a mass that is not positive.
  static float TearRatio(float reactionForce, float mass, float strengthPerMass, float floor) {
    if (!std::isfinite(reactionForce) || !std::isfinite(mass) || !(mass > 0)) return 0;
    float strength = std::max(mass * strengthPerMass, floor);
    if (!(strength > 0)) return 0;
    return std::max(reactionForce, 0.0f) / strength;
  }
  static bool TearsInstantly(float ratio, float instantRatio) { return ratio >= instantRatio; }
  /// Fatigue gained in dt at a ratio strictly between 1 and the instant ratio.
  static float FatigueGain(float ratio, float instantRatio, float divisor, float dt) {
    if (!std::isfinite(ratio) || !(ratio > 1) || !(ratio < instantRatio) || !std::isfinite(dt) || !(dt > 0)) return 0;
    float over = ratio - 1;
    return over * over / std::max(divisor, 0.01f) * dt;
  }
  /// How far the angle lies outside the limits (0 inside, and for not-a-number).
  static float LimitExcess(float angle, VeduvezJointLimits limits) {
    float lower = std::min(limits.lower, limits.upper), upper = std::max(limits.lower, limits.upper);
    float excess = std::max({lower - angle, angle - upper, 0.0f});
    return std::isnan(excess) ? 0.0f : excess;
  }

 private:
  static inline uint64_t jointChanges_ = 0;
};
