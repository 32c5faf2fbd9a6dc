/*
 * Drives Box2D's mouse joint, which pulls one dynamic body toward a world point. The members hold
 * the settings: Build reads them to make the joint, and most setters store a value, then push
 * everything through ApplyLive. Without a native joint that push does nothing, so the stored value
 * waits for the next Build.
 */
#include "engine/physics/TargetJoint.h"

#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

void TargetJoint::Build(BuildContext& ctx) {
  ctx.built = [&]() -> b2Joint* {
    if (ctx.own->GetType() != b2_dynamicBody) return nullptr;
    b2MouseJointDef d;
    d.bodyA = ctx.ground;
    d.bodyB = ctx.own;
    // Box2D pins the anchor where the target starts; move the target afterwards.
    d.target = ctx.own->GetWorldPoint(ToB2(ctx.anchor));
    d.maxForce = maxForce_;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, ctx.ground, ctx.own);
    auto* j = static_cast<b2MouseJoint*>(ctx.world->CreateJoint(&d));
    if (autoTarget_) target_ = FromB2(d.target);
    j->SetTarget(ToB2(target_));
    return j;
  }();
}

void TargetJoint::ApplyLive() {
  auto* j = static_cast<b2MouseJoint*>(GetNative().joint);
  if (!j) return;
  j->SetTarget(ToB2(target_));
  j->SetMaxForce(maxForce_);
  RederiveStiffness();
}

// Stiffness and damping scale with mass, so they are worked again from the bodies: 5 Hz at ratio 1
// on 2 kg against a static body gives about 1974 N/m and 126 N·s/m.
void TargetJoint::RederiveStiffness() {
  auto* j = static_cast<b2MouseJoint*>(GetNative().joint);
  if (!j) return;
  float s, d;
  b2LinearStiffness(s, d, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(s);
  j->SetDamping(d);
}

void TargetJoint::SetTarget(Vec2 world) {
  if (!world.IsFinite()) return;
  target_ = world;
  // Otherwise the next Build or MoveAnchors would overwrite this target with the anchor's
  // position.
  autoTarget_ = false;
  ApplyLive();
}

// Moves nothing at once; Build and MoveAnchors read the flag.
void TargetJoint::SetAutoConfigureTarget(bool on) { autoTarget_ = on; }

void TargetJoint::SetFrequency(float hz) {
  if (!std::isfinite(hz) || hz < 0) return;
  frequency_ = hz;
  ApplyLive();
}

void TargetJoint::SetDampingRatio(float r) {
  if (!std::isfinite(r) || r < 0) return;
  dampingRatio_ = r;
  ApplyLive();
}

void TargetJoint::SetMaxForce(float f) {
  if (!std::isfinite(f) || f < 0) return;
  maxForce_ = f;
  ApplyLive();
}

bool TargetJoint::MoveAnchors() {
  auto* j = static_cast<b2MouseJoint*>(GetNative().joint);
  AnchorAccess<b2MouseJoint>::SetB(j, Anchor());
  // The target follows the new anchor, leaving the spring unstretched.
  if (autoTarget_) target_ = FromB2(j->GetBodyB()->GetWorldPoint(ToB2(Anchor())));
  j->SetTarget(ToB2(target_));
  return true;
}

}  // namespace engine
