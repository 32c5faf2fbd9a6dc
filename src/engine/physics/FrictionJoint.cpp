/*
 * Settings are kept in the fields and copied to Box2D both when the joint is built and by
 * ApplyLive, so changing a limit needs no rebuild.
 */
#include "engine/physics/FrictionJoint.h"

#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

void FrictionJoint::Build(BuildContext& ctx) {
  ctx.built = [&]() -> b2Joint* {
    b2FrictionJointDef d;
    d.bodyA = ctx.own;
    d.bodyB = ctx.other;
    d.localAnchorA = ToB2(ctx.anchor);
    d.localAnchorB = ToB2(ctx.connectedAnchor);
    d.maxForce = maxForce_;
    d.maxTorque = maxTorque_;
    d.collideConnected = ctx.collideConnected;
    return ctx.world->CreateJoint(&d);
  }();
}

// With no live joint the new limits stay in the fields until the next Build reads them.
void FrictionJoint::ApplyLive() {
  auto* j = static_cast<b2FrictionJoint*>(GetNative().joint);
  if (!j) return;
  j->SetMaxForce(maxForce_);
  j->SetMaxTorque(maxTorque_);
}

// Negative, infinite or NaN input leaves the old limit standing, since Box2D asserts on such
// values; 0 is accepted.
void FrictionJoint::SetMaxForce(float f) {
  if (!std::isfinite(f) || f < 0) return;
  maxForce_ = f;
  ApplyLive();
}

void FrictionJoint::SetMaxTorque(float t) {
  if (!std::isfinite(t) || t < 0) return;
  maxTorque_ = t;
  ApplyLive();
}

bool FrictionJoint::MoveAnchors() {
  AnchorAccess<b2FrictionJoint>::Set(GetNative().joint, Anchor(), ConnectedAnchor());
  return true;
}

}  // namespace engine
