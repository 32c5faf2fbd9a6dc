/*
 * Sets up, breaks and restores the joints that tie a piece to its parent. Construct must run
 * first, since it stores the hinge or weld and creates the strap that the other two methods switch
 * off and on. Breaking only disables the joints, which is why the same ones can be restored later.
 */
#include "body/VeduvezLimbLink.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"

void VeduvezLimbLink::Construct(int index, int parent, engine::HingeJoint* bone, engine::FixedJoint* rigid,
                                engine::RigidBody* parentBody, engine::Vec2 anchor, engine::Vec2 connectedAnchor,
                                float slack) {
  Index = index;
  Parent = parent;
  Bone = bone;
  RigidBone = rigid;
  Limits = bone ? VeduvezJointLimits{bone->LowerAngle(), bone->UpperAngle()} : VeduvezJointLimits{};
  // The strap lets the joint part by at most the slack and holds a broken hinge together.
  engine::DistanceJoint* strap = Owner().AddComponent<engine::DistanceJoint>();
  strap->SetAutoConfigureConnectedAnchor(false);
  strap->SetConnectedBody(parentBody);
  strap->SetAnchor(anchor);
  strap->SetConnectedAnchor(connectedAnchor);
  strap->SetMaxDistanceOnly(true);
  strap->SetAutoConfigureDistance(false);
  // A negative slack becomes 0, and a non-finite one 0.05.
  strap->SetDistance(std::isfinite(slack) ? std::max(slack, 0.0f) : 0.05f);
  strap->SetEnableCollision(false);
  Strap = strap;
}

void VeduvezLimbLink::BreakJoints() {
  // The strap goes too, or it would still hold the piece to its parent.
  if (Strap) Strap->SetEnabled(false);
  if (Bone) Bone->SetEnabled(false);
  if (RigidBone) RigidBone->SetEnabled(false);
  Severed = true;
  ++jointChanges_;
}

void VeduvezLimbLink::RestoreJoints(VeduvezJointLimits limits) {
  ++jointChanges_;
  Limits = limits;
  // TendStrap skips severed links, so clearing this lets it tend the strap again.
  Severed = false;
  Fractured = false;
  RealignSeconds = 0;
  Fatigue = 0;
  OverloadSeconds = 0;
  if (Bone) {
    Bone->SetLimits(limits.lower, limits.upper);
    Bone->SetUseLimits(true);
    Bone->SetUseMotor(false);
    Bone->SetEnabled(true);
  }
  if (RigidBone) RigidBone->SetEnabled(true);
  if (Strap) Strap->SetEnabled(true);
}
