#include "engine/physics/DistanceJoint.h"

#include <algorithm>

#include "engine/physics/PhysicsDetail.h"

namespace engine {

using namespace physics_detail;

b2Joint* DistanceJoint::Build(const BuildContext& ctx) {
  b2DistanceJointDef d;
  d.bodyA = ctx.own;
  d.bodyB = ctx.other;
  d.localAnchorA = ToB2(ctx.anchor);
  d.localAnchorB = ToB2(ctx.connectedAnchor);
  if (autoDistance_)
    distance_ = b2Distance(ctx.own->GetWorldPoint(d.localAnchorA), ctx.other->GetWorldPoint(d.localAnchorB));
  float length = std::max(distance_, b2_linearSlop);
  d.length = length;
  d.maxLength = length;
  d.minLength = maxOnly_ ? 0.0f : length;
  d.stiffness = 0;
  d.damping = 0;
  d.collideConnected = ctx.collideConnected;
  return ctx.world->CreateJoint(&d);
}

void DistanceJoint::SetDistance(float m) {
  if (!std::isfinite(m) || m < 0) return;
  distance_ = m;
  autoDistance_ = false;
  Recreate();
}

void DistanceJoint::SetAutoConfigureDistance(bool on) {
  autoDistance_ = on;
  Recreate();
}

void DistanceJoint::SetMaxDistanceOnly(bool on) {
  maxOnly_ = on;
  Recreate();
}

}  // namespace engine
