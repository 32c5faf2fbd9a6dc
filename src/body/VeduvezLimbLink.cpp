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
  strap->SetDistance(std::isfinite(slack) ? std::max(slack, 0.0f) : 0.05f);
  strap->SetEnableCollision(false);
  Strap = strap;
}

void VeduvezLimbLink::BreakJoints() {
  if (Strap) Strap->SetEnabled(false);
  if (Bone) Bone->SetEnabled(false);
  if (RigidBone) RigidBone->SetEnabled(false);
  Severed = true;
  ++jointChanges_;
}

void VeduvezLimbLink::RestoreJoints(VeduvezJointLimits limits) {
  ++jointChanges_;
  Limits = limits;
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

void VeduvezLimbLink::TendStrap(const engine::RigidBody* own, float dt) {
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
