/*
 * Builds a Box2D weld whose setters recreate it, while anchor moves and new stiffness go straight
 * into the live joint.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/internal/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

void FixedJoint::Build(BuildContext& ctx) {
  ctx.built = [&]() -> b2Joint* {
    // Taken once, so a rebuild after a setter keeps the original relative angle even if the bodies
    // have since turned under load.
    if (ctx.firstBuild) referenceAngle_ = ctx.other->GetAngle() - ctx.own->GetAngle();
    b2WeldJointDef d;
    d.bodyA = ctx.own;
    d.bodyB = ctx.other;
    d.localAnchorA = ToB2(ctx.anchor);
    d.localAnchorB = ToB2(ctx.connectedAnchor);
    d.referenceAngle = referenceAngle_;
    d.collideConnected = ctx.collideConnected;
    if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, ctx.own, ctx.other);
    return ctx.world->CreateJoint(&d);
  }();
}

// Stiffness depends on the bodies' rotational inertia as well as the frequency: inertias of 2 and
// 2 combine to 1, and at 1 Hz give about 39.5. A rigid weld has none to update.
void FixedJoint::RederiveStiffness() {
  auto* j = static_cast<b2WeldJoint*>(GetNative().joint);
  if (!j || !(frequency_ > 0)) return;
  float s, d;
  b2AngularStiffness(s, d, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
  j->SetStiffness(s);
  j->SetDamping(d);
}

void FixedJoint::SetFrequency(float hz) {
  if (!std::isfinite(hz) || hz < 0) return;
  frequency_ = hz;
  Recreate();
}

void FixedJoint::SetDampingRatio(float r) {
  if (!std::isfinite(r) || r < 0) return;
  dampingRatio_ = r;
  Recreate();
}

bool FixedJoint::MoveAnchors() {
  AnchorAccess<b2WeldJoint>::Set(GetNative().joint, Anchor(), ConnectedAnchor());
  return true;
}

}  // namespace engine
